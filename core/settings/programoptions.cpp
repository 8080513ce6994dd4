#include "programoptions.h"

#include "programaddresses.h"

#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {
constexpr QLatin1StringView Group("Options");
constexpr QLatin1StringView ReloadKey("reloadUnchangedWithoutAsking");
constexpr QLatin1StringView SpellingKey("spellChecking");

// Only "true" or "false" count; anything else keeps the default.
void readSwitch(const QSettings &ini, QLatin1StringView key, bool *value)
{
    const QString text = ini.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        *value = text == QLatin1String("true");
}
} // namespace

ProgramOptions ProgramOptions::load(const QString &iniPath)
{
    ProgramOptions o;
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile()) return o;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return o;
    ini.beginGroup(Group);
    readSwitch(ini, ReloadKey, &o.reloadUnchangedWithoutAsking);
    readSwitch(ini, SpellingKey, &o.spellChecking);
    return o;
}

bool ProgramOptions::save(const QString &iniPath, QString *error) const
{
    return writeIniGroup(iniPath, Group,
                         {{ReloadKey, reloadUnchangedWithoutAsking}, {SpellingKey, spellChecking}}, error);
}

} // namespace pelvo
