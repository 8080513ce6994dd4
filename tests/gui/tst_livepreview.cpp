// The live preview pane with the real browser module: the unsaved text in the page with nothing written,
// pictures and style sheets from beside the document (and nothing from outside its folders), an open style
// sheet's edits, the caret and Ctrl+click in step, scripts off, tabs, a page stuck in a loop, the action's
// place and key, and the pane remembered per document type.

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "livepreview.h"
#include "livepreviewmarkup.h"
#include "pagescript.h"
#include "paths.h"
#include "previewinterface.h"
#include "programoptions.h"
#include "settingscommands.h"
#include "settingsrecord.h"
#include "testenv.h"
#include "testview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <Qsci/qscicommandset.h>

using namespace pelvo;

namespace {

// This is also the limit for one script answer in evaluate(). The waits end as soon as their
// condition holds, so the length costs time only when a check is going to fail.
const int LoadWait = 60000; // the first page also starts the browser engine

// Turns the page's asynchronous answer into a return value by running the event loop until the
// callback has been called. Editor and preview timers therefore go on working during the call, and
// the page may change between two calls.
QVariant evaluate(LivePreviewView *view, const QString &script)
{
    // The callback holds its own reference, so an answer that comes after the wait has given up
    // still writes into live memory. The optional tells "no answer yet" from an answer that is
    // itself a null value, such as a script's undefined.
    auto result = std::make_shared<std::optional<QVariant>>();
    view->runJavaScript(script, [result](const QVariant &v) { *result = v; });
    // After the time limit the caller gets this text instead of a value, so a failed text
    // comparison prints what went wrong.
    if (!QTest::qWaitFor([&] { return result->has_value(); }, LoadWait))
        return QStringLiteral("(no answer from the page)");
    return **result;
}

QString pageText(LivePreviewView *view)
{
    // While a page is loading it may have no body yet. The empty string then makes the callers'
    // polling try again instead of ending in a script error.
    return evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

// The width is what the tests look for: a page reports it as naturalWidth once the picture is
// loaded, and 0 otherwise.
void writePicture(const QString &path, int width)
{
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

// Names of the files directly in the folder, subfolders left out. Hidden files are listed as well,
// so that a temporary file with a leading dot would show up when two listings are compared.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        files << f.fileName();
    return files;
}

// The pane switched on for the current document, its page loaded (it shows `expected`).
LivePreviewView *switchOn(TestEnv &env, const QString &expected)
{
    // The action is a toggle: the pane must be off for the current document's type before the
    // call, or this would switch it off.
    env.trigger("aEloElonezet");
    LivePreviewView *view = env.main().livePreview().view();
    if (!view) return nullptr;
    // Each poll asks the page again through evaluate(). A page that never shows the text gives
    // nullptr, so callers have to check the result before they use the view.
    if (!QTest::qWaitFor([&] { return pageText(view).contains(expected); }, LoadWait)) return nullptr;
    return view;
}

} // namespace

// Each test function starts the program in a TestEnv of its own, so no settings, tabs or panes
// pass from one to the next. The _data slots supply the rows of the function with the same name.
class TestLivePreview : public QObject
{
    Q_OBJECT

private slots:
    void typedTextShowsWithoutAFile_data();
    void typedTextShowsWithoutAFile();
    void bodyEditsPatchTheShownPage();
    void servesOnlyTheDocumentsFolders_data();
    void servesOnlyTheDocumentsFolders();
    void openStyleSheetEditUpdatesThePage();
    void caretLineScrollsItsElementIntoView();
    void ctrlClickPutsTheCaretOnTheLine();
    void scriptsRunOnlyWhenSwitchedOn_data();
    void scriptsRunOnlyWhenSwitchedOn();
    void switchingTabsShowsTheCurrentPage();
    void loopingScriptCanBeStopped();
    void actionHasAFreeKeyAndItsPlaces();
    void paneIsRememberedPerDocumentType();
    void missingModuleKeepsTheEditor();
    void settingsApplyToTheOpenPane();
};

void TestLivePreview::typedTextShowsWithoutAFile_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved document: its folder") << true;
    QTest::newRow("unnamed document: the websites folder") << false;
}

// The page refers to its picture and style sheet by relative names, so they load only if the
// preview resolves them against the right folder: the document's own when it is saved, the
// websites folder when it has no name yet.
void TestLivePreview::typedTextShowsWithoutAFile()
{
    QFETCH(bool, saved);
    TestEnv env;
    TfrmMain &main = env.start();
    const QString folder =
        saved ? env.userPath(QStringLiteral("hely")) : env.dataFolder() + QStringLiteral("Webhelyek");
    // The accented file names have to survive the way from the page's text through a URL to the
    // disk.
    writePicture(folder + QStringLiteral("/kép.png"), 7);
    TestEnv::writeFile(folder + QStringLiteral("/stílus.css"), "body { background-color: rgb(1, 2, 3) }\r\n");
    const QString page =
        QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"stílus.css\"></head>\r\n"
                       "<body><img src=\"kép.png\">\r\n<p id=\"p\">első</p>\r\n</body></html>\r\n");
    Document *doc = nullptr;
    const QString docPath = folder + QStringLiteral("/a.html");
    if (saved) {
        TestEnv::writeFile(docPath, page.toUtf8());
        doc = main.tabs().ujBetolt(docPath, 0, NewKind::Open);
    } else {
        env.trigger("aUjHtml");
        doc = env.html();
        doc->setText(page);
    }
    QVERIFY(doc);
    // Listed before the pane is switched on, so that a file written while the preview opens counts
    // too, not just one written while typing.
    const QStringList before = filesUnder(folder);
    LivePreviewView *view = switchOn(env, QStringLiteral("első"));
    QVERIFY(view);
    QVERIFY(main.livePreview().pane()->isVisible());
    QVERIFY(env.main().actions().find(QStringLiteral("aEloElonezet"))->isChecked());
    // The text can be there before the picture and the style sheet are, hence the retry. Until
    // then the width is 0 or the colour is another one.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(view, QStringLiteral("[document.images[0].naturalWidth, "
                                      "getComputedStyle(document.body).backgroundColor].join('|')"))
            .toString(),
        QStringLiteral("7|rgb(1, 2, 3)"), LoadWait);

    // Typed in the editor: the page follows with accented letters intact, and nothing is written.
    doc->setCursorPosition(2, 10);
    QTest::keyClicks(doc, QStringLiteral("es "));
    doc->insert(QStringLiteral("ő "));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("es ő első")), LoadWait);
    QCOMPARE(filesUnder(folder), before);
    if (saved) QCOMPARE(TestEnv::readFile(docPath), page.toUtf8());
    // The user's text carries no line marks.
    QVERIFY(!doc->text().contains(sourceLineAttribute()));
}

// Tells a patched page from a reloaded one by leaving a mark in the live document: a patch of the
// body keeps it, a reload builds a new document without it.
void TestLivePreview::bodyEditsPatchTheShownPage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("a.html"));
    QString tail;
    // Enough paragraphs to make the page taller than the pane; otherwise scrollY would stay 0 and
    // prove nothing. Paragraph i stands on line i + 2, after the head line and the "egy" line.
    for (int i = 0; i < 200; ++i)
        tail += QStringLiteral("<p>sor %1</p>\r\n").arg(i);
    TestEnv::writeFile(
        path, (QStringLiteral("<html><head><title>t</title></head><body>\r\n<p id=\"a\">egy</p>\r\n") + tail +
               QStringLiteral("</body></html>\r\n"))
                  .toUtf8());
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    LivePreviewView *view = switchOn(env, QStringLiteral("egy"));
    QVERIFY(view);
    // The caret on a paragraph far down brings it into view; a mark on the document element and the
    // scroll position survive an edit of its body only when the page is patched, not reloaded.
    doc->setCursorPosition(150, 3);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.scrollY")).toInt() > 0, LoadWait);
    // The mark exists in the shown document only, not in the editor's text, so nothing can bring
    // it back after a reload.
    evaluate(view, QStringLiteral("document.documentElement.dataset.mark = 'x'"));
    const int scrolled = evaluate(view, QStringLiteral("window.scrollY")).toInt();
    QTest::keyClicks(doc, QStringLiteral("ketto"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("kettosor 148")), LoadWait);
    QCOMPARE(evaluate(view, QStringLiteral("document.documentElement.dataset.mark")).toString(),
             QStringLiteral("x"));
    QCOMPARE(evaluate(view, QStringLiteral("window.scrollY")).toInt(), scrolled);

    // A changed head needs a reload: the new title shows, the scroll position is kept (the caret's
    // line holds the body, which covers the view already).
    doc->setCursorPosition(0, 20);
    // Column 20 of the first line is right behind the title's "t" (6 + 6 + 7 characters of tags
    // and the letter), which makes the title "tcim".
    QTest::keyClicks(doc, QStringLiteral("cim"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.title")).toString(),
                              QStringLiteral("tcim"), LoadWait);
    // Retried because the new document starts at the top and gets its position back only
    // afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("window.scrollY")).toInt(), scrolled, LoadWait);
    // The mark is undefined in the new document and arrives as a null value, which shows that this
    // really was a reload.
    QVERIFY(evaluate(view, QStringLiteral("document.documentElement.dataset.mark")).isNull());
}

// The references are relative to Webhelyek/hely/oldalak. One step up is still inside the website
// "hely"; two steps up is the folder that holds the websites, already outside.
void TestLivePreview::servesOnlyTheDocumentsFolders_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("loads");
    QTest::newRow("beside the page") << QStringLiteral("kep.png") << true;
    QTest::newRow("in a subfolder") << QStringLiteral("al/kep.png") << true;
    QTest::newRow("the website's root, above the page") << QStringLiteral("../gyoker.png") << true;
    QTest::newRow("outside the website") << QStringLiteral("../../kivul.png") << false;
    QTest::newRow("absolute path outside") << QStringLiteral("@OUTSIDE@") << false;
    QTest::newRow("link inside leading outside") << QStringLiteral("szokes.png") << false;
    // A browser reads %2e%2e as two dots when it resolves an address, so this row aims at the same
    // file as "../../kivul.png".
    QTest::newRow("encoded dots") << QStringLiteral("%2e%2e/%2e%2e/kivul.png") << false;
    QTest::newRow("missing file") << QStringLiteral("nincs.png") << false;
}

void TestLivePreview::servesOnlyTheDocumentsFolders()
{
    QFETCH(QString, reference);
    QFETCH(bool, loads);
    TestEnv env;
    TfrmMain &main = env.start();
    // A page in a subfolder of a website; a picture outside the websites and a link to it inside.
    const QString site = env.dataFolder() + QStringLiteral("Webhelyek/hely");
    const QString folder = site + QStringLiteral("/oldalak");
    writePicture(folder + QStringLiteral("/kep.png"), 7);
    writePicture(folder + QStringLiteral("/al/kep.png"), 7);
    writePicture(site + QStringLiteral("/gyoker.png"), 7);
    // The pictures outside really exist and are 7 wide as well. A width of 0 therefore means they
    // were refused, not that they were missing; only nincs.png is absent.
    writePicture(env.dataFolder() + QStringLiteral("Webhelyek/kivul.png"), 7);
    const QString outside = env.userPath(QStringLiteral("titok.png"));
    writePicture(outside, 7);
    // The link's own path lies inside the page's folder and only its target is outside, so
    // comparing the reference with the folder is not enough to refuse it.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/szokes.png")));
    // The absolute path depends on the test's own user folder, which is not known yet when the
    // data rows are made.
    reference.replace(QStringLiteral("@OUTSIDE@"), outside);
    const QString path = folder + QStringLiteral("/a.html");
    TestEnv::writeFile(path,
                       QStringLiteral("<body><p>kép</p><img src=\"%1\"></body>\r\n").arg(reference).toUtf8());
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    LivePreviewView *view = switchOn(env, QStringLiteral("kép"));
    QVERIFY(view);
    // An image is complete both after loading and after failing. Without this wait a width of 0
    // could just mean that the picture is still on its way.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.images[0].complete")).toBool(),
                             LoadWait);
    QCOMPARE(evaluate(view, QStringLiteral("document.images[0].naturalWidth")).toInt(), loads ? 7 : 0);
}

void TestLivePreview::openStyleSheetEditUpdatesThePage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString css = env.userPath(QStringLiteral("stilus.css"));
    TestEnv::writeFile(css, "p { color: rgb(1, 2, 3) }\r\n");
    const QString html = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(html, "<html><head><link rel=\"stylesheet\" href=\"stilus.css\"></head>"
                             "<body><p>szöveg</p></body></html>\r\n");
    // The style sheet is opened first and is the current document, so there is no page to show yet
    // when the pane is switched on.
    Document *sheet = main.tabs().ujBetolt(css, 0, NewKind::Open);
    QVERIFY(sheet);
    // On for style sheets too: their tab keeps the page beside them.
    env.trigger("aEloElonezet");
    // With no page to show, the pane displays its message instead.
    QCOMPARE(main.livePreview().pane()->findChild<QWidget *>(QStringLiteral("lEloUzenet"))->isVisible(),
             true);
    QVERIFY(main.tabs().ujBetolt(html, 0, NewKind::Open));
    // The switch is kept per document type, so turning it on for the style sheet left it off for
    // HTML, and the toggle in switchOn() turns it on here.
    LivePreviewView *view = switchOn(env, QStringLiteral("szöveg"));
    QVERIFY(view);
    const QString colour = QStringLiteral("getComputedStyle(document.querySelector('p')).color");
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, colour).toString(), QStringLiteral("rgb(1, 2, 3)"), LoadWait);
    evaluate(view, QStringLiteral("document.documentElement.dataset.mark = 'x'"));

    main.tabs().activate(main.tabs().tabsHolding(css).value(0));
    QCOMPARE(main.tabs().currentDocument(), sheet);
    // The style sheet is now the current tab, yet the pane must still show the page that uses it;
    // the same view is asked for the colour below.
    QVERIFY(main.livePreview().view()->widget()->isVisible());
    sheet->setText(QStringLiteral("p { color: rgb(4, 5, 6) }\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, colour).toString(), QStringLiteral("rgb(4, 5, 6)"), LoadWait);
    // Not reloaded, and the file on disk untouched.
    QCOMPARE(evaluate(view, QStringLiteral("document.documentElement.dataset.mark")).toString(),
             QStringLiteral("x"));
    QCOMPARE(TestEnv::readFile(css), QByteArray("p { color: rgb(1, 2, 3) }\r\n"));
}

void TestLivePreview::caretLineScrollsItsElementIntoView()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QString text = QStringLiteral("<html><body>\r\n");
    // The first line holds the opening tags, so paragraph n stands on line index n.
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("<p id=\"p%1\">bekezdés %1</p>\r\n").arg(i);
    text += QStringLiteral("</body></html>\r\n");
    const QString path = env.userPath(QStringLiteral("hosszu.html"));
    TestEnv::writeFile(path, text.toUtf8());
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    LivePreviewView *view = switchOn(env, QStringLiteral("bekezdés 1"));
    QVERIFY(view);
    // True only when the whole element is within the visible part of the page, not when it is cut
    // off at an edge.
    const QString inView =
        QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                       " return r.top >= 0 && r.bottom <= window.innerHeight; })()");
    // Paragraph 250 has to be out of view at first, or the check after moving the caret would pass
    // without any scrolling.
    QVERIFY(!evaluate(view, inView.arg(QStringLiteral("p250"))).toBool());
    // Line 251 (index 250) holds paragraph 250.
    doc->setCursorPosition(250, 5);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, inView.arg(QStringLiteral("p250"))).toBool(), LoadWait);
    doc->setCursorPosition(3, 0);
    // The other direction: the page has to scroll back up for a caret near the start.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, inView.arg(QStringLiteral("p3"))).toBool(), LoadWait);
}

// Tries the click twice: first as an event made inside the page, then as a real mouse click on the
// widget. If only the second fails, the fault is in how the click reaches the page.
void TestLivePreview::ctrlClickPutsTheCaretOnTheLine()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.resize(1000, 700);
    const QString path = env.userPath(QStringLiteral("a.html"));
    // The link stands on line index 3. The blank line before it makes the source line differ from
    // the element's place in the page, so counting elements would give the wrong line.
    TestEnv::writeFile(path, "<html><body>\r\n<h1>cim</h1>\r\n\r\n<p id=\"x\" style=\"margin-top:50px\">"
                             "<a href=\"masik.html\">ide</a></p>\r\n</body></html>\r\n");
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    LivePreviewView *view = switchOn(env, QStringLiteral("ide"));
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The middle of the link in page coordinates, which are used below as widget coordinates; this
    // holds only while the page is neither zoomed nor scrolled.
    const QVariantList rect =
        evaluate(view,
                 QStringLiteral("(() => { const r = document.querySelector('a').getBoundingClientRect();"
                                " return [r.left + r.width / 2, r.top + r.height / 2]; })()"))
            .toList();
    QCOMPARE(rect.size(), 2);
    const QPoint at(qRound(rect[0].toDouble()), qRound(rect[1].toDouble()));
    // The browser view passes its input to an inner widget, set as its focus proxy; mouse events
    // have to be sent there when there is one.
    QWidget *target = view->widget()->focusProxy() ? view->widget()->focusProxy() : view->widget();
    doc->setCursorPosition(0, 0);
    // The closing 1 gives evaluate() a plain value to return.
    evaluate(view, QStringLiteral("document.querySelector('a').dispatchEvent(new MouseEvent('click', "
                                  "{ctrlKey: true, bubbles: true, cancelable: true})); 1"));
    int line = -1, index = -1;
    // The comma expression reads the caret again at each poll; with a single reading before the
    // macro, line would never change.
    QTRY_VERIFY_WITH_TIMEOUT((doc->getCursorPosition(&line, &index), line == 3), 5000);
    doc->setCursorPosition(0, 0);
    QTest::mouseClick(target, Qt::LeftButton, Qt::ControlModifier, at);
    QTRY_VERIFY_WITH_TIMEOUT((doc->getCursorPosition(&line, &index), line == 3), LoadWait);
    // The link was not followed.
    QVERIFY(pageText(view).contains(QStringLiteral("cim")));
    // The click was made in the page, but typing has to go on in the editor.
    QCOMPARE(QApplication::focusWidget(), doc);
}

void TestLivePreview::scriptsRunOnlyWhenSwitchedOn_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::newRow("on (the default)") << true;
    QTest::newRow("off") << false;
}

void TestLivePreview::scriptsRunOnlyWhenSwitchedOn()
{
    QFETCH(bool, scripts);
    TestEnv env;
    QVERIFY(ProgramOptions().livePreviewScripts);
    ProgramOptions options;
    options.livePreviewScripts = scripts;
    QVERIFY(QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok")));
    // Written before the program starts, because it reads its options then.
    QVERIFY(options.save(
        SettingsRecord::textsFilePath(env.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg"))));
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("a.html"));
    // Two ways for a page to run code: a script element and an event handler attribute. The
    // missing picture is there to set off the handler.
    TestEnv::writeFile(path, "<html><body><p>oldal</p>"
                             "<script>document.body.dataset.ran = 'igen';</script>"
                             "<img src=\"nincs.png\" onerror=\"document.body.dataset.handler = 'igen'\">"
                             "</body></html>\r\n");
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    // The test's own scripts must get answers even when the page's scripts are off, or switchOn()
    // would give up in the "off" row.
    LivePreviewView *view = switchOn(env, QStringLiteral("oldal"));
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.images[0].complete")).toBool(),
                             LoadWait);
    // join() writes undefined as an empty string, so the result is "|" when neither ran and
    // "igen|igen" when both did.
    const QString ran =
        QStringLiteral("[document.body.dataset.ran, document.body.dataset.handler].join('|')");
    if (scripts)
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, ran).toString(), QStringLiteral("igen|igen"), LoadWait);
    else
        QCOMPARE(evaluate(view, ran).toString(), QStringLiteral("|"));
}

void TestLivePreview::switchingTabsShowsTheCurrentPage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString first = env.userPath(QStringLiteral("egy.html"));
    const QString second = env.userPath(QStringLiteral("ketto.html"));
    TestEnv::writeFile(first, "<html><body><p>első oldal</p></body></html>\r\n");
    TestEnv::writeFile(second, "<html><body><p>második oldal</p></body></html>\r\n");
    Document *one = main.tabs().ujBetolt(first, 0, NewKind::Open);
    Document *two = main.tabs().ujBetolt(second, 0, NewKind::Open);
    LivePreviewView *view = switchOn(env, QStringLiteral("második oldal"));
    QVERIFY(view);
    // The document opened last is the current one, so the pane starts with it.
    QCOMPARE(main.livePreview().shownDocument(), two);
    main.tabs().activate(main.tabs().tabsHolding(first).value(0));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("első oldal")), LoadWait);
    QCOMPARE(main.livePreview().shownDocument(), one);
    // Edits of the other tab do not reach the page shown.
    two->setText(QStringLiteral("<html><body><p>harmadik</p></body></html>"));
    // Edited after the other tab. Once this change is seen in the page, the preview has had its
    // chance to react to the other edit as well.
    one->setText(QStringLiteral("<html><body><p>első, javítva</p></body></html>"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("első, javítva")), LoadWait);
    main.tabs().activate(main.tabs().tabsHolding(second).value(0));
    // The text set while the tab was in the background was never saved, so it can only have come
    // from the editor.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("harmadik")), LoadWait);
}

void TestLivePreview::loopingScriptCanBeStopped()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.livePreview().setUnresponsiveAfter(1000);
    const QString path = env.userPath(QStringLiteral("hurok.html"));
    TestEnv::writeFile(path, "<html><body><p>hurok előtt</p><script>for (;;) {}</script></body></html>\r\n");
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    // Not switchOn(): it reads the page's text, and a page stuck in its script gives no answer.
    env.trigger("aEloElonezet");
    QWidget *bar = main.livePreview().pane()->findChild<QWidget *>(QStringLiteral("pEloNemValaszol"));
    QVERIFY(bar);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), LoadWait);
    // The editor goes on working meanwhile.
    QTest::keyClicks(doc, QStringLiteral("x"));
    QVERIFY(doc->text().startsWith(QLatin1Char('x')));
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("bLeallitas")), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    LivePreviewView *view = main.livePreview().view();
    // The text can be read again, which would not be possible if the page had been loaded anew
    // with its loop running.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("hurok előtt")), LoadWait);
    QVERIFY(!bar->isVisible());
    QTest::keyClicks(doc, QStringLiteral("y"));
    // Editing still reaches the page after the stop. Letters before the <html> tag are shown as
    // body text.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("xy")), LoadWait);
}

void TestLivePreview::actionHasAFreeKeyAndItsPlaces()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QAction *live = main.actions().find(QStringLiteral("aEloElonezet"));
    QVERIFY(live);
    QVERIFY(live->isCheckable());
    // Read from the action for the comparisons below, while the key click at the end is fixed to
    // Ctrl+F9; a change of the shortcut has to be made there too.
    const QKeySequence key = live->shortcut();
    QVERIFY(!key.isEmpty());
    for (QAction *a : main.actions().all())
        if (a != live) QVERIFY2(!a->shortcuts().contains(key), qPrintable(a->objectName() + a->text()));
    // Nor one of the editor's own keys.
    Document *doc = env.openActive(QStringLiteral("<p>x</p>"));
    QVERIFY(doc);
    // The editor widget handles these commands itself, outside the action list, and each of them
    // can have two keys.
    for (QsciCommand *c : doc->standardCommands()->commands())
        QVERIFY2(c->key() != key[0].toCombined() && c->alternateKey() != key[0].toCombined(),
                 qPrintable(c->description()));
    // In the "Kinézet" menu and on a tool bar.
    bool inMenu = false;
    // The mnemonic's & can stand anywhere in a menu's title, so it is removed before the
    // comparison.
    for (QAction *m : main.menuBar()->actions())
        if (m->menu() && m->text().remove(QLatin1Char('&')) == QStringLiteral("Kinézet"))
            inMenu = m->menu()->actions().contains(live);
    QVERIFY(inMenu);
    bool onBar = false;
    for (QToolBar *bar : main.findChildren<QToolBar *>())
        onBar = onBar || bar->actions().contains(live);
    QVERIFY(onBar);
    // The key works from the editor.
    QTest::keyClick(doc, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(live->isChecked());
    QVERIFY(main.livePreview().pane()->isVisible());
}

void TestLivePreview::paneIsRememberedPerDocumentType()
{
    TestEnv env;
    // A pointer, because the program is started a second time below and main then has to be set to
    // the new window.
    TfrmMain *main = &env.start();
    const QString html = env.userPath(QStringLiteral("a.html"));
    const QString text = env.userPath(QStringLiteral("b.txt"));
    TestEnv::writeFile(html, "<html><body><p>oldal</p></body></html>\r\n");
    TestEnv::writeFile(text, "szöveg\r\n");
    QVERIFY(main->tabs().ujBetolt(html, 0, NewKind::Open));
    QVERIFY(switchOn(env, QStringLiteral("oldal")));
    QVERIFY(main->tabs().ujBetolt(text, 0, NewKind::Open));
    QAction *live = main->actions().find(QStringLiteral("aEloElonezet"));
    QVERIFY(!live->isChecked());
    QVERIFY(!main->livePreview().pane()->isVisible());
    const QString ini =
        SettingsRecord::textsFilePath(env.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg"));
    // Read while the program is still running: the choice is saved when it is made, not on exit.
    QCOMPARE(ProgramOptions::load(ini).livePreviewTypes, QList<int>{TypeHtml});

    // At the next start a page shows the pane again, a text does not.
    QVERIFY(env.close());
    main = &env.start();
    QVERIFY(main->tabs().ujBetolt(text, 0, NewKind::Open));
    // The action belongs to the window, so it is looked up again after the restart.
    live = main->actions().find(QStringLiteral("aEloElonezet"));
    QVERIFY(!live->isChecked());
    QVERIFY(main->tabs().ujBetolt(html, 0, NewKind::Open));
    // Nothing was triggered since the restart; opening the page alone brings the pane back.
    QVERIFY(live->isChecked());
    QVERIFY(main->livePreview().pane()->isVisible());
    LivePreviewView *view = main->livePreview().view();
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("oldal")), LoadWait);
    auto *splitter = main->findChild<QSplitter *>(QStringLiteral("EloElonezetOszto"));
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    // PELVO_SHOT_DIR: where to keep a picture of the window with the pane, for a look at it.
    if (const QString shots = qEnvironmentVariable("PELVO_SHOT_DIR"); !shots.isEmpty())
        main->grab().save(shots + QStringLiteral("/livepreview.png"));

    // Switched off for pages: off at the next start too.
    env.trigger("aEloElonezet");
    // The page is the current document, so its type leaves the list, which is empty then.
    QVERIFY(!main->livePreview().pane()->isVisible());
    QCOMPARE(ProgramOptions::load(ini).livePreviewTypes, QList<int>{});
}

void TestLivePreview::missingModuleKeepsTheEditor()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // Set before the pane is first switched on, so that loading the browser module fails at that
    // moment.
    main.testView().setModulePath(env.userPath(QStringLiteral("nincs_ilyen_modul")));
    Document *doc = env.openActive(QStringLiteral("<p>x</p>"));
    QVERIFY(doc);
    env.trigger("aEloElonezet");
    const QStringList texts = env.ui.takeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Az élő előnézet nem jeleníthető meg")),
             qPrintable(texts.first()));
    QVERIFY(!main.livePreview().pane()->isVisible());
    // The failed attempt must also take back the action's check mark, or it would claim a pane
    // that is not there.
    QVERIFY(!main.actions().find(QStringLiteral("aEloElonezet"))->isChecked());
    QVERIFY(doc->isVisible());
    // Tab changes do not ask again.
    env.trigger("aUjHtml");
    // The new tab is an HTML document too, the type the failed attempt was made for.
    QVERIFY(env.ui.takeTexts().isEmpty());
}

// The settings dialog's two live preview settings: applied to the open pane at once, kept in the INI file.
void TestLivePreview::settingsApplyToTheOpenPane()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(path, "<html><body><p>oldal</p><script>document.body.dataset.ran = 'igen';</script>"
                             "</body></html>\r\n");
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    LivePreviewView *view = switchOn(env, QStringLiteral("oldal"));
    QVERIFY(view);
    // The empty string stands for a script that did not run. The wait after applying asks for the
    // text as well, because a page still loading also has no mark.
    const QString ran = QStringLiteral("document.body.dataset.ran || ''");
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, ran).toString(), QStringLiteral("igen"), LoadWait);

    env.trigger("Action7");
    QWidget *page = &main.settingsCommands().page();
    auto *scripts = findControl<QCheckBox>(page, "cEloSzkriptek");
    auto *place = findControl<QComboBox>(page, "cEloHely");
    // The controls must first show the defaults, scripts on and the pane beside the editor, so
    // that both changes below are real ones.
    QVERIFY(scripts->isChecked());
    QCOMPARE(place->currentIndex(), 0);
    scripts->setChecked(false);
    place->setCurrentIndex(1);
    // This click applies the two controls; until then only the dialog has changed.
    QTest::mouseClick(findControl<QPushButton>(page, "Panel25"), Qt::LeftButton);

    auto *splitter = main.findChild<QSplitter *>(QStringLiteral("EloElonezetOszto"));
    // The second entry puts the pane below the editor, which for a splitter means vertical; it is
    // saved as livePreviewBelow.
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    // Loaded again without its script.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("oldal")) &&
                                 evaluate(view, ran).toString().isEmpty(),
                             LoadWait);
    const ProgramOptions saved =
        ProgramOptions::load(env.dataFolder() + QStringLiteral("Adatok/html-pelvo.ini"));
    QVERIFY(!saved.livePreviewScripts);
    QVERIFY(saved.livePreviewBelow);
}

QTEST_MAIN(TestLivePreview)
#include "tst_livepreview.moc"
