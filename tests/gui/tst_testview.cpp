// The test view (F9) with the real browser module: what the page shows and where its file is written,
// the temporary file's life, the saving methods, each tab's own view, editing commands switching the view
// off, and the ways out when the module, the disk or the page lets the view down.

#include "document.h"
#include "documenttabs.h"
#include "pagescript.h"
#include "previewinterface.h"
#include "tablecommands.h"
#include "tablepanel.h"
#include "testenv.h"
#include "testview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

#include <unistd.h>

using namespace pelvo;

namespace {

const QString TempName = QStringLiteral("html-pelvo_temp(törölheted).html");
const int LoadWait = 60000; // the first page also starts the browser engine

// A page whose image and style sheet are found only next to the file the browser loads.
QString pageWithReferences(const QString &title)
{
    return QStringLiteral("<html><head><title>") + title +
           QStringLiteral("</title><link rel=\"stylesheet\" href=\"stilus.css\"></head>\r\n"
                          "<body><img src=\"kep.png\"><p>bekezdés</p></body></html>\r\n");
}

void writeReferencedFiles(const QString &folder)
{
    QDir().mkpath(folder);
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(folder + QStringLiteral("/kep.png")));
    TestEnv::writeFile(folder + QStringLiteral("/stilus.css"), "body { background-color: rgb(1, 2, 3) }\r\n");
}

QVariant evaluate(PreviewView *view, const QString &script)
{
    return evaluateInPage(view, script, LoadWait);
}

Document *openDocument(TfrmMain &main, const QString &path)
{
    return main.tabs().ujBetolt(path, 0, NewKind::Open);
}

// F9 on a small saved page that cannot be shown: one message that starts with `message`, no test file,
// the editor still in place and F9 available again.
void f9KeepsTheEditor(TestEnv &env, const QString &message, Document **doc)
{
    TfrmMain &main = env.main();
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html></html>\r\n");
    *doc = openDocument(main, path);
    QVERIFY(*doc);
    env.trigger("aTeszt");
    const QStringList texts = env.ui.takeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(message), qPrintable(texts.first()));
    QVERIFY(!main.testView().isShowing(*doc));
    QVERIFY((*doc)->isVisible());
    QVERIFY(!QFileInfo::exists(env.userPath(TempName)));
    QVERIFY(env.enabled("aTeszt"));
}

} // namespace

class TestTestView : public QObject
{
    Q_OBJECT

private slots:
    void showsEditorTextWithItsFolder_data();
    void showsEditorTextWithItsFolder();
    void methodTwoAnsweredNoChangesNothing();
    void savingMethodsShowTheDocumentItself_data();
    void savingMethodsShowTheDocumentItself();
    void eachTabKeepsItsOwnView();
    void editingCommandSwitchesTheViewOffFirst();
    void pageThatNeverCompletesReleasesF9_data();
    void pageThatNeverCompletesReleasesF9();
    void unwritableTestFileKeepsTheEditor();
    void missingModuleKeepsTheEditor();
    void rootWithTheSandboxOnKeepsTheEditor_data();
    void rootWithTheSandboxOnKeepsTheEditor();
    void documentNamedLikeTheTestFileIsKept();
    void tablePreviewShowsTheTableInAPage();
    void f9InTheCellEditorShowsTheDesignedTable();
};

void TestTestView::showsEditorTextWithItsFolder_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved document: beside it") << true;
    QTest::newRow("unnamed document: in Webhelyek") << false;
}

void TestTestView::showsEditorTextWithItsFolder()
{
    QFETCH(bool, saved);
    TestEnv env;
    TfrmMain &main = env.start();
    const QString folder =
        saved ? env.userPath(QStringLiteral("hely")) : env.dataFolder() + QStringLiteral("Webhelyek");
    writeReferencedFiles(folder);
    const QString docPath = folder + QStringLiteral("/a.html");
    const QByteArray onDisk = pageWithReferences(QStringLiteral("lemezen")).toUtf8();
    Document *doc = nullptr;
    if (saved) {
        TestEnv::writeFile(docPath, onDisk);
        doc = openDocument(main, docPath);
    } else {
        env.trigger("aUjHtml");
        doc = env.html();
    }
    QVERIFY(doc);
    // The browser shows the editor's text, not the file on disk.
    doc->setText(pageWithReferences(QStringLiteral("szerkesztve")));
    doc->setSelectionStartIndex(25);
    const QString temp = folder + QLatin1Char('/') + TempName;

    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QVERIFY(QFileInfo::exists(temp));
    QVERIFY(main.testView().isShowing(doc));
    QVERIFY(doc->isHidden());
    QVERIFY(!env.enabled("aTeszt"));
    QVERIFY(!env.enabled("aFuttat"));

    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    PreviewView *view = main.testView().teszt();
    QVERIFY(view);
    QCOMPARE(view->widget()->parentWidget(), main.tabs().sheetOf(doc));
    QVERIFY(view->widget()->isVisible());
    QVERIFY(!QFileInfo::exists(temp));
    QCOMPARE(main.testView().lastTestFile(), temp);
    QVERIFY(env.enabled("aTeszt"));
    QVERIFY(env.enabled("aFuttat"));
    const QString seen =
        evaluate(view, QStringLiteral("[document.title, document.images[0].naturalWidth,"
                                      " getComputedStyle(document.body).backgroundColor].join('|')"))
            .toString();
    QCOMPARE(seen, QStringLiteral("szerkesztve|7|rgb(1, 2, 3)"));
    if (saved) QCOMPARE(TestEnv::readFile(docPath), onDisk);

    // F9 from inside the page: the browser must not keep the key to itself.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && view->widget()->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_F9);
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
    QVERIFY(!view->widget()->isVisible());
    QCOMPARE(doc->selectionStartIndex(), 25);
    QVERIFY(doc->isModified());
    QVERIFY(env.enabled("aTeszt"));

    // Under X11 the page's keys reach the window unmatched by the shortcut map (the page passes up what
    // it does not use); the window still runs the action. Delivered straight to the window here.
    loaded.clear();
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    static_cast<QObject &>(main).event(&press);
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
}

void TestTestView::methodTwoAnsweredNoChangesNothing()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.settings().setOption(Option::TestMethod, 2);
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html><body>régi</body></html>\r\n");
    Document *doc = openDocument(main, path);
    doc->setText(QStringLiteral("<html><body>új</body></html>\r\n"));
    doc->setSelectionStartIndex(12);

    env.ui.answers.enqueue(No);
    env.trigger("aTeszt");
    QCOMPARE(env.ui.takeTexts(),
             QStringList{QStringLiteral(
                 "A mostani beállítások értelmében, futtatás előtt mentened kell az állományt!\r\n"
                 "                           Szeretnéd most menteni?")});
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
    QVERIFY(doc->isModified());
    QCOMPARE(doc->selectionStartIndex(), 12);
    QCOMPARE(TestEnv::readFile(path), QByteArray("<html><body>régi</body></html>\r\n"));
    QCOMPARE(QDir(env.userPath(QString())).entryList(QDir::Files), QStringList{QStringLiteral("a.html")});
    QVERIFY(env.enabled("aTeszt"));
    QVERIFY(env.enabled("aFuttat"));
    // Nothing was shown, so no browser was made for the tab.
    QCOMPARE(main.testView().teszt(), nullptr);
}

void TestTestView::savingMethodsShowTheDocumentItself_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("questions");
    QTest::newRow("method 2, edited, Yes") << 2 << true << 1;
    QTest::newRow("method 2, unchanged: no question") << 2 << false << 0;
    QTest::newRow("method 3, edited: saved without asking") << 3 << true << 0;
}

void TestTestView::savingMethodsShowTheDocumentItself()
{
    QFETCH(int, method);
    QFETCH(bool, edited);
    QFETCH(int, questions);
    TestEnv env;
    TfrmMain &main = env.start();
    main.settings().setOption(Option::TestMethod, quint8(method));
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html><head><title>regi</title></head></html>\r\n");
    Document *doc = openDocument(main, path);
    if (edited) doc->setText(QStringLiteral("<html><head><title>uj</title></head></html>\r\n"));
    if (questions) env.ui.answers.enqueue(Yes);

    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QCOMPARE(env.ui.messages.size(), questions);
    QVERIFY(!doc->isModified());
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    PreviewView *view = main.testView().teszt();
    const QString title = edited ? QStringLiteral("uj") : QStringLiteral("regi");
    QCOMPARE(evaluate(view, QStringLiteral("document.title")).toString(), title);
    QCOMPARE(evaluate(view, QStringLiteral("decodeURIComponent(location.pathname)")).toString(), path);
    // The document's own file is never deleted, and no temporary file is made.
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QDir(env.userPath(QString())).entryList(QDir::Files), QStringList{QStringLiteral("a.html")});
    env.trigger("aTeszt");
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(doc->isVisible());
}

void TestTestView::eachTabKeepsItsOwnView()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html><body>egy</body></html>\r\n");
    Document *first = openDocument(main, path);
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    QPointer<QWidget> firstView = main.testView().teszt()->widget();

    env.trigger("aUjHtml");
    Document *second = env.html();
    QVERIFY(second != first);
    QVERIFY(second->isVisible());
    QCOMPARE(main.testView().teszt(), nullptr);
    QVERIFY(main.testView().isShowing(first));
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 2, LoadWait);
    QVERIFY(main.testView().teszt()->widget() != firstView);

    // Going back finds the first tab still in its test view.
    main.tabs().page()->setCurrentIndex(0);
    QVERIFY(main.testView().isShowing(first));
    QVERIFY(first->isHidden());
    QVERIFY(firstView->isVisible());
    QVERIFY(main.testView().isShowing(second));

    // Closing the tab frees its browser.
    env.trigger("aBezar");
    QCOMPARE(main.tabs().count(), 1);
    QVERIFY(firstView.isNull());
    QVERIFY(main.testView().isShowing(env.html()));
}

void TestTestView::editingCommandSwitchesTheViewOffFirst()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html><body>szöveg</body></html>\r\n");
    Document *doc = openDocument(main, path);
    doc->setSelectionStartIndex(12);
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);

    env.trigger("aFelkover");
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
    QCOMPARE(env.text(doc), QStringLiteral("<html><body><B></B>szöveg</body></html>\r\n"));
    QCOMPARE(doc->selectionStartIndex(), 15);
}

void TestTestView::pageThatNeverCompletesReleasesF9_data()
{
    QTest::addColumn<bool>("leaveTab");
    QTest::newRow("after the time-out") << false;
    QTest::newRow("when the tab is left") << true;
}

void TestTestView::pageThatNeverCompletesReleasesF9()
{
    QFETCH(bool, leaveTab);
    // A server that takes the script's request and never answers keeps the page loading.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    TestEnv env;
    TfrmMain &main = env.start();
    main.testView().setLoadTimeout(leaveTab ? 600000 : 300);
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(
        path,
        QStringLiteral("<html><head><script src=\"http://127.0.0.1:%1/lassu.js\"></script></head></html>\r\n")
            .arg(silent.serverPort())
            .toUtf8());
    Document *doc = openDocument(main, path);
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QVERIFY(!env.enabled("aTeszt"));
    if (leaveTab) {
        env.trigger("aUjHtml");
        QVERIFY(env.enabled("aTeszt"));
        main.tabs().page()->setCurrentIndex(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(env.enabled("aTeszt"), LoadWait);
    QVERIFY(env.enabled("aFuttat"));
    // The page asked for its script on the web, as it would in a browser, and is still waiting.
    // (Whether the engine reports its blank start page as loaded first depends on timing, so only the
    // request that never gets an answer is checked.)
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), LoadWait);

    // F9 gets the editor back, and the file the page never finished with is deleted then.
    env.trigger("aTeszt");
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
    QVERIFY(!QFileInfo::exists(env.userPath(TempName)));
}

void TestTestView::unwritableTestFileKeepsTheEditor()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString folder = env.userPath(QStringLiteral("eltunt"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/a.html");
    TestEnv::writeFile(path, "<html></html>\r\n");
    Document *doc = openDocument(main, path);
    doc->setSelectionStartIndex(6);
    // The folder goes away while the document is open: nothing can be written beside it.
    QVERIFY(QDir(folder).removeRecursively());

    env.trigger("aTeszt");
    const QStringList texts = env.ui.takeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Nem sikerült írni a következő állományt:\r\n") +
                                      folder + QLatin1Char('/') + TempName),
             qPrintable(texts.first()));
    QVERIFY(!main.testView().isShowing(doc));
    QVERIFY(doc->isVisible());
    QCOMPARE(doc->selectionStartIndex(), 6);
    QVERIFY(env.enabled("aTeszt"));
    QVERIFY(env.enabled("aFuttat"));
}

void TestTestView::missingModuleKeepsTheEditor()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString module = env.userPath(QStringLiteral("nincs/pelvo_preview"));
    main.testView().setModulePath(module);
    Document *doc = nullptr;
    f9KeepsTheEditor(
        env,
        QStringLiteral("A tesztnézet nem jeleníthető meg, mert a böngészőmodul nem tölthető be:\r\n") +
            module,
        &doc);
    if (QTest::currentTestFailed()) return;

    // The editor goes on working, and the next F9 tries again.
    env.trigger("aFelkover");
    QCOMPARE(env.text(doc), QStringLiteral("<B></B><html></html>\r\n"));
    env.trigger("aTeszt");
    QCOMPARE(env.ui.takeTexts().size(), 1);
}

void TestTestView::rootWithTheSandboxOnKeepsTheEditor_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("disableSandbox"); // empty: not set
    QTest::newRow("nothing set") << QByteArray() << QByteArray();
    QTest::newRow("other engine flags") << QByteArray("--disable-gpu") << QByteArray();
    QTest::newRow("sandbox switch set to 0") << QByteArray() << QByteArray("0");
}

// Started as root, the engine would end the process (and every unsaved document with it) unless the
// user has switched its sandbox off.
void TestTestView::rootWithTheSandboxOnKeepsTheEditor()
{
    if (geteuid() != 0) QSKIP("needs root");
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, disableSandbox);
    struct Restore
    {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QByteArray disable = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        bool hadDisable = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        ~Restore()
        {
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
            if (hadDisable)
                qputenv("QTWEBENGINE_DISABLE_SANDBOX", disable);
            else
                qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        }
    } restore;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (disableSandbox.isEmpty())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", disableSandbox);

    TestEnv env;
    env.start();
    Document *doc = nullptr;
    f9KeepsTheEditor(env, QStringLiteral("A tesztnézet rendszergazdaként (root) nem indítható"), &doc);
}

void TestTestView::documentNamedLikeTheTestFileIsKept()
{
    // A test file left behind by a run (F10 leaves it) and then opened as a document.
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(TempName);
    TestEnv::writeFile(path, "<html><head><title>maradek</title></head></html>\r\n");
    Document *doc = openDocument(main, path);
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    QVERIFY(QFileInfo::exists(path));
    env.trigger("aTeszt");
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(doc->isVisible());
}

void TestTestView::tablePreviewShowsTheTableInAPage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("aUjHtml");
    Document *doc = env.html();
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);
    QSignalSpy closed(&main.testView(), &TestView::tableViewClosed);

    main.testView().showHtml(QStringLiteral(
        "<HTML>\r\n<BODY>\r\n<TABLE><TR><TD>cella ő</TD></TR></TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    QVERIFY(main.testView().isShowing(doc));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    PreviewView *view = main.testView().teszt();
    QCOMPARE(view->widget()->statusTip(), QStringLiteral("A szerkesztett táblázat aktuális kinézete"));
    QCOMPARE(
        evaluate(view, QStringLiteral("document.querySelector('body > table td').textContent")).toString(),
        QStringLiteral("cella ő"));
    QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Webhelyek/") + TempName));

    env.trigger("aTeszt");
    QVERIFY(doc->isVisible());
    QCOMPARE(closed.count(), 1);
    // The document's own view afterwards is not taken for the table's.
    env.trigger("aTeszt");
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 2, LoadWait);
    QCOMPARE(view->widget()->statusTip(), QStringLiteral("Pillanatkép az épp szerkesztett dokumentumról"));
    env.trigger("aTeszt");
    QCOMPARE(closed.count(), 1);
}

void TestTestView::f9InTheCellEditorShowsTheDesignedTable()
{
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("aUjHtml");
    Document *doc = env.html();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    env.trigger("aUjTabla");
    TablePanel &panel = main.table().panel();
    QVERIFY(panel.isVisible());
    panel.cellEditor()->setFocus();
    QTRY_VERIFY(panel.cellEditor()->hasFocus());
    QTest::keyClicks(panel.cellEditor(), QStringLiteral("tervezett"));
    QSignalSpy loaded(&main.testView(), &TestView::documentComplete);

    env.trigger("aTeszt");
    QVERIFY(main.testView().isShowing(doc));
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() >= 1, LoadWait);
    PreviewView *view = main.testView().teszt();
    QCOMPARE(view->widget()->statusTip(), QStringLiteral("A szerkesztett táblázat aktuális kinézete"));
    QCOMPARE(evaluate(view, QStringLiteral("document.querySelector('table td').textContent")).toString(),
             QStringLiteral("tervezett"));
    // The document itself was not touched.
    QVERIFY(!doc->text().contains(QStringLiteral("tervezett")));
}

QTEST_MAIN(TestTestView)
#include "tst_testview.moc"
