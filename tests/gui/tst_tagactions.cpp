// Insertion at the caret and around the selection: the simple tag actions, headings and font size steps
// with their remembered captions, finished code with a tag remainder, and the editing actions.

#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "testenv.h"
#include "textcodec.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;

namespace {

// The new HTML document every test edits: accented letters and line breaks before the word "szó".
const QString Template = QStringLiteral("<HTML>\r\n"
                                        "<BODY>\r\n"
                                        "Árvíztűrő tükörfúrógép: szó.\r\n"
                                        "</BODY>\r\n"
                                        "</HTML>\r\n");
// Defined after Template on purpose: globals in one source file are initialised in the order they
// are written, and both searches need the finished string. The positions count QString characters,
// not bytes, so an accented letter counts as one. Word is 40 and LineStart is 16, since each of
// the first two lines takes 8 characters with its line break.
const qint64 Word = Template.indexOf(QStringLiteral("szó"));
const qint64 LineStart = Template.indexOf(QStringLiteral("Árvíz"));

// A new HTML document made from the template above; null when none was made.
Document *newHtmlDocument(TestEnv &env)
{
    // The template is written as Windows-1250 before the action that builds the new document from
    // it. The callers have already called env.start() by this point.
    TestEnv::writeFile(env.dataFolder() + QStringLiteral("Sablonok/html.html"), toWindows1250(Template));
    env.trigger("aUjHtml");
    Document *doc = env.html();
    // Comparing the whole text also checks that the accented letters survived decoding, so the
    // indices taken from Template are valid in the document. The result is a pointer and not a
    // QVERIFY here, because that macro does a plain return on failure and so does not fit a
    // function with a return value; callers check for null instead.
    return doc && doc->text() == Template ? doc : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row supplied
// by the slot of the same name ending in _data. The test bodies each build their own TestEnv, so
// captions, remainders and documents do not carry over from one row to the next. The system
// clipboard lies outside that and is cleared where it is used.
class TestTagActions : public QObject
{
    Q_OBJECT

private slots:
    void insertAtCaret_data();
    void insertAtCaret();
    void wrapSelection_data();
    void wrapSelection();
    void insertionPoint_data();
    void insertionPoint();
    void wrapSelectionHoldingTags();
    void wrapSelectionMadeBackwards();
    void shortcutInEditor_data();
    void shortcutInEditor();
    void rememberedCaption_data();
    void rememberedCaption();
    void nonHtmlDocumentIsLeftAlone_data();
    void nonHtmlDocumentIsLeftAlone();
    void noDocument();
    void finishedCodeWithRemainder_data();
    void finishedCodeWithRemainder();
    void selectRange_data();
    void selectRange();
    void undoAfterWrapLeavesNoSelection();
    void cutCopyFollowSelection();
};

// One table serves both the caret test and the selection test; each fetches just the columns it
// needs. The columns must be added before the rows, and the values of a row must follow in the
// same order and with the same types.
static void addTagActionRows()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("text");
    // Distance in characters from the end of the inserted text back to the caret. It equals the
    // length of the closing tag, so the caret lands between the tags: 6 for "</Sub>", 0 where
    // there is no closing tag.
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("wrapped"); // what replaces the selected "szó"

    QTest::newRow("Action2") << QByteArray("Action2") << QStringLiteral("<Sub></Sub>") << 6
                             << QStringLiteral("<Sub>szó</Sub>");
    QTest::newRow("Action3") << QByteArray("Action3") << QStringLiteral("<SuP></SuP>") << 6
                             << QStringLiteral("<SuP>szó</SuP>");
    QTest::newRow("Action10") << QByteArray("Action10") << QStringLiteral("<BIG></BIG>") << 6
                              << QStringLiteral("<BIG>szó</BIG>");
    QTest::newRow("Action11") << QByteArray("Action11") << QStringLiteral("<Small></Small>") << 8
                              << QStringLiteral("<Small>szó</Small>");
    // With no closing tag there is nothing to wrap around, so a selected word is lost: the
    // expected replacement is the inserted text alone. The same goes for the next row.
    QTest::newRow("aEnter") << QByteArray("aEnter") << QStringLiteral("<BR>") << 0 << QStringLiteral("<BR>");
    QTest::newRow("aSzokoz") << QByteArray("aSzokoz") << QStringLiteral("&nbsp;") << 0
                             << QStringLiteral("&nbsp;");
    QTest::newRow("aBalra") << QByteArray("aBalra") << QStringLiteral("<P Align=\"Left\"></P>") << 4
                            << QStringLiteral("<P Align=\"Left\">szó</P>");
    QTest::newRow("aKozepre") << QByteArray("aKozepre") << QStringLiteral("<Center></Center>") << 9
                              << QStringLiteral("<Center>szó</Center>");
    QTest::newRow("aKozepre2") << QByteArray("aKozepre2") << QStringLiteral("<P Align=\"Center\"></P>") << 4
                               << QStringLiteral("<P Align=\"Center\">szó</P>");
    QTest::newRow("aJobbra") << QByteArray("aJobbra") << QStringLiteral("<P Align=\"Right\"></P>") << 4
                             << QStringLiteral("<P Align=\"Right\">szó</P>");
    QTest::newRow("aFelkover") << QByteArray("aFelkover") << QStringLiteral("<B></B>") << 4
                               << QStringLiteral("<B>szó</B>");
    QTest::newRow("aDolt") << QByteArray("aDolt") << QStringLiteral("<I></I>") << 4
                           << QStringLiteral("<I>szó</I>");
    QTest::newRow("aAlahuzott") << QByteArray("aAlahuzott") << QStringLiteral("<U></U>") << 4
                                << QStringLiteral("<U>szó</U>");
    QTest::newRow("aAthuzott") << QByteArray("aAthuzott") << QStringLiteral("<Strike></Strike>") << 9
                               << QStringLiteral("<Strike>szó</Strike>");
}

void TestTagActions::insertAtCaret_data()
{
    addTagActionRows();
}

void TestTagActions::insertAtCaret()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, text);
    QFETCH(int, back);

    TestEnv env;
    env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    // Sets a caret without a selection, the state in which the back distance applies.
    doc->setSelectionStartIndex(Word);
    QVERIFY(env.enabled(action.constData()));

    env.trigger(action.constData());
    // QString::insert changes the string in place, so the constant Template is copied first.
    // Comparing the whole text also catches changes made anywhere else in the document.
    QCOMPARE(env.text(doc), QString(Template).insert(Word, text));
    QVERIFY(!doc->hasSelectedText());
    // For Action2 the text has 11 characters and back is 6, so the caret is at 40 + 11 - 6 = 45,
    // just after "<Sub>".
    QCOMPARE(doc->selectionStartIndex(), Word + text.size() - back);
    QCOMPARE(doc->caretLine(), 3);
    // Lines and columns count from 1, and an accented letter takes one column. For Action2 this
    // gives 24 + 11 - 6 + 1 = 30.
    QCOMPARE(doc->caretColumn(), int(Word - LineStart + text.size() - back + 1));
    QVERIFY(doc->isModified());
}

void TestTagActions::wrapSelection_data()
{
    addTagActionRows();
}

void TestTagActions::wrapSelection()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, wrapped);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    select(doc, Word, 3);
    // Checks the selection itself first, so that a later mismatch points to the wrapping and not
    // to the setup.
    QCOMPARE(main.edit().kijeloltKod(), QStringLiteral("szó"));

    env.trigger(action.constData());
    QCOMPARE(env.text(doc), QString(Template).replace(Word, 3, wrapped));
    QVERIFY(!doc->hasSelectedText());
    // After wrapping, the caret stands behind the closing tag and the back distance plays no part.
    // For Action2 "<Sub>szó</Sub>" has 14 characters, so the caret is at 54, not 48.
    QCOMPARE(doc->selectionStartIndex(), Word + wrapped.size());
}

void TestTagActions::insertionPoint_data()
{
    QTest::addColumn<qint64>("at");
    // The casts give the values the exact type of the column; a plain 0 would be an int and would
    // not match qint64.
    QTest::newRow("start of the text") << qint64(0);
    QTest::newRow("after a line break") << qint64(LineStart);
    // Index 25, behind nine letters of which four are accented. In UTF-8 these take two bytes
    // apiece, so mixing up byte offsets and character indices would show here.
    QTest::newRow("after two-byte letters") << qint64(Template.indexOf(QStringLiteral(" tükör")));
    QTest::newRow("end of a line") << qint64(Template.indexOf(QStringLiteral("\r\n</BODY>")));
    // Index 64, one past the last character, where there is nothing left to insert in front of.
    QTest::newRow("end of the text") << qint64(Template.size());
}

void TestTagActions::insertionPoint()
{
    QFETCH(qint64, at);

    TestEnv env;
    env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    doc->setSelectionStartIndex(at);
    // Makes sure the editor took the position unchanged, notably next to a line break or at the
    // very end, before the insertion relies on it.
    QCOMPARE(doc->selectionStartIndex(), at);

    env.trigger("aAthuzott");
    QCOMPARE(env.text(doc), QString(Template).insert(at, QStringLiteral("<Strike></Strike>")));
    // The opening tag "<Strike>" has 8 characters: 17 inserted less the 9 of "</Strike>".
    QCOMPARE(doc->selectionStartIndex(), at + 8);
}

void TestTagActions::wrapSelectionHoldingTags()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    // "<BODY>", its line break and the accented start of the next line.
    const qint64 start = Template.indexOf(QStringLiteral("<BODY>"));
    // 13 characters, from index 8 to 21. The tag at its front has a ">" of its own, which could be
    // mistaken for the place to split if the search ran over the combined text.
    const QString selected = QStringLiteral("<BODY>\r\nÁrvíz");
    select(doc, start, selected.size());
    QCOMPARE(main.edit().kijeloltKod(), selected);

    // The selection goes after the inserted text's own first ">", whatever the selection holds.
    env.trigger("aDolt");
    QCOMPARE(env.text(doc),
             QString(Template).replace(start, selected.size(),
                                       QStringLiteral("<I>") + selected + QStringLiteral("</I>")));
    // The 7 is "<I>" plus "</I>", so the caret ends at 8 + 13 + 7 = 28, behind the closing tag.
    QCOMPARE(doc->selectionStartIndex(), start + selected.size() + 7);
}

void TestTagActions::wrapSelectionMadeBackwards()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    // The user selects from the end of the word towards its start.
    doc->setSelectionStartIndex(Word + 3);
    // Three steps left with Shift leave the moving end of the selection at Word and its fixed end
    // at Word + 3, the reverse of a forward selection.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(doc, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(main.edit().kijeloltKod(), QStringLiteral("szó"));

    env.trigger("aAlahuzott");
    QCOMPARE(env.text(doc), QString(Template).replace(Word, 3, QStringLiteral("<U>szó</U>")));
    // "<U>szó</U>" has 10 characters. The caret goes behind them although it stood at the front of
    // the selection before the action.
    QCOMPARE(doc->selectionStartIndex(), Word + 10);
    QVERIFY(!doc->hasSelectedText());
}

void TestTagActions::shortcutInEditor_data()
{
    // Keys and modifiers travel through the table as plain ints and are cast back to their Qt
    // types for the key click.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");

    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("aEnter Ctrl+Enter") << int(Qt::Key_Return) << ctrl << QStringLiteral("<BR>") << 0;
    QTest::newRow("aSzokoz Ctrl+Space") << int(Qt::Key_Space) << ctrl << QStringLiteral("&nbsp;") << 0;
    QTest::newRow("aBalra Ctrl+Shift+End")
        << int(Qt::Key_End) << ctrlShift << QStringLiteral("<P Align=\"Left\"></P>") << 4;
    QTest::newRow("aKozepre Ctrl+Shift+Insert")
        << int(Qt::Key_Insert) << ctrlShift << QStringLiteral("<Center></Center>") << 9;
    QTest::newRow("aKozepre2 Ctrl+Shift+Delete")
        << int(Qt::Key_Delete) << ctrlShift << QStringLiteral("<P Align=\"Center\"></P>") << 4;
    QTest::newRow("aJobbra Ctrl+Shift+PageDown")
        << int(Qt::Key_PageDown) << ctrlShift << QStringLiteral("<P Align=\"Right\"></P>") << 4;
    QTest::newRow("aFelkover Ctrl+Shift+F") << int(Qt::Key_F) << ctrlShift << QStringLiteral("<B></B>") << 4;
    QTest::newRow("aDolt Ctrl+Shift+D") << int(Qt::Key_D) << ctrlShift << QStringLiteral("<I></I>") << 4;
    QTest::newRow("aAlahuzott Ctrl+Shift+A") << int(Qt::Key_A) << ctrlShift << QStringLiteral("<U></U>") << 4;
    QTest::newRow("aAthuzott Ctrl+Shift+S")
        << int(Qt::Key_S) << ctrlShift << QStringLiteral("<Strike></Strike>") << 9;
}

void TestTagActions::shortcutInEditor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, back);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    main.activateWindow();
    // Window activation and focus arrive later through the event loop, so both are waited for. Qt
    // matches shortcuts against the active window and focused widget; without the waits the key
    // could be sent before the shortcut can fire.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    doc->setFocus();
    QTRY_VERIFY(doc->hasFocus());
    doc->setSelectionStartIndex(Word);

    // The keys reach the action even though the editor has keys of its own.
    QTest::keyClick(doc, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(env.text(doc), QString(Template).insert(Word, text));
    QCOMPARE(doc->selectionStartIndex(), Word + text.size() - back);
    // Matters most for keys such as Ctrl+Shift+End, which text editors commonly use to extend the
    // selection. A selection here would mean the editor had acted on the key as well.
    QVERIFY(!doc->hasSelectedText());
}

void TestTagActions::rememberedCaption_data()
{
    // Two kinds of action meet in this table. A chooser picks one heading or size, while the
    // action in the next column carries the remembered choice as its caption. Rows without a
    // chooser check the caption and code in force right after the start.
    QTest::addColumn<QByteArray>("chooser"); // empty: the caption it starts with
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("back");

    QTest::newRow("heading, first") << QByteArray() << QByteArray("aCimsor") << QStringLiteral("H1")
                                    << QStringLiteral("<H1></H1>") << 5;
    QTest::newRow("Action12") << QByteArray("Action12") << QByteArray("aCimsor") << QStringLiteral("H1")
                              << QStringLiteral("<H1></H1>") << 5;
    QTest::newRow("Action14") << QByteArray("Action14") << QByteArray("aCimsor") << QStringLiteral("H3")
                              << QStringLiteral("<H3></H3>") << 5;
    QTest::newRow("Action17") << QByteArray("Action17") << QByteArray("aCimsor") << QStringLiteral("H6")
                              << QStringLiteral("<H6></H6>") << 5;
    QTest::newRow("bigger, first") << QByteArray() << QByteArray("aFNagyobb") << QStringLiteral("+1")
                                   << QStringLiteral("<Font Size=\"+1\"></Font>") << 7;
    QTest::newRow("aNF3") << QByteArray("aNF3") << QByteArray("aFNagyobb") << QStringLiteral("+3")
                          << QStringLiteral("<Font Size=\"+3\"></Font>") << 7;
    QTest::newRow("aNF6") << QByteArray("aNF6") << QByteArray("aFNagyobb") << QStringLiteral("+6")
                          << QStringLiteral("<Font Size=\"+6\"></Font>") << 7;
    QTest::newRow("smaller, first") << QByteArray() << QByteArray("aFKisebb") << QStringLiteral("-1")
                                    << QStringLiteral("<Font Size=\"-1\"></Font>") << 7;
    QTest::newRow("aKF2") << QByteArray("aKF2") << QByteArray("aFKisebb") << QStringLiteral("-2")
                          << QStringLiteral("<Font Size=\"-2\"></Font>") << 7;
    QTest::newRow("aKF5") << QByteArray("aKF5") << QByteArray("aFKisebb") << QStringLiteral("-5")
                          << QStringLiteral("<Font Size=\"-5\"></Font>") << 7;
}

void TestTagActions::rememberedCaption()
{
    QFETCH(QByteArray, chooser);
    QFETCH(QByteArray, action);
    QFETCH(QString, caption);
    QFETCH(QString, inserted);
    QFETCH(int, back);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Word);

    // The chooser inserts at once; without one the action itself does.
    env.trigger(chooser.isEmpty() ? action.constData() : chooser.constData());
    // The caption is read from the repeating action, not from the chooser: after Action14, aCimsor
    // must read "H3".
    QCOMPARE(main.actions().find(QString::fromLatin1(action))->text(), caption);
    QCOMPARE(env.text(doc), QString(Template).insert(Word, inserted));
    QCOMPARE(doc->selectionStartIndex(), Word + inserted.size() - back);

    // The action repeats the remembered choice.
    doc->setSelectionStartIndex(Word + inserted.size());
    env.trigger(action.constData());
    QCOMPARE(env.text(doc), QString(Template).insert(Word, inserted + inserted));
    // With "<H1></H1>", 9 characters and back 5, the caret is at 40 + 18 - 5 = 53, inside the
    // second pair.
    QCOMPARE(doc->selectionStartIndex(), Word + 2 * inserted.size() - back);
    QCOMPARE(main.actions().find(QString::fromLatin1(action))->text(), caption);
}

void TestTagActions::nonHtmlDocumentIsLeftAlone_data()
{
    QTest::addColumn<QString>("fileName"); // empty: a new PHP document from the template
    QTest::addColumn<int>("typeCode");

    QTest::newRow("new PHP document") << QString() << 13000;
    QTest::newRow("text file") << QStringLiteral("notes.txt") << 0;
    QTest::newRow("style sheet") << QStringLiteral("s.css") << 14000;
}

void TestTagActions::nonHtmlDocumentIsLeftAlone()
{
    QFETCH(QString, fileName);
    QFETCH(int, typeCode);

    TestEnv env;
    TfrmMain &main = env.start();
    // The same text goes into all three documents, so their differing type codes cannot come from
    // the content. The selected word starts at index 20.
    const QString text = QStringLiteral("<?php\r\necho \"Árvíz: szó\";\r\n?>\r\n");
    const qint64 word = text.indexOf(QStringLiteral("szó"));
    Document *doc = nullptr;
    if (fileName.isEmpty()) {
        TestEnv::writeFile(env.dataFolder() + QStringLiteral("Sablonok/php.php"), toWindows1250(text));
        env.trigger("aUjPHP");
        doc = env.html();
    } else {
        const QString path = env.userPath(fileName);
        TestEnv::writeFile(path, toWindows1250(text));
        doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    }
    QVERIFY(doc);
    QCOMPARE(doc->typeCode(), typeCode);
    QCOMPARE(env.text(doc), text);
    // The tag action is disabled here, so triggering it would not show what the insertion does.
    // The direct calls on edit() below reach the insertion without going through the action.
    QVERIFY(!env.enabled("aFelkover"));

    // Nothing is inserted at the caret, neither by the insertion nor by the always available size steps.
    doc->setSelectionStartIndex(word);
    main.edit().beszur(QStringLiteral("<B></B>"), 4);
    QVERIFY(env.enabled("aNF3"));
    env.trigger("aNF3");
    env.trigger("aFKisebb");
    main.edit().kodBeszur(QStringLiteral("<HR>"), 0);
    QCOMPARE(env.text(doc), text);
    // The refused insertions must not move the caret either, although a back distance of 4 was
    // passed.
    QCOMPARE(doc->selectionStartIndex(), word);

    // A selection is not wrapped either ...
    select(doc, word, 3);
    main.edit().beszur(QStringLiteral("<B></B>"), 4);
    env.trigger("aNF3");
    QCOMPARE(env.text(doc), text);

    // ... but finished code replaces it.
    select(doc, word, 3);
    main.edit().kodBeszur(QStringLiteral("$szo"), 2);
    QCOMPARE(env.text(doc), QString(text).replace(word, 3, QStringLiteral("$szo")));
    // The back distance of 2 is ignored because a selection was replaced: the caret is at 20 + 4 =
    // 24, behind "$szo", not at 22.
    QCOMPARE(doc->selectionStartIndex(), word + 4);
    QVERIFY(!doc->hasSelectedText());
}

void TestTagActions::noDocument()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QCOMPARE(main.tabs().count(), 0);
    // The id doubles as the failure message, so a failing run names the action concerned.
    for (const char *id : {"aFelkover", "aEnter", "aCimsor", "Action14"})
        QVERIFY2(!env.enabled(id), id);

    // The size steps stay available and must not fail without a document.
    env.trigger("aNF2");
    env.trigger("aFKisebb");
    main.edit().beszur(QStringLiteral("<B></B>"), 4);
    // Leaves a remainder pending, so that the next call meets both a tag to extend and no document
    // to put it in.
    main.edit().setTagMaradek(QStringLiteral("Alt=\"x\""));
    main.edit().kodBeszur(QStringLiteral("<IMG Src=\"a.gif\">"), 0);
    QCOMPARE(main.edit().kijeloltKod(), QString());
    main.edit().kodKijelol(0, 5);
    // None of the calls may open a document of its own to have a place for its code.
    QCOMPARE(main.tabs().count(), 0);
    QVERIFY(env.ui.messages.isEmpty());
}

// The remainder goes in front of the final ">" with a space before it, and just when ">" is the
// last character of the code. "<B>új</B> " contains such characters but ends in a space, so it
// stays as it is.
void TestTagActions::finishedCodeWithRemainder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<bool>("selected"); // "szó" selected before the call
    QTest::addColumn<QString>("inserted");

    QTest::newRow("tag at the caret")
        << QStringLiteral("<IMG Src=\"a.gif\">") << 0 << QStringLiteral("Alt=\"x\"") << false
        << QStringLiteral("<IMG Src=\"a.gif\" Alt=\"x\">");
    QTest::newRow("tag over a selected tag")
        << QStringLiteral("<IMG Src=\"a.gif\">") << 0 << QStringLiteral("Alt=\"x\" Border=\"0\"") << true
        << QStringLiteral("<IMG Src=\"a.gif\" Alt=\"x\" Border=\"0\">");
    QTest::newRow("not ending in >") << QStringLiteral("&copy; 2024") << 0 << QStringLiteral("Alt=\"x\"")
                                     << false << QStringLiteral("&copy; 2024");
    QTest::newRow("not ending in >, selection")
        << QStringLiteral("<B>új</B> ") << 0 << QStringLiteral("Alt=\"x\"") << true
        << QStringLiteral("<B>új</B> ");
    QTest::newRow("no remainder, caret moved back")
        << QStringLiteral("<A Name=\"jel\"></A>") << 4 << QString() << false
        << QStringLiteral("<A Name=\"jel\"></A>");
    // Same code and back distance as the row above, but over a selection. The code has 18
    // characters, so the caret ends at 40 + 18 = 58 here and at 54 there.
    QTest::newRow("selection: no caret move") << QStringLiteral("<A Name=\"jel\"></A>") << 4 << QString()
                                              << true << QStringLiteral("<A Name=\"jel\"></A>");
}

void TestTagActions::finishedCodeWithRemainder()
{
    QFETCH(QString, code);
    QFETCH(int, back);
    QFETCH(QString, remainder);
    QFETCH(bool, selected);
    QFETCH(QString, inserted);

    TestEnv env;
    TfrmMain &main = env.start();
    EditCommands &edit = main.edit();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    // A length of 0 gives just a caret at Word, so both kinds of row share this call. In the same
    // way, the replace below acts as a plain insertion when its length is 0.
    select(doc, Word, selected ? 3 : 0);

    edit.setTagMaradek(remainder);
    edit.kodBeszur(code, back);
    const QString once = QString(Template).replace(Word, selected ? 3 : 0, inserted);
    QCOMPARE(env.text(doc), once);
    // The remainder is used up even in the rows whose code does not end in ">" and so never took
    // it in.
    QVERIFY(edit.tagMaradek().isEmpty());
    QVERIFY(!doc->hasSelectedText());
    QCOMPARE(doc->selectionStartIndex(), Word + inserted.size() - (selected ? 0 : back));

    // The remainder went with the first call: a second one inserts the code as it is.
    doc->setSelectionStartIndex(Word);
    edit.kodBeszur(code, back);
    QCOMPARE(env.text(doc), QString(once).insert(Word, code));
    QCOMPARE(doc->selectionStartIndex(), Word + code.size() - back);
}

void TestTagActions::selectRange_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("selected");

    QTest::newRow("word after accented letters") << qint64(Word) << qint64(3) << QStringLiteral("szó");
    // Five characters: the full stop, the carriage return, the line feed, "<" and "/". The line
    // break counts as two, and the returned code must keep both.
    QTest::newRow("across a line break") << qint64(Word + 3) << qint64(5) << QStringLiteral(".\r\n</");
    QTest::newRow("accented line") << qint64(LineStart) << qint64(9) << QStringLiteral("Árvíztűrő");
    QTest::newRow("whole text") << qint64(0) << qint64(Template.size()) << Template;
    // A length past the end is cut down to what is left, here 64 - 40 = 24 characters, and is not
    // refused.
    QTest::newRow("longer than the text") << qint64(Word) << qint64(1000) << Template.mid(Word);
    QTest::newRow("nothing") << qint64(Word) << qint64(0) << QString();
}

void TestTagActions::selectRange()
{
    QFETCH(qint64, start);
    QFETCH(qint64, length);
    QFETCH(QString, selected);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);

    main.edit().kodKijelol(start, length);
    QCOMPARE(main.edit().kijeloltKod(), selected);
    // The start must be the index that was passed in, also when the length is 0 and the call
    // merely places the caret.
    QCOMPARE(doc->selectionStartIndex(), start);
    QCOMPARE(doc->hasSelectedText(), !selected.isEmpty());
}

void TestTagActions::undoAfterWrapLeavesNoSelection()
{
    TestEnv env;
    env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    select(doc, Word, 3);
    env.trigger("aFelkover");
    const QString wrapped = QString(Template).replace(Word, 3, QStringLiteral("<B>szó</B>"));
    QCOMPARE(env.text(doc), wrapped);
    QVERIFY(env.enabled("aVissza"));

    // One undo takes the whole wrap back, and the restored word is not left selected.
    env.trigger("aVissza");
    // A single undo must do. If the wrap were recorded as separate steps, such as removing the
    // word and then inserting, this would show a half-restored text.
    QCOMPARE(env.text(doc), Template);
    QVERIFY(!doc->hasSelectedText());
    // Cut follows the selection, so its state confirms that the actions were brought up to date
    // after the undo as well.
    QVERIFY(!env.enabled("aKivag"));
    QVERIFY(env.enabled("aMegis"));

    env.trigger("aMegis");
    QCOMPARE(env.text(doc), wrapped);
}

void TestTagActions::cutCopyFollowSelection()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = newHtmlDocument(env);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Word);
    QVERIFY(!env.enabled("aKivag"));
    QVERIFY(!env.enabled("aMasol"));

    // Selecting by keyboard.
    QTest::keyClick(doc, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(main.edit().kijeloltKod(), QStringLiteral("s"));
    QVERIFY(env.enabled("aKivag"));
    QVERIFY(env.enabled("aMasol"));
    // Placing the caret drops the selection, and both actions must be disabled again at once.
    doc->setSelectionStartIndex(Word);
    QVERIFY(!env.enabled("aKivag"));
    QVERIFY(!env.enabled("aMasol"));

    // Copy and cut through the clipboard, accented letter included.
    QApplication::clipboard()->clear();
    main.edit().kodKijelol(Word, 3);
    QVERIFY(env.enabled("aMasol"));
    env.trigger("aMasol");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("szó"));
    QVERIFY(env.enabled("aBeilleszt"));
    env.trigger("aKivag");
    QCOMPARE(env.text(doc), QString(Template).remove(Word, 3));
    QVERIFY(!env.enabled("aKivag"));
    QVERIFY(!env.enabled("aMasol"));

    // The caret moves away from the place of the cut, so a paste that ignored it would give a
    // different text.
    doc->setSelectionStartIndex(0);
    env.trigger("aBeilleszt");
    QCOMPARE(env.text(doc), QStringLiteral("szó") + QString(Template).remove(Word, 3));
    QCOMPARE(doc->selectionStartIndex(), 3);

    env.trigger("aMindKijeloli");
    QCOMPARE(main.edit().kijeloltKod(), env.text(doc));
    QVERIFY(env.enabled("aKivag"));
}

// QTEST_MAIN creates the QApplication that the widgets, key events and clipboard need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestTagActions)
#include "tst_tagactions.moc"
