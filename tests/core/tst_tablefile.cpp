// The .tbl file: the exact layout written, save-then-load round trips (multi-line and Hungarian cells
// included), the files in tests/fixtures/table, and a reader that survives bad files.

#include "tablefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Saves tables to disk, reads them back and compares the bytes, the settings and the cells on both
// sides. A file is a fixed header that ends with a marker line, one line of settings, then two
// lines for each cell, its text and its format, going down one column after another. Since a cell
// must fit on one line, line breaks and characters outside the code page are escaped. Loading
// tests mostly start from a table that is already filled, so anything the reader forgets to
// replace is seen. Files go to one temporary folder that lives as long as the test object, and the
// header is read once before the first test.
Q_DECLARE_METATYPE(pelvo::TableProperties)
Q_DECLARE_METATYPE(pelvo::TableReadResult::Status)

namespace {

// PELVO_FIXTURES has to be a string literal, as it is joined to the rest at compile time. The
// closing slash lets the tests append a bare file name.
const QString kFixtures = QStringLiteral(PELVO_FIXTURES "/table/");

// Compared character for character, including the CR LF pairs inside the sentence.
const QString kInvalidCount =
    u"A beolvasandó táblázat sor és/vagy oszlopértéke érvénytelen!\r\n\r\nÍgy sajnos nem tudom beolvasni, "
    "próbáld meg megnyitni\r\na táblázatot az Állomány menü megnyitás parancsával és\r\npróbáld meg így "
    "kijavítani a hibát!"_s;

// Col holds the number of rows and Row the number of columns. A 4 by 4 table hides this; the rows
// with unequal sides show it. No alignment is written as a single blank.
const QString kDefaultSettings =
    u"Width=\"100%\" Height=\"100%\" Col=\"4\" Row=\"4\" CellPadding=\"0\" CellSpacing=\"0\" Szokoz=\"1\" "
    "BR=\"1\" Align=\" \" Border=\"\" BorderColor=\"\" BgColor=\"\""_s;

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reports success when the file opened and took every byte; the file is closed on return.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The seventeen header lines with the marker, as the fixture of a new table holds them.
QByteArray headerBytes()
{
    // The header comes from the fixture and not from the writer, so a change in the writer cannot
    // alter what it is compared with.
    const QByteArray bytes = readBytes(kFixtures + u"new4x4.tbl"_s);
    // The marker is searched for with a line end on both sides, so the same two characters inside
    // a longer line do not count. Keeping six bytes from the match takes in CR LF, the marker and
    // CR LF; a test can append the settings line directly.
    const qsizetype marker = bytes.indexOf("\r\n;:\r\n");
    return marker < 0 ? QByteArray() : bytes.left(marker + 6);
}

// Splits at LF and drops one CR before it. Bytes that end with a line end give an empty last item,
// which the expected lists must contain.
QList<QByteArray> fileLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

// A table that differs from every file of the tests in size, cells and settings.
TableModel previousTable()
{
    // The filling marks the model as changed, which the tests of failing reads and writes rely on.
    TableModel model;
    TableProperties p;
    // Rows and columns differ, 6 and 5, so that a swap of the two cannot go unnoticed.
    p.rows = u"6"_s;
    p.columns = u"5"_s;
    p.backgroundColor = u"123456"_s;
    p.border = u"9"_s;
    // The properties set the grid size, so they come before the fills, which cover the range that
    // exists at that moment.
    model.setProperties(p);
    model.fillText(model.wholeRange(), u"régi"_s);
    model.fillFormat(model.wholeRange(), u" Width=\"1\""_s);
    return model;
}

// The sizes are compared first; if they differ the function returns before it asks for a cell that
// one table lacks. Cells are addressed as column, then row.
void compareCells(const TableModel &actual, const TableModel &expected)
{
    QCOMPARE(actual.columnCount(), expected.columnCount());
    QCOMPARE(actual.rowCount(), expected.rowCount());
    for (int c = 0; c < expected.columnCount(); ++c) {
        for (int r = 0; r < expected.rowCount(); ++r) {
            QCOMPARE(actual.text(c, r), expected.text(c, r));
            QCOMPARE(actual.format(c, r), expected.format(c, r));
        }
    }
}

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase() first. A slot whose
// name ends in _data supplies the rows for the slot of the same name without it.
class TestTableFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void settingsLine_data();
    void settingsLine();
    void newTableByteForByte();
    void cellsColumnByColumn();
    void lineEscapes_data();
    void lineEscapes();
    void oldLinesReadUnchanged_data();
    void oldLinesReadUnchanged();

    void roundTrip_data();
    void roundTrip();
    void settingValuesKept_data();
    void settingValuesKept();
    void loneSurrogateReadLowerCased();
    void fixtures_data();
    void fixtures();
    void emptyBackgroundClearsThePreviousOne();

    void bothBackgroundsNamedReadAsThePicture();
    void badFiles_data();
    void badFiles();
    void unreadableFileChangesNothing();
    void writeFailure();
    void saveAsName_data();
    void saveAsName();
    void exitQuestion();

private:
    // Makes a path in the temporary folder; the file itself need not exist.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The folder and its files are deleted with the test object. The tests share it, so each uses
    // file names of its own.
    QTemporaryDir m_dir;
    // Filled by initTestCase() and not changed later.
    QByteArray m_header;
};

void TestTableFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_header = headerBytes();
    // Stops the run early if the fixture is missing or has no marker, since the header is then
    // empty. The letter á is the single byte e1, so the header is not UTF-8.
    QVERIFY(m_header.startsWith(";        Ez az \xe1llom\xe1ny"));
}

void TestTableFile::settingsLine_data()
{
    QTest::addColumn<TableProperties>("properties");
    QTest::addColumn<QString>("line");

    // A table with untouched properties gives the default line.
    QTest::newRow("new table") << TableProperties() << kDefaultSettings;

    // One object is altered from row to row. Each row stores a copy, so a later change does not
    // reach back, but a row does inherit whatever the rows before it set.
    TableProperties p;
    // Three rows and two columns come out as Col="3" and Row="2".
    p.rows = u"3"_s;
    p.columns = u"2"_s;
    p.width = u"600"_s;
    // The unit is a flag apart from the number: off gives Width="600", while the height, still on,
    // gives "50%".
    p.widthPercent = false;
    p.height = u"50"_s;
    p.border = u"1"_s;
    p.borderColor = u"NAVY"_s;
    p.backgroundColor = u"FFCC00"_s;
    p.backgroundImage = u"kep.png"_s; // not written while the colour is chosen
    p.cellPadding = u"2"_s;
    p.cellSpacing.clear();
    p.align = TableAlign::Center;
    p.emptyCellFiller = false;
    QTest::newRow("every setting, colour")
        << p
        << u"Width=\"600\" Height=\"50%\" Col=\"3\" Row=\"2\" CellPadding=\"2\" CellSpacing=\"\" "
           u"Szokoz=\"0\" "
           "BR=\"1\" Align=\"Center\" Border=\"1\" BorderColor=\"NAVY\" BgColor=\"FFCC00\""_s;

    // The colour FFCC00 is still set, yet the line ends with BackGround and has no BgColor: the
    // flag decides which one is written.
    p.backgroundIsImage = true;
    p.backgroundImage = u"Képek/Háttér.PNG"_s;
    p.align = TableAlign::Right;
    p.lineBreaksAsBr = false;
    p.heightPercent = false;
    QTest::newRow("image")
        << p
        << u"Width=\"600\" Height=\"50\" Col=\"3\" Row=\"2\" CellPadding=\"2\" CellSpacing=\"\" Szokoz=\"0\" "
           "BR=\"0\" Align=\"Right\" Border=\"1\" BorderColor=\"NAVY\" BackGround=\"Képek/Háttér.PNG\""_s;
    p.align = TableAlign::Left;
    QTest::newRow("left")
        << p
        << u"Width=\"600\" Height=\"50\" Col=\"3\" Row=\"2\" CellPadding=\"2\" CellSpacing=\"\" "
           "Szokoz=\"0\" BR=\"0\" Align=\"Left\" Border=\"1\" BorderColor=\"NAVY\" "
           "BackGround=\"Képek/Háttér.PNG\""_s;
}

// The line is built without a line end, and from the properties alone, so no model or file is
// needed.
void TestTableFile::settingsLine()
{
    QFETCH(TableProperties, properties);
    QFETCH(QString, line);
    QCOMPARE(tableSettingsLine(properties), line);
}

void TestTableFile::newTableByteForByte()
{
    TableModel model;
    // Set beforehand, so that the check after the save proves the writer cleared it.
    model.setChanged(true);
    const QString file = path(u"uj.tbl"_s);
    QString error;
    QVERIFY2(tablaFajlbaIr(file, model, &error), qPrintable(error));
    QVERIFY(!model.isChanged());
    QVERIFY(model.fileName().isEmpty()); // save-as names the table, not the writer
    // The fixture is the authority for the layout, and both the file on disk and the bytes in
    // memory must equal it.
    const QByteArray expected = readBytes(kFixtures + u"new4x4.tbl"_s);
    QCOMPARE(readBytes(file), expected);
    QCOMPARE(tableFileBytes(model), expected);
}

void TestTableFile::cellsColumnByColumn()
{
    TableModel model;
    TableProperties p;
    p.rows = u"2"_s;
    p.columns = u"2"_s;
    model.setProperties(p);
    // Each cell spells its own place, t01 being the text at column 0, row 1, so the order in the
    // file can be read off directly.
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            model.setText(c, r, u"t%1%2"_s.arg(c).arg(r));
            model.setFormat(c, r, u"f%1%2"_s.arg(c).arg(r));
        }
    }
    const QByteArray bytes = tableFileBytes(model);
    QVERIFY(bytes.startsWith(m_header));
    const QList<QByteArray> lines = fileLines(bytes.mid(m_header.size()));
    const QList<QByteArray> expected{"t00", "f00", "t01", "f01", "t10", "f10", "t11", "f11", ""};
    // The first line after the header is the settings line and is skipped. The empty item at the
    // end of the expected list comes from the last line end.
    QCOMPARE(lines.mid(1), expected);
}

void TestTableFile::lineEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << u"alma <b>körte</b>"_s << u"alma <b>körte</b>"_s;
    QTest::newRow("Hungarian and euro") << u"Árvíztűrő tükörfúrógép €"_s << u"Árvíztűrő tükörfúrógép €"_s;
    QTest::newRow("quotes, tab, semicolons") << u";: \"x\"\t'y'"_s << u";: \"x\"\t'y'"_s;
    // CR and LF are escaped separately, as ESC r and ESC n, so a lone one in the next rows comes
    // back as it was.
    QTest::newRow("CR LF") << u"első\r\nmásodik"_s << u"első\x1Br\x1Bnmásodik"_s;
    QTest::newRow("ends with CR LF") << u"a\r\n"_s << u"a\x1Br\x1Bn"_s;
    QTest::newRow("lone LF and CR") << u"a\nb\rc"_s << u"a\x1Bnb\x1Brc"_s;
    // ESC is doubled. Written singly, ESC followed by n would come back as a line break.
    QTest::newRow("ESC itself") << u"a\x1Bnb"_s << u"a\x1B\x1Bnb"_s;
    // A character the code page lacks becomes ESC, u, its hexadecimal code and a semicolon: the
    // arrow is 2192. The euro sign above is in the code page and stays.
    QTest::newRow("outside the code page") << u"→ 中"_s << u"\x1Bu2192; \x1Bu4e2d;"_s;
    // One code point gives one escape, 1f600, and not two for its surrogate halves.
    QTest::newRow("outside the BMP") << u"a😀"_s << u"a\x1Bu1f600;"_s;
    // Half a pair is no valid character, but its code is kept so that it can be restored.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << u"\x1Bud800;"_s;
}

void TestTableFile::lineEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    // Both directions use the same row, so the encoder and the decoder cannot drift apart
    // together.
    QCOMPARE(encodeTableLine(text), line);
    QCOMPARE(decodeTableLine(line), text);
}

void TestTableFile::oldLinesReadUnchanged_data()
{
    QTest::addColumn<QString>("line");
    // An ESC that begins no known escape is ordinary text, so each of these lines must come
    // through the decoder as it is.
    QTest::newRow("ESC at the end") << u"a\x1B"_s;
    QTest::newRow("ESC before another letter") << u"\x1Bx"_s;
    QTest::newRow("u without digits") << u"\x1Bu;"_s;
    QTest::newRow("u without ;") << u"\x1Bu41"_s;
    // The highest code point is 10ffff, and this is the number after it.
    QTest::newRow("past the last code point") << u"\x1Bu110000;"_s;
    // The value would be 41, a plain A, but seven digits are too many for an escape.
    QTest::newRow("seven digits") << u"\x1Bu0000041;"_s;
}

void TestTableFile::oldLinesReadUnchanged()
{
    QFETCH(QString, line);
    QCOMPARE(decodeTableLine(line), line);
}

void TestTableFile::roundTrip_data()
{
    QTest::addColumn<TableProperties>("properties");
    QTest::addColumn<QByteArray>("settingsLine"); // as the file holds it

    TableProperties p;
    p.rows = u"2"_s;
    p.columns = u"3"_s;
    p.width = u"640"_s;
    p.widthPercent = false;
    p.height = u"75"_s;
    p.border = u"2"_s;
    p.borderColor = u"00FF00"_s;
    p.backgroundColor = u"NAVY"_s;
    p.cellPadding = u"4"_s;
    p.cellSpacing = u"5"_s;
    p.align = TableAlign::Right;
    p.emptyCellFiller = false;
    p.lineBreaksAsBr = false;
    // The expected line is given as bytes, because it is compared with the file before anything is
    // decoded.
    QTest::newRow("colour background")
        << p
        << QByteArray(
               "Width=\"640\" Height=\"75%\" Col=\"2\" Row=\"3\" CellPadding=\"4\" CellSpacing=\"5\" "
               "Szokoz=\"0\" BR=\"0\" Align=\"Right\" Border=\"2\" BorderColor=\"00FF00\" BgColor=\"NAVY\"");

    p.backgroundIsImage = true;
    p.backgroundImage = u"képek/hatter.gif"_s;
    p.heightPercent = false;
    p.align = TableAlign::Center;
    p.emptyCellFiller = true;
    p.border.clear();
    // The é in the picture's path is the single byte e9, as in the cells.
    QTest::newRow("image background")
        << p
        << QByteArray("Width=\"640\" Height=\"75\" Col=\"2\" Row=\"3\" CellPadding=\"4\" CellSpacing=\"5\" "
                      "Szokoz=\"1\" BR=\"0\" Align=\"Center\" Border=\"\" BorderColor=\"00FF00\" "
                      "BackGround=\"k\xe9pek/hatter.gif\"");
    p.align = TableAlign::Left;
    p.width.clear();
    p.widthPercent = true;
    // With the box empty and the percent flag on, the sign stands alone; it must be read back as
    // an empty box with the flag still on.
    QTest::newRow("left, empty width")
        << p
        << QByteArray("Width=\"%\" Height=\"75\" Col=\"2\" Row=\"3\" CellPadding=\"4\" CellSpacing=\"5\" "
                      "Szokoz=\"1\" BR=\"0\" Align=\"Left\" Border=\"\" BorderColor=\"00FF00\" "
                      "BackGround=\"k\xe9pek/hatter.gif\"");
    // This line is plain ASCII, so the conversion to Latin-1 loses nothing.
    QTest::newRow("new table") << TableProperties() << kDefaultSettings.toLatin1();
}

void TestTableFile::roundTrip()
{
    QFETCH(TableProperties, properties);
    QFETCH(QByteArray, settingsLine);

    TableModel saved;
    saved.setProperties(properties);
    // Each text tests a different danger: a break inside, at the end or with nothing else around
    // it, an empty cell, characters outside the code page, a bare ESC, and a text that looks like
    // the marker line.
    const QStringList texts{u"Árvíztűrő tükörfúrógép"_s,
                            u"két\r\nsor"_s,
                            QString(),
                            u"vége\r\n"_s,
                            u"\r\n\r\n"_s,
                            u"→ 😀 \x1B"_s,
                            u";:"_s,
                            u"<b>&nbsp;</b>"_s};
    int i = 0;
    for (int c = 0; c < saved.columnCount(); ++c) {
        // The counter runs on across the columns. A table of 2 by 3 takes the first six texts, and
        // the 4 by 4 one goes through the eight twice.
        for (int r = 0; r < saved.rowCount(); ++r, ++i) {
            saved.setText(c, r, texts.at(i % texts.size()));
            // Formats go to every second cell, so a text line taken for a format line, or the
            // reverse, shifts everything after it and is seen.
            saved.setFormat(c, r, i % 2 ? u" Align=\"Left\" BgColor=\"#FF0000\""_s : QString());
        }
    }
    const QString file = path(u"korbe.tbl"_s);
    QVERIFY(tablaFajlbaIr(file, saved));

    const QByteArray bytes = readBytes(file);
    QVERIFY(bytes.startsWith(m_header));
    // The settings are checked as written before loading, since a writer and a reader with the
    // same mistake would agree with each other.
    QCOMPARE(fileLines(bytes.mid(m_header.size())).first(), settingsLine);

    // The target holds old text, formats and a colour, so whatever loading leaves behind breaks
    // the comparisons.
    TableModel loaded = previousTable();
    const TableReadResult result = tablaFajlbolOlvas(file, loaded);
    QCOMPARE(result.status, TableReadResult::Status::Loaded);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(loaded.fileName(), file);
    QVERIFY(!loaded.isChanged());
    compareCells(loaded, saved);
    // The expected properties are the saved ones after the changes that storing and reading make.
    TableProperties expected = properties;
    // Only the chosen kind of background is stored.
    if (expected.backgroundIsImage)
        expected.backgroundColor.clear();
    else
        expected.backgroundImage.clear();
    // Names are read without regard to case; the image path keeps its letters (case-sensitive file systems).
    expected.borderColor = expected.borderColor.toLower();
    // The background colour is read in upper case and the border colour in lower case: 00FF00 as a
    // border returns as 00ff00.
    expected.backgroundColor = expected.backgroundColor.toUpper();
    QCOMPARE(loaded.properties(), expected);
}

// Whatever the boxes hold comes back from the file as it was (values are read lower-cased, so these are):
// a quote or '>' would end a value early, a setting's name inside an earlier value would be found instead
// of the setting, and a background picture's name was once looked for inside the word "BackGround".
void TestTableFile::settingValuesKept_data()
{
    QTest::addColumn<TableProperties>("properties");

    // Takes a pointer to one of the boxes and fills that one, leaving the rest at their defaults,
    // so a failing row points to a single setting.
    const auto with = [](QString TableProperties::*box, const QString &value) {
        TableProperties p;
        p.*box = value;
        return p;
    };
    // A rows or columns box without a number is a legal state of the properties, and its text must
    // survive although no grid can be made from it.
    QTest::newRow("quote in the rows box") << with(&TableProperties::rows, u"w\""_s);
    QTest::newRow("single quote and quote") << with(&TableProperties::columns, u"'a\"b'"_s);
    QTest::newRow("'>' in the width box") << with(&TableProperties::width, u"5>4"_s);
    // A reader that merely searched for "col=" would find it here, before the real setting.
    QTest::newRow("a later setting's name in the width box") << with(&TableProperties::width, u"col=3"_s);
    QTest::newRow("br in the columns box") << with(&TableProperties::columns, u"abr"_s);
    QTest::newRow("bordercolor in the border box") << with(&TableProperties::border, u"bordercolor"_s);
    QTest::newRow("every name in the cell padding")
        << with(&TableProperties::cellPadding,
                u"width height col row cellpadding cellspacing szokoz br align border bordercolor bgcolor "
                "background"_s);
    QTest::newRow("line break in the border colour") << with(&TableProperties::borderColor, u"a\r\nb"_s);
    // An escaped CR's letter and the text after it must not spell a setting name the reader would find.
    QTest::newRow("CR then the rest of a name, before that setting")
        << with(&TableProperties::height, u"\row=\"r\""_s);
    // The value itself looks like an escape for A; it has to come back as these five characters.
    QTest::newRow("escape character in the cell spacing")
        << with(&TableProperties::cellSpacing, u"\x1Bu41;"_s);
    QTest::newRow("lone surrogate in the cell padding")
        << with(&TableProperties::cellPadding, QString(QChar(0xD800)));
    // The colour is read upper-cased; a lone surrogate after a letter that changes case stays what it was.
    QTest::newRow("lone surrogate after a letter read upper-cased")
        << with(&TableProperties::backgroundColor, u"A"_s + QChar(0xD800) + u"B"_s);
    // The sign in the middle belongs to the value and one at the end is the unit, so both states
    // of the flag are tried.
    TableProperties p = with(&TableProperties::height, u"5%0"_s);
    p.heightPercent = false;
    QTest::newRow("percent sign inside the height box") << p;
    p.heightPercent = true;
    QTest::newRow("percent sign inside the height box, and the unit") << p;

    // The single letters D and b also occur in the word BackGround. The other names hold a
    // setting's name, a quote with '>', or a path made of setting names.
    for (const QString &image : {u"D"_s, u"b"_s, u"Background.GIF"_s, u"a\"b>.gif"_s, u"col/row.png"_s}) {
        TableProperties q;
        q.backgroundIsImage = true;
        q.backgroundImage = image;
        QTest::addRow("background picture %s", qPrintable(image)) << q;
    }
}

void TestTableFile::settingValuesKept()
{
    QFETCH(TableProperties, properties);

    TableModel saved;
    saved.setProperties(properties);
    const QString file = path(u"ertekek.tbl"_s);
    QVERIFY(tablaFajlbaIr(file, saved));
    TableModel loaded = previousTable();
    const TableReadResult result = tablaFajlbolOlvas(file, loaded);
    // The rows with no number in a size box report an invalid count, so the status is not fixed
    // here; the settings are read in either case.
    QVERIFY(result.status != TableReadResult::Status::ReadError);
    QCOMPARE(loaded.properties(), properties);
}

// A hand-edited value with capitals is read lower-cased; a lone surrogate after them stays.
void TestTableFile::loneSurrogateReadLowerCased()
{
    const QString file = path(u"kezzel.tbl"_s);
    // The file ends after the settings line. The one cell it announces has no lines of its own and
    // is empty, which still counts as loaded.
    QVERIFY(writeBytes(file, headerBytes() + "Col=\"1\" Row=\"1\" Border=\"AB\x1B"
                                             "udc00;C\"\r\n"));
    TableModel loaded;
    QCOMPARE(tablaFajlbolOlvas(file, loaded).status, TableReadResult::Status::Loaded);
    // AB and C become small letters, while the escape between them turns into the single unit DC00
    // and is left alone.
    QCOMPARE(loaded.properties().border, u"ab"_s + QChar(0xDC00) + u"c"_s);
}

void TestTableFile::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TableProperties>("properties");
    QTest::addColumn<QStringList>("cells"); // text and format of each cell, column by column

    TableProperties p;
    p.rows = u"2"_s;    // Col="2"
    p.columns = u"5"_s; // Row="5"
    p.width = u"80"_s;
    p.widthPercent = false;
    p.height = u"50"_s;
    p.cellPadding = u"3"_s;
    p.cellSpacing = u"1"_s;
    p.emptyCellFiller = false;
    p.align = TableAlign::Center;
    p.border = u"2"_s;
    p.borderColor = u"navy"_s;
    p.backgroundColor = u"FFCC00"_s;
    QStringList cells;
    // Text and format alternate, down each column: five columns of two rows make twenty strings.
    // The last cell alone has a format, so a file read in the wrong order puts it elsewhere.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 2; ++r)
            cells << u"c%1r%2"_s.arg(c).arg(r) << (c == 4 && r == 1 ? u" Align=\"Right\""_s : QString());
    }
    QTest::newRow("Col holds the rows") << u"swapped.tbl"_s << p << cells;

    // Starts again from the defaults, so nothing of the row before is carried over.
    p = TableProperties();
    p.rows = u"1"_s;
    p.columns = u"2"_s;
    p.lineBreaksAsBr = false;
    p.align = TableAlign::Left;
    p.backgroundColor.clear();
    // Lines that start with a semicolon are comments before the marker. After it they are cell
    // text, as ";második" shows.
    QTest::newRow("comment lines before the marker, extra lines after the cells")
        << u"comments.tbl"_s << p
        << QStringList{u"Árvíztűrő tükörfúrógép"_s, QString(), u";második"_s, u" BgColor=\"#00FF00\""_s};

    p = TableProperties();
    p.rows = u"2"_s;
    p.columns = u"2"_s;
    p.align = TableAlign::Right;
    p.border = u"1"_s;
    // The file stops after the second cell's text, and the missing lines are read as empty strings
    // up to the size the settings ask for.
    QTest::newRow("missing lines at the end")
        << u"truncated.tbl"_s << p << QStringList{u"első"_s,    u" vAlign=\"Top\""_s,
                                                  u"második"_s, QString(),
                                                  QString(),    QString(),
                                                  QString(),    QString()};

    p = TableProperties();
    p.rows = u"1"_s;
    p.columns = u"1"_s;
    p.backgroundIsImage = true;
    p.backgroundImage = u"Kepek/Hatter.JPG"_s;
    QTest::newRow("image path keeps its letters") << u"image.tbl"_s << p << QStringList{u"Kép"_s, QString()};

    // Sixteen cells with a text and a format each give 32 empty strings.
    QTest::newRow("new table") << u"new4x4.tbl"_s << TableProperties() << QStringList(32, QString());
}

void TestTableFile::fixtures()
{
    QFETCH(QString, file);
    QFETCH(TableProperties, properties);
    QFETCH(QStringList, cells);

    TableModel model = previousTable();
    const TableReadResult result = tablaFajlbolOlvas(kFixtures + file, model);
    QCOMPARE(result.status, TableReadResult::Status::Loaded);
    QCOMPARE(model.properties(), properties);
    // The boxes hold text and the grid holds numbers; here the two must agree.
    QCOMPARE(model.rowCount(), properties.rows.toInt());
    QCOMPARE(model.columnCount(), properties.columns.toInt());
    QStringList actual;
    // Walks the cells in the order of the file, which is also the order of the expected list.
    for (int c = 0; c < model.columnCount(); ++c)
        for (int r = 0; r < model.rowCount(); ++r)
            actual << model.text(c, r) << model.format(c, r);
    QCOMPARE(actual, cells);
    QCOMPARE(model.fileName(), kFixtures + file);
    QVERIFY(!model.isChanged());
}

void TestTableFile::emptyBackgroundClearsThePreviousOne()
{
    TableModel model = previousTable();
    // The previous table already has a colour, so with the picture added both boxes are full
    // before the load.
    TableProperties p = model.properties();
    p.backgroundIsImage = true;
    p.backgroundImage = u"regi.png"_s;
    model.setProperties(p);
    // BgColor="" names neither a colour nor an image: both boxes are emptied, the kind stays.
    QCOMPARE(tablaFajlbolOlvas(kFixtures + u"new4x4.tbl"_s, model).status, TableReadResult::Status::Loaded);
    QVERIFY(model.properties().backgroundColor.isEmpty());
    QVERIFY(model.properties().backgroundImage.isEmpty());
}

void TestTableFile::bothBackgroundsNamedReadAsThePicture()
{
    const QString file = path(u"mindketto.tbl"_s);
    QVERIFY(writeBytes(file,
                       headerBytes() + "Col=\"1\" Row=\"1\" BgColor=\"NAVY\" BackGround=\"hatter.png\"\r\n"));
    TableModel loaded;
    QCOMPARE(tablaFajlbolOlvas(file, loaded).status, TableReadResult::Status::Loaded);
    // Taking the loaded properties as the base limits this comparison to the background; the other
    // settings are not judged here.
    TableProperties expected = loaded.properties();
    expected.backgroundIsImage = true;
    expected.backgroundImage = u"hatter.png"_s;
    expected.backgroundColor.clear();
    QCOMPARE(loaded.properties(), expected);
    // What was read is what a save keeps.
    QVERIFY(tablaFajlbaIr(file, loaded));
    // A fresh model, so the second load cannot lean on what the first one left.
    TableModel again;
    QCOMPARE(tablaFajlbolOlvas(file, again).status, TableReadResult::Status::Loaded);
    QCOMPARE(again.properties(), loaded.properties());
}

void TestTableFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TableReadResult::Status>("status");
    QTest::addColumn<int>("rows"); // grid size afterwards
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("rowsBox");

    using S = TableReadResult::Status;
    const QByteArray header = headerBytes();
    // The first argument is the number of rows, since it goes into Col. Border is 7 where
    // previousTable() has 9, which shows afterwards whether the settings were taken.
    const auto settings = [](const char *col, const char *row) {
        return QByteArray("Width=\"100%\" Height=\"100%\" Col=\"") + col + "\" Row=\"" + row +
               "\" CellPadding=\"0\" CellSpacing=\"0\" Szokoz=\"1\" BR=\"1\" Align=\" \" Border=\"7\" "
               "BorderColor=\"\" BgColor=\"\"\r\n";
    };
    // previousTable() is 5 columns by 6 rows: a refused side keeps that size.
    QTest::newRow("empty file") << QByteArray() << S::NoMarker << 6 << 5 << u"6"_s;
    // Cutting four bytes removes the marker and its line end but leaves the comment lines in front
    // of it.
    QTest::newRow("no marker") << header.left(header.size() - 4) + settings("1", "1") + "a\r\n\r\n"
                               << S::NoMarker << 6 << 5 << u"6"_s;
    // The marker has to fill its line exactly; one blank after it is enough to miss it.
    QTest::newRow("marker with blanks is no marker")
        << QByteArray(";: \r\n") + settings("1", "1") << S::NoMarker << 6 << 5 << u"6"_s;
    QByteArray garbage;
    // The same bytes on each run. Neighbouring bytes differ by 239 modulo 256, while ';' followed
    // by ':' would need a difference of 255, so the marker cannot arise by chance.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    QTest::newRow("binary garbage") << garbage << S::NoMarker << 6 << 5 << u"6"_s;
    // The length is given because the first byte is zero; without it the literal would be taken as
    // empty.
    QTest::newRow("garbage after the marker")
        << header + QByteArray("\x00\xff\x9a=\x01\x02\"", 7) << S::Loaded << 1 << 1 << u"1"_s;
    // Without sizes in the settings the table becomes a single cell.
    QTest::newRow("nothing after the marker") << header << S::Loaded << 1 << 1 << u"1"_s;
    // The two sides are judged separately: the rows stay at 6 while the columns become 3, and the
    // box keeps the text "abc" that was refused.
    QTest::newRow("rows not a number")
        << header + settings("abc", "3") << S::InvalidCount << 6 << 3 << u"abc"_s;
    QTest::newRow("columns not a number")
        << header + settings("2", "3x") << S::InvalidCount << 2 << 5 << u"2"_s;
    QTest::newRow("negative rows") << header + settings("-2", "3") << S::InvalidCount << 6 << 3 << u"-2"_s;
    QTest::newRow("a million rows") << header + settings("1000000", "1") << S::InvalidCount << 6 << 1
                                    << u"1000000"_s;
    // Each side is a proper number but together they ask for 25 million cells, so both are refused
    // and the grid stays 6 by 5.
    QTest::newRow("too many cells") << header + settings("5000", "5000") << S::InvalidCount << 6 << 5
                                    << u"5000"_s;
    // Twenty digits do not fit into 64 bits, so this must be refused as a count and not wrap round
    // to some other number.
    QTest::newRow("past qint64") << header + settings("99999999999999999999", "1") << S::InvalidCount << 6
                                 << 1 << u"99999999999999999999"_s;
    // Zero is a valid count. The lines after the settings belong to no cell and are passed over.
    QTest::newRow("zero rows reads no cells") << header + settings("0", "3") + "x\r\ny\r\n"
                                              << S::Loaded << 0 << 3 << u"0"_s;
    QByteArray lf = header + settings("1", "2") + "a\r\n\r\nb\r\n\r\n";
    // Replaces the line ends of the header too, so the marker must also be found between bare LFs.
    lf.replace("\r\n", "\n");
    QTest::newRow("LF line ends") << lf << S::Loaded << 1 << 2 << u"1"_s;
}

void TestTableFile::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TableReadResult::Status, status);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, rowsBox);

    const QString file = path(u"rossz.tbl"_s);
    QVERIFY(writeBytes(file, bytes));
    // Kept unaltered for the comparison with a file that has no marker.
    const TableModel before = previousTable();
    TableModel model = before;
    model.setFileName(u"elozo.tbl"_s);
    const TableReadResult result = tablaFajlbolOlvas(file, model);
    QCOMPARE(result.status, status);
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.columnCount(), columns);
    QCOMPARE(model.properties().rows, rowsBox);
    // The model starts out changed, so the flag was cleared by the read, whatever the status.
    QVERIFY(!model.isChanged());

    switch (status) {
    case TableReadResult::Status::NoMarker:
        // Nothing of the table changes.
        QVERIFY(result.message.isEmpty());
        QCOMPARE(model.properties(), before.properties());
        QCOMPARE(model.fileName(), u"elozo.tbl"_s);
        compareCells(model, before);
        break;
    case TableReadResult::Status::InvalidCount:
        // The settings are taken, the cells are emptied.
        QCOMPARE(result.message, kInvalidCount);
        QCOMPARE(model.properties().border, u"7"_s);
        QCOMPARE(model.fileName(), file);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                QVERIFY(model.text(c, r).isEmpty() && model.format(c, r).isEmpty());
        break;
    case TableReadResult::Status::Loaded:
        QVERIFY(result.message.isEmpty());
        QCOMPARE(model.fileName(), file);
        // Among the rows that load, one row by two columns belongs to the LF file alone; its
        // second text is the second column's, not a second row's.
        if (rows == 1 && columns == 2) {
            QCOMPARE(model.text(0, 0), u"a"_s);
            QCOMPARE(model.text(1, 0), u"b"_s);
        }
        break;
    case TableReadResult::Status::ReadError:
        // The file was written a moment ago, so a read error here means the reader is wrong and
        // not the data.
        QFAIL("a file that exists must be readable");
    }
}

void TestTableFile::unreadableFileChangesNothing()
{
    // One path does not exist and the other is a folder, which cannot be opened as a file.
    for (const QString &file : {path(u"nincs.tbl"_s), m_dir.path()}) {
        TableModel model = previousTable();
        model.setFileName(u"elozo.tbl"_s);
        const TableReadResult result = tablaFajlbolOlvas(file, model);
        QCOMPARE(result.status, TableReadResult::Status::ReadError);
        // A read error brings a message, unlike a missing marker, which is reported by the status
        // alone.
        QVERIFY(!result.message.isEmpty());
        QVERIFY(model.isChanged()); // nothing was loaded, so the edits are still unsaved
        QCOMPARE(model.fileName(), u"elozo.tbl"_s);
        compareCells(model, previousTable());
    }
}

void TestTableFile::writeFailure()
{
    TableModel model = previousTable();
    // A bystander in the same folder: the failed saves must leave its contents alone.
    const QString target = path(u"megvan.tbl"_s);
    QVERIFY(writeBytes(target, "eredeti"));
    QString error;
    // The folders on this path do not exist and the writer does not create them.
    QVERIFY(!tablaFajlbaIr(path(u"nincs/ilyen/mappa.tbl"_s), model, &error));
    QCOMPARE(error, u"Hiba történt a tábla mentésekor. Kérlek próbáld majd meg újra a mentést!"_s);
    // After a failed save the edits must still count as unsaved, or closing the table would lose
    // them without a question.
    QVERIFY(model.isChanged());
    QVERIFY(!tablaFajlbaIr(m_dir.path(), model, &error)); // a folder of that name
    QVERIFY(!error.isEmpty());
    QVERIFY(model.isChanged());
    QCOMPARE(readBytes(target), QByteArray("eredeti"));
}

void TestTableFile::saveAsName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::newRow("no extension") << u"/x/tabla"_s << u"/x/tabla.tbl"_s;
    QTest::newRow(".tbl kept") << u"/x/tabla.tbl"_s << u"/x/tabla.tbl"_s;
    // The extension is compared with regard to case, so .TBL is not recognised and .tbl is added
    // after it.
    QTest::newRow("capitals get another") << u"/x/tabla.TBL"_s << u"/x/tabla.TBL.tbl"_s;
    QTest::newRow("other extension") << u"/x/tabla.txt"_s << u"/x/tabla.txt.tbl"_s;
}

void TestTableFile::saveAsName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    // Works on the name alone; the folder /x need not exist.
    QCOMPARE(tableSaveAsName(chosen), name);
}

void TestTableFile::exitQuestion()
{
    // A table without a file name gets its own wording; a named one is asked about with its path
    // on a line of its own.
    QCOMPARE(unsavedTableQuestion(QString()),
             u"Kilépés előtt mented az aktuális, még nem mentett táblázat állapotát?"_s);
    QCOMPARE(unsavedTableQuestion(u"/home/a/t.tbl"_s),
             u"Kilépés előtt mented az alábbi nevű, aktuális táblázatot?:\r\n/home/a/t.tbl"_s);
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
