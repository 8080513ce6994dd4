#pragma once
// The insertion primitives every feature writes through, the simple tag actions and the editing actions.

#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace pelvo {

class Document;
class TfrmMain;

class EditCommands : public QObject
{
    Q_OBJECT
public:
    explicit EditCommands(TfrmMain *main);

    // Insert at the caret of the target, or wrap its selection; then move the caret back `back` characters.
    void beszur(const QString &text, int back);
    // Insert finished code: replaces a non-empty selection, otherwise beszur().
    void kodBeszur(const QString &text, int back);
    // The selected text of the target.
    QString kijeloltKod() const;
    // Select `length` characters from `start` in the target.
    void kodKijelol(qint64 start, qint64 length);

    // The attributes of an edited tag that its dialog does not handle; kodBeszur puts them back.
    QString tagMaradek;
    // The tab that was active when the dialog window last opened (-1: none).
    int rememberedTab = -1;

    // The insertion target: the table cell editor while the cell-editor flag is set (null while its panel
    // is hidden), else the current document editor when visible.
    Document *target() const;
    // The table cell editor sCella: gaining the focus sets the cell-editor flag, a document editor gaining
    // it clears the flag.
    void setCellEditor(Document *cell);
    bool cellEditorFlag() const { return m_cellFlag; }

    void setHeadingLevel(int level); // Action12..Action17
    void setSizeStep(int step);      // aNF1..aNF6 (positive), aKF1..aKF6 (negative)

private:
    void registerActions();
    void editAction(const std::function<void(Document *)> &op);
    TfrmMain *m_main;
    Document *m_cell = nullptr;
    bool m_cellFlag = false;
    QAction *m_cimsor = nullptr;
    QAction *m_nagyobb = nullptr;
    QAction *m_kisebb = nullptr;
};

} // namespace pelvo
