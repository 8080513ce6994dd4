/*
 * Translates between byte positions in the UTF-8 buffer and UTF-16 indexes in which each line
 * break counts two. A line's start index is Scintilla's own index plus a correction for the breaks
 * stored in one byte, and the rest of the way is counted within that line. While the tracker
 * reports uniform line ends the correction is a multiplication; otherwise the lines are walked one
 * by one. Scintilla's line index is allocated on first use and held until releaseLineIndex().
 */
#include "positionconverter.h"

#include "lineendtracker.h"

#include <Qsci/qsciscintillabase.h>

#include <limits>

namespace pelvo {

// Scintilla's UTF-16 line index gives the units before each line (line breaks counting as they are
// stored); each line break the buffer stores in one byte adds one more.

namespace {
using Sci = QsciScintillaBase;
}

// Scintilla counts the holders of a line index, so the flag keeps the allocations and releases
// paired: at most one hold is taken here, and it is given back once.
void PositionConverter::releaseLineIndex()
{
    if (!m_lineIndexHeld) return;
    m_editor->SendScintilla(Sci::SCI_RELEASELINECHARACTERINDEX, long(Sci::SC_LINECHARACTERINDEX_UTF16));
    m_lineIndexHeld = false;
}

void PositionConverter::ensureLineIndex() const
{
    if (m_lineIndexHeld) return;
    m_editor->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, long(Sci::SC_LINECHARACTERINDEX_UTF16));
    m_lineIndexHeld = true;
}

qint64 PositionConverter::extraBeforeLine(int line) const
{
    if (!m_lineEnds.foreignLineEnds()) return qint64(line) * (2 - m_lineEnds.styleLength());
    qint64 extra = 0;
    for (int l = 0; l < line; ++l) {
        const long end = m_editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, l);
        const long next = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, l + 1);
        // The distance from a line's end to the next line's start is the length of its break: one
        // byte adds 1, CR LF adds 0.
        extra += 2 - (next - end);
    }
    return extra;
}

qint64 PositionConverter::lineStartIndex(int line) const
{
    if (line <= 0) return 0;
    ensureLineIndex();
    return m_editor->SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, line,
                                   long(Sci::SC_LINECHARACTERINDEX_UTF16)) +
           extraBeforeLine(line);
}

qint64 PositionConverter::charIndexFromPosition(long bytePosition) const
{
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    const long pos = qBound(0L, bytePosition, length);
    const int line = int(m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos));
    const long start = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    return lineStartIndex(line) + m_editor->SendScintilla(Sci::SCI_COUNTCODEUNITS, uintptr_t(start), pos);
}

long PositionConverter::positionFromCharIndex(qint64 index) const
{
    if (index <= 0) return 0;
    ensureLineIndex();
    const int lineCount = int(m_editor->SendScintilla(Sci::SCI_GETLINECOUNT));
    int line = 0;
    if (!m_lineEnds.foreignLineEnds()) {
        // Index positions never exceed program indexes, so Scintilla's line for the index is an upper
        // bound; the line is the last one starting at or before the index.
        const long clampedIndex = long(qMin<qint64>(index, std::numeric_limits<long>::max()));
        int hi = int(m_editor->SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, uintptr_t(clampedIndex),
                                             long(Sci::SC_LINECHARACTERINDEX_UTF16)));
        hi = qBound(0, hi, lineCount - 1);
        int lo = 0;
        while (lo < hi) {
            // Rounded up, so that `lo = mid` always moves on: with lo 3 and hi 4, mid is 4, while
            // rounding down would give 3 again and loop forever.
            const int mid = lo + (hi - lo + 1) / 2;
            if (lineStartIndex(mid) <= index)
                lo = mid;
            else
                hi = mid - 1;
        }
        line = lo;
    } else {
        // With mixed ends the start indexes are summed from the top, each line adding its units
        // and 2 for its break, until the next line would start after the index.
        qint64 start = 0;
        for (int l = 0; l + 1 < lineCount; ++l) {
            const long lineStart = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, l);
            const long end = m_editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, l);
            const qint64 next =
                start + m_editor->SendScintilla(Sci::SCI_COUNTCODEUNITS, uintptr_t(lineStart), end) + 2;
            if (next > index) break;
            start = next;
            line = l + 1;
        }
    }
    const long lineStart = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long lineEnd = m_editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    const qint64 offset = index - lineStartIndex(line);
    const long units = m_editor->SendScintilla(Sci::SCI_COUNTCODEUNITS, uintptr_t(lineStart), lineEnd);
    if (offset >= units) return lineEnd; // the end of the line, within its line break, or past the end
    long pos =
        m_editor->SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS, uintptr_t(lineStart), long(offset));
    if (pos <= lineStart && offset > 0) // inside a surrogate pair: the start of that character
        pos = m_editor->SendScintilla(Sci::SCI_POSITIONRELATIVECODEUNITS, uintptr_t(lineStart),
                                      long(offset - 1));
    // The relative move may give a position before the line, so the answer is held at the line's
    // start.
    return qMax(pos, lineStart);
}

// The index of the last byte position is the length, with each line break counted as two.
qint64 PositionConverter::textLength() const
{
    return charIndexFromPosition(m_editor->SendScintilla(Sci::SCI_GETLENGTH));
}

QString PositionConverter::programText() const
{
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    if (length <= 0) return {};
    const auto *buffer =
        static_cast<const char *>(m_editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    // The pointer leads into Scintilla's own buffer, so the text is copied into the QString before
    // anything can edit it.
    const QString text = QString::fromUtf8(buffer, length);
    // Only a uniform CR LF buffer already has the indexes the other methods use; any other is
    // converted, or positions after the first short break would be off.
    if (m_lineEnds.style() == LineEnd::CrLf && !m_lineEnds.foreignLineEnds()) return text;
    return convertLineEnds(text, LineEnd::CrLf);
}

} // namespace pelvo
