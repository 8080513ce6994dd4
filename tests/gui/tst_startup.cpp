// Start-up and the two-stage close: settings record, restore list, reopen menu and histories across restarts.

#include "document.h"
#include "documenttabs.h"
#include "listfile.h"
#include "paths.h"
#include "reopenmenu.h"
#include "settingsrecord.h"
#include "testenv.h"

#include <QFileInfo>
#include <QMenu>
#include <QTest>

using namespace pelvo;

// Starts and closes the program within one TestEnv and compares the files in the Adatok folder
// with what the next start makes of them. Files prepared by a test must be in place before
// start(), while those the program writes are read after close(). Answers to the closing question
// are queued before close(), and messages shown are collected in env.ui for comparison. After a
// restart the tests work with the reference returned by the new start(), as it belongs to the new
// window.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStartUsesDefaultsAndWritesOneRecord();
    void badSettingsFilesNeverBlockStartup_data();
    void badSettingsFilesNeverBlockStartup();
    void restoreListReopensDocumentsWithCarets();
    void closeWritesRestoreListAndRestartRestores();
    void startupModeOtherThanRestoreDeletesRestoreList();
    void cancelAtCloseKeepsRunningButListsAreWritten();
    void reopenMenuKeepsTenNewestAcrossRestart();
    void reopenEntryOfDeletedFileShowsErrorAndStays();
    void historiesSurviveRestartAndEmptyOnesAreDeleted();
    void missingArgumentFileIsReported();
};

// The settings record in the data folder; some tests write it before the first start.
static QString cfgPath(TestEnv &env)
{
    return env.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg");
}

void TestStartup::firstStartUsesDefaultsAndWritesOneRecord()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const SettingsRecord d = SettingsRecord::defaults();
    QCOMPARE(main.settings().fontFace, d.fontFace);
    QCOMPARE(main.settings().options, d.options);
    QCOMPARE(main.settings().tempFileName, QStringLiteral("html-pelvo_temp(törölheted).html"));
    // The four folders are made during start-up, before anything is saved in them.
    for (const char *folder : {"Adatok", "JavaScript", "Sablonok", "Webhelyek"})
        QVERIFY2(QFileInfo(env.dataFolder() + QLatin1String(folder)).isDir(), folder);
    // Starting alone writes no settings; the record appears when the program closes.
    QVERIFY(!QFileInfo::exists(cfgPath(env)));

    QVERIFY(env.close());
    const QByteArray bytes = TestEnv::readFile(cfgPath(env));
    // The file is exactly one record long, with nothing before or after it.
    QCOMPARE(bytes.size(), SettingsRecord::Size);
    const auto back = SettingsRecord::fromBytes(bytes);
    // fromBytes() may give no record, so this is checked before the value is used.
    QVERIFY(back);
    QCOMPARE(back->options, d.options);
    QCOMPARE(back->undoCount, d.undoCount);
    QCOMPARE(back->replyAddress, QStringLiteral("@"));
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestStartup::badSettingsFilesNeverBlockStartup_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x01", 1);
    // The lengths go around that of a record: one byte less, exactly one, and one and a half.
    QTest::newRow("one short of a record") << QByteArray(SettingsRecord::Size - 1, '\xff');
    QTest::newRow("garbage record") << QByteArray(SettingsRecord::Size, '\xff');
    QTest::newRow("record and a half") << QByteArray(SettingsRecord::Size * 3 / 2, '\x7f');
}

void TestStartup::badSettingsFilesNeverBlockStartup()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    // The folder is made here because the program, which would create it, has not started yet.
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    TestEnv::writeFile(cfgPath(env), bytes);
    TfrmMain &main = env.start();
    // Whatever the record says, the window stays within reach of a screen,
    const QRect shown = main.geometry();
    QVERIFY2(qAbs(shown.left()) <= 32767 && qAbs(shown.top()) <= 32767 && shown.width() <= 32767 &&
                 shown.height() <= 32767,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(shown.left())
                            .arg(shown.top())
                            .arg(shown.width())
                            .arg(shown.height())));
    // a new document still opens and the program closes cleanly.
    main.settings().startupMode = 0;
    env.trigger("aUjHtml");
    QVERIFY(env.html());
    // Answers the question about the new, unnamed document; without it close() would have no reply
    // to take.
    env.ui.answers.enqueue(No);
    QVERIFY(env.close());
    // Whatever length the bad file had, closing replaces it with one whole record.
    QCOMPARE(TestEnv::readFile(cfgPath(env)).size(), SettingsRecord::Size);
}

void TestStartup::restoreListReopensDocumentsWithCarets()
{
    TestEnv env;
    const QString a = env.userPath(QStringLiteral("a.html"));
    const QString b = env.userPath(QStringLiteral("b.txt"));
    const QString gone = env.userPath(QStringLiteral("gone.html"));
    const QString after = env.userPath(QStringLiteral("after.html"));
    TestEnv::writeFile(a, QByteArray("<HTML>\r\n<BODY>\r\nszöveg\r\n</BODY>\r\n</HTML>\r\n"));
    TestEnv::writeFile(b, QByteArray("short"));
    TestEnv::writeFile(after, QByteArray("x"));
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    // Digits then path; a caret past the end goes to the end; an empty line ends the list.
    writeListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt"),
                  {QStringLiteral("10") + a, QStringLiteral("1234") + b, gone, QString(), after});
    TfrmMain &main = env.start();

    // Two of the five entries give a tab: one file is missing, and after.html stands behind the
    // empty line, although it exists.
    QCOMPARE(main.tabs().count(), 2);
    QCOMPARE(main.tabs().documentAt(0)->path(), a);
    // Offset 10 is two characters into <BODY>, after the 8 characters of the first line with its
    // break.
    QCOMPARE(main.tabs().documentAt(0)->selectionStartIndex(), 10);
    QCOMPARE(main.tabs().documentAt(1)->selectionStartIndex(), 5);
    // One message lists the missing file; after.html is not in it, since the reading ended before
    // its entry.
    QCOMPARE(env.ui.takeTexts(),
             QStringList{
                 QStringLiteral("A legutoljára megnyitott állományok közül a következő(ek) nem található(ak):"
                                "\r\n\"") +
                 gone + QStringLiteral("\"\r\n\r\nA munkakörnyezet e(zek) nélkül épül fel.")});
}

void TestStartup::closeWritesRestoreListAndRestartRestores()
{
    TestEnv env;
    const QString a = env.userPath(QStringLiteral("első.html"));
    const QString b = env.userPath(QStringLiteral("b.css"));
    // The Hungarian letters are single bytes in this file, not UTF-8, which the restart must read
    // without marking the document as changed.
    TestEnv::writeFile(a, QByteArray("<P>\r\n\xe1rv\xedzt\xfbr\xf5\r\n</P>\r\n"));
    TestEnv::writeFile(b, QByteArray("body { }\n"));
    TfrmMain &main = env.start();
    // Offset 8 lies behind an accented letter: 5 characters for the first line, then á, r and v.
    // Counted in UTF-8 bytes it would be 9, so the list compared below shows that characters are
    // saved.
    main.tabs().ujBetolt(a, 8, NewKind::Open);
    main.tabs().ujBetolt(b, 3, NewKind::Open);
    env.trigger("aUjHtml"); // unnamed: never restored
    // The answer is for the unnamed document, which is then dropped.
    env.ui.answers.enqueue(No);
    QVERIFY(env.close());
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt")),
             (QStringList{QStringLiteral("8") + a, QStringLiteral("3") + b}));

    TfrmMain &again = env.start();
    QCOMPARE(again.tabs().count(), 2);
    QCOMPARE(again.tabs().documentAt(0)->selectionStartIndex(), 8);
    QCOMPARE(again.tabs().documentAt(1)->typeCode(), int(TypeCss));
    QVERIFY(!again.tabs().documentAt(0)->isModified());
}

void TestStartup::startupModeOtherThanRestoreDeletesRestoreList()
{
    TestEnv env;
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    // Saved before the start, so the program reads mode 2 from the file, as it would on a user's
    // machine.
    SettingsRecord s = SettingsRecord::defaults();
    s.startupMode = 2;
    QVERIFY(s.save(cfgPath(env)));
    const QString a = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(a, "x");
    writeListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt"), {QStringLiteral("0") + a});

    TfrmMain &main = env.start();
    QCOMPARE(main.tabs().count(), 1); // the list is not restored, a new PHP document is made
    QCOMPARE(main.currentDocument()->typeCode(), int(TypePhp));
    // A named file is opened too, so that there is something the restore list could hold; the list
    // must still be gone after closing.
    main.tabs().ujBetolt(a, 0, NewKind::Open);
    env.ui.answers.enqueue(No);
    QVERIFY(env.close());
    QVERIFY(!QFileInfo::exists(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt")));
}

// Closing has two stages: the restore list and the reopen list are written first, the settings
// record after the question about changed documents has been passed. Cancel stops between the two.
void TestStartup::cancelAtCloseKeepsRunningButListsAreWritten()
{
    TestEnv env;
    const QString a = env.userPath(QStringLiteral("a.html"));
    TestEnv::writeFile(a, "abc");
    TfrmMain &main = env.start();
    main.tabs().ujBetolt(a, 0, NewKind::Open);
    // The inserted letter makes the document modified, which brings up the question when closing.
    main.currentDocument()->insert(QStringLiteral("x"));
    QVERIFY(main.currentDocument()->isModified());
    env.ui.answers.enqueue(Cancel);
    QVERIFY(!env.close());
    QVERIFY(main.isVisible());
    QCOMPARE(main.tabs().count(), 1);
    QCOMPARE(env.ui.messages.size(), 1);
    QVERIFY(env.ui.messages.first().text.startsWith(
        QStringLiteral("A következő dokumentum tartalma megváltozott:\r\n")));
    QVERIFY(QFileInfo::exists(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt")));
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/hasznaltak.txt")), QStringList{a});
    // The record is missing because the second stage was not reached.
    QVERIFY(!QFileInfo::exists(cfgPath(env)));
    // Cancel must not save either: the file on disk keeps its text without the inserted letter.
    QCOMPARE(TestEnv::readFile(a), QByteArray("abc"));
}

void TestStartup::reopenMenuKeepsTenNewestAcrossRestart()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QStringList files;
    // Eleven files for ten places: f0 is the oldest and drops out when f10 is opened.
    for (int i = 0; i < 11; ++i) {
        files << env.userPath(QStringLiteral("f%1.txt").arg(i));
        TestEnv::writeFile(files.last(), "x");
        main.tabs().ujBetolt(files.last(), 0, NewKind::Open);
    }
    main.tabs().ujBetolt(files[5], 0, NewKind::Open); // already listed: no change
    // f1 to f10 remain, turned round to f10 first; f5 keeps its place although it was opened
    // again.
    QStringList newestFirst = files.mid(1);
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(main.reopen().entries(), newestFirst);
    const QList<QAction *> items = main.reopen().menu()->actions();
    QCOMPARE(items.size(), 10);
    // The & makes the digit the shortcut key. Counting starts at 0 with the newest, so f10 has 0
    // and f1 has 9.
    QCOMPARE(items.first()->text(), QStringLiteral("&0: ") + files[10]);
    QCOMPARE(items.last()->text(), QStringLiteral("&9: ") + files[1]);

    QVERIFY(env.close());
    // The file keeps the oldest first, the reverse of the menu, so reading has to turn the order
    // round again.
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/hasznaltak.txt")), files.mid(1));
    TfrmMain &again = env.start();
    // f0 was still open at closing and comes back with the restored documents, yet restoring must
    // not put it into the menu again.
    QCOMPARE(again.reopen().entries(), newestFirst);
    // Choosing an entry opens that file.
    again.tabs().removeTab(0);
    // Position 2 counts from f10, so it is f8.
    again.reopen().menu()->actions().at(2)->trigger();
    QCOMPARE(again.currentDocument()->path(), files[8]);
}

void TestStartup::reopenEntryOfDeletedFileShowsErrorAndStays()
{
    TestEnv env;
    const QString a = env.userPath(QStringLiteral("a.txt"));
    TestEnv::writeFile(a, "x");
    TfrmMain &main = env.start();
    main.tabs().ujBetolt(a, 0, NewKind::Open);
    env.trigger("aBezar");
    // The file is deleted after its tab was closed, so choosing the entry has to read it from disk
    // and fails.
    QFile::remove(a);
    main.reopen().menu()->actions().at(0)->trigger();
    QCOMPARE(env.ui.takeTexts(),
             QStringList{QStringLiteral("A következő, választott állomány nem található:\r\n") + a});
    // The entry is kept, so it can be used again if the file returns.
    QCOMPARE(main.reopen().entries(), QStringList{a});
    QCOMPARE(main.tabs().count(), 0);
}

void TestStartup::historiesSurviveRestartAndEmptyOnesAreDeleted()
{
    TestEnv env;
    // The path ends with a slash because the file names are appended to it directly.
    const QString adatok = env.dataFolder() + QStringLiteral("Adatok/");
    QDir().mkpath(adatok);
    // Garbage bytes, a missing final line break and Hungarian text all come back unchanged.
    TestEnv::writeFile(adatok + QStringLiteral("keresendok.txt"), QByteArray("t\xfck\xf6r\r\n<B>\r\nlast"));
    TestEnv::writeFile(adatok + QStringLiteral("ugrasok.txt"), QByteArray("12\r\n"));
    TestEnv::writeFile(adatok + QStringLiteral("programok.txt"), QByteArray("/usr/bin/firefox\r\n"));
    TestEnv::writeFile(adatok + QStringLiteral("filelist.txt"), QByteArray("stale\r\n"));
    TfrmMain &main = env.start();
    // The bytes \xfc and \xf6 are read as ü and ö, one byte per letter, and the last line counts
    // although no break follows it.
    QCOMPARE(main.histories().searched,
             (QStringList{QStringLiteral("tükör"), QStringLiteral("<B>"), QStringLiteral("last")}));
    // Emptied before closing: an empty history has its file removed, not written with no lines.
    main.histories().jumpedTo.clear();
    QVERIFY(env.close());
    // Written back in the same one-byte encoding; the last line now ends with a break as well.
    QCOMPARE(TestEnv::readFile(adatok + QStringLiteral("keresendok.txt")),
             QByteArray("t\xfck\xf6r\r\n<B>\r\nlast\r\n"));
    QVERIFY(!QFileInfo::exists(adatok + QStringLiteral("ugrasok.txt")));
    // This file held a stale line before the start and must be gone, although nothing here cleared
    // it.
    QVERIFY(!QFileInfo::exists(adatok + QStringLiteral("filelist.txt")));
    QCOMPARE(TestEnv::readFile(adatok + QStringLiteral("programok.txt")), QByteArray("/usr/bin/firefox\r\n"));
}

void TestStartup::missingArgumentFileIsReported()
{
    // The arguments are passed to the running window, after start-up, so no restored document
    // affects the counts.
    TestEnv env;
    TfrmMain &main = env.start();
    const QString missing = env.userPath(QStringLiteral("nincs.html"));
    main.openArgument(missing);
    QCOMPARE(env.ui.takeTexts(),
             QStringList{QStringLiteral("A következő, paraméterként megadott állomány nem található:\r\n") +
                         missing});
    const QString there = env.userPath(QStringLiteral("van.html"));
    TestEnv::writeFile(there, "<P>");
    main.openArgument(there);
    // The same file given twice stays in one tab, and the missing file before it left none.
    main.openArgument(there);
    QCOMPARE(main.tabs().count(), 1);
}

// The generated main() creates the application object that the windows need and then runs the
// slots of the class.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
