// Which paths are read as files: only regular ones, without ever blocking on a FIFO or reading a device;
// and the messages that name a file that cannot be read or written.

#include "../support/fifoguard.h"
#include "filecheck.h"
#include "tablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>

using namespace pelvo;

// Checks how paths are judged before reading, using real objects in a temporary folder, and then
// the messages built from the outcome. For each row filled in by a _data method, the test runner
// calls init(), the test and cleanup(), so a row starts in an empty folder of its own. In the
// table of readable and refused paths a row holds a kind string: make() turns it into a real
// object and returns its path, on which checkReadableFile(), openReadableFile() and
// readWholeFile() must agree. ReadProblem is declared as a metatype because the tables carry it in
// their columns.
Q_DECLARE_METATYPE(pelvo::ReadProblem)

class TestFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void unreadableFileEvenForRoot();
    void tableReaderRefusesFifo();
    void openMessageNamesFileAndReason_data();
    void openMessageNamesFileAndReason();
    void writeFailureSaysWhy_data();
    void writeFailureSaysWhy();

private:
    QString path(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Makes the thing a row names and returns its path.
    QString make(const QString &kind);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Stays -1 unless the row made a socket; the descriptor then remains open for the whole test.
    int m_socket = -1;
};

void TestFileCheck::init()
{
    // Assigning the new folder destroys the one of the row before, and QTemporaryDir removes its
    // folder with the contents when destroyed. Rows can therefore reuse names such as lap.html.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileCheck::cleanup()
{
    // The runner calls this after a failed or skipped test too, which a close at the end of the
    // test itself would miss. Going back to -1 keeps the next call from closing a number that may
    // by then belong to something else.
    if (m_socket >= 0) ::close(m_socket);
    m_socket = -1;
}

// True only if the file opened and took the whole array. An existing file is truncated, and an
// empty array leaves a file of 0 bytes.
static bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString TestFileCheck::make(const QString &kind)
{
    if (kind == QLatin1String("regular")) {
        writeBytes(path(QStringLiteral("lap.html")), "<P>lap</P>\r\n");
        return path(QStringLiteral("lap.html"));
    }
    if (kind == QLatin1String("empty regular")) {
        writeBytes(path(QStringLiteral("ures.html")), QByteArray());
        return path(QStringLiteral("ures.html"));
    }
    if (kind == QLatin1String("link to regular")) {
        writeBytes(path(QStringLiteral("cel.html")), "<P>cel</P>\r\n");
        QFile::link(path(QStringLiteral("cel.html")), path(QStringLiteral("link.html")));
        return path(QStringLiteral("link.html"));
    }
    if (kind == QLatin1String("missing")) return path(QStringLiteral("nincs.html"));
    // The path runs through allomany as if it were a folder, but it is a plain file, so nothing
    // can exist below it. The table expects the same answer as for a name that is simply absent.
    if (kind == QLatin1String("through a file")) {
        writeBytes(path(QStringLiteral("allomany")), "x");
        return path(QStringLiteral("allomany/lap.html"));
    }
    if (kind == QLatin1String("folder")) {
        QDir().mkpath(path(QStringLiteral("mappa.html")));
        return path(QStringLiteral("mappa.html"));
    }
    if (kind == QLatin1String("fifo")) {
        makeFifo(path(QStringLiteral("cso.html")));
        return path(QStringLiteral("cso.html"));
    }
    if (kind == QLatin1String("link to fifo")) {
        makeFifo(path(QStringLiteral("cso2")));
        QFile::link(path(QStringLiteral("cso2")), path(QStringLiteral("cso2.html")));
        return path(QStringLiteral("cso2.html"));
    }
    if (kind == QLatin1String("socket")) {
        const QByteArray name = QFile::encodeName(path(QStringLiteral("foglalat.html")));
        // Kept in the member at once, so that cleanup() closes it even when the length check below
        // returns early.
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array and the name needs room for its closing zero: a name as long
        // as the array is refused, one byte shorter still fits. The bind that follows is what
        // creates the entry in the folder.
        if (size_t(name.size()) >= sizeof(address.sun_path)) return {};
        qstrcpy(address.sun_path, name.constData());
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address));
        return QString::fromLocal8Bit(name);
    }
    if (kind == QLatin1String("link loop")) {
        // The first argument is the target, so a.html points to b.html, which does not exist yet;
        // a symbolic link does not need its target. The second call closes the circle, and
        // resolving a.html then goes to b.html and back until the system gives up.
        QFile::link(path(QStringLiteral("b.html")), path(QStringLiteral("a.html")));
        QFile::link(path(QStringLiteral("a.html")), path(QStringLiteral("b.html")));
        return path(QStringLiteral("a.html"));
    }
    if (kind == QLatin1String("dangling link")) {
        // eltunt.html is not created: the link has an entry in the folder, but following it fails.
        // That is the difference from "missing", where there is no entry at all.
        QFile::link(path(QStringLiteral("eltunt.html")), path(QStringLiteral("arva.html")));
        return path(QStringLiteral("arva.html"));
    }
    return kind; // a fixed path such as a device
}

void TestFileCheck::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ReadProblem>("problem");

    QTest::newRow("regular file") << QStringLiteral("regular") << ReadProblem::None;
    QTest::newRow("empty regular file") << QStringLiteral("empty regular") << ReadProblem::None;
    QTest::newRow("link to a regular file") << QStringLiteral("link to regular") << ReadProblem::None;
    QTest::newRow("missing") << QStringLiteral("missing") << ReadProblem::Missing;
    QTest::newRow("empty path") << QString() << ReadProblem::Missing;
    QTest::newRow("a file where a folder should be")
        << QStringLiteral("through a file") << ReadProblem::Missing;
    QTest::newRow("folder") << QStringLiteral("folder") << ReadProblem::Folder;
    QTest::newRow("fifo") << QStringLiteral("fifo") << ReadProblem::NotRegular;
    QTest::newRow("link to a fifo") << QStringLiteral("link to fifo") << ReadProblem::NotRegular;
    QTest::newRow("socket") << QStringLiteral("socket") << ReadProblem::NotRegular;
    // Opening this device succeeds and reading it has no end, so the refusal has to come from the
    // type of the file, not from a failed open or read.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << ReadProblem::NotRegular;
    QTest::newRow("link loop") << QStringLiteral("link loop") << ReadProblem::LinkLoop;
    QTest::newRow("dangling link") << QStringLiteral("dangling link") << ReadProblem::BrokenLink;
}

void TestFileCheck::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    QFETCH(ReadProblem, problem);

    const QString file = kind.isEmpty() ? QString() : make(kind);
    if (kind.startsWith(QLatin1Char('/')) && !QFileInfo::exists(file)) QSKIP("no such device here");
    QCOMPARE(checkReadableFile(file).problem, problem);

    const FifoGuard guard(file); // a FIFO opened in error would otherwise block for ever
    QFile opened;
    const ReadCheck check = openReadableFile(opened, file);
    QCOMPARE(check.problem, problem);
    QCOMPARE(opened.isOpen(), problem == ReadProblem::None);
    // If a FIFO had been opened and the guard had to free it, the calls above could still have
    // returned the expected problem. This line catches that case.
    QVERIFY(!guard.released());

    // The filler tells an untouched buffer from a cleared one: a refused file must leave "before"
    // in place, while an empty regular file must replace it with nothing.
    QByteArray bytes = "before";
    QCOMPARE(readWholeFile(file, &bytes).problem, problem);
    // Nothing has read from opened so far, so it still stands at its start and readAll() yields
    // the whole file for the comparison.
    if (problem == ReadProblem::None)
        QCOMPARE(bytes, kind == QLatin1String("empty regular") ? QByteArray() : opened.readAll());
    else
        QCOMPARE(bytes, QByteArray("before"));
}

void TestFileCheck::unreadableFileEvenForRoot()
{
    // A file in a folder this user may not enter; root enters anything, so then there is nothing to see.
    const QString folder = path(QStringLiteral("zart"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeBytes(folder + QStringLiteral("/lap.html"), "x"));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
    // Asked while the folder has no permission bits. A user who sees the file even now is not held
    // back by them, and NoPermission cannot be expected.
    const bool entered = QFileInfo(folder + QStringLiteral("/lap.html")).exists();
    const ReadCheck check = checkReadableFile(folder + QStringLiteral("/lap.html"));
    // The bits return before QSKIP and QCOMPARE, since either may leave the method. Without them
    // an ordinary user could not empty the folder, and the temporary folder would be left behind.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (entered) QSKIP("this user enters folders without permission");
    QCOMPARE(check.problem, ReadProblem::NoPermission);
}

void TestFileCheck::tableReaderRefusesFifo()
{
    const QString file = make(QStringLiteral("fifo"));
    const FifoGuard guard(file);
    TableModel model;
    // A name set beforehand shows whether a refused read touches the model: it must still be there
    // at the end.
    model.setFileName(QStringLiteral("elozo.tbl"));
    const TableReadResult result = tablaFajlbolOlvas(file, model);
    QVERIFY(!guard.released());
    QCOMPARE(result.status, TableReadResult::Status::ReadError);
    // The table reader passes on the bare reason, without the opening lines naming the file that
    // cannotOpenMessage() puts before it.
    QCOMPARE(result.message, readProblemReason({ReadProblem::NotRegular, {}}));
    QCOMPARE(model.fileName(), QStringLiteral("elozo.tbl"));
}

void TestFileCheck::openMessageNamesFileAndReason_data()
{
    QTest::addColumn<ReadProblem>("problem");
    QTest::addColumn<QString>("reason"); // a part of the message that only this problem gives

    QTest::newRow("missing") << ReadProblem::Missing << QStringLiteral("nem található");
    QTest::newRow("folder") << ReadProblem::Folder << QStringLiteral("Ez egy könyvtár, nem állomány.");
    QTest::newRow("fifo or device") << ReadProblem::NotRegular
                                    << QStringLiteral("nem közönséges állomány, hanem eszköz, csővezeték");
    QTest::newRow("link loop") << ReadProblem::LinkLoop << QStringLiteral("körbe mutat");
    QTest::newRow("dangling link") << ReadProblem::BrokenLink
                                   << QStringLiteral("nem létező állományra mutat");
    QTest::newRow("permission") << ReadProblem::NoPermission << QStringLiteral("Nincs jogod olvasni");
    QTest::newRow("other") << ReadProblem::Other
                           << QStringLiteral("A rendszer hibaüzenete: Input/output error");
}

void TestFileCheck::openMessageNamesFileAndReason()
{
    QFETCH(ReadProblem, problem);
    QFETCH(QString, reason);

    const QString file = QStringLiteral("/home/éva/weblap/index.html");
    // Each row hands over the same system text, but only the row "other" looks for it in the
    // message; the remaining rows look for wording of their own.
    const QString text = cannotOpenMessage(file, {problem, QStringLiteral("Input/output error")});
    QVERIFY2(text.startsWith(QStringLiteral("A következő állományt nem tudom megnyitni:\r\n") +
                             QDir::toNativeSeparators(file) + QStringLiteral("\r\n\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    // Every reason also says what to do: it ends in an exhortation.
    QVERIFY2(text.endsWith(QLatin1Char('!')), qPrintable(text));
}

void TestFileCheck::writeFailureSaysWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder of that name")
        << QStringLiteral("folder") << QStringLiteral("Ilyen nevű könyvtár van már a helyén.");
    QTest::newRow("a link to a folder")
        << QStringLiteral("link to folder") << QStringLiteral("Ilyen nevű könyvtár van már a helyén.");
    // The %1 stays open here because the temporary folder's path is known only once the row runs;
    // the test fills it in.
    QTest::newRow("a file where a folder should be")
        << QStringLiteral("through a file") << QStringLiteral("Az útvonal egyik tagja (\"%1\") nem könyvtár");
    QTest::newRow("a missing folder")
        << QStringLiteral("missing folder") << QStringLiteral("A könyvtár, amelybe írnám, nem létezik.");
    QTest::newRow("any other failure")
        << QStringLiteral("full") << QStringLiteral("A rendszer hibaüzenete: No space left on device");
}

void TestFileCheck::writeFailureSaysWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    // The targets are built here rather than by make(), because these rows need other shapes, such
    // as a link to a folder or two missing levels. No save is attempted: the message has to find
    // its reason by looking at what lies on the path.
    QString target;
    if (kind == QLatin1String("folder")) {
        target = path(QStringLiteral("mappa.html"));
        QVERIFY(QDir().mkpath(target));
    } else if (kind == QLatin1String("link to folder")) {
        QVERIFY(QDir().mkpath(path(QStringLiteral("mappa"))));
        target = path(QStringLiteral("mappa.html"));
        QVERIFY(QFile::link(path(QStringLiteral("mappa")), target));
    } else if (kind == QLatin1String("through a file")) {
        QVERIFY(writeBytes(path(QStringLiteral("allomany")), "x"));
        target = path(QStringLiteral("allomany/al/lap.html"));
        reason = reason.arg(QDir::toNativeSeparators(path(QStringLiteral("allomany"))));
    } else if (kind == QLatin1String("missing folder")) {
        target = path(QStringLiteral("nincs/ilyen/lap.html"));
    } else {
        // The folder exists and the name is free, so nothing on the path explains a failure and
        // the system's text has to appear.
        target = path(QStringLiteral("lap.html"));
    }
    const QString text = cannotSaveMessage(target, QStringLiteral("No space left on device"));
    QVERIFY2(text.startsWith(QStringLiteral("Nem sikerült menteni az állományt!\r\n") +
                             QDir::toNativeSeparators(target) + QStringLiteral("\r\n\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1Char('!')), qPrintable(text));
    // Section 1 onwards drops the text before the first line break, so the two messages may differ
    // in their first line only. Path, reason and closing advice must be identical.
    QCOMPARE(cannotWriteMessage(target, QStringLiteral("No space left on device"))
                 .section(QStringLiteral("\r\n"), 1),
             text.section(QStringLiteral("\r\n"), 1));
}

QTEST_GUILESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
