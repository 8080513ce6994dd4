// The font tag of the formatted-text dialog: new mode with styles and body, modify mode, and the body's
// line breaks.

#include "fonttag.h"
#include "tagreader.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks the font tag builder with Qt Test tables: each _data() slot fills the columns that the
// slot of the same name fetches, one run per row. Input values are put together by font(),
// styled() and named(), given to buildFontTag() in new or modify mode, and the result is compared
// as text, caret offset and bare-tag flag. fontBody() is also tested alone, since its line breaks
// end up inside the new tag. FontValues is made a metatype, at global scope, so that a table
// column can hold it.
Q_DECLARE_METATYPE(pelvo::FontValues)

namespace {

FontValues font(const QString &face, const QString &size, const QString &color)
{
    FontValues v;
    v.face = face;
    v.size = size;
    v.color = color;
    return v;
}

// Works on a copy and returns it, so calls can be nested around font(). The four flags are plain
// bools, so their order (bold, italic, underline, strike) is the only thing that tells them apart.
FontValues styled(FontValues v, bool bold, bool italic, bool underline, bool strike)
{
    v.bold = bold;
    v.italic = italic;
    v.underline = underline;
    v.strike = strike;
    return v;
}

// Wrapped around a hex code it gives the case where the flag and the colour text disagree.
FontValues named(FontValues v)
{
    v.colorIsName = true;
    return v;
}

} // namespace

class TestFontTag : public QObject
{
    Q_OBJECT

private slots:
    void newTag_data();
    void newTag();
    void modifyTag_data();
    void modifyTag();
    void modifyFromOldTag();
    void body_data();
    void body();
};

// "back" counts characters from the end of the text to the caret, so 0 leaves the caret after the
// whole insertion.
void TestFontTag::newTag_data()
{
    QTest::addColumn<FontValues>("values");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("bare");

    // A default FontValues is not empty: it yields Arial, 2 and #FFFFFF. Rows that need unset
    // fields therefore pass null strings through font().
    QTest::newRow("first dialog after start")
        << FontValues() << u"Hi"_s << u"<Font Face=\"Arial\" Size=\"2\" Color=\"#FFFFFF\">Hi</Font>"_s << 0
        << false;
    QTest::newRow("bold and italic")
        << styled(font(u"Arial"_s, u"3"_s, u"FF0000"_s), true, true, false, false) << u"Hi"_s
        << u"<B><I><Font Face=\"Arial\" Size=\"3\" Color=\"#FF0000\">Hi</Font></I></B>"_s << 0 << false;
    QTest::newRow("styles close in reverse order")
        << styled(font(QString(), QString(), QString()), true, true, true, true) << u"x"_s
        << u"<B><I><U><STRIKE><Font>x</Font></STRIKE></U></I></B>"_s << 0 << false;
    // The name flag is not set here, so the colour text itself has to show that "red" takes no
    // "#", while FF0000 above gets one.
    QTest::newRow("colour name without #") << font(QString(), QString(), u"red"_s) << u"Hi"_s
                                           << u"<Font Color=\"red\">Hi</Font>"_s << 0 << false;
    QTest::newRow("loaded name flag") << named(font(QString(), QString(), u"Fuchsia"_s)) << u"Hi"_s
                                      << u"<Font Color=\"Fuchsia\">Hi</Font>"_s << 0 << false;
    // The flag stays from loading a name; a code picked afterwards must still be written as a code.
    QTest::newRow("code after a loaded name") << named(font(QString(), QString(), u"00FF00"_s)) << u"Hi"_s
                                              << u"<Font Color=\"#00FF00\">Hi</Font>"_s << 0 << false;
    QTest::newRow("non-standard size as read")
        << font(u"Foo Sans"_s, u"+9"_s, QString()) << u"Hi"_s
        << u"<Font Face=\"Foo Sans\" Size=\"+9\">Hi</Font>"_s << 0 << false;
    // The closing tags are 7 + 4 = 11 characters, so the caret lands between the opening and
    // closing tags.
    QTest::newRow("empty memo, caret before the closing tags")
        << styled(font(QString(), u"2"_s, QString()), true, false, false, false) << QString()
        << u"<B><Font Size=\"2\"></Font></B>"_s << int(u"</Font></B>"_s.size()) << false;
    QTest::newRow("nothing set asks first") << font(QString(), QString(), QString()) << QString()
                                            << u"<Font></Font>"_s << int(u"</Font>"_s.size()) << true;
    QTest::newRow("a style alone is no bare tag")
        << styled(font(QString(), QString(), QString()), false, false, true, false) << u"Hi"_s
        << u"<U><Font>Hi</Font></U>"_s << 0 << false;
    // The body goes in as fontBody() gives it with BR on: one CRLF in front, then each CRLF of the
    // memo as <BR> and LF.
    QTest::newRow("multi-line body") << font(QString(), u"2"_s, QString()) << u"a\r\nb"_s
                                     << u"<Font Size=\"2\">\r\na<BR>\nb</Font>"_s << 0 << false;
}

void TestFontTag::newTag()
{
    QFETCH(FontValues, values);
    QFETCH(QString, memo);
    const BuiltText built = buildFontTag(values, memo, false);
    QTEST(built.text, "text");
    QTEST(built.back, "back");
    QTEST(built.bareFontTag, "bare");
}

void TestFontTag::modifyTag_data()
{
    QTest::addColumn<FontValues>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bare");
    QTest::newRow("styles and memo ignored")
        << styled(font(u"Verdana"_s, u"2"_s, u"00FF00"_s), true, true, true, true)
        << u"<Font Face=\"Verdana\" Size=\"2\" Color=\"#00FF00\">"_s << false;
    QTest::newRow("loaded name as the field shows it")
        << named(font(QString(), QString(), u"Red"_s)) << u"<Font Color=\"Red\">"_s << false;
    // Bold is set and the tag still counts as bare, because modify mode writes no style tags; in
    // new mode a style alone prevents that.
    QTest::newRow("nothing set") << styled(font(QString(), QString(), QString()), true, false, false, false)
                                 << u"<Font>"_s << true;
}

// The memo is never empty here, so a body leaking into modify mode would show in the text. Only
// the opening tag is replaced, hence the fixed caret offset of 0.
void TestFontTag::modifyTag()
{
    QFETCH(FontValues, values);
    const BuiltText built = buildFontTag(values, u"Tesztnézet"_s, true);
    QTEST(built.text, "text");
    QCOMPARE(built.back, 0);
    QTEST(built.bareFontTag, "bare");
}

void TestFontTag::modifyFromOldTag()
{
    // Post-editing «<font size=2 color=#00ff00>» and choosing Verdana: the colour field shows the read
    // colour in upper case.
    const TagValues read = readTagValues(EditableTag::Font, u"<font size=2 color=#00ff00"_s);
    // Index 1 of the read values is the size and index 2 the colour; the face is the newly chosen
    // one.
    FontValues values = font(u"Verdana"_s, read.values.at(1), read.values.at(2).toUpper());
    QCOMPARE(buildFontTag(values, QString(), true).text,
             u"<Font Face=\"Verdana\" Size=\"2\" Color=\"#00FF00\">"_s);
    QCOMPARE(tagMaradek(u"<font size=2 color=#00ff00>"_s, read.recognised, false), QString());
}

void TestFontTag::body_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("br");
    QTest::addColumn<QString>("body");
    QTest::newRow("BR, two lines") << u"a\r\nb"_s << true << u"\r\na<BR>\nb"_s;
    QTest::newRow("no BR, two lines") << u"a\r\nb"_s << false << u"a\nb"_s;
    QTest::newRow("BR, one leading line break only") << u"a\r\nb\r\nc"_s << true << u"\r\na<BR>\nb<BR>\nc"_s;
    // The text's own first break still becomes <BR>, after the added CRLF: an empty line, then x.
    QTest::newRow("BR, text starts with a break") << u"\r\nx"_s << true << u"\r\n<BR>\nx"_s;
    QTest::newRow("BR, one line") << u"Hello world"_s << true << u"Hello world"_s;
    // Only CRLF counts as a line break, so this memo gets neither the leading CRLF nor a <BR>.
    QTest::newRow("BR, lone LF copied") << u"a\nb"_s << true << u"a\nb"_s;
    QTest::newRow("no BR, lone CR dropped") << u"a\rb"_s << false << u"ab"_s;
    QTest::newRow("accented text") << u"árvíztűrő\r\ntükörfúrógép"_s << true
                                   << u"\r\nárvíztűrő<BR>\ntükörfúrógép"_s;
    QTest::newRow("empty") << QString() << true << QString();
}

void TestFontTag::body()
{
    QFETCH(QString, memo);
    QFETCH(bool, br);
    QTEST(fontBody(memo, br), "body");
}

QTEST_GUILESS_MAIN(TestFontTag)
#include "tst_fonttag.moc"
