/*
 * Converts Hungarian letters to HTML entities and back, and answers questions about single
 * character codes. One table serves both directions and the lookup by code; reading back also
 * accepts a few older names. Both conversions walk the text once, copy the stretches between
 * matches unchanged, and return the input text as it is when nothing matched.
 */
#include "accents.h"

#include "windows1250.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pelvo {

namespace {

// The letters must come first and the '<' last, because the conversions take only the first
// LetterCount rows. The second column is the Windows-1250 code, which can differ from the Unicode
// value: ő is 245 here but 337 in its entity.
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
const OldForm OldForms[] = {{"&otilde;", u'ő'}, {"&ucirc;", u'ű'}, {"&Otilde;", u'Ő'}, {"&Ucirc;", u'Ű'}};

const unsigned char WarningCodes[] = {197, 198, 200, 202, 204, 207, 210, 216, 217, 222, 224, 227, 229,
                                      230, 232, 234, 236, 239, 240, 241, 242, 248, 249, 254, 255};

// Every entity the conversion back reads (after the '&', through the ';'), with its letter.
struct EntityName
{
    QString name;
    QChar letter;
};
// Built on the first call and then shared. Every name ends in ';', so none is the beginning of
// another and the order of the rows cannot change which one matches.
const std::vector<EntityName> &entityNames()
{
    static const std::vector<EntityName> table = [] {
        std::vector<EntityName> t;
        for (int i = 0; i < LetterCount; ++i)
            t.push_back({QString::fromLatin1(Entities[i].entity + 1), QChar(Entities[i].character)});
        for (const OldForm &old : OldForms)
            t.push_back({QString::fromLatin1(old.entity + 1), QChar(old.character)});
        return t;
    }();
    return table;
}

} // namespace

std::span<const AccentEntity> accentEntities()
{
    return Entities;
}

// Searches the whole table, '<' included. The result points into static data and stays valid; an
// unknown code gives null.
const AccentEntity *accentEntityForCode(int code)
{
    for (const AccentEntity &e : Entities)
        if (e.code == code) return &e;
    return nullptr;
}

QString hungarianToEntities(QStringView text)
{
    // One pass: the entities hold only ASCII, so no replacement can make a letter another one would find.
    static const std::array<const char *, 0x171 + 1> byChar = [] {
        // Indexed by UTF-16 value. The highest letter is ű at 0x171, hence the size; a letter
        // above it would need a larger array.
        std::array<const char *, 0x171 + 1> t{};
        for (int i = 0; i < LetterCount; ++i)
            t[Entities[i].character] = Entities[i].entity;
        return t;
    }();
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Á at 0xC1 is the lowest letter, so ASCII drops out at the first comparison. The size
        // test must come before the index.
        if (c < 0xC1 || c >= byChar.size() || !byChar[c]) continue;
        out.append(text.mid(copied, i - copied));
        out.append(QLatin1String(byChar[c]));
        // Marks the end of what has been written. For "xáy" the match at 1 writes "x" and the
        // entity and sets 2, and the tail adds "y".
        copied = i + 1;
    }
    if (copied == 0) return text.toString();
    out.append(text.mid(copied));
    return out;
}

QString entitiesToHungarian(QStringView text)
{
    // One pass, without a temporary string per '&': a large page holds a great many entities.
    const std::vector<EntityName> &names = entityNames();
    QString out;
    qsizetype copied = 0;
    for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        const QStringView rest = text.sliced(amp + 1);
        const auto found = std::find_if(names.cbegin(), names.cend(),
                                        [rest](const EntityName &e) { return rest.startsWith(e.name); });
        // An unknown entity stays as written, and the search goes on just behind its '&'.
        if (found == names.cend()) continue;
        if (out.isEmpty()) out.reserve(text.size());
        out.append(text.mid(copied, amp - copied));
        out.append(found->letter);
        copied = amp + 1 + found->name.size();
        // The loop adds one again, so the next search starts right after the ';'. With a
        // five-character name at 0, copied is 6 and amp becomes 5.
        amp = copied - 1;
    }
    if (copied == 0) return text.toString();
    out.append(text.mid(copied));
    return out;
}

QChar characterOfCode(int code)
{
    // Only the low eight bits of the code survive the cast, so 0x141 reads as 0x41.
    const QString s = fromWindows1250(QByteArray(1, char(code)));
    return s.isEmpty() ? QChar() : s.at(0);
}

bool looksDifferentInBrowser(int code)
{
    return std::find(std::begin(WarningCodes), std::end(WarningCodes), code) != std::end(WarningCodes);
}

QString numericReference(int code)
{
    // The number is written as given, with no conversion from Windows-1250.
    return QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
}

} // namespace pelvo
