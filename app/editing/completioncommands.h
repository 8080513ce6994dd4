#pragma once
// The insertion list that drops down after "<" or Ctrl+Q, the abbreviations that Ctrl+W expands, the
// auto-insert panel (pAuto) listing them, and the two list files behind them (SynBetolt).
//
// Both lists follow the current HTML editor: the last HTML document editor that had the focus or became
// current. In a document of another kind the keys do nothing special.

#include "insertionlists.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QDockWidget;
class QListWidget;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class FileCommands;
class Shell;
struct SettingsRecord;

class CompletionCommands : public QObject
{
    Q_OBJECT
public:
    CompletionCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                       FileCommands &files);

    // Start-up: both lists loaded, the panel shown again when it was visible at the last exit.
    void startUp();
    void collectSettings(SettingsRecord &settings) const;

    // Reads a list file again (writing the default when it is missing).
    void synBetolt(InsertionListKind kind);
    const QStringList &insertionEntries() const { return m_entries; }

    // The editor the lists are attached to (null: none yet, or it was closed).
    Document *attachedEditor() const { return m_attached; }
    // Ctrl+Q: the insertion list for the word before the caret.
    void showInsertionList(Document *editor);
    // Ctrl+W: the keyword before the caret replaced by its template; false when it is no keyword.
    bool expand(Document *editor);

    void aAutoBeszurasExecute();
    void pAutoBezarClick();
    // Double click or Enter on a keyword of the panel: its template at the insertion target.
    void insertPanelKeyword();
    // Right click on the panel: the abbreviation file opened at the selected keyword's line.
    void editPanelKeyword();
    QDockWidget *panel() const { return m_dock; }
    QListWidget *keywordList() const { return m_list; }

    // The settings page's buttons: open a list file in a tab (nothing when it is missing), and put back
    // the default (the page has asked).
    void openListFile(InsertionListKind kind);
    void restoreDefault(InsertionListKind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerActions(ActionRegistry &r);
    void buildPanel();
    void follow(Document *doc);
    bool isActiveFor(const Document *doc) const;
    void watch(Document *doc);
    void refilter(Document *editor);
    // Replaces `length` characters before the caret with the template of `keyword`.
    bool expandKeyword(Document *editor, const QString &keyword, qsizetype length);
    void fillPanel();
    void reloadAfterSave(const QString &path);
    QString listPath(InsertionListKind kind) const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    QAction *m_toggle = nullptr;
    QDockWidget *m_dock = nullptr;
    QListWidget *m_list = nullptr;
    QPointer<Document> m_attached;
    QStringList m_entries;
    QList<CompletionTemplate> m_templates;
    bool m_unreadableReported[2] = {false, false};
};

} // namespace pelvo
