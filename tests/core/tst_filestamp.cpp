// Telling a file's new content from a touch, new permissions or the same bytes written again, for files
// small enough to hash and for larger ones.

#include "filestamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

enum Step
{
    Touch,          // a new modification time only
    SameBytes,      // the same bytes written again, with a new time
    OtherSameSize,  // other bytes of the same length, with a new time
    OtherSameTime,  // other bytes of the same length, the old time put back
    Longer,         // one byte more
    Permissions,    // read-only now
    Remove,         // deleted
    RemoveAndWrite, // deleted and written again with other bytes
};

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void setTime(const QString &path, const QDateTime &time)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestFileStamp : public QObject
{
    Q_OBJECT

private slots:
    void compareWithDisk_data();
    void compareWithDisk();
    void missingFileStaysMissing();
};

void TestFileStamp::compareWithDisk_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("change");

    const qint64 small = 1000;
    const qint64 large = FileStamp::HashLimit + 1;
    const int none = int(DiskChange::None), changed = int(DiskChange::Changed);
    QTest::newRow("touched") << small << int(Touch) << none;
    QTest::newRow("same bytes") << small << int(SameBytes) << none;
    QTest::newRow("other bytes, same size") << small << int(OtherSameSize) << changed;
    QTest::newRow("other bytes, time put back") << small << int(OtherSameTime) << changed;
    QTest::newRow("longer") << small << int(Longer) << changed;
    QTest::newRow("permissions") << small << int(Permissions) << none;
    QTest::newRow("removed") << small << int(Remove) << int(DiskChange::Deleted);
    QTest::newRow("removed and written") << small << int(RemoveAndWrite) << changed;
    // Too large to hash: the modification time decides.
    QTest::newRow("large, touched") << large << int(Touch) << changed;
    QTest::newRow("large, other bytes") << large << int(OtherSameSize) << changed;
    QTest::newRow("large, longer") << large << int(Longer) << changed;
    QTest::newRow("large, permissions") << large << int(Permissions) << none;
}

void TestFileStamp::compareWithDisk()
{
    QFETCH(qint64, size);
    QFETCH(int, step);
    QFETCH(int, change);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"lap.html"_s);
    const QByteArray bytes(size, 'a');
    write(path, bytes);
    const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
    setTime(path, time);
    FileStamp known = FileStamp::take(path);
    QCOMPARE(known.hash.isEmpty(), size > FileStamp::HashLimit);
    // Taken a while before the step (the file system's clock may not move between the two here).
    known.metadataChanged = known.metadataChanged.addSecs(-1);

    QByteArray other = bytes;
    other[0] = 'b';
    switch (Step(step)) {
    case Touch:
        setTime(path, time.addSecs(10));
        break;
    case SameBytes:
        write(path, bytes);
        setTime(path, time.addSecs(10));
        break;
    case OtherSameSize:
        write(path, other);
        setTime(path, time.addSecs(10));
        break;
    case OtherSameTime:
        write(path, other);
        setTime(path, time);
        break;
    case Longer:
        write(path, bytes + 'a');
        break;
    case Permissions:
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        break;
    case Remove:
        QVERIFY(QFile::remove(path));
        break;
    case RemoveAndWrite:
        QVERIFY(QFile::remove(path));
        write(path, other);
        break;
    }
    if (QTest::currentTestFailed()) return;

    FileStamp now;
    QCOMPARE(int(pelvo::compareWithDisk(known, path, &now)), change);
    if (change == int(DiskChange::None)) {
        // Kept as the new reference, it gives no change again, and no read is needed for that.
        QCOMPARE(now.hash, known.hash);
        FileStamp again;
        QCOMPARE(pelvo::compareWithDisk(now, path, &again), DiskChange::None);
        QVERIFY(again.sameStat(now));
    }
}

void TestFileStamp::missingFileStaysMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nincs.html"_s);
    const FileStamp known = FileStamp::take(path);
    QVERIFY(!known.exists);
    FileStamp now;
    QCOMPARE(pelvo::compareWithDisk(known, path, &now), DiskChange::None);
    write(path, "x");
    QCOMPARE(pelvo::compareWithDisk(known, path, &now), DiskChange::Changed);
}

QTEST_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
