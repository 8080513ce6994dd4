/*
 * Holds one sticky flag saying whether a line end other than the style's may have entered the
 * buffer. Changes are reported before they happen, so an insertion is only noted and its bytes are
 * looked at by the next report or query, while a deletion is judged at once from the bytes still
 * in place. Once the flag is set nothing more is inspected, and only reset() clears it.
 */
#include "lineendtracker.h"

#include <Qsci/qsciscintillabase.h>

#include <cstring>

namespace pelvo {

void LineEndTracker::reset()
{
    m_pendingInsertAt = -1;
    m_foreign = false;
}

// Outside the buffer this gives NUL, so a neighbour before the start or past the end compares as
// neither CR nor LF.
char LineEndTracker::charAt(long position) const
{
    const long length = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    return position >= 0 && position < length
               ? char(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position))
               : '\0';
}

void LineEndTracker::beforeInsert(long position, long length)
{
    settle(); // the insertion reported before this one is complete now
    if (m_suspended || m_foreign) return;
    m_pendingInsertAt = position;
    m_pendingInsertLength = length;
}

void LineEndTracker::beforeDelete(long position, long length)
{
    settle();
    if (m_suspended || m_foreign) return;
    // In a buffer of CR LF pairs only a deletion that cuts a pair apart leaves a lone CR or LF.
    if (m_style == LineEnd::CrLf && length > 0 &&
        ((charAt(position - 1) == '\r' && charAt(position) == '\n') ||
         (charAt(position + length - 1) == '\r' && charAt(position + length) == '\n')))
        m_foreign = true;
}

void LineEndTracker::settle() const
{
    if (m_pendingInsertAt < 0) return;
    const long at = m_pendingInsertAt;
    const long length = m_pendingInsertLength;
    // Cleared before the early returns below, so one insertion is never looked at twice.
    m_pendingInsertAt = -1;
    if (m_suspended || m_foreign || length <= 0) return;
    const long docLength = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (at + length > docLength) return;
    // The uniform buffer had only the style's line ends: look at the inserted text and where it joins
    // its neighbours.
    const bool crlf = m_style == LineEnd::CrLf;
    // Text put between the two halves of a pair breaks it without holding a line end itself: "x"
    // inserted into CR LF has CR before it and does not start with LF, so the flag is set.
    if (crlf) {
        const char before = charAt(at - 1);
        const char after = charAt(at + length);
        if ((before == '\r' && charAt(at) != '\n') || (after == '\n' && charAt(at + length - 1) != '\r')) {
            m_foreign = true;
            return;
        }
    }
    constexpr long Chunk = 64 * 1024;
    // One byte more than the chunk, for the NUL that SCI_GETTEXTRANGE writes after the text.
    QByteArray buffer(int(qMin(length, Chunk)) + 1, Qt::Uninitialized);
    for (long from = at; from < at + length; from += Chunk) {
        const long to = qMin(from + Chunk, at + length);
        m_editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, buffer.data());
        const char *p = buffer.constData();
        const long n = to - from;
        if (m_style == LineEnd::Lf) {
            if (std::memchr(p, '\r', size_t(n))) m_foreign = true;
        } else if (m_style == LineEnd::Cr) {
            if (std::memchr(p, '\n', size_t(n))) m_foreign = true;
        } else {
            // A pair may lie across two chunks or across the edge of the insertion, so at either
            // end of the chunk the neighbouring byte is read from the editor instead.
            for (long i = 0; i < n && !m_foreign; ++i) {
                if (p[i] == '\r')
                    m_foreign = (i + 1 < n ? p[i + 1] : charAt(from + n)) != '\n';
                else if (p[i] == '\n')
                    m_foreign = (i > 0 ? p[i - 1] : charAt(from - 1)) != '\r';
            }
        }
        if (m_foreign) return;
    }
}

} // namespace pelvo
