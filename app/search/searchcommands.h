#pragma once
// Search, replace, go to line and the tips: the actions that open the search window, and the window's
// host, which does the work in the current document.

#include "searchwindow.h"

#include <QObject>
#include <QStringList>

class QAction;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class Shell;

class SearchCommands : public QObject, private SearchHost
{
    Q_OBJECT
public:
    // The histories are the program's, loaded at start-up and written at exit.
    SearchCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                   QStringList &searched, QStringList &jumpedTo);
    ~SearchCommands() override;

    // The search window, made on first use.
    TfrmKeres &window();

    void aKeresExecute();
    void aCsereExecute();
    void aUgrasExecute();
    void aTovabbKeresesExecute();
    void aTippekExecute();

private:
    void registerActions(ActionRegistry &r);
    void openSearch(TfrmKeres::Mode mode);
    // The current document, announced as about to be edited, or null.
    Document *document() const;
    void replaceAsking(Document &doc, const QString &what, const QString &with, const SearchOptions &options);
    // Where the question about the occurrence at the caret stands: near it, inside the screen.
    QPoint questionPlace(Document &doc) const;

    // SearchHost
    QWidget *mainWindow() const override;
    Button ask(MsgKind kind, const QString &text, Buttons buttons) override;
    SettingsRecord &settings() override;
    bool hasSelection() const override;
    bool find(const QString &what, const SearchOptions &options) override;
    void replaceSelection(const QString &with) override;
    void replaceAll(const QString &what, const QString &with, const SearchOptions &options,
                    bool confirmEach) override;
    void goToLine(qint64 line) override;
    void searched(const QString &what) override;
    void windowClosed() override;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    QStringList &m_searched;
    QStringList &m_jumpedTo;
    TfrmKeres *m_window = nullptr;
    QAction *m_findAgain = nullptr;
};

} // namespace pelvo
