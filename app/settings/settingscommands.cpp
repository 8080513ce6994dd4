/*
 * Opens the settings page and carries out what it asks for outside the page itself. The page calls
 * back through SettingsHost; the calls are passed on to the tabs, the test view, the main window's
 * bars or the files under Adatok. Changes to lists and options act on the objects held here by
 * reference, so those must outlive this one.
 */
#include "settingscommands.h"

#include "actionregistry.h"
#include "documenttabs.h"
#include "listfile.h"
#include "paths.h"
#include "shell.h"
#include "testview.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace pelvo {

SettingsCommands::SettingsCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                   TestView &testView, TfBeker &beker, ProgramAddresses &addresses,
                                   ProgramOptions &options, QStringList &historyList)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_testView(testView), m_beker(beker),
      m_addresses(addresses), m_options(options), m_historyList(historyList),
      m_page(beker, [this](TfBeker &b) { return new SettingsPage(&b, *this); })
{
    // Available with no document open: only then can the temporary file's name be changed.
    actions.add({"Action7", "&Programbeállítások", "Állomány", QKeySequence(), Tier::NoDocument,
                 "Programbeállítások|A program beállításainak módosítása"},
                [this] { open(); });
}

// The page is filled before it is shown, so it opens with the current values.
void SettingsCommands::open(int page)
{
    m_page->fill(page);
    m_beker.open(m_page.get());
}

SettingsRecord &SettingsCommands::settings()
{
    return m_shell.settings();
}

bool SettingsCommands::saveIniSettings()
{
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Adatok"));
    const QString path =
        SettingsRecord::textsFilePath(m_shell.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg"));
    QString error;
    // Addresses and options go to the same file, one after the other. The first failure stops the
    // saving and its text is shown; optionsChanged is emitted only when both succeeded.
    if (m_addresses.save(path, &error) && m_options.save(path, &error)) {
        emit optionsChanged();
        return true;
    }
    m_shell.showIoError(error);
    return false;
}

bool SettingsCommands::hasDocuments() const
{
    return m_tabs.count() > 0;
}

void SettingsCommands::applyToEditors()
{
    if (m_tabs.count() == 0) return;
    m_tabs.configureAll();
    m_tabs.page()->update();
    m_tabs.change();
}

QStringList SettingsCommands::programList() const
{
    return m_testView.programList();
}

// A failed write is reported, but the test view still takes the new list, so it holds for this
// run.
void SettingsCommands::setProgramList(const QStringList &programs)
{
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Adatok"));
    const QString path = m_shell.dataFolder() + QStringLiteral("Adatok/programok.txt");
    QString error;
    if (!writeListFile(path, programs, &error)) m_shell.showIoError(error);
    m_testView.setProgramList(programs);
    m_testView.futtatMenuFrissit();
}

// Tool bars are found by object name, so renaming Bar1 or Bar2 makes this return null; callers
// must expect that.
QWidget *SettingsCommands::barWidget(Bar bar) const
{
    QMainWindow &main = m_shell.mainWindow();
    switch (bar) {
    case UpperBar:
        return main.findChild<QToolBar *>(QStringLiteral("Bar1"));
    case LowerBar:
        return main.findChild<QToolBar *>(QStringLiteral("Bar2"));
    case StatusBar:
        return main.statusBar();
    }
    return nullptr;
}

// isVisibleTo tells whether the bar would show with the main window, so the answer is right even
// while that window is hidden. A bar not found counts as hidden.
bool SettingsCommands::barVisible(Bar bar) const
{
    const QWidget *w = barWidget(bar);
    return w && w->isVisibleTo(&m_shell.mainWindow());
}

void SettingsCommands::setBarVisible(Bar bar, bool visible)
{
    if (QWidget *w = barWidget(bar)) w->setVisible(visible);
}

void SettingsCommands::temporaryNameChanged()
{
    m_testView.updateHints();
}

} // namespace pelvo
