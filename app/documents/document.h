#pragma once
// One open document: the editor of a tab, with the document's path, type code, encoding and line ends.

#include "documentfile.h"
#include "editorappearance.h"
#include "lineendtracker.h"
#include "positionconverter.h"
#include "settingsrecord.h"
#include "textcodec.h"

#include <Qsci/qsciscintilla.h>

namespace pelvo {

class Document : public QsciScintilla
{
    Q_OBJECT
public:
    explicit Document(QWidget *parent = nullptr);

    // The full path as given when opened, or the unnamed caption ("Névtelen 3") without a file.
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    int typeCode() const { return m_typeCode; }
    void setTypeCode(int code) { m_typeCode = code; }
    TextFormat format() const { return m_format; }
    // Takes the format for the next save; when the line-end style changes, the text's line ends are
    // converted to it (one undoable edit).
    void setFormat(const TextFormat &format);
    // The file had mixed line ends; loadFile turned them all into the style used most (format().lineEnd),
    // so saving the unchanged document writes that style.
    bool lineEndsConverted() const { return m_lineEndsConverted; }

    // Read a file into the editor (bytes handed to Scintilla, format detected, undo history empty,
    // unmodified, path() := path). Only a regular file is read (never a FIFO or a device). False and
    // *error (the message for the user, naming the file) when it cannot be read.
    bool loadFile(const QString &path, QString *error);
    // Replace the whole text (templates, new documents); line ends become the document's own.
    // The undo history is emptied and the document is unmodified; the caller sets the changed flag.
    void setDocumentText(const QString &text);
    // The length in bytes of the longest line the last loadFile or setDocumentText put in (its line
    // break not counted). The editor lays a line out whole at every change: a line of megabytes makes
    // each keystroke take seconds.
    qsizetype longestLineBytes() const { return m_longestLine; }

    // The bytes that would be written; false when a character cannot be held by the encoding
    // (*badChar tells which).
    bool encodedBytes(QByteArray *out, char32_t *badChar = nullptr) const;
    // Write bytes to a document's path (see writeDocumentFile).
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
    {
        return writeDocumentFile(path, bytes, error);
    }

    // Positions as the program counts them: characters of the whole text, each line break counting two
    // whatever the buffer holds (see PositionConverter, the one conversion).
    qint64 charIndexFromPosition(int bytePosition) const; // clamped to the text
    // Clamped to the text; an index inside a line break gives the line's end, one inside a surrogate
    // pair the start of that character.
    int positionFromCharIndex(qint64 index) const;
    qint64 textLengthChars() const;
    // The text with every line break as CR LF, so that an index into it is a position as above.
    QString programText() const;
    qint64 selectionStartIndex() const;        // the caret's index when nothing is selected
    void setSelectionStartIndex(qint64 index); // moves the caret there, no selection
    // Moves the caret there, no selection, and scrolls it into view with the least layout work: at the
    // start of a view that shows the start nothing is laid out before painting.
    void showCaretAt(qint64 index);
    void setSelectionLengthIndex(qint64 length); // from the selection start
    // Caret line and column counted from 1 (the column in characters).
    int caretLine() const;
    int caretColumn() const;

    // Editor set-up from the settings: the undo count, and the look (see EditorAppearance).
    void configure(const SettingsRecord &settings);
    // The settings' undo count: how many single changes (each insertion or deletion Scintilla records)
    // can be taken back. Scintilla keeps its whole history and undoes a step (a run of typing, one paste)
    // at a time; undo is refused once the last `undoLimit` changes have been taken back. A step that
    // reaches past the limit is taken back whole.
    int undoLimit() const { return m_undoLimit; }
    // Hides QScintilla's: also false once the undo count is used up.
    bool isUndoAvailable() const { return m_undoable > 0 && QsciScintilla::isUndoAvailable(); }

    // setModified(true) works too (QScintilla alone ignores it): the document leaves its save point
    // through one empty undo step.
    void setModified(bool modified) override;
    // Text put in through these keeps the document's line-end style (a "\r\n" inserted into an LF
    // document arrives as "\n").
    void setText(const QString &text) override;
    void append(const QString &text) override;
    void insert(const QString &text) override;
    void insertAt(const QString &text, int line, int index) override;
    void replaceSelectedText(const QString &text) override;
    void replace(const QString &replaceStr) override;
    // The other editing calls, only so that textChanged()/linesChanged() come before they return.
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void clear() override;
    void removeSelectedText() override;
    // Styling happens lazily as text is shown; a lexer change never restyles the whole text.
    void recolor(int start = 0, int end = -1) override;

    // About textChanged() and linesChanged(): QScintilla 2.13 turns every inserted or deleted text into a
    // QString and walks the buffer from its start to the change (for accessibility) on each SCN_MODIFIED
    // text notification: 400 ms a key stroke at the end of a 50 MB file. The document therefore does not
    // ask Scintilla for those two notifications (SCN_MODIFIED still comes for the "before" kinds) and emits
    // textChanged()/linesChanged() itself: before any editing call above or a key, input-method, drop or
    // mouse event returns; for raw SendScintilla edits on the next turn of the event loop.

signals:
    void doubleClicked();
    void focusGained();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Replacing the whole text without undo: begin, append the pieces, end.
    void beginBuffer(qsizetype expectedSize);
    void appendBuffer(QByteArrayView utf8);
    void endBuffer();
    QString withOwnLineEnds(const QString &text) const;
    void onModified(int position, int type, int length);
    void flushChanges();
    void countUndoableChange(int type);
    bool isUndoKey(const QKeyEvent *event) const;

    QString m_path;
    int m_typeCode = 0;
    TextFormat m_format;
    int m_undoLimit = 5000;
    int m_undoable = 0; // changes that may still be taken back, at most m_undoLimit
    bool m_lineEndsConverted = false;
    bool m_wasReadOnly = false;
    LineEndTracker m_lineEnds;
    PositionConverter m_positions;
    EditorAppearance m_appearance;
    bool m_textChangedPending = false;
    bool m_flushQueued = false;
    int m_linesSeen = 1;
    qsizetype m_longestLine = 0;
    qsizetype m_lineRun = 0; // the bytes of the last line so far, while the text is put in
};

} // namespace pelvo
