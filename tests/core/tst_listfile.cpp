// The program's list files: Windows-1250 text, CR LF, read whole, written atomically.

#include "listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Checks the list file functions against exact bytes: one group writes raw bytes and reads them as
// lines, another writes lines and looks at the bytes, and a third sends lines both ways. Text that
// fits Windows-1250 is stored in it; otherwise the whole list goes out as UTF-8 behind a byte
// order mark, which the reader recognises. The failure tests require that an unsuccessful write
// reports an error and leaves what was there untouched. All tests share one temporary folder, so
// each uses file names of its own. This helper and readBytes go round the code under test, so that
// a mistake in it cannot hide itself.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so a check for
// emptiness needs a separate look at the write's result or at the file's existence.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test uses one object for all slots, so files made by one test are still there for the next.
class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readMissingOrUnreadable();
    void readGarbageNeverFails();
    void readVeryLongLine();
    void readFixture();
    void write_data();
    void write();
    void roundTrip_data();
    void roundTrip();
    void writeReplacesOldContent();
    void writeFailure_data();
    void writeFailure();
    void failedWriteKeepsOldFile();
    void writeOrDelete();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Removed with its content when the test object is destroyed, and not between tests or rows.
    QTemporaryDir m_dir;
};

void TestListFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    // 0xF6 is "ö" in Latin-1 too; the rows with 0xF5, which has to become "ő", tell Windows-1250
    // apart from it.
    QTest::newRow("CR LF") << QByteArray("alma\r\nk\xf6rte\r\n") << QStringList{u"alma"_s, u"körte"_s};
    QTest::newRow("LF only") << QByteArray("alma\nk\xf6rte\n") << QStringList{u"alma"_s, u"körte"_s};
    QTest::newRow("CR only") << QByteArray("alma\rk\xf6rte\r") << QStringList{u"alma"_s, u"körte"_s};
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd")
                                     << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    // The last line counts even without a line break, and a final break does not add an empty line
    // after it.
    QTest::newRow("no final line break")
        << QByteArray("egy\r\nkett\xf5") << QStringList{u"egy"_s, u"kettő"_s};
    QTest::newRow("single line no break") << QByteArray("x") << QStringList{u"x"_s};
    // One break ends one empty line, so this is a list of one entry, unlike the empty file.
    QTest::newRow("only a line break") << QByteArray("\r\n") << QStringList{QString()};
    QTest::newRow("empty lines inside kept")
        << QByteArray("a\r\n\r\n\r\nb\r\n") << QStringList{u"a"_s, QString(), QString(), u"b"_s};
    // Only CR followed by LF is a pair. In the other order the LF ends "a" and the CR ends an
    // empty line.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("trailing blanks kept") << QByteArray(" a \r\n\t\r\n") << QStringList{u" a "_s, u"\t"_s};
    QTest::newRow("restore list line")
        << QByteArray("1234/home/u/lap/index.html\r\n") << QStringList{u"1234/home/u/lap/index.html"_s};
    QTest::newRow("Hungarian letters")
        << QByteArray("\xe1\xe9\xed\xf3\xf6\xf5\xfa\xfc\xfb\r\n\xc1\xc9\xcd\xd3\xd6\xd5\xda\xdc\xdb\r\n")
        << QStringList{u"áéíóöőúüű"_s, u"ÁÉÍÓÖŐÚÜŰ"_s};
    // The literal is split after the mark because the hex escape would swallow the "1" and "2"
    // that follow.
    QTest::newRow("UTF-8 after a byte order mark")
        << QByteArray("\xef\xbb\xbf"
                      "12/home/u/\xd0\x94\xd0\xbe\xd0\xba/y.html\r\n/home/\xc5\x91\r\n")
        << QStringList{u"12/home/u/Док/y.html"_s, u"/home/ő"_s};
    QTest::newRow("byte order mark only") << QByteArray("\xef\xbb\xbf") << QStringList();
    // An old list whose first line begins with the letters of those three bytes.
    QTest::newRow("byte order mark, then not UTF-8")
        << QByteArray("\xef\xbb\xbfk\xf6rte\r\n") << QStringList{u"ď»żkörte"_s};
}

void TestListFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString p = path(QStringLiteral("read.txt"));
    QVERIFY(writeBytes(p, bytes));
    QCOMPARE(readListFile(p), lines);
}

// Nothing to read gives an empty list and no error, so a caller cannot tell a missing file from an
// empty one.
void TestListFile::readMissingOrUnreadable()
{
    QCOMPARE(readListFile(path(QStringLiteral("nincs.txt"))), QStringList());
    QCOMPARE(readListFile(path(QStringLiteral("nincs/se.txt"))), QStringList());
    QCOMPARE(readListFile(QString()), QStringList());
    const QString folder = path(QStringLiteral("mappa.txt"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(readListFile(folder), QStringList());
}

void TestListFile::readGarbageNeverFails()
{
    // Every byte value, NUL and the five bytes Windows-1250 leaves undefined included.
    QByteArray all;
    // The counters are int because a one-byte counter would wrap before reaching 256 and the loop
    // would not end. The text begins with NUL, so it is not taken for a byte order mark.
    for (int rep = 0; rep < 3; ++rep)
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
    const QString p = path(QStringLiteral("garbage.txt"));
    QVERIFY(writeBytes(p, all));
    const QStringList lines = readListFile(p);
    // Per repetition: 0x0A ends a line, 0x0D ends one (it is not followed by 0x0A).
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0).size(), 10);                   // bytes 0..9
    QCOMPARE(lines.at(1), u"\x0b\x0c"_s);               // 0x0B 0x0C, then CR
    // 242 bytes from 0x0E to 0xFF and 10 of the next round make 252 characters, one for each byte.
    QCOMPARE(lines.at(2).size(), 256 - 14 + 10);        // 0x0E..0xFF, then 0..9 of the next repetition
    QCOMPARE(lines.at(2).at(0x81 - 0x0e), QChar(0x81)); // an undefined byte is kept as its C1 control

    // What was read writes back byte for byte (line ends become CR LF).
    const QString back = path(QStringLiteral("garbage_back.txt"));
    QVERIFY(writeListFile(back, lines));
    // Each lone LF and lone CR becomes CR LF, and the written file ends in CR LF.
    QByteArray expected = all;
    // The order matters: CR becomes LF first, and then each LF becomes CR LF. The other way round,
    // the inserted CRs would turn into LFs as well.
    expected.replace('\r', '\n');
    expected.replace("\n", "\r\n");
    expected.append("\r\n");
    QCOMPARE(readBytes(back), expected);
}

void TestListFile::readVeryLongLine()
{
    // 3,145,728 bytes without a break, so a reader with a fixed line buffer would split or shorten
    // it.
    const QByteArray line(3 * 1024 * 1024, '\xf5');
    const QString p = path(QStringLiteral("long.txt"));
    QVERIFY(writeBytes(p, line + "\r\nr\xf6vid"));
    const QStringList lines = readListFile(p);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).size(), line.size());
    // Each byte gives one character, so the count of "ő" equals the byte length. QVERIFY keeps a
    // failure from printing the whole line.
    QVERIFY(lines.at(0).count(u'ő') == line.size());
    QCOMPARE(lines.at(1), u"rövid"_s);
}

void TestListFile::readFixture()
{
    // A search history as the Windows program left it.
    const QStringList lines = readListFile(QStringLiteral(PELVO_FIXTURES "/core/keresendok.txt"));
    QCOMPARE(lines, (QStringList{u"<TABLE"_s, u"árvíztűrő tükörfúrógép"_s, QString(), u"ŐÜŰ"_s}));
}

void TestListFile::write_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("one line") << QStringList{u"a"_s} << QByteArray("a\r\n");
    QTest::newRow("last line ends in CR LF too") << QStringList{u"a"_s, u"b"_s} << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty line") << QStringList{QString()} << QByteArray("\r\n");
    // No lines give no bytes, while one empty line gives CR LF; the two stay apart when read back.
    QTest::newRow("empty list writes an empty file") << QStringList() << QByteArray();
    QTest::newRow("Hungarian") << QStringList{u"árvíztűrő"_s, u"TÜKÖRFÚRÓGÉP"_s}
                               << QByteArray("\xe1rv\xedzt\xfbr\xf5\r\nT\xdcK\xd6RF\xdaR\xd3G\xc9P\r\n");
    // The euro sign has a place in Windows-1250, 0x80, so it does not force UTF-8.
    QTest::newRow("euro") << QStringList{u"5 €"_s} << QByteArray("5 \x80\r\n");
    // The counterpart of the garbage test: a byte without a meaning is read as the control
    // character of the same number and has to be written back as that byte.
    QTest::newRow("C1 control keeps its byte") << QStringList{u"a\u0081"_s} << QByteArray("a\x81\r\n");
    // One line that Windows-1250 cannot hold puts the whole list in UTF-8, marked.
    QTest::newRow("outside Windows-1250: UTF-8 with a byte order mark") << QStringList{u"a中b😀c"_s}
                                                                        << QByteArray("\xef\xbb\xbf"
                                                                                      "a\xe4\xb8\xad"
                                                                                      "b\xf0\x9f\x98\x80"
                                                                                      "c\r\n");
    // The encoding is chosen for the file and not for each line: because of the Cyrillic folder,
    // "ő" is written as C5 91 and not as F5.
    QTest::newRow("Cyrillic folder among Hungarian lines")
        << QStringList{u"/home/ő.html"_s, u"7/home/u/Док/y.html"_s}
        << QByteArray("\xef\xbb\xbf/home/\xc5\x91.html\r\n7/home/u/\xd0\x94\xd0\xbe\xd0\xba/y.html\r\n");
    // These characters fit Windows-1250, but as EF BB BF 78 they would be read back as a mark
    // followed by "x". UTF-8 with a real mark in front keeps them.
    QTest::newRow("Windows-1250 that would begin like a byte order mark")
        << QStringList{u"ď»żx"_s} << QByteArray("\xef\xbb\xbf\xc4\x8f\xc2\xbb\xc5\xbcx\r\n");
}

void TestListFile::write()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    const QString p = path(QStringLiteral("write.txt"));
    QString error;
    QVERIFY2(writeListFile(p, lines, &error), qPrintable(error));
    // Compared as hex so that a failure shows the bytes, line ends and mark included.
    QCOMPARE(readBytes(p).toHex(' '), bytes.toHex(' '));
}

void TestListFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Hungarian") << QStringList{u"Árvíztűrő tükörfúrógép"_s, u"/home/ő/Webhelyek/lap.html"_s};
    QTest::newRow("empty lines inside") << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("blank lines") << QStringList{u" "_s, u"  "_s};
    QTest::newRow("Cyrillic folder") << QStringList{u"0/home/u/Документы/y.html"_s, u"/home/u/a.html"_s};
    QTest::newRow("Greek, CJK and emoji") << QStringList{u"Ωμέγα"_s, u"文件"_s, u"😀"_s};
    QTest::newRow("begins like a byte order mark") << QStringList{u"ď»żkörte"_s, u"x"_s};
    // The character itself forces UTF-8, so the file starts with EF BB BF twice; the reader may
    // strip only the first.
    QTest::newRow("begins with a byte order mark character") << QStringList{u"\ufeffx"_s};
    // The lambda is called on the spot to build the 5000 lines inside the row.
    QTest::newRow("many") << [] {
        QStringList l;
        for (int i = 0; i < 5000; ++i)
            l << QStringLiteral("%1 sor ő").arg(i);
        return l;
    }();
}

void TestListFile::roundTrip()
{
    QFETCH(QStringList, lines);
    const QString p = path(QStringLiteral("roundtrip.txt"));
    QVERIFY(writeListFile(p, lines));
    QCOMPARE(readListFile(p), lines);
}

// The old file has 10,000 bytes and the new text 4, so anything left of the old content would
// show.
void TestListFile::writeReplacesOldContent()
{
    const QString p = path(QStringLiteral("replace.txt"));
    QVERIFY(writeBytes(p, QByteArray(10000, 'x')));
    QVERIFY(writeListFile(p, {u"új"_s}));
    QCOMPARE(readBytes(p), QByteArray("\xfaj\r\n"));
}

// Three ways in which the target cannot be created or replaced. The paths lie in the shared
// folder, and writeFailure prepares what they need.
void TestListFile::writeFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("parent is a regular file") << QStringLiteral("sima/hasznaltak.txt");
    QTest::newRow("inside a missing folder") << QStringLiteral("nincsilyen/hasznaltak.txt");
    QTest::newRow("target is a folder") << QStringLiteral("mappa");
}

void TestListFile::writeFailure()
{
    QFETCH(QString, relativePath);
    // Made again for each row: "sima" is a regular file where a path wants a folder, and "mappa" a
    // folder where a file is wanted.
    QVERIFY(writeBytes(path(QStringLiteral("sima")), "régi"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("mappa"))));
    QString error;
    QVERIFY(!writeListFile(path(relativePath), {u"a"_s}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path(QStringLiteral("sima"))), QByteArray("régi"));
    QVERIFY(QFileInfo(path(QStringLiteral("mappa"))).isDir());
    // The writer must not create a missing parent folder by itself.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("nincsilyen"))));
}

void TestListFile::failedWriteKeepsOldFile()
{
#ifdef Q_OS_UNIX
    // The file size limit stops even root: the new text cannot be written, so the old file must survive.
    const QString p = path(QStringLiteral("keresendok.txt"));
    const QByteArray old("r\xe9gi sor\r\n");
    QVERIFY(writeBytes(p, old));

    // Each line takes at least 40 bytes, so the list needs over 80,000, far above the limit of
    // 4096 set below.
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("egy hosszabb sor, hogy ne férjen el: %1").arg(i);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    limited.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool ok = writeListFile(p, lines, &error);
    // The limit and the handler are put back before the checks, because a failing QVERIFY returns
    // at once and would leave the later tests under the limit. For the same reason the result is
    // kept in ok.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(p), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("keresendok.txt*")}, QDir::Files | QDir::Hidden),
             QStringList{u"keresendok.txt"_s});
#else
    // Reported as skipped, so the run does not claim a check that was not made.
    QSKIP("needs a file size limit");
#endif
}

void TestListFile::writeOrDelete()
{
    const QString p = path(QStringLiteral("ugrasok.txt"));
    // With lines in it, the list is written just as writeListFile writes it.
    QVERIFY(writeOrDeleteListFile(p, {u"12"_s, u"340"_s}));
    QCOMPARE(readBytes(p), QByteArray("12\r\n340\r\n"));
    // An empty list deletes the file.
    QVERIFY(writeOrDeleteListFile(p, {}));
    QVERIFY(!QFileInfo::exists(p));
    // ... and is fine when there is nothing to delete.
    QVERIFY(writeOrDeleteListFile(p, {}));
    QVERIFY(!QFileInfo::exists(p));
    // A folder of that name cannot be deleted as a list file.
    const QString folder = path(QStringLiteral("mappa_torol"));
    QVERIFY(QDir().mkpath(folder));
    QString error;
    // Refused with a message, and the folder stays; success here would tell the caller that the
    // old list was gone.
    QVERIFY(!writeOrDeleteListFile(folder, {}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
}

// File access needs no graphical application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
