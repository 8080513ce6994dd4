#include "textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace pelvo {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isWindows1250Name(QByteArrayView name)
{
    return sameName(name, "windows-1250") || sameName(name, "cp1250") || sameName(name, "x-cp1250") ||
           sameName(name, "cp-1250") || sameName(name, "win-1250");
}

bool isUtf8Name(QByteArrayView name)
{
    return sameName(name, "utf-8") || sameName(name, "utf8") || sameName(name, "unicode-1-1-utf-8");
}

// Unicode forms other than UTF-8: a page cannot declare them in ASCII and mean it, and the HTML standard
// reads such a declaration as UTF-8. Known by name, or by the converter's own name for the other labels
// of UTF-16 and UTF-32 (csUnicode, cp1200, iso-10646-ucs-2 ...).
bool isOtherUnicodeForm(QByteArrayView name, const QStringDecoder &decoder)
{
    const QByteArray n = name.toByteArray().toLower();
    if (n.startsWith("utf-16") || n.startsWith("utf16") || n.startsWith("utf-32") || n.startsWith("utf32") ||
        n.startsWith("ucs-2") || n.startsWith("ucs2") || n.startsWith("ucs-4") || n == "unicode" ||
        n == "utf-7" || n == "utf7")
        return true;
    const QByteArray canonical = QByteArray(decoder.isValid() ? decoder.name() : nullptr).toUpper();
    return canonical.startsWith("UTF-16") || canonical.startsWith("UTF-32");
}

// Does the set write printable ASCII, tab and the line ends as the same single bytes both ways? Only
// such a set can be declared by a page written in ASCII (EBCDIC, HZ with its '~' and UTF-7 with its '+'
// cannot).
bool isAsciiCompatible(const char *name)
{
    QByteArray probe("\t\n\r");
    for (char c = 0x20; c < 0x7F; ++c)
        probe.append(c);
    QStringEncoder encoder(name);
    QStringDecoder decoder(name);
    if (!encoder.isValid() || !decoder.isValid()) return false;
    const QByteArray encoded = encoder.encode(QString::fromLatin1(probe));
    const QString decoded = decoder.decode(probe);
    return !encoder.hasError() && !decoder.hasError() && encoded == probe &&
           decoded == QLatin1StringView(probe);
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate()) continue;
        if (text[i].isLowSurrogate() || i + 1 == text.size() || !text[i + 1].isLowSurrogate()) return true;
        ++i;
    }
    return false;
}

inline bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The name after "charset" / "encoding" ... "=" at `from` in `head` (lower-cased copy), or empty.
QByteArray nameAfterEquals(const QByteArray &head, qsizetype from, qsizetype limit)
{
    qsizetype i = from;
    while (i < limit && isSpace(head[i]))
        ++i;
    if (i >= limit || head[i] != '=') return {};
    ++i;
    while (i < limit && isSpace(head[i]))
        ++i;
    if (i < limit && (head[i] == '"' || head[i] == '\'')) ++i;
    const qsizetype start = i;
    while (i < limit &&
           (isAsciiAlnum(head[i]) || head[i] == '-' || head[i] == '_' || head[i] == '.' || head[i] == ':'))
        ++i;
    return head.mid(start, i - start);
}

// The character set a page declares in its first 4 KB: the XML prolog, <meta charset>, or the
// http-equiv Content-Type. Empty when none.
QByteArray declaredCharset(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(4096).toLower();
    // XML prolog: <?xml version="1.0" encoding="..."?>
    {
        qsizetype i = 0;
        while (i < head.size() && isSpace(head[i]))
            ++i;
        if (head.mid(i, 5) == "<?xml") {
            const qsizetype end = head.indexOf("?>", i);
            const qsizetype limit = end < 0 ? head.size() : end;
            const qsizetype at = head.indexOf("encoding", i);
            if (at >= 0 && at < limit) {
                const QByteArray name = nameAfterEquals(head, at + 8, limit);
                if (!name.isEmpty()) return name;
            }
        }
    }
    // <meta ...> tags: charset="x" or content="text/html; charset=x".
    qsizetype pos = 0;
    while ((pos = head.indexOf("<meta", pos)) >= 0) {
        const qsizetype end = head.indexOf('>', pos);
        const qsizetype limit = end < 0 ? head.size() : end;
        qsizetype at = pos + 5;
        while ((at = head.indexOf("charset", at)) >= 0 && at < limit) {
            const QByteArray name = nameAfterEquals(head, at + 7, limit);
            if (!name.isEmpty()) return name;
            at += 7;
        }
        pos = limit;
    }
    return {};
}

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF). *nonAscii tells whether
// any byte above 0x7F was seen.
bool isValidUtf8(const char *data, qsizetype size, bool *nonAscii)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    bool high = false;
    while (p < end) {
        // Fast path: eight ASCII bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        high = true;
        int need;
        char32_t min;
        char32_t u;
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            min = 0x80;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            min = 0x800;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            min = 0x10000;
            u = c & 0x07;
        } else {
            if (nonAscii) *nonAscii = true;
            return false;
        }
        if (end - p <= need) {
            if (nonAscii) *nonAscii = true;
            return false;
        }
        for (int k = 1; k <= need; ++k) {
            const unsigned char cc = p[k];
            if ((cc & 0xC0) != 0x80) {
                if (nonAscii) *nonAscii = true;
                return false;
            }
            u = (u << 6) | (cc & 0x3F);
        }
        if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            if (nonAscii) *nonAscii = true;
            return false;
        }
        p += need + 1;
    }
    if (nonAscii) *nonAscii = high;
    return true;
}

// Only printable ASCII, tab and line ends: what isAsciiCompatible() vouches for. Other controls are not
// the same bytes everywhere (IBM's Shift_JIS swaps 0x1A, 0x1C and 0x7F).
bool isPrintableAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if ((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r') continue;
        return false;
    }
    return true;
}

// The editor's UTF-8 as a text, a U+FEFF at its start included (QString::fromUtf8 drops one as a byte
// order mark, and the character would then be lost on saving without a word).
QString editorText(const QByteArray &utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

// Encode the text in the set and decode it again: true, with the bytes, when neither side reported an
// error and the text came back whole.
bool roundTrips(QStringView text, const char *set, QByteArray *encoded)
{
    QStringEncoder encoder(set);
    QStringDecoder decoder(set);
    QByteArray bytes = encoder.encode(text);
    const QString back = decoder.decode(bytes);
    if (encoder.hasError() || decoder.hasError() || back != text) return false;
    if (encoded) *encoded = std::move(bytes);
    return true;
}

// The index of the first character of a text (which does not round-trip) that the set cannot hold on its
// own. Looked for a block at a time and then character by character, so that a large text costs a few
// converters per block; a text whose characters all pass alone gives the first index where the decoded
// text differs, as the best guess.
qsizetype firstUnencodable(const QString &text, const char *set)
{
    constexpr qsizetype Block = 4096;
    const auto endOfCharacter = [&text](qsizetype at) {
        return at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate() ? at + 1 : at;
    };
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype to = endOfCharacter(qMin(from + Block, text.size()));
        if (!roundTrips(QStringView(text).sliced(from, to - from), set, nullptr)) {
            for (qsizetype i = from; i < to;) {
                const qsizetype next = endOfCharacter(i + 1);
                if (!roundTrips(QStringView(text).sliced(i, next - i), set, nullptr)) return i;
                i = next;
            }
        }
        from = to;
    }
    QStringEncoder encoder(set);
    QStringDecoder decoder(set);
    const QString back = decoder.decode(encoder.encode(text));
    qsizetype i = 0;
    while (i < back.size() && i < text.size() && back[i] == text[i])
        ++i;
    if (i > 0 && i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --i;
    return qMin(i, qMax<qsizetype>(0, text.size() - 1));
}

} // namespace

bool TextFormat::isUtf8() const
{
    return isUtf8Name(encoding);
}

namespace {

constexpr qsizetype HeadSize = 4096;

// The length of the UTF-8 character a lead byte starts; 0 for a byte that cannot start one.
inline int utf8Length(unsigned char c)
{
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// How many bytes at the end of data begin a character that is not complete yet (0 to 3).
qsizetype incompleteTail(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype k = 1; k <= 3 && k <= size; ++k) {
        const unsigned char c = p[size - k];
        if ((c & 0xC0) == 0x80) continue;
        return utf8Length(c) > k ? k : 0;
    }
    return 0;
}

} // namespace

void FormatDetector::feed(QByteArrayView piece)
{
    const char *data = piece.data();
    qsizetype size = piece.size();
    if (size == 0) return;
    m_size += size;

    // Line ends; a CR LF pair may be split between two pieces.
    {
        const char *begin = data;
        const char *end = data + size;
        for (const char *p = begin; p < end;) {
            const void *hit = std::memchr(p, '\n', size_t(end - p));
            if (!hit) break;
            const char *q = static_cast<const char *>(hit);
            ++m_lfs;
            if (q > begin ? q[-1] == '\r' : m_lastWasCr) ++m_pairs;
            p = q + 1;
        }
        for (const char *p = begin; p < end;) {
            const void *hit = std::memchr(p, '\r', size_t(end - p));
            if (!hit) break;
            ++m_crs;
            p = static_cast<const char *>(hit) + 1;
        }
        m_lastWasCr = end[-1] == '\r';
    }

    checkUtf8(data, size);

    m_cp1250Extra += windows1250Utf8Extra(data, size);

    if (!m_headDone) {
        const qsizetype take = qMin(size, HeadSize - m_head.size());
        m_head.append(data, take);
        if (m_head.size() < HeadSize) return;
        data += take;
        size -= take;
        headComplete();
    }
    if (m_decoder && m_roundTrips && size > 0) checkRoundTrip(QByteArrayView(data, size));
}

void FormatDetector::checkRoundTrip(QByteArrayView bytes)
{
    m_unmatched.append(bytes);
    const QString text = m_decoder->decode(bytes);
    const QByteArray back = m_encoder->encode(text);
    // The editor holds the text as UTF-8, which has no lone surrogates: such a text would not come back
    // even when the set gives its bytes back.
    if (m_decoder->hasError() || m_encoder->hasError() || hasLoneSurrogate(text) ||
        !m_unmatched.startsWith(back))
        m_roundTrips = false;
    else
        m_unmatched.remove(0, back.size());
}

void FormatDetector::checkUtf8(const char *data, qsizetype size)
{
    if (!m_utf8Valid) return;
    if (!m_utf8Tail.isEmpty()) {
        // Complete the character the last piece began.
        const qsizetype need = utf8Length(static_cast<unsigned char>(m_utf8Tail[0]));
        const qsizetype take = qMin(size, need - m_utf8Tail.size());
        m_utf8Tail.append(data, take);
        data += take;
        size -= take;
        if (m_utf8Tail.size() < need) return;
        if (!isValidUtf8(m_utf8Tail.constData(), m_utf8Tail.size(), nullptr)) {
            m_utf8Valid = false;
            return;
        }
        m_utf8Tail.clear();
    }
    const qsizetype keep = incompleteTail(data, size);
    bool high = false;
    if (!isValidUtf8(data, size - keep, &high)) {
        m_utf8Valid = false;
        m_high = true;
        return;
    }
    m_high = m_high || high || keep > 0;
    m_utf8Tail = QByteArray(data + size - keep, keep);
}

void FormatDetector::headComplete()
{
    m_headDone = true;
    m_declared = declaredCharset(m_head);
    if (m_declared.isEmpty() || isUtf8Name(m_declared) || isWindows1250Name(m_declared)) return;
    QStringDecoder decoder(m_declared.constData());
    QStringEncoder encoder(m_declared.constData());
    if (isOtherUnicodeForm(m_declared, decoder)) {
        m_declared = QByteArrayLiteral("utf-8");
        return;
    }
    // A set the page cannot be written in is no declaration at all.
    if (!decoder.isValid() || !encoder.isValid() || !isAsciiCompatible(m_declared.constData())) {
        m_declared.clear();
        return;
    }
    // Made in place: a moved converter no longer records its errors (Qt 6.4's ICU converters keep
    // reporting them to the object they were made as).
    m_decoder.emplace(m_declared.constData());
    m_encoder.emplace(m_declared.constData());
    checkRoundTrip(m_head);
}

TextFormat FormatDetector::finish()
{
    if (!m_headDone) headComplete();
    if (!m_utf8Tail.isEmpty()) m_utf8Valid = false; // a file that ends inside a character
    TextFormat format;

    // Line ends: the style used most; CR LF when there are none (and on a tie).
    const qsizetype crlf = m_pairs, lf = m_lfs - m_pairs, cr = m_crs - m_pairs;
    if (lf > crlf && lf >= cr)
        format.lineEnd = LineEnd::Lf;
    else if (cr > crlf && cr > lf)
        format.lineEnd = LineEnd::Cr;
    else
        format.lineEnd = LineEnd::CrLf;

    const auto decide = [&] {
        // UTF-8 byte order mark, when UTF-8 follows it: other bytes after those three (a Windows-1250
        // text beginning with "\u010F\u0165\u017C", or a damaged file) would not reach the editor whole.
        if (m_head.startsWith("\xEF\xBB\xBF") && m_utf8Valid) {
            format.encoding = QByteArrayLiteral("UTF-8");
            format.bom = true;
            return;
        }
        // A declared character set that can be converted (and reproduces the bytes).
        if (!m_declared.isEmpty()) {
            if (isUtf8Name(m_declared)) {
                if (m_utf8Valid) {
                    format.encoding = QByteArrayLiteral("UTF-8");
                    return;
                }
                // Declared UTF-8 but it is not: keep the bytes as Windows-1250.
            } else if (isWindows1250Name(m_declared)) {
                return;
            } else if (m_decoder) {
                // Taken only when the file's own bytes come back exactly, ASCII or not.
                if (m_roundTrips && m_unmatched.isEmpty()) {
                    format.encoding = m_declared;
                    return;
                }
            }
        }
        if (m_utf8Valid && m_high) format.encoding = QByteArrayLiteral("UTF-8");
    };
    decide();

    // The editor's length: the decoded bytes, then each line end changed to the chosen style.
    if (format.isUtf8())
        m_utf8Size = m_size - (format.bom ? 3 : 0);
    else if (isWindows1250Name(format.encoding))
        m_utf8Size = m_size + m_cp1250Extra;
    else
        return format;
    switch (format.lineEnd) {
    case LineEnd::CrLf:
        m_utf8Size += lf + cr;
        break;
    case LineEnd::Lf:
    case LineEnd::Cr:
        m_utf8Size -= crlf;
        break;
    }
    return format;
}

TextFormat detectFormat(const QByteArray &bytes)
{
    FormatDetector detector;
    detector.feed(bytes);
    return detector.finish();
}

QByteArray decodeToUtf8(const QByteArray &bytes, const TextFormat &format)
{
    if (format.isUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF")) return bytes.mid(3);
        return bytes;
    }
    if (isWindows1250Name(format.encoding)) return windows1250ToUtf8(bytes);
    QStringDecoder decoder(format.encoding.constData());
    if (!decoder.isValid()) return windows1250ToUtf8(bytes);
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

Utf8Decoder::Utf8Decoder(const TextFormat &format) : m_format(format)
{
    if (format.isUtf8()) {
        m_bomLeft = format.bom ? 3 : 0;
    } else if (isWindows1250Name(format.encoding)) {
        m_windows1250 = true;
    } else {
        // In place, never moved (see FormatDetector::headComplete).
        m_decoder.emplace(format.encoding.constData());
        if (!m_decoder->isValid()) {
            m_decoder.reset();
            m_windows1250 = true; // as decodeToUtf8 does
        }
    }
}

QByteArray Utf8Decoder::feed(QByteArrayView piece)
{
    if (m_bomLeft > 0) {
        const qsizetype skip = qMin(m_bomLeft, piece.size());
        piece = piece.sliced(skip);
        m_bomLeft -= skip;
    }
    QByteArray utf8;
    if (m_decoder)
        utf8 = QString(m_decoder->decode(piece)).toUtf8();
    else if (m_windows1250)
        utf8 = windows1250ToUtf8(QByteArray(piece.data(), piece.size()));
    else
        utf8 = QByteArray(piece.data(), piece.size());
    return withLineEnds(std::move(utf8), false);
}

QByteArray Utf8Decoder::finish()
{
    return withLineEnds(QByteArray(), true);
}

QByteArray Utf8Decoder::withLineEnds(QByteArray utf8, bool last)
{
    if (m_heldCr) {
        utf8.prepend('\r');
        m_heldCr = false;
    }
    // A CR that ends the piece may be the first half of a CR LF.
    if (!last && utf8.endsWith('\r')) {
        utf8.chop(1);
        m_heldCr = true;
    }
    QByteArray uniform = convertLineEnds(utf8, m_format.lineEnd);
    if (!uniform.isSharedWith(utf8)) m_converted = true;
    return uniform;
}

bool encodeFromUtf8(const QByteArray &utf8, const TextFormat &format, QByteArray *out, char32_t *badChar,
                    qsizetype *badOffset)
{
    if (format.isUtf8()) {
        if (format.bom) {
            QByteArray result;
            result.reserve(utf8.size() + 3);
            result.append("\xEF\xBB\xBF", 3);
            result.append(utf8);
            *out = result;
        } else {
            *out = utf8;
        }
        return true;
    }
    if (isWindows1250Name(format.encoding) || !QStringEncoder(format.encoding.constData()).isValid())
        return utf8ToWindows1250(utf8, out, badChar, badOffset);

    if (isPrintableAscii(utf8) && isAsciiCompatible(format.encoding.constData())) {
        *out = utf8; // printable ASCII: the same bytes in every ASCII-compatible set
        return true;
    }

    const QString text = editorText(utf8);
    QByteArray encoded;
    if (roundTrips(text, format.encoding.constData(), &encoded)) {
        *out = encoded;
        return true;
    }
    const qsizetype i = firstUnencodable(text, format.encoding.constData());
    char32_t u = text.isEmpty() ? 0 : text[i].unicode();
    if (i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
        u = QChar::surrogateToUcs4(text[i], text[i + 1]);
    if (badChar) *badChar = u;
    if (badOffset) *badOffset = QStringView(text).left(i).toUtf8().size();
    return false;
}

QByteArray lineEndBytes(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QByteArrayLiteral("\r\n");
    case LineEnd::Lf:
        return QByteArrayLiteral("\n");
    case LineEnd::Cr:
        return QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\r\n");
}

namespace {

// Does the text hold a line end other than `lineEnd`?
bool hasOtherLineEnds(const char *begin, const char *end, LineEnd lineEnd)
{
    const auto find = [end](const char *from, char c) {
        return static_cast<const char *>(from < end ? std::memchr(from, c, size_t(end - from)) : nullptr);
    };
    switch (lineEnd) {
    case LineEnd::Lf:
        return find(begin, '\r') != nullptr;
    case LineEnd::Cr:
        return find(begin, '\n') != nullptr;
    case LineEnd::CrLf:
        break;
    }
    // Every LF after a CR, and as many CRs as LFs.
    qsizetype lfs = 0, crs = 0;
    for (const char *p = find(begin, '\n'); p; p = find(p + 1, '\n')) {
        if (p == begin || p[-1] != '\r') return true;
        ++lfs;
    }
    for (const char *p = find(begin, '\r'); p; p = find(p + 1, '\r'))
        ++crs;
    return crs != lfs;
}

} // namespace

QByteArray convertLineEnds(const QByteArray &utf8, LineEnd lineEnd)
{
    const char *begin = utf8.constData();
    const char *end = begin + utf8.size();
    if (!hasOtherLineEnds(begin, end, lineEnd)) return utf8;
    qsizetype breaks = 0;
    qsizetype plain = utf8.size();
    for (const char *p = begin; p < end; ++p) {
        if (*p == '\r') {
            ++breaks;
            if (p + 1 < end && p[1] == '\n') {
                plain -= 2;
                ++p;
            } else {
                plain -= 1;
            }
        } else if (*p == '\n') {
            ++breaks;
            plain -= 1;
        }
    }
    const QByteArray eol = lineEndBytes(lineEnd);
    QByteArray out(plain + breaks * eol.size(), Qt::Uninitialized);
    char *o = out.data();
    for (const char *p = begin; p < end; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            for (char c : eol)
                *o++ = c;
        } else {
            *o++ = *p;
        }
    }
    return out;
}

QString convertLineEnds(const QString &text, LineEnd lineEnd)
{
    const QChar *p = text.constData();
    const QChar *end = p + text.size();
    bool change = false;
    for (const QChar *q = p; q < end && !change; ++q) {
        if (*q == u'\r') {
            const bool pair = q + 1 < end && q[1] == u'\n';
            change = pair ? lineEnd != LineEnd::CrLf : lineEnd != LineEnd::Cr;
            if (pair) ++q;
        } else if (*q == u'\n') {
            change = lineEnd != LineEnd::Lf;
        }
    }
    if (!change) return text;
    const QString eol = QString::fromLatin1(lineEndBytes(lineEnd));
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar *q = p; q < end; ++q) {
        if (*q == u'\r' || *q == u'\n') {
            if (*q == u'\r' && q + 1 < end && q[1] == u'\n') ++q;
            out += eol;
        } else {
            out += *q;
        }
    }
    return out;
}

} // namespace pelvo
