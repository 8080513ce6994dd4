// The keys all editors share: Ctrl+Tab through the tabs, Shift+Tab between the document and the cell
// editor, and the word the tag-recognition hotkey selects.

#include "document.h"
#include "documenttabs.h"
#include "settingsrecord.h"
#include "tablecommands.h"
#include "tablepanel.h"
#include "testenv.h"

#include <QTabWidget>
#include <QTest>

using namespace pelvo;

// Sends key events straight to the editors of a running program and reads back the current tab,
// the focus, the text and the selection. Each test, and each data row, starts its own TestEnv, so
// no tab, option or caret carries over. Focus moves are awaited with QTRY_VERIFY, while index and
// text are compared at once. The comparisons of the whole text show that a handled key did not
// also type or remove a character.
class TestKeyHandler : public QObject
{
    Q_OBJECT

private slots:
    void ctrlTabCyclesTheTabs();
    void ctrlTabWithOneTabDoesNothing();
    void shiftTabSwitchesEditors();
    void hotkeySelectsTheWord_data();
    void hotkeySelectsTheWord();
};

void TestKeyHandler::ctrlTabCyclesTheTabs()
{
    TestEnv env;
    env.start();
    Document *first = env.openActive(QStringLiteral("<P>1</P>"), QStringLiteral("a.html"));
    Document *second = env.openActive(QStringLiteral("<P>2</P>"), QStringLiteral("b.html"));
    Document *third = env.openActive(QStringLiteral("body {}"), QStringLiteral("c.css"));
    QVERIFY(first && second && third);
    QTabWidget *page = env.main().tabs().page();
    QCOMPARE(page->currentIndex(), 2);
    // The last tab is current, so this step must wrap from index 2 to 0; the next one goes from 0
    // to 1.
    QTest::keyClick(third, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(page->currentIndex(), 0);
    // The tab change ran: the new tab's editor has the focus and the actions follow its kind.
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(env.enabled("aFelkover"));
    QTest::keyClick(first, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(page->currentIndex(), 1);
    QCOMPARE(first->text(), QStringLiteral("<P>1</P>"));
    QCOMPARE(third->text(), QStringLiteral("body {}"));
}

void TestKeyHandler::ctrlTabWithOneTabDoesNothing()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(QStringLiteral("<P>1</P>"));
    QVERIFY(doc);
    // Index 3 is just behind "<P>", a place where a tab character slipping through would show up
    // in the text.
    doc->setSelectionStartIndex(3);
    QTest::keyClick(doc, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(doc->text(), QStringLiteral("<P>1</P>"));
    QCOMPARE(env.main().tabs().page()->currentIndex(), 0);
}

void TestKeyHandler::shiftTabSwitchesEditors()
{
    TestEnv env;
    env.start();
    // The leading tab gives an unindent something to remove, so the unchanged text below really
    // proves that none took place.
    Document *doc = env.openActive(QStringLiteral("\t<P>1</P>\r\n"));
    QVERIFY(doc);
    doc->setSelectionStartIndex(3);
    // Without the table panel the key stays in the document and changes nothing (no unindent).
    QTest::keyClick(doc, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(doc->hasFocus());
    QCOMPARE(doc->text(), QStringLiteral("\t<P>1</P>\r\n"));
    // From here on the table's cell editor exists as the other end of the switch, and it takes the
    // focus first.
    env.trigger("aUjTabla");
    Document *cell = env.main().table().panel().cellEditor();
    QTRY_VERIFY(cell->hasFocus());
    QTest::keyClick(cell, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(doc->hasFocus());
    QTest::keyClick(doc, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(cell->hasFocus());
    QCOMPARE(doc->text(), QStringLiteral("\t<P>1</P>\r\n"));
}

void TestKeyHandler::hotkeySelectsTheWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caretAfter"); // the caret stands after the first occurrence of this
    QTest::addColumn<QString>("selected");
    const QString page =
        QStringLiteral("<HTML>\r\n<BODY background=\"kép.gif\">\r\nszó{x}9 á\r\nvége\r\n</BODY>");
    QTest::newRow("inside background")
        << page << QStringLiteral("<BODY back") << QStringLiteral("background");
    QTest::newRow("at the word's start") << page << QStringLiteral("<BODY ") << QStringLiteral("background");
    // The caret stands behind "á" and before the line break. The accented letter does not count as
    // part of a word, so nothing is selected.
    QTest::newRow("inside á") << page << QStringLiteral("9 á") << QString();
    // The left brace belongs to the word, but "ó" before it and the right brace after "x" both end
    // it.
    QTest::newRow("the left brace only") << page << QStringLiteral("szó{") << QStringLiteral("{x");
    // "é" ends the word on the right, and the line break keeps the "á" of the line above out of
    // the matter on the left.
    QTest::newRow("line end stops the word") << page << QStringLiteral("9 á\r\nv") << QStringLiteral("v");
    QTest::newRow("after the accent") << page << QStringLiteral("vé") << QStringLiteral("ge");
    QTest::newRow("before a line break") << page << QStringLiteral("<HTML") << QStringLiteral("HTML");
    // The digit stays inside the word, and the bare LF line ends check the index conversion in the
    // test below.
    QTest::newRow("lf document") << QStringLiteral("<P>\nÁrvíz tűrő\nfoo1bar</P>") << QStringLiteral("foo")
                                 << QStringLiteral("foo1bar");
}

void TestKeyHandler::hotkeySelectsTheWord()
{
    QFETCH(QString, text);
    QFETCH(QString, caretAfter);
    QFETCH(QString, selected);
    TestEnv env;
    env.start();
    QByteArray bytes = text.toUtf8();
    const QString path = env.userPath(QStringLiteral("page.html"));
    TestEnv::writeFile(path, bytes);
    Document *doc = env.main().tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    env.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&env.main()));
    doc->setFocus();
    env.main().settings().setOption(Option::TagHotkeyKeypad5, 1);
    QString program = doc->text();
    // The caret index counts a line end as two characters. CRLF is first reduced to LF so that the
    // second replacement cannot double a CR. In the LF row "foo" ends at 18 when counted with LF,
    // but at 20 here.
    program.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const qint64 caret = program.indexOf(caretAfter) + caretAfter.size();
    doc->setSelectionStartIndex(caret);
    // Key_Clear with the keypad modifier is what the keypad's 5 sends while Num Lock is off.
    QTest::keyClick(doc, Qt::Key_Clear, Qt::KeypadModifier);
    QCOMPARE(doc->selectedText(), selected);
    // When no word is found, the caret must also stay where it was.
    if (selected.isEmpty()) QCOMPARE(doc->selectionStartIndex(), caret);
}

QTEST_MAIN(TestKeyHandler)
#include "tst_keyhandler.moc"
