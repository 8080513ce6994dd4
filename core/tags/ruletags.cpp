/*
 * Reads old rule and marquee tags into dialog values, checks the values and writes the tags, and
 * also builds the blink and comment insertions. The load functions take the attribute values by
 * position and split a number from its "%" sign; the build functions join the two again. Keywords
 * are brought to the dialog's spelling, while an unknown value is kept and flagged as foreign so
 * that it is not lost. The check functions are separate from the builders, which write what they
 * are given.
 */
#include "ruletags.h"

#include "colors.h"

namespace pelvo {

namespace {

bool blankOrEmpty(const QString &text)
{
    // Exactly one blank counts as empty; two blanks do not.
    return text.isEmpty() || text == u" ";
}

QString quoted(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

MarqueeNumber loadedNumber(const QString &value)
{
    // An attribute without a digit loads as unchecked, so appendNumber() will not write it back.
    const QString digits = digitsOnly(value);
    return {!digits.isEmpty(), digits};
}

void appendNumber(QString &tag, const QString &name, const MarqueeNumber &number, const QString &unit = {})
{
    // The unit is added after the emptiness test, so a lone "%" is never written.
    if (number.checked && !number.value.isEmpty()) tag += quoted(name, number.value + unit);
}

// A list value read from an old tag: the first keyword (in the list's order of precedence) that the value
// contains gives the list item; anything else is kept as it stood and flagged as foreign.
QString listValue(const QString &value, std::initializer_list<const char16_t *> keywords, bool *foreign)
{
    const QString lower = value.toLower();
    // With the align order right, center, left, a value holding both "left" and "right" gives
    // "Right".
    for (const char16_t *k : keywords) {
        const QString keyword = QString::fromUtf16(k);
        // `foreign` is not touched on a match, so the caller has to pass it in already false.
        if (lower.contains(keyword)) return keyword.at(0).toUpper() + keyword.mid(1);
    }
    *foreign = !value.isEmpty();
    return value;
}

} // namespace

// Spelled as listValue() returns them, first letter upper-case, so a loaded keyword can equal an
// entry.
const char *const DirectionKeywords[4] = {"Left", "Right", "Up", "Down"};
const char *const BehaviorKeywords[3] = {"Slide", "Scroll", "Alternate"};

QString digitsOnly(const QString &value)
{
    QString digits;
    for (const QChar c : value)
        if (c >= u'0' && c <= u'9') digits += c;
    // As a number: no leading zeros, but "0" stays.
    qsizetype zeros = 0;
    // Stops one short of the end: "007px" gives "7" and "000" gives "0". With no digits the limit
    // is -1, the loop does not run and the result is empty.
    while (zeros < digits.size() - 1 && digits.at(zeros) == u'0')
        ++zeros;
    return digits.mid(zeros);
}

LoadedRule loadRule(const QStringList &tagValues, const QString &oldTag)
{
    LoadedRule loaded;
    // The positions are align, size, width, colour. value() gives an empty string past the end, so
    // a shorter list is allowed.
    RuleValues &v = loaded.values;
    // The last keyword of the list order that the value holds decides.
    v.align = listValue(tagValues.value(0), {u"right", u"center", u"left"}, &loaded.foreignAlign);
    v.size = tagValues.value(1);
    const QString width = tagValues.value(2);
    // Must be read from the raw text, because digitsOnly() drops the sign: "50%" is stored as "50"
    // and true, and buildRuleTag() writes "50%" again.
    v.widthPercent = width.contains(u'%');
    v.width = digitsOnly(width);
    v.color = tagValues.value(3);
    // NOSHADE has no value to appear in the list, so the whole tag text is searched for it.
    v.shade3d = !oldTag.toLower().contains(u"noshade");
    return loaded;
}

RuleField invalidRuleField(const RuleValues &values)
{
    const auto invalid = [](const QString &field) {
        // Zero is refused as well as non-numbers, but a blank field passes because the builder
        // then leaves the attribute out.
        return !blankOrEmpty(field) && (!isIntegerText(field) || field.toLongLong() == 0);
    };
    // When both fields are wrong, the width is the one reported.
    if (invalid(values.width)) return RuleField::Width;
    if (invalid(values.size)) return RuleField::Size;
    return RuleField::None;
}

QString buildRuleTag(const RuleValues &values)
{
    QString tag = QStringLiteral("<HR");
    if (!values.align.isEmpty()) tag += quoted(QStringLiteral("Align"), values.align);
    if (!blankOrEmpty(values.size)) tag += quoted(QStringLiteral("Size"), values.size);
    if (!blankOrEmpty(values.width))
        tag += quoted(QStringLiteral("Width"),
                      values.width + (values.widthPercent ? QStringLiteral("%") : QString()));
    if (!values.color.isEmpty()) tag += quoted(QStringLiteral("Color"), values.color);
    if (!values.shade3d) tag += QStringLiteral(" NOSHADE");
    return tag + QLatin1Char('>');
}

LoadedMarquee loadMarquee(const QStringList &tagValues)
{
    LoadedMarquee loaded;
    MarqueeValues &v = loaded.values;
    v.direction =
        listValue(tagValues.value(0), {u"down", u"up", u"right", u"left"}, &loaded.foreignDirection);
    v.behavior = listValue(tagValues.value(1), {u"alternate", u"scroll", u"slide"}, &loaded.foreignBehavior);
    v.scrollDelay = loadedNumber(tagValues.value(2));
    v.scrollAmount = loadedNumber(tagValues.value(3));
    v.width = loadedNumber(tagValues.value(4));
    v.height = loadedNumber(tagValues.value(5));
    v.widthPercent = tagValues.value(4).contains(u'%');
    v.heightPercent = tagValues.value(5).contains(u'%');
    v.attributes = false;
    // One non-empty value out of the six turns the attributes on; a plain "<Marquee>" loads with
    // them off.
    for (qsizetype i = 0; i < 6; ++i)
        v.attributes = v.attributes || !tagValues.value(i).isEmpty();
    return loaded;
}

bool marqueeNumbersValid(const MarqueeValues &values)
{
    if (!values.attributes) return true;
    // Tests the same condition as appendNumber(), so a wrong number is reported only if it would
    // be written.
    for (const MarqueeNumber *n : {&values.scrollDelay, &values.scrollAmount, &values.width, &values.height})
        if (n->checked && !n->value.isEmpty() && !isIntegerText(n->value)) return false;
    return true;
}

QString buildMarqueeTag(const MarqueeValues &values, const QString &text, bool modify)
{
    QString tag = QStringLiteral("<Marquee");
    // With the attributes off, the loaded or entered values are ignored and the tag is a plain
    // "<Marquee>".
    if (values.attributes) {
        if (!values.direction.isEmpty()) tag += quoted(QStringLiteral("Direction"), values.direction);
        if (!values.behavior.isEmpty()) tag += quoted(QStringLiteral("Behavior"), values.behavior);
        appendNumber(tag, QStringLiteral("Scrolldelay"), values.scrollDelay);
        appendNumber(tag, QStringLiteral("Scrollamount"), values.scrollAmount);
        const QString percent = QStringLiteral("%");
        appendNumber(tag, QStringLiteral("Width"), values.width, values.widthPercent ? percent : QString());
        appendNumber(tag, QStringLiteral("Height"), values.height,
                     values.heightPercent ? percent : QString());
    }
    tag += QLatin1Char('>');
    // An old tag keeps its own text and closing tag, so modify mode ends here.
    if (!modify) tag += text + QStringLiteral("</Marquee>");
    return tag;
}

Insertion buildBlink(const QString &text)
{
    // 8 is the length of "</Blink>", which puts the caret between the tags; it must change if the
    // closing tag does.
    return {QStringLiteral("<Blink>") + text + QStringLiteral("</Blink>"), text.isEmpty() ? 8 : 0};
}

Insertion buildComment(const QString &text)
{
    // 3 is the length of "-->", for the same caret position inside an empty comment.
    return {QStringLiteral("<!--") + text + QStringLiteral("-->"), text.isEmpty() ? 3 : 0};
}

} // namespace pelvo
