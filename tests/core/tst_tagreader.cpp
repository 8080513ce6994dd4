// Reading a tag's attributes for post-editing, and the remainder that carries the rest into the new tag.

#include "tagreader.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks how an existing HTML tag is taken apart so that it can be edited and written anew. The
// steps build on each other: find the word at the caret, see whether it names an editable tag,
// locate the tag's bounds, read its attributes, and work out what is left over. Reading yields two
// lists, the values for the editor and the recognised pieces of text. The second is the link to
// the last step, which removes those pieces from the old tag and keeps the rest, so a piece that
// does not match the tag would end up written twice. One test runs locating, reading and removing
// in sequence; the others feed a single function from a table of rows.
Q_DECLARE_METATYPE(pelvo::EditableTag)

class TestTagReader : public QObject
{
    Q_OBJECT

private slots:
    void tagNames_data();
    void tagNames();
    void findTag_data();
    void findTag();
    void attribute_data();
    void attribute();
    void attributesAccumulate();
    void tagValues_data();
    void tagValues();
    void remainder_data();
    void remainder();
    void remainderAfterReading_data();
    void remainderAfterReading();
    void caretWord_data();
    void caretWord();
    void wholeTag_data();
    void wholeTag();
};

void TestTagReader::tagNames_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("tag"); // -1: not editable
    QTest::newRow("font") << u"font"_s << int(EditableTag::Font);
    QTest::newRow("IMG") << u"IMG"_s << int(EditableTag::Img);
    QTest::newRow("A") << u"A"_s << int(EditableTag::A);
    QTest::newRow("Hr") << u"Hr"_s << int(EditableTag::Hr);
    QTest::newRow("marquee") << u"MarQuee"_s << int(EditableTag::Marquee);
    QTest::newRow("body") << u"BODY"_s << int(EditableTag::Body);
    // A valid HTML tag, but not among the editable ones, so the lookup gives no result.
    QTest::newRow("table") << u"table"_s << -1;
    // The word must match a name in full, and the start of one is not enough.
    QTest::newRow("prefix of a name") << u"fon"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestTagReader::tagNames()
{
    QFETCH(QString, word);
    QFETCH(int, tag);
    const auto found = editableTag(word);
    // The optional result is flattened to a number, with -1 for none, so that one column can
    // describe both outcomes.
    QCOMPARE(found ? int(*found) : -1, tag);
}

void TestTagReader::findTag_data()
{
    // The positions below are counted in this text: the first < is at 2 and its > at 14, the
    // closing tag starts at 17, and the last < is at 25.
    const QString text = u"x <font size=2>Hi</font> <img src=a.gif"_s;
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("nameStart");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<QString>("tagText");
    // The end is one past the >, so 14 + 1 = 15, while the tag text stops before the >. Start and
    // end therefore cover the whole tag for replacing it, and the text is ready for the attribute
    // search.
    QTest::newRow("opening tag") << text << qsizetype(3) << true << qsizetype(2) << qsizetype(15)
                                 << u"<font size=2"_s;
    // The name at 19 has a / before it and not a <, so it does not count as the start of a tag.
    QTest::newRow("closing tag is not read")
        << text << qsizetype(19) << false << qsizetype(0) << qsizetype(0) << QString();
    // Without a > the tag reaches to the end of the text, and the end position is then the text's
    // length, with no > to step over.
    QTest::newRow("no > up to the end")
        << text << qsizetype(26) << true << qsizetype(25) << qsizetype(text.size()) << u"<img src=a.gif"_s;
    // At position 0 there is no character before the name, and the look back for < must not leave
    // the text.
    QTest::newRow("at the start of the text")
        << text << qsizetype(0) << false << qsizetype(0) << qsizetype(0) << QString();
    // Quotes are not taken into account: the > at 11 inside the title ends the tag, giving 11 + 1
    // = 12.
    QTest::newRow("ends at the first >") << u"<a title=\"a>b\">"_s << qsizetype(1) << true << qsizetype(0)
                                         << qsizetype(12) << u"<a title=\"a"_s;
}

void TestTagReader::findTag()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, nameStart);
    QFETCH(bool, found);
    const auto span = tagAt(text, nameStart);
    QCOMPARE(span.has_value(), found);
    // Without a result there is no span to read, and the row's remaining columns are only
    // placeholders.
    if (!found) return;
    // QTEST compares with the column of that name in the current row, so these columns need no
    // QFETCH.
    QTEST(span->start, "start");
    QTEST(span->end, "end");
    QTEST(span->tagText, "tagText");
}

void TestTagReader::attribute_data()
{
    const QString example = u"<font face = \"Arial\" size=3 color='#ff0000'"_s;
    QTest::addColumn<QString>("tagText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("recognised");

    // The recognised text includes the blanks around the =, exactly as they stand. Tidied up to
    // face="Arial" it would no longer be found in the old tag when the remainder is formed.
    QTest::newRow("blanks around =, double quotes")
        << example << u"face"_s << u"Arial"_s << QStringList{u"face = \"Arial\""_s};
    QTest::newRow("unquoted ends at a blank") << example << u"size"_s << u"3"_s << QStringList{u"size=3"_s};
    QTest::newRow("single quotes") << example << u"color"_s << u"#ff0000"_s
                                   << QStringList{u"color='#ff0000'"_s};
    // A missing attribute gives an empty value and adds nothing to the list. That sets it apart
    // from an attribute present with an empty value, which does add its text.
    QTest::newRow("missing") << example << u"border"_s << QString() << QStringList();
    QTest::newRow("empty tag text") << QString() << u"size"_s << QString() << QStringList();

    // Names are found by substring, first occurrence, wherever it stands.
    QTest::newRow("size inside pointsize")
        << u"<font pointsize=3 size=2"_s << u"size"_s << u"3"_s << QStringList{u"size=3"_s};
    // "name" is found in the title's value, but no = follows it, so nothing is read and nothing is
    // recognised.
    QTest::newRow("name in a value with no = after it")
        << u"<a href=\"x.html\" title=\"my name\""_s << u"name"_s << QString() << QStringList();

    // Any letter case finds the name; the recognised text starts with the name as asked, the value keeps
    // its case.
    QTest::newRow("upper-case tag") << u"<IMG SRC=\"A.gif\" WIDTH=10"_s << u"src"_s << u"A.gif"_s
                                    << QStringList{u"src=\"A.gif\""_s};
    QTest::newRow("upper-case unquoted to the end")
        << u"<IMG SRC=\"A.gif\" WIDTH=10"_s << u"width"_s << u"10"_s << QStringList{u"width=10"_s};

    // A quoted value ends only at the kind of quote that opened it, so the apostrophe is part of
    // the text.
    QTest::newRow("other quote inside the value")
        << u"<img alt=\"it's\""_s << u"alt"_s << u"it's"_s << QStringList{u"alt=\"it's\""_s};
    // A value that does not begin with a quote runs to the next blank, and an apostrophe inside it
    // has no special meaning.
    QTest::newRow("unquoted value keeps quotes")
        << u"<img alt=it's x"_s << u"alt"_s << u"it's"_s << QStringList{u"alt=it's"_s};
    QTest::newRow("empty quoted value")
        << u"<font face=\"\" size=2"_s << u"face"_s << QString() << QStringList{u"face=\"\""_s};
    // With nothing behind the =, the blank is skipped and the next word is taken for the value,
    // although it is an attribute of its own. Empty quotes, as in the row above, prevent that.
    QTest::newRow("blanks after = skipped to the next word")
        << u"<font face= size=2"_s << u"face"_s << u"size=2"_s << QStringList{u"face= size=2"_s};

    // Values cut off by the end of the tag text: the recognised text is what stands in the tag, so that the
    // remainder does not carry the attribute a second time.
    QTest::newRow("no = to the end") << u"<font size"_s << u"size"_s << QString() << QStringList();
    // The value is empty here, but "size=" is still recorded. The row above has no = and records
    // nothing.
    QTest::newRow("= at the end") << u"<font size="_s << u"size"_s << QString() << QStringList{u"size="_s};
    QTest::newRow("blanks after = to the end")
        << u"<font size=  "_s << u"size"_s << QString() << QStringList{u"size=  "_s};
    // The value runs to the end of the text, and the piece is recorded without a closing quote,
    // since the tag has none to match.
    QTest::newRow("unterminated quote")
        << u"<font face=\"Arial"_s << u"face"_s << u"Arial"_s << QStringList{u"face=\"Arial"_s};

    // noshade is never looked up: the rule dialog decides about it from the tag itself.
    QTest::newRow("noshade absent") << u"<hr size=2"_s << u"noshade"_s << u"noshade"_s
                                    << QStringList{u"NOSHADE"_s};
    QTest::newRow("noshade any case")
        << u"<hr noshade=\"x\""_s << u"NoShade"_s << u"NoShade"_s << QStringList{u"NOSHADE"_s};
}

void TestTagReader::attribute()
{
    QFETCH(QString, tagText);
    QFETCH(QString, name);
    QFETCH(QStringList, recognised);
    QStringList found;
    // This call also fills the list, so it has to come before the comparison of the list below.
    QTEST(tulaj(tagText, name, &found), "value");
    QCOMPARE(found, recognised);
}

// Each call appends to the list it is given, so one list can serve for a whole tag. Earlier
// entries stay, and the missing color adds none.
void TestTagReader::attributesAccumulate()
{
    QStringList recognised{u"face=\"Arial\""_s};
    tulaj(u"<font face=\"Arial\" size=2"_s, u"size"_s, &recognised);
    tulaj(u"<font face=\"Arial\" size=2"_s, u"color"_s, &recognised);
    QCOMPARE(recognised, (QStringList{u"face=\"Arial\""_s, u"size=2"_s}));
}

void TestTagReader::tagValues_data()
{
    QTest::addColumn<EditableTag>("tag");
    QTest::addColumn<QString>("tagText");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("recognised");

    // The values come in the fixed order face, size, color, whatever the order in the tag. The
    // leading # is dropped from the value but kept in the recognised piece, which must still match
    // the tag.
    QTest::newRow("font, one # removed from the colour")
        << EditableTag::Font << u"<font face = \"Arial\" size=3 color='#ff0000'"_s
        << QStringList{u"Arial"_s, u"3"_s, u"ff0000"_s}
        << QStringList{u"face = \"Arial\""_s, u"size=3"_s, u"color='#ff0000'"_s};
    // Only the first # goes; the second one counts as part of the value.
    QTest::newRow("font, only one #")
        << EditableTag::Font << u"<font color=\"##abcdef\""_s
        << QStringList{QString(), QString(), u"#abcdef"_s} << QStringList{u"color=\"##abcdef\""_s};
    QTest::newRow("font, colour name")
        << EditableTag::Font << u"<font color=RED"_s << QStringList{QString(), QString(), u"RED"_s}
        << QStringList{u"color=RED"_s};
    // Attributes that are not there leave empty strings in their places, so src is the second
    // value and width the third in each img tag. The recognised list has no such gaps.
    QTest::newRow("img, upper case") << EditableTag::Img << u"<IMG SRC=\"a.gif\" WIDTH=10"_s
                                     << QStringList{QString(), u"a.gif"_s, u"10"_s,
                                                    QString(), QString(),  QString()}
                                     << QStringList{u"src=\"a.gif\""_s, u"width=10"_s};
    QTest::newRow("img, all")
        << EditableTag::Img
        << u"<img name=\"p\" src=\"k/a.jpg\" width=\"20\" height=\"30\" border=\"0\" alt=\"A kép\""_s
        << QStringList{u"p"_s, u"k/a.jpg"_s, u"20"_s, u"30"_s, u"0"_s, u"A kép"_s}
        << QStringList{u"name=\"p\""_s,    u"src=\"k/a.jpg\""_s, u"width=\"20\""_s,
                       u"height=\"30\""_s, u"border=\"0\""_s,    u"alt=\"A kép\""_s};
    // The second value is not the whole handler but the text in quotes after "status=", here
    // Start. The complete onmouseover attribute is recognised all the same.
    QTest::newRow("a, status text")
        << EditableTag::A << u"<a href=\"x.html\" onmouseover=\"window.status='Start';return true\""_s
        << QStringList{u"x.html"_s, u"Start"_s, QString(), QString()}
        << QStringList{u"href=\"x.html\""_s, u"onmouseover=\"window.status='Start';return true\""_s};
    // The onmouseout adds no value, and the list still has four entries. It is recognised, though,
    // so that it does not return with the remainder.
    QTest::newRow("a, status text with its onmouseout")
        << EditableTag::A
        << u"<a href=\"x.html\" onmouseover=\"window.status='Start';return true\" onmouseout=\"window.status='';return true\""_s
        << QStringList{u"x.html"_s, u"Start"_s, QString(), QString()}
        << QStringList{u"href=\"x.html\""_s, u"onmouseover=\"window.status='Start';return true\""_s,
                       u"onmouseout=\"window.status='';return true\""_s};
    // The status text may use either kind of quote, here the one that does not enclose the
    // attribute.
    QTest::newRow("a, status in double quotes")
        << EditableTag::A << u"<a href=y.html onMouseOver='window.status=\"Go on\"' target=_blank"_s
        << QStringList{u"y.html"_s, u"Go on"_s, u"_blank"_s, QString()}
        << QStringList{u"href=y.html"_s, u"onmouseover='window.status=\"Go on\"'"_s, u"target=_blank"_s};
    // The attribute name is found in any letter case, but "status=" inside its value must be in
    // lower case. The handler is recognised even though no status text comes out of it.
    QTest::newRow("a, Status= in another case is no status")
        << EditableTag::A << u"<a onmouseover=\"window.Status='x'\""_s
        << QStringList{QString(), QString(), QString(), QString()}
        << QStringList{u"onmouseover=\"window.Status='x'\""_s};
    // Nothing follows the =, not even a quote. The reader has to give an empty text without
    // looking past the end of the value.
    QTest::newRow("a, status= at the very end") << EditableTag::A << u"<a onmouseover=\"status=\""_s
                                                << QStringList{QString(), QString(), QString(), QString()}
                                                << QStringList{u"onmouseover=\"status=\""_s};
    QTest::newRow("a, name only inside the title")
        << EditableTag::A << u"<a href=\"x.html\" title=\"my name\""_s
        << QStringList{u"x.html"_s, QString(), QString(), QString()} << QStringList{u"href=\"x.html\""_s};
    // The colour keeps its # here, unlike with font. The fifth value is "noshade" although the tag
    // has no such attribute, so it says nothing about the tag.
    QTest::newRow("hr, noshade whatever the tag")
        << EditableTag::Hr << u"<hr align=center size=2 width=\"50%\" color=#ff0000"_s
        << QStringList{u"center"_s, u"2"_s, u"50%"_s, u"#ff0000"_s, u"noshade"_s}
        << QStringList{u"align=center"_s, u"size=2"_s, u"width=\"50%\""_s, u"color=#ff0000"_s, u"NOSHADE"_s};
    QTest::newRow("marquee")
        << EditableTag::Marquee
        << u"<marquee direction=right behavior=\"slide\" scrolldelay=90 scrollamount=6 width=\"80%\" height=20"_s
        << QStringList{u"right"_s, u"slide"_s, u"90"_s, u"6"_s, u"80%"_s, u"20"_s}
        << QStringList{u"direction=right"_s, u"behavior=\"slide\""_s, u"scrolldelay=90"_s,
                       u"scrollamount=6"_s,  u"width=\"80%\""_s,      u"height=20"_s};
    // A plain search for "link" would stop inside "vlink". The name is therefore sought with the
    // character before it, and that blank becomes part of the recognised piece. The pieces follow
    // the order of the values, so link comes ahead of vlink although the tag has them the other
    // way round.
    QTest::newRow("body, link is not vlink")
        << EditableTag::Body << u"<body bgcolor=\"#FFFFFF\" vlink=\"#0000FF\" link=\"#FF0000\""_s
        << QStringList{u"#FFFFFF"_s, QString(), u"#FF0000"_s, u"#0000FF"_s, QString(), QString(),
                       QString(),    QString(), QString(),    QString(),    QString()}
        << QStringList{u"bgcolor=\"#FFFFFF\""_s, u" link=\"#FF0000\""_s, u"vlink=\"#0000FF\""_s};
    // Both "vlink" and "alink" contain the letters of "link", but neither has a blank or a quote
    // right before them, so the third value stays empty.
    QTest::newRow("body, vlink only gives no link")
        << EditableTag::Body << u"<body vlink=\"#0000FF\" alink=red"_s
        << QStringList{QString(), QString(), QString(), u"#0000FF"_s, u"red"_s, QString(),
                       QString(), QString(), QString(), QString(),    QString()}
        << QStringList{u"vlink=\"#0000FF\""_s, u"alink=red"_s};
    // No blank parts the two attributes. The closing quote of the first then serves as the
    // character before "link", and it opens the recognised piece.
    QTest::newRow("body, link right after a double quote")
        << EditableTag::Body << u"<body text=\"#000000\"link=\"#00FF00\""_s
        << QStringList{QString(), u"#000000"_s, u"#00FF00"_s, QString(), QString(), QString(),
                       QString(), QString(),    QString(),    QString(), QString()}
        << QStringList{u"text=\"#000000\""_s, u"\"link=\"#00FF00\""_s};
    QTest::newRow("body, link right after a single quote")
        << EditableTag::Body << u"<body text='#000000'link='#00FF00'"_s
        << QStringList{QString(), u"#000000"_s, u"#00FF00"_s, QString(), QString(), QString(),
                       QString(), QString(),    QString(),    QString(), QString()}
        << QStringList{u"text='#000000'"_s, u"'link='#00FF00'"_s};
    // All eleven names are present, so there is no empty place and the two lists have the same
    // length. The two string literals are joined by the compiler into one tag.
    QTest::newRow("body, all")
        << EditableTag::Body
        << u"<body bgcolor=black text=white link=red vlink=blue alink=lime background=\"h.gif\" "
           "leftmargin=1 rightmargin=2 topmargin=3 bottommargin=4 onload=\"go()\""_s
        << QStringList{u"black"_s, u"white"_s, u"red"_s, u"blue"_s, u"lime"_s, u"h.gif"_s,
                       u"1"_s,     u"2"_s,     u"3"_s,   u"4"_s,    u"go()"_s}
        << QStringList{u"bgcolor=black"_s, u"text=white"_s,           u" link=red"_s,      u"vlink=blue"_s,
                       u"alink=lime"_s,    u"background=\"h.gif\""_s, u"leftmargin=1"_s,   u"rightmargin=2"_s,
                       u"topmargin=3"_s,   u"bottommargin=4"_s,       u"onload=\"go()\""_s};
}

void TestTagReader::tagValues()
{
    QFETCH(EditableTag, tag);
    QFETCH(QString, tagText);
    const TagValues read = readTagValues(tag, tagText);
    // A value is known only by its place, so there must be exactly one per attribute name, whether
    // the tag has the attribute or not.
    QCOMPARE(read.values.size(), attributeNames(tag).size());
    QTEST(read.values, "values");
    QTEST(read.recognised, "recognised");
}

void TestTagReader::remainder_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("recognised");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QString>("remainder");
    // The brackets and the tag name are gone from the remainder, and so are the blanks around what
    // is left, which makes it ready to be put into a new tag.
    QTest::newRow("unknown attribute kept") << u"<font face=\"Arial\" class=\"x\">"_s
                                            << QStringList{u"face=\"Arial\""_s} << false << u"class=\"x\""_s;
    // The same tag as above with the flag on: the result is empty, whatever the tag still
    // contained.
    QTest::newRow("safe modification drops it")
        << u"<font face=\"Arial\" class=\"x\">"_s << QStringList{u"face=\"Arial\""_s} << true << QString();
    QTest::newRow("removed in any letter case")
        << u"<IMG SRC=\"a.gif\" WIDTH=10 ALT=\"x\">"_s << QStringList{u"src=\"a.gif\""_s, u"width=10"_s}
        << false << u"ALT=\"x\""_s;
    // Each piece is removed once. Removing it wherever it occurs would also empty the class value,
    // which merely has the same letters.
    QTest::newRow("only the first occurrence")
        << u"<font size=2 class=\"size=2\">"_s << QStringList{u"size=2"_s} << false << u"class=\"size=2\""_s;
    QTest::newRow("everything recognised")
        << u"<font size=2>"_s << QStringList{u"size=2"_s} << false << QString();
    QTest::newRow("nothing recognised") << u"<font size=2>"_s << QStringList() << false << u"size=2"_s;
    QTest::newRow("no attributes") << u"<font>"_s << QStringList() << false << QString();
    // The last character is cut off only if it is a >. Here it is a quote that belongs to the
    // class and must stay.
    QTest::newRow("no > at the end of the text")
        << u"<font face=\"Arial\" class=\"x\""_s << QStringList{u"face=\"Arial\""_s} << false
        << u"class=\"x\""_s;
    // A stray = at the front would join the tag name to a value, so it goes together with the
    // blanks on both sides of it.
    QTest::newRow("leading = and blanks go") << u"<font  = id=a>"_s << QStringList() << false << u"id=a"_s;
}

void TestTagReader::remainder()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, recognised);
    QFETCH(bool, safe);
    QTEST(tagMaradek(selection, recognised, safe), "remainder");
}

// The whole post-editing path: read a tag as it stands, then carry over what the dialog does not write.
void TestTagReader::remainderAfterReading_data()
{
    QTest::addColumn<EditableTag>("tag");
    QTest::addColumn<QString>("oldTag");
    QTest::addColumn<QString>("remainder");
    QTest::newRow("font with class") << EditableTag::Font << u"<font face=\"Arial\" class=\"x\">"_s
                                     << u"class=\"x\""_s;
    // ALIGN is not one of the names read for an img tag, so it is carried over, in the letters it
    // had. The other two go although their pieces are in lower case.
    QTest::newRow("img, upper case") << EditableTag::Img << u"<IMG SRC=\"a.gif\" WIDTH=10 ALIGN=left>"_s
                                     << u"ALIGN=left"_s;
    // Reading records NOSHADE for each hr tag, and since removal ignores letter case, the
    // attribute in the old tag goes.
    QTest::newRow("hr noshade never carried") << EditableTag::Hr << u"<hr size=2 noshade>"_s << QString();
    QTest::newRow("a keeps the title")
        << EditableTag::A << u"<a href=\"x.html\" title=\"my name\">"_s << u"title=\"my name\""_s;
    // The piece for link begins with a blank, so it cannot match inside vlink. Both attributes are
    // removed in full and only the id is left.
    QTest::newRow("body link and vlink")
        << EditableTag::Body << u"<body bgcolor=\"#FFFFFF\" vlink=\"#0000FF\" link=\"#FF0000\" id=\"top\">"_s
        << u"id=\"top\""_s;
    // The unclosed value is recorded as it stands, without a closing quote. A piece with a quote
    // added would not be found, and the broken attribute would be written again beside the new
    // one.
    QTest::newRow("unterminated quote not carried")
        << EditableTag::Font << u"<font face=\"Arial>"_s << QString();
    QTest::newRow("empty value not carried") << EditableTag::Font << u"<font size=>"_s << QString();
    // The blank before the > belongs to the recorded piece, so nothing of the attribute is left
    // behind.
    QTest::newRow("blank value not carried") << EditableTag::Font << u"<font size= >"_s << QString();
}

void TestTagReader::remainderAfterReading()
{
    QFETCH(EditableTag, tag);
    QFETCH(QString, oldTag);
    // The two characters in front put the < at 2 and the tag name at 3, the position passed to
    // tagAt() below. The "Hi" behind shows that the span stops at the tag's own end.
    const QString text = u"x "_s + oldTag + u"Hi"_s;
    const auto span = tagAt(text, 3);
    QVERIFY(span);
    QCOMPARE(text.mid(span->start, span->end - span->start), oldTag);
    const TagValues read = readTagValues(tag, span->tagText);
    // The flag is off, because with it on the remainder would be empty and the rows could not show
    // what is carried over.
    QTEST(tagMaradek(oldTag, read.recognised, false), "remainder");
}

void TestTagReader::caretWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<QString>("word");
    QTest::newRow("inside the name") << u"<font size=2>"_s << qsizetype(3) << qsizetype(1) << u"font"_s;
    // A caret at either edge of a word still belongs to it. Here the word starts at the caret, and
    // in the next row it ends there.
    QTest::newRow("right after <") << u"<font size=2>"_s << qsizetype(1) << qsizetype(1) << u"font"_s;
    QTest::newRow("at the end of the name")
        << u"<font size=2>"_s << qsizetype(5) << qsizetype(1) << u"font"_s;
    QTest::newRow("upper case") << u"<IMG SRC=a>"_s << qsizetype(2) << qsizetype(1) << u"IMG"_s;
    // The { at 3 counts as part of the word, and the # at 2 does not. Digits count too, so the
    // word runs on to the blank.
    QTest::newRow("digits and {") << u"x=#{FF00cc9 y"_s << qsizetype(6) << qsizetype(3) << u"{FF00cc9"_s;
    // The hyphen at 4 stops the search to the left, so the word starts at 5 and is only the second
    // half.
    QTest::newRow("hyphen ends it") << u"font-size"_s << qsizetype(7) << qsizetype(5) << u"size"_s;
    // The é at 2 ends the word although it is a letter, so only the p at 3 is left.
    QTest::newRow("accented letter ends it") << u"szép"_s << qsizetype(4) << qsizetype(3) << u"p"_s;
    QTest::newRow("at the start of the text") << u"body x"_s << qsizetype(0) << qsizetype(0) << u"body"_s;
    QTest::newRow("at the end of the text") << u"x hr"_s << qsizetype(4) << qsizetype(2) << u"hr"_s;
    // Blanks on both sides give an empty word whose start and end are both the caret, which makes
    // it a valid place and not an error.
    QTest::newRow("between blanks") << u"a  b"_s << qsizetype(2) << qsizetype(2) << QString();
    QTest::newRow("empty text") << QString() << qsizetype(0) << qsizetype(0) << QString();
}

void TestTagReader::caretWord()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, caret);
    const auto [start, end] = wordAround(text, caret);
    QTEST(start, "start");
    // The second number is an end position and not a length, hence the subtraction.
    QTEST(text.mid(start, end - start), "word");
}

void TestTagReader::wholeTag_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("one tag") << u"<font size=2>"_s << u"font"_s << true;
    QTest::newRow("any letter case") << u"<FONT SIZE=2>"_s << u"font"_s << true;
    QTest::newRow("bare tag") << u"<a>"_s << u"a"_s << true;
    // A slash may follow the name directly, as a blank, a line break or the > may.
    QTest::newRow("self-closing") << u"<hr/>"_s << u"hr"_s << true;
    QTest::newRow("line break after the name") << u"<font\r\nsize=2>"_s << u"font"_s << true;
    // The selection begins with the right tag and ends with a >, so looking at its two ends is not
    // enough. The first > also has to be the last character.
    QTest::newRow("tag with text") << u"<font size=2>Hi</font>"_s << u"font"_s << false;
    QTest::newRow("another tag") << u"<hr>"_s << u"img"_s << false;
    // The letters after the < do start with the name, but another letter follows, so it is a
    // different tag. Short names such as "a" depend on this check.
    QTest::newRow("longer name, area is no a") << u"<area href=\"x.html\">"_s << u"a"_s << false;
    QTest::newRow("no >") << u"<font size=2"_s << u"font"_s << false;
    QTest::newRow("no <") << u"font size=2>"_s << u"font"_s << false;
    QTest::newRow("text before") << u"x<font>"_s << u"font"_s << false;
    // The slash stands where the name should begin, so a closing tag does not pass for the tag
    // itself.
    QTest::newRow("closing tag") << u"</font>"_s << u"font"_s << false;
    QTest::newRow("empty") << QString() << u"font"_s << false;
}

void TestTagReader::wholeTag()
{
    QFETCH(QString, selection);
    QFETCH(QString, name);
    QTEST(isWholeTag(selection, name), "whole");
}

// Gives this test a main function of its own, so it is built as a separate program and cannot
// share one with another test that does the same.
QTEST_GUILESS_MAIN(TestTagReader)
#include "tst_tagreader.moc"
