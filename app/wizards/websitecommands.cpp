#include "websitecommands.h"

#include "actionregistry.h"
#include "document.h"
#include "downloadwizard.h"
#include "editcommands.h"
#include "framewizard.h"
#include "newwebsitepage.h"
#include "paths.h"
#include "shell.h"
#include "webpagewizard.h"
#include "websitelisting.h"

#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QUrl>

namespace pelvo {

WebsiteCommands::WebsiteCommands(Shell &shell, ActionRegistry &actions, EditCommands &edit, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_edit(edit), m_beker(beker),
      m_listing(new WebsiteListing(this)),
      m_newWebsite(beker,
                   [this](TfBeker &b) {
                       auto *page = new NewWebsitePage(&b);
                       // The page wizard lists a new website at once, chosen, in its sorted place.
                       connect(page, &NewWebsitePage::websiteCreated, this, [this](const QString &name) {
                           QComboBox *list = m_webPage->websiteList();
                           int at = 0;
                           while (at < list->count() && websiteNameLess(list->itemText(at), name))
                               ++at;
                           list->insertItem(at, name);
                           list->setCurrentIndex(at);
                       });
                       return page;
                   }),
      m_webPage(beker, [](TfBeker &b) { return new WebPageWizard(&b); }),
      m_frame(beker, [](TfBeker &b) { return new FrameWizard(&b); }),
      m_download(beker, [](TfBeker &b) { return new DownloadWizard(&b); })
{
    registerActions(actions);
    connect(m_listing, &WebsiteListing::finished, this, &WebsiteCommands::listingFinished);
}

void WebsiteCommands::registerActions(ActionRegistry &r)
{
    r.add({"aUjWebhely", "&Webhely", "Új", {}, Tier::NoDocument, ""}, [this] { aUjWebhelyExecute(); });
    r.add({"aWTunder", "Weblap &tündér", "Új", {}, Tier::NoDocument, ""}, [this] { aWTunderExecute(); });
    r.add({"aKTunder", "&Keretlap tündér", "Új", {}, Tier::NoDocument, ""}, [this] { aKTunderExecute(); });
    r.add({"Action46", "&Letöltési oldal tündér", "Új", {}, Tier::NoDocument, ""},
          [this] { openDownloadPageWizard(); });
    r.add({"Action34",
           "Létrehozott &webhelyeim",
           "Állománykezelés",
           {},
           Tier::NoDocument,
           "Webhelyek|A programnál tárolt webhelyeket tartalmazó könyvtár megnyitása"},
          [this] { openWebsitesFolder(); });
}

QString WebsiteCommands::websitesFolder() const
{
    // Made again when the user removed it while the program runs.
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Webhelyek"));
    return m_shell.dataFolder() + QStringLiteral("Webhelyek/");
}

void WebsiteCommands::aUjWebhelyExecute()
{
    m_newWebsite->fill();
    m_beker.open(m_newWebsite.get());
}

void WebsiteCommands::aWTunderExecute()
{
    m_webPage->reset();
    listFor(m_webPage.get());
}

void WebsiteCommands::aKTunderExecute()
{
    m_frame->reset();
    listFor(m_frame.get());
}

void WebsiteCommands::openDownloadPageWizard()
{
    // The wizard counts as an edit of the current document: its test view gives way.
    m_edit.documentToEdit();
    m_download->reset();
    listFor(m_download.get());
}

void WebsiteCommands::openWebsitesFolder()
{
    m_shell.ui().openUrl(QUrl::fromLocalFile(websitesFolder()));
}

void WebsiteCommands::listFor(WizardPage *page)
{
    page->setWebsites({});
    const QString folder = websitesFolder();
    QDir::setCurrent(folder);
    m_waiting = page;
    m_listing->start(folder);
}

void WebsiteCommands::listingFinished(const QStringList &websites)
{
    WizardPage *page = std::exchange(m_waiting, nullptr);
    // Another dialog took the window meanwhile: it is not pushed aside.
    if (!page || m_beker.currentPage()) return;
    if (websites.isEmpty()) {
        m_shell.ask(MsgKind::Information, QStringLiteral("A művelet előtt létre kell hoznod egy webhelyet!"),
                    Ok);
        aUjWebhelyExecute();
        return;
    }
    page->setWebsites(websites);
    m_beker.open(page);
}

} // namespace pelvo
