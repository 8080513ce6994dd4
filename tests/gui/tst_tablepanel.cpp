// The table editor panel in the real main window: typing into a range of cells, navigation, the cell
// clipboard in its three modes, clearing, adding rows and columns, the property pages writing cell formats,
// the two views, putting the table into the document, saving and loading a .tbl file, the questions before
// a changed table is replaced and at exit, and sCella as the target of the tag commands.

#include "colorfield.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "linkcommands.h"
#include "tablecommands.h"
#include "tablepanel.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace pelvo;

// Drives the table editor of the real main window through clicks, keys, menu items and actions,
// and reads the outcome from the table model, the widgets, the document and the files on disk.
// Message boxes and file dialogs take their answers from queues that a test fills before it
// triggers the action, and leave a record of what was asked. The helpers below bring up a window
// with a table, fill it and reach its cells and menu. CellRange is registered as a metatype
// because test rows carry it through addColumn and QFETCH.
Q_DECLARE_METATYPE(pelvo::CellRange)

namespace {

// The line ends are CRLF because the tests compare the document's text with this string character
// by character.
const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
// The exit question for a table without a file name. A named table gets another text that ends in
// its path, see exitQuestion().
const QString ExitQuestion =
    QStringLiteral("Kilépés előtt mented az aktuális, még nem mentett táblázat állapotát?");
// Expected for a new table and for a load alike, although the text speaks only of making a new
// one.
const QString ReplaceQuestion =
    QStringLiteral("Új táblázat készítése előtt mented az aktuális táblázat állapotát?");
// Expected as the last message when a save at exit cannot write its file.
const QString SaveError =
    QStringLiteral("Hiba történt a tábla mentésekor. Kérlek próbáld majd meg újra a mentést!");

// An unchanged HTML document opened from a file, the window active, and a new table in the shown panel.
TablePanel *startWithTable(TestEnv &env)
{
    // Returns null when the page does not open, the window does not become active or the panel
    // stays hidden, so each caller checks the pointer before using it.
    env.start();
    const QString path = env.userPath(QStringLiteral("page.html"));
    TestEnv::writeFile(path, toWindows1250(Page));
    // Without an open HTML document the later tests would have nothing to insert into, so a failed
    // open ends the start here.
    if (!env.main().tabs().ujBetolt(path, 0, NewKind::Open)) return nullptr;
    env.main().activateWindow();
    // Qt gives keyboard focus only to widgets of the active window, so the hasFocus() checks of
    // the tests would fail without this wait.
    if (!QTest::qWaitForWindowActive(&env.main())) return nullptr;
    env.trigger("aUjTabla");
    TablePanel *panel = &env.main().table().panel();
    return panel->isVisible() ? panel : nullptr;
}

// Every cell (c, r) of the 4 x 4 table holds "c:r"; the panel shows the table again.
void fillTable(TablePanel *panel)
{
    // The loops take the size from the model. The texts go straight into it and not through
    // sCella, so the panel has to be told to show them.
    for (int c = 0; c < panel->model().columnCount(); ++c)
        for (int r = 0; r < panel->model().rowCount(); ++r)
            panel->model().setText(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    panel->showModel();
}

// Takes column before row like the model's text() and format(), while QModelIndex wants row before
// column, hence the swap in index(). With Shift as modifier the click extends the selection from
// the cell clicked before.
void clickCell(TablePanel *panel, int column, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTableView *grid = panel->grid();
    const QModelIndex index = grid->model()->index(row, column);
    // visualRect() gives viewport coordinates. For a cell scrolled out of view its centre lies
    // outside the viewport and the click would miss, so the cell is brought into view first.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
}

// The user replaces the text of a box of the property pages.
void typeInto(QLineEdit *field, const QString &text)
{
    // Selecting all makes the first key replace the old text. The keys arrive one by one, so
    // typing "20" passes through "2" on its way. An empty text sends no key and leaves the box as
    // it was; to empty a box the tests press Space in it.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// An item of the pop-up menu by its path, "Másolás/Csak szöveg".
QAction *menuItem(QMenu *menu, const QString &path)
{
    // Goes down one menu level per part. For "Másolás/Csak szöveg" the first round finds "Másolás"
    // and steps into its submenu, the second finds "Csak szöveg" and returns it. The result is
    // null when a part is not found or a part before the last has no submenu.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QAction *found = nullptr;
        // The texts must match exactly, and with two items of the same text the later one wins.
        for (QAction *a : menu->actions())
            if (a->text() == parts.at(i)) found = a;
        // On the last part the action itself is the result, whether or not it has a submenu.
        if (!found || i + 1 == parts.size()) return found;
        menu = found->menu();
        if (!menu) return nullptr;
    }
    // split() gives at least one part even for an empty path, so the loop returns by its last
    // round and this line only closes the function.
    return nullptr;
}

// Triggers the item without opening the menu, so it tells nothing about whether the item is
// offered to the user; pasteOfferedOnlyWhenFilled() opens the menu for that.
void runMenuItem(TablePanel *panel, const QString &path)
{
    QAction *item = menuItem(panel->menu(), path);
    // A failed check leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY2(item, qPrintable(path));
    item->trigger();
}

// Both ends of the range belong to it, and the order of its members is left, top, right, bottom.
// The range {1, 0, 2, 1} gives (1,0), (1,1), (2,0), (2,1), column by column. A range whose right
// is below its left gives an empty list.
QList<QPoint> cellsOf(const CellRange &r)
{
    QList<QPoint> cells;
    for (int c = r.left; c <= r.right; ++c)
        for (int row = r.top; row <= r.bottom; ++row)
            cells << QPoint(c, row);
    return cells;
}

} // namespace

// Each test function, and so each of its data rows, sets up its own TestEnv, which keeps a changed
// table, a filled cell clipboard or a saved setting from reaching the next one. The functions
// ending in _data only supply the rows for the function of the same name. Points are column and
// row, counted from 0.
class TestTablePanel : public QObject
{
    Q_OBJECT

private slots:
    void typingFillsTheSelection_data();
    void typingFillsTheSelection();
    void gridKeysLoadTheCell();
    void navigation_data();
    void navigation();
    void cellClipboard_data();
    void cellClipboard();
    void pasteOfferedOnlyWhenFilled();
    void clearRange_data();
    void clearRange();
    void addRowAndColumn();
    void pagesWriteSelectedFormats();
    void imageButtons_data();
    void imageButtons();
    void viewsAndSettings();
    void insertIntoDocument_data();
    void insertIntoDocument();
    void actionStates();
    void saveAndLoad();
    void saveAsOverExistingFile_data();
    void saveAsOverExistingFile();
    void replacingAChangedTable_data();
    void replacingAChangedTable();
    void exitQuestion_data();
    void exitQuestion();
    void tagCommandsInCellEditor_data();
    void tagCommandsInCellEditor();
    void anchorsOfTheCellsComeFirst();
};

// The rows reach a selection in three ways: one click, a click with a Shift-click, or a click
// followed by a selecting action. The ranges are written for the 4 x 4 size of a new table.
void TestTablePanel::typingFillsTheSelection_data()
{
    QTest::addColumn<QPoint>("first"); // clicked
    QTest::addColumn<QPoint>("last");  // shift-clicked (the current cell), or the first again
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<CellRange>("typed");

    QTest::newRow("one cell") << QPoint(1, 1) << QPoint(1, 1) << QByteArray() << CellRange{1, 1, 1, 1};
    QTest::newRow("three cells of a row")
        << QPoint(0, 2) << QPoint(2, 2) << QByteArray() << CellRange{0, 2, 2, 2};
    // The second click lies above and to the left of the first. The range still comes out ordered,
    // but the current cell is the Shift-clicked (1, 0), so the text typed into the block starts
    // from "1:0".
    QTest::newRow("block upwards") << QPoint(2, 1) << QPoint(1, 0) << QByteArray() << CellRange{1, 0, 2, 1};
    // The action widens the clicked cell (2, 1) to its whole row, columns 0 to 3, while the
    // current cell and its text stay those of the click.
    QTest::newRow("row action") << QPoint(2, 1) << QPoint(2, 1) << QByteArray("aSorkijeloles")
                                << CellRange{0, 1, 3, 1};
    QTest::newRow("column action") << QPoint(3, 2) << QPoint(3, 2) << QByteArray("aOszlopKijeloles")
                                   << CellRange{3, 0, 3, 3};
    QTest::newRow("whole table") << QPoint(0, 0) << QPoint(0, 0) << QByteArray("aTeljesTablazatKijeloles")
                                 << CellRange{0, 0, 3, 3};
}

// Selects cells, types one letter into sCella and then compares all 16 cells, so a letter that
// goes to one cell too many shows up as well as one that is missing.
void TestTablePanel::typingFillsTheSelection()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    QFETCH(QByteArray, action);
    QFETCH(CellRange, typed);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    fillTable(panel);
    clickCell(panel, first.x(), first.y());
    // A row with equal points makes a plain click only.
    if (last != first) clickCell(panel, last.x(), last.y(), Qt::ShiftModifier);
    if (!action.isEmpty()) env.trigger(action.constData());
    // Checked before typing, so a wrong selection is told apart from a wrong write.
    QCOMPARE(panel->selection(), typed);
    QTRY_VERIFY(panel->cellEditor()->hasFocus());

    // sCella shows the current cell; what it holds after the typing goes into every selected cell.
    const QString current = QStringLiteral("%1:%2").arg(last.x()).arg(last.y());
    // For "three cells of a row" the current cell is (2, 2). sCella shows "2:2", and after the x
    // the cells (0, 2), (1, 2) and (2, 2) all hold "x2:2".
    QCOMPARE(panel->cellEditor()->text(), current);
    // The letter is expected in front of the text, so loading a cell has to leave the caret at the
    // start.
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("x"));
    const QList<QPoint> selected = cellsOf(typed);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const QString expected = selected.contains(QPoint(c, r)) ? QStringLiteral("x") + current
                                                                     : QStringLiteral("%1:%2").arg(c).arg(r);
            QCOMPARE(panel->model().text(c, r), expected);
            // The grid has its own item model, so its displayed data is compared as well as the
            // table model.
            QCOMPARE(panel->grid()->model()->index(r, c).data().toString(), expected);
        }
    }
    // Typing must mark the table as changed, since the questions before replacing it and at exit
    // depend on that.
    QVERIFY(panel->model().isChanged());
}

// Covers the way into a cell without the mouse: an arrow key in the grid, then Enter, then typing.
void TestTablePanel::gridKeysLoadTheCell()
{
    // Moving in the grid with the keyboard loads the new cell, so typing never copies the old cell over it.
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    fillTable(panel);
    clickCell(panel, 0, 0);
    // The click may have passed the focus on to sCella, so it is put back on the grid before the
    // arrow key.
    panel->grid()->setFocus();
    QTest::keyClick(panel->grid(), Qt::Key_Right);
    QCOMPARE(panel->currentCell(), QPoint(1, 0));
    QCOMPARE(panel->cellEditor()->text(), QStringLiteral("1:0"));
    // The label counts from 1, column before row, so cell (1, 0) reads "2:1".
    QCOMPARE(findControl<QLabel>(panel, "pCellaPoz")->text(), QStringLiteral("2:1"));

    // Enter in the grid hands the keys to sCella.
    QTest::keyClick(panel->grid(), Qt::Key_Return);
    QTRY_VERIFY(panel->cellEditor()->hasFocus());
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("y"));
    // The letter lands in the cell reached by the key, and the check after this one makes sure
    // that the cell left behind kept its text.
    QCOMPARE(panel->model().text(1, 0), QStringLiteral("y1:0"));
    QCOMPARE(panel->model().text(0, 0), QStringLiteral("0:0"));
}

// A step from the edge of the table is expected to stay where it is, so expected equals start in
// those rows. navigation() uses that equality to tell the two cases apart.
void TestTablePanel::navigation_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key"); // with Alt in sCella, or 0 for the button
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("Alt+Right") << QPoint(1, 1) << int(Qt::Key_Right) << QByteArray() << QPoint(2, 1);
    QTest::newRow("Alt+Left") << QPoint(1, 1) << int(Qt::Key_Left) << QByteArray() << QPoint(0, 1);
    QTest::newRow("Alt+Up") << QPoint(1, 1) << int(Qt::Key_Up) << QByteArray() << QPoint(1, 0);
    QTest::newRow("Alt+Down") << QPoint(1, 1) << int(Qt::Key_Down) << QByteArray() << QPoint(1, 2);
    QTest::newRow("Alt+Right in the last column")
        << QPoint(3, 2) << int(Qt::Key_Right) << QByteArray() << QPoint(3, 2);
    QTest::newRow("Alt+Up in the first row")
        << QPoint(2, 0) << int(Qt::Key_Up) << QByteArray() << QPoint(2, 0);
    QTest::newRow("button down") << QPoint(0, 0) << 0 << QByteArray("bCellaLe") << QPoint(0, 1);
    QTest::newRow("button left at the edge") << QPoint(0, 3) << 0 << QByteArray("bCellaBal") << QPoint(0, 3);
}

// Makes one step from a cell whose text was just cut, by Alt with an arrow key in sCella or by one
// of the arrow buttons.
void TestTablePanel::navigation()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(QByteArray, button);
    QFETCH(QPoint, expected);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    fillTable(panel);
    clickCell(panel, start.x(), start.y());
    // After a cut sCella still shows the cut text: a step reloads the cell, also at the edge.
    runMenuItem(panel, QStringLiteral("Kivágás/Csak szöveg"));
    Document *cell = panel->cellEditor();
    // Makes sure that the old text is still in sCella. If the cut emptied it at once, the check at
    // the edge would pass without any reload.
    QVERIFY(!cell->text().isEmpty());
    if (key)
        QTest::keyClick(cell, Qt::Key(key), Qt::AltModifier);
    else
        QTest::mouseClick(findControl<QWidget>(panel, button.constData()), Qt::LeftButton);
    QCOMPARE(panel->currentCell(), expected);
    QCOMPARE(cell->text(), panel->model().text(expected.x(), expected.y()));
    // A step inside the table shows a neighbour that still has its text, for example "2:1" after
    // Alt+Right from (1, 1). A step stopped at the edge reloads the same cell, which the cut has
    // emptied: from (3, 2) Alt+Right stays and sCella becomes empty.
    QCOMPARE(cell->text().isEmpty(), expected == start);
    QCOMPARE(findControl<QLabel>(panel, "pCellaPoz")->text(),
             QStringLiteral("%1:%2").arg(expected.x() + 1).arg(expected.y() + 1));
    // The focus has to be back in sCella after a button as well, so that the user can type on.
    QTRY_VERIFY(cell->hasFocus());
}

// The source (0, 0) holds text "a" and the Right format, and the target cells hold "t" and the Top
// format. A paste replaces only the part that was copied: "copy format" leaves "t" in place and
// swaps Top for Right.
void TestTablePanel::cellClipboard_data()
{
    QTest::addColumn<QPoint>("source");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("sourceText"); // after the copy or cut
    QTest::addColumn<QString>("sourceFormat");
    QTest::addColumn<QString>("pastedText"); // every cell of the target range after the paste
    QTest::addColumn<QString>("pastedFormat");

    const QString a = QStringLiteral("a");
    const QString t = QStringLiteral("t");
    const QString right = QStringLiteral(" Align=\"Right\"");
    const QString top = QStringLiteral(" vAlign=\"Top\"");
    const QString copy = QStringLiteral("Másolás");
    const QString cut = QStringLiteral("Kivágás");
    const QString text = QStringLiteral("Csak szöveg");
    const QString format = QStringLiteral("Csak formátum");
    const QString both = QStringLiteral("Mindkettő");
    const QPoint src(0, 0);

    QTest::newRow("copy text") << src << copy << text << a << right << a << top;
    QTest::newRow("copy format") << src << copy << format << a << right << t << right;
    QTest::newRow("copy both") << src << copy << both << a << right << a << right;
    QTest::newRow("cut text") << src << cut << text << QString() << right << a << top;
    QTest::newRow("cut format") << src << cut << format << a << QString() << t << right;
    QTest::newRow("cut both") << src << cut << both << QString() << QString() << a << right;
    // An empty text counts as content. Pasting it empties the texts of the target cells and leaves
    // their formats alone.
    QTest::newRow("copy text of an empty cell")
        << QPoint(3, 0) << copy << text << QString() << QString() << QString() << top;
}

// Runs one copy or cut, pastes it over a 2 x 2 block and then again over a single cell, and
// compares text and format after each step.
void TestTablePanel::cellClipboard()
{
    QFETCH(QPoint, source);
    QFETCH(QString, operation);
    QFETCH(QString, part);
    QFETCH(QString, sourceText);
    QFETCH(QString, sourceFormat);
    QFETCH(QString, pastedText);
    QFETCH(QString, pastedFormat);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    TableModel &model = panel->model();
    model.setText(0, 0, QStringLiteral("a"));
    model.setFormat(0, 0, QStringLiteral(" Align=\"Right\""));
    // Columns 1 to 2 and rows 1 to 2, clear of the source (0, 0) and of the cell (3, 3) used for
    // the second paste.
    const CellRange target{1, 1, 2, 2};
    model.fillText(target, QStringLiteral("t"));
    model.fillFormat(target, QStringLiteral(" vAlign=\"Top\""));
    panel->showModel();

    clickCell(panel, source.x(), source.y());
    // Taken before the operation, because a cut empties the cell in the model and the text could
    // no longer be read there.
    const QString shown = panel->cellEditor()->text();
    runMenuItem(panel, operation + QLatin1Char('/') + part);
    QCOMPARE(model.text(source.x(), source.y()), sourceText);
    QCOMPARE(model.format(source.x(), source.y()), sourceFormat);
    // A cut leaves sCella showing what it showed.
    QCOMPARE(panel->cellEditor()->text(), shown);

    clickCell(panel, 1, 1);
    // The Shift-click selects the whole target and makes (2, 2) the current cell.
    clickCell(panel, 2, 2, Qt::ShiftModifier);
    runMenuItem(panel, QStringLiteral("Beszúrás"));
    // One copied cell fills every cell of the selection, not just the current one.
    for (const QPoint &p : cellsOf(target)) {
        QCOMPARE(model.text(p.x(), p.y()), pastedText);
        QCOMPARE(model.format(p.x(), p.y()), pastedFormat);
    }
    // Unlike a cut, a paste does reload sCella.
    QCOMPARE(panel->cellEditor()->text(), pastedText);
    QTRY_VERIFY(panel->cellEditor()->hasFocus());
    // The cell (3, 3) lies outside the selection and must not have been touched.
    QCOMPARE(model.text(3, 3), QString());

    // The clipboard stays filled: the same content goes in again elsewhere.
    clickCell(panel, 3, 3);
    runMenuItem(panel, QStringLiteral("Beszúrás"));
    // The cell (3, 3) was empty and without a format, so the part that the clipboard does not
    // carry stays empty here. In the target block the same part kept "t" or the Top format.
    QCOMPARE(model.text(3, 3), part == QStringLiteral("Csak formátum") ? QString() : pastedText);
    QCOMPARE(model.format(3, 3), part == QStringLiteral("Csak szöveg") ? QString() : pastedFormat);
}

// The paste item follows the state of the cell clipboard, which is empty in a new window and
// filled by the first copy.
void TestTablePanel::pasteOfferedOnlyWhenFilled()
{
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    QAction *paste = menuItem(panel->menu(), QStringLiteral("Beszúrás"));
    QVERIFY(paste);
    // The enabled state is read with the menu open, as the user meets it. popup() returns at once,
    // where exec() would block the test until the menu closes.
    panel->menu()->popup(panel->mapToGlobal(QPoint(10, 10)));
    QVERIFY(!paste->isEnabled());
    panel->menu()->hide();
    // The current cell of the new table is empty, so copying even an empty text is enough to
    // enable the paste.
    runMenuItem(panel, QStringLiteral("Másolás/Csak szöveg"));
    panel->menu()->popup(panel->mapToGlobal(QPoint(10, 10)));
    QVERIFY(paste->isEnabled());
    panel->menu()->hide();
}

// The two flags tell which part of the cells inside the range must be gone afterwards. The other
// part has to stay.
void TestTablePanel::clearRange_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("textsCleared");
    QTest::addColumn<bool>("formatsCleared");

    QTest::newRow("text only") << QStringLiteral("Csak szöveg") << true << false;
    QTest::newRow("format only") << QStringLiteral("Csak formátum") << false << true;
    QTest::newRow("both") << QStringLiteral("Mindkettő") << true << true;
}

// Clears a 2 x 2 block of a full table in one of the three modes and then looks at the whole
// table, so clearing beyond the selection fails too.
void TestTablePanel::clearRange()
{
    QFETCH(QString, part);
    QFETCH(bool, textsCleared);
    QFETCH(bool, formatsCleared);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    fillTable(panel);
    const QString width = QStringLiteral(" Width=\"50%\"");
    panel->model().fillFormat(panel->model().wholeRange(), width);
    panel->showModel();
    // The box shows the bare number taken out of the format: Width="50%" gives 50. This is the
    // starting point for the last check.
    QCOMPARE(findControl<QLineEdit>(panel, "eOszlopSzel")->text(), QStringLiteral("50"));

    clickCell(panel, 0, 0);
    // The current cell becomes (1, 1), inside the cleared block, so sCella and the property pages
    // have to follow the change.
    clickCell(panel, 1, 1, Qt::ShiftModifier);
    runMenuItem(panel, QStringLiteral("Törés/") + part);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The cells from (0, 0) to (1, 1) are inside; the other twelve must keep text and
            // format in each mode.
            const bool inside = c <= 1 && r <= 1;
            QCOMPARE(panel->model().text(c, r).isEmpty(), inside && textsCleared);
            QCOMPARE(panel->model().format(c, r).isEmpty(), inside && formatsCleared);
        }
    }
    // When only the format goes, the text of the current cell (1, 1) is still "1:1".
    QCOMPARE(panel->cellEditor()->text(), textsCleared ? QString() : QStringLiteral("1:1"));
    // The pages show the current cell's format as it is now.
    QCOMPARE(findControl<QLineEdit>(panel, "eOszlopSzel")->text(),
             formatsCleared ? QString() : QStringLiteral("50"));
}

// Changes the size through the boxes and through the add actions, and checks that box, model and
// grid agree after each.
void TestTablePanel::addRowAndColumn()
{
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    TableModel &model = panel->model();
    auto *rows = findControl<QLineEdit>(panel, "eTablazatSorok");
    auto *columns = findControl<QLineEdit>(panel, "eTablazatOszlopok");

    // A row that a smaller table dropped comes back empty.
    model.setText(0, 3, QStringLiteral("z"));
    model.setFormat(0, 3, QStringLiteral(" Width=\"5\""));
    panel->showModel();
    // The size follows the typing at once: the fourth row, which holds "z", is dropped without any
    // further confirmation.
    typeInto(rows, QStringLiteral("3"));
    QCOMPARE(model.rowCount(), 3);
    clickCell(panel, 1, 1);
    // The action adds a row at the end, 3 to 4, wherever the current cell is.
    env.trigger("aUjTablazatsor");
    QCOMPARE(rows->text(), QStringLiteral("4"));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(panel->grid()->model()->rowCount(), 4);
    // The new row takes the place of the dropped one. Were the old content only hidden by
    // shrinking, "z" would come back here.
    QCOMPARE(model.text(0, 3), QString());
    QCOMPARE(model.format(0, 3), QString());
    // Adding a row must not move the current cell.
    QCOMPARE(panel->currentCell(), QPoint(1, 1));
    QVERIFY(model.isChanged());

    env.trigger("aUjTablazatOszlop");
    QCOMPARE(columns->text(), QStringLiteral("5"));
    QCOMPARE(panel->grid()->model()->columnCount(), 5);
    // Up to five columns share the grid's width; more are 110 pixels each.
    QHeaderView *header = panel->grid()->horizontalHeader();
    const int viewport = panel->grid()->viewport()->width();
    // The width seldom divides evenly by five, so up to 10 pixels may be left over. With a
    // viewport of 503 pixels, five columns of 100 give 500, which is more than 493 and passes.
    QVERIFY(header->length() <= viewport && header->length() > viewport - 5 * 2);
    typeInto(columns, QStringLiteral("6"));
    QCOMPARE(panel->grid()->model()->columnCount(), 6);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(header->sectionSize(c), 110);
}

// The property pages write into the format of each selected cell and show that of the current one.
// The test checks both directions, then the order in which attributes add up in one cell.
void TestTablePanel::pagesWriteSelectedFormats()
{
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    TableModel &model = panel->model();
    const QString height = QStringLiteral(" Height=\"20%\"");

    clickCell(panel, 0, 1);
    clickCell(panel, 2, 1, Qt::ShiftModifier);
    typeInto(findControl<QLineEdit>(panel, "eSorMag"), QStringLiteral("20"));
    // The typed 20 becomes Height="20%" in columns 0 to 2 of row 1. Column 3 was not selected and
    // has no format.
    for (int c = 0; c < 4; ++c)
        QCOMPARE(model.format(c, 1), c <= 2 ? height : QString());

    // Moving to another cell shows its format and writes nothing.
    clickCell(panel, 3, 3);
    QCOMPARE(findControl<QLineEdit>(panel, "eSorMag")->text(), QString());
    clickCell(panel, 1, 1);
    QCOMPARE(findControl<QLineEdit>(panel, "eSorMag")->text(), QStringLiteral("20"));
    // The selection now runs from (1, 1), which has a height, to (3, 1), which has none. Filling
    // the boxes for the new current cell must not count as an edit, or one format would be written
    // over the other.
    clickCell(panel, 3, 1, Qt::ShiftModifier);
    QCOMPARE(model.format(3, 1), QString());
    QCOMPARE(model.format(1, 1), height);

    // The alignment matrix: the horizontal switch enables the middle row.
    clickCell(panel, 0, 0);
    auto *horizontal = findControl<QCheckBox>(panel, "cIgViz");
    auto *right = findControl<QRadioButton>(panel, "rIg6");
    // Without the horizontal switch there is no alignment to choose, so the button starts
    // disabled.
    QVERIFY(!right->isEnabled());
    // The page has to be in front before its controls are clicked, since a hidden widget cannot
    // take a real mouse click.
    panel->pages()->showPage(TablePages::AlignmentPage);
    // A check box or radio button reacts only on its mark and its caption. The centre of a wide
    // one may lie beside them, so the click goes 5 pixels from the left edge.
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(5, horizontal->height() / 2));
    QVERIFY(right->isEnabled());
    // The horizontal switch alone must not open the buttons outside the middle row.
    QVERIFY(!findControl<QRadioButton>(panel, "rIg3")->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(5, right->height() / 2));
    QCOMPARE(model.format(0, 0), QStringLiteral(" Align=\"Right\""));

    // The cell colour box takes typed letters in capitals and shows the colour; Space empties it and
    // writes the format again.
    panel->pages()->showPage(TablePages::CellsPage);
    auto *color = findControl<ColorField>(panel, "eCellaSzin");
    typeInto(color, QStringLiteral("ff0000"));
    // The colour is added behind the alignment that is already there, with the letters turned into
    // capitals and a # in front.
    QCOMPARE(model.format(0, 0), QStringLiteral(" Align=\"Right\" BgColor=\"#FF0000\""));
    QCOMPARE(color->background(), QColor(255, 0, 0));
    // Emptying the box takes the BgColor part out again and leaves the alignment as it was.
    QTest::keyClick(color, Qt::Key_Space);
    QCOMPARE(model.format(0, 0), QStringLiteral(" Align=\"Right\""));
    QCOMPARE(color->background(), normalFieldColor());
}

// Both rows run the same steps. They differ in the button, the box and radio button it fills, and
// in where the picture ends up.
void TestTablePanel::imageButtons_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    QTest::newRow("cell image") << QByteArray("BitBtn20") << QByteArray("eCellaHatter")
                                << QByteArray("rCellaHatter")
                                << QStringLiteral("A kijelölt cella háttérképének kiválasztása")
                                << QStringLiteral("A kijelölt cella háttérképe: ");
    QTest::newRow("table image") << QByteArray("BitBtn18") << QByteArray("eTablazatHatterkep")
                                 << QByteArray("rTablazatHatterkep")
                                 << QStringLiteral("A táblázat háttérképének kiválasztása")
                                 << QStringLiteral("A táblázat háttérképe: ");
}

// Picks a picture with one of the two image buttons and follows its name into the box, the hint
// and the table.
void TestTablePanel::imageButtons()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, kind);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    QVERIFY(QDir().mkpath(env.userPath(QStringLiteral("img"))));
    const QString image = env.userPath(QStringLiteral("img/a.gif"));
    TestEnv::writeFile(image, "GIF89a");
    // click() runs the whole handling of the button before it returns, so the answer for the file
    // dialog has to be waiting already.
    env.ui.fileAnswers.enqueue({{image}, 1});
    findControl<QPushButton>(panel, button.constData())->click();

    // The picture is named relative to the document's folder, where the dialog starts.
    QCOMPARE(env.ui.fileRequests.last().caption, caption);
    QCOMPARE(env.ui.fileRequests.last().folder, env.userPath(QString()));
    auto *box = findControl<QLineEdit>(panel, field.constData());
    QCOMPARE(box->text(), QStringLiteral("img/a.gif"));
    // The box has the relative name, while the hint carries the full path of the picture.
    QCOMPARE(box->toolTip(), hint + image);
    // Picking a picture also selects the picture as the kind of background; the user need not set
    // the radio button first.
    QVERIFY(findControl<QRadioButton>(panel, kind.constData())->isChecked());
    if (button == "BitBtn20") {
        // The cell picture is part of the format of the current cell, which is the first one as no
        // cell was clicked.
        QCOMPARE(panel->model().format(0, 0), QStringLiteral(" BackGround=\"img/a.gif\""));
    } else {
        // The table picture belongs to the properties of the whole table and is kept in two of
        // them, the kind and the name.
        QVERIFY(panel->model().properties().backgroundIsImage);
        QCOMPARE(panel->model().properties().backgroundImage, QStringLiteral("img/a.gif"));
    }
    QVERIFY(panel->model().isChanged());
}

// Switches between the full view and the view with only sCella, and checks what of it is kept for
// the next start.
void TestTablePanel::viewsAndSettings()
{
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    QPushButton *view = panel->viewButton();
    // The caption names the view that a click leads to: "Cella" while grid and pages are shown,
    // "Tábla" while only sCella is.
    QCOMPARE(view->text(), QStringLiteral("Cella"));
    QVERIFY(panel->grid()->isVisible() && panel->pages()->isVisible());

    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(view->text(), QStringLiteral("Tábla"));
    QVERIFY(!panel->grid()->isVisible() && !panel->pages()->isVisible());
    QVERIFY(panel->cellEditor()->isVisible());

    // "Keret" in the pop-up menu brings the pages back on "Egyéb", focused on the border box.
    runMenuItem(panel, QStringLiteral("Keret"));
    QCOMPARE(view->text(), QStringLiteral("Cella"));
    QVERIFY(panel->grid()->isVisible());
    QCOMPARE(panel->pages()->currentPage(), TablePages::OtherPage);
    QTRY_VERIFY(findControl<QLineEdit>(panel, "eKeret")->hasFocus());

    // The cell-only view and the panel's height survive a restart.
    QTest::mouseClick(view, Qt::LeftButton);
    QDockWidget *dock = env.main().table().dock();
    env.main().resizeDocks({dock}, {220}, Qt::Vertical);
    // The dock takes its new height with the layout, so the test waits for it before restarting.
    QTRY_COMPARE(dock->height(), 220);
    // From here on the window and the panel are taken from env again; panel and dock belong to the
    // run before.
    env.start();
    QCOMPARE(env.main().settings().option(Option::TableView), quint8(1));
    QCOMPARE(env.main().settings().tablePanelHeight, 220);
    TablePanel &again = env.main().table().panel();
    QCOMPARE(again.viewButton()->text(), QStringLiteral("Tábla"));
    // The view and the height are kept, but the panel itself does not open by itself after a
    // start.
    QVERIFY(!env.main().table().isPanelVisible());
}

// The expected text begins and ends with a line break, has one line per table row and shows a cell
// without text as &nbsp;.
void TestTablePanel::insertIntoDocument_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("inserted"); // empty: nothing
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("2 x 2 with an empty cell")
        << QStringLiteral("2")
        << QStringLiteral("\r\n<Table Width=\"100%\" Height=\"100%\" CellPadding=\"0\" CellSpacing=\"0\">\r\n"
                          "<tr><td>a</td><td Align=\"Right\">b</td></tr>\r\n"
                          "<tr><td>c</td><td>&nbsp;</td></tr>\r\n"
                          "</Table>\r\n")
        << QStringList();
    // An empty size box stops the insertion with a message. The expected document is then the
    // unchanged page.
    QTest::newRow("empty rows box") << QString() << QString()
                                    << QStringList{QStringLiteral(
                                           "A megadott sor szám értéke érvénytelen! Kérem javítani!")};
}

// Builds a 2 x 2 table by hand, puts it into the document at the caret and checks what becomes of
// the panel.
void TestTablePanel::insertIntoDocument()
{
    QFETCH(QString, rows);
    QFETCH(QString, inserted);
    QFETCH(QStringList, messages);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    Document *doc = env.html();
    // The index is 16, after two lines of six characters with two for each CRLF. The table is to
    // appear right in front of the closing BODY tag.
    const qint64 caret = Page.indexOf(QStringLiteral("</BODY>"));
    doc->setSelectionStartIndex(caret);

    typeInto(findControl<QLineEdit>(panel, "eTablazatOszlopok"), QStringLiteral("2"));
    auto *rowsBox = findControl<QLineEdit>(panel, "eTablazatSorok");
    // typeInto() cannot empty a box, so Space does it here.
    if (rows.isEmpty()) {
        rowsBox->setFocus();
        QTest::keyClick(rowsBox, Qt::Key_Space);
        QVERIFY(rowsBox->text().isEmpty());
    } else {
        typeInto(rowsBox, rows);
    }
    const QStringList texts{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < 3; ++i) {
        // The counter gives (0, 0), (1, 0) and (0, 1) for a, b and c, so (1, 1) stays empty for
        // the &nbsp; case.
        clickCell(panel, i % 2, i / 2);
        QTest::keyClicks(panel->cellEditor(), texts.at(i));
    }
    // Set in the model without showing it again: the insertion has to take its text from the
    // model, not from the widgets.
    panel->model().setFormat(1, 0, QStringLiteral(" Align=\"Right\""));

    QTest::mouseClick(panel->insertButton(), Qt::LeftButton);
    QCOMPARE(env.ui.takeTexts(), messages);
    if (inserted.isEmpty()) {
        QCOMPARE(env.text(doc), Page);
        // After the message the panel stays open, so that the user can correct the value.
        QVERIFY(env.main().table().isPanelVisible());
        return;
    }
    QCOMPARE(env.text(doc), QString(Page).insert(caret, inserted));
    QVERIFY(!env.main().table().isPanelVisible());
    // The action that shows and hides the panel must not stay checked once the insertion has
    // hidden it.
    QVERIFY(!env.main().actions().find(QStringLiteral("aUjTablazat"))->isChecked());
    // The focus goes to the document, ready for typing on behind the panel.
    QTRY_VERIFY(doc->hasFocus());
}

// Follows the enabled states through no table, a table with an HTML document, the same table with
// a plain text document, and no document at all.
void TestTablePanel::actionStates()
{
    TestEnv env;
    env.start();
    const QString html = env.userPath(QStringLiteral("a.html"));
    const QString text = env.userPath(QStringLiteral("b.txt"));
    TestEnv::writeFile(html, "<HTML></HTML>");
    TestEnv::writeFile(text, "plain");
    env.main().tabs().ujBetolt(html, 0, NewKind::Open);
    // No table yet: the panel cannot be shown, a new table or a load can be made.
    QVERIFY(!env.enabled("aUjTablazat"));
    QVERIFY(env.enabled("aUjTabla") && env.enabled("aTablazatMegnyit"));
    QVERIFY(!env.enabled("aSorkijeloles"));

    env.trigger("aUjTabla");
    TablePanel &panel = env.main().table().panel();
    // With a table present all these actions apply, without any cell having been clicked.
    for (const char *id :
         {"aUjTablazat", "aUjTablazatsor", "aUjTablazatOszlop", "aSorkijeloles", "aOszlopKijeloles",
          "aTeljesTablazatKijeloles", "aTablaMentes", "aTablaMentesMaskent"})
        QVERIFY2(env.enabled(id), id);
    QVERIFY(panel.insertButton()->isEnabled());

    // A plain text document: the table stays reachable, but it cannot be put into this document.
    env.main().tabs().ujBetolt(text, 0, NewKind::Open);
    QVERIFY(env.enabled("aUjTablazat") && env.enabled("aSorkijeloles"));
    QVERIFY(!panel.insertButton()->isEnabled());

    // The same action hides the panel and shows it again. The table is kept in between.
    env.trigger("aUjTablazat");
    QVERIFY(!env.main().table().isPanelVisible());
    env.trigger("aUjTablazat");
    QVERIFY(env.main().table().isPanelVisible());

    // Closing the last document hides the panel.
    env.trigger("aMindBezar");
    QCOMPARE(env.main().tabs().count(), 0);
    QVERIFY(!env.main().table().isPanelVisible());
    // A table still exists from before, but without a document there is nothing to show its panel
    // with.
    QVERIFY(!env.enabled("aUjTablazat"));
}

// Sets values that differ from those of a new table, saves, makes a new table and loads the file,
// so each value checked at the end can only have come from the file.
void TestTablePanel::saveAndLoad()
{
    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    // The reference is used across the new table and the load. Both therefore have to refill this
    // one model and not put another in its place.
    TableModel &model = panel->model();

    typeInto(findControl<QLineEdit>(panel, "eTablazatOszlopok"), QStringLiteral("2"));
    typeInto(findControl<QLineEdit>(panel, "eTablazatSorok"), QStringLiteral("3"));
    typeInto(findControl<QLineEdit>(panel, "eTablazatViz"), QStringLiteral("600"));
    findControl<QRadioButton>(panel, "rTablazatVizPt")->click();
    typeInto(findControl<QLineEdit>(panel, "eKeret"), QStringLiteral("2"));
    // Index 1 is the centred alignment, which the box shows as "Közép" after the load.
    findControl<QComboBox>(panel, "cTablazatIgazitas")->setCurrentIndex(1);
    // The click toggles the box and leaves lineBreaksAsBr off, so a new table has it on.
    findControl<QCheckBox>(panel, "cTablazatBR")->click();
    clickCell(panel, 0, 0);
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("first"));
    clickCell(panel, 1, 2);
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("last"));
    typeInto(findControl<QLineEdit>(panel, "eOszlopSzel"), QStringLiteral("30"));
    // Letters of the file's code page come back as they were.
    model.setText(0, 1, QStringLiteral("őrző tűz"));
    // A copy taken now, since the new table below resets the properties in the model.
    const TableProperties saved = model.properties();
    QCOMPARE(saved.width, QStringLiteral("600"));
    QVERIFY(!saved.widthPercent && saved.align == TableAlign::Center && !saved.lineBreaksAsBr);

    // The name is chosen without an ending; the save adds .tbl, and the full name becomes the file
    // name of the table.
    const QString chosen = env.userPath(QStringLiteral("tabla"));
    env.ui.fileAnswers.enqueue({{chosen}, 1});
    env.trigger("aTablaMentes");
    const QString file = chosen + QStringLiteral(".tbl");
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(model.fileName(), file);
    QVERIFY(!model.isChanged());
    QCOMPARE(env.ui.fileRequests.last().caption,
             QStringLiteral("A táblázat mentése HTML-pelvó táblázatként"));
    QCOMPARE(env.ui.fileRequests.last().filters, QStringLiteral("HTML-pelvó táblázatok (.tbl)|*.tbl"));

    // A second save writes to the same file without a dialog.
    clickCell(panel, 1, 0);
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("b"));
    env.trigger("aTablaMentes");
    // Still the one request of the first save. A second dialog would have raised the count.
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QVERIFY(!model.isChanged());

    env.trigger("aUjTabla");
    // The table was saved just before, so it is replaced without a question.
    QVERIFY(env.ui.messages.isEmpty());
    // A new table starts from default properties, with none carried over from the table before it.
    QCOMPARE(model.properties(), TableProperties());
    QCOMPARE(model.text(0, 0), QString());
    QCOMPARE(findControl<QLineEdit>(panel, "eTablazatViz")->text(), QStringLiteral("100"));

    env.ui.fileAnswers.enqueue({{file}, 1});
    env.trigger("aTablazatMegnyit");
    QCOMPARE(env.ui.fileRequests.last().caption, QStringLiteral("HTML-pelvó táblázat betöltése"));
    QVERIFY(!env.ui.fileRequests.last().multiple);
    QCOMPARE(model.properties(), saved);
    QCOMPARE(model.text(0, 0), QStringLiteral("first"));
    QCOMPARE(model.text(0, 1), QStringLiteral("őrző tűz"));
    QCOMPARE(model.text(1, 0), QStringLiteral("b"));
    QCOMPARE(model.text(1, 2), QStringLiteral("last"));
    QCOMPARE(model.format(1, 2), QStringLiteral(" Width=\"30%\""));
    QCOMPARE(model.fileName(), file);
    // Filling the model, the pages and the grid from the file must not leave the table marked as
    // changed.
    QVERIFY(!model.isChanged());
    // The pages and the grid show the loaded table, sCella its first cell.
    QCOMPARE(findControl<QLineEdit>(panel, "eTablazatViz")->text(), QStringLiteral("600"));
    QVERIFY(findControl<QRadioButton>(panel, "rTablazatVizPt")->isChecked());
    QCOMPARE(findControl<QComboBox>(panel, "cTablazatIgazitas")->currentText(), QStringLiteral("Közép"));
    QCOMPARE(panel->grid()->model()->rowCount(), 3);
    QCOMPARE(panel->grid()->model()->columnCount(), 2);
    QCOMPARE(panel->currentCell(), QPoint(0, 0));
    QCOMPARE(panel->cellEditor()->text(), QStringLiteral("first"));
    QCOMPARE(panel->pages()->currentPage(), TablePages::SizePage);
}

// The answer goes through an int column because the button type is not registered for test data;
// saveAsOverExistingFile() turns it back into a Button.
void TestTablePanel::saveAsOverExistingFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("Yes replaces the file") << int(Yes) << true;
    QTest::newRow("No keeps it") << int(No) << false;
}

// Saves under the name of a file that exists already, which has to bring up a warning before
// anything is written.
void TestTablePanel::saveAsOverExistingFile()
{
    QFETCH(int, answer);
    QFETCH(bool, written);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    const QString file = env.userPath(QStringLiteral("old.tbl"));
    TestEnv::writeFile(file, "old");
    // Makes the table a changed one, so the last check can tell whether the save took place.
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("x"));

    env.ui.fileAnswers.enqueue({{file}, 1});
    env.ui.answers.enqueue(Button(answer));
    env.trigger("aTablaMentesMaskent");
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Warning);
    QVERIFY(env.ui.messages.first().text.startsWith(QStringLiteral("A választott állomány már létezik")));
    // After No the file must still hold exactly "old".
    QCOMPARE(TestEnv::readFile(file) != "old", written);
    // A refused save leaves the table without a name and still changed, as if the dialog had never
    // been opened.
    QCOMPARE(panel->model().fileName(), written ? file : QString());
    QCOMPARE(panel->model().isChanged(), !written);
}

// A changed table may only be lost after No or after a save that was carried through. Cancel in
// the question or in the save dialog stops the whole action.
void TestTablePanel::replacingAChangedTable_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveTo");      // the save dialog gets a name (else it is cancelled)
    QTest::addColumn<bool>("kept");        // the changed table is still there afterwards
    QTest::addColumn<int>("fileRequests"); // save and open dialogs shown

    QTest::newRow("new, Cancel") << QByteArray("aUjTabla") << int(Cancel) << false << true << 0;
    QTest::newRow("new, No") << QByteArray("aUjTabla") << int(No) << false << false << 0;
    QTest::newRow("new, Yes, saved") << QByteArray("aUjTabla") << int(Yes) << true << false << 1;
    QTest::newRow("new, Yes, save cancelled") << QByteArray("aUjTabla") << int(Yes) << false << true << 1;
    QTest::newRow("load, Cancel") << QByteArray("aTablazatMegnyit") << int(Cancel) << false << true << 0;
    // Only the save dialog appears. As it is cancelled, the open dialog must not follow, which
    // keeps the count at 1.
    QTest::newRow("load, Yes, save cancelled")
        << QByteArray("aTablazatMegnyit") << int(Yes) << false << true << 1;
    // No gives up the table, yet it is still there when the open dialog is then cancelled: it is
    // replaced only once a file has been chosen.
    QTest::newRow("load, No, open cancelled")
        << QByteArray("aTablazatMegnyit") << int(No) << false << true << 1;
}

// Changes the table, starts an action that would replace it and answers the question in the way
// the row asks for.
void TestTablePanel::replacingAChangedTable()
{
    QFETCH(QByteArray, action);
    QFETCH(int, answer);
    QFETCH(bool, saveTo);
    QFETCH(bool, kept);
    QFETCH(int, fileRequests);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("x"));
    QVERIFY(panel->model().isChanged());

    env.ui.answers.enqueue(Button(answer));
    const QString file = env.userPath(QStringLiteral("kept.tbl"));
    // Queues exactly as many dialog answers as dialogs are expected: a name, a cancel or none.
    if (saveTo)
        env.ui.fileAnswers.enqueue({{file}, 1});
    else if (fileRequests)
        env.ui.fileAnswers.enqueue(FileDialogAnswer{}); // the dialog is cancelled
    env.trigger(action.constData());
    QCOMPARE(env.ui.takeTexts(), QStringList{ReplaceQuestion});
    // Counts the dialogs that were really shown, which also proves that none appears after Cancel
    // in the question.
    QCOMPARE(env.ui.fileRequests.size(), fileRequests);
    QCOMPARE(panel->model().text(0, 0), kept ? QStringLiteral("x") : QString());
    QCOMPARE(panel->model().isChanged(), kept);
    // The text of a cell stands on a line of its own in the saved file.
    if (saveTo) QVERIFY(TestEnv::readFile(file).contains("\r\nx\r\n"));
}

// Covers a table with and without a name, shown and hidden, and one whose save must fail. The
// window may close only after No or a save that worked.
void TestTablePanel::exitQuestion_data()
{
    QTest::addColumn<QString>("fileName"); // "-": none; "/": a folder that does not exist
    QTest::addColumn<bool>("hidePanel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    QTest::newRow("no name, Cancel keeps running")
        << QStringLiteral("-") << true << int(Cancel) << false << false;
    QTest::newRow("no name, No closes") << QStringLiteral("-") << false << int(No) << true << false;
    QTest::newRow("named, Yes saves and closes")
        << QStringLiteral("t.tbl") << true << int(Yes) << true << true;
    QTest::newRow("named, Cancel") << QStringLiteral("t.tbl") << false << int(Cancel) << false << false;
    // After Yes the save fails, and closing then would lose the table, so the program has to go on
    // running.
    QTest::newRow("unwritable, Yes keeps running")
        << QStringLiteral("/") << false << int(Yes) << false << false;
}

// Closes the window with a changed table and checks the question, the file and, when it stays
// open, the table.
void TestTablePanel::exitQuestion()
{
    QFETCH(QString, fileName);
    QFETCH(bool, hidePanel);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    QString file;
    // Turns the markers of the rows into a path. With "-" the path stays empty, which the later
    // checks read as no name.
    if (fileName == QLatin1String("/"))
        file = env.userPath(QStringLiteral("missing/t.tbl"));
    else if (fileName != QLatin1String("-"))
        file = env.userPath(fileName);
    // Gives the table its name without a save, so the file does not exist before the window
    // closes.
    panel->model().setFileName(file);
    QTest::keyClicks(panel->cellEditor(), QStringLiteral("x"));
    if (hidePanel) env.trigger("aUjTablazat");
    // A hidden panel must not keep the question from being asked, so the test makes sure which of
    // the two cases it is in.
    QVERIFY(env.main().table().isPanelVisible() != hidePanel);

    env.ui.answers.enqueue(Button(answer));
    QCOMPARE(env.close(), closed);
    // The first message is the question. When the save fails, the error comes behind it as the
    // last one.
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Confirmation);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No | Cancel));
    QCOMPARE(env.ui.messages.first().text,
             file.isEmpty()
                 ? ExitQuestion
                 : QStringLiteral("Kilépés előtt mented az alábbi nevű, aktuális táblázatot?:\r\n") + file);
    // For an empty path exists() gives false, so the check also fits the rows without a name.
    QCOMPARE(QFileInfo::exists(file), saved);
    if (fileName == QLatin1String("/")) QCOMPARE(env.ui.messages.last().text, SaveError);
    // Once the window has closed, the panel and the tabs are not looked at any more.
    if (closed) return;
    // Still running: the panel shows the changed table, and the next closing asks again.
    QVERIFY(env.main().table().isPanelVisible());
    QVERIFY(panel->model().isChanged());
    QCOMPARE(panel->model().text(0, 0), QStringLiteral("x"));
    QCOMPARE(env.main().tabs().count(), 1);
}

// One row goes through a dialog and one inserts a tag pair at once, as the two ways a tag command
// can write into sCella.
void TestTablePanel::tagCommandsInCellEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("inserted"); // for a dialog: the end of the inserted text

    QTest::newRow("Ctrl+1 font dialog")
        << int(Qt::Key_1) << int(Qt::ControlModifier) << true << QStringLiteral(">Hi</Font>");
    QTest::newRow("Ctrl+Shift+F bold") << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                       << false << QStringLiteral("<B></B>");
}

// Presses the shortcut of a tag command in sCella and checks that the tag goes into the cell and
// not into the HTML document.
void TestTablePanel::tagCommandsInCellEditor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, dialog);
    QFETCH(QString, inserted);

    TestEnv env;
    TablePanel *panel = startWithTable(env);
    QVERIFY(panel);
    clickCell(panel, 1, 0);
    Document *cell = panel->cellEditor();
    // The commands choose their target by where the focus is, so it has to be in sCella before the
    // keys are sent.
    QTRY_VERIFY(cell->hasFocus());
    QTest::keyClick(cell, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (dialog) {
        TfBeker &beker = env.main().beker();
        QVERIFY(beker.isVisible());
        auto *memo = findControl<QPlainTextEdit>(&beker, "mFont");
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClicks(memo, QStringLiteral("Hi"));
        QTest::mouseClick(findControl<QPushButton>(&beker, "Panel16"), Qt::LeftButton);
        QVERIFY(!beker.isVisible());
        // Only the start and the end are compared. The attributes in between come from the
        // settings of the dialog.
        QVERIFY(cell->text().startsWith(QStringLiteral("<Font ")));
        QVERIFY(cell->text().endsWith(inserted));
    } else {
        QCOMPARE(cell->text(), inserted);
    }
    // Text put in by a command has to reach the model just like typed text.
    QCOMPARE(panel->model().text(1, 0), cell->text());
    QCOMPARE(env.text(env.html()), Page);
    // After the dialog the focus must return to sCella and not go to the document.
    QTRY_VERIFY(cell->hasFocus());
}

// The list of anchors is gathered from the table cells first and from the document after them.
void TestTablePanel::anchorsOfTheCellsComeFirst()
{
    TestEnv env;
    env.start();
    const QString path = env.userPath(QStringLiteral("page.html"));
    TestEnv::writeFile(path, toWindows1250(QStringLiteral("<A Name=\"lap\">\r\n") + Page));
    QVERIFY(env.main().tabs().ujBetolt(path, 0, NewKind::Open));
    // No table yet: only the document's anchors, and asking does not build the panel.
    QCOMPARE(env.main().links().anchorList(), QStringList{QStringLiteral("lap")});
    // Building the panel is left until a table is needed, and a mere question for anchors must not
    // bring it about.
    QVERIFY(!env.main().table().isPanelBuilt());

    env.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&env.main()));
    env.trigger("aUjTabla");
    TableModel &model = env.main().table().panel().model();
    // The cells differ in tag case and in the kind of quotes, and both forms are to be found. The
    // one in (0, 3) has Href in front of Name and is expected to be left out.
    model.setText(1, 0, QStringLiteral("<a Name=\"masodik\">x"));
    model.setText(0, 2, QStringLiteral("<A Name='elso'>"));
    model.setText(0, 3, QStringLiteral("<A Href=\"#lap\" Name=\"nem\">"));
    // Column by column, then the document.
    QCOMPARE(env.main().links().anchorList(),
             (QStringList{QStringLiteral("elso"), QStringLiteral("masodik"), QStringLiteral("lap")}));
}

// The test shows real windows and so needs the full application object that QTEST_MAIN creates for
// widget programs.
QTEST_MAIN(TestTablePanel)
#include "tst_tablepanel.moc"
