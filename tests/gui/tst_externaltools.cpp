// The external tools in the real main window, with the launch seam recording what is started: the image
// editor on the picture the selection names (one argument, whatever its blanks), the question when none is
// set and the settings it leads to, the folder Alt+X opens, the web search site, the network computers,
// and the find-in-files window opening a hit at its line.

#include "document.h"
#include "documenttabs.h"
#include "externaltoolcommands.h"
#include "externaltools.h"
#include "findcontrol.h"
#include "findinfileswindow.h"
#include "linkcommands.h"
#include "settingscommands.h"
#include "testenv.h"
#include "tfbeker.h"
#include "windows1250.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pelvo;
using namespace Qt::StringLiterals;

using Launches = QList<QStringList>;

namespace {

// Triggers the program's actions in a real main window and compares what the test interface
// recorded: started programs, opened addresses, file dialog requests and message texts. Each test
// builds its own TestEnv, so settings and records do not carry over between rows. Answers to
// questions and file dialogs are queued before the trigger that needs them, and takeTexts() hands
// over the messages gathered since its last call. Paths in the data tables are relative to the
// user folder and are completed in the test bodies, because that folder is known only once the
// environment exists.
const QString Editor = u"/usr/bin/kepszerkeszto"_s;
const QString MissingPicture = u"A kijelölt képállomány nem található!"_s;

// A document saved in the user folder holding `text`, with `selection` selected when it is in the text.
Document *openWithSelection(TestEnv &env, const QString &selection)
{
    // The text before the selection, <img src=", is 10 characters long, which is where select()
    // starts below. For kepek/logo.gif the selection covers the 14 characters from 10 up to 24.
    const QString text = u"<img src=\""_s + selection + u"\">"_s;
    Document *doc = env.openActive(text, u"lap.html"_s);
    // An empty selection leaves the document with nothing selected. A failed opening passes
    // through as null, so callers verify the returned pointer.
    if (doc && !selection.isEmpty()) select(doc, 10, selection.size());
    return doc;
}

} // namespace

class TestExternalTools : public QObject
{
    Q_OBJECT

private slots:
    void imageEditor_data();
    void imageEditor();
    void noImageEditorLeadsToItsSetting_data();
    void noImageEditorLeadsToItsSetting();
    void imageDialogEditsThePicture_data();
    void imageDialogEditsThePicture();
    void workingFolder_data();
    void workingFolder();
    void webSearch();
    void networkComputers();
    void findInFilesOpensTheHit();
};

void TestExternalTools::imageEditor_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("picture"); // under the user folder; empty: none
    QTest::addColumn<bool>("startable");  // what the seam answers
    QTest::addColumn<Launches>("launched");
    QTest::addColumn<QStringList>("messages");
    // One launch is a list of the program followed by its arguments, so a picture must appear as
    // exactly one further element.
    const auto editorOn = [](const QString &picture) {
        return Launches{{Editor, QDir::toNativeSeparators(picture)}};
    };
    // The paths are completed under the user folder by the test.
    QTest::newRow("relative picture") << u"kepek/logo.gif"_s << u"kepek/logo.gif"_s << true
                                      << editorOn(u"kepek/logo.gif"_s) << QStringList{};
    QTest::newRow("backslashes") << u"kepek\\logo.gif"_s << u"kepek/logo.gif"_s << true
                                 << editorOn(u"kepek/logo.gif"_s) << QStringList{};
    // Splitting at blanks would turn this path into three arguments, "my", "pics/a" and "b'c.gif",
    // and the comparison of the lists would fail.
    QTest::newRow("blanks and a quote stay one argument")
        << u"my pics/a b'c.gif"_s << u"my pics/a b'c.gif"_s << true << editorOn(u"my pics/a b'c.gif"_s)
        << QStringList{};
    QTest::newRow("nothing selected")
        << QString() << QString() << true << Launches{{Editor}} << QStringList{};
    QTest::newRow("missing picture") << u"kepek/nincs.gif"_s << QString() << true << Launches{}
                                     << QStringList{MissingPicture};
    // The test creates the kepek folder for every row, so this path does exist; the message must
    // come because it is not a file.
    QTest::newRow("a folder is no picture")
        << u"kepek"_s << QString() << true << Launches{} << QStringList{MissingPicture};
    // The attempt is still recorded when the seam answers false, so both a launch and a message
    // are expected.
    QTest::newRow("editor cannot be started") << QString() << QString() << false << Launches{{Editor}}
                                              << QStringList{programNotStartedMessage(Editor)};
}

void TestExternalTools::imageEditor()
{
    QFETCH(QString, selection);
    QFETCH(QString, picture);
    QFETCH(bool, startable);
    QFETCH(Launches, launched);
    QFETCH(QStringList, messages);

    TestEnv env;
    env.start();
    QDir().mkpath(env.userPath(u"kepek"_s));
    // A row without a picture creates no file, which is what makes "kepek/nincs.gif" a missing
    // one.
    if (!picture.isEmpty()) {
        QDir().mkpath(QFileInfo(env.userPath(picture)).absolutePath());
        TestEnv::writeFile(env.userPath(picture), "GIF89a");
    }
    QVERIFY(openWithSelection(env, selection));
    env.main().settings().imageEditor = Editor;
    env.ui.launchResult = startable;
    env.trigger("Action32");

    // Completes the expected paths. The separators go back to slashes before userPath() and to the
    // native form after it; a launch of the editor alone has no second element and is skipped.
    for (QStringList &launch : launched)
        if (launch.size() > 1)
            launch[1] = QDir::toNativeSeparators(env.userPath(QDir::fromNativeSeparators(launch[1])));
    QCOMPARE(env.ui.startedPrograms, launched);
    QCOMPARE(env.ui.takeTexts(), messages);
}

void TestExternalTools::noImageEditorLeadsToItsSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    // The first-start default names a Windows program that this system does not have.
    QTest::newRow("the Windows default") << u"pbrush.exe"_s;
    // The stored name has to be recognised whatever its case, otherwise this row would try to
    // start the program instead of asking.
    QTest::newRow("the Windows default in capitals") << u"PBRUSH.EXE"_s;
}

void TestExternalTools::noImageEditorLeadsToItsSetting()
{
    QFETCH(QString, stored);
    TestEnv env;
    env.start();
    QVERIFY(openWithSelection(env, u"kepek/logo.gif"_s));
    env.main().settings().imageEditor = stored;
    const QString gimp = env.userPath(u"gimp"_s);
    TestEnv::writeFile(gimp, "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(gimp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // With No the action ends at the question: the settings stay closed and no program starts.
    env.ui.answers.enqueue(No);
    env.trigger("Action32");
    QCOMPARE(env.ui.takeTexts(), QStringList{imageEditorQuestion()});
    QVERIFY(!env.main().beker().isVisible());
    QVERIFY(env.ui.startedPrograms.isEmpty());

    // Yes: the settings on the "Program" page and the program browse at once, offering every file.
    env.ui.answers.enqueue(Yes);
    // Two answers are consumed by one trigger: Yes by the question, then this file by the browse
    // that the settings open by themselves.
    env.ui.fileAnswers.enqueue({{gimp}, 1});
    env.trigger("Action32");
    QVERIFY(env.main().beker().isVisible());
    // The page is identified by its tab text, so reordering the tabs does not break the check.
    auto *pages = findControl<QTabWidget>(&env.main().settingsCommands().page(), "pC1");
    QCOMPARE(pages->tabText(pages->currentIndex()), u"Program"_s);
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QCOMPARE(env.ui.fileRequests.first().caption,
             u"A fájlban található képek szerkesztéséhez használt program kiválasztása"_s);
    // The chosen program is called plain "gimp"; a filter on .exe would hide such names.
    QVERIFY2(!env.ui.fileRequests.first().filters.contains(u".exe"_s),
             qPrintable(env.ui.fileRequests.first().filters));
    QCOMPARE(findControl<QLineEdit>(&env.main().settingsCommands().page(), "eKepPrg")->text(), gimp);
    // Choosing an editor fills in the setting but does not go on to open the picture.
    QVERIFY(env.ui.startedPrograms.isEmpty());
    // The single question here is the second one, as the first was already taken after the No.
    QCOMPARE(env.ui.takeTexts(), QStringList{imageEditorQuestion()});
}

void TestExternalTools::imageDialogEditsThePicture_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    QTest::newRow("the Windows default") << u"pbrush.exe"_s;
}

void TestExternalTools::imageDialogEditsThePicture()
{
    QFETCH(QString, stored);
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(QString()));
    env.main().settings().imageEditor = stored;
    env.trigger("Action18");
    QVERIFY(env.main().beker().isVisible());
    auto *menu = findControl<QMenu>(&env.main().beker(), "pSeged");
    // The menu entry is found by its label and stays null if no entry carries it, which the check
    // after the loop reports.
    QAction *edit = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == u"Szerkesztés"_s) edit = a;
    QVERIFY(edit);

    // No editor: the same question; Yes leads to the settings with the browse, as the main window's.
    env.ui.answers.enqueue(Yes);
    // An empty answer cancels the browse, so no editor gets stored and the test sets one itself
    // further down.
    env.ui.fileAnswers.enqueue({});
    edit->trigger();
    QCOMPARE(env.ui.takeTexts(), QStringList{imageEditorQuestion()});
    QCOMPARE(env.ui.fileRequests.size(), 1);
    auto *pages = findControl<QTabWidget>(&env.main().settingsCommands().page(), "pC1");
    QCOMPARE(pages->tabText(pages->currentIndex()), u"Program"_s);
    // Escape leaves the settings before the picture dialog is asked for a second time.
    QTest::keyClick(&env.main().beker(), Qt::Key_Escape);

    // An editor that cannot be started is reported.
    env.main().settings().imageEditor = Editor;
    env.ui.launchResult = false;
    env.trigger("Action18");
    // This is the action found before the dialog was closed and shown again, so the menu and its
    // entries have to outlive the closing.
    edit->trigger();
    // One entry shows that the earlier Yes started nothing. The editor gets no argument, since the
    // dialog was opened on an empty document.
    QCOMPARE(env.ui.startedPrograms, Launches{{Editor}});
    QCOMPARE(env.ui.takeTexts(), QStringList{programNotStartedMessage(Editor)});
}

void TestExternalTools::workingFolder_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("folder"); // under the user folder ("@" the websites folder); empty: none
    QTest::newRow("no selection") << false << QString() << u""_s;
    // Only the file name is cut off: kepek/ikonok/x.gif gives kepek/ikonok/ with its closing
    // slash. The picture itself is not created; its folder is enough.
    QTest::newRow("relative picture: its folder beside the document")
        << false << u"kepek/ikonok/x.gif"_s << u"kepek/ikonok/"_s;
    QTest::newRow("backslashes") << false << u"kepek\\ikonok\\x.gif"_s << u"kepek/ikonok/"_s;
    // Without a folder part the selection adds nothing, and the document's own folder is opened.
    QTest::newRow("no folder in the selection") << false << u"logo.gif"_s << u""_s;
    QTest::newRow("missing folder") << false << u"nincs/x.gif"_s << QString();
    QTest::newRow("untitled document") << true << QString() << u"@"_s;
}

void TestExternalTools::workingFolder()
{
    QFETCH(bool, untitled);
    QFETCH(QString, selection);
    QFETCH(QString, folder);

    TestEnv env;
    env.start();
    QDir().mkpath(env.userPath(u"kepek/ikonok"_s));
    if (untitled) {
        Document *doc = env.main().tabs().ujBetolt(QString(), 0, NewKind::Html);
        QVERIFY(doc);
        // The shortcut is sent as a key press, so the window must be active and the document
        // focused before it.
        env.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&env.main()));
        doc->setFocus();
    } else {
        QVERIFY(openWithSelection(env, selection));
    }
    // A disabled action would ignore the shortcut, and the test would then fail further down with
    // a less telling result.
    QVERIFY(env.enabled("aMunka"));
    // The key goes to the document instead of triggering the action by name, so the shortcut
    // itself is tested too.
    QTest::keyClick(env.main().currentDocument(), Qt::Key_X, Qt::AltModifier);

    // A null folder marks the row where a message is expected; an empty but non-null one stands
    // for the user folder itself, so isNull() must not become isEmpty().
    if (folder.isNull()) {
        QVERIFY(env.ui.openedUrls.isEmpty());
        QCOMPARE(env.ui.takeTexts(), QStringList{u"A következő mappa nem található:\r\n"_s +
                                                 QDir::toNativeSeparators(env.userPath(u"nincs/"_s))});
        return;
    }
    // "kepek/ikonok/" is appended to the user folder, which therefore has to end in a slash; "@"
    // is replaced as a whole by the Webhelyek folder under the data folder.
    const QString expected =
        folder == u"@"_s ? env.dataFolder() + u"Webhelyek/"_s : env.userPath(QString()) + folder;
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(expected)});
    QVERIFY(env.ui.takeTexts().isEmpty());
}

void TestExternalTools::webSearch()
{
    TestEnv env;
    env.start();
    env.trigger("aInternet");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"Nincs megadva internetes keresőoldal.\r\nA címét a "
                                             u"Programbeállítások \"Egyebek\" lapján adhatod meg."_s});
    QVERIFY(env.ui.openedUrls.isEmpty());

    // addresses() returns a constant reference, so the test casts that away to set the address.
    // The action must read it at the trigger, as the window is already running.
    const_cast<ProgramAddresses &>(env.main().addresses()).webSearch = u"https://kereso.example/"_s;
    env.trigger("aInternet");
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl(u"https://kereso.example/"_s)});
    QVERIFY(env.ui.takeTexts().isEmpty());
}

void TestExternalTools::networkComputers()
{
    TestEnv env;
    env.start();
    env.trigger("aSzamitogep");
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl(u"network:///"_s)});
    QVERIFY(env.ui.takeTexts().isEmpty());

    // The launch result also decides whether opening an address succeeds, and a failure has to be
    // told to the user.
    env.ui.launchResult = false;
    env.trigger("aSzamitogep");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A hálózat számítógépei nem jeleníthetők meg: az asztali "
                                             u"környezet nem kínál ilyen szolgáltatást."_s});
}

void TestExternalTools::findInFilesOpensTheHit()
{
    TestEnv env;
    env.start();
    const QString site = env.userPath(u"webhely"_s);
    QDir().mkpath(site + u"/css"_s);
    // This file is written in Windows-1250, while the style sheet takes its bytes straight from
    // the source literal, so the search has to find the word in both.
    TestEnv::writeFile(site + u"/index.html"_s,
                       toWindows1250(u"<html>\r\n<body>\r\n<p>Az Őszi szél</p>\r\n"_s));
    TestEnv::writeFile(site + u"/css/lap.css"_s, "/* x */\n/* őszi */\n");
    // Holds the searched word but matches neither pattern, so a count of 3 below would mean that
    // the patterns were ignored.
    TestEnv::writeFile(site + u"/olvass.txt"_s, "őszi");

    env.trigger("aAllomany");
    FindInFilesWindow &window = env.main().externalTools().findInFiles();
    QVERIFY(window.isVisible());
    // The folder comes from the folder dialog.
    env.ui.fileAnswers.enqueue({{site}, 1});
    QTest::mouseClick(findControl<QPushButton>(&window, "bMappa"), Qt::LeftButton);
    QCOMPARE(findControl<QLineEdit>(&window, "eMappa")->text(), QDir::toNativeSeparators(site));
    findControl<QComboBox>(&window, "cMinta")->setCurrentText(u"*.html; *.css"_s);
    findControl<QLineEdit>(&window, "eSzoveg")->setText(u"őszi"_s);
    // The spy is connected before the click, and wait() counts only signals that arrive after it
    // is called, so the search has to report its end from the event loop.
    QSignalSpy finished(&window, &FindInFilesWindow::searchFinished);
    QTest::mouseClick(findControl<QPushButton>(&window, "bKeres"), Qt::LeftButton);
    QVERIFY(finished.wait(10000));

    auto *results = findControl<QTreeWidget>(&window, "lTalalatok");
    QCOMPARE(results->topLevelItemCount(), 2);
    // The picture is saved only when the variable is set, and the outcome of the test does not
    // depend on it.
    if (qEnvironmentVariableIsSet("PELVO_SCREENSHOTS"))
        window.grab().save(qEnvironmentVariable("PELVO_SCREENSHOTS") + u"/findinfiles.png"_s);
    // Hits are looked up by name because their order is not part of the test; value(0) gives null
    // when there is none.
    QTreeWidgetItem *html = results->findItems(u"index.html"_s, Qt::MatchExactly).value(0);
    QVERIFY(html);
    QCOMPARE(html->text(1), u"3"_s);
    QCOMPARE(html->text(2), u"<p>Az Őszi szél</p>"_s);

    // Enter on a hit: the file in a tab with the match selected on its line.
    results->setCurrentItem(html);
    results->setFocus();
    // Return acts on the current item of the focused list, so both are set first.
    QTest::keyClick(results, Qt::Key_Return);
    Document *doc = env.main().currentDocument();
    QVERIFY(doc);
    // Canonical paths are compared, so a symbolic link in the temporary folder's path makes no
    // difference.
    QCOMPARE(QFileInfo(doc->path()).canonicalFilePath(),
             QFileInfo(site + u"/index.html"_s).canonicalFilePath());
    QCOMPARE(doc->caretLine(), 3);
    // The capital letter comes from the file, while the search text was in lower case: the match
    // ignores case, and the selection shows what really stands there.
    QCOMPARE(doc->selectedText(), u"Őszi"_s);

    // A double click does the same.
    QTreeWidgetItem *css =
        results->findItems(QDir::toNativeSeparators(u"css/lap.css"_s), Qt::MatchExactly).value(0);
    QVERIFY(css);
    const QRect rect = results->visualItemRect(css);
    // The list view acts on a double click only if the same item was pressed before, hence the
    // single click first. Both go to the viewport, whose coordinates visualItemRect() uses.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, rect.center());
    doc = env.main().currentDocument();
    QVERIFY(doc->path().endsWith(u"lap.css"_s));
    QCOMPARE(doc->caretLine(), 2);
    QCOMPARE(doc->selectedText(), u"őszi"_s);

    // A folder that is not there is told, and nothing is searched.
    findControl<QLineEdit>(&window, "eMappa")->setText(site + u"/nincs"_s);
    QTest::mouseClick(findControl<QPushButton>(&window, "bKeres"), Qt::LeftButton);
    // The message repeats the folder just as it was typed. Being the only text, it also shows that
    // the steps before raised no message.
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A megadott mappa nem található:\r\n"_s + site + u"/nincs"_s});
    QVERIFY(!window.isSearching());
}

QTEST_MAIN(TestExternalTools)
#include "tst_externaltools.moc"
