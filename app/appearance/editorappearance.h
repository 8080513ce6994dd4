#pragma once
// How a document's editor looks, from the settings: the highlighter by type code and its colours, the
// silver text on the background without one, the caret, the selection, the line-number gutter, and the
// colouring of an HTML page's style blocks like a .css file.

#include "settingsrecord.h"
#include "stylesheetcolouring.h"

class QRect;
class QsciScintilla;

namespace pelvo {

class EditorAppearance
{
public:
    explicit EditorAppearance(QsciScintilla *editor);

    // The gutter of a new editor: margin 0 shows line numbers when switched on; the symbol and fold
    // margins stay closed.
    void setUpGutter();
    // Highlighter colours come from the nine HTML colours; colouring off means none.
    void apply(const SettingsRecord &settings, int typeCode);
    // The gutter is as wide as the largest line number needs (at least three digits) while shown.
    void updateGutterWidth();
    // A lexer is being changed: the whole text must not be styled at once (Scintilla styles what it
    // shows), so the editor's recolor() does nothing meanwhile.
    bool holdsRestyling() const { return m_holdRestyling; }

    // Style blocks are coloured just before the part of the screen being painted shows them; the lines
    // this restyles outside that part are asked to be painted again.
    void colourStyleSheetsOnScreen(const QRect &painted);
    // What the style-block colouring must hear of the editor's changes (SCN_MODIFIED).
    void textChanging(long position) { m_styleSheets.textChanging(position); }
    void stylingChanged(long position, long length, bool styles)
    {
        m_styleSheets.stylingChanged(position, length, styles);
    }

private:
    QsciScintilla *m_editor;
    StyleSheetColouring m_styleSheets;
    bool m_colourStyleSheets = false; // the HTML lexer is set: style blocks are coloured as CSS
    bool m_gutterVisible = false;
    int m_gutterDigits = 0;
    bool m_holdRestyling = false;
};

} // namespace pelvo
