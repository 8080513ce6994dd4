#include "document.h"

#include "filecheck.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include <cerrno>
#include <cstring>

namespace pelvo {

namespace {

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

// The free room left after a loaded text: what a session's typing and pasting fills before Scintilla
// has to copy the buffer, small beside the text so that a large page's memory hardly grows.
qsizetype typingRoom(qsizetype textSize)
{
    return qBound(qsizetype(4096), textSize / 64, qsizetype(1024 * 1024));
}

} // namespace

Document::Document(QWidget *parent)
    : QsciScintilla(parent), m_lineEnds(this), m_positions(this, m_lineEnds), m_appearance(this)
{
    // Installed after QScintilla's own factory (made by the first editor), so it is asked first.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(documentAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setUtf8(true);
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

    m_appearance.setUpGutter();

    SendScintilla(SCI_SETMODEVENTMASK, kModEventMask);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                onModified(position, type, length);
            });
    connect(this, &QsciScintilla::linesChanged, this, [this] { m_appearance.updateGutterWidth(); });
}

// ---- format and text ----

void Document::setFormat(const TextFormat &format)
{
    const bool lineEndChanged = format.lineEnd != m_format.lineEnd;
    m_format = format;
    m_lineEnds.setStyle(m_format.lineEnd);
    SendScintilla(SCI_SETEOLMODE, sciEolMode(m_format.lineEnd));
    if (lineEndChanged) {
        if (SendScintilla(SCI_GETLENGTH) > 0) SendScintilla(SCI_CONVERTEOLS, sciEolMode(m_format.lineEnd));
        m_lineEnds.reset(); // every line end is the new style now
    }
    flushChanges();
}

void Document::beginBuffer(qsizetype expectedSize)
{
    m_lineEnds.setSuspended(true);
    m_wasReadOnly = isReadOnly();
    if (m_wasReadOnly) SendScintilla(SCI_SETREADONLY, 0);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    m_positions.releaseLineIndex();
    SendScintilla(SCI_CLEARALL);
    m_longestLine = 0;
    m_lineRun = 0;
    // One allocation of the final size: growing while appending would copy the text and its styles.
    // With room for typing after it: a buffer filled exactly is copied whole (text and styles) on the
    // first key typed, a quarter of a second on a 50 MB page.
    if (expectedSize > 0) SendScintilla(SCI_ALLOCATE, uintptr_t(expectedSize + typingRoom(expectedSize)));
}

void Document::appendBuffer(QByteArrayView utf8)
{
    if (utf8.isEmpty()) return;
    SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
    // The text arrives with the document's own line ends only, so one byte ends each line; a line may
    // run on from one piece into the next.
    const char lineEnd = m_format.lineEnd == LineEnd::Cr ? '\r' : '\n';
    const char *at = utf8.constData();
    const char *const end = at + utf8.size();
    while (at < end) {
        const auto *found = static_cast<const char *>(std::memchr(at, lineEnd, size_t(end - at)));
        const char *const stop = found ? found : end;
        m_lineRun += stop - at;
        if (!found) break;
        m_longestLine = qMax(m_longestLine, m_lineRun - (m_format.lineEnd == LineEnd::CrLf ? 1 : 0));
        m_lineRun = 0;
        at = found + 1;
    }
}

void Document::endBuffer()
{
    m_longestLine = qMax(m_longestLine, m_lineRun);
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
    m_lineEnds.setSuspended(false);
    m_lineEnds.reset();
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
    bool begun = false;
    bool converted = false;
    const bool read = readDocumentText(
        file,
        [&](const TextFormat &format, qsizetype expectedSize) {
            m_format = format;
            m_lineEnds.setStyle(m_format.lineEnd);
            SendScintilla(SCI_SETEOLMODE, sciEolMode(m_format.lineEnd));
            beginBuffer(expectedSize);
            begun = true;
        },
        [&](QByteArrayView utf8) { appendBuffer(utf8); }, &converted);
    if (begun) endBuffer();
    if (!read) return readFailed();
    m_lineEndsConverted = converted;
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
    return convertLineEnds(text, m_format.lineEnd);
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

// ---- positions ----

qint64 Document::charIndexFromPosition(int bytePosition) const
{
    return m_positions.charIndexFromPosition(bytePosition);
}

int Document::positionFromCharIndex(qint64 index) const
{
    return int(m_positions.positionFromCharIndex(index));
}

QString Document::programText() const
{
    return m_positions.programText();
}

qint64 Document::textLengthChars() const
{
    return m_positions.textLength();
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
        m_appearance.stylingChanged(position, length, type & SC_MOD_CHANGESTYLE);
        return;
    }
    if (type & SC_MOD_BEFOREINSERT)
        m_lineEnds.beforeInsert(position, length);
    else if (type & SC_MOD_BEFOREDELETE)
        m_lineEnds.beforeDelete(position, length);
    else
        return;
    m_appearance.textChanging(position);
    countUndoableChange(type);
    m_textChangedPending = true;
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &Document::flushChanges, Qt::QueuedConnection);
    }
}

void Document::flushChanges()
{
    m_flushQueued = false;
    m_lineEnds.settle();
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
    m_appearance.colourStyleSheetsOnScreen(event->rect());
    QsciScintilla::paintEvent(event);
}

void Document::recolor(int start, int end)
{
    if (m_appearance.holdsRestyling()) return;
    QsciScintilla::recolor(start, end);
}

void Document::configure(const SettingsRecord &settings)
{
    m_undoLimit = settings.undoCount;
    m_undoable = qMin(m_undoable, m_undoLimit);
    m_appearance.apply(settings, m_typeCode);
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
