#include "programoptions.h"

#include "programaddresses.h"

#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {
constexpr QLatin1StringView Group("Options");
constexpr QLatin1StringView ReloadKey("reloadUnchangedWithoutAsking");
} // namespace

ProgramOptions ProgramOptions::load(const QString &iniPath)
{
    ProgramOptions o;
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile()) return o;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return o;
    ini.beginGroup(Group);
    // Only "true" or "false" count; anything else keeps the default.
    const QString reload = ini.value(ReloadKey).toString().trimmed().toLower();
    if (reload == QLatin1String("true") || reload == QLatin1String("false"))
        o.reloadUnchangedWithoutAsking = reload == QLatin1String("true");
    return o;
}

bool ProgramOptions::save(const QString &iniPath, QString *error) const
{
    return writeIniGroup(iniPath, Group, {{ReloadKey, reloadUnchangedWithoutAsking}}, error);
}

} // namespace pelvo
