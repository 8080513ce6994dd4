#pragma once
// Whether every line end in an editor's buffer is the document's own style. Text put in through the
// document's own calls always is; raw Scintilla edits may bring others, and positions are then counted
// line by line. The editor reports each change before it happens; an insertion is looked at once it is
// in (on the next report, or when asked).

#include "textcodec.h"

class QsciScintillaBase;

namespace pelvo {

class LineEndTracker
{
public:
    explicit LineEndTracker(const QsciScintillaBase *editor) : m_editor(editor) {}

    LineEnd style() const { return m_style; }
    // The style changes; the caller converts the buffer and calls reset() after.
    void setStyle(LineEnd style) { m_style = style; }
    int styleLength() const { return m_style == LineEnd::CrLf ? 2 : 1; }
    // The buffer holds only the style's line ends (after a load or a conversion).
    void reset();
    // While a whole text is put in, changes are not looked at (reset() follows).
    void setSuspended(bool suspended) { m_suspended = suspended; }

    // From Scintilla's notifications that come before a change.
    void beforeInsert(long position, long length);
    void beforeDelete(long position, long length);
    // Look at an insertion reported before (it is complete now).
    void settle() const;

    // A line end other than the style's may be in the buffer.
    bool foreignLineEnds() const
    {
        settle();
        return m_foreign;
    }

private:
    char charAt(long position) const;

    const QsciScintillaBase *m_editor;
    LineEnd m_style = LineEnd::CrLf;
    bool m_suspended = false;
    mutable bool m_foreign = false;
    mutable long m_pendingInsertAt = -1;
    mutable long m_pendingInsertLength = 0;
};

} // namespace pelvo
