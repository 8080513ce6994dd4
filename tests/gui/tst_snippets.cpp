// The JavaScript library page: headers of the chosen record, insertion, and the try-out page that never
// takes the place of a file of the user's and is gone once the window closes.

#include "document.h"
#include "findcontrol.h"
#include "javascriptpage.h"
#include "snippets.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;

namespace {

// Drives the JavaScript library window from the main program: a page is opened, the menu action
// triggered, a title clicked, and then the fields, the document's text or the page written for the
// browser are checked. Expected code is mostly read from the same snippet stores the window shows,
// so a reworded snippet needs few changes here. A TestEnv local to the test function holds the
// program, its folders and the recorded browser calls, so nothing passes from one test to the
// next. start() has to come first, and an HTML document has to be active before the action is
// triggered.
const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n");
// Offset 16, the start of the empty line between the BODY tags: 6 + 2 characters for the first
// line and 6 + 2 for the second. It is computed from Page and must stay below it, because
// constants of one file are initialised in the order of their definition.
const qint64 Body = Page.indexOf(QStringLiteral("\r\n</BODY>"));

// Chooses a title as a user does, with a mouse click, so the window's own signal handling runs.
// `list` is the object name of a list inside the tab widget, `row` counts from 0.
void choose(TfBeker &beker, const char *list, int row)
{
    auto *pages = findControl<QTabWidget>(&beker, "pJS");
    auto *titles = findControl<QListWidget>(pages, list);
    // The list is itself a tab page; it has to be in front before its item rectangles are used as
    // a click target.
    pages->setCurrentWidget(titles);
    const QRect at = titles->visualItemRect(titles->item(row));
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at.center());
}

// Version first, then the browser note; the expected lists are written in this order.
QStringList fields(TfBeker &beker)
{
    return {findControl<QLineEdit>(&beker, "eJsVer")->text(),
            findControl<QLineEdit>(&beker, "eJsJo")->text()};
}

} // namespace

// Qt Test runs the private slots as tests, once per row where a slot with the same name and _data
// exists. A failed check returns from the slot at once, so pointers are verified before they are
// used.
class TestSnippetPage : public QObject
{
    Q_OBJECT

private slots:
    void headersOfTheChosenTitle_data();
    void headersOfTheChosenTitle();
    void insertsTheCodeAndRemembersTheChoice();
    void everyTitleShowsItsOwnRecord_data();
    void everyTitleShowsItsOwnRecord();
    void nothingChosenInsertsNothing();
    void tryOutPageBesideTheDocument();
    void tryOutNeverTakesAUsersFile();
    void unnamedDocumentUsesTheWebsitesFolder();
    void onlyInHtmlDocuments();
};

// The expected texts are written out here instead of being read from the store, so a store that
// changes by mistake is noticed.
void TestSnippetPage::headersOfTheChosenTitle_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("first text effect")
        << QByteArray("lJavaScriptek") << 0
        << QStringList{QStringLiteral("1.2"), QStringLiteral("Elvileg böngészőfüggetlen")};
    QTest::newRow("glowing text") << QByteArray("lJavaScriptek") << 5
                                  << QStringList{QStringLiteral("1.2"), QStringLiteral("MS IE-hez ajánlott")};
    QTest::newRow("graphic effect") << QByteArray("lJavaScriptek1") << 0
                                    << QStringList{QStringLiteral("1.0"),
                                                   QStringLiteral("MS IE-hez ajánlott")};
}

void TestSnippetPage::headersOfTheChosenTitle()
{
    QFETCH(QByteArray, list);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(Page));
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    QVERIFY(beker.isVisible());
    QCOMPARE(beker.windowTitle(), QStringLiteral("JavaScript program beszúrása"));
    // Nothing is chosen on opening, so both fields start empty; what is compared after the click
    // therefore comes from the click.
    QCOMPARE(fields(beker), (QStringList{QString(), QString()}));
    choose(beker, list.constData(), row);
    QCOMPARE(fields(beker), shown);
    QVERIFY(!findControl<QLineEdit>(&beker, "eJsForras")->text().isEmpty());
}

void TestSnippetPage::insertsTheCodeAndRemembersTheChoice()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    // The caret goes to the empty line, so the code must land between the BODY tags.
    doc->setSelectionStartIndex(Body);
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    choose(beker, "lJavaScriptek", 4);
    findControl<QPushButton>(&beker, "Panel14")->click();
    QVERIFY(!beker.isVisible());
    // The lines are joined without a final break: the break already at offset 16 ends the last
    // line of the code.
    const QString code = snippetRecord(textEffectStore(), 4).code.join(QStringLiteral("\r\n"));
    QVERIFY(code.contains(QStringLiteral("pelvoNovekvo")));
    // Page is constant and insert() changes its string in place, hence the copy.
    QCOMPARE(doc->text(), QString(Page).insert(Body, code));
    // The next opening shows the same choice, ready to insert again.
    env.trigger("aJavaScriptek");
    // The window object is the same one as before, which is why the reference taken at the first
    // opening still serves here.
    QCOMPARE(findControl<QListWidget>(&beker, "lJavaScriptek")->currentRow(), 4);
    QCOMPARE(fields(beker),
             (QStringList{QStringLiteral("1.0"), QStringLiteral("Elvileg böngészőfüggetlen")}));
    findControl<QPushButton>(&beker, "Panel17")->click();
    QVERIFY(!beker.isVisible());
}

void TestSnippetPage::everyTitleShowsItsOwnRecord_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    // One row per title of each tab, named after the list and the row, such as "lJavaScriptek 4",
    // so a failure points to the record.
    for (size_t tab = 0; tab < snippetTabs().size(); ++tab)
        for (qsizetype row = 0; row < snippetTabs()[tab].titles.size(); ++row)
            QTest::addRow("%s %d", qPrintable(snippetTabs()[tab].listName), int(row)) << int(tab) << int(row);
}

void TestSnippetPage::everyTitleShowsItsOwnRecord()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    const SnippetTab &shown = snippetTabs()[tab];
    const SnippetRecord record = snippetRecord(*shown.store, row);
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Body);
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    // Another record first, on each tab with records: none of it may stay.
    choose(beker, "lJavaScriptek1", 0);
    // The earlier choice must differ from the row under test: for row 3 it is 2, otherwise 3. With
    // the same row, leftovers of another record could not show.
    choose(beker, "lJavaScriptek", row == 3 ? 2 : 3);
    // The temporary Latin-1 copy lives until the call ends, long enough for the pointer passed to
    // choose().
    choose(beker, shown.listName.toLatin1().constData(), row);
    QCOMPARE(fields(beker), (QStringList{record.version, record.browserNote}));
    QCOMPARE(findControl<QLineEdit>(&beker, "eJsForras")->text(), record.source);
    auto *note = findControl<QLabel>(&beker, "noCodeNote");
    auto *insert = findControl<QPushButton>(&beker, "Panel14");
    // A title may have a record without code. The fields are filled as usual, but insertion is
    // blocked, and the test ends here with the document unchanged.
    if (record.code.isEmpty()) {
        // Says so, and neither the button nor Enter closes the window with nothing inserted.
        QCOMPARE(note->text(), QStringLiteral("Ehhez a címhez még nem tartozik program."));
        QVERIFY(note->isVisible());
        QVERIFY(!insert->isEnabled());
        QTest::keyClick(findControl<QListWidget>(&beker, shown.listName), Qt::Key_Return);
        QVERIFY(beker.isVisible());
        QCOMPARE(doc->text(), Page);
        return;
    }
    QVERIFY(note->text().isEmpty());
    QVERIFY(insert->isEnabled());
    insert->click();
    QVERIFY(!beker.isVisible());
    QCOMPARE(doc->text(), QString(Page).insert(Body, record.code.join(QStringLiteral("\r\n"))));
}

void TestSnippetPage::nothingChosenInsertsNothing()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    // Selects the 6 characters of <HTML>. They must still be selected when the code is finally
    // inserted, as the last comparison shows.
    select(doc, 0, 6);
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    QCOMPARE(findControl<QLabel>(&beker, "noCodeNote")->text(),
             QStringLiteral("Válassz egy programot a listából!"));
    auto *insert = findControl<QPushButton>(&beker, "Panel14");
    QVERIFY(!insert->isEnabled());
    QTest::keyClick(findControl<QListWidget>(&beker, "lJavaScriptek"), Qt::Key_Return);
    QVERIFY(beker.isVisible());
    QCOMPARE(doc->text(), Page);
    // A title chosen on one tab, another tab in view: the fields follow the tab in view.
    choose(beker, "lJavaScriptek", 4);
    QVERIFY(insert->isEnabled());
    // The second tab has no choice of its own yet, so the fields empty and the button is disabled,
    // while row 4 stays chosen on the first tab.
    findControl<QTabWidget>(&beker, "pJS")->setCurrentIndex(1);
    QCOMPARE(fields(beker), (QStringList{QString(), QString()}));
    QVERIFY(!insert->isEnabled());
    findControl<QTabWidget>(&beker, "pJS")->setCurrentIndex(0);
    QCOMPARE(fields(beker),
             (QStringList{QStringLiteral("1.0"), QStringLiteral("Elvileg böngészőfüggetlen")}));
    insert->click();
    QVERIFY(!beker.isVisible());
    // Insertion replaces the selection, so the code takes the place of characters 0 to 5 instead
    // of being put before them.
    QCOMPARE(doc->text(), QString(Page).replace(
                              0, 6, snippetRecord(textEffectStore(), 4).code.join(QStringLiteral("\r\n"))));
}

void TestSnippetPage::tryOutPageBesideTheDocument()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    choose(beker, "lJavaScriptek1", 0);
    // Trying out leaves the window open, and the page is written next to the opened document.
    findControl<QPushButton>(&beker, "Panel55")->click();
    const QString path = env.userPath(QStringLiteral("htmlpelvotemp.html"));
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(beker.isVisible());
    const QStringList code = snippetRecord(graphicEffectStore(), 0).code;
    // The expected file is a UTF-8 byte order mark, the opening tags, the code lines and the
    // closing tags, joined with CRLF. The empty string at the end of the list yields the final
    // line break.
    const QByteArray expected =
        QByteArrayLiteral("\xEF\xBB\xBF") + (QStringList{QStringLiteral("<HTML><BODY>")} + code +
                                             QStringList{QStringLiteral("</BODY></HTML>"), QString()})
                                                .join(QStringLiteral("\r\n"))
                                                .toUtf8();
    QCOMPARE(TestEnv::readFile(path), expected);
    // Tried again: the same file, written anew.
    findControl<QPushButton>(&beker, "Panel55")->click();
    // The second try adds another browser call but no second file name: the window's own page does
    // not count as a file in the way.
    QCOMPARE(env.ui.openedUrls.size(), 2);
    QCOMPARE(env.ui.openedUrls.last(), QUrl::fromLocalFile(path));
    findControl<QPushButton>(&beker, "Panel14")->click();
    // Inserting closes the window too, so the page is removed on this path just as it is on
    // cancelling.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(doc->text().contains(QStringLiteral("pelvoKep")));
}

void TestSnippetPage::tryOutNeverTakesAUsersFile()
{
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(Page));
    const QString users = env.userPath(QStringLiteral("htmlpelvotemp.html"));
    // The user's file has to exist before the try-out button is pressed; otherwise its name would
    // be free and the test would show nothing.
    TestEnv::writeFile(users, "<P>my own page</P>\r\n");
    env.trigger("aJavaScriptek");
    TfBeker &beker = env.main().beker();
    choose(beker, "lJavaScriptek", 0);
    findControl<QPushButton>(&beker, "Panel55")->click();
    // When the plain name is taken, a number goes before the extension: htmlpelvotemp.html becomes
    // htmlpelvotemp1.html.
    const QString ours = env.userPath(QStringLiteral("htmlpelvotemp1.html"));
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(ours)});
    QVERIFY(TestEnv::readFile(ours).contains("pelvoSzinvalto"));
    QCOMPARE(TestEnv::readFile(users), QByteArray("<P>my own page</P>\r\n"));
    // Closing with Mégse removes only the page this window wrote.
    findControl<QPushButton>(&beker, "Panel17")->click();
    QVERIFY(!QFileInfo::exists(ours));
    QCOMPARE(TestEnv::readFile(users), QByteArray("<P>my own page</P>\r\n"));
}

void TestSnippetPage::unnamedDocumentUsesTheWebsitesFolder()
{
    TestEnv env;
    env.start();
    env.trigger("aUjHtml");
    QVERIFY(env.html());
    env.trigger("aJavaScriptek");
    // No title was clicked: unlike insertion, trying out works without a choice and writes an
    // empty script element.
    findControl<QPushButton>(&env.main().beker(), "Panel55")->click();
    // A new document has no folder of its own, so the page goes to Webhelyek in the data folder.
    const QString path = env.dataFolder() + QStringLiteral("Webhelyek/htmlpelvotemp.html");
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
    // Nothing chosen: a page without code.
    QCOMPARE(TestEnv::readFile(path),
             QByteArray("\xEF\xBB\xBF<HTML><BODY><Script Language=\"JavaScript\">\r\n"
                        "</Script></BODY></HTML>\r\n"));
}

void TestSnippetPage::onlyInHtmlDocuments()
{
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(QStringLiteral("body {}\r\n"), QStringLiteral("style.css")));
    QVERIFY(!env.enabled("aJavaScriptek"));
    // Triggering the disabled action must have no effect; the window object exists without having
    // been opened, so its visibility can be asked.
    env.trigger("aJavaScriptek");
    QVERIFY(!env.main().beker().isVisible());
}

// The class is declared in a source file, so the generated moc code is included right below;
// without it the meta-object would be missing when linking.
QTEST_MAIN(TestSnippetPage)
#include "tst_snippets.moc"
