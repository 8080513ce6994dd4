// One running copy per user, program and data folder: a later start of the real program hands its files
// to the running copy and ends without touching a file; the running copy opens them through the normal
// open, takes over the socket of a copy that was killed, and survives whatever else a local process sends.
// A later start never runs as a second copy on the data folder while the running copy lives: it waits for
// a busy one, tries a full one again, and ends with a message when another start holds the lock too long.
//
// The running copy is either this test process (a real main window serving the socket of the data folder
// the later starts name, so the tabs can be looked at) or the real program. Every test has its own runtime
// folder, and every start its data folder.

#include "document.h"
#include "documenttabs.h"
#include "instancemessage.h"
#include "settingsrecord.h"
#include "singleinstance.h"
#include "testenv.h"

#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

const QString program = QStringLiteral(PELVO_PROGRAM);

// Every file and folder under `root` with its bytes: two equal snapshots mean nothing was touched.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        files[name] = info.isDir() ? QByteArray("<folder>") : TestEnv::readFile(info.filePath());
    }
    return files;
}

bool endsWithin(QProcess &process, int ms)
{
    if (process.state() == QProcess::NotRunning) return true;
    QSignalSpy finished(&process, &QProcess::finished);
    return finished.wait(ms) || process.state() == QProcess::NotRunning;
}

QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// Everything the process has written so far, kept in `seen`; true once it holds `text`.
// Ends a started program however the test leaves it, so a failed check never leaves it running.
auto killedAtEnd(QProcess &process)
{
    return qScopeGuard([&process] {
        process.kill();
        process.waitForFinished(10000);
    });
}

bool printed(QProcess &process, QString &seen, const QString &text)
{
    seen += QString::fromLocal8Bit(process.readAll());
    return seen.contains(text);
}

// What a later start says once it has waited a while for a busy running copy.
const QString busyNote = u"még nem válaszolt"_s;

bool canSwitchUser()
{
    if (::geteuid() != 0) return false;
    QProcess probe;
    probe.start(u"setpriv"_s, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"true"_s});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void laterStartHandsOver_data();
    void laterStartHandsOver();
    void dataFolderDecidesTheRunningCopy_data();
    void dataFolderDecidesTheRunningCopy();
    void busyRunningCopyIsWaitedFor_data();
    void busyRunningCopyIsWaitedFor();
    void fullRunningCopyIsTriedAgain();
    void lockHeldByAStoppedStart_data();
    void lockHeldByAStoppedStart();
    void openDocumentOnlySwitchesTab();
    void filesWaitForAnOpenDialog();
    void firstStartOpensEveryArgument();
    void killedCopysSocketIsTakenOver();
    void runningProgramSurvivesSenders_data();
    void runningProgramSurvivesSenders();
    void anotherUserCannotHandOver();
    void informationWithoutWindow_data();
    void informationWithoutWindow();

private:
    // The data folder of the later starts (unless a test names another), and of the real running copy.
    QString laterData() const { return m_scratch->path() + u"/data"_s; }
    QString runningData() const { return m_scratch->path() + u"/running-data"_s; }
    // This process as the running copy of `dataFolder`, serving its socket.
    void serveHere(TestEnv &env, const QString &dataFolder = {});
    // This process as the running copy of `dataFolder` that does not serve yet (as one that is stopped).
    InstanceClaim claimHere(const QString &dataFolder);
    // Hands a file over as a later start does and waits until it is the current tab: whatever an earlier
    // start had handed over is open (or refused) by then.
    void handOverMarker(TestEnv &env, const QString &dataFolder = {});
    // A later start of the real program with `arguments`, in `workingFolder`, on its own data folder.
    void startLater(QProcess &later, const QStringList &arguments, const QString &workingFolder = {},
                    const QString &dataFolder = {}, const QMap<QString, QString> &extraEnvironment = {});
    // The real program as the running copy; true once its socket is there.
    bool startRunningProgram(QProcess &running);
    QString socketPath(const QString &dataFolder = {}) const;
    QProcessEnvironment baseEnvironment() const;

    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<HandoffServer> m_server;
};

void TestSingleInstance::init()
{
    m_server.reset();
    m_runtime = std::make_unique<QTemporaryDir>();
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid() && m_scratch->isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toUtf8());
}

QString TestSingleInstance::socketPath(const QString &dataFolder) const
{
    const std::optional<ProgramIdentity> id = readProgramIdentity(programFiles(program));
    return handoffRuntimeFolder() + u'/' +
           handoffSocketName(id.value_or(ProgramIdentity{}), ::geteuid(),
                             canonicalDataFolder(dataFolder.isEmpty() ? laterData() : dataFolder));
}

QProcessEnvironment TestSingleInstance::baseEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime->path());
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"TMPDIR"_s, m_scratch->path());
    env.insert(u"XDG_CONFIG_HOME"_s, m_scratch->path() + u"/config"_s);
    env.insert(u"XDG_DATA_HOME"_s, m_scratch->path() + u"/share"_s);
    // No desktop to tell about a wait: the note goes to the output alone, and soon.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"PELVO_HANDOFF_NOTE_MS"_s, u"100"_s);
    return env;
}

InstanceClaim TestSingleInstance::claimHere(const QString &dataFolder)
{
    InstanceClaim claim = claimOrForward(programFiles(program), dataFolder, {});
    if (claim.role != InstanceRole::Running || claim.socketPath != socketPath(dataFolder))
        qWarning("not the running copy: %s", qPrintable(claim.problem));
    return claim;
}

void TestSingleInstance::serveHere(TestEnv &env, const QString &dataFolder)
{
    InstanceClaim claim = claimHere(dataFolder.isEmpty() ? laterData() : dataFolder);
    QCOMPARE(claim.role, InstanceRole::Running);
    m_server = std::make_unique<HandoffServer>();
    QVERIFY(m_server->listen(claim));
    new HandoffReceiver(env.main(), *m_server);
}

void TestSingleInstance::handOverMarker(TestEnv &env, const QString &dataFolder)
{
    const QString marker = m_scratch->filePath(u"jelzo-%1.html"_s.arg(env.main().tabs().count()));
    TestEnv::writeFile(marker, "<p>jelzo</p>");
    QLocalSocket socket;
    socket.connectToServer(socketPath(dataFolder));
    QVERIFY(socket.waitForConnected(5000));
    socket.write(*encodeHandoff({{}, {marker}}));
    QTRY_COMPARE(socket.bytesAvailable(), handoffReply.size());
    QCOMPARE(socket.readAll(), handoffReply.toByteArray());
    socket.write(handoffCommit.data(), handoffCommit.size());
    QVERIFY(socket.waitForBytesWritten(5000));
    QTRY_VERIFY(env.main().tabs().currentDocument() && env.main().tabs().currentDocument()->path() == marker);
}

void TestSingleInstance::startLater(QProcess &later, const QStringList &arguments,
                                    const QString &workingFolder, const QString &dataFolder,
                                    const QMap<QString, QString> &extraEnvironment)
{
    QProcessEnvironment env = baseEnvironment();
    env.insert(u"PELVO_DATA_DIR"_s, dataFolder.isEmpty() ? laterData() : dataFolder);
    for (auto it = extraEnvironment.begin(); it != extraEnvironment.end(); ++it)
        env.insert(it.key(), it.value());
    // Should it wrongly become a copy of its own, it ends by itself instead of waiting for a user.
    env.insert(u"PELVO_EXIT_WHEN_IDLE"_s, u"1"_s);
    later.setProcessEnvironment(env);
    later.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty()) later.setWorkingDirectory(workingFolder);
    later.start(program, arguments);
}

bool TestSingleInstance::startRunningProgram(QProcess &running)
{
    const QString data = runningData();
    QDir().mkpath(data + u"/Adatok"_s);
    SettingsRecord settings = SettingsRecord::defaults();
    settings.startupMode = 4;
    settings.setOption(Option::TipsAtStart, 0);
    settings.save(data + u"/Adatok/beallitasok.cfg"_s);
    QProcessEnvironment env = baseEnvironment();
    env.insert(u"PELVO_DATA_DIR"_s, data);
    env.remove(u"PELVO_EXIT_WHEN_IDLE"_s);
    running.setProcessEnvironment(env);
    running.setProcessChannelMode(QProcess::MergedChannels);
    running.start(program);
    if (!running.waitForStarted()) return false;
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < 30000 && running.state() == QProcess::Running) {
        if (QFileInfo::exists(socketPath(data))) return true;
        QTest::qWait(20);
    }
    return false;
}

void TestSingleInstance::laterStartHandsOver_data()
{
    QTest::addColumn<QStringList>(
        "arguments"); // <dir> stands for a folder of documents, <cwd> for the later start's
    QTest::addColumn<QStringList>("opened"); // the paths open afterwards, in tab order
    QTest::addColumn<QString>("error");      // the error box's text, or empty

    QTest::newRow("no argument: nothing opened anywhere") << QStringList() << QStringList() << QString();
    QTest::newRow("absolute name") << QStringList{u"<dir>/lap.html"_s} << QStringList{u"<dir>/lap.html"_s}
                                   << QString();
    QTest::newRow("relative name from the later start's working folder")
        << QStringList{u"itt.html"_s} << QStringList{u"<cwd>/itt.html"_s} << QString();
    QTest::newRow("relative name with dot segments")
        << QStringList{u"./al/../itt.html"_s} << QStringList{u"<cwd>/itt.html"_s} << QString();
    QTest::newRow("every file argument, in order")
        << QStringList{u"<dir>/lap.html"_s, u"itt.html"_s, u"<dir>/stilus.css"_s}
        << QStringList{u"<dir>/lap.html"_s, u"<cwd>/itt.html"_s, u"<dir>/stilus.css"_s} << QString();
    QTest::newRow("relative name only in the program folder")
        << QStringList{u"<progname>"_s} << QStringList{u"<progdir>/<progname>"_s} << QString();
    QTest::newRow("missing file: the error box, no tab")
        << QStringList{u"<dir>/nincs.html"_s} << QStringList()
        << u"A következő, paraméterként megadott állomány nem található vagy írásvédett:\r\n<dir>/nincs.html"_s;
    QTest::newRow("a folder: the box a first start shows")
        << QStringList{u"<dir>"_s} << QStringList()
        << u"A következő állományt nem tudom megnyitni:\r\n<dir>\r\n\r\nEz egy könyvtár, nem állomány. "
           u"Válassz "
           "egy állományt a könyvtáron belül!"_s;
    QTest::newRow("a folder named from the working folder")
        << QStringList{u"al"_s} << QStringList()
        << u"A következő állományt nem tudom megnyitni:\r\n<cwd>/al\r\n\r\nEz egy könyvtár, nem állomány. "
           "Válassz egy állományt a könyvtáron belül!"_s;
    QTest::newRow("missing relative name: looked for in the program folder")
        << QStringList{u"nincs-sehol.html"_s} << QStringList()
        << u"A következő, paraméterként megadott állomány nem található vagy írásvédett:\r\n"
           "<progdir>/nincs-sehol.html"_s;
}

void TestSingleInstance::laterStartHandsOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, opened);
    QFETCH(QString, error);

    TestEnv env;
    env.start();
    serveHere(env);
    const int tabsBefore = env.main().tabs().count();

    QTemporaryDir docs, cwd;
    TestEnv::writeFile(docs.filePath(u"lap.html"_s), "<p>lap</p>");
    TestEnv::writeFile(docs.filePath(u"stilus.css"_s), "p {}");
    TestEnv::writeFile(cwd.filePath(u"itt.html"_s), "<p>itt</p>");
    QVERIFY(QDir(cwd.path()).mkdir(u"al"_s));
    // A name found only beside the program, as a relative name was always looked for.
    const QString progDir = QCoreApplication::applicationDirPath();
    const QString progName = u"tst_singleinstance-%1.html"_s.arg(QCoreApplication::applicationPid());
    TestEnv::writeFile(progDir + u'/' + progName, "<p>program</p>");
    const auto removeIt = qScopeGuard([&] { QFile::remove(progDir + u'/' + progName); });
    const auto place = [&](QString s) {
        return s.replace(u"<dir>"_s, docs.path())
            .replace(u"<cwd>"_s, cwd.path())
            .replace(u"<progdir>"_s, progDir)
            .replace(u"<progname>"_s, progName);
    };
    for (QString &a : arguments)
        a = place(a);
    for (QString &o : opened)
        o = place(o);

    // The later start's own data folder, with files in it that any start-up would read or add to.
    const QString data = laterData();
    QVERIFY(QDir().mkpath(data + u"/Adatok"_s));
    QVERIFY(SettingsRecord::defaults().save(data + u"/Adatok/beallitasok.cfg"_s));
    TestEnv::writeFile(data + u"/Adatok/hasznaltak.txt"_s, "/home/u/a.html\r\n");
    const QMap<QString, QByteArray> before = snapshot(data);

    QProcess later;
    startLater(later, arguments, cwd.path(), data);
    QVERIFY2(endsWithin(later, 30000), "the later start did not end");
    const QString output = QString::fromLocal8Bit(later.readAll());
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QVERIFY2(later.exitCode() == 0, qPrintable(output));
    QVERIFY2(!output.contains(u"idle after"_s), qPrintable(u"it ran as a copy of its own:\n"_s + output));
    QCOMPARE(snapshot(data), before);

    // Whatever the later start handed over is open (or refused) before the marker that follows it.
    handOverMarker(env);
    QStringList paths;
    for (int i = tabsBefore; i < env.main().tabs().count() - 1; ++i)
        paths << env.main().tabs().documentAt(i)->path();
    QCOMPARE(paths, opened);
    QCOMPARE(env.ui.takeTexts(), error.isEmpty() ? QStringList() : QStringList{place(error)});
    QVERIFY(env.main().isVisible());
    // A first start shows the same box for the same name.
    if (!error.isEmpty() && arguments.size() == 1 && QFileInfo(arguments.first()).isAbsolute()) {
        env.main().openArgument(arguments.first());
        const QStringList firstStart = env.ui.takeTexts();
        QCOMPARE(firstStart.size(), 1);
        // (a missing file is named a little differently by the two, as they always were)
        if (!error.startsWith(u"A következő, paraméterként"_s)) QCOMPARE(firstStart.first(), place(error));
    }
}

void TestSingleInstance::dataFolderDecidesTheRunningCopy_data()
{
    QTest::addColumn<QString>("dataFolder"); // the later start's; "<d>" is the running copy's
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("the same folder") << u"<d>"_s << true;
    QTest::newRow("the same folder through a link") << u"<link>"_s << true;
    QTest::newRow("the same folder, spelt otherwise") << u"<d>/al/../"_s << true;
    QTest::newRow("another folder: a copy of its own") << u"<other>"_s << false;
}

void TestSingleInstance::dataFolderDecidesTheRunningCopy()
{
    QFETCH(QString, dataFolder);
    QFETCH(bool, handedOver);

    TestEnv env;
    env.start();
    const QString data = laterData();
    QVERIFY(QDir().mkpath(data + u"/al"_s));
    QVERIFY(QFile::link(data, m_scratch->filePath(u"link"_s)));
    serveHere(env, data);
    const int tabs = env.main().tabs().count();
    dataFolder.replace(u"<d>"_s, data)
        .replace(u"<link>"_s, m_scratch->filePath(u"link"_s))
        .replace(u"<other>"_s, m_scratch->filePath(u"masik-adat"_s));

    const QString file = m_scratch->filePath(u"lap.html"_s);
    TestEnv::writeFile(file, "<p>lap</p>");
    QProcess later;
    startLater(later, {file}, {}, dataFolder);
    QVERIFY(endsWithin(later, 60000));
    const QString output = QString::fromLocal8Bit(later.readAll());
    QCOMPARE(later.exitCode(), 0);
    // A copy of its own starts up as an editor (and here ends by itself); a hand-off ends at once.
    QVERIFY2(output.contains(u"idle after"_s) != handedOver, qPrintable(output));

    handOverMarker(env, data);
    QCOMPARE(env.main().tabs().count(), tabs + (handedOver ? 2 : 1));
    if (handedOver) QCOMPARE(env.main().tabs().documentAt(tabs)->path(), file);
    QVERIFY(env.ui.messages.isEmpty());
}

void TestSingleInstance::busyRunningCopyIsWaitedFor_data()
{
    QTest::addColumn<bool>("laterStartEnds"); // the later start is ended while it waits

    QTest::newRow("the running copy comes back: the file opens there") << false;
    QTest::newRow("the later start gives up: the running copy opens nothing") << true;
}

void TestSingleInstance::busyRunningCopyIsWaitedFor()
{
    QFETCH(bool, laterStartEnds);

    TestEnv env;
    env.start();
    const int tabs = env.main().tabs().count();
    // The running copy of the data folder, stopped: its socket is there, nobody answers on it.
    InstanceClaim claim = claimHere(laterData());
    QCOMPARE(claim.role, InstanceRole::Running);

    const QString file = m_scratch->filePath(u"lap.html"_s);
    TestEnv::writeFile(file, "<p>lap</p>");
    QProcess later;
    const auto stop = killedAtEnd(later);
    startLater(later, {file});
    QString output;
    // It waits, and says so; it neither ends nor starts up as an editor of its own.
    QTRY_VERIFY2_WITH_TIMEOUT(printed(later, output, busyNote) || later.state() == QProcess::NotRunning,
                              qPrintable(output), 30000);
    QVERIFY2(later.state() == QProcess::Running, qPrintable(output));
    QVERIFY2(!output.contains(u"idle after"_s), qPrintable(output));
    if (laterStartEnds) {
        later.kill();
        QVERIFY(later.waitForFinished(10000));
    }

    // The running copy comes back and serves what waited in its queue.
    m_server = std::make_unique<HandoffServer>();
    QVERIFY(m_server->listen(claim));
    new HandoffReceiver(env.main(), *m_server);
    if (!laterStartEnds) {
        QVERIFY(endsWithin(later, 30000));
        output += QString::fromLocal8Bit(later.readAll());
        QCOMPARE(later.exitCode(), 0);
        QVERIFY2(!output.contains(u"idle after"_s), qPrintable(output));
    }
    handOverMarker(env);
    QStringList opened;
    for (int i = tabs; i < env.main().tabs().count() - 1; ++i)
        opened << env.main().tabs().documentAt(i)->path();
    QCOMPARE(opened, laterStartEnds ? QStringList() : QStringList{file});
    QVERIFY(env.ui.messages.isEmpty());
}

void TestSingleInstance::fullRunningCopyIsTriedAgain()
{
    TestEnv env;
    env.start();
    serveHere(env);
    const int tabs = env.main().tabs().count();
    // Every connection the running copy serves at once is taken by a sender that says nothing.
    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    for (int i = 0; i < HandoffServer::maxConnections; ++i) {
        crowd.push_back(std::make_unique<QLocalSocket>());
        crowd.back()->connectToServer(socketPath());
        QVERIFY(crowd.back()->waitForConnected(5000));
    }

    const QString file = m_scratch->filePath(u"lap.html"_s);
    TestEnv::writeFile(file, "<p>lap</p>");
    QProcess later;
    const auto stop = killedAtEnd(later);
    startLater(later, {file});
    QString output;
    QTRY_VERIFY2_WITH_TIMEOUT(printed(later, output, busyNote) || later.state() == QProcess::NotRunning,
                              qPrintable(output), 30000);
    QVERIFY2(later.state() == QProcess::Running, qPrintable(output));

    // A connection frees up: the later start gets through.
    crowd.clear();
    QVERIFY(endsWithin(later, 30000));
    output += QString::fromLocal8Bit(later.readAll());
    QCOMPARE(later.exitCode(), 0);
    QVERIFY2(!output.contains(u"idle after"_s), qPrintable(output));
    QTRY_COMPARE(env.main().tabs().count(), tabs + 1);
    QCOMPARE(env.main().tabs().currentDocument()->path(), file);
}

void TestSingleInstance::lockHeldByAStoppedStart_data()
{
    QTest::addColumn<bool>("runningCopy"); // a running copy serves the data folder

    QTest::newRow("no running copy: the start ends with a message") << false;
    QTest::newRow("a running copy: the file is handed over all the same") << true;
}

void TestSingleInstance::lockHeldByAStoppedStart()
{
    QFETCH(bool, runningCopy);

    TestEnv env;
    env.start();
    if (runningCopy) serveHere(env);
    const int tabs = env.main().tabs().count();
    // Another start that stopped while it decided: it holds the lock beside the socket.
    const int lock =
        ::open(QFile::encodeName(socketPath() + u".lock"_s).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(lock >= 0);
    const auto unlock = qScopeGuard([lock] { ::close(lock); });
    QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

    const QString file = m_scratch->filePath(u"lap.html"_s);
    TestEnv::writeFile(file, "<p>lap</p>");
    QProcess later;
    const auto stop = killedAtEnd(later);
    startLater(later, {file}, {}, {}, {{u"PELVO_HANDOFF_LOCK_MS"_s, u"300"_s}});
    QVERIFY2(endsWithin(later, 30000), "the later start waits for the lock without end");
    const QString output = QString::fromLocal8Bit(later.readAll());
    QVERIFY2(!output.contains(u"idle after"_s), qPrintable(output));
    if (runningCopy) {
        QCOMPARE(later.exitCode(), 0);
        QTRY_COMPARE(env.main().tabs().count(), tabs + 1);
    } else {
        // The user is told which process holds it up.
        QCOMPARE(later.exitCode(), 1);
        QVERIFY2(output.contains(u"(%1. folyamat)"_s.arg(QCoreApplication::applicationPid())) &&
                     output.contains(u"nem jut tovább"_s),
                 qPrintable(output));
        QCOMPARE(env.main().tabs().count(), tabs);
    }
}

void TestSingleInstance::openDocumentOnlySwitchesTab()
{
    TestEnv env;
    env.start();
    serveHere(env);
    QTemporaryDir docs;
    const QString first = docs.filePath(u"elso.html"_s), second = docs.filePath(u"masodik.html"_s);
    TestEnv::writeFile(first, "<p>1</p>");
    TestEnv::writeFile(second, "<p>2</p>");
    Document *firstDoc = env.main().tabs().ujBetolt(first, 0, NewKind::Open);
    env.main().tabs().ujBetolt(second, 0, NewKind::Open);
    const int tabs = env.main().tabs().count();
    QVERIFY(env.main().tabs().currentDocument() != firstDoc);

    // Named relatively from its own folder, as a user types it in a terminal there.
    QProcess later;
    startLater(later, {u"elso.html"_s}, docs.path());
    QVERIFY(endsWithin(later, 30000));
    QCOMPARE(later.exitCode(), 0);
    QTRY_COMPARE(env.main().tabs().currentDocument(), firstDoc);
    QCOMPARE(env.main().tabs().count(), tabs);
    QVERIFY(env.ui.messages.isEmpty());
}

void TestSingleInstance::filesWaitForAnOpenDialog()
{
    TestEnv env;
    env.start();
    serveHere(env);
    const int tabs = env.main().tabs().count();
    // A dialog in front of the window (as the dialog window is while a tag is being edited).
    QDialog dialog(&env.main());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);

    QTemporaryDir docs;
    TestEnv::writeFile(docs.filePath(u"lap.html"_s), "<p>lap</p>");
    QSignalSpy received(m_server.get(), &HandoffServer::requestReceived);
    QProcess later;
    startLater(later, {docs.filePath(u"lap.html"_s)});
    QVERIFY(endsWithin(later, 30000));
    QCOMPARE(later.exitCode(), 0);
    // The receiver (connected before the spy) has had the request and left it waiting.
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(env.main().tabs().count(), tabs);

    dialog.close();
    QTRY_COMPARE(env.main().tabs().count(), tabs + 1);
    QCOMPARE(env.main().tabs().currentDocument()->path(), docs.filePath(u"lap.html"_s));
}

void TestSingleInstance::firstStartOpensEveryArgument()
{
    // The first copy's own command line: every file, a relative name from its working folder.
    QTemporaryDir docs, cwd;
    TestEnv::writeFile(docs.filePath(u"lap.html"_s), "<p>lap</p>");
    TestEnv::writeFile(cwd.filePath(u"itt.html"_s), "<p>itt</p>");
    const QString data = m_scratch->path() + u"/data"_s;
    QVERIFY(QDir().mkpath(data + u"/Adatok"_s));
    SettingsRecord settings = SettingsRecord::defaults();
    settings.startupMode = 0; // the documents open at the close are written to the restore list
    QVERIFY(settings.save(data + u"/Adatok/beallitasok.cfg"_s));

    QProcess first;
    startLater(first, {u"itt.html"_s, docs.filePath(u"lap.html"_s)}, cwd.path(), data);
    QVERIFY(endsWithin(first, 60000));
    const QString output = QString::fromLocal8Bit(first.readAll());
    QVERIFY2(first.exitCode() == 0 && output.contains(u"idle after"_s), qPrintable(output));
    QCOMPARE(QString::fromLatin1(TestEnv::readFile(data + u"/Adatok/betoltott.txt"_s)).split(u"\r\n"_s),
             (QStringList{u"0"_s + cwd.filePath(u"itt.html"_s), u"0"_s + docs.filePath(u"lap.html"_s),
                          QString()}));
}

void TestSingleInstance::killedCopysSocketIsTakenOver()
{
    QProcess killed;
    QVERIFY2(startRunningProgram(killed), qPrintable(QString::fromLocal8Bit(killed.readAll())));
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(socketPath(runningData()))); // left behind

    // The next start becomes the running copy: it starts up as an editor of its own (and here ends by
    // itself), where a start that still saw a running copy would hand over and end at once.
    QProcess next;
    startLater(next, {}, {}, runningData());
    QVERIFY(endsWithin(next, 60000));
    const QString output = QString::fromLocal8Bit(next.readAll());
    QVERIFY2(next.exitCode() == 0 && output.contains(u"idle after"_s), qPrintable(output));
    QVERIFY2(!output.contains(u"runs on its own"_s), qPrintable(output));

    // And the socket it left is taken over once more, now by this process.
    TestEnv env;
    env.start();
    serveHere(env, runningData());
}

void TestSingleInstance::runningProgramSurvivesSenders_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("answered"); // the running copy says it took the message

    QTest::newRow("connects and leaves") << u"empty"_s << false;
    QTest::newRow("garbage") << u"garbage"_s << false;
    QTest::newRow("unknown version") << u"version"_s << false;
    QTest::newRow("truncated and closed") << u"truncated"_s << false;
    QTest::newRow("huge: 4 GiB announced, megabytes sent") << u"huge"_s << false;
    QTest::newRow("slow: announced and then silent") << u"silent"_s << false;
    QTest::newRow("slow: a byte at a time, too slowly") << u"trickle"_s << false;
    QTest::newRow("a message with bytes after it") << u"trailing"_s << false;
    QTest::newRow("a whole message, a byte per write") << u"bytewise"_s << true;
    QTest::newRow("many at once") << u"many"_s << false;
}

void TestSingleInstance::runningProgramSurvivesSenders()
{
    QFETCH(QString, sender);
    QFETCH(bool, answered);

    QProcess running;
    const auto stop = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished(10000);
    });
    QVERIFY2(startRunningProgram(running), qPrintable(QString::fromLocal8Bit(running.readAll())));
    const QString path = socketPath(runningData());
    const QByteArray valid = *encodeHandoff({{}, {m_scratch->filePath(u"nincs.html"_s)}});

    // Sends bytes and reports what the running copy answered before it closed (or the time ran out);
    // with `commit`, commits once the answer is in, as a later start does.
    const auto talk = [&](const QList<QByteArray> &pieces, int pauseMs, int waitMs, bool commit = false) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000)) return QByteArray("<no connection>");
        for (const QByteArray &piece : pieces) {
            if (socket.state() != QLocalSocket::ConnectedState) break;
            socket.write(piece);
            socket.flush();
            if (pauseMs) QTest::qWait(pauseMs);
        }
        QElapsedTimer since;
        since.start();
        bool committed = false;
        while (socket.state() == QLocalSocket::ConnectedState && since.elapsed() < waitMs) {
            socket.waitForReadyRead(50);
            if (commit && !committed && socket.bytesAvailable() >= handoffReply.size()) {
                socket.write(handoffCommit.data(), handoffCommit.size());
                socket.flush();
                committed = true;
            }
        }
        QByteArray answer = socket.readAll();
        if (socket.state() == QLocalSocket::ConnectedState) answer += "<still connected>";
        return answer;
    };

    QByteArray answer;
    if (sender == u"empty") {
        answer = talk({}, 0, 0);
        answer.replace("<still connected>", "");
    } else if (sender == u"garbage") {
        QByteArray junk(4096, '\0');
        for (qsizetype i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 131 + 7) ^ (i >> 3));
        answer = talk({junk}, 0, 10000);
    } else if (sender == u"version") {
        QByteArray other = valid;
        other[4] = 2;
        answer = talk({other}, 0, 10000);
    } else if (sender == u"truncated") {
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(valid.first(valid.size() / 2));
        socket.flush();
        socket.disconnectFromServer();
    } else if (sender == u"huge") {
        QList<QByteArray> pieces{"HPLV\x01"_ba + u32(0xFFFFFFFFu)};
        for (int i = 0; i < 64; ++i)
            pieces << QByteArray(64 * 1024, 'x');
        answer = talk(pieces, 0, 10000);
    } else if (sender == u"silent") {
        // Announces the largest message and sends nothing more: cut off after the sender time-out.
        answer =
            talk({"HPLV\x01"_ba + u32(quint32(handoffMaxPayload))}, 0, 3 * HandoffServer::senderTimeoutMs);
    } else if (sender == u"trickle") {
        QList<QByteArray> pieces;
        for (char b : valid)
            pieces << QByteArray(1, b);
        answer = talk(pieces, 200, 3 * HandoffServer::senderTimeoutMs);
    } else if (sender == u"trailing") {
        answer = talk({valid + "HPLV"}, 0, 10000);
    } else if (sender == u"bytewise") {
        QList<QByteArray> pieces;
        for (char b : valid)
            pieces << QByteArray(1, b);
        answer = talk(pieces, 0, 10000, true);
    } else if (sender == u"many") {
        std::vector<std::unique_ptr<QLocalSocket>> crowd;
        for (int i = 0; i < 200; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(path);
            crowd.push_back(std::move(socket));
        }
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            if (crowd[i]->waitForConnected(100) && i % 2) crowd[i]->write(valid.first(7));
            crowd[i]->flush();
        }
        // The running copy has seen the crowd once it has turned away all it does not serve.
        const auto stillConnected = [&crowd] {
            return std::count_if(crowd.begin(), crowd.end(), [](const auto &socket) {
                return socket->state() == QLocalSocket::ConnectedState;
            });
        };
        QTRY_VERIFY(stillConnected() <= HandoffServer::maxConnections);
        crowd.clear();
    }
    QCOMPARE(answer, answered ? QByteArray(handoffReply.data(), handoffReply.size()) : QByteArray());

    // Still running, and still serving: a later start hands its file over and ends.
    QVERIFY2(running.state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(running.readAll())));
    QProcess later;
    TestEnv::writeFile(m_scratch->filePath(u"lap.html"_s), "<p>lap</p>");
    startLater(later, {m_scratch->filePath(u"lap.html"_s)}, {}, runningData());
    QVERIFY(endsWithin(later, 30000));
    const QString output = QString::fromLocal8Bit(later.readAll());
    QVERIFY2(later.exitCode() == 0 && !output.contains(u"idle after"_s), qPrintable(output));
    QVERIFY2(running.state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(running.readAll())));
}

void TestSingleInstance::anotherUserCannotHandOver()
{
    if (!canSwitchUser()) QSKIP("needs root and setpriv to act as another user");
    // The system's own Python: one installed under root's home is out of the other user's reach.
    const QString python = u"/usr/bin/python3"_s;
    if (!QFileInfo(python).isExecutable()) QSKIP("needs /usr/bin/python3 to act as another user's client");

    TestEnv env;
    env.start();
    serveHere(env);
    const int tabs = env.main().tabs().count();
    // Another user could reach the socket file, and the document is readable to anyone.
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                         QFileDevice::ExeOther));
    QTemporaryDir shared;
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
    const QString document = shared.filePath(u"idegen.html"_s);
    TestEnv::writeFile(document, "<p>idegen</p>");
    QVERIFY(::chmod(QFile::encodeName(document).constData(), 0644) == 0);

    const QString script = u"import socket, sys\n"
                           "s = socket.socket(socket.AF_UNIX)\n"
                           "try:\n"
                           "    s.connect(sys.argv[1])\n"
                           "except OSError as e:\n"
                           "    print('refused', e.errno); sys.exit(0)\n"
                           "try:\n"
                           "    s.sendall(bytes.fromhex(sys.argv[2]))\n"
                           "    s.settimeout(10)\n"
                           "    print('answer', s.recv(16).hex())\n"
                           "except OSError:\n"
                           "    print('answer')\n"_s;
    const QString message = QString::fromLatin1(encodeHandoff({{}, {document}})->toHex());
    const auto asNobody = [&] {
        QProcess nobody;
        nobody.setProcessChannelMode(QProcess::MergedChannels);
        nobody.start(u"setpriv"_s, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, python,
                                    u"-c"_s, script, socketPath(), message});
        return endsWithin(nobody, 20000) ? QString::fromLocal8Bit(nobody.readAll()).trimmed() : u"hangs"_s;
    };
    // The socket's mode keeps the other user out...
    QCOMPARE(asNobody(), u"refused 13"_s);
    // ...and with the mode opened up, the running copy still turns the other user away unheard.
    QVERIFY(::chmod(QFile::encodeName(socketPath()).constData(), 0666) == 0);
    QCOMPARE(asNobody(), u"answer"_s);

    // The real program started by the other user looks for that user's own copy, never this one.
    const QString nobodyHome = shared.path() + u"/home"_s;
    QVERIFY(QDir().mkpath(nobodyHome + u"/data"_s));
    QVERIFY(::chmod(QFile::encodeName(nobodyHome).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(nobodyHome + u"/data"_s).constData(), 0777) == 0);
    QProcess other;
    QProcessEnvironment otherEnv = baseEnvironment();
    otherEnv.insert(u"HOME"_s, nobodyHome);
    otherEnv.insert(u"TMPDIR"_s, nobodyHome);
    otherEnv.insert(u"XDG_CONFIG_HOME"_s, nobodyHome);
    otherEnv.insert(u"XDG_DATA_HOME"_s, nobodyHome);
    otherEnv.insert(u"PELVO_DATA_DIR"_s, nobodyHome + u"/data"_s);
    otherEnv.insert(u"PELVO_EXIT_WHEN_IDLE"_s, u"1"_s);
    other.setProcessEnvironment(otherEnv);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(u"setpriv"_s,
                {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, program, document});
    QVERIFY(endsWithin(other, 60000));
    const QString output = QString::fromLocal8Bit(other.readAll());
    QVERIFY2(output.contains(u"idle after"_s), qPrintable(output));

    // A start of this user's goes through, and only its file was opened.
    TestEnv::writeFile(m_scratch->filePath(u"sajat.html"_s), "<p>sajat</p>");
    QVERIFY(::chmod(QFile::encodeName(socketPath()).constData(), 0600) == 0);
    QProcess mine;
    startLater(mine, {m_scratch->filePath(u"sajat.html"_s)});
    QVERIFY(endsWithin(mine, 30000));
    QCOMPARE(mine.exitCode(), 0);
    QTRY_COMPARE(env.main().tabs().count(), tabs + 1);
    QCOMPARE(env.main().tabs().currentDocument()->path(), m_scratch->filePath(u"sajat.html"_s));
}

void TestSingleInstance::informationWithoutWindow_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("printed");

    QTest::newRow("--help") << u"--help"_s << u"Használat: html-pelvo"_s;
    QTest::newRow("-h") << u"-h"_s << u"--version"_s;
    QTest::newRow("--version") << u"--version"_s << u"HTML-pelvó 1.5\n"_s;
    QTest::newRow("after a file name") << u"--version"_s << u"HTML-pelvó 1.5\n"_s;
}

void TestSingleInstance::informationWithoutWindow()
{
    QFETCH(QString, option);
    QFETCH(QString, printed);

    // No display of any kind: a QApplication would abort here.
    QProcessEnvironment env = baseEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    const QString data = m_scratch->path() + u"/nincs-adat"_s;
    env.insert(u"PELVO_DATA_DIR"_s, data);
    // A running copy is not asked either.
    TestEnv running;
    running.start();
    serveHere(running);

    QProcess p;
    p.setProcessEnvironment(env);
    const QStringList arguments = QByteArray(QTest::currentDataTag()).startsWith("after")
                                      ? QStringList{m_scratch->filePath(u"lap.html"_s), option}
                                      : QStringList{option};
    p.start(program, arguments);
    QVERIFY(endsWithin(p, 30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(out.contains(printed), qPrintable(out));
    QVERIFY(!QFileInfo::exists(data));
    // The running copy heard of nothing before this marker.
    const int tabs = running.main().tabs().count();
    handOverMarker(running);
    QVERIFY(running.ui.messages.isEmpty());
    QCOMPARE(running.main().tabs().count(), tabs + 1);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
