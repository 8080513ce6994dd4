/*
 * Opens the website dialog and the three wizards, and serves the wizards as their host for
 * questions about open tabs and for loading what they wrote. A wizard is not shown directly: its
 * page is reset, listFor starts a listing of the websites folder, and listingFinished opens the
 * page when the names arrive. m_waiting carries the page between these two steps. If there are no
 * websites yet, the user is sent to the new website dialog instead.
 */
#include "websitecommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "downloadwizard.h"
#include "editcommands.h"
#include "framewizard.h"
#include "newwebsitepage.h"
#include "paths.h"
#include "programaddresses.h"
#include "shell.h"
#include "webpagewizard.h"
#include "websitelisting.h"

#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QUrl>

namespace pelvo {

WebsiteCommands::WebsiteCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                 EditCommands &edit, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker),
      m_listing(new WebsiteListing(this)),
      m_newWebsite(beker,
                   [this](TfBeker &b) {
                       auto *page = new NewWebsitePage(&b);
                       // The page wizard lists a new website at once, chosen, in its sorted place.
                       connect(page, &NewWebsitePage::websiteCreated, this, [this](const QString &name) {
                           QComboBox *list = m_webPage->websiteList();
                           int at = 0;
                           // Stops at the first entry that does not sort before the new name: with
                           // "alma" and "cirkusz" listed, "bolt" goes in at index 1. In an empty
                           // list, or after the last name, the index equals the count and the name
                           // is appended.
                           while (at < list->count() && websiteNameLess(list->itemText(at), name))
                               ++at;
                           list->insertItem(at, name);
                           list->setCurrentIndex(at);
                       });
                       return page;
                   }),
      m_webPage(beker, [this](TfBeker &b) { return new WebPageWizard(&b, *this); }),
      m_frame(beker, [this](TfBeker &b) { return new FrameWizard(&b, *this); }),
      m_download(beker, [this](TfBeker &b) { return new DownloadWizard(&b, *this); })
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
    // The parts are joined without a separator, so dataFolder() has to end with a slash. The
    // result ends with one too.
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
    // The old names are removed first, so the page does not hold an outdated list while the new
    // one is being made.
    page->setWebsites({});
    const QString folder = websitesFolder();
    // This changes the current directory of the whole process and nothing here sets it back;
    // relative paths resolve against the websites folder from then on.
    QDir::setCurrent(folder);
    // Set before the listing starts, so that the page is known however soon the result comes.
    // There is room for one page only: a second wizard started meanwhile replaces the first.
    m_waiting = page;
    m_listing->start(folder);
}

void WebsiteCommands::listingFinished(const QStringList &websites)
{
    // Taking the page out also clears m_waiting, so another finished signal without a new request
    // opens nothing.
    WizardPage *page = std::exchange(m_waiting, nullptr);
    // Another dialog took the window meanwhile: it is not pushed aside.
    if (!page || m_beker.currentPage()) return;
    // The wizard is not resumed after the website has been created; the user starts it again.
    if (websites.isEmpty()) {
        m_shell.ask(MsgKind::Information, QStringLiteral("A művelet előtt létre kell hoznod egy webhelyet!"),
                    Ok);
        aUjWebhelyExecute();
        return;
    }
    page->setWebsites(websites);
    m_beker.open(page);
}

QString WebsiteCommands::homePage() const
{
    return m_shell.addresses().homePage;
}

bool WebsiteCommands::bevanToltve(const QString &path) const
{
    return m_tabs.bevanToltve(path);
}

bool WebsiteCommands::hasUnsavedChanges(const QString &path) const
{
    return m_tabs.hasUnsavedChanges(path);
}

void WebsiteCommands::openWrittenPage(const QString &path, bool forFurtherWriting)
{
    // The wizard asked before replacing the file, so a tab still holding its old text goes: opening would
    // only switch to it and show what the file no longer holds.
    const QList<int> tabs = m_tabs.tabsHolding(path);
    // Closing a tab moves the later ones down by one, so the list is walked from its end, which
    // relies on ascending indices. With tabs 1 and 3, closing 1 first would leave the other at 2
    // and index 3 would hit the wrong tab.
    for (auto i = tabs.crbegin(); i != tabs.crend(); ++i)
        m_tabs.removeTab(*i);
    // Loaded only after the old tabs are gone, so the text comes from the file just written. The
    // flag only decides which NewKind the tab is opened with.
    m_tabs.ujBetolt(path, 0, forFurtherWriting ? NewKind::Wizard : NewKind::Open);
}

} // namespace pelvo
