/*
 * Registers the help actions and shows help pages as tabs beside the documents. An action picks a
 * page file in the data folder or the home page address, and oldaltNyit() either activates the tab
 * that already has that caption or builds a new one around a browser from the preview module. The
 * hash of sheets, keyed by the tab's widget, is what tells a help tab from other tabs, so it has
 * to follow their creation and destruction exactly.
 */
#include "helpcommands.h"

#include "aboutbox.h"
#include "actionregistry.h"
#include "atomicfile.h"
#include "documenttabs.h"
#include "filecheck.h"
#include "paths.h"
#include "previewinterface.h"
#include "previewmodule.h"
#include "programaddresses.h"
#include "shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

// The resources of a static library are registered by hand: nothing else refers to their object file.
static void registerDataResources()
{
    // The macro declares a function and must be used outside any namespace, which is why this
    // helper stands before pelvo opens.
    Q_INIT_RESOURCE(data);
}

namespace pelvo {

namespace {
QString bundledPage(HelpPage page)
{
    // A resource file path; with "qrc" put in front, as showBuiltInAboutPage() does, the same
    // string becomes a URL the browser can load.
    return QStringLiteral(":/help/") + helpPageFileName(page);
}
} // namespace

HelpCommands::HelpCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, PreviewModule &module)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_module(module)
{
    // Has to run before a bundled page is opened, otherwise the ":/help/" paths find nothing.
    registerDataResources();
    ActionRegistry &r = actions;
    r.add({"Action24", "HTML &tananyag", "Súgó", QKeySequence(), Tier::NoDocument,
           "HTML tananyag|A programhoz mellékelt HTML segédlet megnyitása"},
          [this] { showPrimer(); });
    r.add({"aProgramrol", "A p&rogramról", "Súgó", QKeySequence(), Tier::NoDocument,
           "A programról|A program bemutatása: menük, gyorsbillentyűk, adatállományok"},
          [this] { aProgramrolExecute(); });
    r.add({"Action27", "A program hon&lapja", "Súgó", QKeySequence(), Tier::NoDocument,
           "A program honlapja|A program honlapjának megnyitása"},
          [this] { openHomePage(); });
    r.add({"aNevjegy", "&Névjegy", "Súgó", QKeySequence(), Tier::Always, "Névjegy|A program névjegye"},
          [this] { aNevjegyExecute(); });
}

HelpCommands::~HelpCommands()
{
    // The views outlive this controller by a moment while the window is torn down.
    for (const HelpSheet &s : std::as_const(m_sheets))
        s.view->setLoadFinishedHandler({});
}

void HelpCommands::writeMissingPages()
{
    for (HelpPage page : {HelpPage::Primer, HelpPage::Wizards, HelpPage::About})
        writeMissingPage(page);
}

void HelpCommands::writeMissingPage(HelpPage page)
{
    const QString path = helpPagePath(m_shell.dataFolder(), page);
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone; the second test keeps
    // such a link from being replaced by the bundled page.
    if (info.exists() || info.isSymLink()) return;
    QFile bundled(bundledPage(page));
    if (!bundled.open(QIODevice::ReadOnly)) return;
    // A data folder that cannot take it gets the missing-file question when the page is asked for.
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Adatok"));
    // The result is not looked at here: the methods that show a page check the file themselves
    // before opening it.
    writeFileAtomically(path, bundled.readAll());
}

// Ends the chain that starts with a missing page: it asks no question and falls back to the
// resource copy. Going through showBundledPage() instead could circle, since its Yes leads to
// openHomePage() and, with no home page set, back here.
void HelpCommands::showBuiltInAboutPage()
{
    const QString path = helpPagePath(m_shell.dataFolder(), HelpPage::About);
    writeMissingPage(HelpPage::About);
    if (checkReadableFile(path).ok())
        oldaltNyit(QUrl::fromLocalFile(path));
    else
        oldaltNyit(QUrl(QStringLiteral("qrc") + bundledPage(HelpPage::About)));
}

bool HelpCommands::isHelpTab(int index) const
{
    // An index out of range gives a null widget, which is not a key of the hash, so the answer is
    // false; address() and view() then return an empty URL and a null pointer.
    return m_sheets.contains(m_tabs.page()->widget(index));
}

QUrl HelpCommands::address(int index) const
{
    return m_sheets.value(m_tabs.page()->widget(index)).address;
}

PreviewView *HelpCommands::view(int index) const
{
    return m_sheets.value(m_tabs.page()->widget(index)).view;
}

int HelpCommands::helpTabIndex(const QString &caption) const
{
    const QTabWidget *page = m_tabs.page();
    // The caption alone is not enough: a document's tab may carry the same text, so the tab must
    // also be in the hash.
    for (int i = 0; i < page->count(); ++i)
        if (page->tabText(i) == caption && isHelpTab(i)) return i;
    return -1;
}

void HelpCommands::showBundledPage(HelpPage page)
{
    const QString path = helpPagePath(m_shell.dataFolder(), page);
    if (!checkReadableFile(path).ok()) {
        if (m_shell.ask(MsgKind::Error, missingHelpPageMessage(page, m_shell.dataFolder()), Yes | No) == Yes)
            openHomePage();
        return;
    }
    oldaltNyit(QUrl::fromLocalFile(path));
}

void HelpCommands::showPrimer()
{
    showBundledPage(HelpPage::Primer);
}

void HelpCommands::aProgramrolExecute()
{
    showBundledPage(HelpPage::About);
}

void HelpCommands::openHomePage()
{
    const QString homePage = m_shell.addresses().homePage.trimmed();
    if (homePage.isEmpty())
        showBuiltInAboutPage();
    else
        oldaltNyit(QUrl(homePage));
}

void HelpCommands::aNevjegyExecute()
{
    // Created at the first use and then kept, since OK only hides it. The main window owns it, and
    // its title is the one the main window had at that first use.
    if (!m_about) m_about = new TfrmNevjegy(m_shell.mainWindow().windowTitle(), &m_shell.mainWindow());
    // Modal without a nested event loop, like the dialog window.
    m_about->setWindowModality(Qt::ApplicationModal);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

// Returns null when the browser module gives no factory, whatever the user answers; Yes has then
// already passed the address to the default browser, so the caller only has to clean up.
PreviewView *HelpCommands::makeView(QWidget *sheet, const QUrl &address)
{
    PreviewModule::Failure failure;
    QString reason;
    PreviewFactory *factory = m_module.factory(&failure, &reason);
    if (!factory) {
        QString text;
        if (failure == PreviewModule::Failure::SandboxAsRoot)
            text =
                QStringLiteral("A súgóoldal rendszergazdaként (root) nem jeleníthető meg a programon belül, "
                               "mert a böngészőmotor biztonsági elkülönítése (sandbox) így nem működik.");
        else
            text =
                QStringLiteral("A súgóoldal nem jeleníthető meg, mert a böngészőmodul nem tölthető be:\r\n") +
                QDir::toNativeSeparators(m_module.path()) + QStringLiteral("\r\n\r\n") + reason;
        text += QStringLiteral("\r\n\r\nMegnyitod helyette az alapértelmezett böngészőben?");
        if (m_shell.ask(MsgKind::Error, text, Yes | No) == Yes) m_shell.ui().openUrl(address);
        return nullptr;
    }
    return factory->createView(sheet);
}

void HelpCommands::oldaltNyit(const QUrl &address)
{
    if (address.isEmpty() || !address.isValid()) return;
    const QString caption = helpTabCaption(address, m_shell.dataFolder());
    if (const int index = helpTabIndex(caption); index >= 0) {
        m_tabs.activate(index);
        // helpTabIndex() has just confirmed the entry, so operator[] finds it and does not insert
        // an empty one with a null view.
        HelpSheet &s = m_sheets[m_tabs.page()->widget(index)];
        // The wizards' page is opened at another dialog's anchor each time.
        if (caption == QStringLiteral("Varázslók bemutatása")) {
            s.address = address;
            s.view->load(address);
        }
        // Pages other than the wizards' are not loaded again, so the tab still shows whatever the
        // user reached through its links.
        s.view->focusPage();
        return;
    }
    // Has no parent until addPageTab(), so it is deleted by hand when no view could be made.
    auto *sheet = new QWidget;
    PreviewView *view = makeView(sheet, address);
    if (!view) {
        delete sheet;
        return;
    }
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *w = view->widget();
    w->setObjectName(QStringLiteral("HelpView"));
    // The hint names the page in the status bar (a tool tip would follow the mouse over the whole page).
    w->setStatusTip(caption);
    layout->addWidget(w);
    // Entered before the tab is added, so isHelpTab() already says true to anything that reacts to
    // the new tab.
    m_sheets.insert(sheet, {view, address});
    // Closing the tab destroys the sheet; without this the hash would keep a dangling key and
    // view. The pointer serves only as a key here, as the widget is already being torn down.
    connect(sheet, &QObject::destroyed, this, [this, sheet] { m_sheets.remove(sheet); });
    // Set before load(), so that the end of the first load is reported too.
    view->setLoadFinishedHandler([this, sheet](bool ok) { emit pageLoaded(sheet, ok); });
    m_tabs.addPageTab(sheet, caption);
    view->load(address);
    view->focusPage();
}

} // namespace pelvo
