// The insertion list after "<" and Ctrl+Q, the abbreviations of Ctrl+W, the auto-insert panel, and the
// two list files as a user edits them.

#include "completioncommands.h"
#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "findcontrol.h"
#include "insertionlists.h"
#include "settingsrecord.h"
#include "testenv.h"
#include "textcodec.h"

#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace pelvo;

namespace {

// The blank after "Árvíz" matters: text typed behind it starts a new word, so an abbreviation
// isn't joined to the word before. The accented letters make character and byte offsets differ, 22
// against 24 in UTF-8 at the end of that line, so an offset counted in the wrong unit would show
// up in the tests.
const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\nÁrvíz \r\n</BODY>\r\n</HTML>\r\n");
// The end of the "Árvíz " line.
const qint64 Typing = Page.indexOf(QStringLiteral("\r\n</BODY>"));

// The text of the list Scintilla shows, one entry per item.
QStringList shownList(Document *doc)
{
    // Hidden lists are passed over, so a list that was closed but still exists as a child widget
    // adds nothing. With no list open the result is empty.
    QStringList items;
    for (QListWidget *list : doc->findChildren<QListWidget *>())
        if (list->isVisible())
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
    return items;
}

// Typing as the keyboard does it, accented letters included.
void type(QWidget *w, const QString &text)
{
    // Letters outside ASCII have no key code to look up, so they are sent as an unknown key and
    // the editor takes the character from the event's text. Capitals also come from the text, as
    // no Shift is sent.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w,
                            c.unicode() < 128 ? Qt::Key(QTest::asciiToKey(char(c.unicode())))
                                              : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// Typing as a user does: a key at a time, each one after the editor has dealt with the one before (the
// list opened after "<", narrowed after a letter).
bool typeAsUser(Document *doc, const QString &text)
{
    // The wait after "<" fails the call if no list opens in time, so this helper suits only
    // documents in which "<" opens the list. An empty text sends nothing and returns true.
    for (const QChar c : text) {
        type(doc, QString(c));
        if (c == u'<') {
            if (!QTest::qWaitFor([doc] { return doc->isListActive(); })) return false;
        } else {
            QCoreApplication::processEvents();
        }
    }
    return true;
}

} // namespace

// The tests share no state: each one, and each data row, starts the program in a fresh `TestEnv`.
// The expected texts are built by inserting into a copy of `Page` at `Typing`, so a stray change
// anywhere else in the document fails the comparison too.
class TestCompletion : public QObject
{
    Q_OBJECT

private slots:
    void abbreviationExpands_data();
    void abbreviationExpands();
    void insertionListNarrowsWhileTyping();
    void endOfWordCharacters_data();
    void endOfWordCharacters();
    void ctrlQListsEverythingAndTabInserts();
    void otherDocumentKindsAreLeftAlone_data();
    void otherDocumentKindsAreLeftAlone();
    void listsFollowTheCurrentHtmlEditor();
    void missingListsAreWrittenAtStart();
    void editedListsAreUsedAfterSaving();
    void panelInsertsAndOpensTheFile();
    void panelComesBackAfterRestart();
};

void TestCompletion::abbreviationExpands_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("caret"); // from the start of the inserted text
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("<A Href=\"http://\"></A>") << 18;
    // The caret belongs in the first cell: 76 characters of table tag, 2 of line end, 33 of row
    // tag, 2 of line end and 4 of `<td>` make 117. CR and LF count as one character each.
    QTest::newRow("table") << QStringLiteral("table")
                           << QStringLiteral(
                                  "<Table Align=\"Left\" Border=\"0\" CellSpacing=\"0\" CellPadding=\"0\" "
                                  "Width=\"100%\">\r\n<tr Align=\"Left\" vAlign=\"Middle\">\r\n<td></td>\r\n"
                                  "<td></td>\r\n</tr>\r\n<tr Align=\"Left\" vAlign=\"Middle\">\r\n"
                                  "<td></td>\r\n<td></td>\r\n</tr>\r\n</Table>")
                           << 117;
    // The bracket ends the search for the keyword backwards and is kept. The caret offset includes
    // it: 1 + 4 for `<ul>` + 2 for the line end + 4 for `<li>` = 11.
    QTest::newRow("after a bracket") << QStringLiteral("(ul") << QStringLiteral("(<ul>\r\n<li></li>\r\n</ul>")
                                     << 11;
    QTest::newRow("!doc, caret at the end")
        << QStringLiteral("!doc")
        << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") << 62;
    // The ">" of a tag also bounds the keyword, so only the "a" is replaced: 4 characters of
    // `<li>` and the 18 of the first row give 22.
    QTest::newRow("after a tag") << QStringLiteral("<li>a") << QStringLiteral("<li><A Href=\"http://\"></A>")
                                 << 22;
    // 6 characters are kept, then `<IMG Src="` adds 10, which puts the caret between the quotes of
    // Src.
    QTest::newRow("after a closing tag")
        << QStringLiteral("x</td>img") << QStringLiteral("x</td><IMG Src=\"\" Alt=\"\">") << 16;
    // The whole word must be a keyword; "table" at the start of "tablet" is not enough.
    QTest::newRow("no keyword") << QStringLiteral("tablet") << QStringLiteral("tablet") << 6;
    // Keywords are matched with their letter case, unlike the narrowing of the insertion list.
    QTest::newRow("letter case") << QStringLiteral("TABLE") << QStringLiteral("TABLE") << 5;
    QTest::newRow("nothing before") << QString() << QString() << 0;
}

void TestCompletion::abbreviationExpands()
{
    QFETCH(QString, typed);
    QFETCH(QString, inserted);
    QFETCH(int, caret);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    QVERIFY(typeAsUser(doc, typed));
    QTest::keyClick(doc, Qt::Key_W, Qt::ControlModifier);
    // `insert` changes the string it is called on, so a copy of the constant `Page` is made first.
    QCOMPARE(doc->text(), QString(Page).insert(Typing, inserted));
    QCOMPARE(doc->selectionStartIndex(), Typing + caret);
    // Rows that expand nothing are left out, because there an undo would take back the typing
    // itself.
    if (typed != inserted) {
        // One undo takes the whole expansion back.
        env.trigger("aVissza");
        QCOMPARE(doc->text(), QString(Page).insert(Typing, typed));
    }
}

void TestCompletion::insertionListNarrowsWhileTyping()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    QTest::keyClick(doc, '<');
    QTRY_VERIFY(doc->isListActive());
    QCOMPARE(shownList(doc).size(), 10);
    // The entries aren't sorted by name: `<Center></Center>` can be picked after "<" as well, yet
    // HEAD comes first.
    QCOMPARE(shownList(doc).first(), QStringLiteral("<HEAD></HEAD>"));
    QTest::keyClick(doc, 'h');
    // The list follows the typed letters without regard to case, so "h" finds both HEAD and HR. It
    // is refreshed through the event loop, hence the repeated comparisons.
    QTRY_COMPARE(shownList(doc), (QStringList{QStringLiteral("<HEAD></HEAD>"), QStringLiteral("<HR>")}));
    QTest::keyClick(doc, 'r');
    QTRY_COMPARE(shownList(doc), QStringList{QStringLiteral("<HR>")});
    // Shortening the word widens the list again.
    QTest::keyClick(doc, Qt::Key_Backspace);
    QTRY_COMPARE(shownList(doc).size(), 2);
    QTest::keyClick(doc, 'r');
    QTRY_COMPARE(shownList(doc).size(), 1);
    QTest::keyClick(doc, Qt::Key_Return);
    QVERIFY(!doc->isListActive());
    // The chosen entry replaces the typed "<hr" instead of being added to it, and its own capitals
    // win. The caret follows its 4 characters.
    QCOMPARE(doc->text(), QString(Page).insert(Typing, QStringLiteral("<HR>")));
    QCOMPARE(doc->selectionStartIndex(), Typing + 4);
}

void TestCompletion::endOfWordCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // Comparisons and brackets in scripts: the list that opened on "<" closes, the character is typed.
    for (const QString &typed :
         {QStringLiteral("if (i < 10) x"), QStringLiteral("n < m"), QStringLiteral("p <(q)"),
          QStringLiteral("a <.b"), QStringLiteral("k <[0]"), QStringLiteral("x <)"), QStringLiteral("y <]"),
          QStringLiteral("if (a<b) c"), QStringLiteral("b <hr."), QStringLiteral("while (i <n) i++")})
        QTest::newRow(qPrintable(typed)) << typed << typed;
    // A word typed as the item begins takes the item.
    QTest::newRow("<HR.") << QStringLiteral("<HR.") << QStringLiteral("<HR>.");
    QTest::newRow("<Title blank") << QStringLiteral("<Title x") << QStringLiteral("<Title></Title> x");
    // Part of a word is enough if its case fits: "<Cen" followed by "(" takes the whole Center
    // entry.
    QTest::newRow("<Center(") << QStringLiteral("<Cen(") << QStringLiteral("<Center></Center>(");
}

void TestCompletion::endOfWordCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    QVERIFY(typeAsUser(doc, typed));
    QCOMPARE(doc->text(), QString(Page).insert(Typing, result));
    // The caret has to stand behind the last typed character, also when an entry with a closing
    // tag was taken on the way.
    QCOMPARE(doc->selectionStartIndex(), Typing + result.size());
}

void TestCompletion::ctrlQListsEverythingAndTabInserts()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    QTest::keyClick(doc, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(doc->isListActive());
    // With no word begun at the caret nothing is filtered out, so the full default list is
    // expected, in its own order.
    QCOMPARE(shownList(doc), listEntries(defaultInsertionListLines(InsertionListKind::Insertion)));
    QTest::keyClicks(doc, QStringLiteral("wid"));
    // Entries need not begin with "<": after Ctrl+Q an attribute name is found from its first
    // letters, and Tab takes it with the entry's own capital.
    QTRY_COMPARE(shownList(doc), QStringList{QStringLiteral("Width")});
    QTest::keyClick(doc, Qt::Key_Tab);
    QCOMPARE(doc->text(), QString(Page).insert(Typing, QStringLiteral("Width")));
}

void TestCompletion::otherDocumentKindsAreLeftAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("php") << QStringLiteral("doc.php");
    QTest::newRow("css") << QStringLiteral("doc.css");
    QTest::newRow("text") << QStringLiteral("doc.txt");
}

void TestCompletion::otherDocumentKindsAreLeftAlone()
{
    QFETCH(QString, name);
    TestEnv env;
    env.start();
    // An HTML document first, so the lists are attached to some editor.
    Document *html = env.openActive(Page);
    QVERIFY(html);
    Document *doc = env.openActive(QStringLiteral("x a\r\n"), name);
    QVERIFY(doc);
    // Index 3 is right behind the "a", which is a keyword in an HTML page. If Ctrl+W worked here,
    // the text would grow by a link tag.
    doc->setSelectionStartIndex(3);
    QTest::keyClick(doc, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(doc, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(doc, '<');
    QVERIFY(!doc->isListActive());
    // The HTML page's list, asked for afterwards, opens only after any list the keys above could have
    // asked for.
    env.main().tabs().page()->setCurrentIndex(0);
    html->setSelectionStartIndex(Typing);
    QTest::keyClick(html, '<');
    QTRY_VERIFY(html->isListActive());
    QVERIFY(!doc->isListActive());
    // Of the three keys only "<" may leave a trace; neither shortcut inserts anything.
    QCOMPARE(doc->text(), QStringLiteral("x a<\r\n"));
}

void TestCompletion::listsFollowTheCurrentHtmlEditor()
{
    TestEnv env;
    env.start();
    Document *first = env.openActive(Page, QStringLiteral("first.html"));
    Document *second = env.openActive(Page, QStringLiteral("second.html"));
    QVERIFY(first && second);
    // The document opened last is the current one, so the lists have moved from `first` to
    // `second` by themselves.
    QCOMPARE(env.main().completion().attachedEditor(), second);
    env.main().tabs().page()->setCurrentIndex(0);
    QCOMPARE(env.main().completion().attachedEditor(), first);
    // A text document leaves them where they were.
    QVERIFY(env.openActive(QStringLiteral("x"), QStringLiteral("notes.txt")));
    QCOMPARE(env.main().completion().attachedEditor(), first);
}

void TestCompletion::missingListsAreWrittenAtStart()
{
    TestEnv env;
    // Both paths are formed before the first start, when the files don't exist yet; the start
    // itself has to create them.
    const QString beszur = env.dataFolder() + QStringLiteral("Adatok/beszur.txt");
    const QString kitolt = env.dataFolder() + QStringLiteral("Adatok/kitolt.txt");
    env.start();
    const QByteArray expectedBeszur = TestEnv::readFile(QStringLiteral(PELVO_FIXTURES "/core/beszur.txt"));
    const QByteArray expectedKitolt = TestEnv::readFile(QStringLiteral(PELVO_FIXTURES "/core/kitolt.txt"));
    QCOMPARE(TestEnv::readFile(beszur), expectedBeszur);
    QCOMPARE(TestEnv::readFile(kitolt), expectedKitolt);
    // Deleted while the program ran: written again at the next start, byte for byte.
    QVERIFY(QFile::remove(beszur));
    // Only one file is missing at the second start, and the other has contents of the user's own.
    // Each is judged by itself: the missing one is restored, the present one must keep its bytes,
    // LF line ends included.
    TestEnv::writeFile(kitolt, "sajat\n=<Sajat>|\n");
    env.start();
    QCOMPARE(TestEnv::readFile(beszur), expectedBeszur);
    QCOMPARE(TestEnv::readFile(kitolt), QByteArray("sajat\n=<Sajat>|\n"));
    QVERIFY(env.ui.messages.isEmpty());
}

void TestCompletion::editedListsAreUsedAfterSaving()
{
    TestEnv env;
    env.start();
    CompletionCommands &lists = env.main().completion();
    // The user's own file in UTF-8 with LF line ends: read as it is, never rewritten.
    lists.openListFile(InsertionListKind::AutoCompletion);
    Document *kitolt = env.html();
    QVERIFY(kitolt && kitolt->path().endsWith(QStringLiteral("Adatok/kitolt.txt")));
    kitolt->setSelectionStartIndex(kitolt->textLengthChars());
    // An abbreviation takes two parts: the keyword on a line, then the template behind "=". The
    // "|" marks the caret and isn't inserted, so this entry turns "árvíz" into `<Ár></Ár>`.
    kitolt->insert(QStringLiteral("árvíz\r\n=<Ár>|</Ár>\r\n"));
    // Saving puts the edited list into use; there is no restart before the new entries are tried
    // below.
    env.trigger("aMentes");
    lists.openListFile(InsertionListKind::Insertion);
    Document *beszur = env.html();
    QVERIFY(beszur && beszur->path().endsWith(QStringLiteral("Adatok/beszur.txt")));
    beszur->setSelectionStartIndex(0);
    // In this file each line is an entry, so the new one needs its own line end to stay apart from
    // the former first entry.
    beszur->insert(QStringLiteral("<Saját sor>\r\n"));
    env.trigger("aMentes");

    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    // `type` is used in place of `QTest::keyClicks` because of the accented letters.
    type(doc, QStringLiteral("árvíz"));
    QTest::keyClick(doc, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(doc->text(), QString(Page).insert(Typing, QStringLiteral("<Ár></Ár>")));
    QTest::keyClicks(doc, QStringLiteral(" <S"));
    QTRY_VERIFY(doc->isListActive());
    // The user's entry is offered among the built-in ones and stands first, as it was put at the
    // top of the file. STYLE shows again that case is ignored when narrowing.
    QTRY_COMPARE(
        shownList(doc),
        (QStringList{QStringLiteral("<Saját sor>"),
                     QStringLiteral("<Script Language=\"JavaScript\" Type=\"text/javascript\"></Script>"),
                     QStringLiteral("<STYLE Type=\"text/css\"></Style>")}));
    QVERIFY(env.ui.messages.isEmpty());
}

void TestCompletion::panelInsertsAndOpensTheFile()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Typing);
    env.trigger("aAutoBeszuras");
    auto *panel = findControl<QDockWidget>(&env.main(), "pAuto");
    QVERIFY(panel->isVisible());
    QVERIFY(env.main().actions().find(QStringLiteral("aAutoBeszuras"))->isChecked());
    QCOMPARE(panel->width(), 64);
    auto *list = findControl<QListWidget>(panel, "lAuto");
    QCOMPARE(list->count(), 15);
    QCOMPARE(list->currentRow(), 0);
    QList<QListWidgetItem *> img = list->findItems(QStringLiteral("img"), Qt::MatchExactly);
    QCOMPARE(img.size(), 1);
    // The rectangle is in the viewport's coordinates, so the mouse events go to `viewport()` and
    // not to the list widget. It is measured once and used again for the right click.
    const QRect at = list->visualItemRect(img.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(doc->text(), QString(Page).insert(Typing, QStringLiteral("<IMG Src=\"\" Alt=\"\">")));
    // The caret stands between the quotes of Src, 10 characters in, and the focus returns to the
    // editor so that typing can go on there.
    QCOMPARE(doc->selectionStartIndex(), Typing + 10);
    QVERIFY(doc->hasFocus());
    // One undo takes keyword and template back together.
    env.trigger("aVissza");
    QCOMPARE(doc->text(), Page);

    // Enter in the list does the same.
    list->setCurrentRow(list->row(list->findItems(QStringLiteral("td"), Qt::MatchExactly).first()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(doc->text(), QString(Page).insert(Typing, QStringLiteral("<td></td>")));
    // The text is restored before the next step, so the following action starts from a page
    // without insertions.
    env.trigger("aVissza");
    list->setCurrentItem(img.first());

    // A right click opens the abbreviation file at the keyword's line.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at.center());
    Document *file = env.html();
    QVERIFY(file != doc && file->path().endsWith(QStringLiteral("Adatok/kitolt.txt")));
    QCOMPARE(file->caretLine(), 43);
    QCOMPARE(file->typeCode(), 0);

    // Closing the panel by its own button must also clear the check mark of the action, or the
    // next trigger of `aAutoBeszuras` would start from a wrong state.
    findControl<QPushButton>(panel, "pAutoBezar")->click();
    QVERIFY(!panel->isVisible());
    QVERIFY(!env.main().actions().find(QStringLiteral("aAutoBeszuras"))->isChecked());
}

void TestCompletion::panelComesBackAfterRestart()
{
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(Page));
    env.trigger("aAutoBeszuras");
    QVERIFY(env.close());
    env.start();
    // The panel and its button are looked up again through `env.main()` after a start instead of
    // keeping pointers from the earlier run. Its appearance is awaited, as it may come only with
    // later events.
    QTRY_VERIFY(findControl<QDockWidget>(&env.main(), "pAuto")->isVisible());
    // Hidden at exit, hidden at the next start.
    findControl<QPushButton>(&env.main(), "pAutoBezar")->click();
    QVERIFY(env.close());
    env.start();
    // Both a panel that doesn't exist and one that is hidden count as closed, so the null test has
    // to come before `isVisible()`.
    QVERIFY(!env.main().completion().panel() || !env.main().completion().panel()->isVisible());
}

QTEST_MAIN(TestCompletion)
#include "tst_completion.moc"
