// The image tag: the source written relative to the document's folder, web addresses, supported picture
// types, the type filter an old tag picks, and the notice about a rewritten path.

#include "imagetag.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks the steps that turn the image dialog's fields into a tag, each with its own table. The
// source first goes through tagReference(), which makes it relative to the document's folder, and
// only then into buildImageTag(). The remaining slots test the helpers around that path:
// recognising a web address, a supported type and valid numbers, picking the file filter for an
// old source, and wording the notice about a changed path. Each row stands alone, with no state
// carried between them.
class TestImageTag : public QObject
{
    Q_OBJECT

private slots:
    void tag_data();
    void tag();
    void webAddress_data();
    void webAddress();
    void supportedType_data();
    void supportedType();
    void numbers_data();
    void numbers();
    void filterForSource_data();
    void filterForSource();
    void rewriteNotice();
};

// The "fields" list is read by position in tag(), so each row must give all five entries, with
// empty ones for unused attributes.
void TestImageTag::tag_data()
{
    QTest::addColumn<QString>("folder");     // the document's folder
    QTest::addColumn<QString>("source");     // as the source field holds it
    QTest::addColumn<QStringList>("fields"); // name, width, height, border, alt
    QTest::addColumn<QString>("tag");

    QTest::newRow("chosen picture below the document")
        << u"/site/"_s << u"/site/images/logo.gif"_s << QStringList{{}, u"120"_s, u"60"_s, u"0"_s, u"Logo"_s}
        << u"<IMG Src=\"images/logo.gif\" Width=\"120\" Height=\"60\" Border=\"0\" Alt=\"Logo\">"_s;
    // From /site/docs/ the picture is one level up and then in img, giving "../img/". The blank in
    // the file name stays a blank and is not percent-encoded.
    QTest::newRow("picture beside a parent folder")
        << u"/site/docs/"_s << u"/site/img/a b.png"_s << QStringList{u"kep1"_s, {}, {}, {}, {}}
        << u"<IMG Name=\"kep1\" Src=\"../img/a b.png\">"_s;
    // A source that is already relative is not resolved against the folder; only its backslashes
    // become slashes.
    QTest::newRow("old relative source with backslashes")
        << u"/site/"_s << u"pics\\sub\\a.gif"_s << QStringList{{}, u"10"_s, {}, {}, {}}
        << u"<IMG Src=\"pics/sub/a.gif\" Width=\"10\">"_s;
    // The builder writes "50%" as it stands, although imageNumbersValid() refuses the same width:
    // checking the numbers is a separate step.
    QTest::newRow("web address with a percentage")
        << u"/site/"_s << u"http://example.org/a.gif"_s << QStringList{{}, u"50%"_s, {}, {}, u"Kép"_s}
        << u"<IMG Src=\"http://example.org/a.gif\" Width=\"50%\" Alt=\"Kép\">"_s;
    // An empty field drops its attribute entirely instead of writing an empty one.
    QTest::newRow("nothing but the source")
        << u"/site/"_s << u"/site/a.jpg"_s << QStringList{{}, {}, {}, {}, {}} << u"<IMG Src=\"a.jpg\">"_s;
}

void TestImageTag::tag()
{
    QFETCH(QString, folder);
    QFETCH(QString, source);
    QFETCH(QStringList, fields);
    ImageValues values;
    values.name = fields.at(0);
    values.source = tagReference(source, folder);
    values.width = fields.at(1);
    values.height = fields.at(2);
    values.border = fields.at(3);
    values.alt = fields.at(4);
    QTEST(buildImageTag(values), "tag");
}

void TestImageTag::webAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("web");
    QTest::newRow("http with a dot") << u"http://a.hu"_s << true;
    QTest::newRow("any letter case") << u"HTTPS://A.HU/x.gif"_s << true;
    QTest::newRow("www") << u"www.a"_s << true;
    QTest::newRow("ftp") << u"ftp://x.y"_s << true;
    QTest::newRow("file") << u"file://c.d"_s << true;
    QTest::newRow("prefix only") << u"http://"_s << false;
    QTest::newRow("www. alone has its dot but nothing more") << u"www."_s << false;
    QTest::newRow("no dot") << u"http://localhost"_s << false;
    QTest::newRow("prefix not at the start") << u"a.hu/http://"_s << false;
    QTest::newRow("mailto") << u"mailto:a@b.hu"_s << false;
    QTest::newRow("local path") << u"images/logo.gif"_s << false;
}

void TestImageTag::webAddress()
{
    QFETCH(QString, text);
    QTEST(webcim(text), "web");
}

// The extension is what follows the last dot of the last path segment, with both slash and
// backslash ending a segment. It only has to contain a known type, which is why "jpgx" is
// accepted.
void TestImageTag::supportedType_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("supported");
    QTest::newRow("gif") << u"a.gif"_s << true;
    QTest::newRow("upper-case png") << u"PICS/A.PNG"_s << true;
    QTest::newRow("jpeg") << u"x.jpeg"_s << true;
    QTest::newRow("metafile") << u"x.wmf"_s << true;
    QTest::newRow("extension containing one") << u"x.jpgx"_s << true;
    QTest::newRow("tif") << u"a.tif"_s << false;
    QTest::newRow("no extension") << u"picture"_s << false;
    QTest::newRow("dot only in a folder") << u"dir.gif/picture"_s << false;
    QTest::newRow("dot in a backslash folder") << u"dir.gif\\picture"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestImageTag::supportedType()
{
    QFETCH(QString, source);
    QTEST(supportedImageType(source), "supported");
}

// Empty means the attribute is not wanted and is valid, but a single blank is not empty and fails,
// as does anything with a character other than a digit in these rows.
void TestImageTag::numbers_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("valid");
    QTest::newRow("all empty") << QStringList{{}, {}, {}} << true;
    QTest::newRow("integers") << QStringList{u"120"_s, u"60"_s, u"0"_s} << true;
    QTest::newRow("percentage width") << QStringList{u"50%"_s, {}, {}} << false;
    QTest::newRow("letters in the border") << QStringList{{}, {}, u"1a"_s} << false;
    QTest::newRow("blank height") << QStringList{{}, u" "_s, {}} << false;
}

void TestImageTag::numbers()
{
    QFETCH(QStringList, fields);
    QTEST(imageNumbersValid(fields.at(0), fields.at(1), fields.at(2)), "valid");
}

void TestImageTag::filterForSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("filter");
    QTest::newRow("gif") << u"pics/a.gif"_s << u"GIF állomány (.gif)"_s;
    QTest::newRow("png in upper case") << u"A.PNG"_s << u"Speciális hálózati kép (.png)"_s;
    QTest::newRow("bitmap") << u"a.bmp"_s << u"Bitképek (.bmp)"_s;
    QTest::newRow("jpeg") << u"a.jpeg"_s << u"JPG állomány (.jpg; .jpeg)"_s;
    QTest::newRow("unknown keeps the third") << u"a.tif"_s << u"JPG állomány (.jpg; .jpeg)"_s;
    QTest::newRow("no extension keeps the third") << u"a"_s << u"JPG állomány (.jpg; .jpeg)"_s;
}

// The index is compared through the filter's description, so the rows do not depend on positions.
// It is used in at() directly, so even an unknown type must give an index inside the list.
void TestImageTag::filterForSource()
{
    QFETCH(QString, source);
    QTEST(imageFilters().at(filterIndexForSource(source)).description, "filter");
}

// The first argument is the noun put into the sentence, followed by the old path and the new one.
// The notice breaks its lines with CRLF throughout.
void TestImageTag::rewriteNotice()
{
    QCOMPARE(atiras(u"kép"_s, u"pics\\a.gif"_s, u"pics/a.gif"_s),
             u"A kép elérési útját elővigyázatossági okból átírtam a szabványos formára:\r\n"
             "Eredetileg ez volt:\r\npics\\a.gif\r\nAmire módosítottam:\r\npics/a.gif\r\n\r\n"
             "(A TAG elem megfelelő \"működését\" ez nem befolyásolja)"_s);
}

QTEST_GUILESS_MAIN(TestImageTag)
#include "tst_imagetag.moc"
