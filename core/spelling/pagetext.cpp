/*
 * Walks a page's bytes once and picks out the words a reader sees, with their byte places.
 * Scanner::run alternates between a stretch of text and a piece of markup: collect decodes the
 * text and cuts it at blanks, token drops runs that look like addresses or file names and splits
 * the rest, and word applies the last filters and appends to m_out. markup steps over comments,
 * PHP and tags, and sends the wanted attribute values through the same collect. pageLanguage
 * borrows the tag reader, and namedEntity is the table lookup behind the decoding of entities.
 */
#include "pagetext.h"

#include <QChar>
#include <algorithm>
#include <cstring>

namespace pelvo {

namespace {

// One row of the table below. Names are case-sensitive, since Dagger (U+2021) and dagger (U+2020)
// differ, and namedEntity finds them by binary search, so a row out of byte order can make names
// unfindable.
struct Entity
{
    const char *name;
    char32_t character;
};

// HTML 4's entities with the double-acute letters and &apos;, sorted by name (byte order).
constexpr Entity Entities[] = {
    {"AElig", 0xC6},    {"Aacute", 0xC1},    {"Acirc", 0xC2},    {"Agrave", 0xC0},    {"Alpha", 0x391},
    {"Aring", 0xC5},    {"Atilde", 0xC3},    {"Auml", 0xC4},     {"Beta", 0x392},     {"Ccedil", 0xC7},
    {"Chi", 0x3A7},     {"Dagger", 0x2021},  {"Delta", 0x394},   {"ETH", 0xD0},       {"Eacute", 0xC9},
    {"Ecirc", 0xCA},    {"Egrave", 0xC8},    {"Epsilon", 0x395}, {"Eta", 0x397},      {"Euml", 0xCB},
    {"Gamma", 0x393},   {"Iacute", 0xCD},    {"Icirc", 0xCE},    {"Igrave", 0xCC},    {"Iota", 0x399},
    {"Iuml", 0xCF},     {"Kappa", 0x39A},    {"Lambda", 0x39B},  {"Mu", 0x39C},       {"Ntilde", 0xD1},
    {"Nu", 0x39D},      {"OElig", 0x152},    {"Oacute", 0xD3},   {"Ocirc", 0xD4},     {"Odblac", 0x150},
    {"Ograve", 0xD2},   {"Omega", 0x3A9},    {"Omicron", 0x39F}, {"Oslash", 0xD8},    {"Otilde", 0xD5},
    {"Ouml", 0xD6},     {"Phi", 0x3A6},      {"Pi", 0x3A0},      {"Prime", 0x2033},   {"Psi", 0x3A8},
    {"Rho", 0x3A1},     {"Scaron", 0x160},   {"Sigma", 0x3A3},   {"THORN", 0xDE},     {"Tau", 0x3A4},
    {"Theta", 0x398},   {"Uacute", 0xDA},    {"Ucirc", 0xDB},    {"Udblac", 0x170},   {"Ugrave", 0xD9},
    {"Upsilon", 0x3A5}, {"Uuml", 0xDC},      {"Xi", 0x39E},      {"Yacute", 0xDD},    {"Yuml", 0x178},
    {"Zeta", 0x396},    {"aacute", 0xE1},    {"acirc", 0xE2},    {"acute", 0xB4},     {"aelig", 0xE6},
    {"agrave", 0xE0},   {"alefsym", 0x2135}, {"alpha", 0x3B1},   {"amp", 0x26},       {"and", 0x2227},
    {"ang", 0x2220},    {"apos", 0x27},      {"aring", 0xE5},    {"asymp", 0x2248},   {"atilde", 0xE3},
    {"auml", 0xE4},     {"bdquo", 0x201E},   {"beta", 0x3B2},    {"brvbar", 0xA6},    {"bull", 0x2022},
    {"cap", 0x2229},    {"ccedil", 0xE7},    {"cedil", 0xB8},    {"cent", 0xA2},      {"chi", 0x3C7},
    {"circ", 0x2C6},    {"clubs", 0x2663},   {"cong", 0x2245},   {"copy", 0xA9},      {"crarr", 0x21B5},
    {"cup", 0x222A},    {"curren", 0xA4},    {"dArr", 0x21D3},   {"dagger", 0x2020},  {"darr", 0x2193},
    {"deg", 0xB0},      {"delta", 0x3B4},    {"diams", 0x2666},  {"divide", 0xF7},    {"eacute", 0xE9},
    {"ecirc", 0xEA},    {"egrave", 0xE8},    {"empty", 0x2205},  {"emsp", 0x2003},    {"ensp", 0x2002},
    {"epsilon", 0x3B5}, {"equiv", 0x2261},   {"eta", 0x3B7},     {"eth", 0xF0},       {"euml", 0xEB},
    {"euro", 0x20AC},   {"exist", 0x2203},   {"fnof", 0x192},    {"forall", 0x2200},  {"frac12", 0xBD},
    {"frac14", 0xBC},   {"frac34", 0xBE},    {"frasl", 0x2044},  {"gamma", 0x3B3},    {"ge", 0x2265},
    {"gt", 0x3E},       {"hArr", 0x21D4},    {"harr", 0x2194},   {"hearts", 0x2665},  {"hellip", 0x2026},
    {"iacute", 0xED},   {"icirc", 0xEE},     {"iexcl", 0xA1},    {"igrave", 0xEC},    {"image", 0x2111},
    {"infin", 0x221E},  {"int", 0x222B},     {"iota", 0x3B9},    {"iquest", 0xBF},    {"isin", 0x2208},
    {"iuml", 0xEF},     {"kappa", 0x3BA},    {"lArr", 0x21D0},   {"lambda", 0x3BB},   {"lang", 0x2329},
    {"laquo", 0xAB},    {"larr", 0x2190},    {"lceil", 0x2308},  {"ldquo", 0x201C},   {"le", 0x2264},
    {"lfloor", 0x230A}, {"lowast", 0x2217},  {"loz", 0x25CA},    {"lrm", 0x200E},     {"lsaquo", 0x2039},
    {"lsquo", 0x2018},  {"lt", 0x3C},        {"macr", 0xAF},     {"mdash", 0x2014},   {"micro", 0xB5},
    {"middot", 0xB7},   {"minus", 0x2212},   {"mu", 0x3BC},      {"nabla", 0x2207},   {"nbsp", 0xA0},
    {"ndash", 0x2013},  {"ne", 0x2260},      {"ni", 0x220B},     {"not", 0xAC},       {"notin", 0x2209},
    {"nsub", 0x2284},   {"ntilde", 0xF1},    {"nu", 0x3BD},      {"oacute", 0xF3},    {"ocirc", 0xF4},
    {"odblac", 0x151},  {"oelig", 0x153},    {"ograve", 0xF2},   {"oline", 0x203E},   {"omega", 0x3C9},
    {"omicron", 0x3BF}, {"oplus", 0x2295},   {"or", 0x2228},     {"ordf", 0xAA},      {"ordm", 0xBA},
    {"oslash", 0xF8},   {"otilde", 0xF5},    {"otimes", 0x2297}, {"ouml", 0xF6},      {"para", 0xB6},
    {"part", 0x2202},   {"permil", 0x2030},  {"perp", 0x22A5},   {"phi", 0x3C6},      {"pi", 0x3C0},
    {"piv", 0x3D6},     {"plusmn", 0xB1},    {"pound", 0xA3},    {"prime", 0x2032},   {"prod", 0x220F},
    {"prop", 0x221D},   {"psi", 0x3C8},      {"quot", 0x22},     {"rArr", 0x21D2},    {"radic", 0x221A},
    {"rang", 0x232A},   {"raquo", 0xBB},     {"rarr", 0x2192},   {"rceil", 0x2309},   {"rdquo", 0x201D},
    {"real", 0x211C},   {"reg", 0xAE},       {"rfloor", 0x230B}, {"rho", 0x3C1},      {"rlm", 0x200F},
    {"rsaquo", 0x203A}, {"rsquo", 0x2019},   {"sbquo", 0x201A},  {"scaron", 0x161},   {"sdot", 0x22C5},
    {"sect", 0xA7},     {"shy", 0xAD},       {"sigma", 0x3C3},   {"sigmaf", 0x3C2},   {"sim", 0x223C},
    {"spades", 0x2660}, {"sub", 0x2282},     {"sube", 0x2286},   {"sum", 0x2211},     {"sup", 0x2283},
    {"sup1", 0xB9},     {"sup2", 0xB2},      {"sup3", 0xB3},     {"supe", 0x2287},    {"szlig", 0xDF},
    {"tau", 0x3C4},     {"there4", 0x2234},  {"theta", 0x3B8},   {"thetasym", 0x3D1}, {"thinsp", 0x2009},
    {"thorn", 0xFE},    {"tilde", 0x2DC},    {"times", 0xD7},    {"trade", 0x2122},   {"uArr", 0x21D1},
    {"uacute", 0xFA},   {"uarr", 0x2191},    {"ucirc", 0xFB},    {"udblac", 0x171},   {"ugrave", 0xF9},
    {"uml", 0xA8},      {"upsih", 0x3D2},    {"upsilon", 0x3C5}, {"uuml", 0xFC},      {"weierp", 0x2118},
    {"xi", 0x3BE},      {"yacute", 0xFD},    {"yen", 0xA5},      {"yuml", 0xFF},      {"zeta", 0x3B6},
    {"zwj", 0x200D},    {"zwnj", 0x200C},
};

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The second argument must already be in lower case, as only the first is folded.
bool equalsLower(QByteArrayView text, QByteArrayView lowerWord)
{
    if (text.size() != lowerWord.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lowerWord[i]) return false;
    return true;
}

// One decoded character of the text and its bytes.
struct Char
{
    char32_t code;
    // Offsets into the scanned bytes, without m_base and with an exclusive end. The span can be
    // longer than the character: &aacute; is one character in 8 bytes.
    qsizetype begin;
    qsizetype end;
};

// Positions inside are offsets from m_p; m_base is added where one is stored in m_out or compared
// with m_collectFrom. The bytes are not copied and must outlive the scanner. A construct left open
// yields m_n, which ends the loop in run.
class Scanner
{
public:
    Scanner(QByteArrayView bytes, qsizetype base, qsizetype collectFrom, qsizetype resumeEvery)
        : m_p(bytes.data()), m_n(bytes.size()), m_base(base), m_collectFrom(collectFrom),
          m_resumeEvery(resumeEvery)
    {
    }

    // At the top of the loop i is outside all markup. Each round collects up to the next '<' and
    // lets markup say where to go on, at least one byte further, so the loop ends. Words come out
    // in page order, because a tag's attribute values are collected before the text after it.
    PageScan run()
    {
        qsizetype i = 0;
        qsizetype lastResume = -1;
        while (i < m_n) {
            // The first round records the start itself. With resumeEvery 1000 and rounds beginning
            // at 0, 400, 1020 and 1900, the points are 0 and 1020, as 1900 is only 880 further on.
            if (m_resumeEvery > 0 && (lastResume < 0 || i - lastResume >= m_resumeEvery)) {
                m_out.resumePoints.append(m_base + i);
                lastResume = i;
            }
            const qsizetype lt = find('<', i);
            // A stretch that ends at or before collectFrom is not decoded. One that straddles it
            // is decoded whole and word drops the early words, so a word cut by the limit is not
            // reported as its tail.
            if (m_base + lt > m_collectFrom) collect(i, lt);
            if (lt >= m_n) break;
            i = markup(lt);
        }
        return std::move(m_out);
    }

    // Reads the tag at `lt` (a '<' followed by a letter): calls attribute(name, valueBegin, valueEnd) for
    // each attribute with a value. Returns the position after its '>', and its name in *name.
    template <typename F> qsizetype tag(qsizetype lt, QByteArrayView *name, F attribute) const
    {
        qsizetype i = lt + 1;
        while (i < m_n && !isAsciiSpace(m_p[i]) && m_p[i] != '>' && m_p[i] != '/')
            ++i;
        *name = QByteArrayView(m_p + lt + 1, i - lt - 1);
        while (i < m_n) {
            while (i < m_n && (isAsciiSpace(m_p[i]) || m_p[i] == '/'))
                ++i;
            if (i >= m_n) break;
            if (m_p[i] == '>') return i + 1;
            // The block's own '>' and quotes must not be taken for the tag's.
            if (at(i, "<?")) {
                i = past(i + 2, "?>");
                continue;
            }
            const qsizetype nameBegin = i;
            while (i < m_n && !isAsciiSpace(m_p[i]) && m_p[i] != '=' && m_p[i] != '>' && m_p[i] != '/')
                ++i;
            // Without this step i would stay put and the loop would never end.
            if (i == nameBegin) { // a stray '='
                ++i;
                continue;
            }
            const QByteArrayView attributeName(m_p + nameBegin, i - nameBegin);
            qsizetype j = i;
            while (j < m_n && isAsciiSpace(m_p[j]))
                ++j;
            // No value, as in <input disabled>: i still stands right after the name, and the next
            // round goes on from there.
            if (j >= m_n || m_p[j] != '=') continue;
            ++j;
            while (j < m_n && isAsciiSpace(m_p[j]))
                ++j;
            if (j >= m_n) break;
            qsizetype valueBegin = j;
            qsizetype valueEnd;
            if (m_p[j] == '"' || m_p[j] == '\'') {
                const char quote = m_p[j];
                valueBegin = ++j;
                // A PHP block inside the value may hold the quote.
                while (j < m_n && m_p[j] != quote)
                    j = at(j, "<?") ? past(j + 2, "?>") : j + 1;
                valueEnd = std::min(j, m_n);
                i = std::min(j + 1, m_n);
            } else {
                // An unquoted value may hold '/', so href=a/b stays one value.
                while (j < m_n && !isAsciiSpace(m_p[j]) && m_p[j] != '>')
                    ++j;
                valueEnd = j;
                i = j;
            }
            attribute(attributeName, valueBegin, valueEnd);
        }
        return m_n;
    }

private:
    bool at(qsizetype i, const char *text) const
    {
        const auto len = qsizetype(std::strlen(text));
        return i + len <= m_n && std::memcmp(m_p + i, text, size_t(len)) == 0;
    }
    // Gives m_n and not -1 when nothing is found, so callers can use the result directly as the
    // end of a range.
    qsizetype find(char c, qsizetype from) const
    {
        if (from >= m_n) return m_n;
        const void *hit = std::memchr(m_p + from, c, size_t(m_n - from));
        return hit ? static_cast<const char *>(hit) - m_p : m_n;
    }
    // The position after the next `end` from `from`, or the end of the bytes.
    qsizetype past(qsizetype from, const char *end) const
    {
        from = std::min(from, m_n);
        const qsizetype hit = QByteArrayView(m_p + from, m_n - from).indexOf(QByteArrayView(end));
        return hit < 0 ? m_n : from + hit + qsizetype(std::strlen(end));
    }
    // The position of "</name" (any case) from `from`, or the end of the bytes.
    qsizetype rawTextEnd(qsizetype from, QByteArrayView name) const
    {
        // Stops on the '<' of the closing tag, which the next round of run skips as ordinary
        // markup.
        for (qsizetype i = find('<', from); i < m_n; i = find('<', i + 1))
            if (i + 2 + name.size() <= m_n && m_p[i + 1] == '/' &&
                equalsLower(QByteArrayView(m_p + i + 2, name.size()), name))
                return i;
        return m_n;
    }

    // Returns where the scan goes on after the '<' at lt. A comment also begins with "<!" but may
    // hold '>', so it must be recognised before the branch that stops at the first '>'.
    qsizetype markup(qsizetype lt)
    {
        if (at(lt, "<!--")) return past(lt + 4, "-->");
        if (at(lt, "<?")) return past(lt + 2, "?>");
        if (lt + 1 >= m_n) return m_n;
        const char after = m_p[lt + 1];
        if (after == '!' || after == '/' || after == '%') return std::min(find('>', lt + 1) + 1, m_n);
        if (!isAsciiLetter(after)) return lt + 1; // "a < b": the '<' is text
        QByteArrayView name;
        const qsizetype end =
            tag(lt, &name, [this](QByteArrayView attribute, qsizetype begin, qsizetype valueEnd) {
                if ((equalsLower(attribute, "alt") || equalsLower(attribute, "title") ||
                     equalsLower(attribute, "placeholder")) &&
                    m_base + valueEnd > m_collectFrom)
                    collect(begin, valueEnd);
            });
        // A '<' in a script or style is code, as in if (a<b), so everything up to the closing tag
        // is skipped unread.
        if (equalsLower(name, "script")) return rawTextEnd(end, "script");
        if (equalsLower(name, "style")) return rawTextEnd(end, "style");
        return end;
    }

    Char decode(qsizetype i, qsizetype to) const;
    void collect(qsizetype from, qsizetype to);
    void token(const QList<Char> &chars);
    void word(const QList<Char> &chars, qsizetype first, qsizetype last);

    const char *m_p;
    qsizetype m_n;
    // The page position of m_p's first byte: with 1000 here, a word at offset 5 is reported at
    // 1005.
    qsizetype m_base;
    qsizetype m_collectFrom;
    qsizetype m_resumeEvery;
    PageScan m_out;
};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (lower(c) >= 'a' && lower(c) <= 'f');
}

// The character at `i` (before `to`): an entity decoded, UTF-8 decoded (a broken sequence gives U+FFFD
// for its first byte).
Char Scanner::decode(qsizetype i, qsizetype to) const
{
    const auto byte = uchar(m_p[i]);
    // An entity counts only when it is complete with its ';' inside the range. Otherwise the '&'
    // is returned as itself, one byte long, and the characters after it are read on their own.
    if (byte == '&') {
        qsizetype j = i + 1;
        if (j < to && m_p[j] == '#') {
            ++j;
            const bool hex = j < to && (m_p[j] == 'x' || m_p[j] == 'X');
            if (hex) ++j;
            const qsizetype digits = j;
            char32_t code = 0;
            // At most 8 digits are read, which fits 32 bits even in hexadecimal. For &#xE1; the
            // value goes 14, then 14 * 16 + 1 = 225, which is á.
            while (j < to && j - digits < 8 &&
                   (hex ? isHexDigit(m_p[j]) : (m_p[j] >= '0' && m_p[j] <= '9'))) {
                const char c = lower(m_p[j]);
                code = code * (hex ? 16 : 10) + char32_t(c <= '9' ? c - '0' : c - 'a' + 10);
                ++j;
            }
            if (j > digits && j < to && m_p[j] == ';' && code > 0 && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF))
                return {code, i, j + 1};
        } else {
            while (j < to && j - i <= 32 && (isAsciiLetter(m_p[j]) || (m_p[j] >= '0' && m_p[j] <= '9')))
                ++j;
            if (j < to && m_p[j] == ';' && j > i + 1)
                if (const char32_t code = namedEntity(QByteArrayView(m_p + i + 1, j - i - 1)))
                    return {code, i, j + 1};
        }
        return {U'&', i, i + 1};
    }
    if (byte < 0x80) return {char32_t(byte), i, i + 1};
    // The lead byte gives the length; 0 marks a continuation byte without a lead. The mask below
    // keeps the lead's payload bits: C3 A1 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x21 = 0xE1, á.
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > to) return {0xFFFD, i, i + 1};
    char32_t code = byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto cont = uchar(m_p[i + k]);
        // Only one byte is consumed, so a good character right after a broken lead is not lost.
        if ((cont & 0xC0) != 0x80) return {0xFFFD, i, i + 1};
        code = (code << 6) | (cont & 0x3F);
    }
    return {code, i, i + length};
}

// Marks count too, so a letter written with a separate combining accent does not split its word.
bool isWordLetter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

bool isJoiner(char32_t c)
{
    return c == U'-' || c == U'\'' || c == U'\u2019';
}

// An invisible break hint: it neither splits a word nor reaches the text that is checked.
constexpr char32_t SoftHyphen = 0xAD;

// The range is a stretch of text between markup or one attribute value. The run still open at its
// end is handed on after the loop, so no word continues across a tag: a<b>b</b> gives two.
void Scanner::collect(qsizetype from, qsizetype to)
{
    QList<Char> chars;
    for (qsizetype i = from; i < to;) {
        // Text from run holds no '<', so this matches in attribute values alone. An unquoted value
        // ends at the first blank, perhaps inside the block, hence the min.
        if (at(i, "<?")) { // PHP inside an attribute value separates words
            token(chars);
            chars.clear();
            i = std::min(past(i + 2, "?>"), to);
            continue;
        }
        const Char c = decode(i, to);
        i = c.end;
        if (QChar::isSpace(c.code)) {
            token(chars);
            chars.clear();
        } else {
            chars.append(c);
        }
    }
    token(chars);
}

// A run of characters without blanks: addresses, paths, file names and identifiers are no words; the rest
// splits into words at every character that is neither a letter nor a joiner between letters.
void Scanner::token(const QList<Char> &chars)
{
    if (chars.isEmpty()) return;
    QString text;
    for (const Char &c : chars)
        text += QString::fromUcs4(&c.code, 1);
    // One such sign drops the whole run, so és/vagy is not checked either.
    if (text.contains(u'@') || text.contains(u"://") || text.startsWith(u"www.", Qt::CaseInsensitive) ||
        text.contains(u'/') || text.contains(u'\\') || text.contains(u'_') || text.contains(u'='))
        return;
    // The dot needs a letter on both sides, so the full stop of a sentence does not drop its last
    // word.
    for (qsizetype k = 1; k + 1 < chars.size(); ++k)
        if (chars[k].code == U'.' && isWordLetter(chars[k - 1].code) && isWordLetter(chars[k + 1].code))
            return; // index.html, example.org
    qsizetype first = -1;
    // k goes one past the end, where inWord stays false, to close a word that reaches the end of
    // the run. In "(e-mail)," the word spans 1 to 6: the hyphen stays because a word is open and a
    // letter follows, while quotes around a word fail one of these two conditions.
    for (qsizetype k = 0; k <= chars.size(); ++k) {
        bool inWord = false;
        if (k < chars.size()) {
            const char32_t c = chars[k].code;
            const bool nextIsWord = k + 1 < chars.size() &&
                                    (isWordLetter(chars[k + 1].code) || QChar::isDigit(chars[k + 1].code));
            inWord = isWordLetter(c) || QChar::isDigit(c) || c == SoftHyphen ||
                     (first >= 0 && isJoiner(c) && nextIsWord);
        }
        if (inWord) {
            // A soft hyphen cannot open a word, so the word's begin is the place of its first
            // visible character.
            if (first < 0 && chars[k].code != SoftHyphen) first = k;
        } else if (first >= 0) {
            word(chars, first, k - 1);
            first = -1;
        }
    }
}

// Applies the tests that need the whole word, then stores it. The text's length says nothing about
// the bytes: k&eacute;z is three letters in 10 bytes, so code that marks or replaces a word must
// go by begin and end.
void Scanner::word(const QList<Char> &chars, qsizetype first, qsizetype last)
{
    while (last > first && chars[last].code == SoftHyphen)
        --last;
    if (m_base + chars[first].begin < m_collectFrom) return;
    QString text;
    bool hasLower = false;
    qsizetype letters = 0;
    for (qsizetype k = first; k <= last; ++k) {
        const char32_t c = chars[k].code;
        if (QChar::isDigit(c)) return; // numbers, and "2024-ben"
        if (c == SoftHyphen) continue;
        if (QChar::isLetter(c)) {
            ++letters;
            // Tested as "not upper", so letters of scripts without case count here and their words
            // are kept.
            hasLower = hasLower || !QChar::isUpper(c);
        }
        const char32_t written = c == U'\u2019' ? U'\'' : c;
        text += QString::fromUcs4(&written, 1);
    }
    // A single capital such as A is still reported, and so is MÁV-nak because of its ending.
    if (letters > 1 && !hasLower) return; // abbreviations: HTML, MÁV
    m_out.words.append({text, m_base + chars[first].begin, m_base + chars[last].end});
}

} // namespace

// The search gives the first row not below the name, which need not be the name itself, so
// equality is tested afterwards.
char32_t namedEntity(QByteArrayView name)
{
    const auto *end = std::end(Entities);
    const auto *it = std::lower_bound(std::begin(Entities), end, name, [](const Entity &e, QByteArrayView n) {
        return QByteArrayView(e.name).compare(n) < 0;
    });
    return it != end && QByteArrayView(it->name) == name ? it->character : 0;
}

PageScan scanPageText(QByteArrayView bytes, qsizetype base, qsizetype collectFrom, qsizetype resumeEvery)
{
    return Scanner(bytes, base, collectFrom, resumeEvery).run();
}

// Tries each '<' until it meets an html start tag and lets Scanner::tag read its attributes. That
// first tag decides, even when it names no language. The values hu-HU and en_US give hu and en.
QString pageLanguage(QByteArrayView utf8)
{
    const QByteArrayView head = utf8.first(std::min<qsizetype>(utf8.size(), 64 * 1024));
    const Scanner scanner(head, 0, head.size(), 0);
    // i + 5 must be a valid index, because the byte after the four letters is tested to tell html
    // from a longer name.
    for (qsizetype i = head.indexOf('<'); i >= 0 && i + 5 < head.size(); i = head.indexOf('<', i + 1)) {
        if (!equalsLower(head.sliced(i + 1, 4), "html") || !(isAsciiSpace(head[i + 5]) || head[i + 5] == '>'))
            continue;
        QString language;
        QString xmlLanguage;
        QByteArrayView name;
        scanner.tag(i, &name, [&](QByteArrayView attribute, qsizetype begin, qsizetype end) {
            const QString value = QString::fromUtf8(head.sliced(begin, end - begin)).trimmed().toLower();
            if (equalsLower(attribute, "lang")) language = value;
            if (equalsLower(attribute, "xml:lang")) xmlLanguage = value;
        });
        // Two variables are kept so that lang wins over xml:lang whatever their order in the tag.
        if (language.isEmpty()) language = xmlLanguage;
        language = language.section(u'-', 0, 0).section(u'_', 0, 0);
        return language.isEmpty() ? QStringLiteral("hu") : language;
    }
    return QStringLiteral("hu");
}

} // namespace pelvo
