/*
 * Converts between separate values and the text of HR and Marquee tags, and wraps a text as a
 * Blink element or an HTML comment. The load functions take attribute values by their position in
 * a list and bring keywords and numbers to one form; the build functions write the attributes that
 * are set, in a fixed order. The builders do not call invalidRuleField() or marqueeNumbersValid(),
 * so a caller must run those checks first.
 */
#include "ruletags.h"

#include "colors.h"

namespace pelvo {

namespace {

// A single blank counts as empty: such a field passes the check and is left out of the tag.
bool blankOrEmpty(const QString &text)
{
    return text.isEmpty() || text == u" ";
}

QString quoted(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// A value without any digit gives an unchecked, empty number. `20%` gives a checked `20`;
// loadMarquee() reads the percent sign on its own.
MarqueeNumber loadedNumber(const QString &value)
{
    const QString digits = digitsOnly(value);
    return {!digits.isEmpty(), digits};
}

// With the value `50` and the unit `%` this adds ` Width="50%"`; an unchecked or empty number adds
// nothing.
void appendNumber(QString &tag, const QString &name, const MarqueeNumber &number, const QString &unit = {})
{
    if (number.checked && !number.value.isEmpty()) tag += quoted(name, number.value + unit);
}

} // namespace

const char *const DirectionKeywords[4] = {"Left", "Right", "Up", "Down"};
const char *const BehaviorKeywords[3] = {"Slide", "Scroll", "Alternate"};

QString digitsOnly(const QString &value)
{
    QString digits;
    for (const QChar c : value)
        if (c >= u'0' && c <= u'9') digits += c;
    // As a number: no leading zeros, but "0" stays.
    qsizetype zeros = 0;
    // Stops before the last digit, so `000` becomes `0` and `007` becomes `7`. For an empty text
    // the bound is -1 and the loop does not run.
    while (zeros < digits.size() - 1 && digits.at(zeros) == u'0')
        ++zeros;
    return digits.mid(zeros);
}

// The list holds align, size, width and color in this order. QStringList::value() gives an empty
// text past the end, so a shorter list is accepted.
LoadedRule loadRule(const QStringList &tagValues, const QString &oldTag)
{
    LoadedRule loaded;
    RuleValues &v = loaded.values;
    const QString align = tagValues.value(0);
    const QString lower = align.toLower();
    // The last keyword of the list order that the value holds decides.
    if (lower.contains(u"right"))
        v.align = QStringLiteral("Right");
    else if (lower.contains(u"center"))
        v.align = QStringLiteral("Center");
    else if (lower.contains(u"left"))
        v.align = QStringLiteral("Left");
    else {
        // An unknown word is kept as it came and flagged, so that buildRuleTag() can write it back
        // unchanged.
        v.align = align;
        loaded.foreignAlign = !align.isEmpty();
    }
    // Taken over as it is, unlike the width, so invalidRuleField() can still object to what is not
    // a number.
    v.size = tagValues.value(1);
    const QString width = tagValues.value(2);
    v.widthPercent = width.contains(u'%');
    v.width = digitsOnly(width);
    v.color = tagValues.value(3);
    // NOSHADE is an attribute without a value, so it is looked for in the old tag's text; an empty
    // old tag means shading.
    v.shade3d = !oldTag.toLower().contains(u"noshade");
    return loaded;
}

RuleField invalidRuleField(const RuleValues &values)
{
    const auto invalid = [](const QString &field) {
        // Zero is refused, and so is a number too large for toLongLong(), which then returns 0.
        return !blankOrEmpty(field) && (!isIntegerText(field) || field.toLongLong() == 0);
    };
    // The width is checked first, so it is the one reported when both are wrong.
    if (invalid(values.width)) return RuleField::Width;
    if (invalid(values.size)) return RuleField::Size;
    return RuleField::None;
}

// Align `Center`, width `50` in percent and no shading give ` Align="Center" Width="50%" NOSHADE`
// after the tag name.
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

// The list holds direction, behavior, scroll delay, scroll amount, width and height. Both keyword
// chains test in the reverse order of their keyword arrays, so a value with `left` and `down` in
// it gives `Down`.
LoadedMarquee loadMarquee(const QStringList &tagValues)
{
    LoadedMarquee loaded;
    MarqueeValues &v = loaded.values;
    const QString direction = tagValues.value(0);
    const QString dirLower = direction.toLower();
    if (dirLower.contains(u"down"))
        v.direction = QStringLiteral("Down");
    else if (dirLower.contains(u"up"))
        v.direction = QStringLiteral("Up");
    else if (dirLower.contains(u"right"))
        v.direction = QStringLiteral("Right");
    else if (dirLower.contains(u"left"))
        v.direction = QStringLiteral("Left");
    else {
        v.direction = direction;
        loaded.foreignDirection = !direction.isEmpty();
    }
    const QString behavior = tagValues.value(1);
    const QString behLower = behavior.toLower();
    if (behLower.contains(u"alternate"))
        v.behavior = QStringLiteral("Alternate");
    else if (behLower.contains(u"scroll"))
        v.behavior = QStringLiteral("Scroll");
    else if (behLower.contains(u"slide"))
        v.behavior = QStringLiteral("Slide");
    else {
        v.behavior = behavior;
        loaded.foreignBehavior = !behavior.isEmpty();
    }
    v.scrollDelay = loadedNumber(tagValues.value(2));
    v.scrollAmount = loadedNumber(tagValues.value(3));
    v.width = loadedNumber(tagValues.value(4));
    v.height = loadedNumber(tagValues.value(5));
    // Read from the raw value, because loadedNumber() has already dropped the sign.
    v.widthPercent = tagValues.value(4).contains(u'%');
    v.heightPercent = tagValues.value(5).contains(u'%');
    v.attributes = false;
    // One non-empty value among the six is enough to switch the attributes on, even a word that is
    // not known.
    for (qsizetype i = 0; i < 6; ++i)
        v.attributes = v.attributes || !tagValues.value(i).isEmpty();
    return loaded;
}

// Checks just the numbers that buildMarqueeTag() would write, so a wrong value in an unchecked
// field does not count. Zero is not refused here, unlike in a rule.
bool marqueeNumbersValid(const MarqueeValues &values)
{
    if (!values.attributes) return true;
    for (const MarqueeNumber *n : {&values.scrollDelay, &values.scrollAmount, &values.width, &values.height})
        if (n->checked && !n->value.isEmpty() && !isIntegerText(n->value)) return false;
    return true;
}

QString buildMarqueeTag(const MarqueeValues &values, const QString &text, bool modify)
{
    QString tag = QStringLiteral("<Marquee");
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
    // When modifying, only the opening tag is returned and `text` is not used.
    if (!modify) tag += text + QStringLiteral("</Marquee>");
    return tag;
}

Insertion buildBlink(const QString &text)
{
    // For an empty text the second value is 8, the length of the closing tag; otherwise it is 0.
    return {QStringLiteral("<Blink>") + text + QStringLiteral("</Blink>"), text.isEmpty() ? 8 : 0};
}

Insertion buildComment(const QString &text)
{
    // Built like buildBlink(): 3 is the length of the closing mark.
    return {QStringLiteral("<!--") + text + QStringLiteral("-->"), text.isEmpty() ? 3 : 0};
}

} // namespace pelvo
