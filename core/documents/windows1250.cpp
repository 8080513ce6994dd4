/*
 * Converts Windows-1250 bytes to UTF-8 or QString and back, all from one 128-entry table of the
 * upper half of the code page. The first call to cp1250() expands that table into a byte-to-UTF-8
 * map and a code-point-to-byte map, which later calls share read-only. The two UTF-8 converters
 * carry ASCII over eight bytes at a time and look up single characters elsewhere. Encoding treats
 * a character outside the code page in two ways: utf8ToWindows1250 stops and reports it, while
 * toWindows1250 writes '?' and goes on.
 */
#include "windows1250.h"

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
    char bytes[3];
    quint8 length;
};

// Both directions are filled from kCp1250High in one loop, so they cannot disagree. A new code
// point at or above U+3000 in that table would write past the end of fromUnicode.
struct Cp1250Tables
{
    std::array<Utf8Seq, 256> toUtf8{};
    // Reverse map for U+0080..U+2FFF (covers every code point of the table); 0 = not in the code page.
    std::array<quint8, 0x3000> fromUnicode{};

    // Byte 0x80 shows the work: it stands for U+20AC, which takes the three-byte branch and
    // becomes E2 82 AC, and fromUnicode[0x20AC] is set to 0x80.
    Cp1250Tables()
    {
        for (int b = 0; b < 256; ++b) {
            const char32_t u = b < 0x80 ? char32_t(b) : char32_t(kCp1250High[size_t(b - 0x80)]);
            Utf8Seq &s = toUtf8[size_t(b)];
            if (u < 0x80) {
                s.bytes[0] = char(u);
                s.length = 1;
            } else if (u < 0x800) {
                s.bytes[0] = char(0xC0 | (u >> 6));
                s.bytes[1] = char(0x80 | (u & 0x3F));
                s.length = 2;
            } else {
                s.bytes[0] = char(0xE0 | (u >> 12));
                s.bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
                s.bytes[2] = char(0x80 | (u & 0x3F));
                s.length = 3;
            }
            // ASCII is left out of the reverse map because cp1250Byte answers it before looking
            // here. That keeps 0 free to mean "no byte".
            if (b >= 0x80) fromUnicode[u] = quint8(b);
        }
    }
};

const Cp1250Tables &cp1250()
{
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive at once.
    static const Cp1250Tables tables;
    return tables;
}

// The byte of a code point in Windows-1250, or -1.
inline int cp1250Byte(char32_t u)
{
    // U+0000 returns 0 here as a real byte, which is why a missing character is -1 and not 0.
    if (u < 0x80) return int(u);
    if (u < 0x3000) {
        const quint8 b = cp1250().fromUnicode[u];
        if (b) return b;
    }
    return -1;
}

// Decodes one UTF-8 sequence at p (p < end); returns its length and sets *u (U+FFFD and length 1 for a
// malformed byte).
inline int decodeUtf8At(const unsigned char *p, const unsigned char *end, char32_t *u)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        *u = c;
        return 1;
    }
    int need;
    char32_t v;
    char32_t min;
    // C0 and C1 could only begin overlong forms and F5 upwards only values past U+10FFFF, so they
    // end in the last branch together with stray continuation bytes.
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
    // The lead byte and all its continuation bytes must lie before end. For E2 82 at the very end,
    // two bytes are left and two more than the lead are needed, so it is malformed and nothing
    // past the buffer is read.
    if (end - p <= need) {
        *u = 0xFFFD;
        return 1;
    }
    for (int k = 1; k <= need; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            *u = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: C5 91 starts as 0x05 and becomes 0x140 | 0x11 =
        // 0x151, which is ő.
        v = (v << 6) | (p[k] & 0x3F);
    }
    // Well-formed bits can still be invalid: E0 80 80 is an overlong form, ED A0 80 a surrogate,
    // and F4 90 80 80 lies past U+10FFFF.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        *u = 0xFFFD;
        return 1;
    }
    *u = v;
    return need + 1;
}

// Eight bytes must be readable at p. The copy through memcpy allows any alignment, and *word is
// set even when the answer is false; callers store it only when it is true.
inline bool asciiWord(const unsigned char *p, quint64 *word)
{
    std::memcpy(word, p, 8);
    return !(*word & 0x8080808080808080ULL);
}

} // namespace

// Tests the top bit of eight bytes at once, then takes the last zero to seven bytes singly, so it
// never reads past the end.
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
        // A word holding a high byte is advanced by one byte only, and the eight-byte test is
        // tried again from there. An ASCII byte adds 0, 0xE1 (á) adds 1 and 0x80 (€) adds 2.
        extra += t.toUtf8[in[i]].length - 1;
        ++i;
    }
    return extra;
}

// Works in two passes over non-ASCII text: the first measures, the second writes.
QByteArray windows1250ToUtf8(const QByteArray &bytes)
{
    if (!hasHighByte(bytes)) return bytes; // pure ASCII is already UTF-8: shared, no copy
    const Cp1250Tables &t = cp1250();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    quint64 word;
    // The buffer is uninitialised and is not cut afterwards, so the measured size must equal what
    // the loop writes. Both passes take their lengths from the same table to keep that true.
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
            // Two bytes are written without a test because the high half of the table holds no
            // code point below 0x80.
            const Utf8Seq &s = t.toUtf8[c];
            *o++ = s.bytes[0];
            *o++ = s.bytes[1];
            if (s.length == 3) *o++ = s.bytes[2];
        }
    }
    return out;
}

// The result is built in a local array, so *out keeps its old content when false is returned.
// badChar and badOffset may be null, out may not.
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
        // A malformed byte arrives as U+FFFD and fails just like a valid character outside the
        // code page. The offset reported is that of the sequence's first byte.
        const int b = u == 0xFFFD ? -1 : cp1250Byte(u);
        if (b < 0) {
            if (badChar) *badChar = u;
            if (badOffset) *badOffset = p - begin;
            return false;
        }
        *o++ = char(b);
        p += len;
    }
    // Two- and three-byte sequences shrink to one byte, so the unused end is cut off: "ő" comes in
    // as C5 91 and leaves as the single byte F5.
    result.truncate(o - result.data());
    *out = result;
    return true;
}

// The code page lies wholly in the Basic Multilingual Plane, so one byte gives exactly one QChar
// and the size is known beforehand.
QString fromWindows1250(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *o = text.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *o++ = b < 0x80 ? QChar(char16_t(b)) : QChar(kCp1250High[size_t(b - 0x80)]);
    }
    return text;
}

QByteArray toWindows1250(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character and gives one '?', not two. An unpaired surrogate goes
        // on to cp1250Byte, finds no byte and also becomes '?'.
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

// An empty text fits.
bool fitsWindows1250(QStringView text)
{
    for (const QChar c : text)
        if (cp1250Byte(c.unicode()) < 0) return false; // a surrogate never has a byte
    return true;
}

} // namespace pelvo
