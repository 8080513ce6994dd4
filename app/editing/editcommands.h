#pragma once
// The insertion primitives every feature writes through, the simple tag actions and the editing actions;
// and the one place a command gets the editor it may edit from.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class QAction;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class Shell;

class EditCommands : public QObject
{
    Q_OBJECT
public:
    EditCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs);

    // Insert at the caret of the target, or wrap its selection; then move the caret back `back` characters.
    void beszur(const QString &text, int back);
    // Insert finished code: replaces a non-empty selection, otherwise beszur().
    void kodBeszur(const QString &text, int back);
    // The selected text of the target.
    QString kijeloltKod() const;
    // Select `length` characters from `start` in the target.
    void kodKijelol(qint64 start, qint64 length);

    // The attributes of an edited tag that its dialog does not handle; kodBeszur puts them back.
    const QString &tagMaradek() const { return m_tagMaradek; }
    void setTagMaradek(const QString &remainder) { m_tagMaradek = remainder; }
    void clearTagMaradek() { m_tagMaradek.clear(); }
    // The tab that was active when the dialog window last opened (-1: none); kodBeszur goes back to it.
    int rememberedTab() const { return m_rememberedTab; }
    void rememberTab(int index) { m_rememberedTab = index; }

    // The insertion target: the table cell editor while the cell-editor flag is set (null while its panel
    // is hidden), else the current document editor when visible. Read only: a command that edits asks
    // targetToEdit().
    Document *target() const;
    // The insertion target of the commands that work in HTML only: null unless the current document is
    // an HTML document.
    Document *htmlTarget() const;

    // A command that edits gets its editor here. Each announces the edit first (aboutToEdit), so whatever
    // must make way for it (the test view hiding the editor) does so before the command looks at the
    // editor. Null, with nothing announced, when the current document does not qualify.
    // The current document, of any kind (of one of `kinds`, when given).
    Document *documentToEdit(std::initializer_list<int> kinds = {});
    // The current document when it is an HTML document.
    Document *htmlDocumentToEdit();
    // target(), announced first (also when there is no document).
    Document *targetToEdit();
    // htmlTarget(), announced first.
    Document *htmlTargetToEdit();
    // The table cell editor sCella: gaining the focus sets the cell-editor flag, a document editor gaining
    // it clears the flag. While it has the focus, the editing actions follow it.
    void setCellEditor(Document *cell);
    // Undo, redo, cut, copy, paste and select all: the keys a cell editor keeps for itself.
    const QList<QAction *> &editingActions() const { return m_editing; }
    // The editor's context menu part (null: a separator).
    QList<QAction *> contextActions() const { return {m_cut, m_copy, m_paste, nullptr, m_undo, m_redo}; }
    bool cellEditorFlag() const { return m_cellFlag; }

    void setHeadingLevel(int level); // Action12..Action17
    void setSizeStep(int step);      // aNF1..aNF6 (positive), aKF1..aKF6 (negative)

signals:
    // A command is about to edit the active tab's document or the table's cell editor.
    void aboutToEdit();

private:
    void registerActions();
    void editAction(const std::function<void(Document *)> &op);
    void followDocument(Document *doc);
    void followCellEditor();

    ActionRegistry &m_actions;
    DocumentTabs &m_tabs;
    QString m_tagMaradek;
    int m_rememberedTab = -1;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QList<QAction *> m_editing;
    Document *m_cell = nullptr;
    bool m_cellFlag = false;
    QAction *m_cimsor = nullptr;
    QAction *m_nagyobb = nullptr;
    QAction *m_kisebb = nullptr;
};

} // namespace pelvo
