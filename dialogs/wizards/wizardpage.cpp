#include "wizardpage.h"

#include "atomicfile.h"
#include "filecheck.h"
#include "wizardpages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

namespace pelvo {

namespace {
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

WizardPage::WizardPage(TfBeker *host, WizardHost &wizardHost) : BekerPage(host), m_wizardHost(wizardHost) {}

void WizardPage::setWebsites(const QStringList &websites)
{
    QComboBox *list = websiteList();
    list->clear();
    list->addItems(websites);
    list->setCurrentIndex(websites.isEmpty() ? -1 : 0);
}

QString WizardPage::websitesFolder() const
{
    return context().dataFolder() + QStringLiteral("Webhelyek/");
}

QString WizardPage::websiteFolder() const
{
    return websitesFolder() + websiteList()->currentText() + QLatin1Char('/');
}

QString WizardPage::targetPath(const QString &fileName) const
{
    return websiteFolder() + fileName + QStringLiteral(".html");
}

bool WizardPage::checkPageName(QLineEdit *field, const QString &missingMessage)
{
    const QString name = field->text();
    const bool missing = name.isEmpty() || name.contains(QLatin1Char('.'));
    // A separator or a control character would put the page somewhere else than the website.
    if (!missing && safePageName(name)) return true;
    host().ask(MsgKind::Error,
               missing ? missingMessage : QStringLiteral("A megadott állománynév érvénytelen!"), Ok);
    field->setFocus();
    return false;
}

bool WizardPage::confirmTarget(const QString &path, const QString &loadedMessage)
{
    if (!nameTaken(path)) return true;
    // The active tab's unsaved changes to the file would go with its tab when the page replaces it.
    if (m_wizardHost.bevanToltve(path) || m_wizardHost.hasUnsavedChanges(path)) {
        host().ask(MsgKind::Error, loadedMessage, Ok);
        return false;
    }
    return host().ask(MsgKind::Warning,
                      QStringLiteral("A választott fájl már létezik, ha ilyen néven hozod létre\r\n"
                                     "a mostani dokumentumot, akkor a régi fájl elvész!\r\n"
                                     "Biztosan ezen a néven kívánod létrehozni a fájlt?"),
                      Yes | No) == Yes;
}

bool WizardPage::writePage(const QString &path, const QStringList &lines)
{
    // The websites folder (and with it the website) may have been removed since the listing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (writeFileAtomically(path, writtenPage(lines), &error)) return true;
    host().ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
    return false;
}

void WizardPage::showSample(const QString &folder, const QStringList &lines)
{
    TfBeker &window = host();
    // Only the sample this window wrote is removed.
    if (!window.tempPreviewPath.isEmpty() && nameTaken(window.tempPreviewPath))
        QFile::remove(window.tempPreviewPath);
    window.tempPreviewPath.clear();

    // Only the name: the sample never leaves the website's folder.
    QString stored = QFileInfo(context().settings().tempFileName).fileName();
    if (stored.isEmpty()) stored = QStringLiteral("html-pelvo_temp(törölheted).html");
    QString path = folder + stored;
    const QFileInfo name(stored);
    for (int n = 2; nameTaken(path); ++n) {
        const QString numbered = name.completeBaseName() + QStringLiteral("_%1").arg(n);
        path = folder + (name.suffix().isEmpty() ? numbered : numbered + QLatin1Char('.') + name.suffix());
    }
    if (!writePage(path, lines)) return;
    window.tempPreviewPath = path;
    context().ui().openUrl(QUrl::fromLocalFile(path));
}

} // namespace pelvo
