#pragma once
// The test view (F9: the page in a browser view on the document's own tab) and running the document in
// the default browser (F10) or in one of the listed test programs (F11, F12 and three more).
//
// The browser view comes from the preview module, loaded on the first F9, so the program never links
// the browser engine. Each tab gets its own view the first time its test view is switched on; closing the
// tab frees it with the tab's sheet.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QTimer;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class FileCommands;
class PreviewFactory;
class PreviewModule;
class PreviewView;
class Shell;

class TestView : public QObject
{
    Q_OBJECT
public:
    // The browser views come from `module`, shared with the help tabs.
    TestView(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, FileCommands &files,
             PreviewModule &module);
    // Every edit that `edit` announces switches the active tab's view off first, so the command works on
    // a visible editor.
    void followEdits(const EditCommands &edit);
    ~TestView() override;

    // F9: switches the active tab's test view on or off.
    void aTesztExecute();
    // F10: the document in the program the desktop opens it with.
    void aFuttatExecute() { futtatas(QString()); }
    // aFuttat2..aFuttat6 (index 0..4): the listed program, or an error box when it is gone.
    void futtat(int index);
    // The run itself: hands the file to `program`, or to the desktop when empty.
    void futtatas(const QString &program);
    // The test programs (Adatok/programok.txt), one path a line; futtatMenuFrissit shows them.
    const QStringList &programList() const { return m_programList; }
    void setProgramList(const QStringList &programs) { m_programList = programs; }
    // Rebuilds the five program actions from the program list.
    void futtatMenuFrissit();
    // The hints of aTeszt and aFuttat name the temporary file; rebuilt whenever the settings change.
    void updateHints();

    // The designed table's preview: the table panel hands its preview page in here; it is shown on the
    // active tab. F9 (or any editing command) switches it off again; tableViewClosed() then tells the table
    // panel to take the focus back.
    void showHtml(const QString &page);

    // The table editor's share of F9 and the runs: while `isTarget` answers true (its cell editor is the
    // insertion target and its panel shows), they show or run the designed table, whose preview page
    // `page` gives (false, with the messages shown, when the table has an invalid property).
    struct TableSource
    {
        std::function<bool()> isTarget;
        std::function<bool(QString *page)> page;
    };
    void setTableSource(TableSource source) { m_table = std::move(source); }

    // The editor's context menu part.
    QList<QAction *> contextActions() const { return {m_teszt, m_futtat}; }

    // The browser view of the active tab (created on its first test view), or null.
    PreviewView *teszt() const;
    // The tab of `doc` shows its test view (the editor is hidden).
    bool isShowing(Document *doc) const;
    // The temporary file most recently deleted after a page load.
    QString lastTestFile() const { return m_lastTestFile; }

    // Where the preview module is looked for (by default beside the executable; the platform's prefix
    // and suffix are added).
    void setModulePath(const QString &path);
    // How long F9 and F10 stay disabled when a page never reports completion.
    void setLoadTimeout(int ms) { m_loadTimeoutMs = ms; }

signals:
    // A page finished loading in the view of `doc` (also pages reached through links).
    void documentComplete(pelvo::Document *doc, bool ok);
    void tableViewClosed();

private:
    struct Sheet
    {
        PreviewView *view = nullptr;
        bool showing = false;
        bool loading = false;
        bool table = false;
        QString tempFile; // the temporary file written for this view; empty when it shows the document
    };

    void registerActions();
    // When the active tab shows its test view, the view is switched off.
    void switchOffIfShowing();
    PreviewFactory *factory();
    PreviewView *ensureView(Document *doc);
    void show(Document *doc, const QString &file, bool temporary, bool table);
    void switchOff(Document *doc);
    void pageLoaded(Document *doc, bool ok);
    void setRunEnabled(bool on);
    QString tempPath(const Document *doc) const;
    bool saveForRun(Document *doc, const QString &question);
    bool writeText(Document *doc, const QString &path);
    void removeTempFile(const QString &path) const;
    void run(Document *doc, const QString &program);
    // The designed table's page beside the document; empty, with the error shown, when it cannot be
    // written.
    QString writeTablePage(Document *doc, const QString &page);
    // The default browser, or the listed program with the path as its one argument.
    void launch(const QString &path, const QString &program);
    bool tableIsTarget() const { return m_table.isTarget && m_table.isTarget(); }

    Shell &m_shell;
    ActionRegistry &m_actions;
    DocumentTabs &m_tabs;
    FileCommands &m_files;
    TableSource m_table;
    QStringList m_programList;
    QAction *m_teszt = nullptr;
    QAction *m_futtat = nullptr;
    QAction *m_programs[5] = {};
    QHash<Document *, Sheet> m_sheets;
    PreviewModule &m_module;
    QTimer *m_loadTimer;
    int m_loadTimeoutMs = 15000;
    QString m_lastTestFile;
};

} // namespace pelvo
