/*
 * Gives each byte of style sheet text a token kind by means of a small state machine. The scan
 * unpacks the incoming state into a context and flags for comment, parentheses and string, walks
 * the bytes, and packs the result again. Open comments and strings are dealt with before the
 * context is looked at, so they can interrupt any context and leave it unchanged. Callers pass the
 * returned state on to the next piece of a line, and through atLineEnd before the next line.
 */
#include "cssscanner.h"

#include <algorithm>

namespace pelvo {

namespace {

// Where the text stands: the three low bits of a state.
enum Context : quint8
{
    // Must stay 0, since a state of 0 means the start of a style sheet.
    Selector,    // before a rule's "{", and between rules
    Declaration, // inside "{ }", where property names stand
    Value,       // after a property's ":"
    AtRule,      // "@import ...;", "@font-face" up to its "{"
    GroupRule,   // "@media ..." up to the "{" that holds its rules
    Attribute,   // "[...]" in a selector
};

// The masks must not overlap, and together they fill the seven bits of StateBits. A double-quoted
// string inside the parentheses of a value is 2 + 0x10 + 0x20 = 0x32.
constexpr quint8 ContextMask = 0x07;
constexpr quint8 CommentBit = 0x08;
constexpr quint8 ParenthesesBit = 0x10; // inside "( )" of a value, where ";" ends nothing (data: URLs)
constexpr int QuoteShift = 5;           // 0 no string, 1 in "...", 2 in '...'
constexpr quint8 QuoteMask = 0x60;

bool isWordChar(unsigned char c)
{
    // Bytes from 0x80 up count as word characters, so a UTF-8 letter of several bytes is never
    // split between two kinds.
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_';
}

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

bool isOperator(unsigned char c)
{
    switch (c) {
    case '{':
    case '}':
    case ':':
    case ',':
    case ';':
    case '.':
    case '#':
    case '!':
    case '@':
    case '*':
    case '>':
    case '+':
    case '=':
    case '~':
    case '|':
    case '[':
    case ']':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

} // namespace

CssWords CssWords::fromLists(const char *const lists[8])
{
    CssWords words;
    // The order here is the order of the incoming lists; swapping two entries would colour names
    // as the wrong kind. A null list leaves its set empty.
    QSet<QByteArray> *sets[8] = {&words.css1Properties,        &words.pseudoClasses,
                                 &words.css2Properties,        &words.css3Properties,
                                 &words.pseudoElements,        &words.extendedProperties,
                                 &words.extendedPseudoClasses, &words.extendedPseudoElements};
    for (int i = 0; i < 8; ++i) {
        if (!lists[i]) continue;
        // Simplifying turns every run of white space into one space. An empty list still splits
        // into one empty name, which the check below drops.
        const QList<QByteArray> names = QByteArray(lists[i]).simplified().split(' ');
        for (const QByteArray &name : names)
            if (!name.isEmpty()) sets[i]->insert(name.toLower());
    }
    return words;
}

CssScanner::State CssScanner::atLineEnd(State state)
{
    // Only the string bits are cleared. A comment, an open parenthesis and the context carry over,
    // so 0x32 becomes 0x12.
    return State(state & ~QuoteMask);
}

CssScanner::State CssScanner::scan(QByteArrayView text, State state, CssKind *kinds) const
{
    const qsizetype n = text.size();
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    quint8 context = state & ContextMask;
    bool comment = state & CommentBit;
    bool parentheses = state & ParenthesesBit;
    int quote = (state & QuoteMask) >> QuoteShift;

    const auto fill = [kinds](qsizetype from, qsizetype to, CssKind kind) {
        std::fill(kinds + from, kinds + to, kind);
    };
    // Returns its starting point when no word character stands there. The callers then fill an
    // empty range, which marks nothing.
    const auto wordEnd = [p, n](qsizetype from) {
        while (from < n && isWordChar(p[from]))
            ++from;
        return from;
    };
    // Lower case to match the stored names, so that property and pseudo-class names are found
    // whatever their case.
    const auto word = [p](qsizetype from, qsizetype to) {
        return QByteArray(reinterpret_cast<const char *>(p + from), to - from).toLower();
    };

    qsizetype i = 0;
    while (i < n) {
        if (comment) {
            qsizetype end = i;
            // Looks at two bytes at a time, so the loop stops one short of the end. Without a
            // closing pair the rest of the piece is comment and the flag stays set.
            while (end + 1 < n && !(p[end] == '*' && p[end + 1] == '/'))
                ++end;
            if (end + 1 < n) {
                fill(i, end + 2, CssKind::Comment);
                i = end + 2;
                comment = false;
            } else {
                fill(i, n, CssKind::Comment);
                i = n;
            }
            continue;
        }
        if (quote) {
            const unsigned char closing = quote == 1 ? '"' : '\'';
            const CssKind kind = quote == 1 ? CssKind::DoubleQuotedString : CssKind::SingleQuotedString;
            qsizetype end = i;
            // A backslash takes the next byte with it, so an escaped quote does not close the
            // string. The step of two may pass n, which the test below treats as still open.
            while (end < n && p[end] != closing)
                end += p[end] == '\\' ? 2 : 1;
            if (end < n) {
                fill(i, end + 1, kind);
                i = end + 1;
                quote = 0;
            } else {
                fill(i, n, kind);
                i = n;
            }
            continue;
        }

        const unsigned char c = p[i];
        if (c == '/' && i + 1 < n && p[i + 1] == '*') {
            fill(i, i + 2, CssKind::Comment);
            i += 2;
            comment = true;
            continue;
        }
        if (c == '"' || c == '\'') {
            kinds[i++] = c == '"' ? CssKind::DoubleQuotedString : CssKind::SingleQuotedString;
            quote = c == '"' ? 1 : 2;
            continue;
        }

        // Every branch must move i forward by at least one byte, or the loop would never end.
        switch (context) {
        case Selector:
            if (isWordChar(c)) {
                const qsizetype end = wordEnd(i);
                fill(i, end, CssKind::Tag);
                i = end;
            } else if (c == '*') {
                kinds[i++] = CssKind::Tag;
            } else if (c == '.' || c == '#') {
                kinds[i] = CssKind::Operator;
                const qsizetype end = wordEnd(i + 1);
                fill(i + 1, end, c == '.' ? CssKind::ClassSelector : CssKind::IdSelector);
                i = end;
            } else if (c == ':') {
                // Two colons introduce a pseudo-element and one a pseudo-class, and each is looked
                // up only in its own lists. An unlisted name of either sort gets
                // UnknownPseudoClass.
                const bool element = i + 1 < n && p[i + 1] == ':';
                const qsizetype start = i + (element ? 2 : 1);
                fill(i, start, CssKind::Operator);
                const qsizetype end = wordEnd(start);
                const QByteArray name = word(start, end);
                CssKind kind = CssKind::UnknownPseudoClass;
                if (element) {
                    if (m_words.pseudoElements.contains(name))
                        kind = CssKind::PseudoElement;
                    else if (m_words.extendedPseudoElements.contains(name))
                        kind = CssKind::ExtendedPseudoElement;
                } else if (m_words.pseudoClasses.contains(name)) {
                    kind = CssKind::PseudoClass;
                } else if (m_words.extendedPseudoClasses.contains(name)) {
                    kind = CssKind::ExtendedPseudoClass;
                }
                fill(start, end, kind);
                i = end;
            } else if (c == '[') {
                kinds[i++] = CssKind::Operator;
                context = Attribute;
            } else if (c == '{') {
                kinds[i++] = CssKind::Operator;
                context = Declaration;
            } else if (c == '@') {
                kinds[i] = CssKind::Operator;
                const qsizetype end = wordEnd(i + 1);
                const QByteArray name = word(i + 1, end);
                // Decides what the coming brace holds. After "@media print" it holds rules, so
                // scanning returns to selectors; after "@font-face" it holds declarations.
                const bool group =
                    name == "media" || name == "supports" || name == "document" || name == "-moz-document";
                fill(i + 1, end, group ? CssKind::GroupRule : CssKind::AtRule);
                context = group ? GroupRule : AtRule;
                i = end;
            } else {
                // The brace that closes a group rule also ends up here: the inner rules have
                // already returned to Selector, so no nesting depth has to be kept.
                kinds[i++] = isOperator(c) ? CssKind::Operator : CssKind::Default;
            }
            break;
        case Attribute:
            kinds[i++] = c == ']' ? CssKind::Operator : CssKind::Attribute;
            // Attribute is entered only from Selector, so that is the one context to return to. A
            // bracket inside a quoted value never gets here, as the string code takes it first.
            if (c == ']') context = Selector;
            break;
        case Declaration:
            if (isWordChar(c)) {
                const qsizetype end = wordEnd(i);
                const QByteArray name = word(i, end);
                CssKind kind = CssKind::UnknownProperty;
                // The first list that holds the name decides, so a property listed as both CSS1
                // and CSS3 is shown as CSS1.
                if (m_words.css1Properties.contains(name))
                    kind = CssKind::Css1Property;
                else if (m_words.css2Properties.contains(name))
                    kind = CssKind::Css2Property;
                else if (m_words.css3Properties.contains(name))
                    kind = CssKind::Css3Property;
                else if (m_words.extendedProperties.contains(name))
                    kind = CssKind::ExtendedProperty;
                fill(i, end, kind);
                i = end;
            } else {
                kinds[i++] = isOperator(c) ? CssKind::Operator : CssKind::Default;
                if (c == ':') {
                    context = Value;
                    parentheses = false;
                } else if (c == '}') {
                    context = Selector;
                }
            }
            break;
        case Value:
            // A semicolon inside parentheses belongs to the value, as in
            // "url(data:image/png;base64,AA)". A closing brace ends the value even there, so a
            // missing parenthesis does no harm beyond its own rule.
            if ((c == ';' && !parentheses) || c == '}') {
                kinds[i++] = CssKind::Operator;
                context = c == ';' ? Declaration : Selector;
                parentheses = false;
            } else if (c == '!') {
                kinds[i++] = CssKind::Operator;
                // White space may stand between the mark and the word. It is filled together with
                // the word, so "! important" has one operator byte and then a single run of
                // Important.
                qsizetype start = i;
                while (start < n && isSpace(p[start]))
                    ++start;
                const qsizetype end = wordEnd(start);
                fill(i, end, word(start, end) == "important" ? CssKind::Important : CssKind::Value);
                i = end;
            } else {
                if (c == '(')
                    parentheses = true;
                else if (c == ')')
                    parentheses = false;
                kinds[i++] = CssKind::Value;
            }
            break;
        case AtRule:
            if (c == ';' || c == '{' || c == '}') {
                kinds[i++] = CssKind::Operator;
                // "@import" ends at its semicolon and goes back to selectors, while a brace opens
                // declarations such as those of "@font-face".
                context = c == '{' ? Declaration : Selector;
            } else {
                kinds[i++] = CssKind::AtRule;
            }
            break;
        case GroupRule:
        // The default also takes the two context values that fit in the mask but have no name.
        default:
            if (c == '{' || c == ';') {
                kinds[i++] = CssKind::Operator;
                context = Selector;
            } else {
                kinds[i++] = CssKind::GroupRule;
            }
            break;
        }
    }
    // Comment and string are not both open here unless the incoming state had both, because each
    // can begin only outside the other.
    return State(context | (comment ? CommentBit : 0) | (parentheses ? ParenthesesBit : 0) |
                 (quote << QuoteShift));
}

} // namespace pelvo
