#pragma once
// Colours the style sheets inside an HTML page (<style> ... </style>) the way the CSS highlighter colours a
// .css file: Scintilla's HTML lexer leaves them plain text.
//
// After the HTML lexer has styled a stretch of the page, the text of its style blocks is given the styles
// StyleSheetStyleBase + CssKind. The HTML lexer restarts a line from the style of the line end before it
// and reads a line's state from the line before; so line ends keep the HTML lexer's styles, and the
// colouring keeps its own state in line-state bits the HTML lexer does not use. Only what is about to be
// shown is coloured, and only once until the text or its HTML styles change.

#include <QByteArray>
#include <QtGlobal>

class QsciScintillaBase;

namespace pelvo {

class StyleSheetColouring
{
public:
    explicit StyleSheetColouring(QsciScintillaBase *editor) : m_editor(editor) {}

    // The positions whose styles look different after colourTo() (from >= to: none).
    struct Changed
    {
        long from = 0;
        long to = 0;
    };

    // Style the text before `end` (a line start or the end of the text): the HTML lexer first where it has
    // not styled yet, then the style blocks not coloured since they last changed. When the style sheet
    // state at the end of that stretch changed (a comment or a block opened or closed), the lines after
    // it are coloured again too, up to `limit` (the end of the screen).
    Changed colourTo(long end, long limit);

    // The document's notifications. A text change at `position`:
    void textChanging(long position) { invalidateFrom(position); }
    // Styles (`styles` true) or a line state changed at `position`, by the HTML lexer or by this colouring.
    void stylingChanged(long position, long length, bool styles);

    // Colouring must start again at `position` at the latest (a new lexer, other styles).
    void invalidateFrom(long position) { m_validTo = qMin(m_validTo, position); }

private:
    long lexTo(long end);
    long colourLines(long from, long end);
    QByteArray stylesOf(long from, long to) const;

    QsciScintillaBase *m_editor;
    long m_validTo = 0;       // style blocks before this position are coloured
    bool m_colouring = false; // inside colourTo(): style changes are recorded
    bool m_own = false;       // the changes come from this colouring, not from the HTML lexer
    Changed m_changed;
};

} // namespace pelvo
