// Path and name routines, the type code table, the restore-list line and the default template texts.

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

using OptionalNumber = std::optional<qint64>;
// szamertekSzovegbol() reports an error with an empty optional. The declaration makes the type
// known to Qt's meta-type system, so that a data column can hold it.
Q_DECLARE_METATYPE(OptionalNumber)

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void typeCode_data();
    void typeCode();
    void testFile_data();
    void testFile();
    void htmlUtRoutine_data();
    void htmlUtRoutine();
    void drive_data();
    void drive();
    void exists();
    void validFileName_data();
    void validFileName();
    void physicalPlace_data();
    void physicalPlace();
    void replaceChar_data();
    void replaceChar();
    void numberFromText_data();
    void numberFromText();
    void makeFolder();
    void makeFolderFails();
    void binary_data();
    void binary();
    void canonical();
    void restoreLine_data();
    void restoreLine();
    void templates();
    // Stands apart from its test, which comes last in the list; Qt Test finds the data slot by
    // name, so the order does not matter.
    void relativeReferences_data();
    void referenceLeadsToFile_data();
    void referenceLeadsToFile();
    void relativeReferences();

private:
    // One folder serves the whole run and is removed with the test object. What one test leaves is
    // there for the next, so each test has to use names of its own in it.
    QTemporaryDir m_dir;
};

void TestPaths::typeCode_data()
{
    // The codes travel as int, which spares declaring their type to the meta-type system.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::newRow("html") << u"/a/index.html"_s << int(TypeHtml);
    QTest::newRow("HTM upper") << u"/a/INDEX.HTM"_s << int(TypeHtml);
    QTest::newRow("js") << u"/a/s.js"_s << int(TypeJavaScript);
    QTest::newRow("php") << u"/a/p.php"_s << int(TypePhp);
    QTest::newRow("php3") << u"/a/p.php3"_s << int(TypePhp);
    QTest::newRow("phtml") << u"/a/p.PHTML"_s << int(TypePhp);
    QTest::newRow("inc") << u"/a/p.inc"_s << int(TypePhp);
    QTest::newRow("css") << u"/a/s.css"_s << int(TypeCss);
    QTest::newRow("java") << u"/a/A.java"_s << int(TypeJava);
    QTest::newRow("xml") << u"/a/d.xml"_s << int(TypeXml);
    QTest::newRow("tbl") << u"/a/t.tbl"_s << int(TypeTable);
    QTest::newRow("txt") << u"/a/t.txt"_s << int(TypeOther);
    QTest::newRow("no extension") << u"/a/README"_s << int(TypeOther);
    // Only a dot after the last slash begins an extension; here it belongs to the folder, and
    // README has none.
    QTest::newRow("dot only in folder") << u"/a.html/README"_s << int(TypeOther);
    QTest::newRow("last extension counts") << u"/a/x.html.bak"_s << int(TypeOther);
    QTest::newRow("two extensions") << u"/a/x.tar.php"_s << int(TypePhp);
    // A caption in the form given to unnamed documents goes through the same routine and gets the
    // code for other files.
    QTest::newRow("unnamed caption") << u"Névtelen 3"_s << int(TypeOther);
    QTest::newRow("empty") << QString() << int(TypeOther);
    QTest::newRow("trailing dot") << u"/a/x."_s << int(TypeOther);
    QTest::newRow("Hungarian name") << u"/a/őz.Html"_s << int(TypeHtml);
}

void TestPaths::typeCode()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QCOMPARE(int(typeCodeForPath(path)), code);
}

void TestPaths::testFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    const QString temp = u"html-pelvo_temp(törölheted).html"_s;
    QTest::newRow("HTML keeps html") << temp << int(TypeHtml) << temp;
    QTest::newRow("PHP") << temp << int(TypePhp) << u"html-pelvo_temp(törölheted).php"_s;
    QTest::newRow("Java") << temp << int(TypeJava) << u"html-pelvo_temp(törölheted).java"_s;
    QTest::newRow("XML") << temp << int(TypeXml) << u"html-pelvo_temp(törölheted).xml"_s;
    // The type decides the new extension, whatever the stored one was, and for a table file that
    // is html: a.php becomes a.html.
    QTest::newRow("table file is shown as HTML") << u"a.php"_s << int(TypeTable) << u"a.html"_s;
    // Only what follows the last dot is exchanged, so the v1 in the middle stays. Without a dot,
    // as in the next row, the extension is added.
    QTest::newRow("only the last extension") << u"proba.v1.htm"_s << int(TypePhp) << u"proba.v1.php"_s;
    QTest::newRow("no dot") << u"proba"_s << int(TypeXml) << u"proba.xml"_s;
}

void TestPaths::testFile()
{
    QFETCH(QString, stored);
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(testFileName(stored, type), name);
}

void TestPaths::htmlUtRoutine_data()
{
    QTest::addColumn<bool>("hasDocument");
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<QString>("expected");
    const QString data = u"/opt/pelvo/"_s;
    // The flag goes before the path: without a document the path is ignored and the data folder
    // itself comes back, not its Webhelyek subfolder.
    QTest::newRow("no document") << false << u"/x/y.html"_s << data;
    QTest::newRow("empty path") << true << QString() << data + u"Webhelyek/"_s;
    QTest::newRow("unnamed") << true << u"Névtelen 1"_s << data + u"Webhelyek/"_s;
    // The word Névtelen is not enough to make a document unnamed: with a dot in the name it is a
    // file, and its own folder is returned. The next row shows the same for a small first letter.
    QTest::newRow("unnamed with a dot is a file") << true << u"/tmp/Névtelen 1.html"_s << u"/tmp/"_s;
    QTest::newRow("lower-case névtelen is a name") << true << u"/tmp/névtelen"_s << u"/tmp/"_s;
    QTest::newRow("file") << true << u"/home/u/lap/index.html"_s << u"/home/u/lap/"_s;
    // The slash at the cut is kept, so a file in the root gives "/" and not an empty text.
    QTest::newRow("file in root") << true << u"/index.html"_s << u"/"_s;
    // The dot belongs to the folder a.b, and c is still the file, though it has no extension.
    QTest::newRow("folder with a dot") << true << u"/home/u/a.b/c"_s << u"/home/u/a.b/"_s;
    QTest::newRow("Hungarian folder")
        << true << u"/home/ő/Webhelyek/első/index.html"_s << u"/home/ő/Webhelyek/első/"_s;
    // With no slash to cut at, the result is "./" and not an empty text, so a name can still be
    // added to it.
    QTest::newRow("bare name lies in the current folder") << true << u"index.html"_s << u"./"_s;
}

void TestPaths::htmlUtRoutine()
{
    QFETCH(bool, hasDocument);
    QFETCH(QString, documentPath);
    QFETCH(QString, expected);
    QCOMPARE(htmlUt(hasDocument, documentPath, u"/opt/pelvo/"_s), expected);
}

void TestPaths::drive_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Linux folder") << u"/home/u/lap/"_s << QString();
    // A colon further inside the path names no drive; in the rows that give one, it comes right
    // after a single letter at the start.
    QTest::newRow("Linux folder with a colon") << u"/home/u/a:b/"_s << QString();
    QTest::newRow("Windows folder") << u"C:/lap/"_s << u"C"_s;
    // The letter comes back as typed: d stays small.
    QTest::newRow("Windows backslashes") << u"d:\\lap\\"_s << u"d"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("relative") << u"./"_s << QString();
    QTest::newRow("colon first") << u":x/"_s << QString();
}

void TestPaths::drive()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(childMeghajtoja(folder), expected);
}

void TestPaths::exists()
{
    const QString file = m_dir.filePath(u"létező.html"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString folder = m_dir.filePath(u"mappa"_s);
    QVERIFY(QDir().mkpath(folder));

    QVERIFY(fajlellenorzes(file));
    QVERIFY(fajlellenorzes(folder));
    // A slash at the end of an existing folder must not hide it.
    QVERIFY(fajlellenorzes(folder + u'/'));
    QVERIFY(!fajlellenorzes(m_dir.filePath(u"nincs.html"_s)));
    QVERIFY(!fajlellenorzes(QString()));
#ifdef Q_OS_UNIX
    // Unix only, because on Windows QFile::link() makes a shortcut file instead of a symbolic
    // link.
    const QString link = m_dir.filePath(u"link.html"_s);
    QVERIFY(QFile::link(file, link));
    QVERIFY(fajlellenorzes(link));
    // QFile::exists() follows links and answers false when the target is missing, so that call
    // alone could not give the result wanted here.
    const QString dangling = m_dir.filePath(u"lógó"_s);
    QVERIFY(QFile::link(m_dir.filePath(u"sehol"_s), dangling));
    QVERIFY(fajlellenorzes(dangling)); // the name is taken
#endif
}

void TestPaths::validFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"index"_s << true;
    QTest::newRow("with extension") << u"index.html"_s << true;
    QTest::newRow("Hungarian") << u"első oldal"_s << true;
    QTest::newRow("inner space") << u"a b"_s << true;
    // A blank at the end is accepted, while one at the start, two rows below, is refused.
    QTest::newRow("trailing space") << u"a "_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading space") << u" a"_s << false;
    // The characters Windows forbids in file names, refused on Linux too. Each is tried in the
    // middle of a name, as in ab?cd, so the whole name has to be searched.
    const char *bad[] = {"<", ">", "/", "\\", ":", "*", "?", "\"", "|"};
    for (const char *c : bad)
        QTest::addRow("contains %s", c) << (u"ab"_s + QLatin1StringView(c) + u"cd"_s) << false;
}

void TestPaths::validFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(ervenyesFajlNev(name), valid);
}

void TestPaths::physicalPlace_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QString f = u"/home/u/lap/"_s;
    QTest::newRow("empty gives the folder") << QString() << f << f;
    QTest::newRow("relative") << u"kep.png"_s << f << u"/home/u/lap/kep.png"_s;
    QTest::newRow("relative subfolder") << u"img/kep.png"_s << f << u"/home/u/lap/img/kep.png"_s;
    QTest::newRow("backslashes turned") << u"img\\kep.png"_s << f << u"/home/u/lap/img/kep.png"_s;
    // The parts are only joined: ".." stays in the result, and a caller that compares paths has to
    // clean it first, as referenceLeadsToFile() does.
    QTest::newRow("parent folder kept") << u"../kep.png"_s << f << u"/home/u/lap/../kep.png"_s;
    QTest::newRow("absolute stays") << u"/srv/kep.png"_s << f << u"/srv/kep.png"_s;
    QTest::newRow("web address stays") << u"http://pelda.hu/a.png"_s << f << u"http://pelda.hu/a.png"_s;
    QTest::newRow("drive path turned") << u"C:\\kepek\\a.png"_s << f << u"C:/kepek/a.png"_s;
    QTest::newRow("Windows folder, relative") << u"a.png"_s << u"C:/lap/"_s << u"C:/lap/a.png"_s;
    // The reference starts at the root of a drive but does not say which, so the letter is taken
    // from the folder: "D:" and "/kepek/a.png" are put together.
    QTest::newRow("Windows folder, rooted reference gets the drive")
        << u"\\kepek\\a.png"_s << u"D:/lap/"_s << u"D:/kepek/a.png"_s;
    QTest::newRow("Hungarian") << u"képek/ő.png"_s << f << u"/home/u/lap/képek/ő.png"_s;
    // A colon marks a drive or an address only before the first slash. Here "./" comes before it,
    // so the reference is a file name and is joined to the folder.
    QTest::newRow("colon in a name after ./") << u"./a:b.html"_s << f << u"/home/u/lap/./a:b.html"_s;
    QTest::newRow("colon in a name after a folder") << u"img/a:b.png"_s << f << u"/home/u/lap/img/a:b.png"_s;
    // Here the colon comes before the first slash, so the text is taken for an address and left as
    // it is.
    QTest::newRow("scheme stays") << u"mailto:a@b.hu/x"_s << f << u"mailto:a@b.hu/x"_s;
}

void TestPaths::physicalPlace()
{
    QFETCH(QString, reference);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(fajlFizikaihely(reference, folder), expected);
}

void TestPaths::replaceChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("from");
    QTest::addColumn<QChar>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslashes") << u"a\\b\\c"_s << QChar(u'\\') << QChar(u'/') << u"a/b/c"_s;
    QTest::newRow("none there") << u"abc"_s << QChar(u'x') << QChar(u'y') << u"abc"_s;
    QTest::newRow("empty") << QString() << QChar(u'a') << QChar(u'b') << QString();
    QTest::newRow("Hungarian") << u"őrző"_s << QChar(u'ő') << QChar(u'o') << u"orzo"_s;
    // Only the exact character is exchanged: the capital A stays.
    QTest::newRow("case sensitive") << u"aAa"_s << QChar(u'a') << QChar(u'b') << u"bAb"_s;
}

void TestPaths::replaceChar()
{
    QFETCH(QString, text);
    QFETCH(QChar, from);
    QFETCH(QChar, to);
    QFETCH(QString, expected);
    QCOMPARE(fajlPerAtiras(text, from, to), expected);
}

void TestPaths::numberFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptionalNumber>("expected");
    // An empty text is no error but has a value of its own, -1. The digit rows give no negative
    // number, as the minus sign is skipped, so -1 cannot be mistaken for something typed.
    QTest::newRow("empty is -1") << QString() << OptionalNumber(-1);
    QTest::newRow("plain") << u"120"_s << OptionalNumber(120);
    QTest::newRow("percent") << u"50%"_s << OptionalNumber(50);
    QTest::newRow("digits joined") << u"1a2b3"_s << OptionalNumber(123);
    QTest::newRow("minus sign skipped") << u"-5"_s << OptionalNumber(5);
    QTest::newRow("leading zeros") << u"007"_s << OptionalNumber(7);
    QTest::newRow("zero") << u"px0"_s << OptionalNumber(0);
    QTest::newRow("blanks") << u" 1 0 "_s << OptionalNumber(10);
    QTest::newRow("max") << u"9223372036854775807"_s << OptionalNumber(std::numeric_limits<qint64>::max());
    // A text with characters but no digit is an error, unlike the empty one; the single blank
    // below counts as such a text too.
    QTest::newRow("no digits is an error") << u"abc"_s << OptionalNumber();
    QTest::newRow("a blank is an error") << u" "_s << OptionalNumber();
    // One more than the largest qint64 in the row "max". The result is an error, neither wrapped
    // round nor cut to the limit.
    QTest::newRow("out of range") << u"9223372036854775808"_s << OptionalNumber();
    // U+0663 is the Arabic-Indic digit three, for which QChar::isDigit() is true, so the routine
    // has to look for 0 to 9 only.
    QTest::newRow("non-ASCII digits are not digits") << u"\u0663"_s << OptionalNumber();
}

void TestPaths::numberFromText()
{
    QFETCH(QString, text);
    QFETCH(OptionalNumber, expected);
    QCOMPARE(szamertekSzovegbol(text), expected);
}

void TestPaths::makeFolder()
{
    // The slash is added here because the tests join the data folder and the name without one.
    const QString data = m_dir.path() + u'/';
    QVERIFY(konyvtarVizsgal(data, u"Adatok"_s));
    QVERIFY(QFileInfo(data + u"Adatok"_s).isDir());
    QVERIFY(konyvtarVizsgal(data, u"Adatok"_s)); // already there
    // Folders missing on the way are made too: neither Webhelyek nor első is there before this
    // call.
    QVERIFY(konyvtarVizsgal(data, u"Webhelyek/első/képek"_s));
    QVERIFY(QFileInfo(data + u"Webhelyek/első/képek"_s).isDir());
}

void TestPaths::makeFolderFails()
{
    // A regular file stands where a folder should be made (fails for root too).
    const QString data = m_dir.path() + u'/';
    QFile f(data + u"foglalt"_s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(!konyvtarVizsgal(data, u"foglalt"_s));
    // One level deeper the file stands in the way as a parent, and that has to fail as well.
    QVERIFY(!konyvtarVizsgal(data, u"foglalt/alatta"_s));
    // The failed calls must leave the file in its place, not replace it with a folder.
    QVERIFY(QFileInfo(data + u"foglalt"_s).isFile());
}

void TestPaths::binary_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<quint64>("expected");
    QTest::newRow("empty") << QString() << quint64(0);
    QTest::newRow("1") << u"1"_s << quint64(1);
    QTest::newRow("10") << u"10"_s << quint64(2);
    QTest::newRow("101") << u"101"_s << quint64(5);
    QTest::newRow("leading zeros") << u"0011"_s << quint64(3);
    // A character other than 1 counts as 0 but keeps its place: 1x1 is read as 101, which is 5. In
    // the same way 12 is read as 10, which is 2.
    QTest::newRow("other characters are 0") << u"1x1"_s << quint64(5);
    QTest::newRow("2 is not 1") << u"12"_s << quint64(2);
    QTest::newRow("64 ones") << QString(64, u'1') << ~quint64(0);
    QTest::newRow("top bit") << (u"1"_s + QString(63, u'0')) << (quint64(1) << 63);
    // More than 64 characters: the value modulo 2^64, so only the last 64 characters count.
    QTest::newRow("65 characters wrap") << (u"1"_s + QString(64, u'0')) << quint64(0);
    // The leading 11 is pushed out at the top, and the 64 characters left are 62 zeros and 01,
    // which is 1.
    QTest::newRow("66 characters wrap") << (u"11"_s + QString(62, u'0') + u"01"_s) << quint64(1);
}

void TestPaths::binary()
{
    QFETCH(QString, digits);
    QFETCH(quint64, expected);
    QCOMPARE(bin(digits), expected);
}

void TestPaths::canonical()
{
    // The way to the temporary folder may itself lead through a link. Resolved here first, it can
    // be compared with the routine's results, which have their links resolved.
    const QString base = QFileInfo(m_dir.path()).canonicalFilePath();
    // The folder al has to exist, since the names below go into it and out again with "..".
    QVERIFY(QDir().mkpath(base + u"/lap/al"_s));
    const QString file = base + u"/lap/index.html"_s;
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();

    // One file, many names.
    QCOMPARE(canonicalDocumentPath(file, u"/"_s), file);
    QCOMPARE(canonicalDocumentPath(u"index.html"_s, base + u"/lap"_s), file);
    QCOMPARE(canonicalDocumentPath(u"lap/index.html"_s, base), file);
    QCOMPARE(canonicalDocumentPath(u"al/../index.html"_s, base + u"/lap"_s), file);
    QCOMPARE(canonicalDocumentPath(u"./lap//./index.html"_s, base), file);
    // An absolute name does not need the base, so a folder that has nothing to do with the file
    // changes nothing.
    QCOMPARE(canonicalDocumentPath(base + u"/lap/al/../index.html"_s, u"/elsewhere"_s), file);
#ifdef Q_OS_UNIX
    // A link to the file and a way through a linked folder both end at the real file, so one
    // document opened under several names has one path.
    QVERIFY(QFile::link(file, base + u"/lap/masik.html"_s));
    QCOMPARE(canonicalDocumentPath(u"lap/masik.html"_s, base), file);
    QVERIFY(QFile::link(base + u"/lap"_s, base + u"/lapl"_s));
    QCOMPARE(canonicalDocumentPath(u"lapl/index.html"_s, base), file);
    // Case matters on Linux: another letter case is another file.
    QVERIFY(canonicalDocumentPath(u"lap/INDEX.html"_s, base) != file);
#endif

    // A file that does not exist: the cleaned absolute name.
    QCOMPARE(canonicalDocumentPath(u"lap/al/../uj.html"_s, base), base + u"/lap/uj.html"_s);
    // Nothing exists here that could be resolved, so the name is only cleaned as text: "." is
    // dropped and ".." takes y away, which leaves /x/z.html.
    QCOMPARE(canonicalDocumentPath(u"/x/./y/../z.html"_s, base), u"/x/z.html"_s);
    // An empty name stays empty and does not turn into the base folder.
    QCOMPARE(canonicalDocumentPath(QString(), base), QString());
}

void TestPaths::restoreLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("caret");
    QTest::addColumn<QString>("path");
    QTest::newRow("caret and path") << u"1234/home/u/lap/index.html"_s << qint64(1234)
                                    << u"/home/u/lap/index.html"_s;
    QTest::newRow("Windows path") << u"1234C:\\lap\\index.html"_s << qint64(1234) << u"C:\\lap\\index.html"_s;
    QTest::newRow("no digits") << u"/home/u/lap/index.html"_s << qint64(0) << u"/home/u/lap/index.html"_s;
    QTest::newRow("zero") << u"0/a.html"_s << qint64(0) << u"/a.html"_s;
    // Nothing separates the caret from the path, so a path that begins with digits cannot be told
    // apart: 5 and 123.html are read as 5123 and .html.
    QTest::newRow("path beginning with digits joins the caret")
        << u"5123.html"_s << qint64(5123) << u".html"_s;
    // Reading digits stops before the last character, so a line that is not empty always leaves a
    // path: 123 gives 12 and "3", and the single 7 in the next row gives 0 and "7".
    QTest::newRow("last character never counts") << u"123"_s << qint64(12) << u"3"_s;
    QTest::newRow("single digit") << u"7"_s << qint64(0) << u"7"_s;
    QTest::newRow("empty") << QString() << qint64(0) << QString();
    QTest::newRow("Hungarian path") << u"42/home/ő/első.html"_s << qint64(42) << u"/home/ő/első.html"_s;
    // Thirty nines do not fit in a qint64. The caret stops at the largest value, yet all the
    // digits are consumed, so the path still begins at its slash.
    QTest::newRow("huge number saturates")
        << (QString(30, u'9') + u"/a"_s) << std::numeric_limits<qint64>::max() << u"/a"_s;
}

void TestPaths::restoreLine()
{
    QFETCH(QString, line);
    QFETCH(qint64, caret);
    QFETCH(QString, path);
    const RestoreEntry e = parseRestoreLine(line);
    QCOMPARE(e.caret, caret);
    QCOMPARE(e.path, path);
}

void TestPaths::templates()
{
    const QString html = defaultHtmlTemplate();
    // Splitting at CR LF leaves an empty piece after the last line end, so ten lines make eleven
    // pieces; the empty last piece proves that the text ends with CR LF.
    const QStringList htmlLines = html.split(u"\r\n"_s);
    QCOMPARE(htmlLines.size(), 11); // ten lines, each ended by CR LF
    QCOMPARE(htmlLines.last(), QString());
    QCOMPARE(htmlLines.at(0), u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"_s);
    QCOMPARE(htmlLines.at(1), u"<!-- Ezt a dokumetumot beállíthatod sablonként az alábbi módon: "
                              u"Állomány menü->Mentés->\"Sablonállományként\" -->"_s);
    // Eight pieces from the third on, compared exactly: the single blank before HEAD and the two
    // empty lines are part of the template.
    QCOMPARE(htmlLines.mid(2, 8), (QStringList{u"<HTML>"_s, u" <HEAD>"_s, QString(), u" </HEAD>"_s,
                                               u"<BODY>"_s, QString(), u"</BODY>"_s, u"</HTML>"_s}));
    // As many LF as CR LF means that no LF stands without its CR.
    QVERIFY(!html.contains(u'\n') || html.count(u'\n') == html.count(u"\r\n"_s));

    const QString php = defaultPhpTemplate();
    // Compared as one text, because the blanks before the line ends belong to the template and are
    // easily lost in editing.
    QCOMPARE(php, u"<?php \r\n"
                  u"// Ezt a dokumetumot beállíthatod sablonként az alábbi módon: Állomány menü->Mentés->"
                  u"\"Sablonállományként\" \r\n"
                  u" \r\n"
                  u" \r\n"
                  u"?>\r\n"_s);
}

void TestPaths::relativeReferences_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QString site = QStringLiteral("/home/u/Webhelyek/lap/");
    QTest::newRow("same folder") << QStringLiteral("/home/u/Webhelyek/lap/kep.gif") << site
                                 << QStringLiteral("kep.gif");
    QTest::newRow("below") << QStringLiteral("/home/u/Webhelyek/lap/kepek/a b.jpg") << site
                           << QStringLiteral("kepek/a b.jpg");
    // The nearest common folder is Webhelyek, one level up from lap, hence a single "../".
    QTest::newRow("above") << QStringLiteral("/home/u/Webhelyek/kozos/hatter.png") << site
                           << QStringLiteral("../kozos/hatter.png");
    QTest::newRow("already relative")
        << QStringLiteral("kepek/a.gif") << site << QStringLiteral("kepek/a.gif");
    QTest::newRow("web address") << QStringLiteral("http://www.example.hu/a.gif") << site
                                 << QStringLiteral("http://www.example.hu/a.gif");
    QTest::newRow("empty") << QString() << site << QString();
    // Without "./" the reference would read a:b.html, and the part before the colon would pass for
    // a scheme.
    QTest::newRow("colon in the name")
        << QStringLiteral("/home/u/Webhelyek/lap/a:b.html") << site << QStringLiteral("./a:b.html");
    QTest::newRow("colon in a folder below")
        << QStringLiteral("/home/u/Webhelyek/lap/x:y/a.html") << site << QStringLiteral("./x:y/a.html");
    // A slash already stands before the colon, so no "./" is needed; "../" in the next row does
    // the same work.
    QTest::newRow("colon after a folder")
        << QStringLiteral("/home/u/Webhelyek/lap/kepek/a:b.gif") << site << QStringLiteral("kepek/a:b.gif");
    QTest::newRow("colon above") << QStringLiteral("/home/u/Webhelyek/a:b/c.gif") << site
                                 << QStringLiteral("../a:b/c.gif");
}

// A reference written for a file leads back to it when the program checks it (a ':' in a Linux file
// name once made the reference look like a web address, and the check looked for it elsewhere).
void TestPaths::referenceLeadsToFile_data()
{
    QTest::addColumn<QString>("file");
    const QString site = QStringLiteral("/home/u/Webhelyek/lap/");
    // The names put the colon in the places that matter: first, last, in a folder, behind "../",
    // and after words that look like a scheme. Cleaning resolves the "..", so "../a:b/c.gif"
    // becomes /home/u/Webhelyek/a:b/c.gif.
    for (const char *name : {"kep.gif", "a:b.html", ":a.html", "a:", "x:y/a.html", "kepek/a:b.gif",
                             "../a:b/c.gif", "../../a b:c.png", "http:x.html", "mailto:a@b.hu"})
        QTest::newRow(name) << QDir::cleanPath(site + QString::fromUtf8(name));
}

void TestPaths::referenceLeadsToFile()
{
    QFETCH(QString, file);
    const QString folder = QStringLiteral("/home/u/Webhelyek/lap/");
    const QString reference = relativeReference(file, folder);
    // Goes the whole way round: a:b.html in lap is written as ./a:b.html and joined to the folder
    // as lap/./a:b.html. Only cleaning takes the "./" out again and makes the two paths
    // comparable.
    QCOMPARE(QDir::cleanPath(fajlFizikaihely(reference, folder)), file);
}

void TestPaths::relativeReferences()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(relativeReference(path, folder), expected);
}

// Runs with a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
