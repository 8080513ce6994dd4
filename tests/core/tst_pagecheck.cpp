// The page check: tidy's messages placed on the line and column where the editor shows the fault, with
// Hungarian texts for the common ones; links to files missing beside the document; the declared character
// set against the encoding of the save; and nothing of tidy ever printed.

#include "pagecheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace pelvo;

// Lets QTest hold a CheckKind in a data column, since addColumn() and QFETCH pass their values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(pelvo::CheckKind)

namespace {

// A page whose head is in order, with `body` as the content of <body> from line 3 on.
QString page(const QString &body)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\n") +
           body + QStringLiteral("\n</body></html>\n");
}

QString describe(const QList<CheckMessage> &messages)
{
    // Goes with a failed check as its explanation: one line per message, in the form line:column,
    // kind, text.
    QStringList lines;
    for (const CheckMessage &m : messages)
        lines << QStringLiteral("%1:%2 %3 %4").arg(m.line).arg(m.column).arg(checkKindName(m.kind), m.text);
    return lines.join(u'\n');
}

using Position = QPair<int, int>;

// Keeps the order of the messages and leaves none out, so comparing the result with a list checks
// their number, order and place at once.
QList<Position> positionsOf(const QList<CheckMessage> &messages)
{
    QList<Position> positions;
    for (const CheckMessage &m : messages)
        positions << Position(m.line, m.column);
    return positions;
}

} // namespace

// The partial checks tidyMessages(), missingFileMessages() and charsetMessages() are called by
// themselves to pin down single messages, and checkPage() for what the whole has to keep: no
// message for a good page, one list in text order, a limit on nesting, and valid positions for odd
// input. Lines and columns start at 1, and a column is a character as the editor counts it, not a
// UTF-16 unit.
class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot named like the test with _data added, then runs the test once for
    // each row. The name is the only link between the two, so they have to be renamed together.
    void tidyMessage_data();
    void tidyMessage();
    void cleanPageHasNoMessages();
    void missingFiles_data();
    void missingFiles();
    void linksOfUnsavedDocumentAreNotChecked();
    void charset_data();
    void charset();
    void pageMessagesInTextOrder();
    void deepNestingIsNotHandedToTidy();
    void nothingPrinted();
    void anyInput_data();
    void anyInput();
};

void TestPageCheck::tidyMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fragment"); // of the one message looked for
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<CheckKind>("kind");

    const auto W = CheckKind::Warning;
    const auto E = CheckKind::Error;
    QTest::newRow("unclosed element")
        << page(QStringLiteral("<div>x")) << QStringLiteral("Lezáratlan elem: <div>, hiányzik a záró </div>")
        << 3 << 1 << W;
    QTest::newRow("element left open before another")
        << page(QStringLiteral("<p><span>x\n<table><tr><td>y</td></tr></table></p>"))
        << QStringLiteral("a záró </span> hiányzik ez előtt: <table>") << 3 << 4 << W;
    // The place is that of the i element, still open when the closing b comes: p takes columns 1
    // to 3 and b 4 to 6, so i starts at 7.
    QTest::newRow("misnested") << page(QStringLiteral("<p><b><i>x</b></i></p>"))
                               << QStringLiteral("Hibás egymásba ágyazás: a záró </b>") << 3 << 7 << W;
    QTest::newRow("stray end tag") << page(QStringLiteral("<p>x</p></span>"))
                                   << QStringLiteral("Fölösleges záró tag, nincs nyitott párja: </span>") << 3
                                   << 9 << W;
    QTest::newRow("missing alt") << page(QStringLiteral("<p>x <img src=\"a.png\"></p>"))
                                 << QStringLiteral("Hiányzik az alt attribútum: <img>") << 3 << 6 << W;
    QTest::newRow("unknown attribute")
        << page(QStringLiteral("<p>x</p>\n<p colour=\"red\">y</p>"))
        << QStringLiteral("Ismeretlen attribútum: \"colour\" (<p>)") << 4 << 1 << W;
    QTest::newRow("duplicate id") << page(QStringLiteral("<p id=\"a\">x</p>\n  <div id=\"a\">y</div>"))
                                  << QStringLiteral(
                                         "Ismétlődő azonosító: \"a\" már szerepel az oldalon (<div>)")
                                  << 4 << 3 << W;
    QTest::newRow("font") << page(QStringLiteral("<p><font color=\"red\">x</font></p>"))
                          << QStringLiteral(
                                 "Elavult elem: <font>; helyette: CSS (color, font-family, font-size)")
                          << 3 << 4 << W;
    QTest::newRow("center") << page(QStringLiteral("<center>x</center>"))
                            << QStringLiteral("Elavult elem: <center>; helyette: CSS (text-align: center")
                            << 3 << 1 << W;
    QTest::newRow("marquee") << page(QStringLiteral("<marquee>x</marquee>"))
                             << QStringLiteral("Elavult elem: <marquee>; helyette: CSS-animáció") << 3 << 1
                             << W;
    QTest::newRow("blink") << page(QStringLiteral("<p><blink>x</blink></p>"))
                           << QStringLiteral("Elavult elem: <blink>; helyette: CSS-animáció") << 3 << 4 << W;
    QTest::newRow("presentational attribute")
        << page(QStringLiteral("<h1 align=\"left\">x</h1>"))
        << QStringLiteral("HTML5-ben nem használható attribútum: \"align\" (<h1>); helyette CSS: text-align")
        << 3 << 1 << W;
    QTest::newRow("unknown element") << page(QStringLiteral("<p>x</p><zork>y</zork>"))
                                     << QStringLiteral("Ismeretlen elem: <zork>") << 3 << 9 << E;
    QTest::newRow("missing title")
        << QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head><body><p>x</p></body></html>")
        << QStringLiteral("Hiányzik az oldal címe") << 3 << 1 << W;
    QTest::newRow("missing doctype") << QStringLiteral(
                                            "<html><head><title>t</title></head><body><p>x</p></body></html>")
                                     << QStringLiteral("Hiányzik a dokumentumtípus") << 1 << 1 << W;
    QTest::newRow("unknown entity") << page(QStringLiteral("<p>a &nincs; b</p>"))
                                    << QStringLiteral("\"&nincs\"") << 3 << 6 << W;
    // Where the editor counts columns: a tab is one character, so is one beyond U+FFFF (two in UTF-16),
    // and each of CR LF, LF and CR ends one line.
    QTest::newRow("after tabs") << page(QStringLiteral("\t\t<img src=\"a.png\">"))
                                << QStringLiteral("alt attribútum") << 3 << 3 << W;
    // Each of the two characters takes two UTF-16 units. Counted in units, the image would be at
    // column 8 (3 + 4 + 1); counted in characters it is at 6.
    QTest::newRow("after a character beyond U+FFFF")
        << page(QStringLiteral("<p>\U0001D11E\U0001D11E<img src=\"a.png\"></p>"))
        << QStringLiteral("alt attribútum") << 3 << 6 << W;
    QTest::newRow("CR LF lines") << page(QStringLiteral("<p>x</p>\r\n\r\n<img src=\"a.png\">"))
                                 << QStringLiteral("alt attribútum") << 5 << 1 << W;
    QTest::newRow("CR lines") << page(QStringLiteral("<p>x</p>\r\r<img src=\"a.png\">"))
                              << QStringLiteral("alt attribútum") << 5 << 1 << W;
    // A message without a Hungarian text keeps tidy's English.
    QTest::newRow("tidy's English") << page(QStringLiteral("<p>a &#xD800; b</p>"))
                                    << QStringLiteral("surrogate") << 3 << 4 << W;
}

void TestPageCheck::tidyMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, fragment);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(CheckKind, kind);

    const QList<CheckMessage> messages = tidyMessages(text);
    QList<CheckMessage> found;
    // tidy may have more to say about the same page; only messages with the fragment count here.
    for (const CheckMessage &m : messages)
        if (m.text.contains(fragment)) found << m;
    // Asking for exactly one makes a message given twice fail as well as a missing one. This has
    // to come before found[0] is read, since QVERIFY2 leaves the function on failure.
    QVERIFY2(found.size() == 1, qPrintable(describe(messages)));
    QCOMPARE(Position(found[0].line, found[0].column), Position(line, column));
    QCOMPARE(found[0].kind, kind);
}

void TestPageCheck::cleanPageHasNoMessages()
{
    // Holds things that could set off a false message: accented letters, an element without
    // content, a link to an id of the same page and two character references. The folder passed
    // below is empty, so k.png need not exist.
    const QString text =
        page(QStringLiteral("<h1 id=\"fej\">Árvíztűrő</h1>\n<p>Egy <b>kép</b>: <img src=\"k.png\" "
                            "alt=\"kép\"><br>\n<a href=\"#fej\">fel</a> &amp; &nbsp;</p>"));
    const QList<CheckMessage> messages = checkPage({text, {}, QByteArrayLiteral("UTF-8")});
    QVERIFY2(messages.isEmpty(), qPrintable(describe(messages)));
}

void TestPageCheck::missingFiles_data()
{
    // The expected place is the first character of the address itself, not of its tag: in the row
    // "missing picture" the tag starts at column 6 and nincs.png at 16.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<Position>>("missing");

    // The folder holds kep.png, lap.html, css/hatter.png and "szép kép.png".
    QTest::newRow("existing files") << QStringLiteral(
                                           "<img src=\"kep.png\" alt=\"\"><a href=\"lap.html\">x</a>\n"
                                           "<link rel=\"stylesheet\" href=\"css/../kep.png\">")
                                    << QList<Position>{};
    QTest::newRow("missing picture") << QStringLiteral("<p>x <img src=\"nincs.png\" alt=\"\"></p>")
                                     << QList<Position>{{3, 16}};
    QTest::newRow("missing page, unquoted")
        << QStringLiteral("<a href=nincs.html>x</a>") << QList<Position>{{3, 9}};
    // kep.png is there but Kep.png is not, so this row needs a file system that tells letter cases
    // apart.
    QTest::newRow("name case matters")
        << QStringLiteral("<img src='Kep.png' alt=''>") << QList<Position>{{3, 11}};
    QTest::newRow("background attribute")
        << QStringLiteral("<table background=\"css/nincs.png\"><tr><td>x</td></tr></table>")
        << QList<Position>{{3, 20}};
    // Both addresses of the one value are looked up. css/hatter.png is found, so only the second
    // is reported, at column 64, where its name begins after the opening bracket.
    QTest::newRow("url() in a style attribute")
        << QStringLiteral(
               "<div style=\"color: red; background: url('css/hatter.png'), url(nincs.png)\">x</div>")
        << QList<Position>{{3, 64}};
    QTest::newRow("url() in a style element")
        << QStringLiteral(
               "<style>\n/* url(megjegyzes.png) */\nbody { background: url( \"nincs.gif\" ) }\n</style>")
        << QList<Position>{{5, 26}};
    // Besides other sites and schemes, an address from the root, a bare fragment and an empty
    // address are left unchecked.
    QTest::newRow("other sites and schemes")
        << QStringLiteral("<a href=\"http://example.org/x.html\">a</a><a href=\"HTTPS://example.org\">b</a>"
                          "<a href=\"mailto:a@example.org\">c</a><a href=\"javascript:void(0)\">d</a>"
                          "<img src=\"data:image/png;base64,AAAA\" alt=\"\"><a href=\"//example.org/y\">e</a>"
                          "<a href=\"/gyoker/z.html\">f</a><a href=\"#fel\">g</a><a href=\"\">h</a>")
        << QList<Position>{};
    // Each address leads to a file that exists once it is decoded: the part from # or ? on is cut
    // off, %C3%A9 is é in UTF-8, %20 is a blank, and the named and the numeric reference both give
    // é, so the two pictures are "szép kép.png".
    QTest::newRow("query, fragment, escapes and references")
        << QStringLiteral("<a href=\"lap.html#resz\">a</a><a href=\"lap.html?x=1&amp;y=2\">b</a>"
                          "<img src=\"sz%C3%A9p%20k%C3%A9p.png\" alt=\"\"><img src=\"sz&eacute;p "
                          "k&#233;p.png\" alt=\"\">")
        << QList<Position>{};
    QTest::newRow("comments, scripts and PHP are not links")
        << QStringLiteral(
               "<!-- <img src=\"nincs1.png\"> -->\n<script>document.write('<img "
               "src=\"nincs2.png\">');</script>\n"
               "<?php echo '<a href=\"nincs3.html\">'; ?><img src=\"<?php echo $kep; ?>\" alt=\"\">")
        << QList<Position>{};
    // With such a base a relative address leads to the other site, so a file missing beside the
    // document is no fault.
    QTest::newRow("base on another site")
        << QStringLiteral("<base href=\"http://example.org/\"><img src=\"nincs.png\" alt=\"\">")
        << QList<Position>{};
    // The base moves the search into css: hatter.png is found there, while kep.png lies only in
    // the folder above and is reported.
    QTest::newRow("base in a subfolder")
        << QStringLiteral(
               "<base href=\"css/\"><img src=\"hatter.png\" alt=\"\"><img src=\"kep.png\" alt=\"\">")
        << QList<Position>{{3, 58}};
    QTest::newRow("after a tab and a character beyond U+FFFF")
        << QStringLiteral("\t\U0001D11E<img src=\"nincs.png\" alt=\"\">") << QList<Position>{{3, 13}};
}

void TestPageCheck::missingFiles()
{
    QFETCH(QString, body);
    QFETCH(QList<Position>, missing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The subfolder has to come first, since opening a file for writing creates the file but not
    // its folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("css")));
    for (const QString &name : {QStringLiteral("kep.png"), QStringLiteral("lap.html"),
                                QStringLiteral("css/hatter.png"), QStringLiteral("szép kép.png")}) {
        QFile f(dir.filePath(name));
        // An empty file is enough, as a link is good when something stands under its name.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QList<CheckMessage> messages = missingFileMessages(page(body), dir.path());
    QCOMPARE(positionsOf(messages), missing);
    for (const CheckMessage &m : messages) {
        QCOMPARE(m.kind, CheckKind::Error);
        QVERIFY2(m.text.startsWith(QStringLiteral("Nem létező állományra mutat: ")), qPrintable(m.text));
    }
}

void TestPageCheck::linksOfUnsavedDocumentAreNotChecked()
{
    const QString text = page(QStringLiteral("<img src=\"nincs.png\" alt=\"\">"));
    // An empty folder means a document without a place on disk, so there is nowhere to look. The
    // same text with a folder gives one message, which shows that the folder and not the text made
    // the difference.
    QVERIFY(missingFileMessages(text, QString()).isEmpty());
    QTemporaryDir dir;
    QCOMPARE(missingFileMessages(text, dir.path()).size(), 1);
    QCOMPARE(missingFileMessages(text, dir.path())[0].text,
             QStringLiteral("Nem létező állományra mutat: nincs.png"));
}

void TestPageCheck::charset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saveEncoding");
    QTest::addColumn<QList<Position>>("errors");
    QTest::addColumn<QList<Position>>("warnings");

    const QString head = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n");
    QTest::newRow("same set") << head + QStringLiteral("<meta charset=\"utf-8\">") << QByteArray("UTF-8")
                              << QList<Position>{} << QList<Position>{};
    // cp1250 and windows-1250 are two labels of one set, so the comparison cannot be one of plain
    // text.
    QTest::newRow("another label of the same set")
        << head + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=cp1250\">")
        << QByteArray("windows-1250") << QList<Position>{} << QList<Position>{};
    QTest::newRow("latin2 is iso-8859-2")
        << head + QStringLiteral("<META CHARSET=Latin2>") << QByteArray("iso-8859-2") << QList<Position>{}
        << QList<Position>{};
    QTest::newRow("declared windows-1250, saved as UTF-8")
        << head + QStringLiteral("<meta charset=\"windows-1250\">") << QByteArray("UTF-8")
        << QList<Position>{{4, 16}} << QList<Position>{};
    // The place is the name of the set inside the content value, not the tag: column 63, with the
    // two blanks of the indent counted.
    QTest::newRow("http-equiv UTF-8, saved as windows-1250")
        << head + QStringLiteral("  <meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">")
        << QByteArray("windows-1250") << QList<Position>{{4, 63}} << QList<Position>{};
    QTest::newRow("unknown set") << head + QStringLiteral("<meta charset=\"magyar\">") << QByteArray("UTF-8")
                                 << QList<Position>{{4, 16}} << QList<Position>{};
    // The second declaration draws a warning even though both agree with the encoding of the save.
    QTest::newRow("declared twice") << head + QStringLiteral(
                                                  "<meta charset=\"utf-8\">\n<meta charset=\"utf-8\">")
                                    << QByteArray("UTF-8") << QList<Position>{} << QList<Position>{{5, 16}};
    QTest::newRow("missing in a page") << head + QStringLiteral("<title>t</title></head>")
                                       << QByteArray("UTF-8") << QList<Position>{} << QList<Position>{{2, 1}};
    QTest::newRow("only in a comment") << head + QStringLiteral("<!-- <meta charset=\"utf-8\"> -->")
                                       << QByteArray("UTF-8") << QList<Position>{} << QList<Position>{{2, 1}};
    QTest::newRow("a part of a page needs none") << QStringLiteral("<p>Árvíztűrő</p>") << QByteArray("UTF-8")
                                                 << QList<Position>{} << QList<Position>{};
}

void TestPageCheck::charset()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, saveEncoding);
    QFETCH(QList<Position>, errors);
    QFETCH(QList<Position>, warnings);

    // Kept apart so that a message in the right place but of the wrong kind fails.
    QList<CheckMessage> foundErrors, foundWarnings;
    for (const CheckMessage &m : charsetMessages(text, saveEncoding))
        (m.kind == CheckKind::Error ? foundErrors : foundWarnings) << m;
    QCOMPARE(positionsOf(foundErrors), errors);
    QCOMPARE(positionsOf(foundWarnings), warnings);
    // A mismatch has to name the encoding of the save in lower case, such as utf-8; the unknown
    // label is exempt. foundErrors[0] exists here, because a different number of errors would have
    // ended the function at the comparison above.
    if (!errors.isEmpty() && !text.contains(QStringLiteral("magyar")))
        QVERIFY2(foundErrors[0].text.contains(QString::fromLatin1(saveEncoding).toLower()),
                 qPrintable(foundErrors[0].text));
}

void TestPageCheck::pageMessagesInTextOrder()
{
    QTemporaryDir dir;
    const QString text =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"windows-1250\"><title>t</title></head>"
                       "<body>\n<img src=\"nincs.png\">\n<center>x</center>\n</body></html>");
    const QList<CheckMessage> messages = checkPage({text, dir.path(), QByteArrayLiteral("UTF-8")});
    // Three checks take turns here: the character set at 2:28, tidy's missing alt at 3:1, the
    // missing file at 3:11 and tidy's center at 4:1. Lists merely put one after another would not
    // come out in this order.
    QCOMPARE(positionsOf(messages), (QList<Position>{{2, 28}, {3, 1}, {3, 11}, {4, 1}}));
}

void TestPageCheck::deepNestingIsNotHandedToTidy()
{
    // tidy parses each level by recursion: this page took minutes, and deeper ones end the program.
    const QString text = QStringLiteral("<p>x</p>\n") + QStringLiteral("<div>").repeated(200000);
    const QList<CheckMessage> messages = checkPage({text, {}, QByteArrayLiteral("UTF-8")});
    QCOMPARE(messages.size(), 1);
    // A div tag is 5 characters long, so column 5001 is the start of the 1001st one, on the line
    // after the paragraph. The single message also shows that nothing from tidy was added.
    QCOMPARE(Position(messages[0].line, messages[0].column), Position(2, 5001));
    QCOMPARE(messages[0].kind, CheckKind::Error);
    // Elements whose end may be left out, and those without content, do not pile up.
    QString list =
        QStringLiteral("<ul>") + QStringLiteral("<li>x<br><img src=\"#\" alt=\"\">").repeated(3000);
    // 3000 list items would go far past that depth if open li, br or img tags were counted as
    // levels. Messages from tidy are asked for first, to show that it has something to say about
    // this page.
    QVERIFY(!tidyMessages(list).isEmpty());
    for (const CheckMessage &m : checkPage({list, {}, QByteArrayLiteral("UTF-8")}))
        QVERIFY2(!m.text.contains(QStringLiteral("szint")), qPrintable(m.text));
}

void TestPageCheck::nothingPrinted()
{
    // Both standard streams go to a file for the check of a page full of faults.
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Anything Qt Test has left in the C buffers must go out to the real streams now, or it would
    // end up in the capture file.
    std::fflush(stdout);
    std::fflush(stderr);
    // The copies keep the real streams reachable while descriptors 1 and 2 lead to the file.
    // Redirecting descriptors also covers output by C code, which does not pass through Qt.
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(capture.handle(), 1);
    dup2(capture.handle(), 2);
    const QList<CheckMessage> messages =
        checkPage({QStringLiteral("<html><p><b><i>x</b><font><zork>&nincs; <img src=x.png></html"),
                   QDir::tempPath(), QByteArrayLiteral("UTF-8")});
    // Buffered text has to leave while the descriptors still lead to the file; after they are
    // restored it would go to the real streams.
    std::fflush(stdout);
    std::fflush(stderr);
    // Restored before the checks below, so that their failure messages reach the real output. The
    // copies are then closed, as they are needed no longer.
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    QVERIFY(!messages.isEmpty());
    QCOMPARE(capture.readAll(), QByteArray());
}

void TestPageCheck::anyInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("a NUL character") << QStringLiteral("<p>a") + QChar(0) +
                                            QStringLiteral("b</p><img src=\"\">");
    // A high surrogate in an attribute and a low one in the text, each without its partner;
    // neither has a valid form in UTF-8.
    QTest::newRow("lone surrogates") << QStringLiteral("<p title=\"") + QChar(0xD800) +
                                            QStringLiteral("\">") + QChar(0xDC00);
    QTest::newRow("unfinished tag") << QStringLiteral("<img src=\"a");
    QTest::newRow("unfinished comment") << QStringLiteral("<p>x<!-- <a href=b>");
    // Three tags 20000 times over leave 60000 elements open, far beyond the depth at which nesting
    // is reported.
    QTest::newRow("deep nesting") << QString(QStringLiteral("<div><span><b>")).repeated(20000);
    QTest::newRow("unfinished url()") << QStringLiteral("<style>a{background:url(\"x");
}

void TestPageCheck::anyInput()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    // Starts at 1, so an empty text has one line and a message at its start is in range. CR LF
    // adds one line, at its LF; a CR counts only when no LF follows.
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) ++lines;
    for (const CheckMessage &m : checkPage({text, dir.path(), QByteArrayLiteral("UTF-8")})) {
        QVERIFY2(m.line >= 1 && m.line <= lines && m.column >= 1, qPrintable(describe({m})));
        QVERIFY(!m.text.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
