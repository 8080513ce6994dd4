// The body tag of the body attributes dialog and its test page: old tags read back through the tag
// reader and written again, the colour rule, and the margin checks.

#include "bodytag.h"
#include "tagreader.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Needed before BodyValues and BodyMargin can be column types of a data table; it stands outside
// the namespace, hence the full name.
Q_DECLARE_METATYPE(pelvo::BodyValues)
Q_DECLARE_METATYPE(pelvo::BodyMargin)

namespace {

// Reads a tag through the tag reader into the dialog's values. The reader gets it without its last
// character, so the text has to end in '>': "<body>" goes in as "<body".
BodyValues read(const QString &tag)
{
    return loadBody(readTagValues(EditableTag::Body, tag.chopped(1)).values);
}

// The order is left, top, right, bottom, the order in which the margins are checked; all other
// fields keep their defaults.
BodyValues withMargins(const QString &left, const QString &top, const QString &right, const QString &bottom)
{
    BodyValues v;
    v.leftMargin = left;
    v.topMargin = top;
    v.rightMargin = right;
    v.bottomMargin = bottom;
    return v;
}

} // namespace

class TestBodyTag : public QObject
{
    Q_OBJECT

private slots:
    void fromOldTag_data();
    void fromOldTag();
    void editedExample();
    void everyAttribute();
    void margins_data();
    void margins();
    void testPage();
    void testPageBody_data();
    void testPageBody();
};

void TestBodyTag::fromOldTag_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<bool>("useImage");
    QTest::addColumn<QString>("bgColor"); // as the colour field shows it
    QTest::addColumn<QString>("written"); // confirmed without changes

    // With a picture the colour field reads 000000, and that black must not be written as a
    // BgColor.
    QTest::newRow("picture: black field, no BgColor")
        << u"<body background=\"bg.gif\">"_s << true << u"000000"_s << u"<BODY BackGround=\"bg.gif\">"_s;
    // The #ffffff of the tag is lost on writing: once a picture is read, only BackGround is
    // written.
    QTest::newRow("picture beats a colour") << u"<body bgcolor=#ffffff background=bg.gif text=red>"_s << true
                                            << u"000000"_s << u"<BODY BackGround=\"bg.gif\" Text=\"red\">"_s;
    QTest::newRow("colour name without #")
        << u"<body bgcolor=red>"_s << false << u"red"_s << u"<BODY BgColor=\"red\">"_s;
    // Loading takes one '#' off, so the field holds #123456; this is no colour code, and writing
    // puts one '#' before it again.
    QTest::newRow("one # removed, written back once")
        << u"<body text=\"#00ff00\" link=\"##123456\">"_s << false << QString()
        << u"<BODY Text=\"#00ff00\" Link=\"##123456\">"_s;
    // No blank stands before link, and its name is also the end of vlink and alink; the three
    // values must not be mixed up.
    QTest::newRow("link after a quote, vlink and alink apart")
        << u"<body vlink=\"#0000FF\" alink=\"#00FF00\"link=\"#FF0000\">"_s << false << QString()
        << u"<BODY Link=\"#FF0000\" VLink=\"#0000FF\" ALink=\"#00FF00\">"_s;
    // There is no field for onload, so it travels in the values unseen; otherwise confirming the
    // dialog would delete it.
    QTest::newRow("onload kept though not shown")
        << u"<body onload=\"init(); start()\" leftmargin=0>"_s << false << QString()
        << u"<BODY LeftMargin=\"0\" onLoad=\"init(); start()\">"_s;
    QTest::newRow("nothing") << u"<body>"_s << false << QString() << u"<BODY>"_s;
}

void TestBodyTag::fromOldTag()
{
    QFETCH(QString, old);
    const BodyValues values = read(old);
    // QTEST compares with the column named in its second argument.
    QTEST(values.useImage, "useImage");
    QTEST(values.bgColor, "bgColor");
    QCOMPARE(invalidMargin(values), BodyMargin::None);
    QTEST(buildBodyTag(values), "written");
}

void TestBodyTag::editedExample()
{
    BodyValues values = read(u"<body bgcolor=\"#FFFFFF\" text=black onload=\"init()\">"_s);
    QCOMPARE(values.text, u"black"_s);
    // Typed without '#': a code gets it on writing, while a name such as black would not.
    values.text = u"000080"_s;
    values.leftMargin = u"10"_s;
    QCOMPARE(buildBodyTag(values),
             u"<BODY BgColor=\"#FFFFFF\" Text=\"#000080\" LeftMargin=\"10\" onLoad=\"init()\">"_s);
}

void TestBodyTag::everyAttribute()
{
    BodyValues v;
    v.bgColor = u"CCCCCC"_s;
    v.text = u"navy"_s;
    v.link = u"3333FF"_s;
    v.vlink = u"33338B"_s;
    v.alink = u"RED"_s;
    v.image = u"kep/hatter.gif"_s; // not chosen: not written
    v.leftMargin = u"1"_s;
    v.rightMargin = u"2"_s;
    v.topMargin = u"3"_s;
    v.bottomMargin = u"4"_s;
    QCOMPARE(buildBodyTag(v), u"<BODY BgColor=\"#CCCCCC\" Text=\"navy\" Link=\"#3333FF\" VLink=\"#33338B\" "
                              u"ALink=\"RED\" LeftMargin=\"1\" RightMargin=\"2\" TopMargin=\"3\" "
                              u"BottomMargin=\"4\">"_s);
    // BgColor is still set, but the flag alone makes BackGround take its place.
    v.useImage = true;
    QVERIFY(buildBodyTag(v).startsWith(u"<BODY BackGround=\"kep/hatter.gif\" Text=\"navy\""_s));
}

void TestBodyTag::margins_data()
{
    QTest::addColumn<BodyValues>("values");
    QTest::addColumn<BodyMargin>("invalid");
    QTest::addColumn<QString>("message");

    QTest::newRow("all empty") << withMargins({}, {}, {}, {}) << BodyMargin::None << QString();
    QTest::newRow("integers, also negative")
        << withMargins(u"10"_s, u"0"_s, u"-5"_s, u"+2"_s) << BodyMargin::None << QString();
    QTest::newRow("left 1a read from a tag") << withMargins(u"1a"_s, {}, {}, {}) << BodyMargin::Left
                                             << u"A bal margó értéke érvénytelen! Javítsd ki légyszíves!"_s;
    // Both x and y are wrong; the first one in checking order is reported.
    QTest::newRow("top before right") << withMargins(u"10"_s, u"x"_s, u"y"_s, {}) << BodyMargin::Top
                                      << u"A fenti margó értéke érvénytelen! Javítsd ki légyszíves!"_s;
    // A leading blank already makes the number invalid.
    QTest::newRow("right") << withMargins({}, {}, u" 5"_s, u"z"_s) << BodyMargin::Right
                           << u"A jobb margó értéke érvénytelen! Javítsd ki légyszíves!"_s;
    // All digits, but beyond the range of a 64-bit integer.
    QTest::newRow("bottom") << withMargins({}, {}, {}, u"99999999999999999999"_s) << BodyMargin::Bottom
                            << u"A lenti margó értéke érvénytelen! Javítsd ki légyszíves!"_s;
}

void TestBodyTag::margins()
{
    QFETCH(BodyValues, values);
    QFETCH(BodyMargin, invalid);
    QCOMPARE(invalidMargin(values), invalid);
    QTEST(marginError(invalid), "message");
}

void TestBodyTag::testPage()
{
    // Unlike the real tag, the test page writes '#' before names too (red gives #red) and leaves
    // out the margin and the onload script.
    BodyValues v = read(u"<body bgcolor=red text=\"#000080\" leftmargin=10 onload=\"x()\">"_s);
    QCOMPARE(bodyTestPage(v, u"https://example.org/"_s),
             u"<HTML>\r\n"
             u" <BODY BgColor=\"#red\" Text=\"#000080\">\r\n"
             u"  <BR>Ez itt a sima szöveg színe<BR>\r\n"
             u"  <BR><A Href=\"https://example.org/\" Target=\"Blank\">Én egy hivatkozás(link) vagyok, ha "
             u"rámkattintasz a színem megváltozik, mert már \"meglátogatott\" leszek!</A>\r\n"
             u" </BODY>\r\n"
             u"</HTML>\r\n"_s);
}

void TestBodyTag::testPageBody_data()
{
    QTest::addColumn<BodyValues>("values");
    QTest::addColumn<QString>("body");

    QTest::newRow("picture instead of the colour")
        << read(u"<body background=bg.gif link=blue>"_s) << u" <BODY BackGround=\"bg.gif\" Link=\"#blue\">"_s;
    // A lambda called on the spot, as withMargins cannot set colours. The margins are filled to
    // show that the test page drops them.
    QTest::newRow("every colour with #") << [] {
        BodyValues v = withMargins(u"1"_s, u"2"_s, u"3"_s, u"4"_s);
        v.bgColor = u"CCCCCC"_s;
        v.text = u"navy"_s;
        v.link = u"3333FF"_s;
        v.vlink = u"33338B"_s;
        v.alink = u"3333AE"_s;
        return v;
    }() << u" <BODY BgColor=\"#CCCCCC\" Text=\"#navy\" Link=\"#3333FF\" VLink=\"#33338B\" ALink=\"#3333AE\">"_s;
    QTest::newRow("empty") << BodyValues() << u" <BODY>"_s;
}

void TestBodyTag::testPageBody()
{
    QFETCH(BodyValues, values);
    const QStringList lines = bodyTestPage(values, u"http://h/"_s).split(u"\r\n"_s);
    // Six lines, each closed by "\r\n", split into seven parts, the last one empty. The check also
    // makes at(1) below valid.
    QCOMPARE(lines.size(), 7);
    QTEST(lines.at(1), "body");
}

QTEST_GUILESS_MAIN(TestBodyTag)
#include "tst_bodytag.moc"
