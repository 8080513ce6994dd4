/*
 * Finds the character set and line-end style of a page's bytes, turns those bytes into the
 * editor's UTF-8 and turns the text back for saving. FormatDetector gathers facts piece by piece
 * and settles on a TextFormat only in finish(); that format then steers both the decoding
 * functions and encodeFromUtf8(). Windows-1250 is converted with a table held here, UTF-8 passes
 * through, and other sets go through Qt's converters. A set Qt does not know is treated as
 * Windows-1250 when decoding and when encoding, so the two directions agree. Line ends are unified
 * in Utf8Decoder and convertLineEnds(), separately from the character conversion.
 */
#include "textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace pelvo {

namespace {

// Windows-1250 bytes 0x80..0xFF as Unicode. The five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) map to the C1 control of the same number, so every byte survives a round trip.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// One byte's UTF-8 form: up to three bytes.
struct Utf8Seq
{
    // Only the first `length` bytes are set; the rest must not be read.
    char bytes[3];
    quint8 length;
};

// Both directions are filled from kCp1250High, so a change to that table changes decoding and
// encoding together.
struct Cp1250Tables
{
    std::array<Utf8Seq, 256> toUtf8{};
    // Reverse map for U+0080..U+2FFF (covers every code point of the table); 0 = not in the code page.
    std::array<quint8, 0x3000> fromUnicode{};

    Cp1250Tables()
    {
        for (int b = 0; b < 256; ++b) {
            const char32_t u = b < 0x80 ? char32_t(b) : char32_t(kCp1250High[size_t(b - 0x80)]);
            Utf8Seq &s = toUtf8[size_t(b)];
            if (u < 0x80) {
                s.bytes[0] = char(u);
                s.length = 1;
            } else if (u < 0x800) {
                // Two bytes carry 5 + 6 bits: byte 0xF5 is U+0151, which becomes C5 91.
                s.bytes[0] = char(0xC0 | (u >> 6));
                s.bytes[1] = char(0x80 | (u & 0x3F));
                s.length = 2;
            } else {
                // Three bytes carry 4 + 6 + 6 bits: byte 0x80 is U+20AC, which becomes E2 82 AC.
                // No table entry needs a fourth byte.
                s.bytes[0] = char(0xE0 | (u >> 12));
                s.bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
                s.bytes[2] = char(0x80 | (u & 0x3F));
                s.length = 3;
            }
            // ASCII is left out of the reverse map because cp1250Byte() answers it before looking
            // here. A stored byte is at least 0x80, which keeps 0 free to mean "none".
            if (b >= 0x80) fromUnicode[u] = quint8(b);
        }
    }
};

const Cp1250Tables &cp1250()
{
    // Built on the first call and shared from then on; C++ makes this initialisation happen once
    // even with several threads.
    static const Cp1250Tables tables;
    return tables;
}

// The byte of a code point in Windows-1250, or -1.
inline int cp1250Byte(char32_t u)
{
    // Must come before the lookup, as the reverse map has no ASCII entries and would report them
    // as missing.
    if (u < 0x80) return int(u);
    if (u < 0x3000) {
        const quint8 b = cp1250().fromUnicode[u];
        if (b) return b;
    }
    return -1;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name accepted here is converted with the table above and never reaches Qt's converters.
bool isWindows1250Name(QByteArrayView name)
{
    return sameName(name, "windows-1250") || sameName(name, "cp1250") || sameName(name, "x-cp1250") ||
           sameName(name, "cp-1250") || sameName(name, "win-1250");
}

bool isUtf8Name(QByteArrayView name)
{
    return sameName(name, "utf-8") || sameName(name, "utf8") || sameName(name, "unicode-1-1-utf-8");
}

// Encodings whose text is not ASCII-compatible: a page cannot declare them in ASCII and mean it
// (the HTML standard reads such a declaration as UTF-8).
bool isAsciiIncompatibleName(QByteArrayView name)
{
    const QByteArray n = name.toByteArray().toLower();
    return n.startsWith("utf-16") || n.startsWith("utf16") || n.startsWith("utf-32") ||
           n.startsWith("utf32") || n.startsWith("ucs-2") || n.startsWith("ucs2") || n.startsWith("ucs-4") ||
           n == "unicode" || n == "utf-7" || n == "utf7";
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
    // Blanks are allowed on both sides of "=", and one opening quote is skipped. The name ends at
    // the first character that cannot belong to one, so the closing quote needs no check: ` =
    // "iso-8859-2"` gives iso-8859-2.
    qsizetype i = from;
    while (i < limit && isSpace(head[i]))
        ++i;
    // A word not followed by "=" is no declaration; the empty result lets the caller search on.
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
    // Lower-casing the copy makes the searches below independent of letter case, and the returned
    // name is lower-case too.
    const QByteArray head = bytes.left(4096).toLower();
    // XML prolog: <?xml version="1.0" encoding="..."?>
    {
        qsizetype i = 0;
        while (i < head.size() && isSpace(head[i]))
            ++i;
        if (head.mid(i, 5) == "<?xml") {
            // The prolog's end bounds the search, so the word "encoding" further down the page is
            // not taken for a declaration. Without "?>" the whole head counts as prolog.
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
        // A tag may hold the word several times; one without a name after it is passed over by its
        // 7 letters and the search goes on inside the same tag.
        while ((at = head.indexOf("charset", at)) >= 0 && at < limit) {
            const QByteArray name = nameAfterEquals(head, at + 7, limit);
            if (!name.isEmpty()) return name;
            at += 7;
        }
        // Goes on behind this tag. For a tag without ">" this is the end of the head, which ends
        // the loop.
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
            // The mask picks the top bit of each of the eight bytes, so the test does not depend
            // on the byte order of the machine.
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
        // C0 and C1 are refused as lead bytes because they could only start overlong forms, and F5
        // to FF because they would lie above U+10FFFF or are no lead bytes at all.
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
        // The lead byte and `need` more must all lie before `end`. A character cut off at the end
        // therefore counts as invalid, which is why checkUtf8() holds such a tail back.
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
        // Catches what the lead byte alone does not show: E0 80 80 decodes to 0, below its minimum
        // of 0x800, and ED A0 80 decodes to the surrogate U+D800.
        if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            if (nonAscii) *nonAscii = true;
            return false;
        }
        p += need + 1;
    }
    if (nonAscii) *nonAscii = high;
    return true;
}

bool hasHighByte(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL) return true;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80) return true;
    return false;
}

// Decodes one UTF-8 sequence at p (p < end); returns its length and sets *u (U+FFFD and length 1 for a
// malformed byte).
inline int decodeUtf8At(const unsigned char *p, const unsigned char *end, char32_t *u)
{
    // Applies the same rules as isValidUtf8(), but reports a malformed byte as U+FFFD rather than
    // stopping, so the caller can tell where it stands.
    const unsigned char c = *p;
    if (c < 0x80) {
        *u = c;
        return 1;
    }
    int need;
    char32_t v;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        v = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        v = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        v = c & 0x07;
        min = 0x10000;
    } else {
        *u = 0xFFFD;
        return 1;
    }
    if (end - p <= need) {
        *u = 0xFFFD;
        return 1;
    }
    for (int k = 1; k <= need; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            *u = 0xFFFD;
            return 1;
        }
        v = (v << 6) | (p[k] & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        *u = 0xFFFD;
        return 1;
    }
    *u = v;
    return need + 1;
}

// Needs eight readable bytes at p. The word is filled in even when the result is false; callers
// write it out only on true. memcpy makes the read valid at any alignment.
inline bool asciiWord(const unsigned char *p, quint64 *word)
{
    std::memcpy(word, p, 8);
    return !(*word & 0x8080808080808080ULL);
}

// How many bytes longer Windows-1250 text becomes in UTF-8.
qsizetype windows1250Utf8Extra(const char *data, qsizetype size)
{
    const Cp1250Tables &t = cp1250();
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    quint64 word;
    qsizetype extra = 0;
    for (qsizetype i = 0; i < size;) {
        if (i + 8 <= size && asciiWord(in + i, &word)) {
            i += 8;
            continue;
        }
        // The byte itself is already in the input size, so only the growth counts: 0xF5 adds 1,
        // 0x80 adds 2, and an ASCII byte adds 0.
        extra += t.toUtf8[in[i]].length - 1;
        ++i;
    }
    return extra;
}

QByteArray windows1250ToUtf8(const QByteArray &bytes)
{
    if (!hasHighByte(bytes)) return bytes; // pure ASCII is already UTF-8: shared, no copy
    const Cp1250Tables &t = cp1250();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    quint64 word;
    // The exact final size. The loop below writes without bounds checks, so it must take its
    // lengths from the same table as windows1250Utf8Extra().
    QByteArray out(n + windows1250Utf8Extra(bytes.constData(), n), Qt::Uninitialized);
    char *o = out.data();
    for (qsizetype i = 0; i < n;) {
        if (i + 8 <= n && asciiWord(in + i, &word)) {
            std::memcpy(o, &word, 8);
            o += 8;
            i += 8;
            continue;
        }
        const unsigned char c = in[i++];
        if (c < 0x80) {
            *o++ = char(c);
        } else {
            // A high byte maps to U+0080 or above, so there are at least two bytes to write.
            const Utf8Seq &s = t.toUtf8[c];
            *o++ = s.bytes[0];
            *o++ = s.bytes[1];
            if (s.length == 3) *o++ = s.bytes[2];
        }
    }
    return out;
}

// Stops at the first character the code page lacks and gives that character and its byte offset in
// `utf8`. *out is written only on success; badChar and badOffset may be null.
bool utf8ToWindows1250(const QByteArray &utf8, QByteArray *out, char32_t *badChar, qsizetype *badOffset)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(utf8.constData());
    const auto *end = begin + utf8.size();
    QByteArray result(utf8.size(), Qt::Uninitialized); // never longer than the input
    char *o = result.data();
    const auto *p = begin;
    quint64 word;
    while (p < end) {
        if (end - p >= 8 && asciiWord(p, &word)) {
            std::memcpy(o, &word, 8);
            o += 8;
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            *o++ = char(*p++);
            continue;
        }
        char32_t u;
        const int len = decodeUtf8At(p, end, &u);
        // U+FFFD is what decodeUtf8At() gives for a malformed byte; the code page has no such
        // character, so a real one is refused as well.
        const int b = u == 0xFFFD ? -1 : cp1250Byte(u);
        if (b < 0) {
            if (badChar) *badChar = u;
            if (badOffset) *badOffset = p - begin;
            return false;
        }
        *o++ = char(b);
        p += len;
    }
    // Cuts off the unused end: each two- or three-byte character shrank to one byte.
    result.truncate(o - result.data());
    *out = result;
    return true;
}

} // namespace

bool TextFormat::isUtf8() const
{
    return isUtf8Name(encoding);
}

namespace {

// The same 4096 bytes that declaredCharset() examines; the two have to change together.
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
    // Steps back over continuation bytes to the last lead byte and compares its length with the
    // bytes present. For 61 E2 82 the lead E2 is found at k = 2 and needs 3, so 2 is returned; for
    // C3 A1 nothing is missing and the result is 0. Three steps are enough, since an incomplete
    // character has at most three bytes. Malformed ends also give 0 and are left to isValidUtf8().
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype k = 1; k <= 3 && k <= size; ++k) {
        const unsigned char c = p[size - k];
        if ((c & 0xC0) == 0x80) continue;
        return utf8Length(c) > k ? k : 0;
    }
    return 0;
}

} // namespace

// Pieces must come in file order and may be cut anywhere: a split CR LF is joined through
// m_lastWasCr, a split UTF-8 character through m_utf8Tail. The encoding is not known yet, so the
// facts for each candidate are gathered side by side.
void FormatDetector::feed(QByteArrayView piece)
{
    const char *data = piece.data();
    qsizetype size = piece.size();
    // The line-end step reads the last byte of the piece, so an empty piece has to leave here.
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
            // An LF at the very start of a piece has its possible CR in the piece before: "a\r"
            // followed by "\nb" counts as one pair.
            if (q > begin ? q[-1] == '\r' : m_lastWasCr) ++m_pairs;
            p = q + 1;
        }
        for (const char *p = begin; p < end;) {
            const void *hit = std::memchr(p, '\r', size_t(end - p));
            if (!hit) break;
            ++m_crs;
            p = static_cast<const char *>(hit) + 1;
        }
        // Set only after the LF loop, which still needs the value from the previous piece.
        m_lastWasCr = end[-1] == '\r';
    }

    checkUtf8(data, size);

    // Summed for each piece although it matters only if finish() settles on Windows-1250; by then
    // the bytes are gone.
    m_cp1250Extra += windows1250Utf8Extra(data, size);

    if (!m_headDone) {
        // Fills the head to exactly HeadSize: of two pieces of 3000 bytes the second gives 1096 to
        // the head, and the remaining 1904 go to the round-trip test below.
        const qsizetype take = qMin(size, HeadSize - m_head.size());
        m_head.append(data, take);
        // A file shorter than the head never gets past this point; finish() then calls
        // headComplete() itself.
        if (m_head.size() < HeadSize) return;
        data += take;
        size -= take;
        headComplete();
    }
    // Tests whether decoding and encoding again gives the file's own bytes. m_unmatched holds the
    // bytes not reproduced yet: the converters keep state, so a character split between pieces
    // comes out with a later one. What comes back must be a prefix of m_unmatched and is removed
    // from it. One mismatch ends the test for good.
    if (m_decoder && m_roundTrips && size > 0) {
        m_unmatched.append(data, size);
        const QByteArray back = m_encoder->encode(m_decoder->decode(QByteArrayView(data, size)));
        if (m_decoder->hasError() || m_encoder->hasError() || !m_unmatched.startsWith(back))
            m_roundTrips = false;
        else
            m_unmatched.remove(0, back.size());
    }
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
        // The piece was too short to finish the character, as when E2, 82 and AC arrive one at a
        // time.
        if (m_utf8Tail.size() < need) return;
        // m_high needs no update on failure; it was set when the tail was put aside.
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
        // The check fails only on a byte above 0x7F, so there certainly was one.
        m_high = true;
        return;
    }
    m_high = m_high || high || keep > 0;
    // Copies the bytes, so the caller's buffer need not outlive the call.
    m_utf8Tail = QByteArray(data + size - keep, keep);
}

// Runs once, when the head is full or, for a shorter file, from finish(). It settles the declared
// name and, if the set needs a Qt converter, starts the round-trip test with the head's bytes.
void FormatDetector::headComplete()
{
    m_headDone = true;
    m_declared = declaredCharset(m_head);
    if (!m_declared.isEmpty() && isAsciiIncompatibleName(m_declared)) m_declared = QByteArrayLiteral("utf-8");
    // These two need no converter: checkUtf8() judges the one and the table converts the other.
    if (m_declared.isEmpty() || isUtf8Name(m_declared) || isWindows1250Name(m_declared)) return;
    QStringDecoder decoder(m_declared.constData());
    QStringEncoder encoder(m_declared.constData());
    // An unknown name leaves m_decoder empty, and decide() then chooses as if nothing usable had
    // been declared.
    if (!decoder.isValid() || !encoder.isValid()) return;
    m_decoder.emplace(std::move(decoder));
    m_encoder.emplace(std::move(encoder));
    const QByteArray head = m_head;
    m_unmatched = head;
    const QByteArray back = m_encoder->encode(m_decoder->decode(head));
    if (m_decoder->hasError() || m_encoder->hasError() || !m_unmatched.startsWith(back))
        m_roundTrips = false;
    else
        m_unmatched.remove(0, back.size());
}

// To be called once, after the last piece. Besides the format it works out m_utf8Size, the length
// of the text once decoded with uniform line ends.
TextFormat FormatDetector::finish()
{
    if (!m_headDone) headComplete();
    if (!m_utf8Tail.isEmpty()) m_utf8Valid = false; // a file that ends inside a character
    TextFormat format;

    // Line ends: the style used most; CR LF when there are none (and on a tie).
    const qsizetype crlf = m_pairs, lf = m_lfs - m_pairs, cr = m_crs - m_pairs;
    // When lone LFs and lone CRs are equally many and both outnumber the pairs, LF wins.
    if (lf > crlf && lf >= cr)
        format.lineEnd = LineEnd::Lf;
    else if (cr > crlf && cr > lf)
        format.lineEnd = LineEnd::Cr;
    else
        format.lineEnd = LineEnd::CrLf;

    // A lambda, so that each return ends only the choice and the size below is still worked out.
    // The order is the priority: a byte order mark beats a declaration, and a declaration beats a
    // guess from the bytes. Where no branch sets it, the encoding keeps TextFormat's default.
    const auto decide = [&] {
        // UTF-8 byte order mark.
        if (m_head.startsWith("\xEF\xBB\xBF")) {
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
                // Text without high bytes is accepted without the test. Otherwise each byte must
                // have come back; anything left in m_unmatched, such as half a character at the
                // end of the file, rejects the declared set.
                if (!m_high || (m_roundTrips && m_unmatched.isEmpty())) {
                    format.encoding = m_declared;
                    return;
                }
            }
        }
        // Also reached when a declared set was unknown or failed its test. Pure ASCII is not
        // marked as UTF-8 here.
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
    // For CR LF each lone LF or CR grows by one byte; for the other two each pair shrinks by one
    // and lone ends keep their length. "a\r\nb\r\nc\nd" has 9 bytes and becomes 10 with CR LF.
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

// Converts the characters only and leaves line ends as they are; Utf8Decoder does both.
QByteArray decodeToUtf8(const QByteArray &bytes, const TextFormat &format)
{
    if (format.isUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF")) return bytes.mid(3);
        return bytes;
    }
    if (isWindows1250Name(format.encoding)) return windows1250ToUtf8(bytes);
    QStringDecoder decoder(format.encoding.constData());
    if (!decoder.isValid()) return windows1250ToUtf8(bytes);
    if (!hasHighByte(bytes)) {
        // ASCII-compatible sets (the only ones a page can declare in ASCII) leave ASCII as it is.
        return bytes;
    }
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

Utf8Decoder::Utf8Decoder(const TextFormat &format) : m_format(format)
{
    // Sets up one of three modes for feed(): a Qt converter, the Windows-1250 table, or, with
    // neither, UTF-8 passed through.
    if (format.isUtf8()) {
        m_bomLeft = format.bom ? 3 : 0;
    } else if (isWindows1250Name(format.encoding)) {
        m_windows1250 = true;
    } else {
        QStringDecoder decoder(format.encoding.constData());
        if (decoder.isValid())
            m_decoder.emplace(std::move(decoder));
        else
            m_windows1250 = true; // as decodeToUtf8 does
    }
}

QByteArray Utf8Decoder::feed(QByteArrayView piece)
{
    if (m_bomLeft > 0) {
        // The mark may be spread over several small pieces: a first piece of 2 bytes is dropped
        // whole and leaves 1 to skip.
        const qsizetype skip = qMin(m_bomLeft, piece.size());
        piece = piece.sliced(skip);
        m_bomLeft -= skip;
    }
    QByteArray utf8;
    // Characters split between pieces are handled in each mode: the converter remembers the first
    // part, Windows-1250 has one byte per character, and UTF-8 bytes pass unchanged and join up
    // again in the output.
    if (m_decoder)
        utf8 = QString(m_decoder->decode(piece)).toUtf8();
    else if (m_windows1250)
        utf8 = windows1250ToUtf8(QByteArray(piece.data(), piece.size()));
    else
        utf8 = QByteArray(piece.data(), piece.size());
    return withLineEnds(std::move(utf8), false);
}

// Needed after the last feed(): a CR that ended the last piece is still held back and comes out
// only here.
QByteArray Utf8Decoder::finish()
{
    return withLineEnds(QByteArray(), true);
}

QByteArray Utf8Decoder::withLineEnds(QByteArray utf8, bool last)
{
    // Put back before the check below, so that a piece consisting of another CR releases the first
    // and holds the second.
    if (m_heldCr) {
        utf8.prepend('\r');
        m_heldCr = false;
    }
    // A CR that ends the piece may be the first half of a CR LF.
    if (!last && utf8.endsWith('\r')) {
        // Converting "a\r" and "\nb" separately to CR LF would give two line ends; holding the CR
        // makes the second piece "\r\nb" with just one.
        utf8.chop(1);
        m_heldCr = true;
    }
    QByteArray uniform = convertLineEnds(utf8, m_format.lineEnd);
    // convertLineEnds() returns its argument itself when there is nothing to change, so a result
    // that is not shared means a line end was rewritten.
    if (!uniform.isSharedWith(utf8)) m_converted = true;
    return uniform;
}

// Either the whole text fits the format's set, or the result is false, *out stays untouched, and
// badChar and badOffset (each may be null) name the first character that does not fit. The offset
// counts bytes of `utf8`.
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
    // The same fallback as in decodeToUtf8(), so text read under an unknown name is written back
    // with the same table.
    if (isWindows1250Name(format.encoding) || !QStringEncoder(format.encoding.constData()).isValid())
        return utf8ToWindows1250(utf8, out, badChar, badOffset);

    if (!hasHighByte(utf8)) {
        // ASCII text: the same bytes in every ASCII-compatible set.
        QStringEncoder probe(format.encoding.constData());
        // Only an ASCII-compatible set encodes "A" as that single byte; UTF-16, for one, does not
        // and takes the full conversion below.
        const QByteArray a = probe.encode(QStringLiteral("A"));
        if (a == QByteArrayView("A")) {
            *out = utf8;
            return true;
        }
    }

    const QString text = QString::fromUtf8(utf8);
    QStringEncoder encoder(format.encoding.constData());
    const QByteArray encoded = encoder.encode(text);
    // Decode again: any character the set cannot hold comes back different.
    QStringDecoder decoder(format.encoding.constData());
    const QString back = decoder.decode(encoded);
    if (!encoder.hasError() && !decoder.hasError() && back == text) {
        *out = encoded;
        return true;
    }
    qsizetype i = 0;
    // The first difference marks the character that was lost. `back` may be the shorter text, in
    // which case its end is the place.
    const qsizetype common = qMin(back.size(), text.size());
    while (i < common && back[i] == text[i])
        ++i;
    // Step back to the start of a surrogate pair.
    if (i > 0 && i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --i;
    // With no difference inside the text, as when a converter only reported an error, the last
    // character is named; empty text gives index 0 and character 0.
    if (i >= text.size()) i = qMax<qsizetype>(0, text.size() - 1);
    char32_t u = text.isEmpty() ? 0 : text[i].unicode();
    if (i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
        u = QChar::surrogateToUcs4(text[i], text[i + 1]);
    if (badChar) *badChar = u;
    // Turns the UTF-16 index into a UTF-8 offset by encoding what stands before it: with "áb" in
    // front the index is 2 and the offset 3.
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
    // The callers search on from p + 1, which may be `end`; the test then gives null without
    // calling memchr.
    const auto find = [end](const char *from, char c) {
        return static_cast<const char *>(from < end ? std::memchr(from, c, size_t(end - from)) : nullptr);
    };
    switch (lineEnd) {
    case LineEnd::Lf:
        // Any CR counts, including one that belongs to a CR LF pair.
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
    // Each LF has a CR of its own by now, so a surplus CR stands alone: "a\r\nb\r" has 2 CRs and 1
    // LF.
    return crs != lfs;
}

} // namespace

QByteArray convertLineEnds(const QByteArray &utf8, LineEnd lineEnd)
{
    const char *begin = utf8.constData();
    const char *end = begin + utf8.size();
    // Returns the argument itself, sharing its data; Utf8Decoder::withLineEnds() relies on this to
    // notice changes.
    if (!hasOtherLineEnds(begin, end, lineEnd)) return utf8;
    qsizetype breaks = 0;
    // Becomes the number of bytes outside line ends. For "a\r\nb\nc" it falls from 6 to 3 with 2
    // breaks, so the CR LF result takes 3 + 2 * 2 = 7 bytes.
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
    // Must recognise line ends exactly as the counting loop does, since the buffer has just the
    // counted size and the writes are unchecked.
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

QString fromWindows1250(const QByteArray &bytes)
{
    // Each table entry is a single UTF-16 unit, so the text has as many units as there are bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *o = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *o++ = b < 0x80 ? QChar(char16_t(b)) : QChar(kCp1250High[size_t(b - 0x80)]);
    }
    return text;
}

// Replaces what the code page lacks by "?" and does not report it; encodeFromUtf8() is the variant
// that refuses instead.
QByteArray toWindows1250(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character and gives one "?", not two. A lone surrogate falls
        // through to cp1250Byte(), which has no byte for it either.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        const int b = cp1250Byte(c.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

} // namespace pelvo
