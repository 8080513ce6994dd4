/*
 * Maps each help page to its file under the data folder, and goes the other way from an address to
 * a tab caption. Captions are found by comparing path text, without looking at the disk, and the
 * paths compared come from the same function that locates the pages. An address that matches no
 * page is shown as itself.
 */
#include "helppages.h"

#include <QDir>

namespace pelvo {

QString helpPageFileName(HelpPage page)
{
    switch (page) {
    case HelpPage::Primer:
        return QStringLiteral("segit.html");
    case HelpPage::Wizards:
        return QStringLiteral("html-pelvo.html");
    case HelpPage::About:
        return QStringLiteral("olvassel.html");
    }
    // Reached only by a value outside the enumeration; helpPagePath then yields the bare Adatok
    // folder.
    return {};
}

QString helpPagePath(const QString &dataFolder, HelpPage page)
{
    return dataFolder + QStringLiteral("Adatok/") + helpPageFileName(page);
}

QString helpTabCaption(const QUrl &address, const QString &dataFolder)
{
    if (address.isLocalFile()) {
        const QString path = address.toLocalFile();
        const auto same = [&path, &dataFolder](HelpPage page) {
            return path.compare(helpPagePath(dataFolder, page), Qt::CaseInsensitive) == 0;
        };
        if (same(HelpPage::Primer)) return QStringLiteral("HTML segédlet");
        // Matches on the end part of the path instead of the data folder, so a copy elsewhere
        // counts too. The local path carries no fragment, so an anchor makes no difference.
        if (path.contains(QStringLiteral("/adatok/html-pelvo.html"), Qt::CaseInsensitive))
            return QStringLiteral("Varázslók bemutatása");
        if (same(HelpPage::About)) return QStringLiteral("A programról...");
        QString caption = QDir::toNativeSeparators(path);
        // Keeps the anchor in the caption, so two places in one unknown page get different
        // captions.
        if (address.hasFragment()) caption += QLatin1Char('#') + address.fragment();
        return caption;
    }
    // The built-in copy of "A programról", shown where the data folder cannot hold the page.
    if (address.scheme() == QLatin1String("qrc") &&
        address.path() == QStringLiteral("/help/") + helpPageFileName(HelpPage::About))
        return QStringLiteral("A programról...");
    return address.toDisplayString();
}

QString missingHelpPageMessage(HelpPage page, const QString &dataFolder)
{
    // The folder is shown with the platform's own separators.
    const QString folder = QDir::toNativeSeparators(dataFolder + QStringLiteral("Adatok/"));
    if (page == HelpPage::Primer)
        return QStringLiteral("A programhoz mellékelt HTML tananyag állomány nem található!\r\n"
                              "Az állománynak a következő helyen kellene lennie \"segit.html\" néven: \r\n") +
               folder +
               QStringLiteral("\r\n\r\nA segédlet letöltéséhez ellátogatsz most a program honlapjára?");
    return QStringLiteral("A programot bemutató állomány nem található!\r\n\r\n"
                          "Az állománynak a következő helyen kellene lennie \"") +
           helpPageFileName(page) + QStringLiteral("\" néven: \r\n") + folder +
           QStringLiteral("\r\n\r\nAz állomány letöltéséhez ellátogatsz most a program honlapjára?");
}

} // namespace pelvo
