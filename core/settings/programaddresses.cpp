#include "programaddresses.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {

constexpr QLatin1StringView Group("Addresses");

struct AddressField
{
    QLatin1StringView key;
    QString ProgramAddresses::*member;
};
constexpr AddressField Fields[] = {
    {QLatin1StringView("homePage"), &ProgramAddresses::homePage},
    {QLatin1StringView("mailServer"), &ProgramAddresses::mailServer},
    {QLatin1StringView("mailbox"), &ProgramAddresses::mailbox},
    {QLatin1StringView("imageSearch"), &ProgramAddresses::imageSearch},
    {QLatin1StringView("webSearch"), &ProgramAddresses::webSearch},
};

// Earlier versions shipped this address (which shows a browser error page) as the default home page,
// and the settings dialog wrote it into the INI file of every user who saved the settings.
constexpr QLatin1StringView OldPlaceholderHomePage("https://html-pelvo.example/");

} // namespace

ProgramAddresses ProgramAddresses::defaults()
{
    return ProgramAddresses();
}

ProgramAddresses ProgramAddresses::load(const QString &iniPath)
{
    ProgramAddresses a = defaults();
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile()) return a;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return a;
    ini.beginGroup(Group);
    for (const AddressField &f : Fields) {
        const QVariant value = ini.value(f.key);
        // Only a plain text counts; a list or a damaged entry keeps the default.
        if (value.isValid() && value.typeId() == QMetaType::QString) a.*f.member = value.toString().trimmed();
    }
    if (a.homePage.compare(OldPlaceholderHomePage, Qt::CaseInsensitive) == 0) a.homePage.clear();
    return a;
}

bool writeIniGroup(const QString &iniPath, QLatin1StringView group,
                   const QList<std::pair<QLatin1StringView, QVariant>> &values, QString *error)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(group);
    for (const auto &[key, value] : values)
        ini.setValue(key, value);
    ini.endGroup();
    ini.sync();
    if (ini.status() == QSettings::NoError) return true;
    if (error) *error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(iniPath));
    return false;
}

bool ProgramAddresses::save(const QString &iniPath, QString *error) const
{
    QList<std::pair<QLatin1StringView, QVariant>> values;
    for (const AddressField &f : Fields)
        values.append({f.key, this->*f.member});
    return writeIniGroup(iniPath, Group, values, error);
}

} // namespace pelvo
