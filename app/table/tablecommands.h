#pragma once
// The table editor's commands: showing the panel, a new table, loading and saving the .tbl file, putting
// the table into the document, the view switch, and the table's share of the action states, the settings
// and the closing question.

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QDockWidget;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class LinkCommands;
struct SettingsRecord;
class Shell;
class TablePanel;
class TagController;
class TestView;

class TableCommands : public QObject
{
    Q_OBJECT
public:
    TableCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                  TestView &testView, LinkCommands &links, TagController &tags);

    // The panel is built the first time a table command needs it.
    TablePanel &panel();
    QDockWidget *dock() const { return m_dock; }
    // The first new table or load makes one; from then on there is always a table.
    bool tableExists() const { return m_exists; }
    bool isPanelVisible() const;
    bool isPanelBuilt() const { return m_panel != nullptr; }

    void aUjTablazatExecute();
    void aUjTablaExecute();
    void aTablazatMegnyitExecute();
    // True when the table is saved afterwards.
    bool aTablaMentesExecute();
    bool aTablaMentesMaskentExecute();
    bool tablaFajlbaIr(const QString &path);
    // TablaBe: the view set up, the table actions enabled, the panel shown with sCella focused.
    void tablaBe(bool toggle);
    // "Beszúr": the checked table's HTML into the current document.
    void pTablaBeszurClick();
    // The table's preview page for the test view; false, with the messages shown, when a property is
    // invalid.
    bool previewPage(QString *page);

    // A table kept for recovery back in the designer, shown and marked changed; `fileName` is the .tbl
    // file it belongs to (empty for a table never saved).
    void restoreTable(const QByteArray &bytes, const QString &fileName);
    // The close query's question about a changed table; true when closing may go on.
    bool askAtExit();
    // The table's step of the action-state update, after the tiers are set.
    void toolFalse();
    void applySettings(const SettingsRecord &settings);
    void collectSettings(SettingsRecord &settings) const;

signals:
    // The panel was built: its cell editor sCella exists from now on.
    void cellEditorMade(pelvo::Document *cell);

private:
    enum class SaveOutcome
    {
        Saved,
        Cancelled,
        Failed
    };

    void registerActions(ActionRegistry &r);
    QString documentFolder() const;
    SaveOutcome save(bool chooseName);
    // The question before the table is replaced by a new or loaded one; false: keep the table.
    bool askBeforeReplacing();
    void showPanel(bool visible);
    void followPanelVisibility();
    void updateInsertButton();

    Shell &m_shell;
    ActionRegistry &m_actions;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TestView &m_testView;
    TagController &m_tags;
    QAction *m_toggle = nullptr;
    // The row, column and selection actions follow aUjTablazat; the two save actions only TablaBe enables.
    QList<QAction *> m_following;
    QList<QAction *> m_selecting;
    QList<QAction *> m_editorOnly; // Tier::TableEditor
    TablePanel *m_panel = nullptr;
    QDockWidget *m_dock = nullptr;
    bool m_exists = false;
    int m_panelHeight = 148;
    // The view switch's setting until the panel exists.
    bool m_fullView = true;
};

} // namespace pelvo
