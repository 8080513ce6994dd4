// The rule, marquee, blink and comment texts: old tags read back through the tag reader and written
// again, the size checks of the rule, and the numbers of the marquee.

#include "ruletags.h"
#include "tagreader.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Fixes the exact text of HR, MARQUEE, BLINK and comment insertions. Going forward, values put
// together by the small helpers are checked for valid numbers and then built into a tag. Going
// backward, an old tag passes through readTagValues and loadRule or loadMarquee, and the loaded
// values are built again, so a loss on the way shows up as different text. The value types are
// declared to Qt's meta-type system because they travel through the columns of the test tables.
Q_DECLARE_METATYPE(pelvo::RuleValues)
Q_DECLARE_METATYPE(pelvo::MarqueeValues)
Q_DECLARE_METATYPE(pelvo::MarqueeNumber)
Q_DECLARE_METATYPE(pelvo::RuleField)

namespace {

// The tag text the reader sees: up to, not including, the ">".
QString tagText(const QString &tag)
{
    // Takes off one closing bracket at most; text without one passes unchanged.
    return tag.endsWith(u'>') ? tag.chopped(1) : tag;
}

// Alignment, colour and shading keep the defaults of RuleValues, which write nothing, so width 300
// in pixels and size 2 give a tag with those two attributes only.
RuleValues rule(const QString &width, bool percent, const QString &size)
{
    RuleValues v;
    v.width = width;
    v.widthPercent = percent;
    v.size = size;
    return v;
}

// Switches attributes on, because without it the builder writes a bare Marquee tag whatever the
// other fields hold.
MarqueeValues marquee(const QString &direction, const QString &behavior)
{
    MarqueeValues v;
    v.attributes = true;
    v.direction = direction;
    v.behavior = behavior;
    return v;
}

// Works on its own copy, so it can be wrapped around marquee(). The four numbers share one type,
// so the compiler does not notice when two are swapped.
MarqueeValues withNumbers(MarqueeValues v, const MarqueeNumber &delay, const MarqueeNumber &amount,
                          const MarqueeNumber &width, const MarqueeNumber &height)
{
    v.scrollDelay = delay;
    v.scrollAmount = amount;
    v.width = width;
    v.height = height;
    return v;
}

// Unchecked but not empty: if the builder overlooked the flag, a 30 would turn up in the tag and
// the row would fail.
const MarqueeNumber Off{false, u"30"_s};

} // namespace

// QTest runs the private slots and takes the rows of a test from the slot of the same name plus
// _data, so the two must be renamed together.
class TestRuleTags : public QObject
{
    Q_OBJECT

private slots:
    void ruleTag_data();
    void ruleTag();
    void ruleSizes_data();
    void ruleSizes();
    void ruleFromOldTag_data();
    void ruleFromOldTag();
    void marqueeTag_data();
    void marqueeTag();
    void marqueeFromOldTag_data();
    void marqueeFromOldTag();
    void marqueeNumbers_data();
    void marqueeNumbers();
    void blinkAndComment_data();
    void blinkAndComment();
    void digits_data();
    void digits();
};

// The expected texts fix the attribute order Align, Size, Width, Color, NOSHADE. An attribute with
// an empty value is left out.
void TestRuleTags::ruleTag_data()
{
    QTest::addColumn<RuleValues>("values");
    QTest::addColumn<QString>("tag");

    RuleValues example = rule(u"100"_s, true, u"5"_s);
    example.align = u"Center"_s;
    example.color = u"#FF0000"_s;
    // The flag is the reverse of the written word: false adds NOSHADE, true adds nothing.
    example.shade3d = false;
    QTest::newRow("centred red flat rule")
        << example << u"<HR Align=\"Center\" Size=\"5\" Width=\"100%\" Color=\"#FF0000\" NOSHADE>"_s;
    // Starts from an untouched RuleValues instead of rule(), so this row also fixes the defaults:
    // width 100 in percent, size 5, shading on, no colour.
    QTest::newRow("first opening: Balra, no colour") << [] {
        RuleValues v;
        v.align = u"Left"_s;
        return v;
    }() << u"<HR Align=\"Left\" Size=\"5\" Width=\"100%\">"_s;
    QTest::newRow("pixels") << rule(u"300"_s, false, u"2"_s) << u"<HR Size=\"2\" Width=\"300\">"_s;
    // The percent flag is set, yet without a width no lone percent sign may be written.
    QTest::newRow("empty width: no Width") << rule(QString(), true, u"2"_s) << u"<HR Size=\"2\">"_s;
    QTest::newRow("single blanks count as empty") << rule(u" "_s, true, u" "_s) << u"<HR>"_s;
    QTest::newRow("foreign alignment as read") << [] {
        RuleValues v = rule(QString(), true, QString());
        v.align = u"middle"_s;
        return v;
    }() << u"<HR Align=\"middle\">"_s;
}

void TestRuleTags::ruleTag()
{
    QFETCH(RuleValues, values);
    // Each row has to pass the size check too; if it does not, QCOMPARE leaves the function before
    // a tag is built.
    QCOMPARE(invalidRuleField(values), RuleField::None);
    QTEST(buildRuleTag(values), "tag");
}

// The expected value names the first field that fails, or None. An empty width or a single blank
// passes; other text must be an integer that is not zero, so 00 fails as well as 0.
void TestRuleTags::ruleSizes_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("size");
    QTest::addColumn<RuleField>("invalid");

    QTest::newRow("width 0") << u"0"_s << u"5"_s << RuleField::Width;
    QTest::newRow("width 00") << u"00"_s << u"5"_s << RuleField::Width;
    QTest::newRow("width not a number") << u"1x"_s << u"5"_s << RuleField::Width;
    QTest::newRow("width empty") << QString() << u"5"_s << RuleField::None;
    QTest::newRow("width blank") << u" "_s << u"5"_s << RuleField::None;
    QTest::newRow("width two blanks") << u"  "_s << u"5"_s << RuleField::Width;
    QTest::newRow("size 0") << u"100"_s << u"0"_s << RuleField::Size;
    QTest::newRow("size with a unit, as read from a tag") << u"100"_s << u"2px"_s << RuleField::Size;
    QTest::newRow("both wrong: width first") << u"0"_s << u"0"_s << RuleField::Width;
    QTest::newRow("negative is an integer") << u"-3"_s << u"1"_s << RuleField::None;
    // Twenty digits, while the largest signed 64-bit integer, 9223372036854775807, has nineteen:
    // the width is refused and does not wrap round.
    QTest::newRow("beyond 64 bits") << u"99999999999999999999"_s << u"1"_s << RuleField::Width;
}

void TestRuleTags::ruleSizes()
{
    QFETCH(QString, width);
    QFETCH(QString, size);
    QTEST(invalidRuleField(rule(width, true, size)), "invalid");
}

// What the old tag lacks stays lacking: a missing width loads as empty with percent false and is
// not filled with the default 100%.
void TestRuleTags::ruleFromOldTag_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("align");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("shade3d");
    QTest::addColumn<QString>("written"); // confirmed without changes

    QTest::newRow("foreign alignment") << u"<hr align=middle>"_s << u"middle"_s << true << QString() << false
                                       << true << u"<HR Align=\"middle\">"_s;
    QTest::newRow("percent width, noshade")
        << u"<hr width=\"50%\" size=2 noshade>"_s << QString() << false << u"50"_s << true << false
        << u"<HR Size=\"2\" Width=\"50%\" NOSHADE>"_s;
    QTest::newRow("upper-case keyword") << u"<HR ALIGN=CENTER WIDTH=80>"_s << u"Center"_s << false << u"80"_s
                                        << false << true << u"<HR Align=\"Center\" Width=\"80\">"_s;
    QTest::newRow("the last keyword of the list wins")
        << u"<hr align=\"left right\">"_s << u"Right"_s << false << QString() << false << true
        << u"<HR Align=\"Right\">"_s;
    // The leading zero goes along with the unit, so 040px becomes 40, and without a percent sign
    // it counts as pixels.
    QTest::newRow("width with a unit keeps its digits") << u"<hr width=\"040px\">"_s << QString() << false
                                                        << u"40"_s << false << true << u"<HR Width=\"40\">"_s;
    QTest::newRow("width without digits is absent")
        << u"<hr width=auto>"_s << QString() << false << QString() << false << true << u"<HR>"_s;
    QTest::newRow("colour kept as read")
        << u"<hr color=\"#ff0000\" NoShade>"_s << QString() << false << QString() << false << false
        << u"<HR Color=\"#ff0000\" NOSHADE>"_s;
}

void TestRuleTags::ruleFromOldTag()
{
    QFETCH(QString, old);
    // The reader gets the tag without its closing bracket, while loadRule and tagMaradek take the
    // full old text.
    const TagValues read = readTagValues(EditableTag::Hr, tagText(old));
    const LoadedRule loaded = loadRule(read.values, old);
    QTEST(loaded.values.align, "align");
    QTEST(loaded.foreignAlign, "foreign");
    QTEST(loaded.values.width, "width");
    QTEST(loaded.values.widthPercent, "percent");
    QTEST(loaded.values.shade3d, "shade3d");
    // Size and colour have no column of their own, so this comparison is what shows that they
    // survived loading.
    QTEST(buildRuleTag(loaded.values), "written");
    // A NOSHADE of the old tag never reaches the remainder, whatever its case.
    QVERIFY(!tagMaradek(old, read.recognised, false).contains(u"noshade"_s, Qt::CaseInsensitive));
}

// With modify false the result is opening tag, text and closing tag; with true it is the opening
// tag alone.
void TestRuleTags::marqueeTag_data()
{
    QTest::addColumn<MarqueeValues>("values");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("tag");

    // The delay holds 4 but is unchecked, so it is not written. Width 80 gets its percent sign
    // from the default unit.
    QTest::newRow("news example")
        << withNumbers(marquee(u"Left"_s, u"Scroll"_s), {false, u"4"_s}, {true, u"6"_s}, {true, u"80"_s}, Off)
        << false
        << u"<Marquee Direction=\"Left\" Behavior=\"Scroll\" Scrollamount=\"6\" Width=\"80%\">Hír</Marquee>"_s;
    QTest::newRow("no attributes, new") << MarqueeValues() << false << u"<Marquee>Hír</Marquee>"_s;
    QTest::newRow("no attributes, modify") << MarqueeValues() << true << u"<Marquee>"_s;
    QTest::newRow("attributes ignored under Nincs") << [] {
        MarqueeValues v = marquee(u"Up"_s, u"Slide"_s);
        v.attributes = false;
        return v;
    }() << true << u"<Marquee>"_s;
    // Only the height is switched to pixels: 50 is written with a percent sign and 20 without, so
    // the two units are independent.
    QTest::newRow("all numbers, pixel height") << [] {
        MarqueeValues v = withNumbers(marquee(QString(), QString()), {true, u"4"_s}, {true, u"30"_s},
                                      {true, u"50"_s}, {true, u"20"_s});
        v.heightPercent = false;
        return v;
    }() << true << u"<Marquee Scrolldelay=\"4\" Scrollamount=\"30\" Width=\"50%\" Height=\"20\">"_s;
    // A checked number without text is valid, but it gives no attribute at all, not one with empty
    // quotes.
    QTest::newRow("checked but empty numbers are left out")
        << withNumbers(marquee(u"Down"_s, QString()), {true, QString()}, Off, {true, QString()}, Off) << true
        << u"<Marquee Direction=\"Down\">"_s;
    QTest::newRow("foreign values as read") << marquee(u"sideways"_s, u"bounce"_s) << true
                                            << u"<Marquee Direction=\"sideways\" Behavior=\"bounce\">"_s;
}

void TestRuleTags::marqueeTag()
{
    QFETCH(MarqueeValues, values);
    QFETCH(bool, modify);
    QVERIFY(marqueeNumbersValid(values));
    QTEST(buildMarqueeTag(values, u"Hír"_s, modify), "tag");
}

// The attributes flag tells whether the old tag set something. A foreign flag marks a value
// without a known keyword, which is written back as read.
void TestRuleTags::marqueeFromOldTag_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<bool>("attributes");
    QTest::addColumn<bool>("foreignDirection");
    QTest::addColumn<bool>("foreignBehavior");
    QTest::addColumn<QString>("written");

    QTest::newRow("left, amount 3") << u"<marquee direction=left scrollamount=3>"_s << true << false << false
                                    << u"<Marquee Direction=\"Left\" Scrollamount=\"3\">"_s;
    QTest::newRow("foreign direction") << u"<marquee direction=sideways>"_s << true << true << false
                                       << u"<Marquee Direction=\"sideways\">"_s;
    QTest::newRow("nothing set") << u"<marquee>"_s << false << false << false << u"<Marquee>"_s;
    // Keywords are found inside a longer value: updown holds both directions and loads as Down.
    QTest::newRow("down wins over up")
        << u"<marquee direction=updown behavior=\"slide scroll\">"_s << true << false << false
        << u"<Marquee Direction=\"Down\" Behavior=\"Scroll\">"_s;
    QTest::newRow("foreign behaviour")
        << u"<marquee behavior=bounce>"_s << true << false << true << u"<Marquee Behavior=\"bounce\">"_s;
    QTest::newRow("units from the values")
        << u"<marquee width=\"50%\" height=20px scrolldelay=\"85\">"_s << true << false << false
        << u"<Marquee Scrolldelay=\"85\" Width=\"50%\" Height=\"20\">"_s;
    // The attribute still counts, so "Megadottak:" is chosen, but nothing of it is written.
    QTest::newRow("number without digits")
        << u"<marquee scrolldelay=fast>"_s << true << false << false << u"<Marquee>"_s;
}

void TestRuleTags::marqueeFromOldTag()
{
    QFETCH(QString, old);
    const LoadedMarquee loaded = loadMarquee(readTagValues(EditableTag::Marquee, tagText(old)).values);
    QTEST(loaded.values.attributes, "attributes");
    QTEST(loaded.foreignDirection, "foreignDirection");
    QTEST(loaded.foreignBehavior, "foreignBehavior");
    // With modify true the inner text is not used, so an empty one will do.
    QTEST(buildMarqueeTag(loaded.values, QString(), true), "written");
}

void TestRuleTags::marqueeNumbers_data()
{
    QTest::addColumn<MarqueeNumber>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("checked integer") << MarqueeNumber{true, u"12"_s} << true;
    QTest::newRow("checked empty") << MarqueeNumber{true, QString()} << true;
    QTest::newRow("checked, not a number") << MarqueeNumber{true, u"1a"_s} << false;
    QTest::newRow("checked, too large") << MarqueeNumber{true, u"99999999999999999999"_s} << false;
    QTest::newRow("unchecked, not a number") << MarqueeNumber{false, u"1a"_s} << true;
}

void TestRuleTags::marqueeNumbers()
{
    QFETCH(MarqueeNumber, number);
    QFETCH(bool, valid);
    // Any of the four fields fails the whole confirm.
    for (int field = 0; field < 4; ++field) {
        // Fresh values in each round keep the number of the last round from staying behind, so one
        // field at a time is tested. The pointers below lead into this object and must be taken
        // again with it.
        MarqueeValues v = marquee(QString(), QString());
        MarqueeNumber *fields[] = {&v.scrollDelay, &v.scrollAmount, &v.width, &v.height};
        *fields[field] = number;
        QCOMPARE(marqueeNumbersValid(v), valid);
        // Under "Nincs" no number is written, so none can fail.
        v.attributes = false;
        QVERIFY(marqueeNumbersValid(v));
    }
}

// The back column counts characters from the end of the inserted text to the caret. With content
// it is 0; an empty blink needs 8, the length of its closing tag, and an empty comment 3, the
// length of its end mark.
void TestRuleTags::blinkAndComment_data()
{
    QTest::addColumn<bool>("comment");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");
    QTest::newRow("blink") << false << u"Hi"_s << u"<Blink>Hi</Blink>"_s << 0;
    QTest::newRow("empty blink: caret between the tags") << false << QString() << u"<Blink></Blink>"_s << 8;
    QTest::newRow("comment of two lines") << true << u"a\r\nb"_s << u"<!--a\r\nb-->"_s << 0;
    QTest::newRow("empty comment: caret inside") << true << QString() << u"<!---->"_s << 3;
}

void TestRuleTags::blinkAndComment()
{
    QFETCH(bool, comment);
    QFETCH(QString, input);
    const Insertion built = comment ? buildComment(input) : buildBlink(input);
    QTEST(built.text, "text");
    QTEST(built.back, "back");
}

// Digits are gathered from the whole text, so 1a2 gives 12 and does not stop at the letter.
// Leading zeros go, but a lone zero stays. Without a digit the result is empty, which loading a
// rule treats as no width.
void TestRuleTags::digits_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("digits");
    QTest::newRow("plain") << u"30"_s << u"30"_s;
    QTest::newRow("percent") << u"50%"_s << u"50"_s;
    QTest::newRow("leading zeros") << u"007"_s << u"7"_s;
    QTest::newRow("zero stays") << u"0px"_s << u"0"_s;
    QTest::newRow("digits scattered") << u"1a2"_s << u"12"_s;
    QTest::newRow("none") << u"auto"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestRuleTags::digits()
{
    QFETCH(QString, value);
    QTEST(digitsOnly(value), "digits");
}

// Runs under a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRuleTags)
#include "tst_ruletags.moc"
