// What an editor looks like: the selection shows in every colour set-up, the style sheets of an HTML page are
// coloured like a .css file (and only as far as the screen shows), and today's HTML names are known.

#include "cssscanner.h"
#include "document.h"
#include "highlighting.h"

#include <Qsci/qscilexerhtml.h>

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QTest>

#include <cmath>
#include <memory>

using namespace pelvo;

Q_DECLARE_METATYPE(pelvo::CssKind)

namespace {

// The one text colour expected once colouring is switched off.
const QColor kSilver(192, 192, 192);

// Scintilla packs a colour with red in the lowest byte, then green, then blue, so 0x030201 becomes
// QColor(1, 2, 3). Reading it as Qt's own order would swap red and blue.
QColor sciColor(long c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Unpacks a colour of the settings record, so that it can be compared with what Scintilla reports.
QColor rgb(StoredColor c)
{
    return QColor(storedRed(c), storedGreen(c), storedBlue(c));
}

// Style numbers of embedded CSS start at StyleSheetStyleBase, with the kind added on top. Tests
// therefore tell CSS from HTML by comparing a style with that base.
int cssStyle(CssKind kind)
{
    return StyleSheetStyleBase + int(kind);
}

// The settings of the "Világos" scheme: the system's window colour behind black text.
SettingsRecord lightScheme()
{
    SettingsRecord s = SettingsRecord::defaults();
    // Not an ordinary red-green-blue value: tests turn it into a real colour with storedToQColor
    // and the document's palette before comparing it.
    s.editorBackground = 0xFF000005;
    s.htmlColors[AndAttri] = storedRgb(0, 128, 0);
    s.htmlColors[CommentAttri] = storedRgb(100, 100, 100);
    s.htmlColors[IdentifierAttri] = storedRgb(13, 106, 142);
    s.htmlColors[KeyAttri] = storedRgb(0, 0, 255);
    s.htmlColors[SymbolAttri] = storedRgb(0, 0, 255);
    s.htmlColors[TextAttri] = storedRgb(0, 0, 0);
    s.htmlColors[UndefKeyAttri] = storedRgb(255, 0, 0);
    s.htmlColors[ValueAttri] = storedRgb(5, 120, 11);
    return s;
}

// Paints now, as the screen would be painted: the editor styles what it shows while painting.
void paint(Document &doc)
{
    // repaint() paints before it returns, whereas update() would only queue it. The styles are
    // read right after this call, so they must be in place by then.
    doc.viewport()->repaint();
}

// Builds a document as the program would show it and hands its ownership to the caller. Type and
// text are set before the settings are applied, and the first paint comes only once the window is
// exposed, because styling happens while painting. The result is null if the window never appears,
// so callers check it before use.
std::unique_ptr<Document> shown(const QString &text, int typeCode = 10000,
                                const SettingsRecord &settings = SettingsRecord::defaults())
{
    auto doc = std::make_unique<Document>();
    doc->setTypeCode(typeCode);
    doc->setDocumentText(text);
    doc->configure(settings);
    // A fixed size bounds how many lines are on screen, and so how much text gets styled.
    doc->resize(700, 500);
    doc->show();
    if (!QTest::qWaitForWindowExposed(doc.get())) return nullptr;
    paint(*doc);
    return doc;
}

// The index of `needle` in the text (its `nth` occurrence); the buffer holds CR LF, as the program counts.
qint64 indexOf(const Document &doc, const QString &needle, int nth = 0)
{
    // Counts occurrences from 0 and gives -1 when there are too few. The search goes on one
    // character after the last hit, so overlapping hits count as well: "aa" is found in "aaa" at 0
    // and, with nth 1, at 1. A needle with a bare line feed after text would not match across
    // lines.
    const QString text = doc.text();
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i) {
        at = text.indexOf(needle, at + 1);
        if (at < 0) return -1;
    }
    return at;
}

// The index counts characters while Scintilla counts bytes, and an accented letter takes more than
// one byte in UTF-8, so it is converted first. The answer is the style given by the last painting;
// text not yet shown may have none of its final styles. The mask turns a style such as 200, which
// arrives as -56, back into 200.
int styleAt(const Document &doc, qint64 index)
{
    // Scintilla hands the style byte over as a signed char.
    return int(doc.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, long(doc.positionFromCharIndex(index))) &
               0xff);
}

// Goes from the character to its style and from there to the style's colour, so it gives the
// colour set up for that text without looking at pixels.
QColor foregroundAt(const Document &doc, qint64 index)
{
    return sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, long(styleAt(doc, index))));
}

// The colours painted in the text area of one line, from its first to its last character, counted.
QMap<QRgb, int> paintedColours(Document &doc, int line)
{
    // The picture is taken of the viewport because Scintilla's point coordinates are relative to
    // it. The line must be on screen, or its rows lie outside the picture.
    const QImage image = doc.viewport()->grab().toImage();
    const long start = doc.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
    const long end = doc.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(line));
    const int left = int(doc.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, start));
    const int right = int(doc.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, end));
    const int top = int(doc.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, start));
    const int height = int(doc.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, long(line)));
    // Scintilla answers in logical pixels, but the grabbed image has device pixels. At a ratio of
    // 2, a line at top 10 with height 20 covers image rows 20 to 59.
    const qreal scale = image.devicePixelRatio();
    QMap<QRgb, int> counts;
    for (int y = int(top * scale); y < int((top + height) * scale); ++y)
        for (int x = int(left * scale); x < int(right * scale); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    return counts;
}

// In a line of text the background between and around the letters covers more pixels than any
// letter colour, so the most frequent colour is the background. On a tie the lowest colour value
// wins, as the map is walked in key order; an empty map gives 0.
QRgb mostPainted(const QMap<QRgb, int> &counts)
{
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The straight-line distance in red, green and blue, cut to a whole number. Black to silver is
// 332, and black to white, the largest, is 441.
int distance(const QColor &a, const QColor &b)
{
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return int(std::sqrt(double(dr * dr + dg * dg + db * db)));
}

} // namespace

// Builds real editor windows and looks at them in two ways: the selection test counts painted
// pixels, and the others read the style numbers and colours Scintilla holds. Those exist only for
// text that has been painted, so a test shows the document, changes it, paints or waits, and then
// reads. Texts are found again by searching after typing, since typed characters move the indexes
// behind them. Data rows name a needle and the style or colour expected at its first occurrence.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void selectionShows_data();
    void selectionShows();

    void styleSheetColoured_data();
    void styleSheetColoured();
    void styleSheetColours_data();
    void styleSheetColours();
    void styleSheetFollowsTyping();
    void styleBlockTypedIntoAPage();
    void styleSheetStateCarriesOnAsTyped();
    void styleSheetOnlyWhereShown();
    void styleSheetOnlyInHtml_data();
    void styleSheetOnlyInHtml();

    void htmlNames_data();
    void htmlNames();
};

// ---- the selection ----

void TestAppearance::selectionShows_data()
{
    QTest::addColumn<SettingsRecord>("settings");

    // Each variant is a copy of its scheme with one setting changed, so a failing row points at
    // that setting.
    SettingsRecord dark = SettingsRecord::defaults();
    SettingsRecord darkPlain = dark;
    darkPlain.setOption(Option::Colouring, 0);
    SettingsRecord light = lightScheme();
    SettingsRecord lightPlain = light;
    lightPlain.setOption(Option::Colouring, 0);
    // Colouring on with the text colour chosen like the background: the selection still shows.
    SettingsRecord sameAsPaper = dark;
    sameAsPaper.htmlColors[TextAttri] = storedRgb(0, 0, 0);
    // Colouring off on a background like the palette's highlight.
    SettingsRecord highlightPaper = darkPlain;
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    // The palette's colour is asked for at run time and then stored as the paper, so the clash
    // occurs under whatever theme the test runs.
    highlightPaper.editorBackground = storedRgb(highlight.red(), highlight.green(), highlight.blue());

    QTest::newRow("dark, colouring on") << dark;
    QTest::newRow("dark, colouring off") << darkPlain;
    QTest::newRow("light, colouring on") << light;
    QTest::newRow("light, colouring off") << lightPlain;
    QTest::newRow("text colour like the background") << sameAsPaper;
    QTest::newRow("background like the highlight, colouring off") << highlightPaper;
}

// Selects the first of two lines and compares their painted backgrounds, once as an HTML document
// and once with type code 0. The second line serves as the yardstick: it must show the paper
// colour, or the measured selection colour would prove nothing.
void TestAppearance::selectionShows()
{
    QFETCH(SettingsRecord, settings);
    for (int typeCode : {10000, 0}) {
        auto doc = shown(QStringLiteral("the selected line of text\nthe line below it, not selected"),
                         typeCode, settings);
        QVERIFY(doc);
        const QColor paper = storedToQColor(settings.editorBackground, doc->palette());
        doc->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL,
                           doc->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0L));
        paint(*doc);

        // Unselected text shows the paper between its letters; selected text shows the selection's colour.
        const QMap<QRgb, int> below = paintedColours(*doc, 1);
        QCOMPARE(QColor(mostPainted(below)), paper);
        const QMap<QRgb, int> selected = paintedColours(*doc, 0);
        const QColor selection(mostPainted(selected));
        QVERIFY2(distance(selection, paper) >= 80,
                 qPrintable(QStringLiteral("type %1: selection %2 on paper %3")
                                .arg(typeCode)
                                .arg(selection.name(), paper.name())));
        int total = 0;
        for (int n : selected)
            total += n;
        // A selection drawn behind only part of the line would leave paper visible. Of 5000
        // pixels, fewer than 500 may still have the paper colour.
        QVERIFY2(selected.value(paper.rgb()) < total / 10, "the selection covers the whole line");
    }
}

// ---- style sheets inside HTML pages ----

void TestAppearance::styleSheetColoured_data()
{
    // The first character of `needle` (its first occurrence) has the style.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("style");

    // The rule text stands twice, in the style block and in the body. The needles rely on the
    // first occurrence being the one in the block, so new text must go in with care for the order.
    const QString page =
        QStringLiteral("<html><head>\n"
                       "<style type=\"text/css\">\n"
                       "h1 { color: red; margin: 0 auto }\n"
                       "/* the menu\n   on the left */\n"
                       "#menu a:hover, .note { colr: \"x\" !important }\n"
                       "@media print {\n  p { display: none }\n}\n"
                       "</style>\n"
                       "</head>\n<body>\n<p class=\"note\">h1 { color: red }</p>\n</body></html>");
    QTest::newRow("selector") << page << QStringLiteral("h1 {") << cssStyle(CssKind::Tag);
    QTest::newRow("property") << page << QStringLiteral("color") << cssStyle(CssKind::Css1Property);
    QTest::newRow("value") << page << QStringLiteral("red;") << cssStyle(CssKind::Value);
    QTest::newRow("operator") << page << QStringLiteral("{ color") << cssStyle(CssKind::Operator);
    // The comment opens one line earlier, so this needs the comment state to carry over the line
    // break.
    QTest::newRow("comment's second line")
        << page << QStringLiteral("on the left") << cssStyle(CssKind::Comment);
    QTest::newRow("id") << page << QStringLiteral("menu a") << cssStyle(CssKind::IdSelector);
    QTest::newRow("pseudo-class") << page << QStringLiteral("hover") << cssStyle(CssKind::PseudoClass);
    QTest::newRow("class") << page << QStringLiteral("note {") << cssStyle(CssKind::ClassSelector);
    QTest::newRow("unknown property") << page << QStringLiteral("colr") << cssStyle(CssKind::UnknownProperty);
    QTest::newRow("string") << page << QStringLiteral("\"x\"") << cssStyle(CssKind::DoubleQuotedString);
    QTest::newRow("important") << page << QStringLiteral("important") << cssStyle(CssKind::Important);
    QTest::newRow("media condition") << page << QStringLiteral("print") << cssStyle(CssKind::GroupRule);
    QTest::newRow("rule inside media")
        << page << QStringLiteral("display") << cssStyle(CssKind::Css1Property);
    // The HTML around the block stays HTML.
    QTest::newRow("the style tag") << page << QStringLiteral("style type") << int(QsciLexerHTML::Tag);
    QTest::newRow("its attribute") << page << QStringLiteral("type=") << int(QsciLexerHTML::Attribute);
    QTest::newRow("closing tag") << page << QStringLiteral("/style>") << int(QsciLexerHTML::Tag);
    QTest::newRow("tag after the block") << page << QStringLiteral("/head") << int(QsciLexerHTML::Tag);
    QTest::newRow("attribute after the block")
        << page << QStringLiteral("class=") << int(QsciLexerHTML::Attribute);
    // Within the block "red" is followed by a semicolon, so this needle with its closing brace
    // first matches in the body.
    QTest::newRow("text like a rule in the body")
        << page << QStringLiteral("color: red }") << int(QsciLexerHTML::Default);

    QTest::newRow("upper-case tag") << QStringLiteral("<STYLE TYPE=\"text/css\">\nP { COLOR: red }\n</STYLE>")
                                    << QStringLiteral("COLOR") << cssStyle(CssKind::Css1Property);
    QTest::newRow("bare style tag") << QStringLiteral("<style>b { color: red }</style><b>x</b>")
                                    << QStringLiteral("color") << cssStyle(CssKind::Css1Property);
    // The block opens and closes within one line, and the tag right behind it must already be HTML
    // again.
    QTest::newRow("tag after a one-line block") << QStringLiteral("<style>b { color: red }</style><b>x</b>")
                                                << QStringLiteral("b>x") << int(QsciLexerHTML::Tag);
    QTest::newRow("opening tag over two lines")
        << QStringLiteral("<style\n   media=\"screen\">\nb { color: red }\n</style>")
        << QStringLiteral("color") << cssStyle(CssKind::Css1Property);
    // The HTML comment mark inside a block does not hide the rules from colouring, as browsers do
    // not treat it as a comment there either.
    QTest::newRow("old-style hiding comment") << QStringLiteral("<style><!--\nb { color: red }\n--></style>")
                                              << QStringLiteral("color") << cssStyle(CssKind::Css1Property);
    QTest::newRow("second block")
        << QStringLiteral("<style>a { }</style>\n<p>x</p>\n<style>\nb { color: red }\n</style>")
        << QStringLiteral("color") << cssStyle(CssKind::Css1Property);
    // A style tag that is itself comment text opens no block, so the rule on the next line is
    // plain page text.
    QTest::newRow("style tag inside a comment") << QStringLiteral("<!-- <style> -->\nb { color: red }")
                                                << QStringLiteral("color") << int(QsciLexerHTML::Default);
    QTest::newRow("style tag inside a script string")
        << QStringLiteral("<script>var s = \"<style>\";</script>\nb { color: red }")
        << QStringLiteral("color") << int(QsciLexerHTML::Default);
    QTest::newRow("PHP inside a block")
        << QStringLiteral("<style>\np { color: <?php echo $c; ?>; margin: 0 }\n</style>")
        << QStringLiteral("$c") << int(QsciLexerHTML::PHPVariable);
    // After the PHP part ends, the CSS goes on in the middle of the same rule, where a property
    // name is due.
    QTest::newRow("rule around PHP") << QStringLiteral(
                                            "<style>\np { color: <?php echo $c; ?>; margin: 0 }\n</style>")
                                     << QStringLiteral("margin") << cssStyle(CssKind::Css1Property);
    QTest::newRow("a self-closed style tag holds nothing")
        << QStringLiteral("<style/>\nb { color: red }") << QStringLiteral("color")
        << int(QsciLexerHTML::Default);
}

void TestAppearance::styleSheetColoured()
{
    QFETCH(QString, page);
    QFETCH(QString, needle);
    QFETCH(int, style);
    auto doc = shown(page);
    QVERIFY(doc);
    const qint64 at = indexOf(*doc, needle);
    // A misspelt needle would give -1, which is no valid place to read a style from.
    QVERIFY(at >= 0);
    QCOMPARE(styleAt(*doc, at), style);
}

void TestAppearance::styleSheetColours_data()
{
    // Embedded CSS takes its colours from the nine HTML colours as a .css file does (-1 red, -2 silver).
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("htmlColor");

    QTest::newRow("selector") << QStringLiteral("h1 {") << int(KeyAttri);
    QTest::newRow("property") << QStringLiteral("color") << int(TextAttri);
    QTest::newRow("value") << QStringLiteral("red") << int(ValueAttri);
    QTest::newRow("string") << QStringLiteral("\"x\"") << int(ValueAttri);
    QTest::newRow("comment") << QStringLiteral("note") << int(CommentAttri);
    QTest::newRow("media rule") << QStringLiteral("media") << int(KeyAttri);
    QTest::newRow("unknown property") << QStringLiteral("colr") << -1;
}

// Checks the colour as drawn, not just the style number. After the HTML colours are replaced, the
// two schemes differ in their background, which the last comparison needs.
void TestAppearance::styleSheetColours()
{
    QFETCH(QString, needle);
    QFETCH(int, htmlColor);
    const QString page = QStringLiteral("<style>\n/* note */\nh1 { color: red; colr: \"x\" }\n"
                                        "@media print { }\n</style>");
    for (const SettingsRecord &scheme : {SettingsRecord::defaults(), lightScheme()}) {
        SettingsRecord s = scheme;
        // Nine distinct colours, so a wrong mapping shows.
        for (int i = 0; i < HtmlColorCount; ++i)
            s.htmlColors[size_t(i)] = storedRgb(10 + i, 120 + i, 30 + 10 * i);
        auto doc = shown(page, 10000, s);
        QVERIFY(doc);
        const qint64 at = indexOf(*doc, needle);
        QVERIFY(at >= 0);
        // Without this, an HTML style that happens to have the same colour would pass.
        QVERIFY(styleAt(*doc, at) >= StyleSheetStyleBase);
        const QColor expected = htmlColor == -1 ? QColor(255, 0, 0) : rgb(s.htmlColors[size_t(htmlColor)]);
        QCOMPARE(foregroundAt(*doc, at), expected);
        const QColor paper = storedToQColor(s.editorBackground, doc->palette());
        // The background must be the paper's, or the block would stand out as a patch in the page.
        QCOMPARE(sciColor(doc->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, long(styleAt(*doc, at)))),
                 paper);
    }
}

// Edits inside a block must restyle what follows them, but never beyond the closing tag. The steps
// build on one another, so their order matters.
void TestAppearance::styleSheetFollowsTyping()
{
    auto doc =
        shown(QStringLiteral("<html><head><style>\nh1 { colr: red }\np { margin: 0 }\n</style></head>\n"
                             "<body><p>text</p></body></html>"));
    QVERIFY(doc);
    doc->setFocus();
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("colr"))), cssStyle(CssKind::UnknownProperty));

    // The missing letter makes it a property the highlighter knows.
    doc->setSelectionStartIndex(indexOf(*doc, QStringLiteral("colr")) + 3);
    QTest::keyClick(doc.get(), Qt::Key_O);
    paint(*doc);
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("color"))), cssStyle(CssKind::Css1Property));

    // A comment opened before the first rule runs on over the next lines, up to the end of the block.
    doc->setSelectionStartIndex(indexOf(*doc, QStringLiteral("h1")));
    QTest::keyClicks(doc.get(), QStringLiteral("/*"));
    paint(*doc);
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("margin"))), cssStyle(CssKind::Comment));
    // The unclosed comment must stop at the closing tag, and the page after it must still be HTML.
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("/style"))), int(QsciLexerHTML::Tag));
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("body"))), int(QsciLexerHTML::Tag));

    // Taking it away again brings the rules back.
    QTest::keyClick(doc.get(), Qt::Key_Backspace);
    QTest::keyClick(doc.get(), Qt::Key_Backspace);
    paint(*doc);
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("margin"))), cssStyle(CssKind::Css1Property));
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("h1"))), cssStyle(CssKind::Tag));
}

// The rule is plain text until a style tag is typed in front of it. That tag is never closed, so
// the block runs on to the end of the page.
void TestAppearance::styleBlockTypedIntoAPage()
{
    auto doc = shown(QStringLiteral("<p>one</p>\nb { color: red }\n<p>two</p>"));
    QVERIFY(doc);
    doc->setFocus();
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("color"))), int(QsciLexerHTML::Default));

    doc->setSelectionStartIndex(indexOf(*doc, QStringLiteral("b {")));
    QTest::keyClicks(doc.get(), QStringLiteral("<style>"));
    paint(*doc);
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("color"))), cssStyle(CssKind::Css1Property));

    // One undo takes away all seven typed characters, since Scintilla joins consecutive typing
    // into one step.
    doc->undo();
    paint(*doc);
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("color"))), int(QsciLexerHTML::Default));
}

void TestAppearance::styleSheetStateCarriesOnAsTyped()
{
    // Typed as a user types, with only what the editor asks for painted: a comment opened in one line
    // shows at once in the lines below it, and is gone from them once it is closed.
    QString page = QStringLiteral("<style>\n");
    // Twelve rules numbered 0 to 11 with matching margins, so a margin value tells exactly which
    // line is looked at.
    for (int i = 0; i < 12; ++i)
        page += QStringLiteral("p.c%1 { margin: %1px }\n").arg(i);
    page += QStringLiteral("</style>\n<p>text</p>");
    auto doc = shown(page);
    QVERIFY(doc);
    doc->setFocus();
    // Searches anew on each call, because the typed characters shift the last rule.
    const auto marginStyle = [&doc] { return styleAt(*doc, indexOf(*doc, QStringLiteral("margin: 11px"))); };
    QCOMPARE(marginStyle(), cssStyle(CssKind::Css1Property));

    doc->setSelectionStartIndex(indexOf(*doc, QStringLiteral("p.c3")));
    QTest::keyClicks(doc.get(), QStringLiteral("/*"));
    // Nothing forces a paint here, so the test waits until the editor has repainted the lower
    // lines by itself. Rule 11 lies below the edit and must change; rule 2, above it, must not.
    QTRY_COMPARE(marginStyle(), cssStyle(CssKind::Comment));
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("margin: 2px"))), cssStyle(CssKind::Css1Property));

    doc->setSelectionStartIndex(indexOf(*doc, QStringLiteral("p.c8")));
    QTest::keyClicks(doc.get(), QStringLiteral("*/"));
    QTRY_COMPARE(marginStyle(), cssStyle(CssKind::Css1Property));
    // Closing the comment before rule 8 frees only what follows: rule 5 lies between the two marks
    // and stays a comment.
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("margin: 5px"))), cssStyle(CssKind::Comment));
}

// Styling a long page must cost only as much as the screen shows. The position up to which
// Scintilla has styled the text is the measure, and it must stay within the first tenth.
void TestAppearance::styleSheetOnlyWhereShown()
{
    // A long page with a style block near its end.
    QString page = QStringLiteral("<html><body>\n");
    for (int i = 0; i < 20000; ++i)
        page += QStringLiteral("<p class=\"x\">line %1</p>\n").arg(i);
    page += QStringLiteral("<style>\nb { color: red }\n</style>\n</body></html>");
    auto doc = shown(page);
    QVERIFY(doc);
    doc->setFocus();
    const qint64 property = indexOf(*doc, QStringLiteral("color"));
    const long length = doc->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QVERIFY(doc->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < length / 10);
    QVERIFY(styleAt(*doc, property) < StyleSheetStyleBase);

    // Scrolled to, it is coloured.
    doc->setFirstVisibleLine(doc->lines() - 10);
    paint(*doc);
    QCOMPARE(styleAt(*doc, property), cssStyle(CssKind::Css1Property));

    // A key pressed at the top styles the screen again, not the page down to the block.
    doc->setFirstVisibleLine(0);
    doc->setSelectionStartIndex(0);
    QTest::keyClick(doc.get(), Qt::Key_X);
    paint(*doc);
    // An edit makes the styling behind it invalid, so the end of the styled text falls back to the
    // top and shows how far the repaint went.
    QVERIFY(doc->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < length / 10);
    // And the block is coloured again when it is shown again.
    doc->setFirstVisibleLine(doc->lines() - 10);
    paint(*doc);
    // The index is looked up again, as the typed x moved the block by one character.
    QCOMPARE(styleAt(*doc, indexOf(*doc, QStringLiteral("color"))), cssStyle(CssKind::Css1Property));
}

void TestAppearance::styleSheetOnlyInHtml_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("colouring");
    QTest::addColumn<bool>("css");

    QTest::newRow("html") << 10000 << 1 << true;
    QTest::newRow("php") << 13000 << 1 << true;
    QTest::newRow("xml") << 16000 << 1 << false;
    QTest::newRow("html, colouring off") << 10000 << 0 << false;
}

// Changes type and settings of a document that has already been coloured as HTML, so CSS styles
// left over from before would show up in the XML row.
void TestAppearance::styleSheetOnlyInHtml()
{
    QFETCH(int, typeCode);
    QFETCH(int, colouring);
    QFETCH(bool, css);
    SettingsRecord s = SettingsRecord::defaults();
    s.htmlColors[TextAttri] = storedRgb(1, 2, 3); // CSS properties would take it
    // The document was coloured as HTML before it was set up as it is now.
    auto doc = shown(QStringLiteral("<style>\nb { color: red }\n</style>"), 10000, s);
    QVERIFY(doc);
    doc->setTypeCode(typeCode);
    s.setOption(Option::Colouring, quint8(colouring));
    // The new type takes effect with the settings, so configure() comes after setTypeCode() and
    // the paint after both.
    doc->configure(s);
    paint(*doc);
    const qint64 at = indexOf(*doc, QStringLiteral("color"));
    if (colouring == 0) {
        // Whatever styles the text keeps, all of them are drawn silver.
        QCOMPARE(foregroundAt(*doc, at), kSilver);
    } else {
        // The comparison works both ways: with css false, a style in the CSS range makes the row
        // fail.
        QCOMPARE(styleAt(*doc, at) >= StyleSheetStyleBase, css);
        if (css) QCOMPARE(foregroundAt(*doc, at), QColor(1, 2, 3));
    }
}

// ---- HTML names ----

void TestAppearance::htmlNames_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("style");

    const int tag = QsciLexerHTML::Tag;
    const int attribute = QsciLexerHTML::Attribute;
    // Each name becomes a row of its own with a tiny page such as "<nav>x</nav>", where the first
    // occurrence is the opening tag.
    for (const char *name : {"header", "nav",        "main",   "section", "article",  "aside",    "footer",
                             "figure", "figcaption", "video",  "audio",   "canvas",   "template", "time",
                             "mark",   "details",    "dialog", "picture", "progress", "source"})
        QTest::addRow("element %s", name)
            << QStringLiteral("<%1>x</%1>").arg(QLatin1String(name)) << QString::fromLatin1(name) << tag;
    QTest::newRow("closing HTML5 tag") << QStringLiteral("<nav>x</nav>") << QStringLiteral("/nav") << tag;
    for (const char *name :
         {"data-id", "data-user-name", "aria-label", "placeholder", "required", "autofocus", "srcset",
          "loading", "contenteditable", "oninput", "role", "hidden"})
        QTest::addRow("attribute %s", name)
            << QStringLiteral("<div %1=\"1\">x</div>").arg(QLatin1String(name)) << QString::fromLatin1(name)
            << attribute;
    // HTML 4 names are still known; made-up ones are still marked.
    QTest::newRow("font") << QStringLiteral("<font face=\"Arial\">x</font>") << QStringLiteral("font") << tag;
    QTest::newRow("face") << QStringLiteral("<font face=\"Arial\">x</font>") << QStringLiteral("face")
                          << attribute;
    QTest::newRow("unknown element") << QStringLiteral("<blinky>x</blinky>") << QStringLiteral("blinky")
                                     << int(QsciLexerHTML::UnknownTag);
    QTest::newRow("unknown attribute") << QStringLiteral("<p colr=\"1\">x</p>") << QStringLiteral("colr")
                                       << int(QsciLexerHTML::UnknownAttribute);
    // The data- prefix makes an attribute known only with its hyphen, so "datax" stays unknown.
    QTest::newRow("data without a name") << QStringLiteral("<p datax=\"1\">x</p>") << QStringLiteral("datax")
                                         << int(QsciLexerHTML::UnknownAttribute);
    // Names are matched without regard to case, and that includes the data- prefix.
    QTest::newRow("upper case") << QStringLiteral("<SECTION DATA-ID=\"1\">x</SECTION>")
                                << QStringLiteral("DATA-ID") << attribute;
}

// Reads the style of the whole name, not only its start. A name such as "data-user-name" could
// otherwise pass although its style breaks off at the first hyphen.
void TestAppearance::htmlNames()
{
    QFETCH(QString, page);
    QFETCH(QString, needle);
    QFETCH(int, style);
    auto doc = shown(page);
    QVERIFY(doc);
    const qint64 at = indexOf(*doc, needle);
    QVERIFY(at >= 0);
    // Every letter of the name.
    for (qint64 i = at; i < at + needle.size(); ++i)
        QCOMPARE(styleAt(*doc, i), style);
}

QTEST_MAIN(TestAppearance)

#include "tst_appearance.moc"
