#pragma once
// How a document's editor looks, from the settings: the highlighter by type code and its colours, the
// silver text on the background without one, the caret, the selection and the line-number gutter.

#include "settingsrecord.h"

class QsciScintilla;

namespace pelvo {

class EditorAppearance
{
public:
    explicit EditorAppearance(QsciScintilla *editor) : m_editor(editor) {}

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

private:
    QsciScintilla *m_editor;
    bool m_gutterVisible = false;
    int m_gutterDigits = 0;
    bool m_holdRestyling = false;
};

} // namespace pelvo
