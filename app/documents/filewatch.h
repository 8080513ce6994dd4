#pragma once
// Files of open documents changed, replaced or deleted by another program (another editor, git, a build
// step). A file system watcher, the window's activation, tab changes and a slow poll all lead to one
// check that compares each file with what its document last agreed with (size, times, and the content's
// hash for small files, so a touch asks nothing). An unchanged document is offered a reload (or reloaded
// silently by an option), a changed one is warned, a deleted file's document keeps its text and is marked
// changed. Each change of a file is told once, only about the current document, and never while a modal
// window is open; a save asks before it would overwrite a change the user has not been told of.

#include "filestamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <optional>

namespace pelvo {

class Document;
class DocumentTabs;
class FileCommands;
class Shell;
struct ProgramOptions;

class FileWatch : public QObject
{
    Q_OBJECT
public:
    FileWatch(Shell &shell, DocumentTabs &tabs, FileCommands &files, const ProgramOptions &options);

    // Compare every open document's file with what it knows now, and act on what may be acted on now.
    void checkNow();

    // Read the document's file again through the normal read path (its encoding and line ends detected
    // anew), as one undo step: undo brings back the text from before, marked changed. The caret stays on
    // its line. False when the file cannot be read (the user is told why).
    bool reload(Document *doc);

    // The files the watcher is told about now.
    QStringList watchedFiles() const { return m_watcher.files(); }

signals:
    // A check has run; `afterReport`: the file system watcher had reported something since the check before.
    void checked(bool afterReport);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QString path;    // the file the stamps are of (the document's path when last looked at)
        FileStamp known; // the file as the document last agreed with it: loaded, saved or reloaded
        // The file's state the user has already been told of, and the one a save may overwrite.
        std::optional<FileStamp> told;
        std::optional<FileStamp> overwriteAllowed;
        bool suspect = false; // the watcher reported it: compare the content even when the times agree
        // The last answer of untoldChange with the file's size and times then: while they stay, the answer
        // stands without reading the file again.
        std::optional<std::pair<FileStamp, DiskChange>> lastLook;
    };

    void track(Document *doc);
    void agree(Document *doc); // the document and its file agree now
    // The file's change since `known` that the user has not been told of (None when there is none).
    DiskChange untoldChange(Entry &entry);
    // Whether the file now is the state `seen` (content compared when the times differ).
    static bool isState(const FileStamp &seen, const QString &path);
    void act(Document *doc, DiskChange change);
    bool mayAct() const;
    bool mayAsk(Document *doc) const;
    // Asked by a save before the document is written over `path`.
    bool mayOverwrite(Document *doc, const QString &path);
    void fileReported(const QString &path);
    void directoryReported(const QString &path);
    void scheduleCheck();
    void watchFiles();
    QString displayName(const Entry &entry) const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    const ProgramOptions &m_options;
    QHash<Document *, Entry> m_entries;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;     // a burst of reports (an editor's write, a checkout) gives one check
    QTimer m_poll;       // the watcher may miss (a full watch table, a network folder)
    bool m_busy = false; // a question is open or a reload runs
    bool m_reported = false;
};

} // namespace pelvo
