#pragma once
// Sorting style sheet text into the token kinds that the editor colours: selectors, properties, values,
// comments, strings, at-rules. One line (or a piece of one) at a time, carrying a small state from the end
// of a line to the next, so an editor can colour any line from the state stored at the line before it.

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

namespace pelvo {

// Numbered like the styles of QScintilla's CSS lexer, so that a kind and the style of the same name share
// one colour rule.
enum class CssKind : quint8
{
    Default = 0, // white space and stray characters
    Tag = 1,     // element names and "*" in a selector
    ClassSelector = 2,
    PseudoClass = 3,
    UnknownPseudoClass = 4,
    Operator = 5,
    Css1Property = 6,
    UnknownProperty = 7,
    Value = 8,
    Comment = 9,
    IdSelector = 10,
    Important = 11,
    AtRule = 12,
    DoubleQuotedString = 13,
    SingleQuotedString = 14,
    Css2Property = 15,
    Attribute = 16, // [name="value"] in a selector
    Css3Property = 17,
    PseudoElement = 18,
    ExtendedProperty = 19,
    ExtendedPseudoClass = 20,
    ExtendedPseudoElement = 21,
    GroupRule = 22, // the condition of @media, @supports, @document
};

// The names a scanner knows, lower case; each list is a space-separated text as the CSS lexer takes it.
struct CssWords
{
    QSet<QByteArray> css1Properties, pseudoClasses, css2Properties, css3Properties, pseudoElements,
        extendedProperties, extendedPseudoClasses, extendedPseudoElements;

    // The eight lists in the CSS lexer's order: CSS1 properties, pseudo-classes, CSS2 properties, CSS3
    // properties, pseudo-elements, extended properties, extended pseudo-classes, extended pseudo-elements.
    static CssWords fromLists(const char *const lists[8]);
};

class CssScanner
{
public:
    // Where in the grammar the text stands between two pieces of text. Fits in CssScanner::StateBits bits;
    // 0 is the start of a style sheet.
    using State = quint8;
    static constexpr int StateBits = 7;

    explicit CssScanner(const CssWords &words) : m_words(words) {}

    // Sorts every byte of `text` (no line end inside) into kinds[0 .. text.size()), starting in `state`,
    // and returns the state after it. A piece may end anywhere: the next piece of the same line goes on
    // from the returned state.
    State scan(QByteArrayView text, State state, CssKind *kinds) const;
    // The state at the start of the next line: a string does not go on past the end of its line.
    static State atLineEnd(State state);

private:
    const CssWords &m_words;
};

} // namespace pelvo
