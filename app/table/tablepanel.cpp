/*
 * Ties the table model to a grid, a cell text editor and the property pages, and keeps all of them
 * in step. Text typed in the cell editor goes into every selected cell, and page edits go into the
 * model's properties and, when asked, into the selected cells' formats. Moving the current cell
 * runs the other way and loads that cell's text and format into the controls. Changes of the
 * model's size must be followed by sync() or reload() on the grid model, because the view sees
 * only the size kept there. m_loadingCell marks text put into the editor by the program, so that
 * it is not written back as typing.
 */
#include "tablepanel.h"

#include "actionregistry.h"
#include "document.h"
#include "paths.h"
#include "settingsrecord.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAbstractTableModel>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelvo {

// The grid's view on the table model. It keeps the size the view last heard of, so that a resize of the
// model reaches the view as rows and columns added or taken away, which keeps the current cell and the
// selection where they were.
class TableGridModel : public QAbstractTableModel
{
public:
    // The table model is only read, never owned, so it must live as long as this object.
    explicit TableGridModel(const TableModel *model, QObject *parent)
        : QAbstractTableModel(parent), m_model(model), m_rows(model->rowCount()),
          m_columns(model->columnCount())
    {
    }

    // A valid parent gives 0 here and in columnCount(), since the cells of a flat table have no
    // children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        // The table model takes the column first, while Qt's indexes give the row first.
        QString text = m_model->text(index.column(), index.row());
        // A cell of several lines shows as one line in the grid; the tool tip shows it whole.
        if (role == Qt::DisplayRole) text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return text;
    }

    // Rows and columns come and go at the end only. Going from 5 rows to 3 removes rows 3 to 4,
    // and going back inserts 3 to 4 again. The kept count changes between the begin and end calls,
    // as Qt requires, so the view never asks for a size it was not told of.
    void sync()
    {
        const int rows = m_model->rowCount();
        const int columns = m_model->columnCount();
        if (rows < m_rows) {
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            endRemoveRows();
        } else if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        }
        if (columns < m_columns) {
            beginRemoveColumns({}, columns, m_columns - 1);
            m_columns = columns;
            endRemoveColumns();
        } else if (columns > m_columns) {
            beginInsertColumns({}, m_columns, columns - 1);
            m_columns = columns;
            endInsertColumns();
        }
    }

    // For a wholly new table. A reset makes the view drop its current cell and selection, so the
    // caller has to set a current cell afterwards.
    void reload()
    {
        beginResetModel();
        m_rows = m_model->rowCount();
        m_columns = m_model->columnCount();
        endResetModel();
    }

    void cellsChanged(const CellRange &range)
    {
        // The range is cut to the size the view knows. With 5 columns a right edge of 7 becomes 4,
        // and a range that lies wholly outside emits nothing.
        const int right = std::min(range.right, m_columns - 1);
        const int bottom = std::min(range.bottom, m_rows - 1);
        if (range.left <= right && range.top <= bottom)
            emit dataChanged(index(range.top, range.left), index(bottom, right), {Qt::DisplayRole});
    }

private:
    const TableModel *m_model;
    // The size last told to the view. It may differ from the model's size until sync() or reload()
    // runs.
    int m_rows;
    int m_columns;
};

namespace {

// Height in pixels of the strip while the grid and the pages are shown below it.
constexpr int StripHeight = 41;

// The cell editor's text as a cell holds it: CR LF line breaks, without one final line break.
QString cellTextOf(const Document *editor)
{
    QString text = editor->text();
    // CR LF pairs go first, or each would turn into two breaks in the next step. The text a CR LF
    // b LF becomes a LF b LF, then loses the final LF, and ends as a CR LF b.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

// The order matters: buildStrip() makes the cell editor and the view button that later steps use,
// and the pages and the menu must exist before their signals are connected. showModel() comes
// last, since it touches all of them.
TablePanel::TablePanel(Shell &shell, const ActionRegistry &actions, std::function<QString()> documentFolder,
                       const QList<QAction *> &selectActions, const QList<QAction *> &ownKeys,
                       QWidget *parent)
    : QWidget(parent), m_actions(actions), m_documentFolder(std::move(documentFolder)),
      m_selectActions(selectActions), m_ownKeys(ownKeys)
{
    setObjectName(QStringLiteral("pTablazat"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = buildStrip();
    layout->addWidget(m_strip);

    m_lower = new QWidget;
    auto *lower = new QHBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(2);
    // The user may make the panel lower than the pages: they are cut, not the panel held open.
    lower->setSizeConstraint(QLayout::SetNoConstraint);
    m_lower->setMinimumHeight(1);
    m_gridModel = new TableGridModel(&m_model, this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("gridTablazat"));
    m_grid->setModel(m_gridModel);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setMinimumSectionSize(8);
    m_grid->verticalHeader()->setMinimumSectionSize(8);
    m_grid->horizontalHeader()->setDefaultSectionSize(105);
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    // A contiguous selection is one rectangle, which is the form a CellRange can hold.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Text is edited only in the cell editor above, never in the grid itself.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette gridPalette = m_grid->palette();
    gridPalette.setColor(QPalette::Base, QColor(117, 118, 119));
    gridPalette.setColor(QPalette::Text, Qt::white);
    m_grid->setPalette(gridPalette);
    QFont gridFont = m_grid->font();
    gridFont.setPixelSize(13);
    m_grid->setFont(gridFont);
    // Key presses arrive at the grid and resizes of the visible area at its viewport, so the
    // filter sits on both.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    lower->addWidget(m_grid, 1);

    // The member is passed, not the parameter of the same purpose, which was emptied by the move
    // in the initializer list.
    m_pages = new TablePages(shell, m_documentFolder);
    m_pages->setContextMenuPolicy(Qt::CustomContextMenu);
    lower->addWidget(m_pages);
    layout->addWidget(m_lower, 1);

    buildMenu();
    for (QWidget *w :
         {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_cell), static_cast<QWidget *>(m_pages)})
        connect(w, &QWidget::customContextMenuRequested, this, [this] { m_menu->popup(QCursor::pos()); });

    // setModel() gives the view a new selection model, so this connection is valid only when made
    // after it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentCellChanged(); });
    // A mouse press has moved the current cell by now.
    connect(m_grid, &QAbstractItemView::pressed, this, [this] { cellaPozicio(true); });
    connect(m_pages, &TablePages::edited, this, [this](bool writeFormat) { pagesEdited(writeFormat); });
    setFullView(true);
    showModel();
}

// Makes the strip with the position label, the four arrows, the cell editor and the two buttons.
// The members set here are needed by the rest of the constructor.
QWidget *TablePanel::buildStrip()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("pCella"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    auto *navigation = new QWidget;
    navigation->setToolTip(
        QStringLiteral("Lépegetés a táblázat cellái közt (Billentyűs mozgás: Alt+kurzorgombok)"));
    auto *nav = new QHBoxLayout(navigation);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    auto *caption = new QLabel(QStringLiteral("&Cella:"));
    nav->addWidget(caption);
    m_position = new QLabel(QStringLiteral("1:1"));
    m_position->setObjectName(QStringLiteral("pCellaPoz"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000:000")) + 6);
    nav->addWidget(m_position);
    struct Arrow
    {
        const char *name;
        Qt::ArrowType type;
        int columns;
        int rows;
    };
    // Each arrow holds its step in columns and rows: left is -1, 0 and down is 0, 1.
    const Arrow arrows[] = {{"bCellaBal", Qt::LeftArrow, -1, 0},
                            {"bCellaFel", Qt::UpArrow, 0, -1},
                            {"bCellaLe", Qt::DownArrow, 0, 1},
                            {"bCellaJobb", Qt::RightArrow, 1, 0}};
    for (const Arrow &a : arrows) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(a.name));
        b->setArrowType(a.type);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(navigation->toolTip());
        // The arrow is captured by value, because the array is gone once this method returns.
        connect(b, &QToolButton::clicked, this, [this, a] { step(a.columns, a.rows); });
        nav->addWidget(b);
    }
    row->addWidget(navigation);

    m_cell = new Document;
    m_cell->setObjectName(QStringLiteral("sCella"));
    m_cell->setTypeCode(TypeHtml);
    m_cell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cell->setContextMenuPolicy(Qt::CustomContextMenu);
    m_cell->installEventFilter(this);
    caption->setBuddy(m_cell);
    // This signal also comes when the program sets the text; cellTextEdited() sorts those cases
    // out with m_loadingCell.
    connect(m_cell, &QsciScintilla::textChanged, this, [this] { cellTextEdited(); });
    connect(m_cell, &Document::focusGained, this, &TablePanel::cellFocused);
    row->addWidget(m_cell, 1);

    m_view = new QPushButton(QStringLiteral("Cella"));
    m_view->setObjectName(QStringLiteral("pTablazatNezet"));
    m_view->setToolTip(QStringLiteral("A táblázat szerkesztőterületének nézetei között vált"));
    m_view->setFocusPolicy(Qt::NoFocus);
    connect(m_view, &QPushButton::clicked, this, &TablePanel::viewButtonClicked);
    row->addWidget(m_view);
    m_insert = new QPushButton(QStringLiteral("Beszúr"));
    m_insert->setObjectName(QStringLiteral("pTablaBeszur"));
    m_insert->setToolTip(QStringLiteral("A szerkesztett táblázat beszúrása a dokumentumba"));
    m_insert->setFocusPolicy(Qt::NoFocus);
    QPalette insertPalette = m_insert->palette();
    // Only the active and inactive groups get the dark blue, so that the disabled button can be
    // grey.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        insertPalette.setColor(g, QPalette::ButtonText, QColor(0, 0, 128));
    insertPalette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
    m_insert->setPalette(insertPalette);
    connect(m_insert, &QPushButton::clicked, this, &TablePanel::insertClicked);
    row->addWidget(m_insert);
    return strip;
}

// The three operations are each offered for text, format or both, which gives nine entries from
// two short tables. A new operation needs only a row here and a method that takes a CellPart.
void TablePanel::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pMenuTablazat"));
    QMenu *select = m_menu->addMenu(QStringLiteral("Kijelölés"));
    select->addActions(m_selectActions);

    const std::pair<const char *, CellPart> parts[] = {
        {"Csak szöveg", CellPart::Text}, {"Csak formátum", CellPart::Format}, {"Mindkettő", CellPart::Both}};
    const std::pair<const char *, void (TablePanel::*)(CellPart)> operations[] = {
        {"Másolás", &TablePanel::copyCell},
        {"Kivágás", &TablePanel::cutCell},
        {"Törés", &TablePanel::clearCells}};
    // The lambda copies the bindings into op and p, since the entries outlive this loop and both
    // tables.
    for (const auto &[title, operation] : operations) {
        QMenu *sub = m_menu->addMenu(QString::fromUtf8(title));
        for (const auto &[caption, part] : parts)
            sub->addAction(QString::fromUtf8(caption), this,
                           [this, op = operation, p = part] { (this->*op)(p); });
    }
    m_pasteItem = m_menu->addAction(QStringLiteral("Beszúrás"), this, [this] { pasteCells(); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Cellaszín"), this, [this] { m_pages->chooseCellColor(); });
    m_menu->addAction(QStringLiteral("Méret"), this,
                      [this] { showPropertyPage(TablePages::SizePage, m_pages->columnWidthField()); });
    m_menu->addAction(QStringLiteral("Igazítás"), this,
                      [this] { showPropertyPage(TablePages::AlignmentPage, m_pages->alignmentGroup()); });
    m_menu->addAction(QStringLiteral("Keret"), this,
                      [this] { showPropertyPage(TablePages::OtherPage, m_pages->borderField()); });
    // The clipboard can change between two openings of the menu, so the paste entry is checked
    // each time it is about to show.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { m_pasteItem->setEnabled(!m_clipboard.isEmpty()); });
}

// ---- cells and selection ----

QPoint TablePanel::currentCell() const
{
    // The point holds the column in x and the row in y. Without a current index the top left cell
    // stands in, so callers always get a position.
    const QModelIndex index = m_grid->selectionModel()->currentIndex();
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(0, 0);
}

// Gives the smallest rectangle around all selected ranges: columns 1 to 2 and column 3 in the same
// row become 1 to 3. Without a selection it is the current cell alone, so an edit always has a
// target.
CellRange TablePanel::selection() const
{
    const QPoint current = currentCell();
    const QItemSelection ranges = m_grid->selectionModel()->selection();
    if (ranges.isEmpty()) return CellRange::single(current.x(), current.y());
    CellRange r{ranges.first().left(), ranges.first().top(), ranges.first().right(), ranges.first().bottom()};
    for (const QItemSelectionRange &s : ranges) {
        r.left = std::min(r.left, s.left());
        r.top = std::min(r.top, s.top());
        r.right = std::max(r.right, s.right());
        r.bottom = std::max(r.bottom, s.bottom());
    }
    return r;
}

// A position outside the grid is ignored. Otherwise the cell becomes the only selected one, and if
// it was not current before, the currentChanged signal loads it into the controls.
void TablePanel::setCurrentCell(int column, int row)
{
    const QModelIndex index = m_gridModel->index(row, column);
    if (!index.isValid()) return;
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_grid->scrollTo(index);
}

// Changes the selection but not the current cell, so the editor and the pages keep showing the
// cell they had. If either corner lies outside the grid, the old selection stays.
void TablePanel::tablaKijelol(const CellRange &range)
{
    const QModelIndex topLeft = m_gridModel->index(range.top, range.left);
    const QModelIndex bottomRight = m_gridModel->index(range.bottom, range.right);
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    m_grid->selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                     QItemSelectionModel::ClearAndSelect);
}

// Updates the position label and, with load, also fetches the cell's text and moves the focus to
// the editor. refreshFormat() passes false, so that a format display never takes the focus away.
void TablePanel::cellaPozicio(bool load)
{
    const QPoint c = currentCell();
    m_position->setText(cellPositionLabel(c.x(), c.y()));
    if (load) {
        loadCell();
        m_cell->setFocus();
    }
}

// At an edge the current cell stays: from column 0 a step of -1 is not contained in the model. The
// cell is still loaded again and the editor gets the focus, as after a real step.
void TablePanel::step(int columns, int rows)
{
    const QPoint c = currentCell();
    if (m_model.contains(c.x() + columns, c.y() + rows)) setCurrentCell(c.x() + columns, c.y() + rows);
    cellaPozicio(true);
}

void TablePanel::loadCell()
{
    const QPoint c = currentCell();
    // setText() emits textChanged. Without the flag, loading one cell would write its text into
    // the whole selection.
    m_loadingCell = true;
    m_cell->setText(m_model.text(c.x(), c.y()));
    // Undo must not bring another cell's text back into this one.
    m_cell->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_loadingCell = false;
}

// Runs on each change of the text and writes it to every selected cell, not just the current one.
// The grid is told of the same range, so it repaints what was written.
void TablePanel::cellTextEdited()
{
    if (m_loadingCell) return;
    const CellRange range = selection();
    m_model.fillText(range, cellTextOf(m_cell));
    m_gridModel->cellsChanged(range);
}

void TablePanel::currentCellChanged()
{
    // Whatever moved the current cell, sCella shows that cell, so typing never writes another cell's
    // text over it.
    loadCell();
    refreshFormat();
}

void TablePanel::refreshFormat()
{
    const QPoint c = currentCell();
    // The present control values are the starting point, and the helper changes the record in
    // place according to the cell's format. Showing it afterwards is not reported as an edit.
    CellFormatControls controls = m_pages->cellControls();
    refreshCellControls(m_model.format(c.x(), c.y()), controls);
    m_pages->showCellControls(controls);
    cellaPozicio(false);
}

// Builds one format string from the per-cell controls and gives it to every selected cell.
void TablePanel::segedCellabaIr()
{
    const QString format = cellFormatString(m_pages->cellControls(), m_documentFolder());
    m_model.fillFormat(selection(), format);
}

// Takes the pages' values into the model first and brings the grid to the new size next, so that
// the selection used for writing the formats fits the table as it now is.
void TablePanel::pagesEdited(bool writeFormat)
{
    // A copy is needed, because setProperties() replaces the text it is compared with.
    const QString columnsBefore = m_model.properties().columns;
    m_model.setProperties(m_pages->properties());
    m_gridModel->sync();
    // The widths are spread anew only when the column box changed and its text gives a count that
    // is not negative.
    if (m_model.properties().columns != columnsBefore && tableCount(m_model.properties().columns) >= 0)
        updateColumnWidths();
    if (writeFormat) segedCellabaIr();
}

void TablePanel::updateColumnWidths()
{
    // The viewport's width less one pixel a column, so that the columns fill it without a scroll bar.
    const int columns = m_model.columnCount();
    // With 5 columns and a viewport 505 pixels wide, 500 pixels are shared out. At least one pixel
    // is taken off even when the model has no columns.
    m_grid->horizontalHeader()->setDefaultSectionSize(
        tableColumnWidth(columns, m_grid->viewport()->width() - std::max(columns, 1)));
}

// Resizes the model from its size texts, then passes the new size to the grid. The widths come
// last because they depend on the column count.
void TablePanel::applySizeBoxes()
{
    m_model.applySizeBoxes();
    m_gridModel->sync();
    updateColumnWidths();
}

// Shows the whole model afresh. The pages are filled without causing edits, and the reset drops
// the current cell, so the first cell is made current afterwards. Text and format are then loaded
// explicitly, whether or not the current cell signal came.
void TablePanel::showModel()
{
    m_pages->showProperties(m_model.properties());
    m_gridModel->reload();
    updateColumnWidths();
    setCurrentCell(0, 0);
    loadCell();
    refreshFormat();
}

// ---- the cell clipboard ----

void TablePanel::copyCell(CellPart part)
{
    // Copies from the current cell alone, even when more cells are selected.
    const QPoint c = currentCell();
    m_clipboard.copy(m_model, c.x(), c.y(), part);
}

void TablePanel::cutCell(CellPart part)
{
    const QPoint c = currentCell();
    // When nothing was cut, neither the grid nor the pages need an update.
    if (!m_clipboard.cut(m_model, c.x(), c.y(), part)) return;
    // sCella keeps showing the cut text until another cell is loaded.
    m_gridModel->cellsChanged(CellRange::single(c.x(), c.y()));
    // Cutting only the text leaves the format as it was, so the pages still show the right values.
    if (part != CellPart::Text) refreshFormat();
}

// Unlike a cut, this works on the whole selection and leaves the clipboard alone.
void TablePanel::clearCells(CellPart part)
{
    const CellRange range = selection();
    m_model.clear(range, part);
    m_gridModel->cellsChanged(range);
    if (part != CellPart::Format) {
        // The editor is emptied under the flag, so this is not taken for typing and written to the
        // cells a second time.
        m_loadingCell = true;
        m_cell->setText(QString());
        m_loadingCell = false;
    }
    if (part != CellPart::Text) refreshFormat();
}

// Fills the whole selection from the clipboard. The editor is loaded again afterwards, because its
// old text would otherwise overwrite the pasted one at the next key.
void TablePanel::pasteCells()
{
    const CellRange range = selection();
    if (!m_clipboard.paste(m_model, range)) return;
    m_gridModel->cellsChanged(range);
    loadCell();
    refreshFormat();
    m_cell->setFocus();
}

// The model may refuse the row, and then nothing changes. Otherwise the pages show the new count,
// without reporting an edit, and the grid takes the row over.
void TablePanel::addRow()
{
    if (!m_model.addRow()) return;
    m_pages->showProperties(m_model.properties());
    m_gridModel->sync();
}

void TablePanel::addColumn()
{
    if (!m_model.addColumn()) return;
    m_pages->showProperties(m_model.properties());
    m_gridModel->sync();
    // One more column has to share the same width, which a new row does not need.
    updateColumnWidths();
}

// ---- views ----

bool TablePanel::isFullView() const
{
    // The button's caption is the only record of the view: Cella means the full view and Tábla the
    // cell alone. A change of these words must keep the first letters in line with this test.
    return m_view->text().startsWith(QLatin1Char('C'));
}

void TablePanel::setFullView(bool full)
{
    m_view->setText(full ? QStringLiteral("Cella") : QStringLiteral("Tábla"));
    m_lower->setVisible(full);
    if (full) {
        // A fixed height sets both the minimum and the maximum. Both are lifted in the other
        // branch, so that the strip can fill the panel while the lower part is hidden.
        m_strip->setFixedHeight(StripHeight);
    } else {
        m_strip->setMinimumHeight(0);
        m_strip->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void TablePanel::showPropertyPage(TablePages::Page page, QWidget *focus)
{
    // The switch is requested by the same signal as a click on the button, so whoever handles that
    // click does the work. The page is brought to the front before the focus goes to a widget on
    // it.
    if (!isFullView()) emit viewButtonClicked();
    m_pages->showPage(page);
    focus->setFocus();
}

void TablePanel::configureEditors(const SettingsRecord &settings)
{
    // The settings are copied, so switching off the line numbers affects the cell editor only.
    SettingsRecord cellSettings = settings;
    cellSettings.setOption(Option::LineNumbers, 0); // no gutter
    m_cell->configure(cellSettings);
    QFont gridFont = m_grid->font();
    gridFont.setFamily(settings.fontFace.isEmpty() ? QStringLiteral("Courier New") : settings.fontFace);
    m_grid->setFont(gridFont);

    // The window's shortcuts win over sCella's own key bindings, except the editing keys: those keep
    // sCella's own bindings, so they always act on sCella whatever state the window's editing actions were
    // last given for the document editor.
    for (QAction *a : m_actions.all()) {
        const QKeySequence key = a->shortcut();
        // Actions without a shortcut have nothing to clear, and the editing keys in m_ownKeys are
        // left to the cell editor.
        if (key.isEmpty() || m_ownKeys.contains(a)) continue;
        // Only the first key of a shortcut is looked at, also when it consists of several.
        const int combined = key[0].toCombined();
        // More than one command may be bound to the key. Each pass frees it from one command, as
        // its main or its alternate key, until boundTo() finds no more.
        while (QsciCommand *cmd = m_cell->standardCommands()->boundTo(combined)) {
            if (cmd->key() == combined)
                cmd->setKey(0);
            else
                cmd->setAlternateKey(0);
        }
    }
}

// Returning true swallows the key, so Alt with an arrow moves between cells and never reaches the
// editor. Everything else goes on to its widget.
bool TablePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out because arrow keys may carry it. Apart from that Alt must
        // be the only modifier, so Alt+Shift with an arrow stays with the editor.
        if (watched == m_cell && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            switch (key->key()) {
            case Qt::Key_Left:
                step(-1, 0);
                return true;
            case Qt::Key_Right:
                step(1, 0);
                return true;
            case Qt::Key_Up:
                step(0, -1);
                return true;
            case Qt::Key_Down:
                step(0, 1);
                return true;
            default:
                break;
            }
        }
        // Enter in the grid goes over to editing the current cell, whose text the editor already
        // shows.
        if (watched == m_grid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_cell->setFocus();
            return true;
        }
    }
    // The filter is on the cell editor before the grid is made, hence the test of m_grid. Up to
    // five columns are spread over the new width; with more, a resize leaves the column widths
    // alone.
    if (m_grid && watched == m_grid->viewport() && event->type() == QEvent::Resize &&
        m_model.columnCount() <= 5)
        updateColumnWidths();
    return QWidget::eventFilter(watched, event);
}

} // namespace pelvo
