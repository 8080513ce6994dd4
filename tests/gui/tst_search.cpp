// Search, replace, go to line and the tips in the real main window: the window's modes and options, the
// histories, replace-all with and without questions (one undo step, the selection kept as the scope),
// the go-to rules at the ends of the text, and the tips wrapping at both ends.

#include "document.h"
#include "findcontrol.h"
#include "searchcommands.h"
#include "testenv.h"
#include "textcodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Lets QList<Button> serve as a column type in replaceAllAsking_data. The macro specialises a Qt
// template, so it has to stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(pelvo::Button)

namespace {

// The question up to its opening quote; replaceAllAsking adds the replacement shown and the
// closing quote.
const QString Question = u"Csere a következőre: \""_s;

// Builds the exact message expected when a search finds nothing. An empty text gives a pair of
// quotes with nothing between them.
QString notFound(const QString &what)
{
    return u"A következő keresett szöveg (többször) nem található:\r\n\""_s + what + u"\""_s;
}

// A thin handle on the search window, which serves searching, replacing, going to a line and the
// tips. It does not own the window, and it looks each control up by object name on every call, so
// it can be made before the window is first shown and used again after it was hidden.
struct Window
{
    TfrmKeres *w;
    QComboBox *mit() const { return findControl<QComboBox>(w, "cMit"); }
    QComboBox *mire() const { return findControl<QComboBox>(w, "cMire"); }
    QComboBox *ugras() const { return findControl<QComboBox>(w, "cUgras"); }
    QRadioButton *radio(const char *name) const { return findControl<QRadioButton>(w, name); }
    QCheckBox *check(const char *name) const { return findControl<QCheckBox>(w, name); }
    void click(const char *name) const
    {
        QTest::mouseClick(findControl<QPushButton>(w, name), Qt::LeftButton);
    }
    // Replaces the box's content through key events, so completion and the box's other reactions
    // to typing take part as they do for a user; setting the text directly would bypass them. The
    // old text is deleted first, which also means that an empty text just clears the box.
    void type(QComboBox *box, const QString &text) const
    {
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        // Typed a key at a time; keyClicks takes only ASCII.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QStringList items(QComboBox *box) const
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

// Positions count characters from the start of the text, with a line break counted as two.
struct Selection
{
    qint64 start;
    qint64 length;
};

// Without a selection the length is 0 and the start is the caret.
Selection selectionOf(Document *doc)
{
    return {doc->selectionStartIndex(), doc->selectedText().size()};
}

} // namespace

// Each test starts the program in its own TestEnv, drives the search window through Window and
// checks the document, the recorded messages or the histories. A message that no test step expects
// is caught by the checks on env.ui.messages or takeTexts.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void searchModeThenF3();
    void findOptions_data();
    void findOptions();
    void fromStartFindsSameUntilReplaced();
    void replaceAllAsking_data();
    void replaceAllAsking();
    void replaceAllIsOneUndoStep();
    void replaceAllKeepsTheView_data();
    void replaceAllKeepsTheView();
    void replaceInsideSelection_data();
    void replaceInsideSelection();
    void replacementHoldingSearchText_data();
    void replacementHoldingSearchText();
    void emptySearchText();
    void replaceOpensOnSelectedWord();
    void typedTextIsSearchedAsTyped_data();
    void typedTextIsSearchedAsTyped();
    void historiesSurviveRestart();
    void goToLine_data();
    void goToLine();
    void goToTypedLineNotAnEarlierOne();
    void notANumberKeepsWindow();
    void tipsWrap();
    void escapeGivesFocusBack();
};

void TestSearch::searchModeThenF3()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // Each full line is 12 characters with its CR LF, so the second word sits at 5 on the first
    // line and at 12 + 5 = 17 on the second. The last line lacks it, so a third search must fail.
    Document *doc = env.openActive(u"alma körte\r\nalma körte\r\nalma"_s);
    QVERIFY(doc);
    env.trigger("aKeres");
    Window win{&main.search().window()};
    QVERIFY(win.w->isVisible());
    QCOMPARE(win.w->windowTitle(), u"Szöveg keresése"_s);
    // Search mode shares its window with replace mode, so the replacement box and the replace-all
    // button have to be disabled here.
    QVERIFY(!win.mire()->isEnabled());
    QVERIFY(!findControl<QPushButton>(win.w, "bMindent")->isEnabled());
    win.type(win.mit(), u"körte"_s);
    QTest::keyClick(win.mit()->lineEdit(), Qt::Key_Return);

    QVERIFY(!win.w->isVisible());
    QCOMPARE(selectionOf(doc).start, 5);
    QCOMPARE(doc->selectedText(), u"körte"_s);
    // Focus comes back through the event loop, so the check retries instead of looking once.
    QTRY_VERIFY(doc->hasFocus());
    // The hint of the search-again command has to name the text that F3 will look for.
    QCOMPARE(main.actions().find(u"aTovabbKereses"_s)->statusTip(),
             u"F3 - A legutóbb keresett szövegre újból rákeresünk. (A keresendő szöveg: \"körte\")"_s);

    QTest::keyClick(doc, Qt::Key_F3);
    QCOMPARE(selectionOf(doc).start, 17);
    QTest::keyClick(doc, Qt::Key_F3);
    // A failed search reports it and leaves the last hit selected; it neither wraps round nor
    // reopens the window.
    QCOMPARE(env.ui.takeTexts(), QStringList{notFound(u"körte"_s)});
    QCOMPARE(selectionOf(doc).start, 17);
    QVERIFY(!win.w->isVisible());
}

void TestSearch::findOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("ticked"); // check boxes and radio buttons to choose
    // Values are streamed into a row with their exact type, which is checked at run time. The LL
    // suffixes below match qint64; a plain int would not.
    QTest::addColumn<qint64>("caret");
    QTest::addColumn<qint64>("found"); // -1: nothing found

    // Positions used below: "Fa" 0, "fa" 3, "fal" 6, line break 9 and 10, "FA" 11, the upper-case
    // accented word 14, the lower-case one 20.
    const QString text = u"Fa fa fal\r\nFA ÁRVÍZ árvíz"_s;
    // From caret 1 the "Fa" at 0 is already behind, so the next hit is 3.
    QTest::newRow("any case from the caret") << text << u"fa"_s << QStringList() << 1LL << 3LL;
    QTest::newRow("match case") << text << u"FA"_s << QStringList{u"cCase"_s} << 0LL << 11LL;
    // From caret 4 the next "fa" is at 6, but it is part of "fal", so the whole-word search goes
    // on to 11.
    QTest::newRow("whole words skip fal") << text << u"fa"_s << QStringList{u"cEgesz"_s} << 4LL << 11LL;
    // Caret 9 is the end of the first line; going back, the nearest hit is the start of "fal" at
    // 6.
    QTest::newRow("backwards from the caret") << text << u"fa"_s << QStringList{u"rFel"_s} << 9LL << 6LL;
    QTest::newRow("from the start ignores the caret")
        << text << u"fa"_s << QStringList{u"rEleje"_s} << 20LL << 0LL;
    // Both radio buttons are ticked because they belong to different groups: one chooses where to
    // start, the other the direction. Together they give the last hit, 11.
    QTest::newRow("backwards from the end")
        << text << u"fa"_s << QStringList{u"rEleje"_s, u"rFel"_s} << 0LL << 11LL;
    QTest::newRow("accented letters ignore case") << text << u"árvíz"_s << QStringList() << 12LL << 14LL;
    QTest::newRow("accented, match case") << text << u"árvíz"_s << QStringList{u"cCase"_s} << 12LL << 20LL;
    // "fal" starts at 6, before the caret at 8, and the search does not wrap round to it.
    QTest::newRow("nothing after the caret") << text << u"fal"_s << QStringList() << 8LL << -1LL;
}

void TestSearch::findOptions()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QStringList, ticked);
    QFETCH(qint64, caret);
    QFETCH(qint64, found);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    doc->setSelectionStartIndex(caret);
    env.trigger("aKeres");
    Window win{&main.search().window()};
    win.type(win.mit(), what);
    for (const QString &name : ticked) {
        // The table mixes check boxes and radio buttons by name; whatever is not found as a check
        // box is taken as a radio button.
        if (auto *box = win.w->findChild<QCheckBox *>(name))
            box->setChecked(true);
        else
            win.radio(name.toLatin1().constData())->setChecked(true);
    }
    win.click("BitBtn1");
    if (found < 0) {
        QCOMPARE(env.ui.takeTexts(), QStringList{notFound(what)});
        return;
    }
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(selectionOf(doc).start, found);
    // The hit may differ in letter case from the text searched for, so the exact position is
    // checked above and only the letters here.
    QCOMPARE(doc->selectedText().compare(what, Qt::CaseInsensitive), 0);
}

void TestSearch::fromStartFindsSameUntilReplaced()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"x kék y kék z kék"_s);
    QVERIFY(doc);
    // The caret starts well past the first hit, so finding position 2 shows that the start option
    // overrides it.
    doc->setSelectionStartIndex(10);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    QCOMPARE(win.w->windowTitle(), u"Szöveg cseréje"_s);
    win.type(win.mit(), u"kék"_s);
    win.type(win.mire(), u"zöld"_s);
    win.radio("rEleje")->setChecked(true);
    // With the start option every search begins again at the top, so the same hit at 2 is found
    // twice. In replace mode the window also stays open after a hit.
    for (int i = 0; i < 2; ++i) {
        win.click("BitBtn1");
        QVERIFY(win.w->isVisible());
        QCOMPARE(selectionOf(doc).start, 2);
    }
    // Replaces the hit selected by the search. The text grows by one character, so the next
    // occurrence moves from 8 to 9, and the search from the start now reaches it.
    win.click("bCserel");
    QCOMPARE(env.text(doc), u"x zöld y kék z kék"_s);
    win.click("BitBtn1");
    QCOMPARE(selectionOf(doc).start, 9);
    QCOMPARE(win.items(win.mire()), QStringList{u"zöld"_s});
    QVERIFY(env.ui.messages.isEmpty());
}

void TestSearch::replaceAllAsking_data()
{
    QTest::addColumn<QString>("with");
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<QString>("result");

    // Each answer belongs to one occurrence in order: first replaced, second kept, third replaced,
    // fourth kept.
    QTest::newRow("no skips one") << u"B"_s << QList<Button>{Yes, No, Yes, No} << u"B a B a"_s;
    // Cancel ends the run at the second occurrence but does not take back the first replacement.
    QTest::newRow("cancel stops, replaced stay") << u"B"_s << QList<Button>{Yes, Cancel} << u"B a a a"_s;
    QTest::newRow("all yes") << u"B"_s << QList<Button>{Yes, Yes, Yes, Yes} << u"B B B B"_s;
    // The question shortens the text only for display. The answers decline every replacement, so
    // the document stays as it was.
    QTest::newRow("60 characters asked as 50 and dots")
        << QString(60, u'y') << QList<Button>{No, No, No, Cancel} << u"a a a a"_s;
}

void TestSearch::replaceAllAsking()
{
    QFETCH(QString, with);
    QFETCH(QList<Button>, answers);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"a a a a"_s);
    QVERIFY(doc);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    win.type(win.mit(), u"a"_s);
    win.type(win.mire(), with);
    win.check("cMegerosites")->setChecked(true);
    // All answers are queued before the click, because the whole replace-all runs inside it.
    for (Button b : answers)
        env.ui.answers.enqueue(b);
    win.click("bMindent");

    QVERIFY(!win.w->isVisible());
    QTEST(env.text(doc), "result");
    // 50 characters are still shown in full; dots appear from 51 on.
    const QString shown = with.size() > 50 ? with.left(50) + u"..."_s : with;
    // One question per answer: more would mean that the run went on after Cancel, fewer that an
    // occurrence was skipped.
    QCOMPARE(env.ui.takeTexts(), QStringList(answers.size(), Question + shown + u"\""_s));
}

void TestSearch::replaceAllIsOneUndoStep()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QString text;
    // With 500 replacements recorded one by one, a single undo would bring back just one of them.
    // One undo here has to restore the whole text and the unmodified state.
    for (int i = 0; i < 500; ++i)
        text += u"<td>régi</td>\r\n"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    win.type(win.mit(), u"régi"_s);
    win.type(win.mire(), u"új érték"_s);
    win.click("bMindent");
    QCOMPARE(env.text(doc), QString(text).replace(u"régi"_s, u"új érték"_s));
    QVERIFY(doc->isModified());
    env.trigger("aVissza");
    QCOMPARE(env.text(doc), text);
    QVERIFY(!doc->isModified());
}

void TestSearch::replaceAllKeepsTheView_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<int>("line"); // the caret's line and column before
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("firstLine"); // the first line shown
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("newColumn"); // the caret's column after, on the same line

    // 300 lines of "<td>régi</td>": "régi" at columns 4 to 8, the line 13 characters long.
    const QString longer = u"új érték"_s;
    // Only lines from the caret on change, so nothing in front of it moves.
    QTest::newRow("from the caret") << QStringList() << 150 << 0 << 140 << longer << 0;
    // Here the caret's own line has its hit in front of the caret. "régi" has 4 characters and the
    // new text 8, so column 13 becomes 17.
    QTest::newRow("from the caret, backwards") << QStringList{u"rFel"_s} << 150 << 13 << 140 << longer << 17;
    QTest::newRow("whole text, line start") << QStringList{u"rEleje"_s} << 150 << 0 << 140 << longer << 0;
    QTest::newRow("whole text, after the line's hit")
        << QStringList{u"rEleje"_s} << 150 << 13 << 140 << longer << 17;
    // The caret stands 2 characters into the hit. The replacement is long enough to keep that
    // offset, so the column stays 4 + 2 = 6.
    QTest::newRow("whole text, inside a hit") << QStringList{u"rEleje"_s} << 150 << 6 << 140 << longer << 6;
    // The caret is 3 characters into the hit but the replacement has one, so it stops at the
    // replacement's end, 4 + 1 = 5.
    QTest::newRow("whole text, inside a hit, shorter")
        << QStringList{u"rEleje"_s} << 150 << 7 << 140 << u"x"_s << 5;
    // The offset has to be counted in characters. In UTF-8 "ré" takes 3 bytes, and 3 bytes into
    // "éé" would fall inside the second letter; 2 characters give column 6.
    QTest::newRow("whole text, inside a hit, past an accented letter")
        << QStringList{u"rEleje"_s} << 150 << 6 << 140 << u"éé"_s << 6;
    // Three characters fewer in front of the caret: 13 - 3 = 10. The view starts at the very first
    // line, so there is nothing above to scroll to.
    QTest::newRow("near the top") << QStringList{u"rEleje"_s} << 2 << 13 << 0 << u"x"_s << 10;
}

void TestSearch::replaceAllKeepsTheView()
{
    QFETCH(QStringList, ticked);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, firstLine);
    QFETCH(QString, with);
    QFETCH(int, newColumn);

    TestEnv env;
    TfrmMain &main = env.start();
    QString text;
    for (int i = 0; i < 300; ++i)
        text += u"<td>régi</td>\r\n"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    const int lineLength = 15; // with its CR LF
    doc->setSelectionStartIndex(qint64(line) * lineLength + column);
    // Set after the caret, since moving the caret may scroll the view. The check that follows
    // makes sure the starting view is really the one in the table.
    doc->setFirstVisibleLine(firstLine);
    QCOMPARE(doc->firstVisibleLine(), firstLine);

    env.trigger("aCsere");
    Window win{&main.search().window()};
    win.type(win.mit(), u"régi"_s);
    win.type(win.mire(), with);
    for (const QString &name : ticked)
        win.radio(name.toLatin1().constData())->setChecked(true);
    win.click("bMindent");
    QVERIFY(!win.w->isVisible());
    // Guards against an empty success: with nothing replaced, the caret and the view would be
    // unchanged as well.
    QVERIFY(env.text(doc).contains(with));
    QTRY_VERIFY(doc->hasFocus());

    const QString after = env.text(doc);
    qint64 lineStart = 0;
    for (int i = 0; i < line; ++i)
        lineStart = after.indexOf(u"\r\n"_s, lineStart) + 2;
    QCOMPARE(doc->caretLine(), line + 1); // counted from 1
    QCOMPARE(doc->selectionStartIndex(), lineStart + newColumn);
    QVERIFY(!doc->hasSelectedText());
    QCOMPARE(doc->firstVisibleLine(), firstLine);
    // Nothing scrolls it away afterwards either.
    QCoreApplication::processEvents();
    QCOMPARE(doc->firstVisibleLine(), firstLine);
}

// The scope's end has to move with each replacement. With "xyzw" the second hit shifts from 6 to
// 8, which is where the selection originally ended, so a fixed end would miss it.
void TestSearch::replaceInsideSelection_data()
{
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("asking");
    QTest::addColumn<QString>("result");

    // "ab ab ab ab" with the middle two selected (from 3, 5 characters).
    QTest::newRow("longer") << u"xyzw"_s << false << u"ab xyzw xyzw ab"_s;
    QTest::newRow("shorter") << u"q"_s << false << u"ab q q ab"_s;
    // The opposite danger: after both removals the last "ab" stands at 5, inside the original
    // range of 3 to 8, and must still be left alone.
    QTest::newRow("empty") << QString() << false << u"ab   ab"_s;
    QTest::newRow("longer, asking") << u"xyzw"_s << true << u"ab xyzw xyzw ab"_s;
    QTest::newRow("shorter, asking") << u"q"_s << true << u"ab q q ab"_s;
}

void TestSearch::replaceInsideSelection()
{
    QFETCH(QString, with);
    QFETCH(bool, asking);
    QFETCH(QString, result);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"ab ab ab ab"_s);
    QVERIFY(doc);
    select(doc, 3, 5);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    // Replacing with a selection present starts with the selection as its scope, without the test
    // choosing it.
    QVERIFY(win.radio("rKijelolt")->isChecked());
    win.type(win.mit(), u"ab"_s);
    win.type(win.mire(), with);
    win.check("cMegerosites")->setChecked(asking);
    // Just two answers are queued, one for each occurrence inside the selection.
    if (asking) env.ui.answers << Yes << Yes;
    win.click("bMindent");
    QCOMPARE(env.text(doc), result);
    // The selection has to cover the replaced stretch. "ab " in front and " ab" behind are 6
    // characters, so for "xyzw" 15 - 6 = 9 are left from position 3.
    if (!asking) QCOMPARE(doc->selectedText(), result.mid(3, result.size() - 6));
}

// The replacement "aa" contains the searched "a", so the run has to continue beyond the inserted
// text: after it when going forward, before its start when going backwards. Otherwise it would
// keep finding its own output.
void TestSearch::replacementHoldingSearchText_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("asking");
    QTest::newRow("forward") << false << false;
    QTest::newRow("backwards") << true << false;
    QTest::newRow("forward, asking") << false << true;
    QTest::newRow("backwards, asking") << true << true;
}

void TestSearch::replacementHoldingSearchText()
{
    QFETCH(bool, backwards);
    QFETCH(bool, asking);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"a-a-a"_s);
    QVERIFY(doc);
    // Position 5 is the end of the text, so the backwards run has all three occurrences in front
    // of it.
    doc->setSelectionStartIndex(backwards ? 5 : 0);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    win.type(win.mit(), u"a"_s);
    win.type(win.mire(), u"aa"_s);
    win.radio(backwards ? "rFel" : "rLe")->setChecked(true);
    win.check("cMegerosites")->setChecked(asking);
    // Exactly three questions: a fourth would be the replacement found again (unscripted: a failure).
    if (asking) env.ui.answers << Yes << Yes << Yes;
    win.click("bMindent");
    QCOMPARE(env.text(doc), u"aa-aa-aa"_s);
}

// An empty text matches nothing. Replace-all then ends silently, a single search reports it as not
// found, and F3 is ignored.
void TestSearch::emptySearchText()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"abc"_s);
    QVERIFY(doc);
    env.trigger("aCsere");
    Window win{&main.search().window()};
    win.type(win.mit(), QString());
    // With confirmation on, any attempt to replace would ask a question, and none may be recorded.
    win.check("cMegerosites")->setChecked(true);
    win.click("bMindent");
    QVERIFY(env.ui.messages.isEmpty());
    env.trigger("aCsere");
    win.click("BitBtn1");
    QCOMPARE(env.ui.takeTexts(), QStringList{notFound(QString())});
    QCOMPARE(env.text(doc), u"abc"_s);
    // F3 with nothing to search does nothing.
    env.trigger("aTovabbKereses");
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(main.search().window().searchText().isEmpty());
}

void TestSearch::replaceOpensOnSelectedWord()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"egy kettő három"_s);
    QVERIFY(doc);
    Window win{&main.search().window()};

    // Selects the word in the middle. The shortcut is sent to the document, so it has to get past
    // the editor, which has key handling of its own.
    select(doc, 4, 5);
    QTest::keyClick(doc, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(win.mit()->currentText(), u"kettő"_s);
    QVERIFY(win.radio("rKijelolt")->isEnabled());
    QVERIFY(win.radio("rKijelolt")->isChecked());
    win.click("BitBtn2");
    QVERIFY(!win.w->isVisible());

    // Searching keeps the caret's scope even with a selection.
    select(doc, 0, 3);
    QTest::keyClick(doc, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(win.mit()->currentText(), u"egy"_s);
    QVERIFY(win.radio("rAkt")->isChecked());
    win.click("BitBtn2");

    // Without a selection the selection scope cannot be chosen.
    doc->setSelectionStartIndex(0);
    env.trigger("aCsere");
    QVERIFY(!win.radio("rKijelolt")->isEnabled());
    QVERIFY(win.radio("rAkt")->isChecked());
    // With nothing selected the box keeps the text of the previous opening.
    QCOMPARE(win.mit()->currentText(), u"egy"_s);
    win.click("BitBtn2");
}

// The histories hold a text that differs from the typed one only in letter case. QComboBox
// completes without regard to case by default, so the earlier item could take the place of what
// was typed. The leave column varies how the box loses focus, since that is another moment when
// the text might be swapped.
void TestSearch::typedTextIsSearchedAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("earlierWhat"); // searched (and replaced by earlierWith) before
    QTest::addColumn<QString>("earlierWith");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");   // empty: searching only
    QTest::addColumn<QString>("leave");  // how the focus leaves the box typed in last
    QTest::addColumn<QString>("result"); // replacing: the text after "Mindent"
    QTest::addColumn<qint64>("found");   // searching: where the occurrence selected starts

    // "Kis és NAGY betű eltér" is ticked in every row: only the typed letter case finds.
    const QString fruit = u"almafa ALMA"_s;
    // The lower-case word is at 0 and the upper-case one at 7, so a start of 7 proves that the
    // typed case was used.
    QTest::newRow("search, Enter hides the window")
        << fruit << u"alma"_s << QString() << u"ALMA"_s << QString() << u"Enter"_s << fruit << 7LL;
    QTest::newRow("search, history in upper case")
        << fruit << u"ALMA"_s << QString() << u"alma"_s << QString() << u"Enter"_s << fruit << 0LL;
    QTest::newRow("search, moving to an option first")
        << fruit << u"alma"_s << QString() << u"ALMA"_s << QString() << u"rEleje"_s << fruit << 7LL;
    const QString dogs = u"kutya KUTYA kutya"_s;
    // Only the middle word may change; using the history's "kutya" would replace the outer two
    // instead. The found column is not read in replacing rows, hence -1.
    QTest::newRow("replace all, search text") << dogs << u"kutya"_s << u"x"_s << u"KUTYA"_s << u"farkas"_s
                                              << u"bMindent"_s << u"kutya farkas kutya"_s << -1LL;
    QTest::newRow("replace all, search text, moving to an option first")
        << dogs << u"kutya"_s << u"x"_s << u"KUTYA"_s << u"farkas"_s << u"rEleje"_s << u"kutya farkas kutya"_s
        << -1LL;
    // Here the replacement box holds the look-alike: "Farkas" is in its history and "farkas" is
    // typed.
    QTest::newRow("replace all, replacement") << dogs << u"x"_s << u"Farkas"_s << u"KUTYA"_s << u"farkas"_s
                                              << u"bMindent"_s << u"kutya farkas kutya"_s << -1LL;
}

void TestSearch::typedTextIsSearchedAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, earlierWhat);
    QFETCH(QString, earlierWith);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, leave);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    Window win{&main.search().window()};
    // The earlier texts enter the histories through the window, as a user's do.
    env.trigger("aCsere");
    win.type(win.mit(), earlierWhat);
    win.type(win.mire(), earlierWith);
    win.click("BitBtn1");
    // The earlier text need not occur in the document ("x" does not), so a not-found message from
    // this preparation is thrown away. The window may still be open after a search in replace mode
    // and is then closed.
    env.ui.takeTexts();
    if (win.w->isVisible()) win.click("BitBtn2");

    // The preparation may have moved the caret to a hit, so it goes back to the start before the
    // search that counts.
    doc->setSelectionStartIndex(0);
    env.trigger(with.isEmpty() ? "aKeres" : "aCsere");
    QTRY_VERIFY(win.mit()->lineEdit()->hasFocus());
    win.check("cCase")->setChecked(true);
    win.type(win.mit(), what);
    QComboBox *last = win.mit();
    if (!with.isEmpty()) {
        // Clicking into the second box makes the first one lose focus, as it would for a user,
        // before anything is read from it.
        QTest::mouseClick(win.mire()->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(win.mire()->lineEdit()->hasFocus());
        win.type(win.mire(), with);
        last = win.mire();
    }
    if (leave == u"rEleje"_s) {
        QTest::mouseClick(win.radio("rEleje"), Qt::LeftButton);
        QTRY_VERIFY(win.radio("rEleje")->hasFocus());
        // Checked right after the focus has left, before any search, so a failure here points to
        // the boxes and not to the search.
        QCOMPARE(win.mit()->currentText(), what);
        QCOMPARE(win.mire()->currentText(), with);
        if (with.isEmpty())
            QTest::keyClick(win.radio("rEleje"), Qt::Key_Return);
        else
            win.click("bMindent");
    } else if (leave == u"Enter"_s) {
        QTest::keyClick(last->lineEdit(), Qt::Key_Return);
    } else {
        win.click("bMindent");
    }
    QVERIFY(!win.w->isVisible());
    QVERIFY(env.ui.messages.isEmpty());
    QTEST(env.text(doc), "result");
    if (with.isEmpty()) {
        QTEST(selectionOf(doc).start, "found");
        QCOMPARE(doc->selectedText(), what);
    }
    // Each exact text is an item of its own.
    QVERIFY(win.items(win.mit()).contains(what));
    QVERIFY(win.items(win.mit()).contains(earlierWhat));
}

// The first run fills both histories and closes the program, the second must offer the same items
// in the same order.
void TestSearch::historiesSurviveRestart()
{
    TestEnv env;
    {
        TfrmMain &main = env.start();
        Document *doc = env.openActive(u"Alma alma ALMA 12"_s);
        QVERIFY(doc);
        Window win{&main.search().window()};
        for (const QString &what : {u"Alma"_s, u"alma"_s, u"ALMA"_s, u"12"_s}) {
            // Back to the start each time, so that every one of the four texts has a hit ahead and
            // no message appears.
            doc->setSelectionStartIndex(0);
            env.trigger("aKeres");
            win.type(win.mit(), what);
            win.click("BitBtn1");
        }
        // Newest first, and texts that differ only in case stay separate items.
        QCOMPARE(win.items(win.mit()), (QStringList{u"12"_s, u"ALMA"_s, u"alma"_s, u"Alma"_s}));
        for (const QString &line : {u"2"_s, u"1"_s, u"2"_s}) {
            env.trigger("aUgras");
            win.type(win.ugras(), line);
            win.click("Panel46");
        }
        QCOMPARE(win.items(win.ugras()), (QStringList{u"1"_s, u"2"_s}));
        QVERIFY(env.ui.messages.isEmpty());
        main.setAnswerNoToAll(true);
        // The history file is read below, so the program has to be closed properly first.
        QVERIFY(env.close());
    }
    QCOMPARE(TestEnv::readFile(env.dataFolder() + u"Adatok/keresendok.txt"_s),
             QByteArray("12\r\nALMA\r\nalma\r\nAlma\r\n"));
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"x"_s, u"other.html"_s);
    QVERIFY(doc);
    env.trigger("aKeres");
    Window win{&main.search().window()};
    QCOMPARE(win.items(win.mit()), (QStringList{u"12"_s, u"ALMA"_s, u"alma"_s, u"Alma"_s}));
    win.click("BitBtn2");
    env.trigger("aUgras");
    QCOMPARE(win.items(win.ugras()), (QStringList{u"1"_s, u"2"_s}));
}

void TestSearch::goToLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("caret");

    QString ten;
    for (int i = 1; i <= 10; ++i)
        ten += u"sor %1"_s.arg(i) + (i < 10 ? u"\r\n"_s : QString());
    QTest::newRow("line 1 is the start") << ten << u"1"_s << 0LL;
    QTest::newRow("line 3 after two line breaks of two") << ten << u"3"_s << 14LL;
    QTest::newRow("last line") << ten << u"10"_s << 63LL;
    // Numbers past the last line go to the end of the text, 63 + 6 = 69, not to the start of the
    // last line.
    QTest::newRow("1000 in ten lines is the end") << ten << u"1000"_s << qint64(ten.size());
    QTest::newRow("just past the last line") << ten << u"11"_s << qint64(ten.size());
    QTest::newRow("0 is the start") << ten << u"0"_s << 0LL;
    QTest::newRow("negative is the start") << ten << u"-7"_s << 0LL;
    // Too large for a 32-bit integer, yet it has to be taken as a line past the end and not as
    // invalid input.
    QTest::newRow("huge number") << ten << u"9999999999999"_s << qint64(ten.size());
    QTest::newRow("LF file counts breaks as two") << u"é\nb\nc"_s << u"3"_s << 6LL;
}

void TestSearch::goToLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    // A caret at 2 makes the rows that expect 0 show a real move.
    doc->setSelectionStartIndex(2);
    QTest::keyClick(doc, Qt::Key_U, Qt::ControlModifier);
    Window win{&main.search().window()};
    QCOMPARE(win.w->windowTitle(), u"Ugrás megadott sorra"_s);
    QTRY_VERIFY(win.ugras()->lineEdit()->hasFocus());
    win.type(win.ugras(), line);
    QTest::keyClick(win.ugras()->lineEdit(), Qt::Key_Return);
    QVERIFY(!win.w->isVisible());
    QTEST(doc->selectionStartIndex(), "caret");
    QVERIFY(!doc->hasSelectedText());
    // The box is emptied after a successful jump; the number remains only in the history.
    QVERIFY(win.ugras()->currentText().isEmpty());
    QTRY_VERIFY(doc->hasFocus());
}

void TestSearch::goToTypedLineNotAnEarlierOne()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += u"sor\r\n"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    Window win{&main.search().window()};
    // Line 120 first, then line 12: the earlier 120 must not complete the typed 12.
    for (const QString &line : {u"120"_s, u"12"_s}) {
        env.trigger("aUgras");
        QTRY_VERIFY(win.ugras()->lineEdit()->hasFocus());
        win.type(win.ugras(), line);
        // Compared before Enter, so a completion of "12" to the earlier "120" is caught in the box
        // itself and not only by the line reached.
        QCOMPARE(win.ugras()->currentText(), line);
        QTest::keyClick(win.ugras()->lineEdit(), Qt::Key_Return);
        QCOMPARE(doc->caretLine(), line.toInt());
    }
    QCOMPARE(win.items(win.ugras()), (QStringList{u"12"_s, u"120"_s}));
}

void TestSearch::notANumberKeepsWindow()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"a\r\nb"_s);
    QVERIFY(doc);
    env.trigger("aUgras");
    Window win{&main.search().window()};
    // The box opens with "0" as plain text, which is not an item of the history.
    QCOMPARE(win.ugras()->currentText(), u"0"_s);
    win.type(win.ugras(), u"2x"_s);
    QTest::keyClick(win.ugras()->lineEdit(), Qt::Key_Return);
    QVERIFY(win.w->isVisible());
    // Input that is not a number is cleared, the window stays open for another try, the caret does
    // not move and nothing enters the history.
    QVERIFY(win.ugras()->currentText().isEmpty());
    QCOMPARE(win.ugras()->count(), 0);
    QCOMPARE(doc->selectionStartIndex(), 0);
    win.click("Panel47");
    QVERIFY(!win.w->isVisible());
}

void TestSearch::tipsWrap()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // tipCounter holds the number of the tip shown last, counted from 1, and opening the window
    // moves on to the following one. Starting at 0, the first tip appears and the counter becomes
    // 1.
    QVERIFY(main.settings().tipCounter == 0);
    env.trigger("aTippek");
    Window win{&main.search().window()};
    // A tip's title is the first line of its text.
    auto title = [&] { return findControl<QTextEdit>(win.w, "sTipp")->toPlainText().section(u'\n', 0, 0); };
    QVERIFY(win.w->isVisible());
    QCOMPARE(win.w->windowTitle(), u"Hasznos tippek és információk"_s);
    QCOMPARE(title(), u"Segítségnyújtás"_s);
    QCOMPARE(main.settings().tipCounter, 1);
    QVERIFY(win.check("cTippKell")->isChecked());

    // Going back from the first tip wraps to the last, number 24. Going forward from there returns
    // to the first, and the next step reaches the second.
    win.click("Panel3");
    QCOMPARE(title(), u"A program honlapja"_s);
    QCOMPARE(main.settings().tipCounter, 24);
    win.click("Panel4");
    QCOMPARE(title(), u"Segítségnyújtás"_s);
    win.click("Panel4");
    QCOMPARE(title(), u"Kijelölés"_s);

    // The tick is stored as the option for showing tips at start; the second opening has to show
    // the box as it was left.
    win.check("cTippKell")->setChecked(false);
    win.click("Panel33");
    QVERIFY(!win.w->isVisible());
    QCOMPARE(main.settings().option(Option::TipsAtStart), 0);
    // The next opening goes on with the tip after the last one shown.
    main.settings().tipCounter = 24;
    env.trigger("aTippek");
    QCOMPARE(title(), u"Segítségnyújtás"_s);
    QVERIFY(!win.check("cTippKell")->isChecked());
}

void TestSearch::escapeGivesFocusBack()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"abc"_s);
    QVERIFY(doc);
    env.trigger("aKeres");
    Window win{&main.search().window()};
    QTRY_VERIFY(win.mit()->lineEdit()->hasFocus());
    // Escape is sent to the line edit that has the focus, so it must not be used up there: it has
    // to close the window, return the focus to the document and search for nothing.
    QTest::keyClick(win.mit()->lineEdit(), Qt::Key_Escape);
    QVERIFY(!win.w->isVisible());
    QTRY_VERIFY(doc->hasFocus());
    QVERIFY(env.ui.messages.isEmpty());
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
