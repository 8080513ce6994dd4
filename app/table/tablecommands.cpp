/*
 * Ties the table designer to the rest of the editor: it registers the table actions, builds the
 * docked panel on first need, and moves tables between .tbl files, the panel's model and the
 * current document. New, load and restore fill the model, show it, and set its changed flag as
 * their last step; the questions before replacing a table and before closing depend on that flag.
 * They also set m_exists, which is not cleared again and from which toolFalse derives the action
 * states after each tierApplied. The panel's height and view setting are kept here for the times
 * when the panel is hidden or not yet built.
 */
#include "tablecommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "filecheck.h"
#include "linkcommands.h"
#include "linktags.h"
#include "paths.h"
#include "settingsrecord.h"
#include "shell.h"
#include "tablefile.h"
#include "tablehtml.h"
#include "tablepanel.h"
#include "tagcontroller.h"
#include "testview.h"

#include <QDir>
#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>

namespace pelvo {

namespace {

constexpr int MinPanelHeight = 46;
const char *const TableFilter = "HTML-pelvó táblázatok (.tbl)|*.tbl";
const QString SaveErrorText =
    QStringLiteral("Hiba történt a tábla mentésekor. Kérlek próbáld majd meg újra a mentést!");

} // namespace

TableCommands::TableCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                             TestView &testView, LinkCommands &links, TagController &tags)
    : QObject(&shell.mainWindow()), m_shell(shell), m_actions(actions), m_tabs(tabs), m_edit(edit),
      m_testView(testView), m_tags(tags)
{
    registerActions(actions);
    connect(&actions, &ActionRegistry::tierApplied, this, [this] { toolFalse(); });
    connect(&testView, &TestView::tableViewClosed, this, [this] {
        if (isPanelVisible()) m_panel->cellEditor()->setFocus();
    });
    // While sCella is the insertion target, F9 and the runs show the designed table.
    testView.setTableSource({[this] { return m_edit.cellEditorFlag() && isPanelVisible(); },
                             [this](QString *page) { return previewPage(page); }});
    // The jump and anchor dialogs list the anchors of the table's cells first: column by column, each cell
    // as one line.
    links.setTableAnchors([this] {
        // Asking for anchors must not build the panel, so without one the list is empty. For two
        // columns of two rows the texts are taken as (0,0), (0,1), (1,0), (1,1), column index
        // first.
        if (!m_panel) return QStringList();
        const TableModel &model = m_panel->model();
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            for (int r = 0; r < model.rowCount(); ++r)
                cells << model.text(c, r);
        return anchorNames(cells.join(QStringLiteral("\r\n")));
    });
}

// Builds the panel once and returns the same one afterwards. m_panel is set before the wiring
// below, so updateInsertButton and slots of cellEditorMade can already use it. The signal comes
// last, when the cell editor is attached and configured.
TablePanel &TableCommands::panel()
{
    if (m_panel) return *m_panel;
    QMainWindow &main = m_shell.mainWindow();
    // The folder is passed as a callback, so it is looked up from the current tab whenever the
    // panel asks. m_selecting is already filled, since the constructor runs registerActions first.
    m_panel = new TablePanel(
        m_shell, m_actions, [this] { return documentFolder(); }, m_selecting, m_edit.editingActions());
    m_dock = new QDockWidget(&main);
    m_dock->setObjectName(QStringLiteral("pTablazatDock"));
    // No title bar and nothing to float or close: the dock is only the panel with its splitter.
    m_dock->setTitleBarWidget(new QWidget(m_dock));
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_dock->setWidget(m_panel);
    main.addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    // Building does not show the panel; showPanel does that, and it also sets the height.
    m_dock->hide();

    connect(m_panel, &TablePanel::cellFocused, &m_tabs, &DocumentTabs::change);
    m_tags.attachEditor(m_panel->cellEditor());
    m_edit.setCellEditor(m_panel->cellEditor());
    connect(m_panel, &TablePanel::viewButtonClicked, this, [this] { tablaBe(true); });
    connect(m_panel, &TablePanel::insertClicked, this, [this] { pTablaBeszurClick(); });
    // applySettings may have run before the panel existed; the view it stored takes effect here.
    m_panel->setFullView(m_fullView);
    m_panel->configureEditors(m_shell.settings());
    updateInsertButton();
    emit cellEditorMade(m_panel->cellEditor());
    return *m_panel;
}

QString TableCommands::documentFolder() const
{
    return m_tabs.currentFolder();
}

void TableCommands::registerActions(ActionRegistry &r)
{
    m_toggle = r.add({"aUjTablazat", "&Szerkesztőfelület", "Táblázat", {}, Tier::Html, ""},
                     [this] { aUjTablazatExecute(); });
    m_toggle->setCheckable(true);
    r.add({"aUjTabla", "&Táblázat", "Új ", {}, Tier::AnyDocument, ""}, [this] { aUjTablaExecute(); });
    r.add({"aTablazatMegnyit", "&Táblázat betöltése", "Táblázat", {}, Tier::AnyDocument, ""},
          [this] { aTablazatMegnyitExecute(); });
    QAction *save = r.add({"aTablaMentes", "&Mentés", "Táblázat mentése", {}, Tier::TableEditor, ""},
                          [this] { aTablaMentesExecute(); });
    QAction *saveAs =
        r.add({"aTablaMentesMaskent", "M&entés másként...", "Táblázat mentése", {}, Tier::TableEditor, ""},
              [this] { aTablaMentesMaskentExecute(); });
    QAction *row =
        r.add({"aUjTablazatsor", "&Sor", "Új ", {}, Tier::TableEditor, ""}, [this] { panel().addRow(); });
    QAction *column = r.add({"aUjTablazatOszlop", "&Oszlop", "Új ", {}, Tier::TableEditor, ""},
                            [this] { panel().addColumn(); });
    QAction *selectRow = r.add({"aSorkijeloles", "&Sor", "Kijelölés", {}, Tier::TableEditor, ""}, [this] {
        panel().tablaKijelol(panel().model().rowRange(panel().currentCell().y()));
    });
    QAction *selectColumn =
        r.add({"aOszlopKijeloles", "&Oszlop", "Kijelölés", {}, Tier::TableEditor, ""},
              [this] { panel().tablaKijelol(panel().model().columnRange(panel().currentCell().x())); });
    QAction *selectAll =
        r.add({"aTeljesTablazatKijeloles", "&Táblázat", "Kijelölés", {}, Tier::TableEditor, ""},
              [this] { panel().tablaKijelol(panel().model().wholeRange()); });
    m_selecting = {selectRow, selectColumn, selectAll};
    // The lists nest, so their order of assignment matters: the three selection actions are part
    // of the five in m_following, and those are part of the seven in m_editorOnly.
    m_following = QList<QAction *>{row, column} + m_selecting;
    m_editorOnly = QList<QAction *>{save, saveAs} + m_following;
}

// Visibility is measured relative to the main window, so a shown dock counts as visible even while
// the main window itself is hidden. Before the panel is built the answer is false.
bool TableCommands::isPanelVisible() const
{
    return m_dock && m_dock->isVisibleTo(&m_shell.mainWindow());
}

void TableCommands::showPanel(bool visible)
{
    if (!visible) {
        if (!m_dock) return;
        // The height is read before hiding and only from a visible dock, so hiding twice keeps the
        // last real value. A height of 30 is stored as 46, one of 120 as it is.
        if (isPanelVisible()) m_panelHeight = std::max(m_dock->height(), MinPanelHeight);
        m_dock->hide();
        return;
    }
    if (isPanelVisible()) return;
    // Only showing builds the panel; a request to hide one that was never built returns above.
    panel();
    m_dock->show();
    m_shell.mainWindow().resizeDocks({m_dock}, {m_panelHeight}, Qt::Vertical);
}

void TableCommands::followPanelVisibility()
{
    // Called at the start of commands that the user may still cancel, so the toggle matches the
    // dock even when they return early.
    m_toggle->setChecked(isPanelVisible());
}

void TableCommands::aUjTablazatExecute()
{
    // The new state comes from the dock, not from the toggle's check mark, so other methods can
    // call this directly to flip the panel and keep the toggle in step.
    const bool visible = !isPanelVisible();
    showPanel(visible);
    m_toggle->setChecked(visible);
    if (visible) {
        panel().cellEditor()->setFocus();
    } else if (Document *doc = m_tabs.currentDocument(); doc && doc->isVisible()) {
        doc->setFocus();
    }
}

void TableCommands::tablaBe(bool toggle)
{
    // The caption names the view a click switches to: "Cella" while grid and pages show.
    panel();
    // With `toggle` the view flips; without it the present view is set again, as new, load and
    // restore need when they open a hidden panel.
    m_panel->setFullView(toggle ? !m_panel->isFullView() : m_panel->isFullView());
    for (QAction *a : std::as_const(m_editorOnly))
        a->setEnabled(true);
    showPanel(true);
    m_panel->applySizeBoxes();
    m_panel->cellEditor()->setFocus();
}

// True means the current table may be overwritten. The call to panel() here also guarantees that
// m_panel exists, which the callers rely on when they use it directly afterwards. An answer other
// than Yes or No keeps the table.
bool TableCommands::askBeforeReplacing()
{
    if (!panel().model().isChanged()) return true;
    const Button answer =
        m_shell.ask(MsgKind::Confirmation,
                    QStringLiteral("Új táblázat készítése előtt mented az aktuális táblázat állapotát?"),
                    Yes | No | Cancel);
    if (answer == No) return true;
    if (answer != Yes) return false;
    // A table that did not get saved is not thrown away.
    return save(false) == SaveOutcome::Saved;
}

void TableCommands::aUjTablaExecute()
{
    followPanelVisibility();
    if (!askBeforeReplacing()) return;
    m_exists = true;
    m_toggle->setEnabled(true);
    m_toggle->setChecked(true);
    TableModel &model = m_panel->model();
    model.reset();
    m_panel->showModel();
    m_panel->pages()->showPage(TablePages::SizePage);
    if (isPanelVisible()) {
        m_panel->cellEditor()->setFocus();
    } else {
        m_panel->configureEditors(m_shell.settings());
        tablaBe(false);
    }
    // Cleared last, so that changes marked while the empty table is set up do not lead to a
    // question about saving it.
    model.setChanged(false);
}

void TableCommands::aTablazatMegnyitExecute()
{
    followPanelVisibility();
    if (!askBeforeReplacing()) return;
    FileDialogRequest request;
    request.caption = QStringLiteral("HTML-pelvó táblázat betöltése");
    request.folder = documentFolder();
    request.filters = QString::fromUtf8(TableFilter);
    request.multiple = false;
    const FileDialogAnswer answer = m_shell.ui().openFiles(&m_shell.mainWindow(), request);
    // Up to this point nothing has been touched, so a cancelled dialog leaves the table and the
    // action states as they were.
    if (answer.files.isEmpty()) return;
    const QString path = answer.files.first();

    TableModel &model = m_panel->model();
    const TableReadResult result = tablaFajlbolOlvas(path, model);
    if (result.status == TableReadResult::Status::ReadError) {
        m_shell.showIoError(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + result.message);
        return;
    }
    m_exists = true;
    m_toggle->setEnabled(true);
    m_toggle->setChecked(true);
    // An invalid count is reported but does not stop the load: the model is shown with what was
    // read. Only a read error returns early, before m_exists is set.
    if (result.status == TableReadResult::Status::InvalidCount)
        m_shell.ask(MsgKind::Error, result.message, Ok);
    m_panel->configureEditors(m_shell.settings());
    m_panel->showModel();
    if (!isPanelVisible()) tablaBe(false);
    m_panel->pages()->showPage(TablePages::SizePage);
    m_panel->cellaPozicio(true);
    model.setChanged(false);
}

// Replaces the designer's table without asking. With an empty `fileName` a later plain save opens
// the name dialog; otherwise it writes to that file.
void TableCommands::restoreTable(const QByteArray &bytes, const QString &fileName)
{
    panel();
    TableModel &model = m_panel->model();
    readTableBytes(bytes, fileName, model);
    model.setFileName(fileName);
    m_exists = true;
    m_toggle->setEnabled(true);
    m_toggle->setChecked(true);
    m_panel->configureEditors(m_shell.settings());
    m_panel->showModel();
    if (!isPanelVisible()) tablaBe(false);
    m_panel->pages()->showPage(TablePages::SizePage);
    m_panel->cellaPozicio(true);
    // Set last, so the recovered table counts as unsaved and the closing question covers it.
    model.setChanged(true);
}

bool TableCommands::tablaFajlbaIr(const QString &path)
{
    QString error;
    // The qualifier selects the free function; the bare name would find this member instead.
    if (pelvo::tablaFajlbaIr(path, panel().model(), &error)) return true;
    // The general save error is already a full sentence and is shown as it is; other errors are
    // wrapped in a message with the path. This depends on the writer returning exactly the text of
    // SaveErrorText.
    if (error == SaveErrorText)
        m_shell.ask(MsgKind::Error, error, Ok);
    else
        m_shell.ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
    return false;
}

// A table without a file name goes to the dialog even when `chooseName` is false. Callers need the
// three outcomes apart, because askAtExit treats a cancelled dialog differently from a failed
// write.
TableCommands::SaveOutcome TableCommands::save(bool chooseName)
{
    TableModel &model = panel().model();
    if (!chooseName && !model.fileName().isEmpty())
        return tablaFajlbaIr(model.fileName()) ? SaveOutcome::Saved : SaveOutcome::Failed;

    FileDialogRequest request;
    request.caption = QStringLiteral("A táblázat mentése HTML-pelvó táblázatként");
    request.folder = documentFolder();
    request.filters = QString::fromUtf8(TableFilter);
    const FileDialogAnswer answer = m_shell.ui().saveFile(&m_shell.mainWindow(), request);
    if (answer.files.isEmpty()) return SaveOutcome::Cancelled;
    const QString path = tableSaveAsName(answer.files.first());
    // The check uses the name returned by tableSaveAsName, the one really written, rather than the
    // dialog's raw answer.
    if (fajlellenorzes(path) &&
        m_shell.ask(
            MsgKind::Warning,
            QStringLiteral(
                "A választott állomány már létezik, ha ilyen néven mented el az aktuális táblázatot,\r\n"
                "akkor az ezen az állománynéven tárolt régi táblázat elvész!\r\n"
                "Biztosan ezen a néven szeretnéd menteni az aktuális táblázatot?"),
            Yes | No) != Yes)
        return SaveOutcome::Cancelled;
    if (!tablaFajlbaIr(path)) return SaveOutcome::Failed;
    // The name is taken over only after a successful write, so a failed save under a new name
    // leaves the table tied to its former file.
    model.setFileName(path);
    return SaveOutcome::Saved;
}

bool TableCommands::aTablaMentesExecute()
{
    followPanelVisibility();
    return save(false) == SaveOutcome::Saved;
}

bool TableCommands::aTablaMentesMaskentExecute()
{
    followPanelVisibility();
    return save(true) == SaveOutcome::Saved;
}

void TableCommands::pTablaBeszurClick()
{
    const TableHtmlResult result = tablazatKeszit(panel().model(), false, documentFolder());
    if (!result.ok) {
        for (const QString &message : result.messages)
            m_shell.ask(MsgKind::Error, message, Ok);
        return;
    }
    Document *doc = m_edit.documentToEdit();
    if (!doc) return;
    // aUjTablazatExecute flips the panel, so it may only be called while the panel is visible;
    // otherwise it would open it. The early returns above leave the panel open for corrections.
    if (isPanelVisible()) aUjTablazatExecute();
    doc->replaceSelectedText(QStringLiteral("\r\n") + result.text());
    doc->setFocus();
    m_tabs.change();
}

// On failure `*page` is left unwritten, so the caller must look at the result first.
bool TableCommands::previewPage(QString *page)
{
    const TableHtmlResult result = tablePreviewPage(panel().model(), documentFolder());
    if (!result.ok) {
        for (const QString &message : result.messages)
            m_shell.ask(MsgKind::Error, message, Ok);
        return false;
    }
    *page = result.text();
    return true;
}

bool TableCommands::askAtExit()
{
    if (!m_panel) return true;
    TableModel &model = m_panel->model();
    if (!model.isChanged()) return true;
    if (!isPanelVisible()) aUjTablazatExecute();
    // The flag doubles as the result: it is cleared here, set again when closing must stop, and
    // read in the return. No leaves it cleared, so closing goes on; Cancel sets it again, so
    // closing stops and the table still counts as unsaved.
    model.setChanged(false);
    const Button answer =
        m_shell.ask(MsgKind::Confirmation, unsavedTableQuestion(model.fileName()), Yes | No | Cancel);
    if (answer == Yes) {
        // A cancelled save dialog lets the program close; a failed write keeps it open with the table.
        if (save(false) == SaveOutcome::Failed) model.setChanged(true);
    } else if (answer != No) {
        model.setChanged(true);
    }
    return !model.isChanged();
}

void TableCommands::toolFalse()
{
    // With the last tab gone the panel is hidden too. The return below then leaves the action
    // states as the tiers set them.
    if (m_tabs.count() == 0) showPanel(false);
    const Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    m_toggle->setEnabled(m_exists);
    updateInsertButton();
    for (QAction *a : std::as_const(m_following))
        a->setEnabled(m_exists);
}

// Inserting is offered only for HTML documents. Without a panel or a document nothing changes;
// panel() calls this again once the button exists.
void TableCommands::updateInsertButton()
{
    const Document *doc = m_tabs.currentDocument();
    if (m_panel && doc) m_panel->insertButton()->setEnabled(doc->typeCode() == TypeHtml);
}

void TableCommands::applySettings(const SettingsRecord &settings)
{
    m_panelHeight = std::max(settings.tablePanelHeight, MinPanelHeight);
    // The stored option is inverted: 1 means the full view is off, any other value means it is on.
    // collectSettings writes 0 and 1 to match.
    m_fullView = settings.option(Option::TableView) != 1;
    if (!m_panel) return;
    m_panel->setFullView(m_fullView);
    m_panel->configureEditors(settings);
}

void TableCommands::collectSettings(SettingsRecord &settings) const
{
    // A visible dock gives its live height, which the user may have changed with the splitter;
    // otherwise the height remembered at the last hiding or from the settings is written.
    settings.tablePanelHeight = isPanelVisible() ? std::max(m_dock->height(), MinPanelHeight) : m_panelHeight;
    settings.setOption(Option::TableView, (m_panel ? m_panel->isFullView() : m_fullView) ? 0 : 1);
}

} // namespace pelvo
