// The formatted-text dialog in the real main window: Ctrl+1, filling the controls, confirming with the
// button or Enter, cancelling, the values it loads from an old tag and the warnings about them, and the
// shared numeric and colour fields of the dialog window.

#include "colorfield.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "fontpage.h"
#include "helpcommands.h"
#include "numericfield.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace pelvo;

namespace {

// Drives the editor's main window and its formatted-text dialog through simulated keys and clicks,
// then compares the document text, the caret and the messages with fixed expectations. A dialog
// test builds its own TestEnv, opens a document, presses Ctrl+1 and looks the controls up by
// object name. Questions and the colour mixer take their answers from queues in env.ui, so an
// answer must be queued before the key or click that needs it. The last two tests show a
// NumericField and a ColorField alone, without the main window.
const QString Text = QStringLiteral("<HTML>\r\n<BODY>\r\nHello world\r\n</BODY>\r\n</HTML>\r\n");
// Two lines of 8 characters, line ends included, come before it, so this is 16. It is computed
// from Text and must stay below it, because constants in one source file are initialised from top
// to bottom.
const qint64 Hello = Text.indexOf(QStringLiteral("Hello"));

// The common tail of both colour warnings. It has to stay above SuspectColor and InvalidColor,
// which copy it while they are being initialised.
const QString ColorHint = QStringLiteral(
    "\r\n\r\nKétfajta megadási módot használhatsz:\r\n"
    "- Angol szín-elnevezés (pl: \"Black\"- Fekete, \"White\"- Fehér, \"Green\"- Zöld, stb...)\r\n"
    "- Egy \"#\"-al kezdődő 6 jegyű színkód használatával (pl:\"#FFFFFF\" - A fehér szín)\r\n\r\n"
    "(A programhoz mellékelt HTML segédletben a színekről bővebben is olvashatsz!)");
// The warning texts are compared character for character, the \r\n pairs included, so a change of
// wording in the dialog has to be repeated here.
const QString FaceWarning =
    QStringLiteral("A megadott betűtípus vagy nem létezik, vagy nem ajánlott használni!\r\n"
                   "(Utóbbi esetben valószínű, hogy különböző böngészőkben máshogy fog kinézni!)\r\n\r\n"
                   "Ha lehet, válassz másikat! A \"gyanús betűtípus\" van legfelül a Betűtípus listában!");
const QString SizeWarning =
    QStringLiteral("A megadott méret formátuma érvénytelen!\r\n\r\n"
                   "Kétfajta megadási módot használhatsz:\r\n"
                   "''1'',''2''...''7'' - Konkrétan megmondod a méretet\r\n"
                   "''+7'', ''+6'', ''+5'', .... , ''-5'', ''-6'', ''-7'' : Az előzőleg beállított mérettől "
                   "való eltérés.\r\n\r\n"
                   "Az áldalad megadott értéket a Betűméret-lista tetejére helyeztem!");
// Expected for codes made of hex digits but of the wrong length, such as #12345 or #123456789. The
// value stays in the field.
const QString SuspectColor =
    QStringLiteral("A Font TAG Color tulajdonságánál megadott színkód valószínűleg hibás!\r\n"
                   "Nézd majd meg, a gyanús értéket a Betűszín értékéhez írtam.") +
    ColorHint;
// Expected when the code has a character that is no hex digit, such as #12345z. The field is then
// left empty, and loadedValues expects this message even with warnings turned off.
const QString InvalidColor =
    QStringLiteral(
        "A Font TAG, Color tulajdonságánál megadott színkód érvénytelen!\r\nAz értékét töröltem!") +
    ColorHint;
const QString BareQuestion = QStringLiteral("Nem adtál meg semmilyen tulajdonságot sem a Font TAG-nek.\r\n"
                                            "Nincs értelme egy sima ''<Font>'' nyitó HTML TAG-nek!\r\n\r\n"
                                            "Biztosan elhagyod így ezt az ablakot?");

// Ctrl+1 in the editor; true when the dialog window came up.
bool pressCtrl1(TestEnv &env, Document *doc)
{
    // The key goes straight to the document widget. The dialog runs no event loop of its own, so
    // keyClick returns while the dialog is still open and the next line can look at it.
    QTest::keyClick(doc, Qt::Key_1, Qt::ControlModifier);
    // The result is returned for the caller to check, because QVERIFY expands to a plain return
    // and cannot stand in a function that returns a value.
    return env.main().beker().isVisible();
}

// The window with Text open, the caret before "Hello" and the dialog opened by Ctrl+1; null when any of
// that failed.
Document *startWithDialog(TestEnv &env)
{
    // The start has to come first: the document opens in the window it creates, and callers use
    // env.main() afterwards.
    env.start();
    Document *doc = env.openActive(Text);
    if (!doc) return nullptr;
    doc->setSelectionStartIndex(Hello);
    return pressCtrl1(env, doc) ? doc : nullptr;
}

// Picks an entry by its full text. A text that is not in the list gives index -1, which deselects
// instead of failing, so a wrong name shows up only in the caller's later comparisons.
void chooseItem(QComboBox *list, const QString &text)
{
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
}

// Focus may arrive only after the window has been activated, so this polls instead of checking
// once. On a timeout the macro marks the test as failed and returns from this helper, not from the
// calling test.
void focus(QWidget *w)
{
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
}

} // namespace

// Qt Test runs the private slots as tests, in the order of declaration. A slot whose name ends in
// _data is not a test itself: it fills the rows for the slot of the same name without the ending,
// so the two must be renamed together.
class TestFontDialog : public QObject
{
    Q_OBJECT

private slots:
    void firstOpeningDefaults();
    void insertNew_data();
    void insertNew();
    void enterKey_data();
    void enterKey();
    void cancel_data();
    void cancel();
    void bareFontTag();
    void loadedValues_data();
    void loadedValues();
    void foreignEntriesAtTop();
    void stylesSurviveModifyMode();
    void fontColorField();
    void longLoadedColorIsKept();
    void helpKey_data();
    void helpKey();
    void numericField_data();
    void numericField();
    void codeColorField_data();
    void codeColorField();
};

// Pins the state of a dialog opened for a new tag with nothing selected. Other tests build on
// these defaults: enterKey expects Arial, 2 and FFFFFF in the tag it writes without touching those
// controls.
void TestFontDialog::firstOpeningDefaults()
{
    TestEnv env;
    Document *doc = startWithDialog(env);
    QVERIFY(doc);
    TfrmMain &main = env.main();

    TfBeker &beker = main.beker();
    QCOMPARE(beker.windowTitle(), QStringLiteral("Formázott szöveg készítése"));
    QCOMPARE(beker.currentPage(), &beker.fontPage());
    // The same number returns as the fragment of the help address in helpKey, and cancel expects
    // it to be 0 once the dialog is closed.
    QCOMPARE(beker.helpNumber(), 1);
    // Window-modal over the main window, without a loop of its own.
    QCOMPARE(beker.windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::activeModalWidget(), &beker);
    QVERIFY(beker.width() >= 369 && beker.height() >= 293);

    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cFontok")->currentText(), QStringLiteral("Arial"));
    // The untouched lists have 28 faces and 22 sizes. foreignEntriesAtTop counts on from these
    // numbers, so a new built-in entry changes both tests.
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cFontok")->count(), 28);
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cBetuMeret")->currentText(), QStringLiteral("2"));
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cBetuMeret")->count(), 22);
    QVERIFY(findControl<QCheckBox>(&env.main().beker(), "cBR")->isChecked());
    // cBR is left out of this loop because it is the one box that starts checked.
    for (const char *name : {"cFelkover", "cDolt", "cAlahuzott", "cAthuzott"}) {
        QVERIFY2(!findControl<QCheckBox>(&env.main().beker(), name)->isChecked(), name);
        QVERIFY2(findControl<QCheckBox>(&env.main().beker(), name)->isEnabled(), name);
    }
    // The field holds the code without its "#", which is added when the tag is written.
    QCOMPARE(findControl<QLineEdit>(&env.main().beker(), "eFontszin")->text(), QStringLiteral("FFFFFF"));
    auto *memo = findControl<QPlainTextEdit>(&env.main().beker(), "mFont");
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(memo->isEnabled());
    // The other checks hold as soon as the dialog is up, but focus depends on window activation
    // and is waited for.
    QTRY_VERIFY(memo->hasFocus());

    // No caption of the page is cut short.
    const QList<QWidget *> texts = beker.fontPage().findChildren<QWidget *>();
    // A caption counts as cut when its widget is narrower than its size hint. Hidden widgets are
    // skipped, and a failure prints the object name of the widget.
    for (QWidget *w : texts) {
        if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) && w->isVisible())
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
    }
}

// Each row describes one dialog session and the exact text it must put into the document. A face
// or size of " " picks the blank list entry, which leaves that attribute out of the tag, and an
// empty colour does the same for Color.
void TestFontDialog::insertNew_data()
{
    // With 0 nothing is selected and the tag is inserted at the caret. With 11 the words "Hello
    // world" are replaced by the tag around them.
    QTest::addColumn<int>("selection");    // characters selected from "Hello"
    QTest::addColumn<QStringList>("memo"); // lines typed into the memo, Enter between them
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("color");
    // Object names of boxes to change from their defaults. Boxes not named in either list keep the
    // state of a first opening, so <BR> is on unless a row turns it off.
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QString>("inserted");
    // 0 means the caret ends up behind the inserted text. It is not 0 in the row with an empty
    // memo, where the caret waits between the tags for the text to be typed.
    QTest::addColumn<int>("caretBack"); // from the end of the inserted text

    QTest::newRow("styles around the tag")
        << 0 << QStringList{QStringLiteral("Hi")} << QStringLiteral("Arial") << QStringLiteral("3")
        << QStringLiteral("FF0000") << QStringList{QStringLiteral("cFelkover"), QStringLiteral("cDolt")}
        << QStringList()
        << QStringLiteral("<B><I><Font Face=\"Arial\" Size=\"3\" Color=\"#FF0000\">Hi</Font></I></B>") << 0;
    QTest::newRow("colour name, no face or size")
        << 0 << QStringList{QStringLiteral("Hi")} << QStringLiteral(" ") << QStringLiteral(" ")
        << QStringLiteral("red") << QStringList() << QStringList()
        << QStringLiteral("<Font Color=\"red\">Hi</Font>") << 0;
    // The 11 is the length of "</Font></B>", 7 and 4 characters.
    QTest::newRow("empty memo: caret between the tags")
        << 0 << QStringList() << QStringLiteral(" ") << QStringLiteral("2") << QString()
        << QStringList{QStringLiteral("cFelkover")} << QStringList()
        << QStringLiteral("<B><Font Size=\"2\"></Font></B>") << 11;
    // Nothing is typed here: the selected text is already in the memo when the dialog opens. It
    // counts as content, so the caret goes behind the closing tag.
    QTest::newRow("selected words, no remainder")
        << 11 << QStringList() << QStringLiteral("Arial") << QStringLiteral("2") << QStringLiteral("FFFFFF")
        << QStringList() << QStringList()
        << QStringLiteral("<Font Face=\"Arial\" Size=\"2\" Color=\"#FFFFFF\">Hello world</Font>") << 0;
    // With <BR> on, several lines start on a new line after the opening tag, and each line but the
    // last ends in <BR>. The next row shows that without <BR> the first line follows the tag
    // directly.
    QTest::newRow("lines with <BR>")
        << 0 << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("Verdana")
        << QStringLiteral("+1") << QStringLiteral("00FF00") << QStringList() << QStringList()
        << QStringLiteral("<Font Face=\"Verdana\" Size=\"+1\" Color=\"#00FF00\">\r\na<BR>\r\nb</Font>") << 0;
    QTest::newRow("lines without <BR>")
        << 0 << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral(" ")
        << QStringLiteral("-7") << QString() << QStringList() << QStringList{QStringLiteral("cBR")}
        << QStringLiteral("<Font Size=\"-7\">a\r\nb</Font>") << 0;
    // The boxes are checked with strike first, yet <U> is the outer tag. The nesting is fixed and
    // does not follow the order of the clicks.
    QTest::newRow("strike and underline close in reverse")
        << 0 << QStringList{QStringLiteral("x")} << QStringLiteral(" ") << QStringLiteral(" ")
        << QStringLiteral("Navy") << QStringList{QStringLiteral("cAthuzott"), QStringLiteral("cAlahuzott")}
        << QStringList() << QStringLiteral("<U><STRIKE><Font Color=\"Navy\">x</Font></STRIKE></U>") << 0;
}

// Fills the controls from the row, confirms with the button Panel16 and compares the whole
// document, so a stray change elsewhere in the text fails too.
void TestFontDialog::insertNew()
{
    QFETCH(int, selection);
    QFETCH(QStringList, memo);
    QFETCH(QString, face);
    QFETCH(QString, size);
    QFETCH(QString, color);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, unchecked);
    QFETCH(QString, inserted);
    QFETCH(int, caretBack);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Text);
    QVERIFY(doc);
    select(doc, Hello, selection);
    QVERIFY(pressCtrl1(env, doc));

    auto *memoEdit = findControl<QPlainTextEdit>(&env.main().beker(), "mFont");
    QTRY_VERIFY(memoEdit->hasFocus());
    // Return goes between the lines and not after the last one, so the memo gets no empty line at
    // the end. The lines a and b take one Return.
    for (qsizetype i = 0; i < memo.size(); ++i) {
        if (i > 0) QTest::keyClick(memoEdit, Qt::Key_Return);
        QTest::keyClicks(memoEdit, memo.at(i));
    }
    chooseItem(findControl<QComboBox>(&env.main().beker(), "cFontok"), face);
    chooseItem(findControl<QComboBox>(&env.main().beker(), "cBetuMeret"), size);
    auto *colorEdit = findControl<QLineEdit>(&env.main().beker(), "eFontszin");
    // The field starts with FFFFFF, so it must be emptied first or the typed colour would be added
    // to the default.
    colorEdit->clear();
    QTest::keyClicks(colorEdit, color);
    for (const QString &name : checked)
        findControl<QCheckBox>(&env.main().beker(), name.toLatin1().constData())->setChecked(true);
    for (const QString &name : unchecked)
        findControl<QCheckBox>(&env.main().beker(), name.toLatin1().constData())->setChecked(false);

    QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "Panel16"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    // Every row sets at least one attribute, so the question about a bare <Font> must not come up.
    QVERIFY(env.ui.messages.isEmpty());
    // Text is constant, so the change is made on a copy. With a selection of 0 the replace is a
    // plain insert.
    QCOMPARE(env.text(doc), QString(Text).replace(Hello, selection, inserted));
    QVERIFY(!doc->hasSelectedText());
    // For the row with the empty memo, 16 + 29 - 11 gives 34, the place just behind the opening
    // <Font> tag.
    QCOMPARE(doc->selectionStartIndex(), Hello + inserted.size() - caretBack);
    QTRY_VERIFY(doc->hasFocus());
}

// The colour field has no row here, because Enter opens the colour mixer there. fontColorField
// tests that.
void TestFontDialog::enterKey_data()
{
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<bool>("inserts");
    QTest::newRow("memo: a new line") << QByteArray("mFont") << false;
    QTest::newRow("face list") << QByteArray("cFontok") << true;
    QTest::newRow("size list") << QByteArray("cBetuMeret") << true;
    // The expected tag has no <I>, so this row also shows that Enter confirms without toggling the
    // box it is pressed in.
    QTest::newRow("style box") << QByteArray("cDolt") << true;
    QTest::newRow("<BR> box") << QByteArray("cBR") << true;
}

// Types "Hi" into the memo, moves the focus to the control of the row and presses Enter there. The
// outcome is either a confirmed dialog with the default attributes or one more line in the memo.
void TestFontDialog::enterKey()
{
    QFETCH(QByteArray, focused);
    QFETCH(bool, inserts);

    TestEnv env;
    Document *doc = startWithDialog(env);
    QVERIFY(doc);
    TfrmMain &main = env.main();
    auto *memo = findControl<QPlainTextEdit>(&env.main().beker(), "mFont");
    QTest::keyClicks(memo, QStringLiteral("Hi"));

    QWidget *target = findControl<QWidget>(&env.main().beker(), focused.constData());
    focus(target);
    QTest::keyClick(target, Qt::Key_Return);
    if (inserts) {
        QVERIFY(!main.beker().isVisible());
        QCOMPARE(env.text(doc),
                 QString(Text).insert(
                     Hello, QStringLiteral("<Font Face=\"Arial\" Size=\"2\" Color=\"#FFFFFF\">Hi</Font>")));
    } else {
        QVERIFY(main.beker().isVisible());
        // The memo keeps a plain \n. The \r\n appears when the text is written to the document, as
        // the rows of insertNew show.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Hi\n"));
        QCOMPARE(env.text(doc), Text);
    }
}

void TestFontDialog::cancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("Mégse") << false;
}

// Opens the dialog on the selected word "Hello" and leaves it by Escape or by the button Panel17.
// Both ways must leave the text as it was and give the focus back to the editor.
void TestFontDialog::cancel()
{
    QFETCH(bool, escape);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Text);
    QVERIFY(doc);
    select(doc, Hello, 5);
    QVERIFY(pressCtrl1(env, doc));
    QCOMPARE(findControl<QPlainTextEdit>(&env.main().beker(), "mFont")->toPlainText(),
             QStringLiteral("Hello"));

    if (escape)
        QTest::keyClick(findControl<QComboBox>(&env.main().beker(), "cFontok"), Qt::Key_Escape);
    else
        QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "Panel17"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(main.beker().helpNumber(), 0);
    QCOMPARE(env.text(doc), Text);
    // The selection is dropped on cancelling too, and the caret stays where the selection began.
    QVERIFY(!doc->hasSelectedText());
    QCOMPARE(doc->selectionStartIndex(), Hello);
    QTRY_VERIFY(doc->hasFocus());
    QVERIFY(env.ui.messages.isEmpty());
}

// With face, size and colour all blank, confirming asks a question first. No returns to the open
// dialog, and Yes inserts the empty tag pair.
void TestFontDialog::bareFontTag()
{
    TestEnv env;
    Document *doc = startWithDialog(env);
    QVERIFY(doc);
    TfrmMain &main = env.main();
    chooseItem(findControl<QComboBox>(&env.main().beker(), "cFontok"), QStringLiteral(" "));
    chooseItem(findControl<QComboBox>(&env.main().beker(), "cBetuMeret"), QStringLiteral(" "));
    findControl<QLineEdit>(&env.main().beker(), "eFontszin")->clear();
    auto *insert = findControl<QPushButton>(&env.main().beker(), "Panel16");

    // The answer is queued before the click, because the question is asked and answered before
    // mouseClick returns.
    env.ui.answers.enqueue(No);
    QTest::mouseClick(insert, Qt::LeftButton);
    // The kind and the buttons are read before takeTexts, which empties the list. The second round
    // relies on that when it expects a single text again.
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Warning);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No));
    QCOMPARE(env.ui.takeTexts(), QStringList{BareQuestion});
    QVERIFY(main.beker().isVisible());
    QCOMPARE(env.text(doc), Text);

    env.ui.answers.enqueue(Yes);
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(env.ui.takeTexts(), QStringList{BareQuestion});
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc), QString(Text).insert(Hello, QStringLiteral("<Font></Font>")));
    // "<Font>" has 6 characters, so the caret stands between the two tags.
    QCOMPARE(doc->selectionStartIndex(), Hello + 6);
}

// Each row is an old opening tag, the messages expected while it loads, the values the controls
// must show and the tag written when nothing is changed. An attribute missing from the old tag
// loads as " " or an empty colour and is not written back.
void TestFontDialog::loadedValues_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("warnings");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("written"); // the new tag after confirming at once

    QTest::newRow("foreign face") << QStringLiteral("<font face=\"Foo Sans\">") << true
                                  << QStringList{FaceWarning} << QStringLiteral("Foo Sans")
                                  << QStringLiteral(" ") << QString()
                                  << QStringLiteral("<Font Face=\"Foo Sans\">");
    QTest::newRow("foreign face, warnings off")
        << QStringLiteral("<font face=\"Foo Sans\">") << false << QStringList() << QStringLiteral("Foo Sans")
        << QStringLiteral(" ") << QString() << QStringLiteral("<Font Face=\"Foo Sans\">");
    // A face value with a comma is kept as it stands and brings no warning, even with warnings on.
    QTest::newRow("face list with a comma")
        << QStringLiteral("<font face=\"Arial, Helvetica\">") << true << QStringList()
        << QStringLiteral("Arial, Helvetica") << QStringLiteral(" ") << QString()
        << QStringLiteral("<Font Face=\"Arial, Helvetica\">");
    // A face that differs from a list entry only in case takes the spelling of the list, so no
    // warning is due and the new tag has "Verdana".
    QTest::newRow("face in another case")
        << QStringLiteral("<font face=verdana>") << true << QStringList() << QStringLiteral("Verdana")
        << QStringLiteral(" ") << QString() << QStringLiteral("<Font Face=\"Verdana\">");
    QTest::newRow("foreign size") << QStringLiteral("<font size=\"12\">") << true << QStringList{SizeWarning}
                                  << QStringLiteral(" ") << QStringLiteral("12") << QString()
                                  << QStringLiteral("<Font Size=\"12\">");
    QTest::newRow("suspect colour code")
        << QStringLiteral("<font color=\"#12345\">") << true << QStringList{SuspectColor}
        << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("12345")
        << QStringLiteral("<Font Color=\"#12345\">");
    QTest::newRow("suspect colour code, warnings off")
        << QStringLiteral("<font color=\"#12345\">") << false << QStringList() << QStringLiteral(" ")
        << QStringLiteral(" ") << QStringLiteral("12345") << QStringLiteral("<Font Color=\"#12345\">");
    // The colour is erased, but size=1 still gives the rewritten tag an attribute.
    QTest::newRow("invalid colour code")
        << QStringLiteral("<font size=1 color=\"#12345z\">") << true << QStringList{InvalidColor}
        << QStringLiteral(" ") << QStringLiteral("1") << QString() << QStringLiteral("<Font Size=\"1\">");
    // Turning warnings off silences the notes about foreign or suspect values, but not this one,
    // since here a value from the tag is lost.
    QTest::newRow("invalid colour code, warnings off")
        << QStringLiteral("<font size=1 color=\"#12345z\">") << false << QStringList{InvalidColor}
        << QStringLiteral(" ") << QStringLiteral("1") << QString() << QStringLiteral("<Font Size=\"1\">");
    // Known names are respelled to "Red" and get no "#", while the codes in the next row are
    // turned into capitals.
    QTest::newRow("colour name in capitals")
        << QStringLiteral("<font color=\"RED\">") << true << QStringList() << QStringLiteral(" ")
        << QStringLiteral(" ") << QStringLiteral("Red") << QStringLiteral("<Font Color=\"Red\">");
    QTest::newRow("lower-case code") << QStringLiteral("<font size=2 color=#00ff00>") << true << QStringList()
                                     << QStringLiteral(" ") << QStringLiteral("2") << QStringLiteral("00FF00")
                                     << QStringLiteral("<Font Size=\"2\" Color=\"#00FF00\">");
}

// Opens the dialog on an existing tag, checks what was loaded and confirms at once with Enter, so
// the written tag shows what a round trip does to the old one.
void TestFontDialog::loadedValues()
{
    QFETCH(QString, tag);
    QFETCH(bool, warnings);
    QFETCH(QStringList, messages);
    QFETCH(QString, face);
    QFETCH(QString, size);
    QFETCH(QString, color);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    // The option is read while the tag is being loaded, so it has to be set before Ctrl+1.
    main.settings().setOption(Option::Warnings, warnings ? 1 : 0);
    const QString text = tag + QStringLiteral("Hi</font>\r\n");
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    // A selected whole tag and Ctrl+1 open the dialog on it.
    select(doc, 0, tag.size());
    QVERIFY(pressCtrl1(env, doc));
    QCOMPARE(main.beker().windowTitle(), QStringLiteral("Formázott szöveg tulajdonságainak módosítása"));
    // The messages come up during loading, before any control has been touched. Taking them here
    // compares their number and order as well.
    QCOMPARE(env.ui.takeTexts(), messages);
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cFontok")->currentText(), face);
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cBetuMeret")->currentText(), size);
    QCOMPARE(findControl<QLineEdit>(&env.main().beker(), "eFontszin")->text(), color);
    auto *memo = findControl<QPlainTextEdit>(&env.main().beker(), "mFont");
    // In modify mode the memo is a disabled sample and not the content of the tag, so the focus
    // goes to the face list instead.
    QVERIFY(!memo->isEnabled());
    QCOMPARE(memo->toPlainText(), QStringLiteral("Tesztnézet"));
    QTRY_VERIFY(findControl<QComboBox>(&env.main().beker(), "cFontok")->hasFocus());

    QTest::keyClick(findControl<QComboBox>(&env.main().beker(), "cFontok"), Qt::Key_Return);
    QVERIFY(!main.beker().isVisible());
    // Only the selected opening tag is replaced. The text and the old lower-case </font> stay.
    QCOMPARE(env.text(doc), QString(text).replace(0, tag.size(), written));
}

// Opens two tags with unknown values one after the other and checks what the first leaves in the
// lists for the second.
void TestFontDialog::foreignEntriesAtTop()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // Otherwise the foreign faces and sizes would bring up warnings, which are not the subject
    // here.
    main.settings().setOption(Option::Warnings, 0);
    const QString text =
        QStringLiteral("<font face=\"Foo Sans\" size=9>a</font><font face=\"Bar Serif\" size=8>b</font>");
    Document *doc = env.openActive(text);
    QVERIFY(doc);

    select(doc, 0, text.indexOf(QLatin1Char('>')) + 1);
    QVERIFY(pressCtrl1(env, doc));
    // The page is built on its first opening.
    auto *faces = findControl<QComboBox>(&env.main().beker(), "cFontok");
    // These pointers are used again after the second opening, so the test also relies on the page
    // and its lists being kept when the dialog closes.
    auto *sizes = findControl<QComboBox>(&env.main().beker(), "cBetuMeret");
    QTest::keyClick(faces, Qt::Key_Escape);
    QVERIFY(!main.beker().isVisible());
    // The main window must be active again before the next key is sent to the editor.
    QTRY_VERIFY(main.isActiveWindow());

    const qint64 second = text.indexOf(QStringLiteral("<font face=\"Bar"));
    // The third argument is a length, not an end position. The second tag starts at 37 and its ">"
    // is at 66, so 66 + 1 - 37 selects 30 characters.
    select(doc, second, text.indexOf(QLatin1Char('>'), second) + 1 - second);
    QVERIFY(pressCtrl1(env, doc));
    // One foreign face at a time; foreign sizes pile up, newest first.
    QCOMPARE(faces->count(), 29);
    QCOMPARE(faces->itemText(0), QStringLiteral("Bar Serif"));
    // Arial is back in second place, so "Foo Sans" from the first opening was replaced and not
    // pushed down.
    QCOMPARE(faces->itemText(1), QStringLiteral("Arial"));
    QCOMPARE(faces->currentIndex(), 0);
    // The 22 built-in sizes plus 9 and 8. The 9 is still there although its dialog was cancelled.
    QCOMPARE(sizes->count(), 24);
    QCOMPARE(sizes->itemText(0), QStringLiteral("8"));
    QCOMPARE(sizes->itemText(1), QStringLiteral("9"));
    QCOMPARE(sizes->currentIndex(), 0);
}

// Goes through three openings in one window: a new tag, an old tag, then a new tag again. The
// boxes are switched off for the old tag, and their earlier states must come back afterwards.
void TestFontDialog::stylesSurviveModifyMode()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The opening tag is 13 characters long, the length selected for modify mode below.
    const QString text = QStringLiteral("<font size=3>x</font>\r\n");
    Document *doc = env.openActive(text);
    QVERIFY(doc);

    // A new tag with bold and no <BR>.
    doc->setSelectionStartIndex(text.size());
    QVERIFY(pressCtrl1(env, doc));
    findControl<QCheckBox>(&env.main().beker(), "cFelkover")->setChecked(true);
    findControl<QCheckBox>(&env.main().beker(), "cBR")->setChecked(false);
    QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "Panel16"), Qt::LeftButton);
    // Waits for the main window to be active before the next Ctrl+1, as after the other closings
    // of the dialog in this test.
    QTRY_VERIFY(main.isActiveWindow());

    // Modify mode: the boxes are off and disabled.
    select(doc, 0, 13);
    QVERIFY(pressCtrl1(env, doc));
    for (const char *name : {"cFelkover", "cDolt", "cAlahuzott", "cAthuzott", "cBR"}) {
        QVERIFY2(!findControl<QCheckBox>(&env.main().beker(), name)->isEnabled(), name);
        QVERIFY2(!findControl<QCheckBox>(&env.main().beker(), name)->isChecked(), name);
    }
    // Only the start of the document is compared next, because the tag from the first step stands
    // at its end.
    QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "Panel16"), Qt::LeftButton);
    // The old tag had no face or colour: none are written.
    QVERIFY(env.text(doc).startsWith(QStringLiteral("<Font Size=\"3\">x</font>")));
    QTRY_VERIFY(main.isActiveWindow());

    // The next new tag starts from the choices of the last new one.
    doc->setSelectionStartIndex(0);
    QVERIFY(pressCtrl1(env, doc));
    QCOMPARE(main.beker().windowTitle(), QStringLiteral("Formázott szöveg készítése"));
    QVERIFY(findControl<QCheckBox>(&env.main().beker(), "cFelkover")->isEnabled());
    QVERIFY(findControl<QCheckBox>(&env.main().beker(), "cFelkover")->isChecked());
    QVERIFY(findControl<QCheckBox>(&env.main().beker(), "cBR")->isEnabled());
    QVERIFY(!findControl<QCheckBox>(&env.main().beker(), "cBR")->isChecked());
    QVERIFY(findControl<QPlainTextEdit>(&env.main().beker(), "mFont")->isEnabled());
    QVERIFY(findControl<QPlainTextEdit>(&env.main().beker(), "mFont")->toPlainText().isEmpty());
    // The size list does not go back like the boxes: it keeps the 3 loaded from the old tag,
    // although the last new tag was written with 2.
    QCOMPARE(findControl<QComboBox>(&env.main().beker(), "cBetuMeret")->currentText(), QStringLiteral("3"));
}

// Tests the colour field as part of the page: typing, its background, the preview and the mixer,
// which is opened by Enter or by the button BitBtn7.
void TestFontDialog::fontColorField()
{
    TestEnv env;
    Document *doc = startWithDialog(env);
    QVERIFY(doc);
    TfrmMain &main = env.main();
    auto *field = findControl<ColorField>(&env.main().beker(), "eFontszin");
    auto *preview = findControl<QTextEdit>(&env.main().beker(), "sRich");
    // The background follows the code in the field, and the default FFFFFF gives white.
    QCOMPARE(field->background(), QColor(255, 255, 255));

    // A blank empties the field and gives back the normal field colour.
    focus(field);
    QTest::keyClick(field, Qt::Key_Space);
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->background(), QColor(176, 169, 180));

    // Names are typed as they are; at most seven characters are typed.
    QTest::keyClicks(field, QStringLiteral("navy"));
    QCOMPARE(field->text(), QStringLiteral("navy"));
    // Emptied so that all eight digits are tried from the start. The last one must be refused.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("12345678"));
    QCOMPARE(field->text(), QStringLiteral("1234567"));

    // Enter opens the mixer; the chosen colour goes into the field and the preview.
    env.ui.colorAnswers.enqueue(QColor(0, 255, 0));
    QTest::keyClick(field, Qt::Key_Return);
    // Enter in this field must not confirm the dialog as it does in the lists and boxes.
    QVERIFY(main.beker().isVisible());
    // The mixer hands over a colour, and the field shows it as six capital hex digits without "#".
    QCOMPARE(field->text(), QStringLiteral("00FF00"));
    QCOMPARE(field->background(), QColor(0, 255, 0));
    QCOMPARE(preview->palette().color(QPalette::Text), QColor(0, 255, 0));
    // After a chosen colour the focus moves on to the first style box.
    QTRY_VERIFY(findControl<QCheckBox>(&env.main().beker(), "cFelkover")->hasFocus());

    // A cancelled mixer changes nothing.
    env.ui.colorAnswers.enqueue(std::nullopt);
    QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "BitBtn7"), Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("00FF00"));
    QCOMPARE(env.text(doc), Text);
}

// Loads a code of nine digits, two more than the field lets a user type, and checks that
// confirming writes all nine back.
void TestFontDialog::longLoadedColorIsKept()
{
    // The typing limit must not cut a value read from the old tag: the user was told it stays.
    TestEnv env;
    TfrmMain &main = env.start();
    const QString tag = QStringLiteral("<font color=\"#123456789\">");
    Document *doc = env.openActive(tag);
    QVERIFY(doc);
    select(doc, 0, tag.size());
    QVERIFY(pressCtrl1(env, doc));
    QCOMPARE(env.ui.takeTexts(), QStringList{SuspectColor});
    QCOMPARE(findControl<QLineEdit>(&env.main().beker(), "eFontszin")->text(), QStringLiteral("123456789"));
    QTest::mouseClick(findControl<QPushButton>(&env.main().beker(), "Panel16"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    // The document was nothing but the tag, so the whole text is compared.
    QCOMPARE(env.text(doc), QStringLiteral("<Font Color=\"#123456789\">"));
}

// The answer NoButton marks the row in which no question is expected.
void TestFontDialog::helpKey_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("answer");
    QTest::newRow("help page there") << true << int(NoButton);
    QTest::newRow("missing, visit the home page") << false << int(Yes);
    QTest::newRow("missing, stay") << false << int(No);
}

// Presses F1 in the dialog, which must stay open in all three rows. With the help page there it
// opens in a tab. Without it an error asks whether to visit the home page, and the answer decides
// whether a tab opens.
void TestFontDialog::helpKey()
{
    QFETCH(bool, present);
    QFETCH(int, answer);

    TestEnv env;
    TfrmMain &main = env.start();
    // The path is taken after env.start(), which puts the page into the data folder.
    const QString help = env.dataFolder() + QStringLiteral("Adatok/html-pelvo.html");
    // Start-up writes the page when it is missing; this test takes it away again.
    if (!present) QVERIFY(QFile::remove(help));
    Document *doc = env.openActive(Text);
    QVERIFY(doc);
    QVERIFY(pressCtrl1(env, doc));
    // Nothing is queued when the page is there, since no question should use up an answer.
    if (answer != NoButton) env.ui.answers.enqueue(Button(answer));

    QTest::keyClick(findControl<QPlainTextEdit>(&env.main().beker(), "mFont"), Qt::Key_F1);
    QVERIFY(main.beker().isVisible());
    // The page opens in a help tab of the main window, never in another program.
    QVERIFY(env.ui.openedUrls.isEmpty());
    if (present) {
        QVERIFY(env.ui.messages.isEmpty());
        QUrl expected = QUrl::fromLocalFile(help);
        // The fragment is the help number of the font page, which firstOpeningDefaults expects to
        // be 1.
        expected.setFragment(QStringLiteral("1"));
        // The document has the first tab and the help page the second, at index 1.
        QCOMPARE(main.tabs().count(), 2);
        QCOMPARE(main.help().address(1), expected);
        return;
    }
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No));
    QCOMPARE(
        env.ui.messages.first().text,
        QStringLiteral("A programot bemutató állomány nem található!\r\n"
                       "Az állománynak a következő helyen kellene lennie \"html-pelvo.html\" néven: \r\n") +
            QDir::toNativeSeparators(env.dataFolder() + QStringLiteral("Adatok/")) +
            QStringLiteral("\r\n\r\nAz állomány letöltéséhez ellátogatsz most a program honlapjára?"));
    if (answer == Yes) {
        QCOMPARE(main.tabs().count(), 2);
        // No home page is set here: the "A programról" page that comes with the program.
        QCOMPARE(main.help().address(1),
                 QUrl::fromLocalFile(env.dataFolder() + QStringLiteral("Adatok/olvassel.html")));
    } else {
        // After No the document's tab is still the only one.
        QCOMPARE(main.tabs().count(), 1);
    }
}

// Up and Down step by 1, Page Up and Page Down by 10. A step down that would go below 1 is not
// made: 11 - 10 gives 1, but 5 - 10 leaves 5. An empty field steps up to 1.
void TestFontDialog::numericField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input"); // a key name, a typed text, or "left"/"right" for a click
    QTest::addColumn<QString>("after");

    QTest::newRow("Page Down holding 5")
        << QStringLiteral("5") << QStringLiteral("PageDown") << QStringLiteral("5");
    QTest::newRow("Down holding 5") << QStringLiteral("5") << QStringLiteral("Down") << QStringLiteral("4");
    QTest::newRow("Down holding 1") << QStringLiteral("1") << QStringLiteral("Down") << QStringLiteral("1");
    QTest::newRow("Down holding 0") << QStringLiteral("0") << QStringLiteral("Down") << QStringLiteral("0");
    QTest::newRow("Page Down holding 11")
        << QStringLiteral("11") << QStringLiteral("PageDown") << QStringLiteral("1");
    QTest::newRow("Up when empty") << QString() << QStringLiteral("Up") << QStringLiteral("1");
    QTest::newRow("Page Up holding 5")
        << QStringLiteral("5") << QStringLiteral("PageUp") << QStringLiteral("15");
    // Text that is no number becomes 0 at the next key. In the row after this one the digit itself
    // is lost as well: 7 gives 0, not 07.
    QTest::newRow("Up holding 12a") << QStringLiteral("12a") << QStringLiteral("Up") << QStringLiteral("0");
    QTest::newRow("digit holding 12a") << QStringLiteral("12a") << QStringLiteral("7") << QStringLiteral("0");
    QTest::newRow("digit typed when empty") << QString() << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("digits appended") << QStringLiteral("1") << QStringLiteral("25") << QStringLiteral("125");
    QTest::newRow("letter refused") << QStringLiteral("12") << QStringLiteral("x") << QStringLiteral("12");
    QTest::newRow("minus refused") << QStringLiteral("12") << QStringLiteral("-") << QStringLiteral("12");
    QTest::newRow("blank empties") << QStringLiteral("12") << QStringLiteral(" ") << QString();
    // The mouse buttons act like Up and Down, with the same lower limit.
    QTest::newRow("left click") << QStringLiteral("5") << QStringLiteral("left") << QStringLiteral("6");
    QTest::newRow("right click") << QStringLiteral("5") << QStringLiteral("right") << QStringLiteral("4");
    QTest::newRow("right click holding 1")
        << QStringLiteral("1") << QStringLiteral("right") << QStringLiteral("1");
    QTest::newRow("left click when empty") << QString() << QStringLiteral("left") << QStringLiteral("1");
}

// Shows a single field as its own window, puts the starting text in, sends one kind of input and
// compares the text.
void TestFontDialog::numericField()
{
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);

    NumericField field;
    // The text is set by code because the keyboard could not produce every start value: typed
    // letters are refused, so 12a cannot be typed.
    field.setText(before);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Moves the caret to the end without selecting, so typed digits are appended: 1 and then 25
    // make 125.
    field.end(false);
    const QHash<QString, Qt::Key> keys = {{QStringLiteral("Up"), Qt::Key_Up},
                                          {QStringLiteral("Down"), Qt::Key_Down},
                                          {QStringLiteral("PageUp"), Qt::Key_PageUp},
                                          {QStringLiteral("PageDown"), Qt::Key_PageDown}};
    // The four key names are looked up first, then the two mouse words. Everything else is typed
    // as text, so a row cannot type the word "left" or "Up".
    if (keys.contains(input))
        QTest::keyClick(&field, keys.value(input));
    else if (input == QLatin1String("left"))
        QTest::mouseClick(&field, Qt::LeftButton);
    else if (input == QLatin1String("right"))
        QTest::mouseClick(&field, Qt::RightButton);
    else
        QTest::keyClicks(&field, input);
    QCOMPARE(field.text(), after);
    // A right click steps down; no menu may open over the field.
    QCOMPARE(field.contextMenuPolicy(), Qt::NoContextMenu);
}

// Unlike the colour field of the font page, which keeps "navy" as typed, a field of kind Code
// turns letters into capitals.
void TestFontDialog::codeColorField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QColor>("background");

    // The same colour that fontColorField expects for an emptied field, so the two must be changed
    // together.
    const QColor normal(176, 169, 180);
    QTest::newRow("blank empties") << QStringLiteral("CCCCCC") << QStringLiteral(" ") << QString() << normal;
    QTest::newRow("blank in an empty field") << QString() << QStringLiteral(" ") << QString() << normal;
    QTest::newRow("upper case") << QString() << QStringLiteral("a") << QStringLiteral("A") << normal;
    QTest::newRow("a name") << QString() << QStringLiteral("red") << QStringLiteral("RED") << normal;
    // The pairs ff, 80 and 00 are 255, 128 and 0.
    QTest::newRow("six digits colour the field")
        << QString() << QStringLiteral("ff8000") << QStringLiteral("FF8000") << QColor(255, 128, 0);
    QTest::newRow("blank after a code")
        << QStringLiteral("FF8000") << QStringLiteral(" ") << QString() << normal;
}

// Sets the starting text, types the row's input and checks both the text and the background, which
// must also return to normal when a code is wiped by a blank.
void TestFontDialog::codeColorField()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QColor, background);

    ColorField field(ColorField::Kind::Code);
    field.setText(before);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), after);
    QCOMPARE(field.background(), background);
}

// Creates the application object and runs the slots of the class. The .moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
