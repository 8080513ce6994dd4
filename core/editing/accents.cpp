/*
 * Replaces Hungarian accented letters with HTML entities and back, and works out what a character
 * code or numeric reference stands for. One table of letters, codes and entities feeds both
 * conversions, each of which builds its own lookup from it on first use. The conversions run in a
 * single pass over UTF-8 and return nullopt if nothing was replaced; the QString versions wrap
 * them. The character code functions combine that table with Windows-1250 and the browsers'
 * reading of references 128 to 159.
 */
#include "accents.h"

#include "windows1250.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pelvo {

namespace {

// The code is the Windows-1250 byte, not the Unicode number: ő has 245 here but 337 in its entity.
// The letters must stay ahead of '<', because the conversions take the first LetterCount entries.
const AccentEntity Entities[] = {
    {u'á', 225, "&aacute;", "aEk1", "&á"},  {u'é', 233, "&eacute;", "aEk2", "&é"},
    {u'í', 237, "&iacute;", "aEk3", "&í"},  {u'ó', 243, "&oacute;", "aEk4", "&ó"},
    {u'ú', 250, "&uacute;", "aEk5", "&ú"},  {u'ö', 246, "&ouml;", "aEk6", "&ö"},
    {u'ő', 245, "&#337;", "aEk7", "&ő"},    {u'ü', 252, "&uuml;", "aEk8", "&ü"},
    {u'ű', 251, "&#369;", "aEk9", "&ű"},    {u'Á', 193, "&Aacute;", "aEk10", "&Á"},
    {u'É', 201, "&Eacute;", "aEk11", "&É"}, {u'Í', 205, "&Iacute;", "aEk12", "&Í"},
    {u'Ó', 211, "&Oacute;", "aEk13", "&Ó"}, {u'Ú', 218, "&Uacute;", "aEk14", "&Ú"},
    {u'Ö', 214, "&Ouml;", "aEk15", "&Ö"},   {u'Ő', 213, "&#336;", "aEk16", "&Ő"},
    {u'Ü', 220, "&Uuml;", "aEk17", "&Ü"},   {u'Ű', 219, "&#368;", "aEk18", "&Ű"},
    {u'<', 60, "&lt;", "aEk19", "&<"},
};
constexpr int LetterCount = 18; // the conversion leaves '<' alone

// The old named forms of the double-acute letters, read back as those letters.
struct OldForm
{
    const char *entity;
    char16_t character;
};
// These are only read, never written: ő is turned into "&#337;", while both "&#337;" and
// "&otilde;" come back as ő.
const OldForm OldForms[] = {{"&otilde;", u'ő'}, {"&ucirc;", u'ű'}, {"&Otilde;", u'Ő'}, {"&Ucirc;", u'Ű'}};

// HTML reads the references 128..159 as the Windows-1252 characters of those codes (0 where it leaves
// the number as it is).
const char16_t Windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::span<const AccentEntity> accentEntities()
{
    return Entities;
}

// Returns a pointer into the static table, which stays valid for the whole run. Code 60 finds the
// '<' entry, so this is not limited to letters.
const AccentEntity *accentEntityForCode(int code)
{
    for (const AccentEntity &e : Entities)
        if (e.code == code) return &e;
    return nullptr;
}

std::optional<QByteArray> hungarianToEntitiesUtf8(QByteArrayView utf8)
{
    // Each letter is two bytes, led by C3 or C5; the entities hold only ASCII, so one pass does what
    // replacing the letters one after the other would.
    static const std::array<std::array<const char *, 64>, 2> byTrail = [] {
        std::array<std::array<const char *, 64>, 2> t{};
        // A letter's place is its lead byte and the low six bits of its second byte: á (C3 A1)
        // goes to [0][0x21] and ő (C5 91) to [1][0x11]. A letter with any other lead byte would
        // land in the C5 row and never be matched correctly.
        for (int i = 0; i < LetterCount; ++i) {
            const QByteArray bytes = QString(QChar(Entities[i].character)).toUtf8();
            t[bytes[0] == '\xC3' ? 0 : 1][uchar(bytes[1]) & 0x3F] = Entities[i].entity;
        }
        return t;
    }();
    const char *data = utf8.data();
    const qsizetype size = utf8.size();
    QByteArray out;
    qsizetype copied = 0;
    // A letter needs two bytes, so the last byte is never tried as a lead; it goes out with the
    // final append.
    for (qsizetype i = 0; i + 1 < size; ++i) {
        const uchar lead = uchar(data[i]);
        if (lead != 0xC3 && lead != 0xC5) continue;
        const uchar trail = uchar(data[i + 1]);
        // Without the continuation test, the mask would let a stray byte after C3 or C5 pick a
        // letter's entity.
        const char *entity = (trail & 0xC0) == 0x80 ? byTrail[lead == 0xC3 ? 0 : 1][trail & 0x3F] : nullptr;
        if (!entity) continue;
        if (copied == 0) out.reserve(size + size / 4);
        // Bytes from copied up to i are unchanged text and go out in one piece. For "xáy" this
        // appends "x", then "&aacute;", and sets copied to 3; the "y" follows after the loop.
        out.append(data + copied, i - copied);
        out.append(entity);
        copied = i + 2;
        ++i;
    }
    // A replacement moves copied to 2 or more, so 0 reliably means that none was made.
    if (copied == 0) return std::nullopt;
    out.append(data + copied, size - copied);
    return out;
}

std::optional<QByteArray> entitiesToHungarianUtf8(QByteArrayView utf8)
{
    struct Name
    {
        QByteArray name; // after the '&', through the ';'
        QByteArray letter;
    };
    // The 22 names are stored without '&', since the search has already found it. Each has its
    // only ';' at the end, so no name is the beginning of another and their order does not matter.
    static const std::vector<Name> names = [] {
        std::vector<Name> t;
        for (int i = 0; i < LetterCount; ++i)
            t.push_back({QByteArray(Entities[i].entity + 1), QString(QChar(Entities[i].character)).toUtf8()});
        for (const OldForm &old : OldForms)
            t.push_back({QByteArray(old.entity + 1), QString(QChar(old.character)).toUtf8()});
        return t;
    }();
    const char *data = utf8.data();
    const qsizetype size = utf8.size();
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype amp = utf8.indexOf('&'); amp >= 0; amp = utf8.indexOf('&', amp + 1)) {
        const QByteArrayView rest = utf8.sliced(amp + 1);
        const auto found = std::find_if(names.cbegin(), names.cend(),
                                        [rest](const Name &n) { return rest.startsWith(n.name); });
        // An unknown entity stays as it is and the search goes on behind its '&'. "&amp;aacute;"
        // is therefore unchanged: there is no second '&' in it.
        if (found == names.cend()) continue;
        // A letter takes two bytes and each name is longer, so the result never outgrows the
        // input.
        if (copied == 0) out.reserve(size);
        out.append(data + copied, amp - copied);
        out.append(found->letter);
        copied = amp + 1 + found->name.size();
        // The loop searches from amp + 1, so this makes it resume exactly behind the replaced
        // entity.
        amp = copied - 1;
    }
    if (copied == 0) return std::nullopt;
    out.append(data + copied, size - copied);
    return out;
}

QString hungarianToEntities(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::optional<QByteArray> converted = hungarianToEntitiesUtf8(utf8);
    // When nothing changed, the text itself is returned and not its trip through UTF-8.
    return converted ? QString::fromUtf8(*converted) : text.toString();
}

QString entitiesToHungarian(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::optional<QByteArray> converted = entitiesToHungarianUtf8(utf8);
    return converted ? QString::fromUtf8(*converted) : text.toString();
}

// Only the low eight bits of code are used, so it has to be within 0..255.
QChar characterOfCode(int code)
{
    const QString s = fromWindows1250(QByteArray(1, char(code)));
    return s.isEmpty() ? QChar() : s.at(0);
}

QChar characterOfReference(int number)
{
    // 128 gives U+20AC, while 129 has 0 in the table and stays U+0081.
    if (number >= 128 && number <= 159 && Windows1252High[number - 128])
        return QChar(Windows1252High[number - 128]);
    return QChar(char16_t(number));
}

QString numericReference(int code)
{
    // The accent actions' table decides where it has a numeric reference: ő ű Ő Ű by their own numbers.
    if (const AccentEntity *accent = accentEntityForCode(code))
        if (QByteArrayView(accent->entity).startsWith("&#")) return QLatin1String(accent->entity);
    return QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
}

bool looksDifferentInBrowser(int code)
{
    const QString reference = numericReference(code);
    // Cuts off "&#" and ";": "&#337;" has six characters, and the three from index 2 are "337".
    const int number = QStringView(reference).mid(2, reference.size() - 3).toInt();
    // 245 compares ő with ő and is false. 163 is true: the code page has Ł there, but the
    // reference shows £.
    return characterOfReference(number) != characterOfCode(code);
}

} // namespace pelvo
