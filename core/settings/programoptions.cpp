#include "programoptions.h"

#include "programaddresses.h"

#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {
constexpr QLatin1StringView Group("Options");
constexpr QLatin1StringView ReloadKey("reloadUnchangedWithoutAsking");
constexpr QLatin1StringView CheckOnSaveKey("checkPageOnSave");

// Only "true" or "false" count; anything else keeps the default.
void readFlag(const QSettings &ini, QLatin1StringView key, bool *flag)
{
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
    readFlag(ini, CheckOnSaveKey, &o.checkPageOnSave);
    return o;
}

bool ProgramOptions::save(const QString &iniPath, QString *error) const
{
    return writeIniGroup(iniPath, Group,
                         {{ReloadKey, reloadUnchangedWithoutAsking}, {CheckOnSaveKey, checkPageOnSave}},
                         error);
}

} // namespace pelvo
