#pragma once
// "Oldal ellenőrzése": the current HTML document's text, unsaved changes included, checked on a worker
// thread; the messages in a dock list under the documents (line, column, kind, message), a mark in the
// margin of each line with a message, Enter or a double click on a message puts the caret there, and the
// list follows the tab. Optionally every save of an HTML document is followed by a check. The document's
// text is only read.

#include "pagecheck.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QDockWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class FileCommands;
class Shell;
struct ProgramOptions;

class PageCheckCommands : public QObject
{
    Q_OBJECT
public:
    // `options` says whether a save is followed by a check; it must outlive this.
    PageCheckCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, FileCommands &files,
                      const ProgramOptions &options);
    ~PageCheckCommands() override;

    // Checks the current document (an HTML one); the results come later.
    void aOldalEllenorzesExecute();
    // Checks `doc`; a check already running finishes first.
    void check(Document *doc);

    // A check runs or waits to run.
    bool isRunning() const { return m_worker || !m_waiting.isEmpty(); }
    QDockWidget *dock() const { return m_dock; }
    QTreeWidget *list() const { return m_list; }
    // The messages of `doc`'s last check (empty when none was made).
    QList<CheckMessage> messagesOf(Document *doc) const;
    // The margin mark numbers of the two kinds.
    static constexpr int ErrorMarker = 21; // drawn over a warning on the same line
    static constexpr int WarningMarker = 20;

signals:
    // A check of `doc` finished and its messages are shown (when it is the current document).
    void checked(pelvo::Document *doc);

private:
    struct Result
    {
        QList<CheckMessage> messages;
        QList<int> markerHandles; // one for each message, -1 where none could be set
        bool running = false;
    };

    void startNext();
    void finished(QPointer<Document> doc, const QString &checkedText, const QList<CheckMessage> &messages);
    void setMarkers(Document *doc, Result &result);
    // The list of the current document; unless `force`, only when another document became current.
    void showCurrent(bool force = false);
    void jumpTo(QTreeWidgetItem *item);
    void forget(QObject *doc);

    Shell &m_shell;
    DocumentTabs &m_tabs;
    const ProgramOptions &m_options;
    QAction *m_action = nullptr;
    QDockWidget *m_dock = nullptr;
    QTreeWidget *m_list = nullptr;
    QHash<const QObject *, Result> m_results; // by document
    QPointer<Document> m_shown;               // whose messages the list holds
    QList<QPointer<Document>> m_waiting;      // documents to check once the running check ends
    QThread *m_worker = nullptr;
};

} // namespace pelvo
