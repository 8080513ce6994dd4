// The recovery record and the recovery folders: a record comes back as written, a damaged one is refused
// without harm, and a folder is offered only when the copy that owned it has ended.

#include "recoveryfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Exercises the text form of a recovery record and the life of the folders that hold such records.
// The record tests pass values through recoveryRecordBytes() and parseRecoveryRecord() in memory,
// and this declaration lets a record be a column of their data tables. The folder tests let
// several RecoveryFolders objects share one temporary root, each standing for a running copy of
// the program: open() comes first, then claimAbandoned() collects what ended copies left. Ended
// copies are imitated by folders made by hand, with a lock file of a finished process or with
// none.
Q_DECLARE_METATYPE(RecoveryRecord)

class TestRecoveryFile : public QObject
{
    Q_OBJECT

private slots:
    void recordRoundTrip_data();
    void recordRoundTrip();
    void damagedRecordIsRefused_data();
    void damagedRecordIsRefused();
    void handEditedRecordIsRead();
    void liveOwnersFolderIsNotOffered();
    void endedOwnersFolderIsOffered();
    void releasedEntriesStayForTheNextStart();
    void emptyAbandonedFolderIsRemoved();
    void cleanExitRemovesOwnFolderOnly();

private:
    static QByteArray header() { return "HTML-pelvo recovery 1\n"_ba; }
    static void writeFile(const QString &path, const QByteArray &bytes);
    static QString lockOfEndedCopy(const QString &folder);
};

// A failed check returns from this helper and marks the test as failed, but by default the caller
// runs on. The file is closed when f goes out of scope, so the bytes are on disk once the call
// returns.
void TestRecoveryFile::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A lock file as a copy leaves it when killed: the format QLockFile writes, naming a process that has
// ended.
QString TestRecoveryFile::lockOfEndedCopy(const QString &folder)
{
    const QString path = folder + u"/lock"_s;
    QByteArray content;
    {
        // A real lock is taken first so that the lines after the process number are just what
        // QLockFile writes on this machine. The content is read before unlock(), which deletes the
        // file.
        QLockFile lock(path);
        if (!lock.tryLock(0)) return {};
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) content = f.readAll();
        lock.unlock();
    }
    QProcess ended;
    ended.start(u"true"_s, {});
    // The number must be read before waiting, because processId() gives 0 once the process has
    // ended. After the wait it names a process that is gone.
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    // Only the first line is replaced: "500\napp\nhost\n" with an ended process 731 becomes
    // "731\napp\nhost\n". mid() starts at the line break itself, so the separator is kept.
    content = QByteArray::number(pid) + content.mid(content.indexOf('\n'));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(content);
    return path;
}

void TestRecoveryFile::recordRoundTrip_data()
{
    QTest::addColumn<RecoveryRecord>("record");

    RecoveryRecord named;
    named.name = u"/home/anna/lapok/index.html"_s;
    named.typeCode = 10000;
    named.caret = 1234;
    QTest::newRow("named Windows-1250 CR LF") << named;

    RecoveryRecord unnamed;
    unnamed.name = u"Névtelen 3"_s;
    unnamed.unnamed = true;
    unnamed.format = {QByteArrayLiteral("UTF-8"), true, LineEnd::Lf};
    unnamed.offers = 1;
    QTest::newRow("unnamed UTF-8 with BOM, LF, offered once") << unnamed;

    RecoveryRecord odd;
    // The C++ escapes put one backslash, a real line feed and a real carriage return into the
    // name. The '=' must stay part of the value, and the emoji needs two UTF-16 units, so it also
    // tests the conversion to UTF-8 and back.
    odd.name = u"/tmp/a\\b\nc\rd=e ő 😀.php"_s;
    odd.typeCode = 13000;
    odd.format = {QByteArrayLiteral("iso-8859-2"), false, LineEnd::Cr};
    QTest::newRow("path with backslash, line breaks, '=' and non-ASCII") << odd;

    RecoveryRecord table;
    // The name stays empty here, and such a record must still be read back.
    table.kind = RecoveryKind::Table;
    QTest::newRow("table without a file") << table;
}

void TestRecoveryFile::recordRoundTrip()
{
    QFETCH(RecoveryRecord, record);
    const QByteArray bytes = recoveryRecordBytes(record);
    QVERIFY(bytes.startsWith(header()));
    // One record per line: a line break in a path must not start a new key.
    QCOMPARE(bytes.count('\n'), 10);
    const std::optional<RecoveryRecord> back = parseRecoveryRecord(bytes);
    QVERIFY(back);
    QVERIFY(*back == record);
}

void TestRecoveryFile::damagedRecordIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = header() + "kind=document\nname=/a.html\n";
    // The base record must be accepted by itself; otherwise the rows that append one bad line to
    // it would be refused for the wrong reason and prove nothing.
    QVERIFY(parseRecoveryRecord(good));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no header") << QByteArray("kind=document\nname=/a.html\n");
    QTest::newRow("later version") << QByteArray("HTML-pelvo recovery 2\nkind=document\nname=/a.html\n");
    QTest::newRow("version not a number") << QByteArray("HTML-pelvo recovery 1x\nkind=document\nname=/a\n");
    QTest::newRow("cut short before the name") << QByteArray(header() + "kind=document\n");
    QTest::newRow("unknown kind") << QByteArray(header() + "kind=picture\nname=/a\n");
    QTest::newRow("line without '='") << QByteArray(good + "caret\n");
    QTest::newRow("key twice") << QByteArray(good + "caret=1\ncaret=2\n");
    // After C++ unescaping the line ends in a single backslash with nothing after it to complete
    // the escape.
    QTest::newRow("dangling escape") << QByteArray(header() + "kind=document\nname=/a\\\n");
    QTest::newRow("unknown escape") << QByteArray(header() + "kind=document\nname=/a\\t\n");
    QTest::newRow("invalid UTF-8 in the name") << QByteArray(header() + "kind=document\nname=/\xff\xfe\n");
    QTest::newRow("negative caret") << QByteArray(good + "caret=-1\n");
    // Twenty nines exceed even an unsigned 64-bit integer, so the number must be refused and not
    // wrapped or cut to some valid position.
    QTest::newRow("caret beyond any text") << QByteArray(good + "caret=99999999999999999999\n");
    QTest::newRow("caret with a sign") << QByteArray(good + "caret=+5\n");
    QTest::newRow("offers not a number") << QByteArray(good + "offers=x\n");
    QTest::newRow("flag other than 0 or 1") << QByteArray(good + "unnamed=2\n");
    QTest::newRow("unknown line end") << QByteArray(good + "lineend=crcr\n");
    QTest::newRow("encoding with a space") << QByteArray(good + "encoding=utf 8\n");
    QTest::newRow("empty encoding") << QByteArray(good + "encoding=\n");
    // An unknown key alone is accepted, as the hand-edited record shows, so it is the size of over
    // 70000 bytes that has to cause the refusal.
    QTest::newRow("huge") << QByteArray(good + "x=" + QByteArray(70000, 'a') + "\n");
    // The 25 bytes are three of noise and the 22 of a valid header line. The explicit length keeps
    // the leading zero byte, and a header that is not at the very start does not count.
    QTest::newRow("binary noise") << QByteArray("\x00\x01\x02HTML-pelvo recovery 1\n", 25);
}

void TestRecoveryFile::damagedRecordIsRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!parseRecoveryRecord(bytes));
}

void TestRecoveryFile::handEditedRecordIsRead()
{
    // Saved by an editor with CR LF, an unknown key of a later program, blank lines, defaults for the rest.
    const std::optional<RecoveryRecord> record = parseRecoveryRecord(
        "HTML-pelvo recovery 1\r\nkind=document\r\n\r\nname=/w/a.htm\r\ncolour=blue\r\nlineend=lf\r\n"_ba);
    QVERIFY(record);
    QCOMPARE(record->name, u"/w/a.htm"_s);
    // The file names no encoding, caret or offers, so this and the two number checks below show
    // the values the parser fills in.
    QCOMPARE(record->format.encoding, QByteArrayLiteral("windows-1250"));
    QVERIFY(record->format.lineEnd == LineEnd::Lf);
    QCOMPARE(record->caret, 0);
    QCOMPARE(record->offers, 0);
}

void TestRecoveryFile::liveOwnersFolderIsNotOffered()
{
    QTemporaryDir root;
    RecoveryFolders running(root.path());
    QVERIFY(running.open());
    RecoveryRecord record;
    record.name = u"/a.html"_s;
    QVERIFY(RecoveryFolders::writeEntry(running.ownFolder(), u"1"_s, record, "text"));

    // A second copy running at the same time sees a live owner (even one whose lock file is old).
    RecoveryFolders other(root.path());
    QVERIFY(other.open());
    QVERIFY(other.ownFolder() != running.ownFolder());
    // The running object stays alive to the end of the test and so keeps its lock; its entry is
    // complete and would be offered if the lock were ignored.
    QVERIFY(other.claimAbandoned().isEmpty());
    QVERIFY(QFile::exists(running.ownFolder() + u"/1.rec"_s));
}

void TestRecoveryFile::endedOwnersFolderIsOffered()
{
    QTemporaryDir root;
    const QString killed = root.filePath(u"111-dead"_s);
    const QString noLock = root.filePath(u"222-nolock"_s);
    QVERIFY(QDir().mkpath(killed));
    // This folder gets no lock file at all, which must count as abandoned too.
    QVERIFY(QDir().mkpath(noLock));
    QVERIFY(!lockOfEndedCopy(killed).isEmpty());

    RecoveryRecord doc;
    doc.name = u"/w/index.html"_s;
    RecoveryRecord table;
    table.kind = RecoveryKind::Table;
    QVERIFY(RecoveryFolders::writeEntry(killed, u"10"_s, doc, "ten"));
    // The ids 10 and 2 are written in this order on purpose: numeric sorting gives 2 before 10,
    // while sorting as text would give 10 first.
    QVERIFY(RecoveryFolders::writeEntry(killed, u"2"_s, table, "two"));
    QVERIFY(RecoveryFolders::writeEntry(noLock, u"1"_s, doc, "one"));
    // Not offered: a damaged record, and a record whose text is missing.
    writeFile(killed + u"/3.rec"_s, "garbage");
    writeFile(killed + u"/3.txt"_s, "three");
    QVERIFY(RecoveryFolders::writeEntry(killed, u"4"_s, doc, "four"));
    // writeEntry() made both 4.rec and 4.txt; removing the text leaves a valid record with nothing
    // to restore.
    QFile::remove(killed + u"/4.txt"_s);

    RecoveryFolders next(root.path());
    QVERIFY(next.open());
    const QList<RecoveryEntry> entries = next.claimAbandoned();
    QStringList ids;
    for (const RecoveryEntry &e : entries) {
        QByteArray text;
        QVERIFY(RecoveryFolders::readText(e, &text));
        // Folder, id and text are joined into one string, such as "111-dead:2=two", so a single
        // comparison checks the order, the ids and that each record is paired with its own text.
        ids << QDir(e.folder).dirName() + u':' + e.id + u'=' + QString::fromLatin1(text);
    }
    QCOMPARE(ids, (QStringList{u"111-dead:2=two"_s, u"111-dead:10=ten"_s, u"222-nolock:1=one"_s}));
    QVERIFY(entries.at(0).record.kind == RecoveryKind::Table);

    // Claimed: a third copy starting now does not offer them again.
    RecoveryFolders third(root.path());
    QVERIFY(third.open());
    QVERIFY(third.claimAbandoned().isEmpty());
    // The damaged record stays for a person to look at.
    QVERIFY(QFile::exists(killed + u"/3.rec"_s));
}

void TestRecoveryFile::releasedEntriesStayForTheNextStart()
{
    QTemporaryDir root;
    const QString killed = root.filePath(u"1-dead"_s);
    QVERIFY(QDir().mkpath(killed));
    RecoveryRecord doc;
    doc.name = u"Névtelen 1"_s;
    doc.unnamed = true;
    QVERIFY(RecoveryFolders::writeEntry(killed, u"1"_s, doc, "x"));
    {
        // The block ends the first copy before the second starts, as one run of the program after
        // another.
        RecoveryFolders first(root.path());
        QVERIFY(first.open());
        QList<RecoveryEntry> entries = first.claimAbandoned();
        QCOMPARE(entries.size(), 1);
        entries[0].record.offers = 1;
        // Only the record is written again, with the raised offer count; the text beside it has to
        // survive for the entry to be offered later.
        QVERIFY(RecoveryFolders::writeRecord(entries[0]));
        // Releasing gives up the claim but leaves the entry on disk. Removing the own folder next
        // must not touch the claimed one.
        first.releaseClaimed();
        first.removeOwnFolder();
    }
    RecoveryFolders second(root.path());
    QVERIFY(second.open());
    const QList<RecoveryEntry> entries = second.claimAbandoned();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].record.offers, 1);
    QCOMPARE(entries[0].record.name, u"Névtelen 1"_s);
}

void TestRecoveryFile::emptyAbandonedFolderIsRemoved()
{
    QTemporaryDir root;
    const QString killed = root.filePath(u"1-dead"_s);
    QVERIFY(QDir().mkpath(killed));
    QVERIFY(!lockOfEndedCopy(killed).isEmpty());
    RecoveryFolders next(root.path());
    QVERIFY(next.open());
    // The folder holds nothing but the lock file of the ended copy. The claim finds no entry to
    // offer and deletes the folder as part of the same call.
    QVERIFY(next.claimAbandoned().isEmpty());
    QVERIFY(!QFileInfo::exists(killed));
}

void TestRecoveryFile::cleanExitRemovesOwnFolderOnly()
{
    QTemporaryDir root;
    RecoveryFolders other(root.path());
    QVERIFY(other.open());
    RecoveryRecord doc;
    doc.name = u"/a"_s;
    QVERIFY(RecoveryFolders::writeEntry(other.ownFolder(), u"1"_s, doc, "a"));

    RecoveryFolders mine(root.path());
    QVERIFY(mine.open());
    QVERIFY(RecoveryFolders::writeEntry(mine.ownFolder(), u"1"_s, doc, "b"));
    // The path is kept before the removal, so the check below does not depend on what ownFolder()
    // returns afterwards.
    const QString own = mine.ownFolder();
    mine.removeOwnFolder();
    QVERIFY(!QFileInfo::exists(own));
    // The other copy is still running under the same root, so its text must outlive this exit.
    QVERIFY(QFile::exists(other.ownFolder() + u"/1.txt"_s));
}

// Creates a QCoreApplication without a GUI, so the tests with processes and lock files run without
// a display.
QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recoveryfile.moc"
