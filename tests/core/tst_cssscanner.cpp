// Style sheet text sorted into the kinds the editor colours, line by line with the state carried over, as
// the editor colours the lines of a style block one after another.

#include "cssscanner.h"

#include <QTest>

#include <vector>

using namespace pelvo;

namespace {

// Feeds short style sheets to CssScanner and compares the kinds it gives to chosen bytes with the
// expected ones. scanLines() plays the editor: it cuts the text at line ends, passes the state
// returned by one scan through atLineEnd() into the next, and gathers one kind per byte. kinds()
// runs that over the rows of kinds_data(), while piecesOfALineGoOnFromEachOther() calls the
// scanner directly and cuts a single line in two, with no atLineEnd() between. Both use the small
// word lists built here, so a row's property or pseudo name counts as known only if it stands in
// them.
const CssWords &words()
{
    // The place in the array decides the kind: the rows expect color from list 0 as Css1Property,
    // hover from list 1 as PseudoClass, position from list 2 as Css2Property and selection from
    // list 4 as PseudoElement. Empty strings hold the other places, so a list must not be moved or
    // dropped.
    static const char *const lists[8] = {
        "color margin background", "hover first-line", "position", "", "selection", "", "", ""};
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the scanners made from it.
    static const CssWords w = CssWords::fromLists(lists);
    return w;
}

// The kind of every byte of `text`, scanned a line at a time; line ends count as Default.
std::vector<CssKind> scanLines(const QByteArray &text)
{
    const CssScanner scanner(words());
    // Filled with Default beforehand because the '\n' bytes are never handed to the scanner.
    std::vector<CssKind> kinds(size_t(text.size()), CssKind::Default);
    CssScanner::State state = 0;
    qsizetype start = 0;
    // With <= an empty text still gets one pass, and so does the empty line after a final '\n';
    // start then becomes text.size() + 1 and the loop ends.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        // The kinds are written at the line's own offset, which keeps them parallel to the text.
        // In "p {\n color: red\n}\nh2 { }" the lines start at 0, 4, 16 and 18, so the kind of h2
        // lands at 18.
        state = scanner.scan(QByteArrayView(text).sliced(start, end - start), state, kinds.data() + start);
        state = CssScanner::atLineEnd(state);
        start = end + 1;
    }
    return kinds;
}

} // namespace

// Lets a test table column hold the enum. The macro has to stand outside any namespace, hence the
// qualified name.
Q_DECLARE_METATYPE(pelvo::CssKind)

class TestCssScanner : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs this with kinds() by the _data suffix and runs kinds() once for each row.
    void kinds_data();
    void kinds();
    void piecesOfALineGoOnFromEachOther();
};

void TestCssScanner::kinds_data()
{
    // The first byte of `word` (its first occurrence in `css`) has the kind.
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<CssKind>("kind");

    QTest::newRow("element selector") << QByteArray("h1 { color: red; }") << QByteArray("h1") << CssKind::Tag;
    QTest::newRow("universal selector") << QByteArray("* { margin: 0 }") << QByteArray("*") << CssKind::Tag;
    QTest::newRow("class") << QByteArray(".menu a { }") << QByteArray("menu") << CssKind::ClassSelector;
    QTest::newRow("class's dot") << QByteArray(".menu a { }") << QByteArray(".") << CssKind::Operator;
    QTest::newRow("id") << QByteArray("div#top { }") << QByteArray("top") << CssKind::IdSelector;
    QTest::newRow("known pseudo-class")
        << QByteArray("a:hover { }") << QByteArray("hover") << CssKind::PseudoClass;
    // "hoover" is in no list, so it must be told apart from a known name instead of passing as a
    // plain pseudo-class.
    QTest::newRow("misspelt pseudo-class")
        << QByteArray("a:hoover { }") << QByteArray("hoover") << CssKind::UnknownPseudoClass;
    QTest::newRow("pseudo-element") << QByteArray("p::selection { }") << QByteArray("selection")
                                    << CssKind::PseudoElement;
    QTest::newRow("attribute selector")
        << QByteArray("input[type=\"text\"] { }") << QByteArray("type") << CssKind::Attribute;
    QTest::newRow("string in an attribute selector")
        << QByteArray("input[type=\"text\"] { }") << QByteArray("\"text") << CssKind::DoubleQuotedString;
    // The closing bracket has to bring the scanner back to selectors, or b would still be read as
    // part of the attribute.
    QTest::newRow("after an attribute selector")
        << QByteArray("input[type=x] b { }") << QByteArray("b {") << CssKind::Tag;
    QTest::newRow("CSS1 property") << QByteArray("p { color: red }") << QByteArray("color")
                                   << CssKind::Css1Property;
    QTest::newRow("property in capitals")
        << QByteArray("P { COLOR: red }") << QByteArray("COLOR") << CssKind::Css1Property;
    QTest::newRow("CSS2 property") << QByteArray("p { position: absolute }") << QByteArray("position")
                                   << CssKind::Css2Property;
    QTest::newRow("misspelt property")
        << QByteArray("p { colr: red }") << QByteArray("colr") << CssKind::UnknownProperty;
    QTest::newRow("value") << QByteArray("p { color: red }") << QByteArray("red") << CssKind::Value;
    QTest::newRow("value's colon") << QByteArray("p { color: red }") << QByteArray(":") << CssKind::Operator;
    QTest::newRow("next property after a semicolon")
        << QByteArray("p { color: red; margin: 0 }") << QByteArray("margin") << CssKind::Css1Property;
    QTest::newRow("important") << QByteArray("p { color: red !important }") << QByteArray("important")
                               << CssKind::Important;
    QTest::newRow("important after a space")
        << QByteArray("p { color: red ! important }") << QByteArray("important") << CssKind::Important;
    QTest::newRow("single-quoted value")
        << QByteArray("p { margin: 'x' }") << QByteArray("'x'") << CssKind::SingleQuotedString;
    // The scanned text is "a\"b" with its quotes. If the escaped quote ended the string, the b
    // after it would lie outside and lose its kind.
    QTest::newRow("escaped quote stays in the string") << QByteArray("p { margin: \"a\\\"b\" ; color: red }")
                                                       << QByteArray("b\"") << CssKind::DoubleQuotedString;
    QTest::newRow("comment") << QByteArray("/* note */ p { }") << QByteArray("note") << CssKind::Comment;
    QTest::newRow("after a comment") << QByteArray("/* note */ p { }") << QByteArray("p {") << CssKind::Tag;
    QTest::newRow("comment inside a value")
        << QByteArray("p { margin: 0 /* top */ 1px }") << QByteArray("1px") << CssKind::Value;
    QTest::newRow("comment over lines")
        << QByteArray("/* one\ntwo */ p { }") << QByteArray("two") << CssKind::Comment;
    QTest::newRow("after a comment over lines")
        << QByteArray("/* one\ntwo */ p { }") << QByteArray("p {") << CssKind::Tag;
    // The value begins on the second line and goes on in the third, so being inside a value has to
    // survive atLineEnd().
    QTest::newRow("value over lines")
        << QByteArray("p {\n  margin:\n    0 auto;\n  color: red }") << QByteArray("auto") << CssKind::Value;
    QTest::newRow("property after a value over lines")
        << QByteArray("p {\n  margin:\n    0 auto;\n  color: red }") << QByteArray("color")
        << CssKind::Css1Property;
    QTest::newRow("rule after a block over lines")
        << QByteArray("p {\n color: red\n}\nh2 { }") << QByteArray("h2") << CssKind::Tag;
    QTest::newRow("at-rule") << QByteArray("@import url(x.css);\np { }") << QByteArray("import")
                             << CssKind::AtRule;
    QTest::newRow("rule after an at-rule")
        << QByteArray("@import url(x.css);\np { }") << QByteArray("p {") << CssKind::Tag;
    // The block of @media holds rules, so after its brace a name is a selector again, and only the
    // inner brace opens declarations.
    QTest::newRow("media condition") << QByteArray("@media screen {\n a { color: red }\n}")
                                     << QByteArray("screen") << CssKind::GroupRule;
    QTest::newRow("rule inside media")
        << QByteArray("@media screen {\n a { color: red }\n}") << QByteArray("a {") << CssKind::Tag;
    QTest::newRow("property inside media") << QByteArray("@media screen {\n a { color: red }\n}")
                                           << QByteArray("color") << CssKind::Css1Property;
    QTest::newRow("rule after media")
        << QByteArray("@media print {\n a { color: red }\n}\nb { }") << QByteArray("b {") << CssKind::Tag;
    // Unlike @media, this at-rule's block holds declarations directly, so color is a property here
    // and not a tag.
    QTest::newRow("declarations of an at-rule")
        << QByteArray("@font-face { color: red }") << QByteArray("color") << CssKind::Css1Property;
    // The semicolon inside the parentheses must not end the value; otherwise base64 would be read
    // as the next property.
    QTest::newRow("semicolon inside a data address")
        << QByteArray("p { background: url(data:image/png;base64,xx); color: red }") << QByteArray("base64")
        << CssKind::Value;
    QTest::newRow("property after a data address")
        << QByteArray("p { background: url(data:image/png;base64,xx); color: red }") << QByteArray("color")
        << CssKind::Css1Property;
    // The open quote must not reach the second line. There the brace would become string text, the
    // block would stay open and h1 would not be a selector.
    QTest::newRow("unclosed string ends with its line")
        << QByteArray("a { margin: \"open\n}\nh1 { }") << QByteArray("h1") << CssKind::Tag;
    // The two bytes of the accented letter belong to the class name, and the selector after it
    // must still be found.
    QTest::newRow("accented class name")
        << QByteArray(".f\xc5\x91oldal b { }") << QByteArray("b {") << CssKind::Tag;
}

void TestCssScanner::kinds()
{
    QFETCH(QByteArray, css);
    QFETCH(QByteArray, word);
    QFETCH(CssKind, kind);
    // Only the first occurrence is looked at, so a row's word must not appear earlier in its text.
    // That is why some rows say "p {" or "a {": a bare p would be found inside import, a bare a
    // inside media.
    const qsizetype at = css.indexOf(word);
    // Guards the index below: a word missing from its text gives -1, which would read outside the
    // vector.
    QVERIFY(at >= 0);
    const std::vector<CssKind> kinds = scanLines(css);
    // Compared as numbers, so a mismatch prints both values.
    QCOMPARE(int(kinds[size_t(at)]), int(kind));
    // A word is one kind throughout.
    if (kind != CssKind::Operator && word.size() > 1 && word.indexOf(' ') < 0 && word.indexOf('"', 1) < 0)
        for (qsizetype i = at; i < at + word.size(); ++i)
            QCOMPARE(int(kinds[size_t(i)]), int(kind));
}

void TestCssScanner::piecesOfALineGoOnFromEachOther()
{
    // A line cut in pieces (around a server-side block the editor leaves alone) comes out as it does whole.
    const QByteArray line = "p { color: red; /* a note */ margin: \"x y\" } h1:hover { }";
    // One scanner serves all the cuts; what has to be carried over travels in the state argument.
    const CssScanner scanner(words());
    std::vector<CssKind> whole(size_t(line.size())), pieces(size_t(line.size()));
    // The uncut scan is the reference, both for the kinds and for the state it ends in.
    const CssScanner::State end = scanner.scan(line, 0, whole.data());
    // Running from 1 to size - 1 leaves both pieces non-empty.
    for (qsizetype cut = 1; cut < line.size(); ++cut) {
        if (line[cut - 1] != ' ') continue; // between words (inside a comment or string too)
        CssScanner::State state = scanner.scan(QByteArrayView(line).first(cut), 0, pieces.data());
        // The second piece takes the first one's state as it is. atLineEnd() is left out because
        // the line has not ended: a cut between x and y must leave the string open.
        state = scanner.scan(QByteArrayView(line).sliced(cut), state, pieces.data() + cut);
        // The end state must agree too, since the following line would be scanned from it.
        QCOMPARE(state, end);
        for (qsizetype i = 0; i < line.size(); ++i)
            QCOMPARE(int(pieces[size_t(i)]), int(whole[size_t(i)]));
    }
}

QTEST_APPLESS_MAIN(TestCssScanner)

#include "tst_cssscanner.moc"
