// Document tabs of the main window: new and opened documents, their type and the actions they allow,
// one tab per file, refused paths, the caret on opening, the status bar, and closing by right click.

#include "document.h"
#include "documenttabs.h"
#include "testenv.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;

namespace {

// Expected text of a new HTML document when no template file exists. It is compared character for
// character with the editor's text and, converted to Windows-1250, with the bytes of the written
// template, so the spelling, the blanks before " <HEAD>" and the CR LF breaks all count.
const QString DefaultHtml =
    QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                   "<!-- Ezt a dokumetumot beállíthatod sablonként az alábbi módon: Állomány menü->Mentés->"
                   "\"Sablonállományként\" -->\r\n"
                   "<HTML>\r\n"
                   " <HEAD>\r\n"
                   "\r\n"
                   " </HEAD>\r\n"
                   "<BODY>\r\n"
                   "\r\n"
                   "</BODY>\r\n"
                   "</HTML>\r\n");

// The PHP counterpart of DefaultHtml, compared just as strictly. The blanks at the line ends
// belong to the text: "<?php " ends in one, and each of the two lines before "?>" consists of a
// single blank.
const QString DefaultPhp =
    QStringLiteral("<?php \r\n"
                   "// Ezt a dokumetumot beállíthatod sablonként az alábbi módon: Állomány menü->Mentés->"
                   "\"Sablonállományként\" \r\n"
                   " \r\n"
                   " \r\n"
                   "?>\r\n");

// Compared whole with the text of the message box, so the CR LF in the middle has to stay.
const QString ProtectedText = QStringLiteral(
    "A kiválasztott állomány a HTML-pelvo program egyik összetevője,\r\nezért nem nyitható meg!");

// Takes raw bytes, so the caller chooses the encoding, through toWindows1250 or with \x escapes.
// The returned path is the one the tests pass to ujBetolt and later expect back from
// Document::path().
QString writeUserFile(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.userPath(name);
    TestEnv::writeFile(path, bytes);
    return path;
}

// Every line break of the bytes is CR LF.
bool onlyCrLf(const QByteArray &bytes)
{
    // Looks both ways: an LF needs a CR before it and a CR needs an LF after it. "a\r\n" passes,
    // "a\n" fails at index 1, and "a\r" fails there too because nothing follows. Empty input
    // passes.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The i == 0 test comes first so that bytes[i - 1] is not read before the start of the
        // array; the next line guards the end in the same way.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    }
    return true;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table, and its namesake
// then runs once for each row. Every test builds its own TestEnv and gets the main window from
// env.start(), so tabs and messages do not carry over from one test or row to the next. Answers to
// dialogs are queued in env.ui before the action that asks for them, since the question comes up
// while the action is running.
class TestTabs : public QObject
{
    Q_OBJECT

private slots:
    void newDocument_data();
    void newDocument();
    void unnamedNumbersAreReusedUpToFive();
    void unwritableTemplateMakesNoTab_data();
    void unwritableTemplateMakesNoTab();
    void openSetsTypeAndTier_data();
    void openSetsTypeAndTier();
    void openSeveralThroughDialog();
    void openWithTemplateKind_data();
    void openWithTemplateKind();
    void wizardPageCaretForFurtherWriting();
    void sameFileGivesOneTab_data();
    void sameFileGivesOneTab();
    void unreadablePathMakesNoTab_data();
    void unreadablePathMakesNoTab();
    void protectedComponentFiles_data();
    void protectedComponentFiles();
    void caretOnOpening_data();
    void caretOnOpening();
    void statusBarFollowsEditor();
    void switchingTabsFollowsDocument();
    void otherTabHoldsFile();
    void rightClickOnTabStripClosesActive();
    void closingLastDocument();
};

// The rows cover three outcomes that newDocument tells apart by the template columns: a missing
// template is created, an existing one is used as it is, and the empty document touches neither.
void TestTabs::newDocument_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("templateName");      // under Sablonok; empty: no template is involved
    QTest::addColumn<QByteArray>("templateOnDisk"); // null: missing before the action
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("typeCode");

    // The letters ő and ű exist in Windows-1250 but not in Latin-1, so a template decoded with the
    // wrong one of the two would not match the expected text.
    const QString customHtml = QStringLiteral("<HTML>\r\n<BODY>Üdvözlet, árvíztűrő!</BODY>\r\n</HTML>\r\n");
    const QString customPhp = QStringLiteral("<?php\r\necho \"Őszi szél\";\r\n?>\r\n");

    QTest::newRow("html, template missing")
        << QByteArray("aUjHtml") << QStringLiteral("html.html") << QByteArray() << DefaultHtml << 10000;
    QTest::newRow("html, own template") << QByteArray("aUjHtml") << QStringLiteral("html.html")
                                        << toWindows1250(customHtml) << customHtml << 10000;
    QTest::newRow("php, template missing")
        << QByteArray("aUjPHP") << QStringLiteral("php.php") << QByteArray() << DefaultPhp << 13000;
    QTest::newRow("php, own template") << QByteArray("aUjPHP") << QStringLiteral("php.php")
                                       << toWindows1250(customPhp) << customPhp << 13000;
    // With an empty templateName the test's templ is just the folder path. That does no harm,
    // because the null templateOnDisk keeps the test from writing to it.
    QTest::newRow("empty text") << QByteArray("aUjUres") << QString() << QByteArray() << QString() << 0;
}

// Runs one new-document action on an empty main window, then checks the tab, the status bar, the
// allowed actions and finally what happened to the template on disk.
void TestTabs::newDocument()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, templateName);
    QFETCH(QByteArray, templateOnDisk);
    QFETCH(QString, expectedText);
    QFETCH(int, typeCode);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString templ = env.dataFolder() + QStringLiteral("Sablonok/") + templateName;
    // Both templates go, whichever action the row uses, so that the existence checks at the end
    // start from a known state. This has to happen before the next step, or it would delete the
    // row's own template.
    for (const char *name : {"Sablonok/html.html", "Sablonok/php.php"})
        QFile::remove(env.dataFolder() + QLatin1String(name));
    // isNull, not isEmpty: a null array means that the template stays missing, while an empty but
    // non-null one would stand for an empty template file.
    if (!templateOnDisk.isNull()) TestEnv::writeFile(templ, templateOnDisk);

    QVERIFY(env.enabled(action.constData()));
    env.trigger(action.constData());

    Document *doc = env.html();
    QVERIFY(doc);
    QCOMPARE(main.tabs().count(), 1);
    QCOMPARE(main.tabs().captionAt(0), QStringLiteral("Névtelen 1"));
    // An unnamed document has no file, so its path() holds the same made-up name as the tab
    // caption.
    QCOMPARE(doc->path(), QStringLiteral("Névtelen 1"));
    QCOMPARE(doc->typeCode(), typeCode);
    QCOMPARE(env.text(doc), expectedText);
    // A new document counts as changed before anything is typed. That is why closing one asks a
    // question in unnamedNumbersAreReusedUpToFive, while a document loaded from a file starts
    // unchanged.
    QVERIFY(doc->isModified());
    QCOMPARE(main.statusPanel(1), QStringLiteral("Módosult"));
    QCOMPARE(main.statusPanel(3), QStringLiteral("Névtelen 1"));
    QCOMPARE(env.enabled("aFelkover"), typeCode == 10000);
    QVERIFY(env.enabled("aMentesMaskent"));
    QVERIFY(env.ui.messages.isEmpty());

    if (templateName.isEmpty()) {
        // An empty document leaves the templates alone.
        QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Sablonok/html.html")));
        QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Sablonok/php.php")));
    } else if (templateOnDisk.isNull()) {
        // The missing template is written with the default text, Windows-1250, CR LF.
        const QByteArray written = TestEnv::readFile(templ);
        QCOMPARE(written, toWindows1250(expectedText));
        // Checks the encoding without relying on toWindows1250, which produced the expected bytes
        // above. In Windows-1250 á is the single byte E1 and í the single byte ED; in UTF-8 each
        // would take two bytes.
        QVERIFY(written.contains("be\xE1ll\xEDthatod"));
        QVERIFY(onlyCrLf(written));
    } else {
        // Using a template must leave its file byte for byte as it was.
        QCOMPARE(TestEnv::readFile(templ), templateOnDisk);
    }
}

// Follows the numbering of unnamed documents through the limit of five, the switching off of the
// actions, and the reuse of a number freed by closing.
void TestTabs::unnamedNumbersAreReusedUpToFive()
{
    TestEnv env;
    TfrmMain &main = env.start();
    DocumentTabs &tabs = main.tabs();
    // The three kinds are mixed on purpose: they share one series of numbers, so the captions run
    // from 1 to 5 whatever the kind.
    const char *const makers[] = {"aUjHtml", "aUjPHP", "aUjUres", "aUjHtml", "aUjHtml"};
    for (const char *maker : makers)
        env.trigger(maker);
    QCOMPARE(tabs.count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(tabs.captionAt(i), QStringLiteral("Névtelen %1").arg(i + 1));
    // Reaching five tabs does not switch the actions off yet; only the refused sixth attempt below
    // does.
    for (const char *id : {"aUjHtml", "aUjPHP", "aUjUres"})
        QVERIFY2(env.enabled(id), id);

    // A sixth makes no tab and switches the three new-document actions off.
    env.trigger("aUjHtml");
    QCOMPARE(tabs.count(), 5);
    QCOMPARE(tabs.page()->currentIndex(), 4);
    for (const char *id : {"aUjHtml", "aUjPHP", "aUjUres"})
        QVERIFY2(!env.enabled(id), id);
    QVERIFY(env.ui.messages.isEmpty());

    // Any tab change sets the actions by tier again.
    tabs.page()->setCurrentIndex(1);
    // Five tabs are still open at this point, so the actions come back even though another attempt
    // would be refused again.
    for (const char *id : {"aUjHtml", "aUjPHP", "aUjUres"})
        QVERIFY2(env.enabled(id), id);

    // The active tab is index 1, "Névtelen 2". It counts as changed, so aBezar asks first, and the
    // answer No lets it close without saving. The answer must be in the queue before the trigger.
    env.ui.answers.enqueue(No);
    env.trigger("aBezar");
    QCOMPARE(env.ui.messages.size(), 1);
    QVERIFY(env.ui.messages.first().text.contains(QStringLiteral("\r\nNévtelen 2\r\n")));
    QCOMPARE(tabs.count(), 4);

    env.trigger("aUjHtml");
    QCOMPARE(tabs.count(), 5);
    // Numbers 1, 3, 4 and 5 are left after the close, so the new document takes the free 2. The
    // tab itself is added at the end, so from here on the number in a caption no longer follows
    // from the tab's position.
    QCOMPARE(tabs.captionAt(4), QStringLiteral("Névtelen 2"));
    QCOMPARE(tabs.page()->currentIndex(), 4);
    QCOMPARE(env.html()->path(), QStringLiteral("Névtelen 2"));
}

void TestTabs::unwritableTemplateMakesNoTab_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("html") << QByteArray("aUjHtml");
    QTest::newRow("php") << QByteArray("aUjPHP");
}

// When the default template cannot be written, the new document is given up altogether: one error
// message, no tab, and the actions stay as they are with no document open.
void TestTabs::unwritableTemplateMakesNoTab()
{
    QFETCH(QByteArray, action);

    TestEnv env;
    TfrmMain &main = env.start();
    // A file where the templates' folder should be: nobody can write a template into it.
    const QString folder = env.dataFolder() + QStringLiteral("Sablonok");
    // The folder has to go first so that a plain file can take its name. Unlike missing write
    // permission, this obstacle also stops a user with administrator rights.
    QVERIFY(QDir(folder).removeRecursively());
    TestEnv::writeFile(folder, QByteArrayLiteral("not a folder"));

    env.trigger(action.constData());
    QCOMPARE(main.tabs().count(), 0);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QVERIFY(env.enabled("aMegnyit"));
    QVERIFY(!env.enabled("aMentesMaskent"));
}

// The type code comes from the extension, in either letter case. A .txt file and a name without an
// extension both give 0.
void TestTabs::openSetsTypeAndTier_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeCode");

    QTest::newRow("html") << QStringLiteral("x.html") << 10000;
    QTest::newRow("HTM upper case") << QStringLiteral("INDEX.HTM") << 10000;
    QTest::newRow("text, upper-case extension") << QStringLiteral("notes.TXT") << 0;
    QTest::newRow("style sheet, upper case") << QStringLiteral("style.CSS") << 14000;
    QTest::newRow("php") << QStringLiteral("a.php") << 13000;
    QTest::newRow("include") << QStringLiteral("b.inc") << 13000;
    QTest::newRow("javascript") << QStringLiteral("s.js") << 12000;
    QTest::newRow("table file") << QStringLiteral("t.tbl") << 17000;
    QTest::newRow("no extension") << QStringLiteral("README") << 0;
}

// Calls ujBetolt directly, without the file dialog, and checks everything that has to agree after
// a load: text, type code, caption, status bar and allowed actions.
void TestTabs::openSetsTypeAndTier()
{
    QFETCH(QString, name);
    QFETCH(int, typeCode);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = QStringLiteral("<P>Árvíztűrő tükörfúrógép</P>\r\nmásodik sor\r\n");
    const QString path = writeUserFile(env, name, toWindows1250(text));

    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    QCOMPARE(env.html(), doc);
    QCOMPARE(main.tabs().count(), 1);
    // The caption shows the bare file name, while path() and status panel 3 carry the full path.
    QCOMPARE(main.tabs().captionAt(0), name);
    QCOMPARE(doc->path(), path);
    QCOMPARE(doc->typeCode(), typeCode);
    QCOMPARE(env.text(doc), text);
    // Loading must not mark the document as changed, or aMentes would be enabled and closing would
    // ask a question.
    QVERIFY(!doc->isModified());
    QCOMPARE(main.statusPanel(1), QString());
    QCOMPARE(main.statusPanel(3), path);

    // Tier 3 for HTML, tier 2 for everything else.
    QCOMPARE(env.enabled("aFelkover"), typeCode == 10000);
    QCOMPARE(env.enabled("aCimsor"), typeCode == 10000);
    QVERIFY(env.enabled("aMentesMaskent"));
    QVERIFY(env.enabled("aBezar"));
    QVERIFY(env.enabled("aMegnyit"));
    QVERIFY(!env.enabled("aMentes")); // unchanged
    QVERIFY(env.ui.messages.isEmpty());
}

// Opens five files from one dialog and checks that the tabs come in the order of the selection,
// each with its own type.
void TestTabs::openSeveralThroughDialog()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QStringList names = {QStringLiteral("x.html"), QStringLiteral("notes.TXT"),
                               QStringLiteral("style.CSS"), QStringLiteral("a.php"), QStringLiteral("t.tbl")};
    // Parallel to names and to files: entry i of each list describes the tab at index i. A new
    // name needs its code at the same place.
    const QList<int> codes = {10000, 0, 14000, 13000, 17000};
    QStringList files;
    for (const QString &name : names)
        files << writeUserFile(env, name, QByteArrayLiteral("text\r\n"));

    env.ui.fileAnswers.enqueue({files, 1});
    env.trigger("aMegnyit");
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QVERIFY(env.ui.fileRequests.first().multiple);

    DocumentTabs &tabs = main.tabs();
    QCOMPARE(tabs.count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(tabs.captionAt(i), names[i]);
        QCOMPARE(tabs.documentAt(i)->path(), files[i]);
        QCOMPARE(tabs.documentAt(i)->typeCode(), codes[i]);
    }
    // The last one chosen is the active one, and its kind sets the tier.
    QCOMPARE(tabs.page()->currentIndex(), names.size() - 1);
    // The active tab is now t.tbl with type 17000, so the HTML actions are off. Switching to
    // x.html at index 0 turns them on, which shows that they follow the active tab and not the
    // first or last file loaded.
    QVERIFY(!env.enabled("aFelkover"));
    tabs.page()->setCurrentIndex(0);
    QVERIFY(env.enabled("aFelkover"));

    // Cancelling the dialog opens nothing.
    env.ui.fileAnswers.enqueue({});
    env.trigger("aMegnyit");
    // The request count rising from 1 to 2 proves that the dialog really was shown, so the
    // unchanged tabs are the result of cancelling and not of an action that did nothing.
    QCOMPARE(env.ui.fileRequests.size(), 2);
    QCOMPARE(tabs.count(), names.size());
    QCOMPARE(tabs.page()->currentIndex(), 0);
    QVERIFY(env.ui.messages.isEmpty());
}

// The kind travels through the table as an int and is turned back into a NewKind in the test. It
// decides only the text of a missing file; an existing file keeps its own content.
void TestTabs::openWithTemplateKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("onDisk"); // null: the file does not exist yet
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("typeCode");

    QTest::newRow("missing html file")
        << int(NewKind::Html) << QStringLiteral("uj.html") << QByteArray() << DefaultHtml << 10000;
    QTest::newRow("missing php file")
        << int(NewKind::Php) << QStringLiteral("uj.php") << QByteArray() << DefaultPhp << 13000;
    QTest::newRow("existing file is kept")
        << int(NewKind::Html) << QStringLiteral("regi.html") << QByteArray("<P>r\xE9gi</P>\r\n")
        << QStringLiteral("<P>régi</P>\r\n") << 10000;
    // The file's own extension decides the type, not the kind.
    QTest::newRow("missing list file")
        << int(NewKind::Html) << QStringLiteral("lista.txt") << QByteArray() << DefaultHtml << 0;
}

// Unlike newDocument, the template text goes into a file at the user's path, which becomes the
// document's path, so the tab gets a real name and starts unchanged.
void TestTabs::openWithTemplateKind()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, expectedText);
    QFETCH(int, typeCode);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(name);
    // A row with null bytes leaves the file missing, and ujBetolt itself has to create it.
    if (!onDisk.isNull()) TestEnv::writeFile(path, onDisk);

    Document *doc = main.tabs().ujBetolt(path, 0, NewKind(kind));
    QVERIFY(doc);
    QCOMPARE(main.tabs().captionAt(0), name);
    QCOMPARE(doc->path(), path);
    QCOMPARE(doc->typeCode(), typeCode);
    QCOMPARE(env.text(doc), expectedText);
    QVERIFY(!doc->isModified()); // loaded from its file
    // For a missing file this checks that the default text was written in Windows-1250; for an
    // existing one, that its bytes were not touched.
    QCOMPARE(TestEnv::readFile(path), onDisk.isNull() ? toWindows1250(expectedText) : onDisk);
    // The program's own templates are not involved.
    QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Sablonok/html.html")));
    QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Sablonok/php.php")));
    QVERIFY(env.ui.messages.isEmpty());
}

// Opening with NewKind::Wizard changes the loaded text: it makes room inside the empty body and
// leaves the caret there.
void TestTabs::wizardPageCaretForFurtherWriting()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The shape of a page the web page wizard writes: the body is empty, " </BODY>" and "</HTML>" close it.
    const QString page = QStringLiteral("<HTML>\r\n"
                                        " <HEAD>\r\n"
                                        "  <TITLE>Árvíztűrő</TITLE>\r\n"
                                        " </HEAD>\r\n"
                                        "<BODY BgColor=\"#CCCCCC\">\r\n"
                                        " </BODY>\r\n"
                                        "</HTML>\r\n");
    const QString path = writeUserFile(env, QStringLiteral("lap.htm"), toWindows1250(page));

    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Wizard);
    QVERIFY(doc);
    QCOMPARE(doc->typeCode(), 10000);
    // A line holding one blank goes before the last two lines, and the caret to its end.
    const QString expected =
        QString(page).insert(page.indexOf(QStringLiteral(" </BODY>")), QStringLiteral(" \r\n"));
    QCOMPARE(env.text(doc), expected);
    QCOMPARE(doc->caretLine(), 6);
    QCOMPARE(doc->caretColumn(), 2);
    QVERIFY(env.enabled("aFelkover"));
}

// Each row is another spelling of the path of a file that is already open. The test turns the word
// into a path, because the paths depend on its own environment.
void TestTabs::sameFileGivesOneTab_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("absolute path again") << QStringLiteral("absolute");
    QTest::newRow("absolute with . and ..") << QStringLiteral("dotted");
    QTest::newRow("relative name with ..") << QStringLiteral("relative");
    QTest::newRow("symbolic link") << QStringLiteral("link");
}

void TestTabs::sameFileGivesOneTab()
{
    QFETCH(QString, how);

    TestEnv env;
    TfrmMain &main = env.start();
    DocumentTabs &tabs = main.tabs();
    // The folder has to exist so that "sub/./../a.html" is a path the file system can follow.
    QDir().mkpath(env.userPath(QStringLiteral("sub")));
    const QString a = writeUserFile(env, QStringLiteral("a.html"), QByteArrayLiteral("<P>alma</P>\r\n"));
    const QString b = writeUserFile(env, QStringLiteral("b.txt"), QByteArrayLiteral("korte\r\n"));

    Document *docA = tabs.ujBetolt(a, 3, NewKind::Open);
    QVERIFY(docA);
    // The second file makes a.html inactive. Without it, the current index of 0 below would not
    // prove that the tab was switched.
    QVERIFY(tabs.ujBetolt(b, 0, NewKind::Open));
    QCOMPARE(tabs.page()->currentIndex(), 1);

    QString again;
    if (how == QLatin1String("absolute")) {
        again = a;
    } else if (how == QLatin1String("dotted")) {
        again = env.userPath(QStringLiteral("sub/./../a.html"));
    } else if (how == QLatin1String("relative")) {
        // A relative name is taken against the current folder.
        QVERIFY(QDir::setCurrent(env.dataFolder() + QStringLiteral("Adatok")));
        again = QDir::current().relativeFilePath(a);
        // Makes sure that the row tests what its name says: if the file lay below the current
        // folder, the relative name would have no ".." in it.
        QVERIFY2(again.startsWith(QLatin1String("../")), qPrintable(again));
    } else {
        again = env.userPath(QStringLiteral("link.html"));
        QVERIFY(QFile::link(a, again));
    }

    // Asks for caret 7 although the tab was opened with 3, so that the later check can tell a kept
    // caret from a moved one.
    Document *shown = tabs.ujBetolt(again, 7, NewKind::Open);
    QCOMPARE(shown, docA);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.page()->currentIndex(), 0);
    QCOMPARE(env.html(), docA);
    // The document keeps the path it was first opened with, even when it is reached through the
    // link or a relative name.
    QCOMPARE(docA->path(), a);
    QCOMPARE(docA->selectionStartIndex(), 3); // the caret of the open tab is kept
    QCOMPARE(main.statusPanel(3), a);
    QVERIFY(env.enabled("aFelkover")); // the HTML tier of the tab switched to
    QVERIFY(env.ui.messages.isEmpty());
}

void TestTabs::unreadablePathMakesNoTab_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("no read permission") << QStringLiteral("unreadable");
    QTest::newRow("reading fails after opening") << QStringLiteral("read error");
}

// A failed load must report one error and leave the window as it was. A good document is opened
// first, so that the checks can show it is still the active one.
void TestTabs::unreadablePathMakesNoTab()
{
    QFETCH(QString, kind);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString open = writeUserFile(env, QStringLiteral("open.html"), QByteArrayLiteral("<P>x</P>\r\n"));
    QVERIFY(main.tabs().ujBetolt(open, 0, NewKind::Open));

    QString bad;
    if (kind == QLatin1String("folder")) {
        // The folder gets an .html name, so its extension gives no reason to refuse it.
        bad = env.userPath(QStringLiteral("folder.html"));
        QVERIFY(QDir().mkpath(bad));
    } else if (kind == QLatin1String("read error")) {
        // Opens for anyone, but the first read fails (nothing is mapped at address 0).
        bad = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(bad).isFile()) QSKIP("no /proc/self/mem here");
    } else {
        bad = writeUserFile(env, QStringLiteral("secret.html"), QByteArrayLiteral("<P>y</P>\r\n"));
        QVERIFY(QFile::setPermissions(bad, QFileDevice::Permissions()));
        // An administrator can read a file that has no permission bits at all. The trial open
        // detects this, and the row is skipped because the failure could not occur.
        QFile probe(bad);
        if (probe.open(QIODevice::ReadOnly)) QSKIP("this user reads files without read permission");
    }

    QVERIFY(!main.tabs().ujBetolt(bad, 0, NewKind::Open));
    QCOMPARE(main.tabs().count(), 1);
    QCOMPARE(main.tabs().page()->currentIndex(), 0);
    QCOMPARE(env.html()->path(), open);
    QCOMPARE(main.statusPanel(3), open);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Ok));
}

void TestTabs::protectedComponentFiles_data()
{
    QTest::addColumn<QString>("relative"); // under the data folder
    QTest::addColumn<bool>("refused");

    QTest::newRow("help page") << QStringLiteral("Adatok/segit.html") << true;
    QTest::newRow("help page, other letter case") << QStringLiteral("ADATOK/Segit.HTML") << true;
    QTest::newRow("manual") << QStringLiteral("Adatok/html-pelvo.html") << true;
    // For the file system "#12" is simply part of the file name, so the test writes a file called
    // that. The refusal has to recognise the manual's name in front of the anchor.
    QTest::newRow("manual at an anchor") << QStringLiteral("Adatok/html-pelvo.html#12") << true;
    QTest::newRow("read-me") << QStringLiteral("Adatok/olvassel.html") << true;
    // Only the help page is matched exactly.
    QTest::newRow("copy of the help page") << QStringLiteral("Adatok/segit.html.bak") << false;
}

// The program's own help files are refused with an information message, not the error of an
// unreadable file, and no tab is made.
void TestTabs::protectedComponentFiles()
{
    QFETCH(QString, relative);
    QFETCH(bool, refused);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.dataFolder() + relative;
    // The refusal must not depend on the file being absent; a name in another letter case has no folder.
    if (QFileInfo(path).absoluteDir().exists())
        TestEnv::writeFile(path, QByteArrayLiteral("<P>segits</P>\r\n"));

    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    if (refused) {
        QVERIFY(!doc);
        QCOMPARE(main.tabs().count(), 0);
        QCOMPARE(env.ui.messages.size(), 1);
        QCOMPARE(env.ui.messages.first().kind, MsgKind::Information);
        QCOMPARE(env.ui.messages.first().text, ProtectedText);
        QCOMPARE(env.ui.messages.first().buttons, Buttons(Ok));
        QVERIFY(env.enabled("aMegnyit"));
        QVERIFY(!env.enabled("aMentesMaskent"));
    } else {
        QVERIFY(doc);
        QCOMPARE(main.tabs().count(), 1);
        QVERIFY(env.ui.messages.isEmpty());
    }
}

// caret is the position asked for and index the one expected, counted from 0 in characters with
// each break as two. Lines and columns count from 1. In "abc\ndef\n" the letter e is byte 5 of the
// file but index 6 in the editor. A position past the end is cut to the length of the text.
void TestTabs::caretOnOpening_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("caret");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    QTest::newRow("start") << QByteArray("abc\r\ndef\r\n") << qint64(0) << qint64(0) << 1 << 1;
    QTest::newRow("second line") << QByteArray("abc\r\ndef\r\n") << qint64(6) << qint64(6) << 2 << 2;
    // A line break counts as two characters even where the file holds a bare LF.
    QTest::newRow("second line, LF file") << QByteArray("abc\ndef\n") << qint64(6) << qint64(6) << 2 << 2;
    QTest::newRow("after accented letters")
        << QByteArray("\xF5r\xFClt\r\n\xE1rv\xEDz\r\n") << qint64(9) << qint64(9) << 2 << 3;
    // The text is 10 characters long including both breaks, so the caret lands after the last one,
    // on the empty third line.
    QTest::newRow("beyond the end") << QByteArray("abc\r\ndef\r\n") << qint64(99999) << qint64(10) << 3 << 1;
    QTest::newRow("beyond the end, no final break")
        << QByteArray("abc\r\ndef") << qint64(1000) << qint64(8) << 2 << 4;
    // Five letters give index 5 and column 6. Counting the UTF-8 bytes would give 7, so the limit
    // has to be in characters.
    QTest::newRow("beyond the end, accented")
        << QByteArray("\xE1rv\xEDz") << qint64(50) << qint64(5) << 1 << 6;
}

void TestTabs::caretOnOpening()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, caret);
    QFETCH(qint64, index);
    QFETCH(int, line);
    QFETCH(int, column);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = writeUserFile(env, QStringLiteral("c.html"), bytes);
    Document *doc = main.tabs().ujBetolt(path, caret, NewKind::Open);
    QVERIFY(doc);
    QCOMPARE(doc->selectionStartIndex(), index);
    QVERIFY(!doc->hasSelectedText());
    QCOMPARE(doc->caretLine(), line);
    QCOMPARE(doc->caretColumn(), column);
    QCOMPARE(main.statusPanel(0), QStringLiteral("%1:%2").arg(column).arg(line));
}

// Takes one document through caret moves, typing, undo and overwrite mode, and checks after each
// step that the status panels follow.
void TestTabs::statusBarFollowsEditor()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path =
        writeUserFile(env, QStringLiteral("s.html"), QByteArrayLiteral("\xE1\xE9\r\ncd\r\n"));
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    QCOMPARE(main.statusPanel(0), QStringLiteral("1:1"));
    QCOMPARE(main.statusPanel(1), QString());
    QCOMPARE(main.statusPanel(2), QStringLiteral("Beszúr"));
    QCOMPARE(main.statusPanel(3), path);

    // Column first, then line.
    doc->setSelectionStartIndex(6);
    QCOMPARE(main.statusPanel(0), QStringLiteral("3:2"));

    QTest::keyClick(doc, Qt::Key_X);
    QCOMPARE(env.text(doc), QStringLiteral("áé\r\ncdx\r\n"));
    // The editor reports the caret move of typing with its next update.
    QTRY_COMPARE(main.statusPanel(0), QStringLiteral("4:2"));
    QCOMPARE(main.statusPanel(1), QStringLiteral("Módosult"));
    QVERIFY(env.enabled("aMentes"));

    // Undoing back to the loaded text clears the changed flag.
    env.trigger("aVissza");
    QCOMPARE(env.text(doc), QStringLiteral("áé\r\ncd\r\n"));
    QCOMPARE(main.statusPanel(1), QString());
    // Saving is allowed only while the document differs from what was loaded, so the undo switches
    // aMentes off along with the panel text.
    QVERIFY(!env.enabled("aMentes"));

    QTest::keyClick(doc, Qt::Key_Insert);
    QVERIFY(doc->overwriteMode());
    QTRY_COMPARE(main.statusPanel(2), QStringLiteral("Felülír"));
    // Any later caret move shows the mode.
    doc->setSelectionStartIndex(0);
    // A plain compare is enough here, because a caret set by code shows in the panels at once. Key
    // presses need QTRY_COMPARE, which keeps running the event loop until the value arrives.
    QCOMPARE(main.statusPanel(2), QStringLiteral("Felülír"));
    QCOMPARE(main.statusPanel(0), QStringLiteral("1:1"));
}

void TestTabs::switchingTabsFollowsDocument()
{
    TestEnv env;
    TfrmMain &main = env.start();
    DocumentTabs &tabs = main.tabs();
    const QString a = writeUserFile(env, QStringLiteral("a.html"), QByteArrayLiteral("<P>a</P>\r\n"));
    const QString b = writeUserFile(env, QStringLiteral("b.txt"), QByteArrayLiteral("bbb\r\nbbb\r\n"));
    Document *docA = tabs.ujBetolt(a, 2, NewKind::Open);
    Document *docB = tabs.ujBetolt(b, 7, NewKind::Open);
    QVERIFY(docA && docB);
    QCOMPARE(main.statusPanel(0), QStringLiteral("3:2"));
    QVERIFY(!env.enabled("aFelkover"));

    tabs.page()->setCurrentIndex(0);
    QCOMPARE(env.html(), docA);
    QCOMPARE(main.statusPanel(0), QStringLiteral("3:1"));
    QCOMPARE(main.statusPanel(3), a);
    QVERIFY(env.enabled("aFelkover"));

    tabs.page()->setCurrentIndex(1);
    QCOMPARE(env.html(), docB);
    QCOMPARE(main.statusPanel(0), QStringLiteral("3:2"));
    QCOMPARE(main.statusPanel(3), b);
    QVERIFY(!env.enabled("aFelkover"));
    QVERIFY(env.enabled("aMentesMaskent"));
}

void TestTabs::otherTabHoldsFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    DocumentTabs &tabs = main.tabs();
    const QString a = writeUserFile(env, QStringLiteral("a.html"), QByteArrayLiteral("a\r\n"));
    const QString b = writeUserFile(env, QStringLiteral("b.html"), QByteArrayLiteral("b\r\n"));
    const QString c = writeUserFile(env, QStringLiteral("c.html"), QByteArrayLiteral("c\r\n"));
    QVERIFY(tabs.ujBetolt(a, 0, NewKind::Open));
    QVERIFY(tabs.ujBetolt(b, 0, NewKind::Open));

    // bevanToltve asks whether a tab other than the active one holds the file. b.html was opened
    // last and is active, so only a.html counts.
    QVERIFY(tabs.bevanToltve(a));
    QVERIFY(!tabs.bevanToltve(b)); // the active tab does not count
    QVERIFY(!tabs.bevanToltve(c));
}

void TestTabs::rightClickOnTabStripClosesActive()
{
    TestEnv env;
    TfrmMain &main = env.start();
    DocumentTabs &tabs = main.tabs();
    const QString a = writeUserFile(env, QStringLiteral("a.html"), QByteArrayLiteral("<P>a</P>\r\n"));
    const QString b = writeUserFile(env, QStringLiteral("b.txt"), QByteArrayLiteral("b\r\n"));
    QVERIFY(tabs.ujBetolt(a, 0, NewKind::Open));
    QVERIFY(tabs.ujBetolt(b, 0, NewKind::Open));
    QTabBar *bar = tabs.page()->tabBar();
    // The mouse clicks below are aimed at coordinates inside the bar, so it has to be on screen
    // first.
    QVERIFY(bar->isVisible());

    // The click lands on the first tab, but the active (second) document is the one closed.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.captionAt(0), QStringLiteral("a.html"));
    QCOMPARE(env.html()->path(), a);
    QCOMPARE(main.statusPanel(3), a);
    QVERIFY(env.enabled("aFelkover"));
    QVERIFY(env.ui.messages.isEmpty());

    // A changed document is asked about first; Cancel keeps it.
    QTest::keyClick(env.html(), Qt::Key_X);
    env.ui.answers.enqueue(Cancel);
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
    // This is the first message of the whole test: closing the unchanged b.txt above asked
    // nothing.
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Confirmation);
    QCOMPARE(tabs.count(), 1);

    // A left click closes nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(tabs.count(), 1);
}

// Closing the only document has to bring the window back to its state without documents: tab area
// hidden, all four status panels empty, and only the opening and creating actions enabled.
void TestTabs::closingLastDocument()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString a = writeUserFile(env, QStringLiteral("a.html"), QByteArrayLiteral("<P>a</P>\r\n"));
    QVERIFY(main.tabs().ujBetolt(a, 0, NewKind::Open));
    // Without this check, the hidden tab area after closing could just as well have been hidden
    // all along.
    QVERIFY(main.tabs().page()->isVisible());

    env.trigger("aBezar");
    QCOMPARE(main.tabs().count(), 0);
    QVERIFY(!env.html());
    QVERIFY(!main.tabs().page()->isVisible());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(main.statusPanel(i), QString());
    // Tier 1: only what needs no document.
    for (const char *id : {"aMegnyit", "aUjHtml", "aUjPHP", "aUjUres"})
        QVERIFY2(env.enabled(id), id);
    for (const char *id :
         {"aMentes", "aMentesMaskent", "aVissza", "aKivag", "aMasol", "aFelkover", "aCimsor"})
        QVERIFY2(!env.enabled(id), id);
    QVERIFY(env.ui.messages.isEmpty());
}

QTEST_MAIN(TestTabs)
#include "tst_tabs.moc"
