/*
 * Reads and writes one group of the INI file as a set of switches and a list of type codes.
 * Loading starts from the struct's default values and overwrites only what the file states in a
 * usable form, so it has no failure result; saving hands all the values to writeIniGroup, which
 * reports errors. Both directions share the key constants, so renaming a key loses the value users
 * have stored under the old name.
 */
#include "programoptions.h"

#include "programaddresses.h"

#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {
constexpr QLatin1StringView Group("Options");
constexpr QLatin1StringView ReloadKey("reloadUnchangedWithoutAsking");
constexpr QLatin1StringView SpellingKey("spellChecking");
constexpr QLatin1StringView ScriptsKey("livePreviewScripts");
constexpr QLatin1StringView BelowKey("livePreviewBelow");
constexpr QLatin1StringView TypesKey("livePreviewTypes");
constexpr QLatin1StringView CheckOnSaveKey("checkPageOnSave");

// Only "true" or "false" count; anything else keeps the default.
void readFlag(const QSettings &ini, QLatin1StringView key, bool *flag)
{
    // A missing key gives an empty string, which matches neither word, so *flag keeps what the
    // caller put there. "TRUE" counts as true; "1" changes nothing.
    const QString value = ini.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        *flag = value == QLatin1String("true");
}
} // namespace

ProgramOptions ProgramOptions::load(const QString &iniPath)
{
    ProgramOptions o;
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile()) return o;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return o;
    ini.beginGroup(Group);
    readFlag(ini, ReloadKey, &o.reloadUnchangedWithoutAsking);
    readFlag(ini, SpellingKey, &o.spellChecking);
    readFlag(ini, ScriptsKey, &o.livePreviewScripts);
    readFlag(ini, BelowKey, &o.livePreviewBelow);
    // Type codes separated by blanks; anything that is not a number is left out.
    const QVariant types = ini.value(TypesKey);
    // QSettings returns an unquoted value with commas as a list, so 3,7 arrives here as two words
    // already, while the blank-separated form that save writes is one string to be split.
    const QStringList words = types.metaType().id() == QMetaType::QStringList
                                  ? types.toStringList()
                                  : types.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        bool ok = false;
        const int code = word.trimmed().toInt(&ok);
        // Repeated codes are dropped and the order of first appearance is kept: "3 x 7 3" gives 3
        // and 7.
        if (ok && !o.livePreviewTypes.contains(code)) o.livePreviewTypes.append(code);
    }
    readFlag(ini, CheckOnSaveKey, &o.checkPageOnSave);
    return o;
}

bool ProgramOptions::save(const QString &iniPath, QString *error) const
{
    QStringList types;
    for (int code : livePreviewTypes)
        types << QString::number(code);
    return writeIniGroup(iniPath, Group,
                         {{ReloadKey, reloadUnchangedWithoutAsking},
                          {SpellingKey, spellChecking},
                          {CheckOnSaveKey, checkPageOnSave},
                          {ScriptsKey, livePreviewScripts},
                          {BelowKey, livePreviewBelow},
                          {TypesKey, types.join(QLatin1Char(' '))}},
                         error);
}

} // namespace pelvo
