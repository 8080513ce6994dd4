/*
 * Reads and writes a small set of address strings in one group of an INI file. A table pairs each
 * key with a pointer to the member it fills, so loading and saving walk the same list and cannot
 * disagree about a key. Loading starts from the built-in defaults and replaces only what the file
 * gives as plain text.
 */
#include "programaddresses.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace pelvo {

namespace {

constexpr QLatin1StringView Group("Addresses");

// A further address needs one more row in the table below; load() and save() both pick it up from
// there.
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

} // namespace

ProgramAddresses ProgramAddresses::defaults()
{
    ProgramAddresses a;
    a.homePage = QStringLiteral("https://html-pelvo.example/");
    return a;
}

ProgramAddresses ProgramAddresses::load(const QString &iniPath)
{
    ProgramAddresses a = defaults();
    if (iniPath.isEmpty() || !QFileInfo(iniPath).isFile()) return a;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return a;
    ini.beginGroup(Group);
    for (const AddressField &f : Fields) {
        // QSettings takes an unquoted comma in an INI value as a list separator, so `a,b` arrives
        // as a string list and not as a text.
        const QVariant value = ini.value(f.key);
        // Only a plain text counts; a list or a damaged entry keeps the default.
        if (value.isValid() && value.typeId() == QMetaType::QString) a.*f.member = value.toString().trimmed();
    }
    return a;
}

bool ProgramAddresses::save(const QString &iniPath, QString *error) const
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(Group);
    for (const AddressField &f : Fields)
        ini.setValue(f.key, this->*f.member);
    ini.endGroup();
    // Writes now, so that status() can tell of a failure; otherwise the destructor would write
    // after the result was returned.
    ini.sync();
    if (ini.status() == QSettings::NoError) return true;
    if (error) *error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(iniPath));
    return false;
}

} // namespace pelvo
