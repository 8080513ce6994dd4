// The pages the wizards write, byte for byte, the name checks that keep every write inside the websites
// folder, and the rule that says which entries of that folder are websites.

#include "websitelisting.h"
#include "windows1250.h"
#include "wizardpages.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// QTest carries the values of a data column through Qt's type system, and these declarations let
// addColumn() and QFETCH handle the program's own types. The macro specializes a template of Qt,
// so it has to stand outside any namespace and needs the qualified names.
Q_DECLARE_METATYPE(pelvo::WebPageValues)
Q_DECLARE_METATYPE(pelvo::FramePageValues)
Q_DECLARE_METATYPE(pelvo::DownloadPageValues)
Q_DECLARE_METATYPE(pelvo::PercentProblem)

namespace {

// Reads the expected bytes unchanged: the file is opened without the Text flag, so the CR LF line
// ends survive and are compared too. A file that can't be opened gives a telling text instead of
// an empty array, which an empty page could match by accident.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(PELVO_FIXTURES "/wizard/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("missing fixture");
    return file.readAll();
}

// The wizard's fields as a new run of the program shows them.
WebPageValues defaultWebPage()
{
    // The colours stand here without a number sign, as six hexadecimal digits; webPageLines() adds
    // the sign, so CCCCCC comes out as "#CCCCCC". Members not set here keep the defaults of the
    // type.
    WebPageValues v;
    v.recommended = defaultRecommendedLines();
    v.body.bgColor = QStringLiteral("CCCCCC");
    v.body.text = QStringLiteral("8AEFF4");
    v.body.link = QStringLiteral("3333FF");
    v.body.vlink = QStringLiteral("33338B");
    v.body.alink = QStringLiteral("3333AE");
    return v;
}

// Returns the lines of the whole default page, the body included. webPage_data() builds its
// expectations by changing single lines of this list, so the positions it uses depend on the
// fixture's line order.
QStringList defaultHead()
{
    QStringList lines = fromWindows1250(fixture("webpage-defaults.html")).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// Fills a page with short file and frame names, so that the rows of framePage_data() state just
// the layout and the three sizes. The third frame gets a file and a name only where layoutHasC()
// says the layout has one; for layouts 1 and 2 the rows pass an empty third size.
FramePageValues frames(int layout, const QString &a, const QString &b, const QString &c)
{
    FramePageValues v;
    v.layout = layout;
    v.a = a;
    v.b = b;
    v.c = c;
    v.fileA = QStringLiteral("a.html");
    v.nameA = QStringLiteral("A");
    v.fileB = QStringLiteral("b.html");
    v.nameB = QStringLiteral("B");
    if (layoutHasC(layout)) {
        v.fileC = QStringLiteral("c.html");
        v.nameC = QStringLiteral("C");
    }
    return v;
}

const QString Doctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">");
// The end of the outer FRAMESET tag while the switches for scrolling, spacing and border are at
// their defaults. It starts with a blank and ends with the bracket, so it goes straight after the
// closing quote of Cols or Rows.
const QString DefaultT =
    QStringLiteral(" FrameBorder=\"0\" FrameSpacing=\"0\" Border=\"1\" Scrolling=\"Auto\">");

// Builds a local time. The pages print the time without a zone, so the expected rows hold wherever
// the test runs.
QDateTime at(int year, int month, int day, int h, int m, int s)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s));
}

// The two files are chosen so that the sort keys disagree: a.exe is the larger but the earlier,
// b.zip the smaller but the later. The folder in the second path shows where a page keeps the path
// and where it cuts it down to the file name.
DownloadPageValues twoFiles()
{
    DownloadPageValues v;
    v.files = {{QStringLiteral("a.exe"), 1234567, at(2004, 5, 6, 9, 5, 3)},
               {QStringLiteral("kepek/b.zip"), 2048, at(2004, 5, 6, 21, 30, 0)}};
    return v;
}

// The table rows of a download page, without the heading row.
QStringList rows(const QStringList &page)
{
    // Only the exact start "<tr><td>" marks a file's row; the heading's cells don't begin that
    // way, which is what keeps it out of the result.
    QStringList result;
    for (const QString &line : page)
        if (line.startsWith(QStringLiteral("<tr><td>"))) result << line;
    return result;
}

} // namespace

// Most slots call a function that turns a values structure into a list of lines and compare that
// list, while the fixture tests send the lines through writtenPage() and compare bytes, which also
// covers line ends and encoding. The last three work on real folders in a temporary directory; the
// two kinds share no state, so the order of the slots doesn't matter.
class TestWizardPages : public QObject
{
    Q_OBJECT

private slots:
    void webPageDefaultsFile();
    void webPage_data();
    void webPage();
    void percentChecks_data();
    void percentChecks();
    void framePageFile();
    void framePage_data();
    void framePage();
    void homePageInPages_data();
    void homePageInPages();
    void downloadPageFile();
    void downloadRows_data();
    void downloadRows();
    void downloadTexts();
    void names_data();
    void names();
    void escaping_data();
    void escaping();
    void charactersOutsideTheCodePage();
    void websiteEntries();
    void listingReadsInSlices();
    void listingInHungarianOrder();
};

void TestWizardPages::webPageDefaultsFile()
{
    // The same fixture is the starting point of the rows in webPage_data(). If this comparison
    // fails, look here first, because those rows may then fail for the same reason.
    QCOMPARE(writtenPage(webPageLines(defaultWebPage(), false)), fixture("webpage-defaults.html"));
}

void TestWizardPages::webPage_data()
{
    QTest::addColumn<WebPageValues>("values");
    QTest::addColumn<bool>("sample");
    QTest::addColumn<QStringList>("expected");

    const QStringList d = defaultHead();
    // The BODY tag is the line right after the end of the head. The position is taken from the
    // default page, so it fits a changed copy only as long as no line before it was added or
    // removed.
    const qsizetype body = d.indexOf(QStringLiteral(" </HEAD>")) + 1;
    // Works on a copy of the default lines and swaps the BODY tag, so one row can't affect the
    // next.
    const auto withBody = [&](const QString &tag) {
        QStringList lines = d;
        lines[body] = tag;
        return lines;
    };

    WebPageValues v = defaultWebPage();
    v.body.text = QStringLiteral("navy");
    QTest::newRow("English colour name without #")
        << v << false
        << withBody(QStringLiteral(" <BODY BgColor=\"#CCCCCC\" Text=\"navy\" Link=\"#3333FF\" "
                                   "VLink=\"#33338B\" ALink=\"#3333AE\">"));

    // bgColor still holds CCCCCC here; the picture takes its place in the tag, it isn't written
    // beside it.
    v = defaultWebPage();
    v.body.useImage = true;
    v.body.image = QStringLiteral("kepek/hatter.gif");
    QTest::newRow("background picture first, no BgColor")
        << v << false
        << withBody(QStringLiteral(" <BODY BackGround=\"kepek/hatter.gif\" Text=\"#8AEFF4\" Link=\"#3333FF\" "
                                   "VLink=\"#33338B\" ALink=\"#3333AE\">"));

    // Just two of the margins are filled in, and the tag names just those two: an empty margin
    // gives no attribute at all.
    v = defaultWebPage();
    v.body.leftMargin = QStringLiteral("10");
    v.body.bottomMargin = QStringLiteral("4");
    QTest::newRow("margins after ALink")
        << v << false
        << withBody(
               QStringLiteral(" <BODY BgColor=\"#CCCCCC\" Text=\"#8AEFF4\" Link=\"#3333FF\" "
                              "VLink=\"#33338B\" ALink=\"#3333AE\" LeftMargin=\"10\" BottomMargin=\"4\">"));

    // The default page has two lines for language and character set, at positions 2 and 3. Here
    // one line replaces both: removeAt(2) drops the first, the second moves up to position 2 and
    // is overwritten, and the page ends up one line shorter.
    v = defaultWebPage();
    v.language = PageLanguage::Other;
    v.charset = QStringLiteral("utf-8");
    QStringList lines = d;
    lines.removeAt(2);
    lines[2] = QStringLiteral("  <META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; Charset=utf-8\">");
    QTest::newRow("own character set: one Content-Type line") << v << false << lines;

    // The same two default lines shrink to one again, this time naming the language and no
    // character set.
    v = defaultWebPage();
    v.language = PageLanguage::English;
    lines = d;
    lines.removeAt(2);
    lines[2] = QStringLiteral("  <META HTTP-EQUIV=\"Content-Language\" Content=\"en-us\">");
    QTest::newRow("English: one Content-Language line") << v << false << lines;

    // With the character set and the recommended lines off, nothing stands between the head's
    // start and the title. The line break typed into the description becomes CR LF inside a single
    // list entry, so one entry may hold more than one line of the page.
    v = defaultWebPage();
    v.charsetOn = false;
    v.recommendedOn = false;
    v.title = QStringLiteral("Árvíztűrő tükörfúrógép");
    v.descriptionOn = true;
    v.description = QStringLiteral("Első sor\nmásodik sor");
    v.keywordsOn = true;
    v.keywords = QStringLiteral("fúró,tükör");
    QTest::newRow("title, description in the Name/Content form, keywords")
        << v << false
        << QStringList{QStringLiteral("<HTML>"),
                       QStringLiteral(" <HEAD>"),
                       QStringLiteral("  <TITLE>Árvíztűrő tükörfúrógép</TITLE>"),
                       d.at(4),
                       QStringLiteral("  <META Name=\"Description\" Content=\"Első sor\r\nmásodik sor\">"),
                       QStringLiteral("  <META Name=\"Keywords\" Content=\"fúró,tükör\">"),
                       QStringLiteral(" </HEAD>"),
                       d.at(body),
                       QStringLiteral(" </BODY>"),
                       QStringLiteral("</HTML>")};

    // Both texts are filled in but switched off, so the switch must win over the content.
    v = defaultWebPage();
    v.titleOn = false;
    v.title = QStringLiteral("nem kell");
    v.descriptionOn = false;
    v.description = QStringLiteral("nem kell");
    v.recommended = QStringList{QStringLiteral("<META Name=\"x\" Content=\"1\">"), QString(),
                                QStringLiteral("<META Name=\"y\" Content=\"2\">")};
    // The first five lines, up to the generator, stay as they are. The default recommended lines
    // fill positions 5 to 10, so mid(11) carries on after them. Of the three entries given, the
    // empty one yields no line, and the other two are indented by two blanks.
    lines = d.mid(0, 5);
    lines << QStringLiteral("  <META Name=\"x\" Content=\"1\">")
          << QStringLiteral("  <META Name=\"y\" Content=\"2\">") << d.mid(11);
    QTest::newRow("unticked texts left out, empty declaration lines skipped") << v << false << lines;

    // The generator line shows the address without its scheme, while the link keeps it whole. The
    // generator line is exchanged in place before the two inserts, and the second insert counts on
    // the first having moved the rest down by one, so both land right after the BODY tag.
    v = defaultWebPage();
    v.homePage = QStringLiteral("https://pelvo.pelda.hu/");
    lines = d;
    lines[4] = QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo -> web:pelvo.pelda.hu/\">");
    lines.insert(body + 1, QStringLiteral("  <BR>Ez itt a sima szöveg színe<BR>"));
    lines.insert(body + 2,
                 QStringLiteral("  <BR><A Href=\"https://pelvo.pelda.hu/\" Target=\"Blank\">Én egy "
                                "hivatkozás(link) vagyok, ha rámkattintasz a színem megváltozik, mert már "
                                "\"meglátogatott\" leszek!</A>"));
    QTest::newRow("sample") << v << true << lines;
}

void TestWizardPages::webPage()
{
    QFETCH(WebPageValues, values);
    QFETCH(bool, sample);
    QFETCH(QStringList, expected);
    QCOMPARE(webPageLines(values, sample), expected);
}

void TestWizardPages::percentChecks_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("normalized");
    QTest::addColumn<PercentProblem>("problem");

    // An empty field turns into 50 even for the third size, which layout 1 doesn't use; the check
    // there adds up just the first two.
    QTest::newRow("1: 30 + 70") << 1 << QStringList{u"30"_s, u"70"_s, u""_s}
                                << QStringList{u"30"_s, u"70"_s, u"50"_s} << PercentProblem::None;
    QTest::newRow("1: 30 + 60") << 1 << QStringList{u"30"_s, u"60"_s, u""_s}
                                << QStringList{u"30"_s, u"60"_s, u"50"_s} << PercentProblem::AB;
    // Text that is no number becomes 50 and a number above the range is cut to 100. The check sees
    // the corrected values: 50 + 100 is 150, not 100, so the pair is reported.
    QTest::newRow("2: abc and 150 become 50 and 100")
        << 2 << QStringList{u"abc"_s, u"150"_s, u""_s} << QStringList{u"50"_s, u"100"_s, u"50"_s}
        << PercentProblem::AB;
    // 20 + 20 + 20 is 60, yet nothing is reported for this layout.
    QTest::newRow("3: three columns are not checked")
        << 3 << QStringList{u"20"_s, u"20"_s, u"20"_s} << QStringList{u"20"_s, u"20"_s, u"20"_s}
        << PercentProblem::None;
    // The pair that shares a set in layout 5 is B and C: 40 + 50 is 90 and gets reported. A takes
    // no part in the sum, since the page derives the other share from it.
    QTest::newRow("5: B + C") << 5 << QStringList{u"30"_s, u"40"_s, u"50"_s}
                              << QStringList{u"30"_s, u"40"_s, u"50"_s} << PercentProblem::BC;
    // Here A and B are the pair, 30 + 40 being 70, and the answer is AAndB, a value different from
    // the AB of layouts 1 and 2. C has a direction of its own and isn't added.
    QTest::newRow("6: A + B") << 6 << QStringList{u"30"_s, u"40"_s, u"60"_s}
                              << QStringList{u"30"_s, u"40"_s, u"60"_s} << PercentProblem::AAndB;
    QTest::newRow("7: 50 + 50") << 7 << QStringList{u"50"_s, u"50"_s, u"25"_s}
                                << QStringList{u"50"_s, u"50"_s, u"25"_s} << PercentProblem::None;
    // 300 is cut to 100 first, and then B + C is 0 + 100, which is accepted. The 0 also shows that
    // a typed zero is a number and isn't replaced by 50.
    QTest::newRow("8: C above 100") << 8 << QStringList{u"10"_s, u"0"_s, u"300"_s}
                                    << QStringList{u"10"_s, u"0"_s, u"100"_s} << PercentProblem::None;
}

void TestWizardPages::percentChecks()
{
    QFETCH(int, layout);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, normalized);
    QFETCH(PercentProblem, problem);
    // The sizes are corrected before they are checked, because percentProblem() is meant to judge
    // what would be written and not what was typed.
    QStringList sizes;
    for (const QString &size : typed)
        sizes << normalizedPercent(size);
    QCOMPARE(sizes, normalized);
    QCOMPARE(percentProblem(layout, sizes[0], sizes[1], sizes[2]), problem);
}

void TestWizardPages::framePageFile()
{
    // Layout, unit and switches are left at the defaults of the type, so this test also pins
    // those: two columns side by side, sized in percent.
    FramePageValues v;
    v.a = QStringLiteral("30");
    v.b = QStringLiteral("70");
    v.fileA = QStringLiteral("menu.html");
    v.nameA = QStringLiteral("menu");
    v.fileB = QStringLiteral("fo.html");
    v.nameB = QStringLiteral("fo");
    v.noFrame = defaultNoFrameLines();
    QCOMPARE(writtenPage(framePageLines(v)), fixture("frame-layout1.html"));
}

void TestWizardPages::framePage_data()
{
    QTest::addColumn<FramePageValues>("values");
    QTest::addColumn<QStringList>("expected");

    const QString a = QStringLiteral("<FRAME Name=\"A\" Src=\"a.html\">");
    const QString b = QStringLiteral("<FRAME Name=\"B\" Src=\"b.html\">");
    const QString c = QStringLiteral("<FRAME Name=\"C\" Src=\"c.html\">");
    const QString close = QStringLiteral("</FRAMESET>");
    const QString end = QStringLiteral("</HTML>");

    // The expected lists hold whole pages, so they fix the order and nesting of the tags as well
    // as their text. Every FRAMESET opened in a row has its own closing line.
    QTest::newRow("2: rows") << frames(2, u"40"_s, u"60"_s, u""_s)
                             << QStringList{Doctype, u"<HTML>"_s, u"<FRAMESET Rows=\"40%,60%\""_s + DefaultT,
                                            a,       b,           close,
                                            end};
    QTest::newRow("3: three columns")
        << frames(3, u"20"_s, u"20"_s, u"20"_s)
        << QStringList{Doctype, u"<HTML>"_s, u"<FRAMESET Cols=\"20%,20%,20%\""_s + DefaultT, a, b, c,
                       close,   end};
    // Without percent the sizes are written bare, and they needn't add up to anything.
    QTest::newRow("4: three rows in pixels") << [] {
        FramePageValues v = frames(4, u"100"_s, u"300"_s, u"50"_s);
        v.percent = false;
        return v;
    }() << QStringList{Doctype, u"<HTML>"_s, u"<FRAMESET Rows=\"100,300,50\""_s + DefaultT, a, b, c,
                       close,   end};
    // One size is typed for the outer set and the other is worked out: A is 30, so the rest is 70.
    // B and C divide that rest as 40 and 60. The text for browsers without frames comes after the
    // inner set is closed and before the outer one is, with its end tag on the last line of the
    // text.
    QTest::newRow("5: inner set closed before the end")
        <<
        [] {
            FramePageValues v = frames(5, u"30"_s, u"40"_s, u"60"_s);
            v.noFrame = QStringList{QStringLiteral("Nincs keret.")};
            return v;
        }()
        << QStringList{Doctype,
                       u"<HTML>"_s,
                       u"<FRAMESET Rows=\"30%,70%\""_s + DefaultT,
                       a,
                       u"<FRAMESET Cols=\"40%,60%\">"_s,
                       b,
                       c,
                       close,
                       u"<NOFRAME>"_s,
                       u"Nincs keret.</NOFRAME>"_s,
                       close,
                       end};
    // In pixels the rest can't be worked out from C's 200, because the window's width isn't known,
    // so the first column is written as "*". C gets a set of its own whose single row stays at
    // 100% although the other sizes are pixels.
    QTest::newRow("6: pixels, C in its own set") <<
        [] {
            FramePageValues v = frames(6, u"100"_s, u"200"_s, u"200"_s);
            v.percent = false;
            return v;
        }()
                                                 << QStringList{Doctype,
                                                                u"<HTML>"_s,
                                                                u"<FRAMESET Cols=\"*,200\""_s + DefaultT,
                                                                u"<FRAMESET Rows=\"100,200\">"_s,
                                                                a,
                                                                b,
                                                                close,
                                                                u"<FRAMESET Rows=\"100%\">"_s,
                                                                c,
                                                                close,
                                                                close,
                                                                end};
    // C is 25, which leaves 100 - 25 = 75 for the row above it; A and B halve that row. Unlike in
    // layout 6, C stands directly in the outer set.
    QTest::newRow("7: the rest above C") << frames(7, u"50"_s, u"50"_s, u"25"_s)
                                         << QStringList{Doctype,
                                                        u"<HTML>"_s,
                                                        u"<FRAMESET Rows=\"75%,25%\""_s + DefaultT,
                                                        u"<FRAMESET Cols=\"50%,50%\">"_s,
                                                        a,
                                                        b,
                                                        close,
                                                        c,
                                                        close,
                                                        end};
    // A's 25 leaves 75 for the right column, and B and C divide its height as 30 and 70.
    QTest::newRow("8: B above C on the right") << frames(8, u"25"_s, u"30"_s, u"70"_s)
                                               << QStringList{Doctype,
                                                              u"<HTML>"_s,
                                                              u"<FRAMESET Cols=\"25%,75%\""_s + DefaultT,
                                                              a,
                                                              u"<FRAMESET Rows=\"30%,70%\">"_s,
                                                              b,
                                                              c,
                                                              close,
                                                              close,
                                                              end};
    // The whole tag is spelled out because DefaultT holds the values for the switches being off.
    QTest::newRow("no scrolling, resizing and lines on")
        <<
        [] {
            FramePageValues v = frames(1, u"50"_s, u"50"_s, u""_s);
            v.scrollingOff = true;
            v.spacing = true;
            v.border = true;
            return v;
        }()
        << QStringList{Doctype,
                       u"<HTML>"_s,
                       "<FRAMESET Cols=\"50%,50%\" FrameBorder=\"1\" FrameSpacing=\"1\" Border=\"1\" "
                       u"Scrolling=\"No\">"_s,
                       a,
                       b,
                       close,
                       end};
    // An empty frame name still gives a Name attribute with nothing in it. Markup characters are
    // replaced in both names and paths, whereas blanks in a path stay blanks.
    QTest::newRow("empty name, path with quote and ampersand")
        <<
        [] {
            FramePageValues v = frames(1, u"50"_s, u"50"_s, u""_s);
            v.nameA.clear();
            v.fileB = QStringLiteral("lap \"1\" & 2.html");
            v.nameB = QStringLiteral("<b>");
            return v;
        }()
        << QStringList{Doctype,
                       u"<HTML>"_s,
                       u"<FRAMESET Cols=\"50%,50%\""_s + DefaultT,
                       u"<FRAME Name=\"\" Src=\"a.html\">"_s,
                       u"<FRAME Name=\"&lt;b&gt;\" Src=\"lap &quot;1&quot; &amp; 2.html\">"_s,
                       close,
                       end};
}

void TestWizardPages::framePage()
{
    QFETCH(FramePageValues, values);
    QFETCH(QStringList, expected);
    QCOMPARE(framePageLines(values), expected);
}

void TestWizardPages::homePageInPages_data()
{
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<QString>("pageGenerator"); // the web page's and the download page's
    QTest::addColumn<QString>("sampleGenerator");
    QTest::addColumn<QString>("sampleLink"); // the start of the sample's link line

    const QString plain = QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo\">");
    // Without an address the sample's link points to "#", so there is still a link whose colour
    // can be seen.
    QTest::newRow("none set: the program alone, the link stays in the sample")
        << QString() << plain << plain << QStringLiteral("  <BR><A Href=\"#\" Target=");
    // The address appears in two forms: a written page carries it whole in a comment after the
    // generator tag, the sample carries it inside the tag with the scheme cut off.
    QTest::newRow("set") << QStringLiteral("https://pelvo.pelda.hu/")
                         << plain + QStringLiteral(" <!-- https://pelvo.pelda.hu/ -->")
                         << QStringLiteral(
                                "  <META Name=\"Generator\" Content=\"HTML-pelvo -> web:pelvo.pelda.hu/\">")
                         << QStringLiteral("  <BR><A Href=\"https://pelvo.pelda.hu/\" Target=");
    // A quote must not end the attribute, nor "--" the comment.
    QTest::newRow("quote and dashes")
        << QStringLiteral("http://a.hu/x--y?q=\"1\"")
        << plain + QStringLiteral(" <!-- http://a.hu/x%2D%2Dy?q=\"1\" -->")
        << QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo -> "
                          "web:a.hu/x--y?q=&quot;1&quot;\">")
        << QStringLiteral("  <BR><A Href=\"http://a.hu/x--y?q=&quot;1&quot;\" Target=");
}

// Every page a wizard writes names the configured home page, and names the program alone while none is
// set.
void TestWizardPages::homePageInPages()
{
    QFETCH(QString, homePage);
    QFETCH(QString, pageGenerator);
    QFETCH(QString, sampleGenerator);
    QFETCH(QString, sampleLink);

    // One set of values goes through webPageLines() twice, as a page and as a sample, and the same
    // address then goes through downloadPageLines(). The generator is the fifth line in all three,
    // so a line added above it in either function breaks the positions used here.
    WebPageValues web = defaultWebPage();
    web.homePage = homePage;
    const QStringList page = webPageLines(web, false);
    QCOMPARE(page.at(4), pageGenerator);
    const QStringList sample = webPageLines(web, true);
    QCOMPARE(sample.at(4), sampleGenerator);
    // The link follows the sample's plain text line. Were that line absent, indexOf() would give
    // -1 and the check would read the first line of the page, which fails and is printed.
    const qsizetype link = sample.indexOf(QStringLiteral("  <BR>Ez itt a sima szöveg színe<BR>")) + 1;
    QVERIFY2(sample.at(link).startsWith(sampleLink), qPrintable(sample.at(link)));

    DownloadPageValues download = twoFiles();
    download.homePage = homePage;
    QCOMPARE(downloadPageLines(download).at(4), pageGenerator);
}

void TestWizardPages::downloadPageFile()
{
    QCOMPARE(writtenPage(downloadPageLines(twoFiles())), fixture("download-names.html"));
}

void TestWizardPages::downloadRows_data()
{
    QTest::addColumn<DownloadPageValues>("values");
    QTest::addColumn<QStringList>("expected");

    // The size is grouped by dots, and the parts of the date and time are padded to two digits. In
    // the row for b.zip the link keeps the folder while the visible text drops it.
    const QString a = QStringLiteral("<tr><td><A Href=\"a.exe\">a.exe</a></td><td>1.234.567</td>"
                                     "<td>2004.05.06. 09:05:03</td></tr>");
    const QString b = QStringLiteral("<tr><td><A Href=\"kepek/b.zip\">b.zip</a></td><td>2.048</td>"
                                     "<td>2004.05.06. 21:30:00</td></tr>");
    DownloadPageValues v = twoFiles();
    v.sort = DownloadSort::Size;
    v.ascending = false;
    QTest::newRow("size, descending: the larger first") << v << QStringList{a, b};
    v.ascending = true;
    QTest::newRow("size, ascending: the smaller first") << v << QStringList{b, a};
    // Both files are of the same day, so the time decides: 21:30 is later than 09:05. The order is
    // the reverse of the one by descending size, so mixing up the two keys would show.
    v.sort = DownloadSort::Modified;
    v.ascending = false;
    QTest::newRow("date, descending: the later first") << v << QStringList{b, a};

    // The new file goes to the front, so the list order differs from the expected one. By
    // character code "Z" comes before "a", so a comparison of the paths that minds case would
    // leave Zene/c.mp3 first.
    v = twoFiles();
    v.files.prepend({QStringLiteral("Zene/c.mp3"), 5, at(2001, 1, 1, 0, 0, 0)});
    v.sort = DownloadSort::Name;
    QTest::newRow("name without regard to case")
        << v
        << QStringList{a, b,
                       QStringLiteral("<tr><td><A Href=\"Zene/c.mp3\">c.mp3</a></td><td>5</td>"
                                      "<td>2001.01.01. 00:00:00</td></tr>")};
    // Without sorting, the descending setting has no effect and the files keep their order in the
    // list. The visible text is then the full path, and switching the size off removes its cell.
    v.sort = DownloadSort::Unsorted;
    v.ascending = false;
    v.showSize = false;
    QTest::newRow("unsorted: list order, the path as link text")
        << v
        << QStringList{
               QStringLiteral(
                   "<tr><td><A Href=\"Zene/c.mp3\">Zene/c.mp3</a></td><td>2001.01.01. 00:00:00</td></tr>"),
               QStringLiteral("<tr><td><A Href=\"a.exe\">a.exe</a></td><td>2004.05.06. 09:05:03</td></tr>"),
               QStringLiteral(
                   "<tr><td><A Href=\"kepek/b.zip\">kepek/b.zip</a></td><td>2004.05.06. 21:30:00</td></tr>")};

    // The separator begins at four digits: 999 stays as it is, 1000 becomes 1.000, and an empty
    // file shows 0 and not a blank cell.
    v = DownloadPageValues();
    v.showDate = false;
    v.files = {{QStringLiteral("k.txt"), 999, at(2020, 12, 31, 23, 59, 59)},
               {QStringLiteral("l.txt"), 1000, at(2020, 1, 2, 3, 4, 5)},
               {QStringLiteral("m.txt"), 0, at(2020, 1, 2, 3, 4, 5)}};
    QTest::newRow("sizes around a thousand")
        << v
        << QStringList{QStringLiteral("<tr><td><A Href=\"k.txt\">k.txt</a></td><td>999</td></tr>"),
                       QStringLiteral("<tr><td><A Href=\"l.txt\">l.txt</a></td><td>1.000</td></tr>"),
                       QStringLiteral("<tr><td><A Href=\"m.txt\">m.txt</a></td><td>0</td></tr>")};

    // The name stands twice in a row, as the link's target and as its text, and the markup
    // characters are replaced in both places.
    v = DownloadPageValues();
    v.showSize = false;
    v.showDate = false;
    v.files = {{QStringLiteral("R&D \"terv\" <1>.pdf"), 1, at(2020, 1, 1, 1, 1, 1)}};
    QTest::newRow("a name with markup characters")
        << v
        << QStringList{QStringLiteral("<tr><td><A Href=\"R&amp;D &quot;terv&quot; &lt;1&gt;.pdf\">"
                                      "R&amp;D &quot;terv&quot; &lt;1&gt;.pdf</a></td></tr>")};
}

void TestWizardPages::downloadRows()
{
    QFETCH(DownloadPageValues, values);
    QFETCH(QStringList, expected);
    const QStringList page = downloadPageLines(values);
    QCOMPARE(rows(page), expected);
    // The heading has exactly the cells the rows have.
    const QString heading = page.at(page.indexOf(rows(page).first()) - 1);
    // The heading is the line right before the first file's row. Its cells are counted by "<td"
    // without the bracket, so that cells with attributes count too. This catches a column switched
    // off in the rows but left in the heading.
    QCOMPARE(heading.count(QStringLiteral("<td")), expected.first().count(QStringLiteral("<td>")));
}

void TestWizardPages::downloadTexts()
{
    // The typed text uses a bare line feed, which must come out as CR LF. The first text follows
    // the BODY tag unchanged, the second gets one blank in front, and the link back comes after
    // both. Decoding the written bytes first lets the accented letters be compared as text.
    DownloadPageValues v = twoFiles();
    v.before = QStringLiteral("<P>Előtte</P>\n<P>még</P>");
    v.after = QStringLiteral("<P>Utána</P>");
    v.backOn = true;
    v.backPage = QStringLiteral("index.html");
    const QString text = fromWindows1250(writtenPage(downloadPageLines(v)));
    QVERIFY(text.contains(QStringLiteral(" </HEAD>\r\n <BODY>\r\n<P>Előtte</P>\r\n<P>még</P>\r\n <Center>")));
    QVERIFY(text.endsWith(QStringLiteral(
        "</tr>\r\n </Table>\r\n <P>Utána</P>\r\n<BR><BR><CENTER><A Href=\"index.html\" Target=\"_self\">"
        "<H4>Vissza</H4></a></CENTER>\r\n </BODY>\r\n</HTML>\r\n")));
}

// One table serves the two name checks, for website folders and for pages. A name is joined to the
// path of the websites folder, so whatever could leave that folder or name the folder itself has
// to be refused.
void TestWizardPages::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("portal") << true;
    QTest::newRow("with a dot") << QStringLiteral("my.site") << true;
    QTest::newRow("accented") << QStringLiteral("Árvíztűrő") << true;
    // These two rows set the limit from both sides: 255 characters pass, 256 don't.
    QTest::newRow("255 characters") << QString(255, u'x') << true;
    QTest::newRow("256 characters") << QString(256, u'x') << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading blank") << QStringLiteral(" portal") << false;
    QTest::newRow("colon") << QStringLiteral("a:b") << false;
    QTest::newRow("question mark") << QStringLiteral("a?b") << false;
    QTest::newRow("quote") << QStringLiteral("a\"b") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("parent folder") << QStringLiteral("..") << false;
    // Two dots in a row are refused even inside a name, while a single one, as in my.site, is
    // allowed.
    QTest::newRow("two dots inside") << QStringLiteral("a..b") << false;
    QTest::newRow("the folder itself") << QStringLiteral(".") << false;
    // The outer QString() is there because + on strings may yield a QStringBuilder, and a data row
    // accepts only the exact type of its column.
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("line break") << QStringLiteral("a\nb") << false;
    QTest::newRow("DEL") << QString(QStringLiteral("a") + QChar(0x7F)) << false;
}

void TestWizardPages::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // Both functions must give the same verdict on each name; a rule changed in just one of them
    // fails here.
    QCOMPARE(ervenyesWebhelyNev(name), valid);
    QCOMPARE(safePageName(name), valid);
}

void TestWizardPages::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << QStringLiteral("menu.html") << QStringLiteral("menu.html");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("a&quot;b");
    QTest::newRow("brackets") << QStringLiteral("<b>") << QStringLiteral("&lt;b&gt;");
    QTest::newRow("lone ampersand") << QStringLiteral("Tom & Jerry") << QStringLiteral("Tom &amp; Jerry");
    // A complete reference passes through untouched, so text that already contains one isn't
    // escaped twice. The ampersand is replaced where no complete reference follows, as in
    // "&eacute" without its semicolon.
    QTest::newRow("named reference kept") << QStringLiteral("&eacute;") << QStringLiteral("&eacute;");
    QTest::newRow("numeric references kept")
        << QStringLiteral("&#233;&#xE9;") << QStringLiteral("&#233;&#xE9;");
    QTest::newRow("unfinished reference") << QStringLiteral("&eacute") << QStringLiteral("&amp;eacute");
}

void TestWizardPages::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeAttribute(text), escaped);
}

void TestWizardPages::charactersOutsideTheCodePage()
{
    // Letters of the code page become one byte each, and so does the euro sign, as 0x80. The
    // others become decimal references: U+4E2D is 20013, and U+1F600 is 128512, a single reference
    // although QString stores it as two units.
    const QByteArray bytes = writtenPage({QStringLiteral("tükör \u4E2D \U0001F600 \u20AC")});
    QCOMPARE(bytes, QByteArray("t\xFCk\xF6r &#20013; &#128512; \x80\r\n"));
}

void TestWizardPages::websiteEntries()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    // Each entry stands for one case: two plain folders and the target of a link are websites; a
    // folder without write permission, a hidden one, the links and the file are not.
    for (const char *name : {"portal", "my.site", "csak-olvashato", ".rejtett", "masik"})
        QVERIFY(root.mkdir(QLatin1String(name)));
    QFile(root.filePath(QStringLiteral("csak-olvashato")))
        .setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    // One link leads to a folder beside it and the other out of the directory. Neither may be
    // listed, so it is being a link that counts and not where it leads.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("masik")), root.filePath(QStringLiteral("hivatkozas"))));
    QVERIFY(QFile::link(QDir::tempPath(), root.filePath(QStringLiteral("kifele"))));
    QFile file(root.filePath(QStringLiteral("html-pelvo_temp(törölheted).html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QStringList listed;
    // The filter lets hidden entries and files through on purpose, so that isWebsiteFolder() has
    // to turn them away itself.
    for (const QFileInfo &entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (isWebsiteFolder(entry)) listed << entry.fileName();
    listed.sort();
    QCOMPARE(listed, (QStringList{u"masik"_s, u"my.site"_s, u"portal"_s}));

    // The same folder is read again by the asynchronous listing, which must agree with the direct
    // check. wait() runs the event loop and counts signals sent during the wait, so start() has to
    // return before the result is reported. Both lists are sorted alike because the order is
    // tested elsewhere.
    WebsiteListing listing;
    QSignalSpy done(&listing, &WebsiteListing::finished);
    listing.start(dir.path());
    QVERIFY(done.wait());
    QStringList found = done.first().first().toStringList();
    found.sort();
    QCOMPARE(found, listed);
    // Gives the folder its write permission back before the temporary directory is deleted.
    QFile(root.filePath(QStringLiteral("csak-olvashato")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWizardPages::listingReadsInSlices()
{
    QTemporaryDir dir;
    QDir root(dir.path());
    for (int i = 0; i < 400; ++i)
        QVERIFY(root.mkdir(QStringLiteral("hely%1").arg(i)));
    WebsiteListing listing;
    listing.setSliceMs(0); // one entry per turn of the event loop
    QSignalSpy done(&listing, &WebsiteListing::finished);
    int turns = 0;
    listing.start(dir.path());
    QVERIFY(listing.isRunning());
    // Each call handles the events that are due and returns, so the loop counts the turns the
    // listing takes. The upper bound ends the test if the signal never comes.
    while (done.isEmpty() && turns < 10000) {
        QCoreApplication::processEvents();
        ++turns;
    }
    QCOMPARE(done.size(), 1);
    // At one entry a turn, 400 folders need about 400 turns. The limit of 100 lies well below that
    // but far above what a reading in a single go would take.
    QVERIFY2(turns > 100, "the folder was read in one go");
    QCOMPARE(done.first().first().toStringList().size(), 400);

    // A listing stopped half-way never reports.
    listing.start(dir.path());
    // One turn gets the second listing under way without letting it finish. The 1000 turns after
    // stop() are more than 400 folders would need, so a listing still running would have reported,
    // and the count would be 2.
    QCoreApplication::processEvents();
    listing.stop();
    for (int i = 0; i < 1000; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(done.size(), 1);
}

// The file system's order is arbitrary; the listing gives the names as a Hungarian reader sorts them.
void TestWizardPages::listingInHungarianOrder()
{
    // Digits are compared as numbers, so 2 precedes 10. Á sorts with a, which puts ábra before
    // alfa because b precedes l. Cs is a letter of its own after c, so csiga follows cukor. Ö
    // stands near o and not behind z, and a capital Z doesn't move Zebra to the front.
    const QStringList hungarian = {u"2"_s,     u"10"_s,    u"ábra"_s,  u"alfa"_s,   u"béta"_s, u"cukor"_s,
                                   u"csiga"_s, u"delta"_s, u"gamma"_s, u"oszlop"_s, u"ötös"_s, u"Zebra"_s};
    QTemporaryDir dir;
    QDir root(dir.path());
    // The folders are made in a mixed order, so that order of creation can't pass for the sorted
    // one.
    for (const QString &name : {u"gamma"_s, u"béta"_s, u"delta"_s, u"Zebra"_s, u"alfa"_s, u"csiga"_s, u"10"_s,
                                u"ötös"_s, u"cukor"_s, u"ábra"_s, u"2"_s, u"oszlop"_s})
        QVERIFY(root.mkdir(name));
    WebsiteListing listing;
    QSignalSpy done(&listing, &WebsiteListing::finished);
    listing.start(dir.path());
    QVERIFY(done.wait());
    // The names are compared as reported, without sorting them first, since their order is what is
    // tested.
    QCOMPARE(done.first().first().toStringList(), hungarian);
}

// The listing needs an event loop for wait() and processEvents(), so a core application is
// created, but no window system is required.
QTEST_GUILESS_MAIN(TestWizardPages)
#include "tst_wizardpages.moc"
