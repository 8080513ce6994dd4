#pragma once
// Websites and the wizards that write into them: the new-website command, the three wizards (each first
// lists the websites, then shows its page), and the websites folder in the file manager.

#include "wizardpage.h"

#include <QObject>
#include <functional>

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class DownloadWizard;
class EditCommands;
class FrameWizard;
class NewWebsitePage;
class Shell;
class WebPageWizard;
class WebsiteListing;

class WebsiteCommands : public QObject, private WizardHost
{
    Q_OBJECT
public:
    WebsiteCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                    TfBeker &beker);

    // "Webhely" (aUjWebhelyExecute).
    void aUjWebhelyExecute();
    // "Weblap tündér", "Keretlap tündér", "Letöltési oldal tündér".
    void aWTunderExecute();
    void aKTunderExecute();
    void openDownloadPageWizard();
    // "Létrehozott webhelyeim": the websites folder in the desktop's file manager.
    void openWebsitesFolder();

    // The listing that runs before a wizard shows.
    WebsiteListing &listing() const { return *m_listing; }
    NewWebsitePage &newWebsitePage() const { return *m_newWebsite; }
    WebPageWizard &webPageWizard() const { return *m_webPage; }
    FrameWizard &frameWizard() const { return *m_frame; }
    DownloadWizard &downloadWizard() const { return *m_download; }

private:
    void registerActions(ActionRegistry &r);
    QString websitesFolder() const;
    // Lists the websites, then shows `page` with them (or leads to the new-website panel).
    void listFor(WizardPage *page);
    void listingFinished(const QStringList &websites);

    QString homePage() const override;
    bool bevanToltve(const QString &path) const override;
    bool hasUnsavedChanges(const QString &path) const override;
    void openWrittenPage(const QString &path, bool forFurtherWriting) override;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    WebsiteListing *m_listing;
    WizardPage *m_waiting = nullptr;
    LazyPage<NewWebsitePage> m_newWebsite;
    LazyPage<WebPageWizard> m_webPage;
    LazyPage<FrameWizard> m_frame;
    LazyPage<DownloadWizard> m_download;
};

} // namespace pelvo
