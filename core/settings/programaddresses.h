#pragma once
// The addresses the settings record has no room for: the program's home page, the mail server and the
// mailbox the feedback forms send to, the image search site and the web search site. They live in the INI
// file beside the record (Adatok/html-pelvo.ini), in a group of their own, and are read at start-up.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace pelvo {

// Writes `values` (key, value) into one group of the program's INI file; the file's other groups stay.
// False and *error on failure.
bool writeIniGroup(const QString &iniPath, QLatin1StringView group,
                   const QList<std::pair<QLatin1StringView, QVariant>> &values, QString *error);

struct ProgramAddresses
{
    QString homePage;    // the program's home page
    QString mailServer;  // the mail server of the feedback forms (host, or host:port)
    QString mailbox;     // the mailbox that receives the feedback
    QString imageSearch; // the web site the image dialog's search button opens
    QString webSearch;   // the web search site "Keresés az Interneten" opens

    // Nothing set: every address is the user's to fill in. Without a home page the help commands show
    // the built-in "A programról" page and the wizards name only the program.
    static ProgramAddresses defaults();
    // The addresses of the INI file; a missing, unreadable or damaged file, or a missing key, gives the
    // default of what is missing. The placeholder home page of earlier versions counts as not set.
    static ProgramAddresses load(const QString &iniPath);
    // Writes this group of the INI file (the file's other groups stay). False and *error on failure.
    bool save(const QString &iniPath, QString *error = nullptr) const;

    bool operator==(const ProgramAddresses &) const = default;
};

} // namespace pelvo
