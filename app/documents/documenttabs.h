#pragma once
// The document tabs: opening and creating documents, the current editor, tab changes, the status bar
// and the availability of actions by document kind.

#include "actionregistry.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPoint;
class QTabWidget;
class QWidget;

namespace pelvo {

class Document;
class ReopenMenu;
class Shell;

// How a document is made (one character in the original menus).
enum class NewKind : char
{
    Open = ' ',   // open the file
    Html = 'h',   // new HTML document from the template; with a path: create the file when missing
    Php = 'p',    // the same for PHP
    Text = 't',   // new empty text document
    Wizard = 'w', // a page written by the web page wizard, caret placed for further writing
};

// The tier of the actions a document (or none) makes available.
Tier documentTier(const Document *doc);

class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    // Files chosen in the reopen menu open here; every file opened goes into that menu.
    DocumentTabs(Shell &shell, ActionRegistry &actions, ReopenMenu &reopen);

    QTabWidget *page() const { return m_page; }
    int count() const;
    Document *currentDocument() const; // the editor of the active tab, or null
    // The folder relative references of the current document start from (HtmlUt), ending in '/'.
    QString currentFolder() const;
    Document *documentAt(int index) const;
    // The tab page holding `doc` (its layout takes the test view's browser), or null.
    QWidget *sheetOf(const Document *doc) const;
    QString captionAt(int index) const;
    void setCaption(Document *doc, const QString &caption);

    // Open a file or create a document in a new tab; switches to the tab that already holds the file.
    // Returns the document shown, or null when none was opened.
    Document *ujBetolt(const QString &path, qint64 caret, NewKind kind);
    // The tabs whose document is the file at `path` (compared as canonical paths; an unnamed document is
    // no file), in tab order. Normally one at most, but a save-as can give two tabs the same file.
    QList<int> tabsHolding(const QString &path) const;
    // Another tab than the active one holds this file.
    bool bevanToltve(const QString &path) const;
    // Some tab holds this file with changes not yet saved.
    bool hasUnsavedChanges(const QString &path) const;

    // A tab without a document (a help page's browser): appended, made active, tier 1 applied. Closing it
    // (removeTab) asks nothing.
    void addPageTab(QWidget *sheet, const QString &caption);
    // Makes a tab active and runs the tab-change handling.
    void activate(int index);

    void pageChange();
    // The status bar and the states of the actions that follow the current document (stateChanged).
    void change();
    void toolFalse(Tier tier);
    // Close the tab of a document without any question (the caller has asked).
    void removeTab(int index);
    // The context menu of every editor made from now on (null: a separator).
    void setContextActions(const QList<QAction *> &actions) { m_contextActions = actions; }
    // Apply the settings to every editor.
    void configureAll();

    static bool isUnnamedCaption(const QString &caption);

signals:
    // A new editor exists (controllers attach their key handling here).
    void documentAdded(pelvo::Document *doc);
    void documentFocused(pelvo::Document *doc);
    void documentDoubleClicked(pelvo::Document *doc);
    // The caret, selection, modification or clipboard changed; `doc` is the current document.
    void stateChanged(pelvo::Document *doc);
    // Whether another unnamed document may be made (there are at most five).
    void newDocumentsAllowed(bool allowed);
    // A right click on the tab strip asks to close the active document.
    void closeRequested();
    // An editor's context menu is about to open at `viewportPos`; what is added to `menu` now comes
    // before the editing actions.
    void contextMenuOpening(pelvo::Document *doc, QMenu *menu, const QPoint &viewportPos);

private:
    void showTabs(bool on);
    bool isProtected(const QString &path) const;

    // The steps of ujBetolt.
    bool templateText(const QString &path, NewKind kind, QString *text);
    Document *switchToOpenDocument(const QString &path);
    QString nextUnnamedCaption(); // empty when every unnamed caption is in use
    Document *createDocument(const QString &name, int typeCode, bool fromFile, const QString &text);
    void rememberOpened(const QString &path);
    QWidget *makeSheet(Document *doc);
    void showContextMenu(Document *doc, const QPoint &viewportPos);

    Shell &m_shell;
    ActionRegistry &m_actions;
    ReopenMenu &m_reopen;
    QTabWidget *m_page;
    QList<QAction *> m_contextActions;
};

} // namespace pelvo
