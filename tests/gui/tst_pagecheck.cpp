// "Oldal ellenőrzése" in the real window: a message puts the caret on its place (also after lines were
// typed in above it), the document is only read and its lines with messages are marked, the list follows
// the tab, the optional check after a save never holds the save up, and the command has its menu entry,
// tool bar button and a key of its own.

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "pagecheckcommands.h"
#include "programoptions.h"
#include "settingscommands.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

const QString Page = u"<!DOCTYPE html>\n"
                     "<html><head><meta charset=\"windows-1250\"><title>t</title></head><body>\n"
                     "<p>Első bekezdés</p>\n"
                     "\t\t<img src=\"kep.png\">\n"
                     "<p>Második <b><i>dőlt</b></i></p>\n"
                     "</body></html>\n"_s;

// Runs the command on the current document and waits for its messages.
bool runCheck(TestEnv &env, Document *doc)
{
    // The spy must exist before the command is triggered, or a quick result could be missed.
    QSignalSpy checked(&env.main().pageCheck(), &PageCheckCommands::checked);
    env.trigger("aOldalEllenorzes");
    // qWaitFor() keeps the event loop running, which the result needs to arrive, and gives false
    // when its time runs out. A signal for another document does not end the wait.
    return QTest::qWaitFor([&] {
        return std::any_of(checked.cbegin(), checked.cend(),
                           [doc](const QList<QVariant> &a) { return a[0].value<Document *>() == doc; });
    });
}

QTreeWidgetItem *rowWith(QTreeWidget *list, const QString &fragment)
{
    // Column 3 holds the text of the message. The first row that contains the fragment wins, so a
    // fragment should fit one message only.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(3).contains(fragment)) return list->topLevelItem(i);
    return nullptr;
}

// The text from the caret on, as long as `wanted`.
QString textAtCaret(Document *doc, const QString &wanted)
{
    // Scintilla positions count bytes, but the wanted length counts characters, so the end is
    // found with SCI_POSITIONRELATIVE. For "<i>dőlt" that is 7 characters but 8 bytes in UTF-8;
    // adding 7 to the position would lose the last letter.
    const int pos = int(doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const int end =
        int(doc->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVE, pos, long(wanted.size())));
    return doc->text(pos, end);
}

int caretLine(Document *doc)
{
    // The editor counts lines from 0 and the messages from 1, hence the 1 added to the result.
    int line = 0, index = 0;
    doc->getCursorPosition(&line, &index);
    return line + 1;
}

} // namespace

class TestPageCheckWindow : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy keeps signal arguments as QVariant, so the pointer type is registered before the
    // first spy is made.
    void initTestCase() { qRegisterMetaType<pelvo::Document *>(); }
    void jumpFromMessage_data();
    void jumpFromMessage();
    void markFollowsLinesTypedAbove();
    void documentOnlyRead();
    void listFollowsTab();
    void checkAfterSave_data();
    void checkAfterSave();
    void checkAfterSaveIsASetting();
    void commandInMenuBarAndKey();
};

void TestPageCheckWindow::jumpFromMessage_data()
{
    QTest::addColumn<QString>("edit"); // replaces line 4 before the check, unsaved
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("atCaret");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("after tabs, Enter") << QString() << u"alt attribútum"_s << 4 << u"<img"_s << false;
    QTest::newRow("after tabs, double click") << QString() << u"alt attribútum"_s << 4 << u"<img"_s << true;
    // The same image gives a second message with a place of its own: the caret goes to the file
    // name inside the tag and not to "<img".
    QTest::newRow("missing picture") << QString() << u"Nem létező állományra mutat: kep.png"_s << 4
                                     << u"kep.png\""_s << false;
    QTest::newRow("misnested, further on the line")
        << QString() << u"Hibás egymásba ágyazás"_s << 5 << u"<i>dőlt"_s << false;
    // Each U+1D11E is one character, two UTF-16 units and four UTF-8 bytes. Behind "<p>" and two
    // of them the image starts at character 5, unit 7 and byte 11, so counting in the wrong unit
    // misses it. The text was not saved, so the check must take it from the editor.
    QTest::newRow("unsaved text beyond U+FFFF") << u"<p>\U0001D11E\U0001D11E<img src=\"data:,\"></p>"_s
                                                << u"alt attribútum"_s << 4 << u"<img"_s << true;
}

void TestPageCheckWindow::jumpFromMessage()
{
    QFETCH(QString, edit);
    QFETCH(QString, fragment);
    QFETCH(int, line);
    QFETCH(QString, atCaret);
    QFETCH(bool, doubleClick);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    if (!edit.isEmpty()) {
        doc->setSelection(3, 0, 3, doc->lineLength(3) - 1);
        doc->replaceSelectedText(edit);
    }
    doc->setCursorPosition(0, 0);
    QVERIFY(runCheck(env, doc));
    QTreeWidget *list = main.pageCheck().list();
    QVERIFY(main.pageCheck().dock()->isVisible());
    QTreeWidgetItem *item = rowWith(list, fragment);
    QVERIFY2(item, qPrintable(fragment));
    QCOMPARE(item->text(0), QString::number(line));

    list->setCurrentItem(item);
    // The list gets the focus first; otherwise the last check, that the editor has it, would prove
    // nothing.
    list->setFocus();
    if (doubleClick) {
        // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport and
        // not to the list.
        const QPoint at = list->visualItemRect(item).center();
        // An item view accepts a double click only on the row that was pressed before it, so a
        // plain click has to come first.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::keyClick(list, Qt::Key_Return);
    }
    QCOMPARE(caretLine(doc), line);
    QCOMPARE(textAtCaret(doc, atCaret), atCaret);
    // The focus may arrive only after further events, so this waits for it instead of asking once.
    QTRY_VERIFY(doc->hasFocus());
}

void TestPageCheckWindow::markFollowsLinesTypedAbove()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    QVERIFY(runCheck(env, doc));
    QTreeWidgetItem *item = rowWith(main.pageCheck().list(), u"alt attribútum"_s);
    QVERIFY(item);
    // Two lines typed in at the top after the check: the message still leads to its image.
    doc->setCursorPosition(0, 0);
    doc->insert(u"<!-- egy -->\n<!-- kettő -->\n"_s);
    main.pageCheck().list()->setCurrentItem(item);
    QTest::keyClick(main.pageCheck().list(), Qt::Key_Return);
    QCOMPARE(caretLine(doc), 6);
    QCOMPARE(textAtCaret(doc, u"<img"_s), u"<img"_s);
}

void TestPageCheckWindow::documentOnlyRead()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    // The bytes on disk are taken before the check and compared after it, so that a silent save
    // would show.
    const QByteArray file = TestEnv::readFile(env.userPath(u"doc.html"_s));
    QVERIFY(runCheck(env, doc));
    QCOMPARE(doc->text(), Page);
    QVERIFY(!doc->isModified());
    // An undo step would betray a change even if the text had been put back as it was.
    QVERIFY(!doc->isUndoAvailable());
    QCOMPARE(TestEnv::readFile(env.userPath(u"doc.html"_s)), file);

    // A mark in the margin on each line with a message, and only there.
    QSet<int> messageLines;
    for (const CheckMessage &m : main.pageCheck().messagesOf(doc))
        messageLines << m.line;
    QCOMPARE(messageLines, (QSet<int>{4, 5}));
    // markersAtLine() returns one bit for each marker number, so the two numbers become a mask and
    // other markers on the line do not count.
    const unsigned marks = (1u << PageCheckCommands::ErrorMarker) | (1u << PageCheckCommands::WarningMarker);
    // The loop counts from 1 like the messages, and markersAtLine() from 0. Lines without a
    // message are visited too, which proves that they have no mark.
    for (int line = 1; line <= doc->lines(); ++line)
        QCOMPARE((doc->markersAtLine(line - 1) & marks) != 0, messageLines.contains(line));
    // A marker in a margin of zero width would be set but not seen.
    QVERIFY(doc->marginWidth(1) > 0);

    // A fixed page: the marks go, and the list says so.
    doc->setText(u"<!DOCTYPE html>\n<html><head><meta charset=\"windows-1250\"><title>t</title></head>"
                 "<body><p>x</p></body></html>\n"_s);
    QVERIFY(runCheck(env, doc));
    QCOMPARE(main.pageCheck().list()->topLevelItemCount(), 0);
    // The title tells a checked page without faults from one that was not checked:
    // listFollowsTab() expects it without the ending in the second case.
    QCOMPARE(main.pageCheck().dock()->windowTitle(), u"Oldal ellenőrzése: nincs hiba"_s);
    for (int line = 0; line < doc->lines(); ++line)
        QCOMPARE(doc->markersAtLine(line) & marks, 0u);
}

void TestPageCheckWindow::listFollowsTab()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *first = env.openActive(Page, u"elso.html"_s);
    QVERIFY(first);
    QVERIFY(runCheck(env, first));
    QTreeWidget *list = main.pageCheck().list();
    // The number of rows is kept, so that the return to this tab can be compared with it.
    const int rows = list->topLevelItemCount();
    QVERIFY(rows > 0);

    Document *second = env.openActive(u"<p>x</p>\n<center>y</center>\n"_s, u"masodik.html"_s);
    QVERIFY(second);
    QCOMPARE(list->topLevelItemCount(), 0); // not checked yet
    QCOMPARE(main.pageCheck().dock()->windowTitle(), u"Oldal ellenőrzése"_s);
    QVERIFY(runCheck(env, second));
    QVERIFY(rowWith(list, u"Elavult elem: <center>"_s));

    // Tabs are activated by index, and the index is looked up from the document's sheet. No check
    // runs after this, so the rows that come back must have been kept for the first document.
    main.tabs().activate(main.tabs().page()->indexOf(main.tabs().sheetOf(first)));
    QCOMPARE(main.tabs().currentDocument(), first);
    QCOMPARE(list->topLevelItemCount(), rows);
    QVERIFY(!rowWith(list, u"<center>"_s));
}

void TestPageCheckWindow::checkAfterSave_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestPageCheckWindow::checkAfterSave()
{
    QFETCH(bool, on);
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    // The option is set directly in the running program; the way through the settings page has its
    // own test below.
    main.options().checkPageOnSave = on;
    QSignalSpy checked(&main.pageCheck(), &PageCheckCommands::checked);
    doc->setCursorPosition(2, 0);
    doc->insert(u"<marquee>új</marquee>"_s);
    env.trigger("aMentes");
    // The save is done when the command returns; the check (when asked for) still runs on its own.
    QVERIFY(!doc->isModified());
    QVERIFY(TestEnv::readFile(env.userPath(u"doc.html"_s)).contains("<marquee>"));
    QCOMPARE(main.pageCheck().isRunning(), on);
    if (on) {
        QTRY_COMPARE(checked.size(), 1);
        QVERIFY(rowWith(main.pageCheck().list(), u"Elavult elem: <marquee>"_s));
    } else {
        // Nothing has to be waited for here: isRunning() was already false, so no late result can
        // come.
        QVERIFY(checked.isEmpty());
        QVERIFY(main.pageCheck().messagesOf(doc).isEmpty());
    }
}

void TestPageCheckWindow::checkAfterSaveIsASetting()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(env.openActive(Page));
    // The check after a save is off until the user asks for it.
    QVERIFY(!main.options().checkPageOnSave);
    env.trigger("Action7");
    QWidget *page = &main.settingsCommands().page();
    auto *box = findControl<QCheckBox>(page, "cEllenorzesMenteskor");
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    // After this click the choice must be both in the running options and in the ini file; ticking
    // the box alone is not expected to do either.
    QTest::mouseClick(findControl<QPushButton>(page, "Panel25"), Qt::LeftButton);
    QVERIFY(main.options().checkPageOnSave);
    QVERIFY(ProgramOptions::load(env.dataFolder() + u"Adatok/html-pelvo.ini"_s).checkPageOnSave);
    // A second start on the same data folder shows that the stored value is read back. From here
    // on the test uses the new window and no longer `main`.
    TfrmMain &again = env.start();
    QVERIFY(again.options().checkPageOnSave);
}

void TestPageCheckWindow::commandInMenuBarAndKey()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QAction *action = main.actions().find(u"aOldalEllenorzes"_s);
    QVERIFY(action);
    QVERIFY(!action->isEnabled()); // no document
    // Its key is its own.
    QVERIFY(!action->shortcut().isEmpty());
    for (const QAction *other : main.actions().all())
        if (other != action)
            QVERIFY2(other->shortcut() != action->shortcut(), qPrintable(other->objectName()));
    // In the "Műveletek" menu and on a tool bar.
    QMenu *operations = nullptr;
    // The title carries an "&" for its accelerator, which is removed before the comparison.
    for (QAction *top : main.menuBar()->actions())
        if (top->menu() && top->text().remove(u'&') == u"Műveletek"_s) operations = top->menu();
    QVERIFY(operations);
    QVERIFY(operations->actions().contains(action));
    bool onBar = false;
    // One tool bar with the action is enough; which one it is does not matter.
    for (QToolBar *bar : main.findChildren<QToolBar *>())
        onBar = onBar || bar->actions().contains(action);
    QVERIFY(onBar);

    // The key in the editor checks the page.
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    QVERIFY(action->isEnabled());
    QSignalSpy checked(&main.pageCheck(), &PageCheckCommands::checked);
    // The keys are sent to the editor itself, so the shortcut must work while the user is typing
    // and must not be swallowed as text.
    QTest::keySequence(doc, action->shortcut());
    QTRY_COMPARE(checked.size(), 1);
    QVERIFY(main.pageCheck().list()->topLevelItemCount() > 0);
}

QTEST_MAIN(TestPageCheckWindow)
#include "tst_pagecheck.moc"
