/*
 * Builds the main window and its feature controllers, loads the saved state at start-up and writes
 * it back on closing. The constructor only wires the parts together, on default settings; formShow
 * then reads the data files and restores documents, so it has to run before files are opened from
 * the command line or a later start. Closing goes through formCloseQuery and then formClose, and
 * either can keep the window open. Questions and error boxes pass through ask, which is how
 * unattended mode can answer them without a user. Data paths are made by appending "Adatok/..."
 * straight to m_dataFolder, so that string has to end with a separator.
 */
#include "mainwindow.h"

#include "accentcommands.h"
#include "barlayout.h"
#include "completioncommands.h"
#include "customizecommands.h"
#include "datafolder.h"
#include "datecommands.h"
#include "decorcommands.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "externaltoolcommands.h"
#include "feedbackcommands.h"
#include "filecheck.h"
#include "filecommands.h"
#include "filewatch.h"
#include "helpcommands.h"
#include "keyhandler.h"
#include "linkcommands.h"
#include "listfile.h"
#include "livepreview.h"
#include "mainwindowdialogcontext.h"
#include "pagecheckcommands.h"
#include "paths.h"
#include "printcommands.h"
#include "programversion.h"
#include "propertiescommands.h"
#include "recoverycommands.h"
#include "reopenmenu.h"
#include "searchcommands.h"
#include "settingscommands.h"
#include "snippetcommands.h"
#include "spellcommands.h"
#include "splash.h"
#include "tablecommands.h"
#include "tagcontroller.h"
#include "testview.h"
#include "tfbeker.h"
#include "websitecommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

namespace pelvo {

namespace {
// Ties an action's id to a pixmap of the current desktop style, so the icons follow the user's
// theme.
struct StandardIcon
{
    const char *id;
    QStyle::StandardPixmap pixmap;
};
// Each id has to match a registered action exactly: buildMenusAndBars passes over an id it cannot
// find, so a misspelt one shows only as a missing icon.
const StandardIcon Icons[] = {
    {"aUjHtml", QStyle::SP_FileIcon},         {"aMegnyit", QStyle::SP_DialogOpenButton},
    {"aMentes", QStyle::SP_DialogSaveButton}, {"aVissza", QStyle::SP_ArrowBack},
    {"aMegis", QStyle::SP_ArrowForward},      {"aBezar", QStyle::SP_DialogCloseButton}};
} // namespace

TfrmMain::TfrmMain(UserInterface &ui, const QString &dataFolder, QWidget *parent)
    : QMainWindow(parent), m_ui(&ui), m_dataFolder(dataFolder), m_settings(SettingsRecord::defaults())
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(programTitle());
    setMinimumSize(400, 200);
    // From here on relative file names resolve against the data folder for the whole process,
    // which is why openCommandLineFile builds its own absolute path.
    QDir::setCurrent(m_dataFolder);
    ensureDataSubfolders(m_dataFolder);

    // The registry comes first because the controllers below take it by reference and register
    // their actions in it.
    m_actions = new ActionRegistry(this);
    m_actions->add({"aKilep", "&Kilépés", "Állomány", QKeySequence(Qt::ALT | Qt::Key_F4), Tier::NoDocument,
                    "Alt+F4 - Kilépés a programból"},
                   [this] { close(); });
    // Each controller gets the peers it uses, so they are made in the order of their dependencies; where a
    // lower one needs something of a higher one, it emits a signal or takes a hook that the higher one sets.
    ActionRegistry &actions = *m_actions;
    // The dereferences below read the members at that moment. Several of them, such as m_tabs and
    // m_edit, have no initialiser in the class, so moving a line above the peer it names still
    // compiles but binds a reference to an indeterminate pointer.
    m_reopen = new ReopenMenu(*this, actions);
    m_tabs = new DocumentTabs(*this, actions, *m_reopen);
    m_files = new FileCommands(*this, actions, *m_tabs, *m_reopen);
    m_fileWatch = new FileWatch(*this, *m_tabs, *m_files, m_options);
    m_testView = new TestView(*this, actions, *m_tabs, *m_files, m_previewModule);
    m_help = new HelpCommands(*this, actions, *m_tabs, m_previewModule);
    m_edit = new EditCommands(*this, actions, *m_tabs);
    // The test view is made before the edit commands, so it cannot take them in its constructor
    // and is given them here.
    m_testView->followEdits(*m_edit);
    m_beker = new TfBeker(std::make_unique<MainWindowDialogContext>(*this, *m_tabs, *m_edit, *m_help));
    m_properties = new PropertiesCommands(*this, actions, *m_tabs, *m_files, *m_beker);
    m_tags = new TagController(*this, actions, *m_tabs, *m_edit, *m_beker);
    m_links = new LinkCommands(*this, actions, *m_tabs, *m_edit, *m_beker, *m_tags);
    m_decor = new DecorCommands(*this, actions, *m_tabs, *m_edit, *m_beker, *m_tags);
    m_table = new TableCommands(*this, actions, *m_tabs, *m_edit, *m_testView, *m_links, *m_tags);
    m_recovery = new RecoveryCommands(*this, *m_tabs, *m_table);
    m_websites = new WebsiteCommands(*this, actions, *m_tabs, *m_edit, *m_beker);
    m_feedback = new FeedbackCommands(*this, actions, *m_beker);
    m_completion = new CompletionCommands(*this, actions, *m_tabs, *m_edit, *m_files);
    m_accents = new AccentCommands(*this, actions, *m_tabs, *m_edit, *m_beker);
    m_dates = new DateCommands(*this, actions, *m_tabs, *m_edit);
    m_snippets = new SnippetCommands(*this, actions, *m_tabs, *m_edit, *m_beker);
    m_keys = new KeyHandler(*this, *m_tabs, *m_table);
    // Both histories are still empty here; formShow assigns them from their files later, and
    // formClose writes the same two members out.
    m_search =
        new SearchCommands(*this, actions, *m_tabs, *m_edit, m_histories.searched, m_histories.jumpedTo);
    m_settingsCommands = new SettingsCommands(*this, actions, *m_tabs, *m_testView, *m_beker, m_addresses,
                                              m_options, m_reopen->historyList());
    // The settings page's list buttons are the lists' own commands.
    connect(m_settingsCommands, &SettingsCommands::listFileOpenRequested, m_completion,
            &CompletionCommands::openListFile);
    connect(m_settingsCommands, &SettingsCommands::listFileRestoreRequested, m_completion,
            &CompletionCommands::restoreDefault);
    // Made before the connection below, which needs it as receiver, and before its wrap call
    // supplies the central widget.
    m_livePreview = new LivePreview(*this, actions, *m_tabs, m_previewModule, m_options);
    connect(m_settingsCommands, &SettingsCommands::optionsChanged, m_livePreview, &LivePreview::applyOptions);
    m_print = new PrintCommands(*this, actions, *m_tabs, *m_edit, *m_beker);
    m_externalTools = new ExternalToolCommands(*this, actions, *m_tabs, *m_edit, *m_settingsCommands);
    // The image dialog's "Szerkesztés" without an image editor leads to the same setting.
    m_links->setImageEditorSetup([this] { m_externalTools->setUpImageEditor(); });
    m_spelling = new SpellCommands(*this, actions, *m_tabs, *m_edit, m_options);
    connect(m_tabs, &DocumentTabs::contextMenuOpening, m_spelling, &SpellCommands::addContextItems);
    m_pageCheck = new PageCheckCommands(*this, actions, *m_tabs, *m_files, m_options);
    m_tabs->setContextActions(m_edit->contextActions() + QList<QAction *>{nullptr} +
                              m_testView->contextActions());
    // Feature controllers register their actions before the menus and tool bars are built from the ids.
    buildMenusAndBars();
    setCentralWidget(m_livePreview->wrap(m_tabs->page()));

    auto *bar = statusBar();
    bar->setObjectName(QStringLiteral("Status2"));
    // Panels 0 to 2 are centred and keep a minimum width; panel 3 has the stretch factor and takes
    // the rest of the bar, for hints and the document's path.
    for (int i = 0; i < 4; ++i) {
        m_status[i] = new QLabel;
        m_status[i]->setObjectName(QStringLiteral("Status2_%1").arg(i));
        if (i < 3) {
            m_status[i]->setAlignment(Qt::AlignCenter);
            // The width is measured in the current font: if the word takes 60 pixels, the panel is
            // at least 76 wide and need not grow when the word appears.
            m_status[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Módosult")) + 16);
            bar->addWidget(m_status[i]);
        } else {
            bar->addWidget(m_status[i], 1);
        }
    }
    // The window turns black while no document is open. The menu bar, tool bars and status bar keep the
    // colour they have beside documents, or their black captions would vanish.
    for (QWidget *chrome : {static_cast<QWidget *>(menuBar()), static_cast<QWidget *>(m_bar1),
                            static_cast<QWidget *>(m_bar2), static_cast<QWidget *>(bar)}) {
        // Works on a copy of the widget's own palette, so only the Window role changes and the
        // text colours stay.
        QPalette pal = chrome->palette();
        pal.setColor(QPalette::Window, QColor(160, 143, 135));
        chrome->setPalette(pal);
        // Without this a child widget may let its parent's background show through instead of
        // painting its own Window colour.
        chrome->setAutoFillBackground(true);
    }
    // No document exists yet, so the actions start in the no-document state; formShow settles it
    // again once it knows what was restored.
    m_tabs->toolFalse(Tier::NoDocument);
}

TfrmMain::~TfrmMain() = default;

// Sets the icons, then makes two fixed tool bars on separate rows and hands them, still empty, to
// CustomizeCommands with the menu bar. The reopen and date menus are passed along under their
// titles, so their controllers have to exist by now.
void TfrmMain::buildMenusAndBars()
{
    for (const StandardIcon &i : Icons)
        if (QAction *a = m_actions->layoutAction(QLatin1String(i.id)))
            a->setIcon(style()->standardIcon(i.pixmap));

    auto makeBar = [this](const QString &name) {
        QToolBar *bar = addToolBar(name);
        bar->setObjectName(name);
        bar->setMovable(false);
        return bar;
    };
    m_bar1 = makeBar(QStringLiteral("Bar1"));
    addToolBarBreak();
    m_bar2 = makeBar(QStringLiteral("Bar2"));
    m_customize = new CustomizeCommands(
        *this, *m_actions, menuBar(), m_bar1, m_bar2,
        {{m_reopen->menu()->title(), m_reopen->menu()}, {m_dates->menu()->title(), m_dates->menu()}});
}

Document *TfrmMain::currentDocument() const
{
    return m_tabs->currentDocument();
}

Button TfrmMain::ask(MsgKind kind, const QString &text, Buttons buttons)
{
    // Unattended, No wins whenever it is offered, then Ok. No with Cancel gives No, Ok with Cancel
    // gives Ok, and a set with neither gives Cancel, whether or not that was offered.
    if (m_answerNoToAll) return (buttons & No) ? No : (buttons & Ok) ? Ok : Cancel;
    return m_ui->message(this, kind, text, buttons);
}

void TfrmMain::showIoError(const QString &detail)
{
    ask(MsgKind::Error, QStringLiteral("Be- és kiviteli hiba:\r\n") + detail, Ok);
}

// The index is not checked: callers must pass 0 to 3.
void TfrmMain::setStatusPanel(int panel, const QString &text)
{
    m_status[panel]->setText(text);
}
QString TfrmMain::statusPanel(int panel) const
{
    return m_status[panel]->text();
}

// Returning true keeps QMainWindow from showing the tip as a temporary status bar message, which
// would hide the panels.
bool TfrmMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // The long part of a hint (after '|') goes to the last status panel.
        QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        // "Open|Opens a file" has its bar at index 4, so the text from index 5 on, "Opens a file",
        // is shown; a tip without a bar is shown whole.
        const qsizetype bar = tip.indexOf(QLatin1Char('|'));
        if (bar >= 0) tip = tip.mid(bar + 1);
        // An empty tip ends a hint: the panel goes back to the current document's path, or to
        // nothing without a document. If the panel is already empty, an empty tip leaves it so.
        if (!tip.isEmpty() || !m_status[3]->text().isEmpty())
            m_status[3]->setText(tip.isEmpty() && currentDocument() ? currentDocument()->path() : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // The test view's browser passes the keys its page does not use up to its parents without the
    // shortcut map having matched them (F9 would not bring the editor back). A key that reaches the window
    // unused runs the enabled action it belongs to.
    const QKeySequence key(event->keyCombination());
    // The first match in registry order wins, and disabled or hidden actions are skipped so that
    // another with the same shortcut can still run. Whole sequences are compared, so a shortcut of
    // several strokes does not match a single key press.
    for (QAction *a : m_actions->all()) {
        if (a->isEnabled() && a->isVisible() && a->shortcuts().contains(key)) {
            a->trigger();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// Pushes m_settings out to the window, bars, table and tabs; collectSettings is the way back at
// closing.
void TfrmMain::applySettings()
{
    const SettingsRecord &s = m_settings;
    // A damaged record may hold any number: the window stays where a screen can show it (geometry beyond
    // these limits would overflow inside Qt's rectangles).
    constexpr int Far = 32767;
    // A stored 0 or -5 becomes 1 and 100000 becomes 32767; the window's minimum size of 400 by 200
    // then still applies.
    const int width = qBound(1, s.width, Far);
    const int height = qBound(1, s.height, Far);
    // A left edge of 0 stands for "no position", as collectSettings stores it for a maximised
    // window; only the size is restored then.
    if (s.left != 0)
        setGeometry(qBound(-Far, s.left, Far), qBound(-Far, s.top, Far), width, height);
    else
        resize(width, height);
    m_bar1->setVisible(s.bar1Visible);
    m_bar2->setVisible(s.bar2Visible);
    statusBar()->setVisible(s.statusBarVisible);
    m_table->applySettings(s);
    m_tabs->configureAll();
}

void TfrmMain::collectSettings()
{
    SettingsRecord &s = m_settings;
    // While maximised or full screen, geometry() is the enlarged rectangle, so the size to return
    // to comes from normalGeometry(). A 900 by 600 window at (50, 40) that is closed maximised is
    // stored as left 0, top 40, 900 by 600.
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    s.left = isMaximized() ? 0 : normal.x();
    s.top = normal.y();
    s.width = normal.width();
    s.height = normal.height();
    // isVisibleTo asks whether the bar would show if the window did, so closing a hidden window
    // does not record its bars as switched off.
    s.bar2Visible = m_bar2->isVisibleTo(this);
    s.bar1Visible = m_bar1->isVisibleTo(this);
    s.statusBarVisible = statusBar()->isVisibleTo(this);
    m_table->collectSettings(s);
    m_completion->collectSettings(s);
}

// The order matters: settings and options are loaded before anything here acts on them, documents
// are restored before the page state is set, and the skipped-file report and the recovery offer
// wait until the splash is closed.
void TfrmMain::formShow(Splash *splash)
{
    auto gauge = [splash](int v) {
        if (splash) splash->setGauge(v);
    };
    gauge(0);
    // A data file is read only when it is a regular file: a FIFO would block start-up for ever. Anything
    // else of that name is skipped and reported once; a missing file is simply absent.
    QList<SkippedDataFile> skipped;
    // Missing files and broken links yield an empty path silently; other problems are also noted
    // in skipped, which is reported at the end of formShow.
    const auto dataFile = [this, &skipped](const QString &relative) {
        const QString path = m_dataFolder + relative;
        const ReadCheck check = checkReadableFile(path);
        if (check.ok()) return path;
        if (check.problem != ReadProblem::Missing && check.problem != ReadProblem::BrokenLink)
            skipped.append({path, check});
        return QString(); // the readers take an empty path as an absent file
    };
    m_settings = SettingsRecord::load(dataFile(QStringLiteral("Adatok/beallitasok.cfg")));
    // Checked once and used for both loads below, so an unusable file enters the skipped list a
    // single time.
    const QString iniPath = dataFile(SettingsRecord::textsFilePath(QStringLiteral("Adatok/beallitasok.cfg")));
    m_addresses = ProgramAddresses::load(iniPath);
    m_options = ProgramOptions::load(iniPath);
    applySettings();
    m_help->writeMissingPages();
    m_customize->load(dataFile(QStringLiteral("Adatok/kornyezet.dat")));
    gauge(11);
    // Mode 0 reopens the last session; modes 1 to 3 start with one new document of the kind chosen
    // below, and any other number opens nothing.
    if (m_settings.startupMode == 0)
        restoreDocuments(dataFile(QStringLiteral("Adatok/betoltott.txt")), splash);
    gauge(100);
    switch (m_settings.startupMode) {
    case 1:
        m_tabs->ujBetolt(QString(), 0, NewKind::Html);
        break;
    case 2:
        m_tabs->ujBetolt(QString(), 0, NewKind::Php);
        break;
    case 3:
        m_tabs->ujBetolt(QString(), 0, NewKind::Text);
        break;
    default:
        break;
    }
    // Drops whatever opening the documents above added to the menu, so that it is rebuilt from the
    // saved list alone.
    m_reopen->clearEntries();
    for (const QString &line : readListFile(dataFile(QStringLiteral("Adatok/hasznaltak.txt"))))
        if (!line.isEmpty()) m_reopen->updateReopenItem(line);
    m_testView->setProgramList(readListFile(dataFile(QStringLiteral("Adatok/programok.txt"))));
    m_testView->futtatMenuFrissit();
    m_testView->updateHints();
    m_histories.searched = readListFile(dataFile(QStringLiteral("Adatok/keresendok.txt")));
    m_histories.jumpedTo = readListFile(dataFile(QStringLiteral("Adatok/ugrasok.txt")));
    // formClose writes this list to filelist.txt; clearing it keeps anything start-up added out of
    // that file.
    m_reopen->historyList().clear();
    m_completion->startUp();
    if (m_tabs->count() > 0)
        m_tabs->pageChange();
    else
        m_tabs->toolFalse(Tier::NoDocument);
    if (splash) splash->close();
    if (!skipped.isEmpty()) ask(MsgKind::Error, skippedDataFilesMessage(skipped), Ok);
    // Unattended (the benchmark mode) no one would see the question: the texts wait for a start with a user.
    if (!m_answerNoToAll) m_recovery->offerAbandoned();
}

// Opens each listed file at its saved caret and gathers the ones not found, so the user gets one
// box for all of them.
void TfrmMain::restoreDocuments(const QString &listPath, Splash *splash)
{
    if (listPath.isEmpty()) return;
    const QStringList lines = readListFile(listPath);
    QStringList missing;
    for (const QString &line : lines) {
        // The first blank line ends the list, even if more lines follow.
        if (line.isEmpty()) break;
        const RestoreEntry entry = parseRestoreLine(line);
        // Integer division: 8 lines advance the gauge by 12 each, and more than 100 lines do not
        // move it. The divisor cannot be 0 inside this loop.
        if (splash) splash->setGauge(splash->gauge() + 100 / int(lines.size()));
        if (entry.path.isEmpty()) continue;
        if (fajlellenorzes(entry.path))
            m_tabs->ujBetolt(entry.path, entry.caret, NewKind::Open);
        else
            missing << entry.path;
    }
    if (!missing.isEmpty()) {
        QString text =
            QStringLiteral("A legutoljára megnyitott állományok közül a következő(ek) nem található(ak):");
        for (const QString &p : std::as_const(missing))
            text += QStringLiteral("\r\n\"") + p + QLatin1Char('"');
        text += QStringLiteral("\r\n\r\nA munkakörnyezet e(zek) nélkül épül fel.");
        ask(MsgKind::Error, text, Ok);
    }
}

void TfrmMain::openArgument(const QString &argument)
{
    openCommandLineFile(argument,
                        QStringLiteral("A következő, paraméterként megadott állomány nem található:\r\n"));
}

// Differs from openArgument only in the message, which also mentions write protection; the file is
// looked up in the same way.
void TfrmMain::openHandedOver(const QString &argument)
{
    openCommandLineFile(
        argument,
        QStringLiteral("A következő, paraméterként megadott állomány nem található vagy írásvédett:\r\n"));
}

// A relative name is taken from the program's folder: with the program in /opt/pelvo, "index.html"
// becomes "/opt/pelvo/index.html". An empty argument is ignored without a message.
void TfrmMain::openCommandLineFile(const QString &argument, const QString &missingText)
{
    if (argument.isEmpty()) return;
    QString path = argument;
    if (!QDir::isAbsolutePath(path))
        path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + argument;
    if (fajlellenorzes(path))
        m_tabs->ujBetolt(path, 0, NewKind::Open);
    else
        ask(MsgKind::Error, missingText + path, Ok);
}

void TfrmMain::bringToFront()
{
    // Clears only the minimised flag, so a window that was maximised before comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible()) showMaximized();
    raise();
    activateWindow();
}

// First closing stage. The session list is gathered while the tabs are still open, because closing
// them empties it; the reopen list is read afterwards and so includes whatever closing added. A
// list that cannot be written is reported but does not stop the close, unlike in formClose.
bool TfrmMain::formCloseQuery()
{
    konyvtarVizsgal(m_dataFolder, QStringLiteral("Adatok"));
    QStringList restore;
    const QString beszur = m_dataFolder + QStringLiteral("Adatok/beszur.txt");
    const QString kitolt = m_dataFolder + QStringLiteral("Adatok/kitolt.txt");
    for (int i = 0; i < m_tabs->count(); ++i) {
        Document *doc = m_tabs->documentAt(i);
        // Leaves out tabs without a regular file on disk, and the two data files beszur.txt and
        // kitolt.txt even when they are open.
        if (!doc || !QFileInfo(doc->path()).isFile() || doc->path() == beszur || doc->path() == kitolt)
            continue;
        // Caret and path are joined without a separator: caret 120 in /home/a.html gives
        // "120/home/a.html". The format relies on the path not beginning with a digit, and
        // parseRestoreLine takes it apart again.
        restore << QString::number(doc->selectionStartIndex()) + doc->path();
    }
    const QString listPath = m_dataFolder + QStringLiteral("Adatok/betoltott.txt");
    QString error;
    if (!writeOrDeleteListFile(listPath, m_settings.startupMode == 0 ? restore : QStringList(), &error))
        ask(MsgKind::Error, cannotWriteMessage(listPath, error), Ok);

    // If this returns false the documents are not closed, and the result below keeps the window
    // open.
    const bool tableSaved = m_table->askAtExit();
    if (tableSaved) m_files->aMindBezarExecute();

    QStringList reopen = m_reopen->entries();
    // formShow feeds the file's lines to updateReopenItem one at a time, so they are stored in
    // reverse: entries A, B, C are written as C, B, A, and A is fed in last.
    std::reverse(reopen.begin(), reopen.end());
    const QString reopenPath = m_dataFolder + QStringLiteral("Adatok/hasznaltak.txt");
    if (!writeOrDeleteListFile(reopenPath, reopen, &error))
        ask(MsgKind::Error, cannotWriteMessage(reopenPath, error), Ok);
    // A document still open after the close-all also keeps the window open.
    return tableSaved && m_tabs->count() == 0;
}

// Second closing stage, run once the documents are closed. The settings are collected first
// because the save below writes m_settings as it stands.
bool TfrmMain::formClose()
{
    konyvtarVizsgal(m_dataFolder, QStringLiteral("Adatok"));
    collectSettings();
    QString error;
    QString failed;
    const QString adatok = m_dataFolder + QStringLiteral("Adatok/");
    // Each file in turn; the first that cannot be written stops the close and is named.
    const auto written = [&failed](bool ok, const QString &path) {
        if (!ok) failed = path;
        return ok;
    };
    const QString cfg = adatok + QStringLiteral("beallitasok.cfg");
    const QString filelist = adatok + QStringLiteral("filelist.txt");
    const QString searches = adatok + QStringLiteral("keresendok.txt");
    const QString gotos = adatok + QStringLiteral("ugrasok.txt");
    // The && chain stops at the first failure, so failed and error describe the same file. Files
    // written before it stay written, and a later attempt to close writes them again.
    const bool ok = written(m_settings.save(cfg, &error), cfg) &&
                    written(writeOrDeleteListFile(filelist, m_reopen->historyList(), &error), filelist) &&
                    written(writeOrDeleteListFile(searches, m_histories.searched, &error), searches) &&
                    written(writeOrDeleteListFile(gotos, m_histories.jumpedTo, &error), gotos);
    if (!ok) ask(MsgKind::Error, cannotWriteMessage(failed, error), Ok);
    return ok;
}

// The || runs formClose only when the first stage agreed. cleanExit comes last, so recovery is not
// told of an orderly end while a refused close leaves the window in use.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!formCloseQuery() || !formClose()) {
        event->ignore();
        return;
    }
    m_recovery->cleanExit();
    event->accept();
}

} // namespace pelvo
