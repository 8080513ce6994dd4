#include "document.h"

#include "atomicfile.h"
#include "filecheck.h"
#include "highlighting.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <limits>

namespace pelvo {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGutter(160, 143, 135);

// Every SCN_MODIFIED kind except the text ones (see the note in document.h). Each flag bit that an
// insertion or deletion notification carries is left out, or it would still be sent. Style changes tell
// the style sheet colouring where the HTML lexer has styled again.
constexpr unsigned long kModEventMask =
    QsciScintillaBase::SC_MOD_CHANGESTYLE | QsciScintillaBase::SC_MOD_CHANGEFOLD |
    QsciScintillaBase::SC_MOD_CHANGEMARKER | QsciScintillaBase::SC_MOD_BEFOREINSERT |
    QsciScintillaBase::SC_MOD_BEFOREDELETE | QsciScintillaBase::SC_MOD_CHANGELINESTATE |
    QsciScintillaBase::SC_MOD_CHANGEMARGIN | QsciScintillaBase::SC_MOD_CHANGEANNOTATION |
    QsciScintillaBase::SC_MOD_CONTAINER | QsciScintillaBase::SC_MOD_LEXERSTATE |
    QsciScintillaBase::SC_MOD_CHANGETABSTOPS;

int sciEolMode(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QsciScintillaBase::SC_EOL_CRLF;
    case LineEnd::Lf:
        return QsciScintillaBase::SC_EOL_LF;
    case LineEnd::Cr:
        return QsciScintillaBase::SC_EOL_CR;
    }
    return QsciScintillaBase::SC_EOL_CRLF;
}

// QScintilla's accessible object walks the buffer from its start on every caret move (SCI_POSITIONRELATIVE
// from 0), and Qt creates it for every shown editor even when no assistive tool is listening: 350 ms a
// caret move at the end of a 50 MB file. Without an active assistive tool a document gets a plain
// accessible instead; with one, QScintilla's (which reads the text) as before.
QAccessibleInterface *documentAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("pelvo::Document") && object->isWidgetType() && !QAccessible::isActive())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
    return nullptr;
}

} // namespace

Document::Document(QWidget *parent) : QsciScintilla(parent)
{
    // Installed after QScintilla's own factory (made by the first editor), so it is asked first.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(documentAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setUtf8(true);
    // Positions in UTF-16 units per line, kept up to date by Scintilla (see charIndexFromPosition).
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
    SendScintilla(SCI_SETEOLMODE, sciEolMode(m_format.lineEnd));
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);

    setFrameStyle(QFrame::NoFrame);
    // Scroll bars only when needed: the horizontal range follows the widest line shown.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The caret stays within the text of a line; Tab and Return go into the text (Scintilla's defaults).
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_NONE);
    setEdgeMode(EdgeNone);
    setWrapMode(WrapNone);
    // Every line on the screen keeps its layout, not only the caret's: a minified page of a few long
    // lines would otherwise measure each of them again at every repaint and caret move. (After
    // setWrapMode, which sets the cache too.)
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);

    // The gutter: margin 0 shows line numbers when switched on; the symbol and fold margins stay closed.
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setMarginsBackgroundColor(kGutter);

    SendScintilla(SCI_SETMODEVENTMASK, kModEventMask);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                onModified(position, type, length);
            });
    connect(this, &QsciScintilla::linesChanged, this, &Document::updateGutterWidth);
}

// ---- format and text ----

void Document::setFormat(const TextFormat &format)
{
    const bool lineEndChanged = format.lineEnd != m_format.lineEnd;
    m_format = format;
    SendScintilla(SCI_SETEOLMODE, sciEolMode(m_format.lineEnd));
    if (lineEndChanged) {
        if (SendScintilla(SCI_GETLENGTH) > 0) SendScintilla(SCI_CONVERTEOLS, sciEolMode(m_format.lineEnd));
        m_pendingInsertAt = -1;
        m_foreignLineEnds = false; // every line end is the new style now
    }
    flushChanges();
}

int Document::lineEndLength() const
{
    return m_format.lineEnd == LineEnd::CrLf ? 2 : 1;
}

void Document::beginBuffer(qsizetype expectedSize)
{
    m_loading = true;
    m_wasReadOnly = isReadOnly();
    if (m_wasReadOnly) SendScintilla(SCI_SETREADONLY, 0);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    // The line index is built on first use (ensureLineIndex): a page opened with the caret at its start
    // may never need it, and building it walks every character.
    if (m_lineIndexHeld) {
        SendScintilla(SCI_RELEASELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
        m_lineIndexHeld = false;
    }
    SendScintilla(SCI_CLEARALL);
    // One allocation of the final size: growing while appending would copy the text and its styles.
    // One byte more, as Scintilla grows a gap that an insertion fills exactly.
    if (expectedSize > 0) SendScintilla(SCI_ALLOCATE, uintptr_t(expectedSize + 1));
}

void Document::appendBuffer(const QByteArray &utf8)
{
    if (!utf8.isEmpty()) SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
}

void Document::endBuffer()
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    // The caret and the view go back to the start without scrolling to the caret: that would lay out the
    // caret's line, and a minified page is one line of megabytes whose layout takes seconds (and is done
    // again once the lexer has coloured it for painting).
    SendScintilla(SCI_SETEMPTYSELECTION, 0);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0);
    SendScintilla(SCI_SETXOFFSET, 0);
    if (m_wasReadOnly) SendScintilla(SCI_SETREADONLY, 1);
    m_loading = false;
    m_pendingInsertAt = -1;
    m_foreignLineEnds = false;
    flushChanges();
}

bool Document::loadFile(const QString &path, QString *error)
{
    QFile file;
    if (const ReadCheck check = openReadableFile(file, path); !check.ok()) {
        if (error) *error = cannotOpenMessage(path, check);
        return false;
    }
    const auto readFailed = [&] {
        if (error) *error = cannotOpenMessage(path, {ReadProblem::Other, file.errorString()});
        return false;
    };
    // Two passes through one piece-sized buffer, the format first and then the text into Scintilla: a
    // large file is never held whole beside the editor's own copy.
    constexpr qint64 PieceSize = 1 << 20;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    const auto readPieces = [&](const auto &take) {
        for (;;) {
            const qint64 n = file.read(piece.data(), PieceSize);
            if (n < 0) return readFailed();
            if (n == 0) return true;
            take(QByteArrayView(piece.constData(), n));
        }
    };
    FormatDetector detector;
    if (!readPieces([&](QByteArrayView bytes) { detector.feed(bytes); })) return false;
    const TextFormat format = detector.finish();
    if (!file.seek(0)) return readFailed();

    m_format = format;
    SendScintilla(SCI_SETEOLMODE, sciEolMode(m_format.lineEnd));
    Utf8Decoder decoder(format);
    beginBuffer(detector.utf8Size());
    const bool read = readPieces([&](QByteArrayView bytes) { appendBuffer(decoder.feed(bytes)); });
    appendBuffer(decoder.finish());
    endBuffer();
    if (!read) return false;
    m_lineEndsConverted = decoder.lineEndsConverted();
    m_path = path;
    return true;
}

void Document::setDocumentText(const QString &text)
{
    const QByteArray utf8 = convertLineEnds(text.toUtf8(), m_format.lineEnd);
    beginBuffer(utf8.size());
    appendBuffer(utf8);
    endBuffer();
}

QString Document::withOwnLineEnds(const QString &text) const
{
    const QChar *p = text.constData();
    const QChar *end = p + text.size();
    bool change = false;
    for (const QChar *q = p; q < end; ++q) {
        if (*q == u'\r') {
            const bool pair = q + 1 < end && q[1] == u'\n';
            if ((pair && m_format.lineEnd != LineEnd::CrLf) || (!pair && m_format.lineEnd != LineEnd::Cr)) {
                change = true;
                break;
            }
            if (pair) ++q;
        } else if (*q == u'\n' && m_format.lineEnd != LineEnd::Lf) {
            change = true;
            break;
        }
    }
    if (!change) return text;
    const QString eol = QString::fromLatin1(lineEndBytes(m_format.lineEnd));
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar *q = p; q < end; ++q) {
        if (*q == u'\r' || *q == u'\n') {
            if (*q == u'\r' && q + 1 < end && q[1] == u'\n') ++q;
            out += eol;
        } else {
            out += *q;
        }
    }
    return out;
}

void Document::setText(const QString &text)
{
    QsciScintilla::setText(withOwnLineEnds(text));
    flushChanges();
}

void Document::append(const QString &text)
{
    QsciScintilla::append(withOwnLineEnds(text));
    flushChanges();
}

void Document::insert(const QString &text)
{
    QsciScintilla::insert(withOwnLineEnds(text));
    flushChanges();
}

void Document::insertAt(const QString &text, int line, int index)
{
    QsciScintilla::insertAt(withOwnLineEnds(text), line, index);
    flushChanges();
}

void Document::replaceSelectedText(const QString &text)
{
    QsciScintilla::replaceSelectedText(withOwnLineEnds(text));
    flushChanges();
}

void Document::replace(const QString &replaceStr)
{
    QsciScintilla::replace(withOwnLineEnds(replaceStr));
    flushChanges();
}

void Document::undo()
{
    if (m_undoable <= 0) return; // the undo count is used up
    QsciScintilla::undo();
    flushChanges();
}

void Document::redo()
{
    QsciScintilla::redo();
    flushChanges();
}

void Document::cut()
{
    QsciScintilla::cut();
    flushChanges();
}

void Document::paste()
{
    QsciScintilla::paste();
    flushChanges();
}

void Document::clear()
{
    QsciScintilla::clear();
    flushChanges();
}

void Document::removeSelectedText()
{
    QsciScintilla::removeSelectedText();
    flushChanges();
}

void Document::setModified(bool modified)
{
    if (!modified) {
        QsciScintilla::setModified(false);
        return;
    }
    if (isModified() || isReadOnly()) return;
    // Scintilla can only mark a save point. One undo step that changes nothing (a character put in and
    // taken out again at the caret) moves the document away from it; undoing it returns there.
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    if (!collecting) SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long at = qMin(anchor, caret);
    const bool textChangedBefore = m_textChangedPending;
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_INSERTTEXT, uintptr_t(at), " ");
    SendScintilla(SCI_DELETERANGE, uintptr_t(at), 1L);
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETSEL, uintptr_t(anchor), caret);
    if (!collecting) SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    m_textChangedPending = textChangedBefore; // the text is the same
}

bool Document::encodedBytes(QByteArray *out, char32_t *badChar) const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    const char *buffer =
        length > 0 ? static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)) : "";
    // The buffer is only read here; encodeFromUtf8 copies what it returns.
    const QByteArray utf8 = QByteArray::fromRawData(buffer, length);
    QByteArray result;
    if (!encodeFromUtf8(utf8, m_format, &result, badChar)) return false;
    if (result.constData() == utf8.constData())
        result = QByteArray(buffer, length); // detach from Scintilla's buffer
    *out = result;
    return true;
}

bool Document::writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // A symbolic link stays a link: its final target is written.
    QString target = path;
    for (int hops = 0; hops < 32; ++hops) {
        const QFileInfo link(target);
        if (!link.isSymLink()) break;
        target = link.symLinkTarget();
    }
    const QFileInfo existing(target);
    const bool exists = existing.exists();
    if (exists && !existing.isWritable()) {
        // A read-only file stays as it is (writing it in place would fail the same way).
        if (error) *error = qt_error_string(EACCES);
        return false;
    }
    return writeFileAtomically(target, bytes, error, nullptr,
                               exists ? std::optional(storedPermissions(target)) : std::nullopt);
}

// ---- positions ----
//
// The program counts UTF-16 units of the whole text with every line break counting two. Scintilla's
// UTF-16 line index gives the units before each line (line breaks counting as they are stored); each
// line break the buffer stores in one byte adds one more.

qint64 Document::extraBeforeLine(int line) const
{
    checkPendingInsert();
    if (!m_foreignLineEnds) return qint64(line) * (2 - lineEndLength());
    qint64 extra = 0;
    for (int l = 0; l < line; ++l) {
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, l);
        const long next = SendScintilla(SCI_POSITIONFROMLINE, l + 1);
        extra += 2 - (next - end);
    }
    return extra;
}

void Document::ensureLineIndex() const
{
    if (!m_lineIndexHeld) {
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
        m_lineIndexHeld = true;
    }
}

qint64 Document::lineStartIndex(int line) const
{
    if (line <= 0) return 0;
    ensureLineIndex();
    return SendScintilla(SCI_INDEXPOSITIONFROMLINE, line, long(SC_LINECHARACTERINDEX_UTF16)) +
           extraBeforeLine(line);
}

qint64 Document::charIndexFromPosition(int bytePosition) const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    const long pos = qBound(0L, long(bytePosition), length);
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, pos));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    return lineStartIndex(line) + SendScintilla(SCI_COUNTCODEUNITS, uintptr_t(start), pos);
}

int Document::positionFromCharIndex(qint64 index) const
{
    if (index <= 0) return 0;
    ensureLineIndex();
    checkPendingInsert();
    const int lineCount = int(SendScintilla(SCI_GETLINECOUNT));
    int line = 0;
    if (!m_foreignLineEnds) {
        // Index positions never exceed program indexes, so Scintilla's line for the index is an upper
        // bound; the line is the last one starting at or before the index.
        const long clampedIndex = long(qMin<qint64>(index, std::numeric_limits<long>::max()));
        int hi = int(SendScintilla(SCI_LINEFROMINDEXPOSITION, uintptr_t(clampedIndex),
                                   long(SC_LINECHARACTERINDEX_UTF16)));
        hi = qBound(0, hi, lineCount - 1);
        int lo = 0;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (lineStartIndex(mid) <= index)
                lo = mid;
            else
                hi = mid - 1;
        }
        line = lo;
    } else {
        qint64 start = 0;
        for (int l = 0; l + 1 < lineCount; ++l) {
            const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, l);
            const long end = SendScintilla(SCI_GETLINEENDPOSITION, l);
            const qint64 next = start + SendScintilla(SCI_COUNTCODEUNITS, uintptr_t(lineStart), end) + 2;
            if (next > index) break;
            start = next;
            line = l + 1;
        }
    }
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const qint64 offset = index - lineStartIndex(line);
    const long units = SendScintilla(SCI_COUNTCODEUNITS, uintptr_t(lineStart), lineEnd);
    if (offset >= units)
        return int(lineEnd); // the end of the line, within its line break, or past the end of the text
    long pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, uintptr_t(lineStart), long(offset));
    if (pos <= lineStart && offset > 0) // inside a surrogate pair: the start of that character
        pos = SendScintilla(SCI_POSITIONRELATIVECODEUNITS, uintptr_t(lineStart), long(offset - 1));
    return int(qMax(pos, lineStart));
}

qint64 Document::textLengthChars() const
{
    return charIndexFromPosition(int(SendScintilla(SCI_GETLENGTH)));
}

qint64 Document::selectionStartIndex() const
{
    return charIndexFromPosition(int(SendScintilla(SCI_GETSELECTIONSTART)));
}

void Document::setSelectionStartIndex(qint64 index)
{
    SendScintilla(SCI_GOTOPOS, uintptr_t(positionFromCharIndex(index)));
}

void Document::showCaretAt(qint64 index)
{
    const long pos = positionFromCharIndex(index);
    const bool atStartOfView =
        SendScintilla(SCI_GETFIRSTVISIBLELINE) == 0 && SendScintilla(SCI_GETXOFFSET) == 0;
    if (pos == 0 && atStartOfView) {
        SendScintilla(SCI_SETEMPTYSELECTION, 0);
        return;
    }
    // Scrolling to the caret lays out its line. Coloured first, that layout is the one painting uses;
    // uncoloured, painting would measure the whole line a second time.
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, SendScintilla(SCI_LINEFROMPOSITION, pos));
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    if (lexer() && styled < lineEnd) SendScintilla(SCI_COLOURISE, uintptr_t(styled), lineEnd);
    SendScintilla(SCI_GOTOPOS, uintptr_t(pos));
}

void Document::setSelectionLengthIndex(qint64 length)
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const qint64 startIndex = charIndexFromPosition(int(start));
    const int end = positionFromCharIndex(qMax<qint64>(0, startIndex + length));
    SendScintilla(SCI_SETSEL, uintptr_t(start), long(end));
}

int Document::caretLine() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

int Document::caretColumn() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    return int(SendScintilla(SCI_COUNTCODEUNITS, uintptr_t(start), pos)) + 1;
}

// ---- text changes: line ends kept uniform, textChanged and linesChanged ----

void Document::onModified(int position, int type, int length)
{
    if (type & (SC_MOD_CHANGESTYLE | SC_MOD_CHANGELINESTATE)) {
        m_styleSheets.stylingChanged(position, length, type & SC_MOD_CHANGESTYLE);
        return;
    }
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    m_styleSheets.textChanging(position);
    countUndoableChange(type);
    // The insertion announced before this one is complete now.
    checkPendingInsert();
    m_textChangedPending = true;
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &Document::flushChanges, Qt::QueuedConnection);
    }
    if (m_loading || m_foreignLineEnds) return;
    if (type & SC_MOD_BEFOREINSERT) {
        m_pendingInsertAt = position;
        m_pendingInsertLength = length;
    } else if (m_format.lineEnd == LineEnd::CrLf && length > 0) {
        // In a buffer of CR LF pairs only a deletion that cuts a pair apart leaves a lone CR or LF.
        const auto charAt = [this](long pos) {
            return pos < 0 ? '\0' : char(SendScintilla(SCI_GETCHARAT, pos));
        };
        if ((charAt(position - 1) == '\r' && charAt(position) == '\n') ||
            (charAt(position + length - 1) == '\r' && charAt(position + length) == '\n'))
            m_foreignLineEnds = true;
    }
}

void Document::checkPendingInsert() const
{
    if (m_pendingInsertAt < 0) return;
    const long at = m_pendingInsertAt;
    const long length = m_pendingInsertLength;
    m_pendingInsertAt = -1;
    if (m_loading || m_foreignLineEnds || length <= 0) return;
    const long docLength = SendScintilla(SCI_GETLENGTH);
    if (at + length > docLength) return;
    const auto charAt = [this, docLength](long pos) -> char {
        return pos >= 0 && pos < docLength ? char(SendScintilla(SCI_GETCHARAT, pos)) : '\0';
    };
    // The uniform buffer had only the document's own line ends: look at the inserted text and where
    // it joins its neighbours.
    const bool crlf = m_format.lineEnd == LineEnd::CrLf;
    if (crlf) {
        const char before = charAt(at - 1);
        const char after = charAt(at + length);
        if ((before == '\r' && charAt(at) != '\n') || (after == '\n' && charAt(at + length - 1) != '\r')) {
            m_foreignLineEnds = true;
            return;
        }
    }
    constexpr long Chunk = 64 * 1024;
    QByteArray buffer(int(qMin(length, Chunk)) + 1, Qt::Uninitialized);
    for (long from = at; from < at + length; from += Chunk) {
        const long to = qMin(from + Chunk, at + length);
        SendScintilla(SCI_GETTEXTRANGE, from, to, buffer.data());
        const char *p = buffer.constData();
        const long n = to - from;
        if (m_format.lineEnd == LineEnd::Lf) {
            if (std::memchr(p, '\r', size_t(n))) m_foreignLineEnds = true;
        } else if (m_format.lineEnd == LineEnd::Cr) {
            if (std::memchr(p, '\n', size_t(n))) m_foreignLineEnds = true;
        } else {
            for (long i = 0; i < n && !m_foreignLineEnds; ++i) {
                if (p[i] == '\r')
                    m_foreignLineEnds = (i + 1 < n ? p[i + 1] : charAt(from + n)) != '\n';
                else if (p[i] == '\n')
                    m_foreignLineEnds = (i > 0 ? p[i - 1] : charAt(from - 1)) != '\r';
            }
        }
        if (m_foreignLineEnds) return;
    }
}

void Document::flushChanges()
{
    m_flushQueued = false;
    checkPendingInsert();
    if (m_textChangedPending) {
        m_textChangedPending = false;
        emit textChanged();
    }
    const int lineCount = int(SendScintilla(SCI_GETLINECOUNT));
    if (lineCount != m_linesSeen) {
        m_linesSeen = lineCount;
        emit linesChanged();
    }
}

void Document::countUndoableChange(int type)
{
    // Each notification is one change of Scintilla's history; an undo or redo step brings several.
    if (type & SC_PERFORMED_UNDO)
        m_undoable = qMax(0, m_undoable - 1);
    else if (type & SC_PERFORMED_REDO)
        m_undoable = qMin(m_undoable + 1, m_undoLimit);
    else if ((type & SC_PERFORMED_USER) && SendScintilla(SCI_GETUNDOCOLLECTION))
        m_undoable = qMin(m_undoable + 1, m_undoLimit);
}

bool Document::isUndoKey(const QKeyEvent *event) const
{
    const int key = event->keyCombination().toCombined() & ~int(Qt::KeypadModifier);
    QsciCommand *command = standardCommands()->find(QsciCommand::Undo);
    return command && key != 0 && (key == command->key() || key == command->alternateKey());
}

void Document::keyPressEvent(QKeyEvent *event)
{
    // Scintilla's own undo keys undo without asking undo().
    if (m_undoable <= 0 && isUndoKey(event)) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
    flushChanges();
}

void Document::inputMethodEvent(QInputMethodEvent *event)
{
    QsciScintilla::inputMethodEvent(event);
    flushChanges();
}

void Document::dropEvent(QDropEvent *event)
{
    QsciScintilla::dropEvent(event);
    flushChanges();
}

void Document::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event); // a middle click may paste
    flushChanges();
}

// ---- set-up from the settings (HtmlConfig) ----

void Document::paintEvent(QPaintEvent *event)
{
    if (m_colourStyleSheets) colourStyleSheetsOnScreen(event->rect());
    QsciScintilla::paintEvent(event);
}

void Document::colourStyleSheetsOnScreen(const QRect &painted)
{
    // As far as Scintilla styles before painting an area: to the end of the line after it.
    const long firstShown = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long lineHeight = qMax(1L, SendScintilla(SCI_TEXTHEIGHT, 0L));
    const auto startOfLineAfter = [this, firstShown](long shownLine) {
        const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstShown + shownLine);
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line + 1);
        return start < 0 ? SendScintilla(SCI_GETLENGTH) : start;
    };
    const long areaEnd = startOfLineAfter(painted.bottom() / lineHeight + 1);
    const long screenEnd = startOfLineAfter(viewport()->height() / lineHeight + 1);

    // Scintilla asks for the restyled lines to be painted again; they are painted now. Lines outside the
    // area being painted are asked for below.
    QWidget *view = viewport();
    const bool updatesWereDisabled = view->testAttribute(Qt::WA_UpdatesDisabled);
    view->setAttribute(Qt::WA_UpdatesDisabled, true);
    const StyleSheetColouring::Changed changed = m_styleSheets.colourTo(areaEnd, screenEnd);
    view->setAttribute(Qt::WA_UpdatesDisabled, updatesWereDisabled);
    if (changed.from >= changed.to) return;

    const long top = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, long(changed.from));
    const long bottom = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, long(changed.to - 1)) + lineHeight;
    const QRect restyled = QRect(0, int(top), view->width(), int(bottom - top)).intersected(view->rect());
    if (!restyled.isEmpty() && !painted.contains(restyled)) view->update(restyled);
}

void Document::recolor(int start, int end)
{
    if (m_noRecolor) return;
    QsciScintilla::recolor(start, end);
}

void Document::updateGutterWidth()
{
    if (!m_gutterVisible) {
        if (m_gutterDigits != 0) {
            setMarginWidth(0, 0);
            m_gutterDigits = 0;
        }
        return;
    }
    int digits = 1;
    for (int n = lines(); n >= 10; n /= 10)
        ++digits;
    digits = qMax(digits, 3);
    if (digits == m_gutterDigits) return;
    m_gutterDigits = digits;
    const QByteArray nines(digits, '9');
    const long textWidth = SendScintilla(SCI_TEXTWIDTH, uintptr_t(STYLE_LINENUMBER), nines.constData());
    setMarginWidth(0, int(textWidth) + 2 + 6); // left offset 2, a little room on the right
}

void Document::configure(const SettingsRecord &settings)
{
    m_undoLimit = settings.undoCount;
    m_undoable = qMin(m_undoable, m_undoLimit);

    const QColor paper = storedToQColor(settings.editorBackground, palette());
    QFont font(settings.fontFace.isEmpty() ? QStringLiteral("Courier New") : settings.fontFace);
    font.setPointSize(settings.fontSize > 0 ? settings.fontSize : 10);
    font.setStyleHint(QFont::TypeWriter);

    const bool colouring = settings.option(Option::Colouring) == 1;
    const LexerKind kind = colouring ? lexerKindForType(m_typeCode) : LexerKind::None;
    QsciLexer *old = lexer();
    m_noRecolor = true; // never style the whole text at once; Scintilla styles what is shown
    if (kind == LexerKind::None) {
        setLexer(nullptr);
        // Every style silver on the background in the editor font.
        const QByteArray family = font.family().toUtf8();
        SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, kSilver);
        SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, paper);
        SendScintilla(SCI_STYLESETFONT, uintptr_t(STYLE_DEFAULT), family.constData());
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, uintptr_t(STYLE_DEFAULT),
                      long(font.pointSizeF() * int(SC_FONT_SIZE_MULTIPLIER)));
        SendScintilla(SCI_STYLECLEARALL);
        QsciScintilla::setFont(font);
        setColor(kSilver);
        setPaper(paper);
    } else {
        QsciLexer *lx = createLexer(kind, settings, paper, font, this);
        setLexer(lx);
        SendScintilla(SCI_SETPROPERTY, "fold", "0"); // nothing shows folds; spare the lexer the work
    }
    m_noRecolor = false;
    if (old && old != lexer()) old->deleteLater();

    // The selection stands out in every set-up (with colouring off Scintilla would draw none at all).
    const SelectionColors selection = selectionColors(colouring, settings, paper, palette());
    setSelectionForegroundColor(selection.text);
    setSelectionBackgroundColor(selection.background);

    m_colourStyleSheets = kind == LexerKind::Html;
    if (m_colourStyleSheets) defineStyleSheetStyles(this, settings, paper, font);
    // A new lexer styles the text again from where Scintilla's styling now stops.
    m_styleSheets.invalidateFrom(SendScintilla(SCI_GETENDSTYLED));

    // A caret that shows on the background.
    setCaretForegroundColor(paper.lightness() < 128 ? Qt::white : Qt::black);
    // The right margin line is not shown; its colour is the background's anyway.
    setEdgeMode(EdgeNone);
    setEdgeColor(paper);

    // The gutter (set after the lexer, which resets every style).
    setMarginsBackgroundColor(kGutter);
    setMarginsForegroundColor(Qt::black);
    setMarginsFont(font);
    m_gutterVisible = settings.option(Option::LineNumbers) == 1;
    m_gutterDigits = -1;
    updateGutterWidth();
}

// ---- events ----

void Document::mouseDoubleClickEvent(QMouseEvent *event)
{
    QsciScintilla::mouseDoubleClickEvent(event); // Scintilla selects the word
    if (event->button() != Qt::LeftButton) return;
    // End Scintilla's mouse capture now, so that whatever the signal's receiver selects (or a dialog it
    // opens) is not changed by the button release or mouse moves of this double click.
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                        event->globalPosition(), Qt::LeftButton, Qt::NoButton, event->modifiers());
    QsciScintilla::mouseReleaseEvent(&release);
    emit doubleClicked();
}

void Document::focusInEvent(QFocusEvent *event)
{
    QsciScintilla::focusInEvent(event);
    emit focusGained();
}

} // namespace pelvo
