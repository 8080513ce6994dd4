#pragma once
// The one conversion between Scintilla's byte positions and the program's positions: characters
// (UTF-16 units, as QString counts) of the whole text, each line break counting two whatever the buffer
// holds. Scintilla's UTF-16 line index keeps each conversion at O(log n) plus the length of a line.

#include <QString>

class QsciScintillaBase;

namespace pelvo {

class LineEndTracker;

class PositionConverter
{
public:
    PositionConverter(const QsciScintillaBase *editor, const LineEndTracker &lineEnds)
        : m_editor(editor), m_lineEnds(lineEnds)
    {
    }

    qint64 charIndexFromPosition(long bytePosition) const; // clamped to the text
    // Clamped to the text; an index inside a line break gives the line's end, one inside a surrogate
    // pair the start of that character.
    long positionFromCharIndex(qint64 index) const;
    qint64 textLength() const;
    // The whole text with every line break as CR LF: an index into it is a program position.
    QString programText() const;

    // Before the whole text is replaced: the line index is built again on first use, as building it
    // walks every character and a page opened with the caret at its start may never need it.
    void releaseLineIndex();

private:
    void ensureLineIndex() const;
    qint64 extraBeforeLine(int line) const;
    qint64 lineStartIndex(int line) const;

    const QsciScintillaBase *m_editor;
    const LineEndTracker &m_lineEnds;
    mutable bool m_lineIndexHeld = false;
};

} // namespace pelvo
