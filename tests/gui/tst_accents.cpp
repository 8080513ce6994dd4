// The accent actions with the remembered last letter, the character table's two grids, and the accent
// conversion of a selection or of the whole document.

#include "accentcommands.h"
#include "document.h"
#include "editcommands.h"
#include "tablecommands.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "findcontrol.h"

using namespace pelvo;

namespace {

// Each CR LF counts as two characters, so the accented word starts at index 16: 6 + 2 for the
// first line and 6 + 2 for the second. Tests edit a copy, QString(Page), since insert and replace
// change the string in place.
const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\nÁrvíztűrő tükörfúrógép\r\n</BODY>\r\n</HTML>\r\n");
// Has to stay below Page: globals of one source file are initialised in the order they stand.
const qint64 Word = Page.indexOf(QStringLiteral("Árvíztűrő"));

// Turns a character code into a cell of a grid 16 columns wide whose first cell is code 33. Code
// 245 leaves 212, so row 13, column 4; code 169 leaves 136, so row 8, column 8. A code below 33
// would give a negative column.
void clickCode(QTableWidget *grid, int code, bool twice = false)
{
    const int row = (code - 33) / 16;
    const int column = (code - 33) % 16;
    // visualRect is measured in the viewport as scrolled now, so the cell must be in view before
    // its middle is taken, or the click could miss the grid.
    grid->scrollTo(grid->model()->index(row, column));
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Tests run the program in a TestEnv of their own, open a document, place the caret or a
// selection, and then trigger actions or press named controls of the beker window. The result is
// usually read as the document's full text, so a change in the wrong place shows as well as a
// missing one. A fresh environment for each row matters for the remembered letter, which has to
// start as á.
class TestAccents : public QObject
{
    Q_OBJECT

private slots:
    void entityActions_data();
    void entityActions();
    void accentActionsReplaceASelection();
    void characterTable_data();
    void characterTable();
    void emptyPreviewKeepsTheWindowOpen();
    void conversion_data();
    void conversion();
    void wholeDocumentAfterTheCellEditor();
    void pagesOnlyInHtmlDocuments();
};

// A row pairs an action with the text it writes and the character the aEkezet action shows
// afterwards. The last row shows that this memory also holds for a markup character, not just for
// letters.
void TestAccents::entityActions_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("remembered");
    QTest::newRow("aEk1") << QByteArray("aEk1") << QStringLiteral("&aacute;") << QStringLiteral("á");
    QTest::newRow("aEk6") << QByteArray("aEk6") << QStringLiteral("&ouml;") << QStringLiteral("ö");
    // ő ű Ő Ű as numeric references: the named &otilde; &ucirc; show õ û in browsers.
    QTest::newRow("aEk7") << QByteArray("aEk7") << QStringLiteral("&#337;") << QStringLiteral("ő");
    QTest::newRow("aEk9") << QByteArray("aEk9") << QStringLiteral("&#369;") << QStringLiteral("ű");
    QTest::newRow("aEk16") << QByteArray("aEk16") << QStringLiteral("&#336;") << QStringLiteral("Ő");
    QTest::newRow("aEk18") << QByteArray("aEk18") << QStringLiteral("&#368;") << QStringLiteral("Ű");
    QTest::newRow("aEk14") << QByteArray("aEk14") << QStringLiteral("&Uacute;") << QStringLiteral("Ú");
    QTest::newRow("aEk19") << QByteArray("aEk19") << QStringLiteral("&lt;") << QStringLiteral("<");
}

void TestAccents::entityActions()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, entity);
    QFETCH(QString, remembered);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    QAction *ekezet = env.main().actions().find(QStringLiteral("aEkezet"));
    // The state before any accent action has run. The aEk1 row alone could not tell a remembered á
    // from this starting value.
    QCOMPARE(ekezet->text(), QStringLiteral("á"));
    doc->setSelectionStartIndex(Word);
    env.trigger(action.constData());
    QCOMPARE(doc->text(), QString(Page).insert(Word, entity));
    QCOMPARE(ekezet->text(), remembered);
    // The tool bar button repeats the last one.
    env.trigger("aEkezet");
    QCOMPARE(doc->text(), QString(Page).insert(Word, entity + entity));
    // The caret must end behind both entities, or the next repeat would write inside them. With
    // "&aacute;", 8 characters long, it moves from 16 to 32.
    QCOMPARE(doc->selectionStartIndex(), Word + 2 * entity.size());
}

void TestAccents::accentActionsReplaceASelection()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    select(doc, Word, 9);
    env.trigger("aEk2");
    QCOMPARE(doc->text(), QString(Page).replace(Word, 9, QStringLiteral("&eacute;")));
}

// Code 0 means that no cell is clicked, so the window's own starting character is inserted. The
// warning column marks a code whose numeric reference shows another letter: č sits at 232, but
// "&#232;" is è.
void TestAccents::characterTable_data()
{
    QTest::addColumn<bool>("symbols");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("nothing clicked: a") << false << 0 << false << false << QStringLiteral("&#97;");
    // ő and ű as the accent actions write them: "&#245;" shows õ.
    QTest::newRow("245 ő") << false << 245 << false << false << QStringLiteral("&#337;");
    QTest::newRow("219 Ű") << false << 219 << false << false << QStringLiteral("&#368;");
    QTest::newRow("232 č") << false << 232 << false << true << QStringLiteral("&#232;");
    QTest::newRow("double click 169 ©") << false << 169 << true << false << QStringLiteral("&#169;");
    // The symbol grid writes the character itself inside a Font element, not a numeric reference:
    // code 74 becomes J.
    QTest::newRow("symbols 74") << true << 74 << false << false
                                << QStringLiteral("<Font Face=\"Wingdings\">J</Font>");
    QTest::newRow("symbols 245, double click")
        << true << 245 << true << false << QStringLiteral("<Font Face=\"Wingdings\">ő</Font>");
}

void TestAccents::characterTable()
{
    QFETCH(bool, symbols);
    QFETCH(int, code);
    QFETCH(bool, doubleClick);
    QFETCH(bool, warning);
    QFETCH(QString, inserted);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Word);
    QTest::keyClick(doc, Qt::Key_8, Qt::ControlModifier);
    TfBeker &beker = env.main().beker();
    QVERIFY(beker.isVisible());
    QCOMPARE(beker.windowTitle(), QStringLiteral("Speciális karakter beszúrása"));
    auto *page = findControl<QWidget>(&beker, "pKarakter");
    auto *ascii = findControl<QTableWidget>(page, "sKar");
    QCOMPARE(ascii->rowCount(), 14);
    QCOMPARE(ascii->columnCount(), 16);
    QCOMPARE(ascii->item(0, 0)->text(), QStringLiteral("!"));
    QCOMPARE(ascii->item(13, 14)->text(), QStringLiteral("˙"));
    // Row 13, column 15 would be code 256, one past the last character, so the cell has no item.
    QVERIFY(!ascii->item(13, 15));
    if (symbols) findControl<QRadioButton>(page, "RadioButton3")->click();
    QTableWidget *grid = symbols ? findControl<QTableWidget>(page, "sKar2") : ascii;
    QVERIFY(grid->isVisible());
    if (code) clickCode(grid, code, doubleClick);
    auto *figy = findControl<QLabel>(page, "pFigy");
    QCOMPARE(figy->isVisible(), warning);
    if (warning)
        QCOMPARE(figy->text(),
                 QStringLiteral("FIGYELEM!  Ez a karakter máshogy fog kinézni a böngésződben!"));
    // A double click has already inserted the character and closed the window, so the button is
    // pressed only after a single click or none.
    if (!doubleClick) findControl<QPushButton>(page, "Panel6")->click();
    QVERIFY(!beker.isVisible());
    QCOMPARE(doc->text(), QString(Page).insert(Word, inserted));
}

// With nothing in the preview the insert button must neither change the document nor close the
// window. Both ways of getting there are tried: switching to the symbol grid before choosing, and
// clicking the cell without a character.
void TestAccents::emptyPreviewKeepsTheWindowOpen()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    env.trigger("aKarakter");
    TfBeker &beker = env.main().beker();
    findControl<QRadioButton>(&beker, "RadioButton3")->click();
    QVERIFY(findControl<QLabel>(&beker, "pEloKep2")->text().isEmpty());
    findControl<QPushButton>(&beker, "Panel6")->click();
    QVERIFY(beker.isVisible());
    QCOMPARE(doc->text(), Page);
    // The empty last cell empties the preview again.
    findControl<QRadioButton>(&beker, "rAscii")->click();
    auto *ascii = findControl<QTableWidget>(&beker, "sKar");
    // The position comes from the model, because item() returns null for this cell while its index
    // still exists.
    QTest::mouseClick(ascii->viewport(), Qt::LeftButton, {},
                      ascii->visualRect(ascii->model()->index(13, 15)).center());
    findControl<QPushButton>(&beker, "Panel6")->click();
    QVERIFY(beker.isVisible());
    findControl<QPushButton>(&beker, "Panel17")->click();
    QVERIFY(!beker.isVisible());
    QCOMPARE(doc->text(), Page);
}

void TestAccents::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toEntities");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("selectFrom");
    QTest::addColumn<qint64>("selectLength");
    QTest::addColumn<QString>("converted");
    const QString html = QStringLiteral("<P>&Aacute;rv&iacute;zt&#369;r&#337; &AACUTE; &lt; &ouml;</P>\r\n");
    // The cast is needed because Qt Test checks that a value has exactly its column's type, and a
    // plain 9 is an int.
    QTest::newRow("selection to entities")
        << Page << true << false << Word << qint64(9)
        << QString(Page).replace(Word, 9, QStringLiteral("&Aacute;rv&iacute;zt&#369;r&#337;"));
    QTest::newRow("whole to entities")
        << Page << true << true << qint64(0) << qint64(0)
        << QStringLiteral("<HTML>\r\n<BODY>\r\n&Aacute;rv&iacute;zt&#369;r&#337; "
                          "t&uuml;k&ouml;rf&uacute;r&oacute;g&eacute;p\r\n</BODY>\r\n</HTML>\r\n");
    // Only the exact spelling of a name is converted, so &AACUTE; stays. &lt; stays too, since a
    // bare < would turn text into markup.
    QTest::newRow("whole back, case kept") << html << false << true << qint64(0) << qint64(0)
                                           << QStringLiteral("<P>Árvíztűrő &AACUTE; &lt; ö</P>\r\n");
    QTest::newRow("old forms back") << QStringLiteral("t&uuml;k&ouml;rf&uacute;r&otilde; &Ucirc;\r\n")
                                    << false << true << qint64(0) << qint64(0)
                                    << QStringLiteral("tükörfúrő Ű\r\n");
    QTest::newRow("selection without one") << Page << true << false << Word << qint64(0) << Page;
}

void TestAccents::conversion()
{
    QFETCH(QString, text);
    QFETCH(bool, toEntities);
    QFETCH(bool, whole);
    QFETCH(qint64, selectFrom);
    QFETCH(qint64, selectLength);
    QFETCH(QString, converted);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    select(doc, selectFrom, selectLength);
    env.trigger("aEkezetAtiras");
    TfBeker &beker = env.main().beker();
    QVERIFY(beker.isVisible());
    QCOMPARE(beker.windowTitle(), QStringLiteral("Magyar -> <-HTML ékezet átfordítás"));
    findControl<QRadioButton>(&beker, toEntities ? "rMagyarrolHTMLre" : "rHTMLrolMagyarra")->click();
    findControl<QRadioButton>(&beker, whole ? "rTeljesEkezet" : "rKijeloltEkezet")->click();
    findControl<QPushButton>(&beker, "Panel51")->click();
    QVERIFY(!beker.isVisible());
    QCOMPARE(doc->text(), converted);
    // A conversion that changes nothing must not mark the document as modified.
    QCOMPARE(doc->isModified(), converted != text);
    if (converted != text) {
        // One undo step has to bring back the whole text, however many letters were converted.
        env.trigger("aVissza");
        QCOMPARE(doc->text(), text);
    }
}

// The whole document must still be converted when the table's cell editor was active just before.
// No direction is chosen here, so the test relies on the window starting with the one towards
// entities.
void TestAccents::wholeDocumentAfterTheCellEditor()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    env.trigger("aUjTabla");
    QVERIFY(env.main().table().isPanelVisible());
    // The flag may be set only after the event loop has run, so it is polled.
    QTRY_VERIFY(env.main().edit().cellEditorFlag());
    env.trigger("aEkezetAtiras");
    TfBeker &beker = env.main().beker();
    findControl<QRadioButton>(&beker, "rTeljesEkezet")->click();
    findControl<QPushButton>(&beker, "Panel51")->click();
    QVERIFY(doc->text().contains(QStringLiteral("&Aacute;rv&iacute;zt&#369;r&#337;")));
}

void TestAccents::pagesOnlyInHtmlDocuments()
{
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(QStringLiteral("Árvíz"), QStringLiteral("notes.txt")));
    QVERIFY(!env.enabled("aKarakter"));
    QVERIFY(!env.enabled("aEkezetAtiras"));
    QVERIFY(!env.enabled("aEk1"));
    // Calls the handler directly, past the disabled action, to show that it refuses a text
    // document by itself.
    env.main().accents().aKarakterExecute();
    QVERIFY(!env.main().beker().isVisible());
}

QTEST_MAIN(TestAccents)
#include "tst_accents.moc"
