#pragma once
// One open document: the editor of a tab, with the document's path, type code, encoding and line ends.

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
    void setFormat(const TextFormat &format);

    // Read a file into the editor (bytes handed to Scintilla, format detected, undo history empty,
    // unmodified). False and *error (the platform's message) when it cannot be read or is a folder.
    bool loadFile(const QString &path, QString *error);
    // Replace the whole text (templates, new documents); line ends become the document's own.
    void setDocumentText(const QString &text);

    // The bytes that would be written; false when a character cannot be held by the encoding
    // (*badChar tells which).
    bool encodedBytes(QByteArray *out, char32_t *badChar = nullptr) const;
    // Write bytes to a path atomically (QSaveFile): a symbolic link stays a link and its target is written,
    // permission bits are kept. False and *error on failure; the old file is then intact.
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

    // Positions as the program counts them: characters of the whole text, each line break counting two.
    qint64 charIndexFromPosition(int bytePosition) const;
    int positionFromCharIndex(qint64 index) const; // clamped to the text
    qint64 textLengthChars() const;
    qint64 selectionStartIndex() const;   // the caret's index when nothing is selected
    void setSelectionStartIndex(qint64 index); // moves the caret there, no selection
    void setSelectionLengthIndex(qint64 length); // from the selection start
    // Caret line and column counted from 1 (the column in characters).
    int caretLine() const;
    int caretColumn() const;

    // Editor set-up from the settings (gutter, background, silver font, highlighter by type code when
    // colouring is on, selection colours). Highlighter colours come from the nine HTML colours.
    void configure(const SettingsRecord &settings);

signals:
    void doubleClicked();
    void focusGained();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString m_path;
    int m_typeCode = 0;
    TextFormat m_format;
};

} // namespace pelvo
