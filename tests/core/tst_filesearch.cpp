// The find-in-files search: which names a pattern takes, the hits of a text in files of every encoding the
// editor reads (with the line numbers the editor shows), and a folder search with its subfolders, the
// files it must never open and its stop.

#include "filesearch.h"
#include "windows1250.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Line:column of each hit, for compact tables.
using Places = QStringList;

// Tests the file search from its smallest part upwards: name patterns, then hits in a byte array,
// then whole folder trees on disk. The byte tests call searchBytes() directly and compare places
// written as line:column, lines counted from 1 and columns from 0. The folder tests give
// FileSearch::run() a folder, patterns, text, case flag and subfolder flag, and collect its
// signals with spies that must be attached before the run. The run is over when the call returns,
// so the spies are read at once, without an event loop.
class TestFileSearch : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
    void hitsInEncodings_data();
    void hitsInEncodings();
    void matchIsTheDecodedText();
    void folderSearch();
    void nameOnlySearchListsFiles();
    void stopEndsTheSearch();
};

void TestFileSearch::patterns_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty takes all") << QString() << u"a.txt"_s << true;
    QTest::newRow("star") << u"*"_s << u"noext"_s << true;
    QTest::newRow("extension") << u"*.html"_s << u"index.html"_s << true;
    QTest::newRow("letter case of the name") << u"*.html"_s << u"INDEX.HTML"_s << true;
    // The pattern has to cover the name to its end: *.htm fits the first nine characters of
    // index.html, but the final l is left over.
    QTest::newRow("whole name, not a part") << u"*.htm"_s << u"index.html"_s << false;
    QTest::newRow("semicolon list") << u"*.css; *.js"_s << u"a.js"_s << true;
    QTest::newRow("comma list") << u"*.css,*.js"_s << u"a.css"_s << true;
    // Two blanks in a row leave an empty piece between them. It must not count as the empty
    // pattern that takes all names, or a.php would match.
    QTest::newRow("blank list") << u"*.css  *.js"_s << u"a.php"_s << false;
    QTest::newRow("question mark") << u"a?.txt"_s << u"ab.txt"_s << true;
    QTest::newRow("dot is no wildcard") << u"a.txt"_s << u"abtxt"_s << false;
    // Letter case is ignored beyond ASCII too: ő in the pattern takes Ő in the name.
    QTest::newRow("accented name") << u"ő*.html"_s << u"Őszi.html"_s << true;
}

void TestFileSearch::patterns()
{
    QFETCH(QString, patterns);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(nameMatches(name, namePatternList(patterns)), matches);
}

void TestFileSearch::hitsInEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<Places>("places");

    const QString hungarian = u"első sor\r\nárvíztűrő tükörfúrógép\r\nÁRVÍZTŰRŐ\r\n"_s;
    QTest::newRow("windows-1250") << toWindows1250(hungarian) << u"árvíztűrő"_s << false
                                  << Places{u"2:0"_s, u"3:0"_s};
    QTest::newRow("windows-1250, case sensitive")
        << toWindows1250(hungarian) << u"árvíztűrő"_s << true << Places{u"2:0"_s};
    // Columns count characters, not bytes. The first word has 9 letters and a blank follows, so
    // the hit is at 10; in UTF-8 bytes it would be 14, as four of those letters take two bytes
    // each.
    QTest::newRow("utf-8") << hungarian.toUtf8() << u"tükör"_s << false << Places{u"2:10"_s};
    // The byte order mark belongs to no line, so the first word still starts at column 0.
    QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF") + hungarian.toUtf8() << u"első"_s << false
                                    << Places{u"1:0"_s};
    QTest::newRow("declared iso-8859-2") << QByteArray("<meta charset=\"iso-8859-2\">\n\xF5r\xFC l\xE9t\n")
                                         << u"őrü"_s << false << Places{u"2:0"_s};
    QTest::newRow("LF lines") << QByteArray("a\nb\nxx b\n") << u"b"_s << true << Places{u"2:0"_s, u"3:3"_s};
    QTest::newRow("CR lines") << QByteArray("a\rb\rb\r") << u"b"_s << true << Places{u"2:0"_s, u"3:0"_s};
    QTest::newRow("mixed line ends count as the editor shows them")
        << QByteArray("a\r\nb\nc\rd") << u"d"_s << true << Places{u"4:0"_s};
    QTest::newRow("several in one line")
        << QByteArray("abab ab") << u"ab"_s << true << Places{u"1:0"_s, u"1:2"_s, u"1:5"_s};
    QTest::newRow("last line without end") << QByteArray("x\r\ny") << u"y"_s << true << Places{u"2:0"_s};
    // The length 8 is given because the array would otherwise end at the zero byte and hold just
    // "ab", a plain text with a hit. With the zero byte inside, the content is not searched.
    QTest::newRow("binary file") << QByteArray("ab\0cd ab", 8) << u"ab"_s << true << Places{};
    // An empty text gives no hit within bytes; in a folder search it means listing the files by
    // name instead.
    QTest::newRow("no text, no hit") << QByteArray("ab") << QString() << true << Places{};
}

void TestFileSearch::hitsInEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(Places, places);
    Places found;
    for (const FileSearchHit &hit : searchBytes(bytes, u"/f"_s, text, caseSensitive))
        found << u"%1:%2"_s.arg(hit.line).arg(hit.column);
    // The order counts as well: hits must come from top to bottom and from left to right.
    QCOMPARE(found, places);
}

void TestFileSearch::matchIsTheDecodedText()
{
    const QList<FileSearchHit> hits =
        searchBytes(toWindows1250(u"<p>Őszi szél</p>\r\n"_s), u"/site/a.html"_s, u"SZÉL"_s, false);
    // Has to stand before first(), which needs a list that is not empty.
    QCOMPARE(hits.size(), 1);
    const FileSearchHit &hit = hits.first();
    QCOMPARE(hit.path, u"/site/a.html"_s);
    // Column and length index into lineText, not into the file's bytes. Here <p> takes 3
    // characters, Őszi 4 and the blank 1, so the hit starts at 8 with length 4, in the file's own
    // letter case.
    QCOMPARE(hit.lineText.mid(hit.column, hit.length), u"szél"_s);
    QCOMPARE(hit.lineText, u"<p>Őszi szél</p>"_s);
}

// Makes the parent folders too, so a test can name a deep path directly. If the open fails,
// QVERIFY marks the test as failed but returns from this helper alone.
static void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Flattens the batches of all signals into "path:line" entries. Paths are made relative because
// the temporary folder's name changes from run to run, and sorting makes the result independent of
// the order in which the folders are walked.
static QStringList hitFiles(QSignalSpy &spy, const QString &base)
{
    QStringList files;
    for (const QList<QVariant> &signal : std::as_const(spy))
        for (const FileSearchHit &hit : signal.at(0).value<QList<FileSearchHit>>())
            files << QDir(base).relativeFilePath(hit.path) + u':' + QString::number(hit.line);
    files.sort();
    return files;
}

void TestFileSearch::folderSearch()
{
    QTemporaryDir dir;
    const QString base = dir.path();
    write(base + u"/index.html"_s, "<p>kereso</p>\r\n");
    write(base + u"/style.css"_s, "/* kereso */");
    write(base + u"/sub/deep/page.HTML"_s, "\n\nkereso");
    write(base + u"/sub/other.html"_s, "nothing here");
    write(base + u"/.hidden/secret.html"_s, "kereso");
    // A FIFO would block a reader for ever; a link to a folder above would never end.
    QCOMPARE(mkfifo(QFile::encodeName(base + u"/sub/pipe.html"_s).constData(), 0600), 0);
    // Following this link would reach the same files again as sub/loop/index.html and so on, which
    // would show up as extra entries in the lists below.
    QVERIFY(QFile::link(base, base + u"/sub/loop"_s));

    // The expected lists are in sorted order, as hitFiles() returns them. The file in .hidden
    // contains the word and fits *.html but is in no list: hidden folders are left out.
    struct Case
    {
        QString patterns;
        bool subfolders;
        QStringList expected;
    } cases[] = {
        {u"*.html"_s, true, {u"index.html:1"_s, u"sub/deep/page.HTML:3"_s}},
        {u"*.html; *.css"_s, true, {u"index.html:1"_s, u"style.css:1"_s, u"sub/deep/page.HTML:3"_s}},
        {u"*.html"_s, false, {u"index.html:1"_s}},
    };
    for (const Case &c : cases) {
        // A new search with new spies for each case, so that signals of the case before are not
        // counted again.
        FileSearch search;
        QSignalSpy hits(&search, &FileSearch::hitsFound);
        QSignalSpy finished(&search, &FileSearch::finished);
        search.run({base, c.patterns, u"kereso"_s, false, c.subfolders});
        QCOMPARE(finished.size(), 1);
        // The second argument of finished tells whether the search was stopped; a search that ran
        // to its end gives false.
        QCOMPARE(finished.first().at(1).toBool(), false);
        QCOMPARE(hitFiles(hits, base), c.expected);
    }
}

void TestFileSearch::nameOnlySearchListsFiles()
{
    QTemporaryDir dir;
    write(dir.path() + u"/a.js"_s, "x");
    write(dir.path() + u"/b.txt"_s, "x");
    QCOMPARE(mkfifo(QFile::encodeName(dir.path() + u"/c.js"_s).constData(), 0600), 0);
    FileSearch search;
    QSignalSpy hits(&search, &FileSearch::hitsFound);
    search.run({dir.path(), u"*.js"_s, QString(), false, true});
    QCOMPARE(hitFiles(hits, dir.path()), QStringList{u"a.js:0"_s});
}

void TestFileSearch::stopEndsTheSearch()
{
    QTemporaryDir dir;
    for (int i = 0; i < 200; ++i)
        write(dir.path() + u"/f%1.txt"_s.arg(i), "talalat");
    FileSearch search;
    QSignalSpy hits(&search, &FileSearch::hitsFound);
    QSignalSpy finished(&search, &FileSearch::finished);
    // The user presses "Leállítás" as the first progress shows.
    connect(&search, &FileSearch::progress, &search, [&search] { search.stop(); });
    // The lambda runs inside this call, since sender and receiver live in the same thread, so
    // stop() arrives while the files are still being walked.
    search.run({dir.path(), QString(), u"talalat"_s, false, true});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(1).toBool(), true);
    // All 200 files contain the word, so a handful of signals proves that the walk broke off
    // early. A few are allowed because files may be done before the first progress is reported.
    QVERIFY2(hits.size() < 5, qPrintable(QString::number(hits.size())));

    // The next search starts afresh.
    hits.clear();
    finished.clear();
    // Without this the lambda would stop the second run too.
    disconnect(&search, &FileSearch::progress, nullptr, nullptr);
    search.run({dir.path(), QString(), u"talalat"_s, false, true});
    QCOMPARE(finished.first().at(1).toBool(), false);
    // The spy counts signals, not hits: one for each file. The full 200 also show that the earlier
    // stop() does not linger into a new run.
    QCOMPARE(hits.size(), 200);
}

QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_filesearch.moc"
