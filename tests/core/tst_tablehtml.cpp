// The table as HTML: the exact lines, the table tag's attributes, cell contents and line breaks, and the
// checks with their messages and order.

#include "tablehtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Runs tablazatKeszit and tablePreviewPage on small TableModels and compares their results with
// literal strings. The data functions fill rows of TableProperties or cell texts, and the test
// function of the same name fetches each row, builds a model and checks the tag, the cell or the
// messages. Image cases depend on the temporary folder and the one image file that initTestCase
// creates, so they hold only after it has run. The macro registers TableProperties as a meta type,
// which lets it travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(pelvo::TableProperties)

namespace {

// The messages are compared whole, so a change to the wording, punctuation or spacing in the table
// code has to be repeated here. The third word also serves as a row name in checks_data.
const QString kRows = u"A megadott sor szám értéke érvénytelen! Kérem javítani!"_s;
const QString kColumns = u"A megadott oszlop szám értéke érvénytelen! Kérem javítani!"_s;
const QString kBorder = u"A megadott keret értéke érvénytelen! Kérem javítani!"_s;
const QString kPadding = u"A megadott cellamargó értéke érvénytelen! Kérem javítani!"_s;
const QString kSpacing = u"A megadott cellatávolság értéke érvénytelen! Kérem javítani!"_s;
const QString kWidth = u"A megadott táblaszélesség értéke érvénytelen! Kérem javítani!"_s;
const QString kHeight = u"A megadott táblamagasság értéke érvénytelen! Kérem javítani!"_s;

// The path goes in as the folder joined with the typed name, so callers pass m_folder +
// "kepek/nincs.png" and not the typed part alone.
QString missingImage(const QString &path)
{
    return u"A táblázat háttérképe nem található a következő elérési úton:\r\n"_s + path +
           u"\r\n\r\n Kérem javítani!"_s;
}

TableModel modelWith(const TableProperties &p)
{
    TableModel model;
    model.setProperties(p);
    return model;
}

} // namespace

class TestTableHtml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newTableLineForLine();
    void tableTag_data();
    void tableTag();
    void previewImagePath();
    void cells_data();
    void cells();
    void breakStateRunsAcrossTheRow();
    void checks_data();
    void checks();
    void checksIgnoreCellTexts();
    void previewPage();

private:
    // Owns the folder on disk and removes it when the test object is destroyed, so paths built
    // from it are good only while the tests run.
    QTemporaryDir m_dir;
    QString m_folder; // the document's folder, ending in '/'
};

// QTest calls this before every other slot and runs none of them if it fails, so later tests can
// rely on m_folder and the image.
void TestTableHtml::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QTemporaryDir gives the path without a final slash. The tests join names directly to
    // m_folder, so the slash has to be added here.
    m_folder = m_dir.path() + u'/';
    QVERIFY(QDir(m_folder).mkpath(u"kepek"_s));
    // Opening for writing creates an empty file, and the destructor closes it. Zero bytes are
    // enough because the checks accept the image without reading a picture from it.
    QFile image(m_folder + u"kepek/hatter.png"_s);
    QVERIFY(image.open(QIODevice::WriteOnly));
}

void TestTableHtml::newTableLineForLine()
{
    // A default model is four by four with every cell empty, has percent sizes, and writes no
    // Align, Border or background attribute.
    const TableHtmlResult result = tablazatKeszit(TableModel(), false, m_folder);
    QVERIFY(result.ok);
    QVERIFY(result.messages.isEmpty());
    const QString row = u"<tr>"_s + u"<td>&nbsp;</td>"_s.repeated(4) + u"</tr>"_s;
    const QStringList expected{
        u"<Table Width=\"100%\" Height=\"100%\" CellPadding=\"0\" CellSpacing=\"0\">"_s,
        row,
        row,
        row,
        row,
        u"</Table>"_s};
    QCOMPARE(result.lines, expected);
    // text() ends every line with CR LF, the last one included, hence the extra pair after the
    // join.
    QCOMPARE(result.text(), expected.join(u"\r\n"_s) + u"\r\n"_s);
}

void TestTableHtml::tableTag_data()
{
    QTest::addColumn<TableProperties>("properties");
    QTest::addColumn<QString>("tag");

    TableProperties p;
    p.width = u"600"_s;
    // Clearing the flag only drops the percent sign: "600" gives Width="600", where the default
    // gives Width="100%".
    p.widthPercent = false;
    QTest::newRow("width in pt has no unit")
        << p << u"<Table Width=\"600\" Height=\"100%\" CellPadding=\"0\" CellSpacing=\"0\">"_s;

    // With these four boxes empty, the defaults leave a plain tag. The following rows start from
    // this state so that each shows a single attribute.
    p = TableProperties();
    p.width.clear();
    p.height.clear();
    p.cellPadding.clear();
    p.cellSpacing.clear();
    QTest::newRow("empty boxes leave their attributes out") << p << u"<Table>"_s;

    const TableProperties bare = p;
    p.borderColor = u"navy"_s;
    QTest::newRow("border colour name") << p << u"<Table BorderColor=\"navy\">"_s;
    // A six-digit code gets a leading #, while the name "navy" above is written as typed.
    p.borderColor = u"00FF00"_s;
    QTest::newRow("border colour code") << p << u"<Table BorderColor=\"#00FF00\">"_s;

    p = bare;
    p.align = TableAlign::Left;
    QTest::newRow("Bal") << p << u"<Table Align=\"Left\">"_s;
    p.align = TableAlign::Center;
    QTest::newRow("Közép") << p << u"<Table Align=\"Center\">"_s;
    p.align = TableAlign::Right;
    QTest::newRow("Jobb") << p << u"<Table Align=\"Right\">"_s;

    p = bare;
    // Colour and image are both filled in, and backgroundIsImage alone decides which is written.
    // The image must be the existing one, since a missing file would make the result fail.
    p.backgroundColor = u"CCCCCC"_s;
    p.backgroundImage = u"kepek/hatter.png"_s;
    QTest::newRow("background colour chosen") << p << u"<Table BgColor=\"#CCCCCC\">"_s;
    p.backgroundIsImage = true;
    QTest::newRow("background image as typed") << p << u"<Table BackGround=\"kepek/hatter.png\">"_s;

    // Starts from the defaults again and fixes the order of the attributes. "RED" and "ffffff"
    // also show that the case of a colour is kept.
    p = TableProperties();
    p.align = TableAlign::Right;
    p.width = u"80"_s;
    p.height = u"40"_s;
    p.heightPercent = false;
    p.border = u"2"_s;
    p.borderColor = u"RED"_s;
    p.backgroundColor = u"ffffff"_s;
    p.cellPadding = u"3"_s;
    p.cellSpacing = u"4"_s;
    QTest::newRow("every attribute in order")
        << p
        << u"<Table Align=\"Right\" Width=\"80%\" Height=\"40\" Border=\"2\" BorderColor=\"RED\" "
           "BgColor=\"#ffffff\" CellPadding=\"3\" CellSpacing=\"4\">"_s;
}

void TestTableHtml::tableTag()
{
    QFETCH(TableProperties, properties);
    QFETCH(QString, tag);
    const TableHtmlResult result = tablazatKeszit(modelWith(properties), false, m_folder);
    // Stops the row on failure and prints the messages. A failed result has no lines, so first()
    // below must not be reached.
    QVERIFY2(result.ok, qPrintable(result.messages.join(u'\n')));
    QCOMPARE(result.lines.first(), tag);
}

// The document keeps the image path as typed. The preview puts the folder in front, turns
// backslashes into slashes and resolves "..", so kepek\..\kepek\hatter.png ends as
// kepek/hatter.png under m_folder.
void TestTableHtml::previewImagePath()
{
    TableProperties p;
    p.backgroundIsImage = true;
    p.backgroundImage = u"kepek\\..\\kepek\\hatter.png"_s;
    const TableModel model = modelWith(p);
    const TableHtmlResult document = tablazatKeszit(model, false, m_folder);
    const TableHtmlResult preview = tablazatKeszit(model, true, m_folder);
    QVERIFY(document.ok && preview.ok);
    QVERIFY(document.lines.first().contains(u" BackGround=\"kepek\\..\\kepek\\hatter.png\""_s));
    QVERIFY2(preview.lines.first().contains(u" BackGround=\"%1kepek/hatter.png\""_s.arg(m_folder)),
             qPrintable(preview.lines.first()));
}

void TestTableHtml::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("filler");
    QTest::addColumn<bool>("br");
    QTest::addColumn<QString>("cell");

    QTest::newRow("empty with filler") << QString() << QString() << true << true << u"<td>&nbsp;</td>"_s;
    QTest::newRow("empty without filler") << QString() << QString() << false << true << u"<td></td>"_s;
    QTest::newRow("format goes into the tag")
        << u"x"_s << u" Align=\"Right\""_s << true << true << u"<td Align=\"Right\">x</td>"_s;
    QTest::newRow("nothing escaped") << u"<b>a & b</b>"_s << QString() << true << true
                                     << u"<td><b>a & b</b></td>"_s;
    // CR makes the break and the LF right after it adds none, so the pair counts once. With BR off
    // the break characters vanish and nothing takes their place.
    QTest::newRow("two lines, BR on") << u"a\r\nb"_s << QString() << true << true << u"<td>a<BR>b</td>"_s;
    QTest::newRow("two lines, BR off") << u"a\r\nb"_s << QString() << true << false << u"<td>ab</td>"_s;
    QTest::newRow("ends with a break") << u"a\r\n"_s << QString() << true << true << u"<td>a<BR></td>"_s;
    QTest::newRow("empty line between")
        << u"a\r\n\r\nb"_s << QString() << true << true << u"<td>a<BR><BR>b</td>"_s;
    QTest::newRow("lone LF after text") << u"a\nb"_s << QString() << true << true << u"<td>a<BR>b</td>"_s;
    // An LF gives a break only when it does not follow one. Here the first LF follows "a" and
    // writes <BR>, the second follows that break and is dropped. In "a\r\n\r\nb" each CR writes
    // its own, which gives two.
    QTest::newRow("LF LF is one break") << u"a\n\nb"_s << QString() << true << true << u"<td>a<BR>b</td>"_s;
    QTest::newRow("lone CR") << u"a\rb"_s << QString() << true << true << u"<td>a<BR>b</td>"_s;
    QTest::newRow("leading LF") << u"\nb"_s << QString() << true << true << u"<td><BR>b</td>"_s;
    QTest::newRow("Hungarian text") << u"Árvíztűrő tükörfúrógép"_s << QString() << true << true
                                    << u"<td>Árvíztűrő tükörfúrógép</td>"_s;
}

void TestTableHtml::cells()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(bool, filler);
    QFETCH(bool, br);
    QFETCH(QString, cell);

    TableProperties p;
    // One row and one column give exactly three lines: the table tag, the single row at index 1
    // and the closing tag.
    p.rows = u"1"_s;
    p.columns = u"1"_s;
    p.emptyCellFiller = filler;
    p.lineBreaksAsBr = br;
    TableModel model = modelWith(p);
    model.setText(0, 0, text);
    model.setFormat(0, 0, format);
    const TableHtmlResult result = tablazatKeszit(model, false, m_folder);
    QVERIFY(result.ok);
    QCOMPARE(result.lines.size(), 3);
    QCOMPARE(result.lines.at(1), u"<tr>"_s + cell + u"</tr>"_s);
}

void TestTableHtml::breakStateRunsAcrossTheRow()
{
    TableProperties p;
    p.rows = u"2"_s;
    p.columns = u"2"_s;
    TableModel model = modelWith(p);
    // setText takes the column first, then the row. The CR ends the first cell in the "after a
    // break" state, which carries into the next cell of that row and is reset at the next row.
    model.setText(0, 0, u"a\r"_s);
    model.setText(1, 0, u"\nb"_s); // the LF follows a break: no second <BR>
    model.setText(0, 1, u"\nc"_s); // a new row starts as after text
    const TableHtmlResult result = tablazatKeszit(model, false, m_folder);
    QVERIFY(result.ok);
    QCOMPARE(result.lines.at(1), u"<tr><td>a<BR></td><td>b</td></tr>"_s);
    QCOMPARE(result.lines.at(2), u"<tr><td><BR>c</td><td>&nbsp;</td></tr>"_s);
}

void TestTableHtml::checks_data()
{
    QTest::addColumn<TableProperties>("properties");
    QTest::addColumn<QStringList>("messages");

    const TableProperties ok;
    TableProperties p = ok;
    p.rows.clear();
    p.columns = u"x"_s;
    p.border = u"x"_s;
    // Columns and border are wrong too, yet only the rows message appears: the first failed box
    // ends the box checks.
    QTest::newRow("empty rows: only the rows message") << p << QStringList{kRows};
    p = ok;
    p.rows = u"0"_s;
    QTest::newRow("zero rows") << p << QStringList{kRows};
    p.rows = u"2.5"_s;
    QTest::newRow("rows not whole") << p << QStringList{kRows};
    p.rows = u"20000"_s;
    QTest::newRow("rows past the bound") << p << QStringList{kRows};
    p = ok;
    p.columns = u"0"_s;
    p.height = u"x"_s;
    QTest::newRow("zero columns, then nothing more") << p << QStringList{kColumns};
    p = ok;
    // Neither number is refused alone for its form, but 5000 x 5000 is 25,000,000 cells. The
    // product is reported with the columns message.
    p.rows = u"5000"_s;
    p.columns = u"5000"_s;
    QTest::newRow("too many cells") << p << QStringList{kColumns};

    // The array order is the order of the checks, which differs from the order of the attributes
    // in the tag. Moving an entry breaks the "before later boxes" rows.
    const std::pair<QString TableProperties::*, QString> boxes[] = {
        {&TableProperties::border, kBorder},       {&TableProperties::cellPadding, kPadding},
        {&TableProperties::cellSpacing, kSpacing}, {&TableProperties::width, kWidth},
        {&TableProperties::height, kHeight},
    };
    // Each box alone, and with every later box also wrong: the first message only.
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        p = ok;
        // The text is a digit one and a capital letter O, so it looks like ten but is no number.
        p.*boxes[i].first = u"1O"_s;
        QTest::addRow("%s alone", qPrintable(boxes[i].second.section(u' ', 2, 2)))
            << p << QStringList{boxes[i].second};
        // For border, the four later boxes all become "%" and still only the border message is
        // expected. For height, the last entry, the loop does not run and both rows test the same
        // input.
        for (std::size_t j = i + 1; j < std::size(boxes); ++j)
            p.*boxes[j].first = u"%"_s;
        QTest::addRow("%s before later boxes", qPrintable(boxes[i].second.section(u' ', 2, 2)))
            << p << QStringList{boxes[i].second};
    }

    p = ok;
    // These boxes are looser than rows and columns: a sign is accepted, and an empty box passes
    // because its attribute is left out.
    p.border = u"-1"_s;
    p.cellPadding.clear();
    p.width = u"+5"_s;
    QTest::newRow("signed and empty boxes pass") << p << QStringList();

    p = ok;
    p.backgroundIsImage = true;
    p.backgroundImage = u"kepek/nincs.png"_s;
    const QString missing = missingImage(m_folder + u"kepek/nincs.png"_s);
    QTest::newRow("missing image") << p << QStringList{missing};
    // The image check runs even after a box has failed, and its message comes last. At most two
    // messages can therefore appear in these rows: one for a box, one for the image.
    p.rows.clear();
    QTest::newRow("missing image after a failed check") << p << QStringList{kRows, missing};
    // The file nincs.png does not exist, but with the colour kind selected it is not looked for.
    // The wrong width keeps a message in the list, so the row shows that nothing is added to it.
    p = ok;
    p.width = u"x"_s;
    p.backgroundImage = u"nincs.png"_s;
    QTest::newRow("colour kind: image not checked") << p << QStringList{kWidth};
    p.backgroundIsImage = true;
    p.backgroundImage = u"kepek/hatter.png"_s;
    QTest::newRow("existing image passes") << p << QStringList{kWidth};
}

void TestTableHtml::checks()
{
    QFETCH(TableProperties, properties);
    QFETCH(QStringList, messages);
    const TableHtmlResult result = tablazatKeszit(modelWith(properties), false, m_folder);
    QCOMPARE(result.messages, messages);
    // ok has to agree with the message list: true exactly when the list is empty.
    QCOMPARE(result.ok, messages.isEmpty());
    if (!result.ok) {
        QVERIFY(result.lines.isEmpty());
        QVERIFY(result.text().isEmpty());
    }
}

void TestTableHtml::checksIgnoreCellTexts()
{
    TableModel model;
    // Column 3, row 3 is the last cell of the default four by four table. Its row is at index 4
    // because the table tag takes index 0.
    model.setText(3, 3, u"utolsó\r\n"_s);
    // The format is copied into the td tag unchecked, so a width that is not a number still gives
    // a good result.
    model.setFormat(3, 3, u" Width=\"sok\""_s);
    const TableHtmlResult result = tablazatKeszit(model, false, m_folder);
    QVERIFY(result.ok);
    QCOMPARE(result.lines.at(4),
             u"<tr>"_s + u"<td>&nbsp;</td>"_s.repeated(3) + u"<td Width=\"sok\">utolsó<BR></td></tr>"_s);
}

void TestTableHtml::previewPage()
{
    TableProperties p;
    p.rows = u"1"_s;
    p.columns = u"1"_s;
    p.backgroundIsImage = true;
    p.backgroundImage = u"kepek/hatter.png"_s;
    const TableHtmlResult result = tablePreviewPage(modelWith(p), m_folder);
    QVERIFY(result.ok);
    // The adjacent literals are joined before arg() is applied, so %1 is replaced in the whole
    // page. The image path is the full one, as in any preview.
    QCOMPARE(result.text(),
             u"<HTML>\r\n<BODY>\r\n<Table Width=\"100%\" Height=\"100%\" BackGround=\"%1kepek/hatter.png\" "
             "CellPadding=\"0\" CellSpacing=\"0\">\r\n<tr><td>&nbsp;</td></tr>\r\n</Table>\r\n</BODY>\r\n"
             "</HTML>\r\n"_s.arg(m_folder));

    p.backgroundImage = u"nincs.png"_s;
    const TableHtmlResult failed = tablePreviewPage(modelWith(p), m_folder);
    // A failed check leaves no page at all, not even the HTML and BODY lines around the table.
    QVERIFY(!failed.ok);
    QVERIFY(failed.lines.isEmpty());
    QCOMPARE(failed.messages, QStringList{missingImage(m_folder + u"nincs.png"_s)});
}

// The main function creates a QCoreApplication only, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTableHtml)
#include "tst_tablehtml.moc"
