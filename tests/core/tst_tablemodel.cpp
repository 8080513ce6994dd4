// The table model: the per-cell format string and its reader, the format refresh, the grid and its range
// operations, the cell clipboard and the changed flag.

#include "tablemodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks the table model as a headless Qt Test program. Tests with a "_data" twin run once per row
// of its table and compare the result with the row's expected value; the others build a model by
// hand. The format tests go both ways, from controls to a format string and back, and then join
// the two in a round trip. Many grid tests start from one small table whose cells name their own
// coordinates, so a cell that moved or was overwritten shows in the comparison. The image cases
// need real files, which the set-up slot creates in a temporary folder before the first test runs.
Q_DECLARE_METATYPE(pelvo::CellFormatControls)
Q_DECLARE_METATYPE(pelvo::CellPart)

namespace {

// Sets just the two alignment boxes and the matrix button. The other fields keep their defaults,
// and expected strings lean on that: a width of 50 comes out as "50%" because percent is the
// default unit.
CellFormatControls controls(bool horizontal, bool vertical, int button)
{
    CellFormatControls c;
    c.horizontal = horizontal;
    c.vertical = vertical;
    c.matrixButton = button;
    return c;
}

// A 3 x 3 table whose cells say where they are: text "c,r", format " Width=\"c\"".
TableModel numberedTable()
{
    TableModel model;
    TableProperties p;
    p.rows = u"3"_s;
    p.columns = u"3"_s;
    // A new model is 4 x 4, so the size boxes bring the grid to 3 x 3 before the loops write the
    // cells.
    model.setProperties(p);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            model.setText(c, r, u"%1,%2"_s.arg(c).arg(r));
            model.setFormat(c, r, u" Width=\"%1\""_s.arg(c));
        }
    }
    // Filling the table raises the changed flag. It is lowered here so that a test sees only the
    // changes it makes itself.
    model.setChanged(false);
    return model;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. It does not count a slot ending
// in "_data" as a test, but calls it to fill the rows for the slot of the same name, so the two
// names must stay in step.
class TestTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cellFormatString_data();
    void cellFormatString();
    void matrixEnabling_data();
    void matrixEnabling();

    void ertekKiolvas_data();
    void ertekKiolvas();
    void refresh_data();
    void refresh();
    void refreshShowsWhatWasWritten();

    void tableCount_data();
    void tableCount();
    void newTable();
    void sizeBoxes_data();
    void sizeBoxes();
    void shrinkThenGrowGivesEmptyCells();
    void addRowAndColumn();
    void addRefusedWithoutCount();
    void fillRangeWritesEveryCellOnce();
    void rangesOutsideTheGridAreClipped();
    void clear_data();
    void clear();
    void selectionRanges();
    void resetKeepsNothing();

    void clipboard_data();
    void clipboard();
    void clipboardEmptyAndOutside();
    void clipboardOutlivesTheModel();

    void columnWidth();

private:
    // Removes the folder with its contents when the test object goes, so the paths below are valid
    // for the whole run.
    QTemporaryDir m_dir;
    QString m_folder; // the "document's folder", ending in '/'
};

// Qt Test calls this slot once, ahead of all tests. If a check fails here the tests are not run,
// which keeps a missing file from looking like an error in the format code.
void TestTableModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The slash has to be there because paths are built by plain concatenation, as in m_folder +
    // "kepek".
    m_folder = m_dir.path() + u'/';
    QVERIFY(QDir(m_folder).mkpath(u"kepek"_s));
    // Opening for writing creates an empty file, and the destructor closes it. That is enough,
    // because the image cases need the file to exist and not to hold a picture.
    QFile image(m_folder + u"kepek/hatter.png"_s);
    QVERIFY(image.open(QIODevice::WriteOnly));
    // On a file system that ignores letter case this is the same folder as "kepek". mkpath() also
    // succeeds for a folder that exists, so the set-up works on both kinds.
    QVERIFY(QDir(m_folder).mkpath(u"Kepek"_s));
    QFile capitals(m_folder + u"Kepek/Nagy.PNG"_s);
    QVERIFY(capitals.open(QIODevice::WriteOnly));
}

// The same variable is changed step by step between the rows, and each row stores a copy. A field
// set for one row therefore stays set in the next until the controls are built anew, so moving a
// row can change what it tests.
void TestTableModel::cellFormatString_data()
{
    QTest::addColumn<CellFormatControls>("controls");
    QTest::addColumn<QString>("format");

    QTest::newRow("nothing chosen") << CellFormatControls() << QString();
    // Button 9 is pressed here with neither box ticked. The boxes decide whether an alignment is
    // written, the button only which one.
    QTest::newRow("matrix without its boxes writes nothing") << controls(false, false, 9) << QString();
    QTest::newRow("horizontal only, rIg6") << controls(true, false, 6) << u" Align=\"Right\""_s;
    QTest::newRow("vertical only, rIg2") << controls(false, true, 2) << u" vAlign=\"Top\""_s;
    QTest::newRow("both, centre") << controls(true, true, 5) << u" Align=\"Center\" vAlign=\"Middle\""_s;

    // The buttons are numbered row by row, three to a row. For 7, (7 - 1) % 3 = 0 gives the first
    // column, Left, and (7 - 1) / 3 = 2 gives the third row, Bottom.
    CellFormatControls c = controls(true, true, 7);
    c.color = u"FF0000"_s;
    c.width = u"50"_s;
    QTest::newRow("alignment, colour and width in order")
        << c << u" Align=\"Left\" vAlign=\"Bottom\" BgColor=\"#FF0000\" Width=\"50%\""_s;

    c = CellFormatControls();
    c.color = u"RED"_s;
    QTest::newRow("English colour name without #") << c << u" BgColor=\"RED\""_s;
    // Starts with the letters of a known name but is not one, so it gets the #. The name has to
    // match as a whole.
    c.color = u"REDDISH"_s;
    QTest::newRow("any other text after #") << c << u" BgColor=\"#REDDISH\""_s;

    c = CellFormatControls();
    // With the image chosen, the colour is skipped even though the image box is still empty, so
    // the format has no background at all.
    c.color = u"00FF00"_s;
    c.imageKind = true;
    QTest::newRow("colour not written while the image is chosen") << c << QString();
    // A relative path is looked up from the folder passed as the second argument, yet it is
    // written as typed, without that folder.
    c.image = u"kepek/hatter.png"_s;
    QTest::newRow("existing relative image") << c << u" BackGround=\"kepek/hatter.png\""_s;
    // Existence is the test, not being a file: a folder passes too, and an absolute path is
    // written unchanged.
    c.image = m_folder + u"kepek"_s;
    QTest::newRow("existing absolute folder") << c << u" BackGround=\"%1\""_s.arg(c.image);
    // This name is never created by initTestCase(). The colour left over from the rows above does
    // not step in for the missing image.
    c.image = u"kepek/nincs.png"_s;
    QTest::newRow("missing image left out") << c << QString();

    c = CellFormatControls();
    c.width = u"30"_s;
    c.height = u"20"_s;
    // Switching percent off for the height removes the sign from that value alone; the width keeps
    // its own unit.
    c.heightPercent = false;
    QTest::newRow("height before width, pt without unit") << c << u" Height=\"20\" Width=\"30%\""_s;
    c.width = u"abc"_s;
    QTest::newRow("values copied unchecked") << c << u" Height=\"20\" Width=\"abc%\""_s;
}

void TestTableModel::cellFormatString()
{
    QFETCH(CellFormatControls, controls);
    QFETCH(QString, format);
    // The namespace must be spelled out, because inside the class the bare name finds the test
    // slot, which hides the function.
    QCOMPARE(pelvo::cellFormatString(controls, m_folder), format);
}

// One box alone enables the buttons that stand in the middle of the other direction: 4 to 6 keep
// the vertical middle, and 2, 5 and 8 keep the horizontal one. With both boxes no button is ruled
// out.
void TestTableModel::matrixEnabling_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("enabled"); // rIg1..rIg9

    QTest::newRow("neither") << false << false << u"000000000"_s;
    QTest::newRow("horizontal: middle row") << true << false << u"000111000"_s;
    QTest::newRow("vertical: middle column") << false << true << u"010010010"_s;
    QTest::newRow("both: all nine") << true << true << u"111111111"_s;
}

void TestTableModel::matrixEnabling()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(QString, enabled);
    // Collects one digit per button, button 1 first, so a failure shows at once which buttons
    // differ.
    QString actual;
    for (int button = 1; button <= 9; ++button)
        actual += matrixButtonEnabled(button, horizontal, vertical) ? u'1' : u'0';
    QCOMPARE(actual, enabled);
}

// The rows fix the steps of the reader: find the name as a substring in any letter case, go on to
// the next =, skip blanks, then take the value. A quoted value ends at its own kind of quote or at
// >, whichever comes first, and a bare one ends at a space or >.
void TestTableModel::ertekKiolvas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("bare value ends at a space") << u"width"_s << u"<td Width=100 Height=5>"_s << u"100"_s;
    QTest::newRow("bare value ends at >") << u"width"_s << u"<td width=100>x"_s << u"100"_s;
    QTest::newRow("apostrophes") << u"width"_s << u"<td Width='50 %' x>"_s << u"50 %"_s;
    // The closing quote does exist, but behind the >. The tag's end wins, so the value is 50 and
    // not "50>x".
    QTest::newRow("unclosed quote stops at >") << u"width"_s << u"<td Width=\"50>x\""_s << u"50"_s;
    QTest::newRow("unclosed quote runs to the end") << u"width"_s << u" Width=\"50"_s << u"50"_s;
    QTest::newRow("name missing") << u"height"_s << u" Width=\"50\""_s << QString();
    // A name without = has no value, and the result is the same empty string as for a name that
    // does not occur.
    QTest::newRow("no = after the name") << u"nowrap"_s << u"<td nowrap>"_s << QString();
    QTest::newRow("spaces after =") << u"width"_s << u"Width=   \"7\""_s << u"7"_s;
    // The = need not follow the name directly. The search passes over the x and yields 9.
    QTest::newRow("= found further on") << u"width"_s << u"Width x=\"9\""_s << u"9"_s;
    // The empty quotes are the value. Reading must stop there and not run on to the RED of the
    // next attribute.
    QTest::newRow("empty value") << u"border"_s << u"Border=\"\" BorderColor=\"RED\""_s << QString();
    QTest::newRow("name case ignored, value case kept")
        << u"bgcolor"_s << u" BGCOLOR=\"#ffAA00\""_s << u"#ffAA00"_s;
    // "color" is found inside "BgColor" before the attribute of that exact name is reached, so a
    // caller has to choose a search name that fits its text.
    QTest::newRow("first occurrence counts") << u"color"_s << u" BgColor=\"a\" Color=\"b\""_s << u"a"_s;
    // The trap of the refresh: "align" also matches inside "valign".
    QTest::newRow("align finds valign first")
        << u"align"_s << u" vAlign=\"Top\" Align=\"Left\""_s << u"Top"_s;
    // The leading blank makes the match start at an attribute boundary, which leaves out "vAlign",
    // where a v stands before "Align".
    QTest::newRow("space align skips valign")
        << u" align"_s << u" vAlign=\"Top\" Align=\"Left\""_s << u"Left"_s;
    QTest::newRow("valign after align")
        << u"valign"_s << u" Align=\"Left\" vAlign=\"Bottom\""_s << u"Bottom"_s;
    // With the blank there is no match inside "vAlign", so the result is empty and not Top.
    QTest::newRow("space align without align") << u" align"_s << u" vAlign=\"Top\""_s << QString();
}

void TestTableModel::ertekKiolvas()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(pelvo::ertekKiolvas(name, text), value);
}

void TestTableModel::refresh_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<CellFormatControls>("expected");

    // Every row starts from this state, so the expectations show what the refresh leaves alone.
    CellFormatControls before;
    before.horizontal = true;
    before.vertical = true;
    before.matrixButton = 9;
    before.color = u"123456"_s;
    before.image = u"regi.png"_s;
    before.width = u"11"_s;
    before.height = u"22"_s;
    before.heightPercent = false;

    CellFormatControls e = before;
    e.color.clear();
    e.image.clear();
    e.width.clear();
    e.height.clear();
    e.horizontal = false;
    e.vertical = false;
    // The emptied state still has button 9 and the height unit switched off. A format without
    // attributes clears the boxes and the texts but leaves the button and the units as they were.
    const CellFormatControls emptied = e;
    QTest::newRow("empty format") << QString() << emptied;

    e = emptied;
    e.horizontal = true;
    // Right is the third column, and with no vertical value the middle row is taken, so the button
    // is 3 + 3 = 6.
    e.matrixButton = 6;
    QTest::newRow("Align alone: middle row") << u" Align=\"Right\""_s << e;

    e = emptied;
    e.vertical = true;
    // The value is in lower case here and still gives the top row; with no horizontal value the
    // middle column is taken, button 2.
    e.matrixButton = 2;
    QTest::newRow("vAlign alone: middle column") << u" vAlign=\"top\""_s << e;

    e = emptied;
    e.horizontal = e.vertical = true;
    // Left and Top give button 1. A search for plain "align" would meet "vAlign" first and take
    // Top for the horizontal value.
    e.matrixButton = 1;
    QTest::newRow("vAlign written first") << u" vAlign=\"Top\" Align=\"Left\""_s << e;

    e = emptied;
    e.horizontal = e.vertical = true;
    e.matrixButton = 8;
    QTest::newRow("both") << u" Align=\"CENTER\" vAlign=\"Bottom\""_s << e;

    e = emptied;
    // Both boxes are ticked because both attributes are present, but no button stands for Justify
    // with Top, so the earlier button 9 remains.
    e.horizontal = e.vertical = true;
    QTest::newRow("unknown pair: button stays") << u" Align=\"Justify\" vAlign=\"Top\""_s << e;
    // Alone, an unknown value does not even tick its box, unlike in the pair above.
    QTest::newRow("unknown value alone") << u" Align=\"Justify\""_s << emptied;

    e = emptied;
    // The # is taken off on reading because writing puts it back; otherwise a round trip would
    // double it.
    e.color = u"FF00AA"_s;
    QTest::newRow("colour: # dropped, upper case") << u" BgColor=\"#ff00aa\""_s << e;
    e.color = u"RED"_s;
    QTest::newRow("colour name") << u" BgColor=\"red\""_s << e;

    e = emptied;
    // Colours are turned to upper case, but a path must keep its letters, since file names can
    // differ by case alone.
    e.image = u"Kepek/Hatter.JPG"_s;
    e.imageKind = true;
    QTest::newRow("image keeps its letters") << u" BackGround=\"Kepek/Hatter.JPG\""_s << e;

    e = emptied;
    e.width = u"50"_s;
    // The sign moves from the text into the unit flag: "50%" becomes 50 with percent on, and "20"
    // becomes 20 with percent off.
    e.widthPercent = true;
    e.height = u"20"_s;
    e.heightPercent = false;
    QTest::newRow("units") << u" Height=\"20\" Width=\"50%\""_s << e;
}

void TestTableModel::refresh()
{
    QFETCH(QString, format);
    QFETCH(CellFormatControls, expected);

    // These values must equal "before" in refresh_data(). The expected rows are derived from that
    // state, so a value changed in one place alone would make fields that the refresh leaves alone
    // look wrong.
    CellFormatControls c;
    c.horizontal = true;
    c.vertical = true;
    c.matrixButton = 9;
    c.color = u"123456"_s;
    c.image = u"regi.png"_s;
    c.width = u"11"_s;
    c.height = u"22"_s;
    c.heightPercent = false;
    refreshCellControls(format, c);
    // The fields are compared one at a time so that a failure names the field that differs.
    QCOMPARE(c.horizontal, expected.horizontal);
    QCOMPARE(c.vertical, expected.vertical);
    QCOMPARE(c.matrixButton, expected.matrixButton);
    QCOMPARE(c.color, expected.color);
    QCOMPARE(c.image, expected.image);
    QCOMPARE(c.imageKind, expected.imageKind);
    QCOMPARE(c.width, expected.width);
    QCOMPARE(c.widthPercent, expected.widthPercent);
    QCOMPARE(c.height, expected.height);
    QCOMPARE(c.heightPercent, expected.heightPercent);
}

// Whatever the controls write, showing that format again must give back the same format: every enabled
// alignment combination, with the other attributes around it.
void TestTableModel::refreshShowsWhatWasWritten()
{
    // The counter serves as two bits: 1 is horizontal, 2 vertical and 3 both. After the disabled
    // buttons are skipped, 3 + 3 + 9 = 15 combinations remain.
    for (int boxes = 1; boxes < 4; ++boxes) {
        for (int button = 1; button <= 9; ++button) {
            const bool horizontal = boxes & 1, vertical = boxes & 2;
            if (!matrixButtonEnabled(button, horizontal, vertical)) continue;
            CellFormatControls c = controls(horizontal, vertical, button);
            c.color = u"00FF00"_s;
            c.height = u"15"_s;
            c.heightPercent = false;
            const QString format = pelvo::cellFormatString(c, m_folder);
            // Starts from the defaults, so whatever the second string contains must have come out
            // of the first one.
            CellFormatControls shown;
            refreshCellControls(format, shown);
            // The strings are compared and not the controls, because the written format is what
            // has to survive.
            QCOMPARE(pelvo::cellFormatString(shown, m_folder), format);
        }
    }
    // A picture named with capitals survives being shown and written again.
    CellFormatControls c;
    c.imageKind = true;
    c.image = u"Kepek/Nagy.PNG"_s;
    const QString format = pelvo::cellFormatString(c, m_folder);
    // Without this check the comparison below would also pass with two empty strings, for instance
    // if the image were left out both times because its file was not found.
    QVERIFY(format.contains(u"Kepek/Nagy.PNG"_s));
    CellFormatControls shown;
    refreshCellControls(format, shown);
    QCOMPARE(pelvo::cellFormatString(shown, m_folder), format);
}

// The result is the number itself from 0 to 10000, and -1 for anything else. Zero is a valid
// count, so callers have to test for a negative result and not for zero.
void TestTableModel::tableCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("number") << u"12"_s << 12;
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("bound") << u"10000"_s << 10000;
    QTest::newRow("past the bound") << u"10001"_s << -1;
    QTest::newRow("a million") << u"1000000"_s << -1;
    // Too long for a 64-bit integer. It must be refused like other bad input and not wrap round
    // into a count that looks valid.
    QTest::newRow("past qint64") << u"99999999999999999999"_s << -1;
    QTest::newRow("negative") << u"-3"_s << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("letters") << u"4a"_s << -1;
    // The text is not trimmed, so a single blank is enough to refuse it.
    QTest::newRow("blank around") << u" 4"_s << -1;
}

void TestTableModel::tableCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(pelvo::tableCount(text), count);
}

void TestTableModel::newTable()
{
    const TableModel model;
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!model.isChanged());
    QVERIFY(model.fileName().isEmpty());
    QCOMPARE(model.properties(), TableProperties());
    // The comparison above only shows that the model agrees with a default TableProperties. The
    // lines below fix what those defaults are.
    const TableProperties &p = model.properties();
    QCOMPARE(p.width, u"100"_s);
    QVERIFY(p.widthPercent && p.heightPercent && p.emptyCellFiller && p.lineBreaksAsBr);
    QCOMPARE(p.cellPadding, u"0"_s);
    QCOMPARE(p.cellSpacing, u"0"_s);
    QCOMPARE(p.align, TableAlign::None);
    QVERIFY(!p.backgroundIsImage);
    QVERIFY(p.border.isEmpty() && p.borderColor.isEmpty() && p.backgroundColor.isEmpty());
}

void TestTableModel::sizeBoxes_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("columnCount");

    QTest::newRow("both numbers") << u"2"_s << u"7"_s << 2 << 7;
    // Each box counts by itself: a bad one leaves its direction at the old 3, while the good one
    // still takes effect.
    QTest::newRow("rows not a number") << u"x"_s << u"7"_s << 3 << 7;
    QTest::newRow("empty columns") << u"5"_s << QString() << 5 << 3;
    QTest::newRow("zero rows") << u"0"_s << u"3"_s << 0 << 3;
    QTest::newRow("a million rows refused") << u"1000000"_s << u"3"_s << 3 << 3;
    // Each number is within the bound of 10000, but together they ask for 25 000 000 cells. The
    // size is refused as a whole, so neither direction changes.
    QTest::newRow("too many cells refused") << u"5000"_s << u"5000"_s << 3 << 3;
    // 100 x 10000 makes 1 000 000 cells, which is still accepted.
    QTest::newRow("largest allowed") << u"100"_s << u"10000"_s << 100 << 10000;
}

void TestTableModel::sizeBoxes()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(int, rowCount);
    QFETCH(int, columnCount);

    TableModel model = numberedTable();
    TableProperties p = model.properties();
    p.rows = rows;
    p.columns = columns;
    model.setProperties(p);
    QCOMPARE(model.rowCount(), rowCount);
    QCOMPARE(model.columnCount(), columnCount);
    QCOMPARE(model.properties().rows, rows); // the box keeps what was typed
    QVERIFY(model.isChanged());
    // Cells inside the new size keep their contents.
    if (rowCount > 0 && columnCount > 1) {
        // The condition above leaves out the grid with zero rows, where there is no cell 1,0 to
        // look at.
        QCOMPARE(model.text(1, 0), u"1,0"_s);
        QCOMPARE(model.format(1, 0), u" Width=\"1\""_s);
    }
}

// Going down to 2 x 2 drops the third column and the third row. Growing back must give blank cells
// in both, so one cell is checked from the lost column, one from the lost row and one from their
// corner.
void TestTableModel::shrinkThenGrowGivesEmptyCells()
{
    TableModel model = numberedTable();
    QVERIFY(model.resize(2, 2));
    QVERIFY(model.resize(3, 3));
    QCOMPARE(model.text(1, 1), u"1,1"_s);
    QVERIFY(model.text(2, 2).isEmpty());
    QVERIFY(model.format(2, 0).isEmpty());
    QVERIFY(model.text(0, 2).isEmpty());
}

void TestTableModel::addRowAndColumn()
{
    TableModel model = numberedTable();
    // Cells beyond the old row must not come back through the new row.
    QVERIFY(model.addRow());
    // Adding a row also rewrites the size box, so the text and the grid stay equal.
    QCOMPARE(model.properties().rows, u"4"_s);
    QCOMPARE(model.rowCount(), 4);
    for (int c = 0; c < 3; ++c)
        QVERIFY(model.text(c, 3).isEmpty() && model.format(c, 3).isEmpty());
    QVERIFY(model.isChanged());

    // Lowered again so that the check at the end shows that addColumn() raises the flag by itself.
    model.setChanged(false);
    QVERIFY(model.addColumn());
    QCOMPARE(model.properties().columns, u"4"_s);
    QCOMPARE(model.columnCount(), 4);
    // Runs over four rows because the row added above belongs to the new column too.
    for (int r = 0; r < 4; ++r)
        QVERIFY(model.text(3, r).isEmpty() && model.format(3, r).isEmpty());
    QCOMPARE(model.text(2, 2), u"2,2"_s);
    QVERIFY(model.isChanged());
}

// Adding works from the number in the size box. "sok" gives no number to raise, although the grid
// still has 3 rows, and 10000 + 1 would exceed the bound. A refused call returns false and leaves
// box, grid and flag as they were.
void TestTableModel::addRefusedWithoutCount()
{
    TableModel model = numberedTable();
    TableProperties p = model.properties();
    p.rows = u"sok"_s;
    p.columns = u"10000"_s; // a column more would pass the bound
    model.setProperties(p);
    model.setChanged(false);
    QVERIFY(!model.addRow());
    QVERIFY(!model.addColumn());
    QCOMPARE(model.properties().rows, u"sok"_s);
    QCOMPARE(model.properties().columns, u"10000"_s);
    QCOMPARE(model.columnCount(), 10000);
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.isChanged());
}

void TestTableModel::fillRangeWritesEveryCellOnce()
{
    TableModel model = numberedTable();
    // A range is given as first column, first row, last column, last row, with both ends included.
    // This one is the whole of row 1, and the next is the whole of column 1.
    model.fillText(CellRange{0, 1, 2, 1}, u"x"_s);
    model.fillFormat(CellRange{1, 0, 1, 2}, u" Align=\"Left\""_s);
    QVERIFY(model.isChanged());
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            // The two ranges cross at 1,1, which has to show both the new text and the new format.
            // Elsewhere the half that was not written keeps its numbered value.
            QCOMPARE(model.text(c, r), r == 1 ? u"x"_s : u"%1,%2"_s.arg(c).arg(r));
            QCOMPARE(model.format(c, r), c == 1 ? u" Align=\"Left\""_s : u" Width=\"%1\""_s.arg(c));
        }
    }
}

void TestTableModel::rangesOutsideTheGridAreClipped()
{
    TableModel model = numberedTable();
    // Only cell 2,2 of this range lies in the grid, so the write is cut down to it and the grid
    // does not grow.
    model.fillText(CellRange{2, 2, 50, 50}, u"x"_s);
    // Lies wholly outside. It must write nothing, and above all must not be pushed onto cell 0,0.
    model.fillText(CellRange{-5, -5, -1, -1}, u"y"_s);
    model.setText(3, 0, u"z"_s);
    model.setFormat(-1, 0, u"z"_s);
    QCOMPARE(model.text(2, 2), u"x"_s);
    QCOMPARE(model.text(0, 0), u"0,0"_s);
    // Reading outside the grid gives an empty string, which also shows that the "z" above was not
    // stored anywhere.
    QVERIFY(model.text(3, 0).isEmpty());
    QCOMPARE(model.columnCount(), 3);

    TableProperties p = model.properties();
    p.rows = u"0"_s;
    model.setProperties(p);
    model.fillText(model.wholeRange(), u"x"_s); // an empty grid takes nothing
    QCOMPARE(model.rowCount(), 0);
}

void TestTableModel::clear_data()
{
    QTest::addColumn<CellPart>("part");
    QTest::addColumn<bool>("textsGone");
    QTest::addColumn<bool>("formatsGone");

    QTest::newRow("Csak szöveg") << CellPart::Text << true << false;
    QTest::newRow("Csak formátum") << CellPart::Format << false << true;
    QTest::newRow("Mindkettő") << CellPart::Both << true << true;
}

void TestTableModel::clear()
{
    QFETCH(CellPart, part);
    QFETCH(bool, textsGone);
    QFETCH(bool, formatsGone);

    TableModel model = numberedTable();
    model.clear(CellRange{1, 1, 2, 2}, part);
    QVERIFY(model.isChanged());
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const bool inside = c >= 1 && r >= 1;
            // Comparing two truth values checks both sides at once: a cleared cell must be empty
            // and any other must not be. That works because no cell of the numbered table starts
            // out empty.
            QCOMPARE(model.text(c, r).isEmpty(), inside && textsGone);
            QCOMPARE(model.format(c, r).isEmpty(), inside && formatsGone);
        }
    }
}

void TestTableModel::selectionRanges()
{
    const TableModel model = numberedTable();
    // The outer parentheses are needed, since the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    QCOMPARE(model.rowRange(1), (CellRange{0, 1, 2, 1}));
    QCOMPARE(model.columnRange(2), (CellRange{2, 0, 2, 2}));
    QCOMPARE(model.wholeRange(), (CellRange{0, 0, 2, 2}));
    QCOMPARE(cellPositionLabel(0, 0), u"1:1"_s);
    // Both numbers are shown counted from one, in the order they are passed: 4 and 11 become
    // "5:12".
    QCOMPARE(cellPositionLabel(4, 11), u"5:12"_s);
}

void TestTableModel::resetKeepsNothing()
{
    TableModel model = numberedTable();
    TableProperties p = model.properties();
    p.rows = u"8"_s;
    p.border = u"2"_s;
    p.align = TableAlign::Right;
    p.lineBreaksAsBr = false;
    model.setProperties(p);
    // Row 7 is outside the 4 x 4 grid that follows the reset, so this text could only be seen
    // again by growing the table, as the end of the test does.
    model.setText(2, 7, u"messze"_s);
    model.setFileName(u"/tmp/x.tbl"_s);

    model.reset();
    QCOMPARE(model.properties(), TableProperties());
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 4);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            QVERIFY(model.text(c, r).isEmpty() && model.format(c, r).isEmpty());
    QVERIFY(model.fileName().isEmpty());
    QVERIFY(!model.isChanged());
    // Growing again shows no cell of the old table.
    QVERIFY(model.resize(3, 8));
    QVERIFY(model.text(2, 7).isEmpty());
}

void TestTableModel::clipboard_data()
{
    QTest::addColumn<CellPart>("part");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("pastedText"); // of each target cell
    QTest::addColumn<QString>("pastedFormat");
    QTest::addColumn<QString>("sourceText"); // of the source cell afterwards
    QTest::addColumn<QString>("sourceFormat");

    // The contents of cell 1,0, from which the rows copy or cut. "keep" is what the target cells
    // hold before the paste, so it marks the half that the clipboard must not touch.
    const QString text = u"1,0"_s, format = u" Width=\"1\""_s;
    QTest::newRow("copy text") << CellPart::Text << false << text << u"keep"_s << text << format;
    QTest::newRow("copy format") << CellPart::Format << false << u"keep"_s << format << text << format;
    QTest::newRow("copy both") << CellPart::Both << false << text << format << text << format;
    QTest::newRow("cut text") << CellPart::Text << true << text << u"keep"_s << QString() << format;
    QTest::newRow("cut format") << CellPart::Format << true << u"keep"_s << format << text << QString();
    QTest::newRow("cut both") << CellPart::Both << true << text << format << QString() << QString();
}

void TestTableModel::clipboard()
{
    QFETCH(CellPart, part);
    QFETCH(bool, cut);
    QFETCH(QString, pastedText);
    QFETCH(QString, pastedFormat);
    QFETCH(QString, sourceText);
    QFETCH(QString, sourceFormat);

    TableModel model = numberedTable();
    // Row 2 does not contain the source cell in row 0, so the source can be checked after the
    // paste for what the copy or cut did to it.
    const CellRange targets{0, 2, 2, 2};
    model.fillText(targets, u"keep"_s);
    model.fillFormat(targets, u"keep"_s);
    model.setChanged(false);

    CellClipboard clip;
    QVERIFY(cut ? clip.cut(model, 1, 0, part) : clip.copy(model, 1, 0, part));
    // Copying leaves the model unchanged, while cutting empties the source and so raises the flag
    // before anything is pasted.
    QCOMPARE(model.isChanged(), cut);
    QVERIFY(clip.paste(model, targets));
    QVERIFY(model.isChanged());
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(model.text(c, 2), pastedText);
        QCOMPARE(model.format(c, 2), pastedFormat);
    }
    QCOMPARE(model.text(1, 0), sourceText);
    QCOMPARE(model.format(1, 0), sourceFormat);
    QCOMPARE(model.text(1, 1), u"1,1"_s); // cells outside the range are untouched

    // The clipboard stays filled: the same content goes in again.
    model.setText(0, 0, u"mas"_s);
    model.setFormat(0, 0, u"mas"_s);
    QVERIFY(clip.paste(model, CellRange::single(0, 0)));
    // A half that the clipboard does not hold must leave the "mas" just written. The other half is
    // pasted once more, after a cut as well as after a copy.
    QCOMPARE(model.text(0, 0), pastedText == u"keep" ? u"mas"_s : pastedText);
    QCOMPARE(model.format(0, 0), pastedFormat == u"keep" ? u"mas"_s : pastedFormat);
}

void TestTableModel::clipboardEmptyAndOutside()
{
    TableModel model = numberedTable();
    CellClipboard clip;
    QVERIFY(clip.isEmpty());
    QVERIFY(!clip.paste(model, model.wholeRange()));
    QVERIFY(!model.isChanged());
    // Column 3 is one past the last, and row -1 lies before the first. Both calls fail without
    // putting anything in the clipboard.
    QVERIFY(!clip.copy(model, 3, 0, CellPart::Both));
    QVERIFY(!clip.cut(model, 0, -1, CellPart::Both));
    QVERIFY(clip.isEmpty());

    // Copying the text of an empty cell and pasting it empties the range's texts.
    model.setText(2, 2, QString());
    QVERIFY(clip.copy(model, 2, 2, CellPart::Text));
    // Empty means that nothing was copied, not that the copied text has no letters. An empty text
    // is real content, and pasting it wipes the old texts.
    QVERIFY(!clip.isEmpty());
    QVERIFY(clip.paste(model, CellRange{0, 0, 1, 0}));
    QVERIFY(model.text(0, 0).isEmpty() && model.text(1, 0).isEmpty());
    QCOMPARE(model.format(0, 0), u" Width=\"0\""_s);
}

// The clipboard must own its strings. If it referred back to the model, replacing the model would
// lose the content or change it.
void TestTableModel::clipboardOutlivesTheModel()
{
    TableModel model = numberedTable();
    CellClipboard clip;
    QVERIFY(clip.copy(model, 2, 1, CellPart::Both));
    model = TableModel(); // a new or loaded table replaces the model
    // Cell 3,3 exists only in the new 4 x 4 table, not in the 3 x 3 one that the content came
    // from.
    QVERIFY(clip.paste(model, CellRange::single(3, 3)));
    QCOMPARE(model.text(3, 3), u"2,1"_s);
    QCOMPARE(model.format(3, 3), u" Width=\"2\""_s);
}

// Four and five columns share the space: 400 / 4 = 100 and 400 / 5 = 80, with one added to each.
// With six the share would be just 66, and the width is 110 instead.
void TestTableModel::columnWidth()
{
    QCOMPARE(tableColumnWidth(6, 400), 110);
    QCOMPARE(tableColumnWidth(4, 400), 101);
    QCOMPARE(tableColumnWidth(5, 400), 81);
}

// The main function made here uses an application object without a GUI, so the tests need no
// display. The include after it brings in the code moc generates, which is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
