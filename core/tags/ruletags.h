#pragma once
// The tags of the small decoration dialogs: horizontal rule, marquee, blinking text and comment. Each
// dialog reads its controls into a plain struct; these functions check it and write the text.

#include "insertion.h"

#include <QString>
#include <QStringList>

namespace pelvo {

// Digits of a value read from an old tag, as a number ("007px" -> "7"); empty when it holds no digit.
QString digitsOnly(const QString &value);

// ---- Horizontal rule ----

struct RuleValues
{
    QString align; // "Left", "Center", "Right", a foreign value as read, or empty for none
    QString size = QStringLiteral("5");    // the thickness field
    QString width = QStringLiteral("100"); // the width field
    bool widthPercent = true;
    QString color;       // the colour list's second item when chosen; empty: "Nincs"
    bool shade3d = true; // unchecked writes NOSHADE
};

// The values of an old tag, from the reader's list (align, size, width, color, noshade) and the selected
// tag itself (NOSHADE is decided from the tag, as the reader does not look).
struct LoadedRule
{
    RuleValues values;
    bool foreignAlign = false; // a non-empty align holding none of the keywords: kept as read
};
LoadedRule loadRule(const QStringList &tagValues, const QString &oldTag);

enum class RuleField
{
    None,
    Width,
    Size
};
// The first field that is neither empty nor a single blank and not an integer other than 0.
RuleField invalidRuleField(const RuleValues &values);
QString buildRuleTag(const RuleValues &values);

// ---- Marquee ----

struct MarqueeNumber
{
    bool checked = false;
    QString value;
};

struct MarqueeValues
{
    bool attributes = false; // "Megadottak:"; false writes a bare <Marquee>
    QString direction;       // "Left", "Right", "Up", "Down", a foreign value, or empty for none
    QString behavior;        // "Slide", "Scroll", "Alternate", a foreign value, or empty for none
    MarqueeNumber scrollDelay{false, QStringLiteral("4")};
    MarqueeNumber scrollAmount{false, QStringLiteral("30")};
    MarqueeNumber width{false, QStringLiteral("30")};
    MarqueeNumber height{false, QStringLiteral("30")};
    bool widthPercent = true;
    bool heightPercent = true;
};

// The values of an old tag, from the reader's list (direction, behavior, scrolldelay, scrollamount,
// width, height). A number without any digit counts as absent.
struct LoadedMarquee
{
    MarqueeValues values;
    bool foreignDirection = false;
    bool foreignBehavior = false;
};
LoadedMarquee loadMarquee(const QStringList &tagValues);

extern const char *const DirectionKeywords[4]; // by the direction list's first four items
extern const char *const BehaviorKeywords[3];  // by the behaviour list's first three items

// False when, with the attributes chosen, a checked, non-empty number is not an integer.
bool marqueeNumbersValid(const MarqueeValues &values);
// New mode: the opening tag, the text and "</Marquee>"; modify mode: the opening tag only.
QString buildMarqueeTag(const MarqueeValues &values, const QString &text, bool modify);

// ---- Blinking text and comment ----

// The caret goes between the tags when the text is empty.
Insertion buildBlink(const QString &text);
Insertion buildComment(const QString &text);

} // namespace pelvo
