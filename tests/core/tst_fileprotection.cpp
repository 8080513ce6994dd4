// Write protection on real permission bits: what counts as protected (the owner's write bit, as the save
// path sees it), what ticking and unticking change, and that nothing but the bits changes. The tests run
// as root, where no bit stops a write: they read the bits, never a failing write.

#include "fileprotection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pelvo;

namespace {
mode_t modeOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}
ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}
bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
} // namespace

class TestFileProtection : public QObject
{
    Q_OBJECT
private slots:
    void protectionFollowsTheOwnersWriteBit_data();
    void protectionFollowsTheOwnersWriteBit();
    void settingChangesOnlyTheWriteBits_data();
    void settingChangesOnlyTheWriteBits();
    void noFileIsNeverProtectedAndNeverMade();
};

void TestFileProtection::protectionFollowsTheOwnersWriteBit_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("protectedFile");
    QTest::newRow("rw-r--r--") << 0644u << false;
    QTest::newRow("r--r--r--") << 0444u << true;
    // Others may write, the owner may not: the save path still asks before writing.
    QTest::newRow("r--rw-rw-") << 0466u << true;
    QTest::newRow("-w-------") << 0200u << false;
    QTest::newRow("---------") << 0000u << true;
}

void TestFileProtection::protectionFollowsTheOwnersWriteBit()
{
    QFETCH(uint, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lap.html"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(setMode(path, mode));
    QTEST(isWriteProtected(path), "protectedFile");
}

void TestFileProtection::settingChangesOnlyTheWriteBits_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<uint>("after");
    QTest::newRow("protect rw-r--r--") << 0644u << true << 0444u;
    QTest::newRow("protect rw-rw-rw-") << 0666u << true << 0444u;
    QTest::newRow("protect keeps the execute bits") << 0775u << true << 0555u;
    QTest::newRow("protect an already protected file") << 0440u << true << 0440u;
    QTest::newRow("lift r--r--r--") << 0444u << false << 0644u;
    QTest::newRow("lift gives the owner alone the write bit") << 0440u << false << 0640u;
    QTest::newRow("lift keeps the execute bits") << 0555u << false << 0755u;
    QTest::newRow("lift on a writable file") << 0664u << false << 0664u;
}

void TestFileProtection::settingChangesOnlyTheWriteBits()
{
    QFETCH(uint, before);
    QFETCH(bool, on);
    QFETCH(uint, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lap.html"));
    const QByteArray bytes("<P>tartalom</P>\r\n");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(setMode(path, before));
    const ino_t inode = inodeOf(path);

    QString error;
    QVERIFY2(setWriteProtected(path, on, &error), qPrintable(error));
    QCOMPARE(uint(modeOf(path)), after);
    QCOMPARE(isWriteProtected(path), on);
    // The same file, neither replaced nor renamed, with the same bytes; no other file appeared.
    QCOMPARE(inodeOf(path), inode);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("lap.html")});
}

void TestFileProtection::noFileIsNeverProtectedAndNeverMade()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nincs.html"));
    QVERIFY(!isWriteProtected(missing));
    QString error;
    QVERIFY(!setWriteProtected(missing, true, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
    // A folder is no document file either.
    QVERIFY(!setWriteProtected(dir.path(), true));
    QVERIFY(QFileInfo(dir.path()).isWritable());
}

QTEST_GUILESS_MAIN(TestFileProtection)
#include "tst_fileprotection.moc"
