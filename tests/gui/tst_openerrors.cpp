// What the program does with names that are not regular files (folders, FIFOs, devices, symbolic links that
// lead nowhere), whether they come from the open dialog, the command line, the restore list or the data
// folder: nothing blocks, no empty document stands in for them, and every error names the file.

#include "document.h"
#include "documenttabs.h"
#include "fifoguard.h"
#include "filecheck.h"
#include "filecommands.h"
#include "listfile.h"
#include "reopenmenu.h"
#include "settingsrecord.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace pelvo;

// Drives the real window against paths that cannot be read or written as files. A test starts a
// TestEnv, plants the obstacle either before start() or just before the call under test, and then
// looks at the tab count and the messages collected in env.ui. Where a FIFO is involved, a
// FifoGuard is set up once the FIFO exists and before the program can touch it; released() must
// still be false afterwards. oneErrorNaming() makes the common final check and takes the message
// off the queue.
class TestOpenErrors : public QObject
{
    Q_OBJECT

private slots:
    void pathThatIsNoFileOpensNoTab_data();
    void pathThatIsNoFileOpensNoTab();
    void commandLineArgumentThatIsNoFile_data();
    void commandLineArgumentThatIsNoFile();
    void restoreListSkipsWhatCannotBeRead();
    void dataFileThatIsNoFileDoesNotBlockStartup_data();
    void dataFileThatIsNoFileDoesNotBlockStartup();
    void templateThatIsNoFile();
    void writeErrorsNameTheFile_data();
    void writeErrorsNameTheFile();
};

namespace {

// Makes a thing of the given kind under the user folder and returns its path; a device is used as it is.
QString makeNoFile(TestEnv &env, const QString &kind)
{
    // A kind that begins with a slash is itself the path, so the row "/dev/zero" comes back
    // unchanged and nothing is created.
    if (kind.startsWith(QLatin1Char('/'))) return kind;
    const QString path = env.userPath(QStringLiteral("lap.html"));
    if (kind == QLatin1String("folder")) {
        QDir().mkpath(path);
    } else if (kind == QLatin1String("fifo")) {
        makeFifo(path);
    } else if (kind == QLatin1String("link loop")) {
        // The two links point at each other: lap.html leads to masik.html and that leads back to
        // lap.html, so resolving either one has no end. The first can be made before its target
        // exists, because a symbolic link only stores a name.
        QFile::link(env.userPath(QStringLiteral("masik.html")), path);
        QFile::link(path, env.userPath(QStringLiteral("masik.html")));
    } else if (kind == QLatin1String("dangling link")) {
        // Nothing here creates eltunt.html, so lap.html is a link that exists while its target
        // does not.
        QFile::link(env.userPath(QStringLiteral("eltunt.html")), path);
    }
    // A kind without a branch above still returns the path, with nothing made there. A new kind in
    // a data table therefore needs its own branch.
    return path;
}

// The one message asked is an error with OK, naming the file, with the given reason.
bool oneErrorNaming(TestEnv &env, const QString &path, const QString &reason, QString *why)
{
    // With no message, or with two, the count and the texts go to `why`, so that the failure
    // output of QVERIFY2 shows what was really asked.
    if (env.ui.messages.size() != 1) {
        *why =
            QStringLiteral("%1 messages: %2").arg(env.ui.messages.size()).arg(env.ui.takeTexts().join(u'|'));
        return false;
    }
    // The message leaves the queue here, whether or not the comparison below succeeds. A caller
    // that wants to look at it separately has to do so before calling this function.
    const AskedMessage m = env.ui.messages.takeFirst();
    *why = m.text;
    return m.kind == MsgKind::Error && m.buttons == Buttons(Ok) &&
           m.text.contains(QDir::toNativeSeparators(path)) && m.text.contains(reason);
}

} // namespace

// The kind goes to makeNoFile(); the reason is a fragment that must occur in the message, not its
// whole text. The FIFO and the device share one reason, while the two sorts of broken link must be
// told apart.
void TestOpenErrors::pathThatIsNoFileOpensNoTab_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("Ez egy könyvtár, nem állomány.");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("nem közönséges állomány");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero")
                                    << QStringLiteral("nem közönséges állomány");
    QTest::newRow("link loop") << QStringLiteral("link loop") << QStringLiteral("körbe mutat");
    QTest::newRow("dangling link") << QStringLiteral("dangling link")
                                   << QStringLiteral("nem létező állományra mutat");
}

// A good document is opened first, so that the failed open has a tab it could wrongly replace or
// push into the background.
void TestOpenErrors::pathThatIsNoFileOpensNoTab()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString open = env.userPath(QStringLiteral("nyitott.html"));
    TestEnv::writeFile(open, "<P>x</P>\r\n");
    // The same call with the same arguments succeeds on a regular file, so the false below comes
    // from the kind of path.
    QVERIFY(main.tabs().ujBetolt(open, 0, NewKind::Open));

    const QString path = makeNoFile(env, kind);
    const FifoGuard guard(path);
    QVERIFY(!main.tabs().ujBetolt(path, 0, NewKind::Open));
    // The open has returned by now. An unreleased guard shows that it came back by itself and was
    // not waiting at the FIFO.
    QVERIFY(!guard.released());
    // Count and path belong together: one tab alone could also mean that the failed path had taken
    // the place of nyitott.html.
    QCOMPARE(main.tabs().count(), 1);
    QCOMPARE(env.html()->path(), open);
    QString why;
    QVERIFY2(oneErrorNaming(env, path, reason, &why), qPrintable(why));
    // A path that could not be opened must not be offered again in the reopen menu.
    QVERIFY(!main.reopen().contains(path));
}

void TestOpenErrors::commandLineArgumentThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("link loop") << QStringLiteral("link loop");
}

void TestOpenErrors::commandLineArgumentThatIsNoFile()
{
    QFETCH(QString, kind);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = makeNoFile(env, kind);
    const FifoGuard guard(path);
    // The result is judged by the tab count and the message, and the expected reason is the
    // general "nem tudom megnyitni" for each of the three kinds.
    main.openArgument(path);
    QVERIFY(!guard.released());
    QCOMPARE(main.tabs().count(), 0);
    QString why;
    QVERIFY2(oneErrorNaming(env, path, QStringLiteral("nem tudom megnyitni"), &why), qPrintable(why));
    // The program goes on as usual.
    env.trigger("aUjHtml");
    QCOMPARE(main.tabs().count(), 1);
}

// Two unreadable entries stand before the good one, so the test also proves that a failure does
// not end the restoring of the list.
void TestOpenErrors::restoreListSkipsWhatCannotBeRead()
{
    TestEnv env;
    const QString fifo = env.userPath(QStringLiteral("cso.html"));
    const QString loop = env.userPath(QStringLiteral("hurok.html"));
    const QString good = env.userPath(QStringLiteral("jo.html"));
    QVERIFY(makeFifo(fifo));
    // The link names itself as its target, the shortest possible loop.
    QVERIFY(QFile::link(loop, loop));
    TestEnv::writeFile(good, "<P>jo</P>\r\n");
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    // A number may stand in front of the path: "4" before jo.html is expected back below as the
    // start of the selection. The first entry shows that a path without a number is accepted too.
    QVERIFY(writeListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt"),
                          {fifo, QStringLiteral("3") + loop, QStringLiteral("4") + good}));
    // The guard and the list must be in place before start(), because the list is read and its
    // documents are opened during startup.
    const FifoGuard guard(fifo);
    TfrmMain &main = env.start();
    QVERIFY(!guard.released());

    QCOMPARE(main.tabs().count(), 1);
    QCOMPARE(env.html()->path(), good);
    QCOMPARE(env.html()->selectionStartIndex(), 4);
    // One message for each entry that failed, in the order of the list: the FIFO first, then the
    // loop.
    QCOMPARE(env.ui.messages.size(), 2);
    QVERIFY2(env.ui.messages.at(0).text.contains(QDir::toNativeSeparators(fifo)),
             qPrintable(env.ui.messages.at(0).text));
    QVERIFY2(env.ui.messages.at(1).text.contains(QDir::toNativeSeparators(loop)),
             qPrintable(env.ui.messages.at(1).text));
}

void TestOpenErrors::dataFileThatIsNoFileDoesNotBlockStartup_data()
{
    QTest::addColumn<QStringList>("names"); // under Adatok
    QTest::addColumn<QString>("kind");

    // These rows break one file at a time, which shows that no single one of them can hold up the
    // start. addRow() puts the file name into the row's name.
    for (const char *name : {"beallitasok.cfg", "betoltott.txt", "hasznaltak.txt", "programok.txt",
                             "keresendok.txt", "ugrasok.txt", "kornyezet.dat"})
        QTest::addRow("%s as a fifo", name) << QStringList{QLatin1String(name)} << QStringLiteral("fifo");
    // With all seven broken at once the test still expects one message, so this row checks that
    // the errors are gathered and not shown one by one.
    QTest::newRow("all of them as fifos")
        << QStringList{QStringLiteral("beallitasok.cfg"), QStringLiteral("betoltott.txt"),
                       QStringLiteral("hasznaltak.txt"),  QStringLiteral("programok.txt"),
                       QStringLiteral("keresendok.txt"),  QStringLiteral("ugrasok.txt"),
                       QStringLiteral("kornyezet.dat")}
        << QStringLiteral("fifo");
    QTest::newRow("settings record as a link loop")
        << QStringList{QStringLiteral("beallitasok.cfg")} << QStringLiteral("link loop");
}

void TestOpenErrors::dataFileThatIsNoFileDoesNotBlockStartup()
{
    QFETCH(QStringList, names);
    QFETCH(QString, kind);

    TestEnv env;
    const QString adatok = env.dataFolder() + QStringLiteral("Adatok/");
    QDir().mkpath(adatok);
    // The number of guards depends on the row, and they have to outlive the loop that makes them:
    // they must be watching while start() runs and are asked afterwards.
    std::vector<std::unique_ptr<FifoGuard>> guards;
    for (const QString &name : names) {
        if (kind == QLatin1String("fifo")) {
            QVERIFY(makeFifo(adatok + name));
            guards.push_back(std::make_unique<FifoGuard>(adatok + name));
        } else {
            QVERIFY(QFile::link(adatok + name, adatok + name));
        }
    }
    TfrmMain &main = env.start();
    for (const auto &guard : guards)
        QVERIFY(!guard->released());

    // One message is expected however many names the row has; the loop below then looks for each
    // full path in it, in double quotes.
    QCOMPARE(env.ui.messages.size(), 1);
    const QString text = env.ui.messages.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("A következő adatállományokat nem tudtam beolvasni")),
             qPrintable(text));
    for (const QString &name : names)
        QVERIFY2(text.contains(QLatin1Char('"') + QDir::toNativeSeparators(adatok + name) + QLatin1Char('"')),
                 qPrintable(text));
    // An unreadable settings record must leave the default values in force; the font face stands
    // as a sample. The rows that break another file pass here as well, since the test writes no
    // settings record.
    QCOMPARE(main.settings().fontFace, SettingsRecord::defaults().fontFace);

    // The program works and writes its files at exit in their place.
    env.trigger("aUjHtml");
    QCOMPARE(main.tabs().count(), 1);
    // The answer is queued before the close, so that a question asked while the window closes,
    // with a new document open, finds it ready.
    env.ui.answers.enqueue(No);
    QVERIFY(env.close());
    // For the FIFO the exit must have put a regular file in its place, and the exact size shows
    // that the whole record was written. The link loop row makes no claim about the file.
    if (names.contains(QStringLiteral("beallitasok.cfg")) && kind == QLatin1String("fifo")) {
        QVERIFY(QFileInfo(adatok + QStringLiteral("beallitasok.cfg")).isFile());
        QCOMPARE(QFileInfo(adatok + QStringLiteral("beallitasok.cfg")).size(), qint64(SettingsRecord::Size));
    }
}

// The FIFO is planted after startup and the error still names it, so the template is read when the
// command runs. Without a readable template no tab may appear.
void TestOpenErrors::templateThatIsNoFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString templ = env.dataFolder() + QStringLiteral("Sablonok/html.html");
    QVERIFY(makeFifo(templ));
    const FifoGuard guard(templ);
    env.trigger("aUjHtml");
    QVERIFY(!guard.released());
    QCOMPARE(main.tabs().count(), 0);
    QString why;
    QVERIFY2(oneErrorNaming(env, templ, QStringLiteral("nem közönséges állomány"), &why), qPrintable(why));
}

// The last row has no branch of its own name in the test: whatever is neither "save as" nor
// "template" runs the settings part.
void TestOpenErrors::writeErrorsNameTheFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("save as under a file") << QStringLiteral("save as");
    QTest::newRow("template under a file") << QStringLiteral("template");
    QTest::newRow("settings record at exit") << QStringLiteral("settings");
}

// Each branch makes one operation fail and sets `target` and `reason`; the check at the end is
// shared. A branch must therefore leave exactly one message in the queue.
void TestOpenErrors::writeErrorsNameTheFile()
{
    QFETCH(QString, what);

    TestEnv env;
    TfrmMain &main = env.start();
    QString target;
    QString reason;
    if (what == QLatin1String("save as")) {
        // A path whose folder is a regular file: nobody, root included, can write there.
        const QString file = env.userPath(QStringLiteral("allomany"));
        TestEnv::writeFile(file, "x");
        target = file + QStringLiteral("/lap.html");
        // The reason has to quote the member of the path that is at fault, here ".../allomany",
        // while the message must also contain the full target ".../allomany/lap.html".
        reason = QStringLiteral("Az útvonal egyik tagja (\"%1\") nem könyvtár, hanem állomány.")
                     .arg(QDir::toNativeSeparators(file));
        env.trigger("aUjHtml");
        // The answer of the save dialog has to be queued before mentMaskent() asks for it.
        env.ui.fileAnswers.enqueue({{target}, 1});
        QVERIFY(!main.files().mentMaskent());
        // A failed save must leave the document marked as modified, or the text could later be
        // closed without a question.
        QVERIFY(env.html()->isModified());
        // This only looks at the first message and leaves it in the queue, because
        // oneErrorNaming() below still needs it.
        QVERIFY2(
            env.ui.messages.first().text.startsWith(QStringLiteral("Nem sikerült menteni az állományt!")),
            qPrintable(env.ui.messages.first().text));
    } else if (what == QLatin1String("template")) {
        const QString folder = env.dataFolder() + QStringLiteral("Sablonok");
        // The template folder gives way to a regular file of the same name, so html.html has a
        // parent that cannot contain it.
        QVERIFY(QDir(folder).removeRecursively());
        TestEnv::writeFile(folder, "x");
        target = folder + QStringLiteral("/html.html");
        reason = QStringLiteral("nem könyvtár, hanem állomány");
        env.trigger("aUjHtml");
        QCOMPARE(main.tabs().count(), 0);
    } else {
        target = env.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg");
        // A folder that bears the record's own name stands where the file should go.
        QVERIFY(QDir().mkpath(target));
        reason = QStringLiteral("Ilyen nevű könyvtár van már a helyén.");
        // The failure has to be visible to the caller too: close() returns false when the record
        // cannot be written.
        QVERIFY(!env.close());
        // With the folder gone, nothing stands in the record's way any more when the environment
        // is taken down.
        QVERIFY(QDir(target).removeRecursively());
    }
    QString why;
    QVERIFY2(oneErrorNaming(env, target, reason, &why), qPrintable(why));
}

QTEST_MAIN(TestOpenErrors)
#include "tst_openerrors.moc"
