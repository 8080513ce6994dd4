#pragma once
// Recovery of unsaved work. While a document (or the designed table) has unsaved changes, its text is
// kept in this copy's recovery folder a few seconds after typing pauses, and at least every half minute
// while typing goes on; a save, a close without saving and a clean exit remove it. At start, what a copy
// that ended without closing left behind is offered back in one question.
//
// Only the snapshot of the text is taken on the user-interface thread, when a timer fires; writing the
// files happens on a thread of its own, so a keystroke never waits for the disk.

#include "recoveryfile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

class QTimer;

namespace pelvo {

class Document;
class DocumentTabs;
class Shell;
class TableCommands;

// The editor's text as its buffer holds it (UTF-8, the document's line ends) copied into `into`: the part
// of keeping a text that runs on the user-interface thread. `into` keeps its memory from one keep to the
// next once the writer has let go of it: fresh memory of a large text costs more in page faults than the
// copy itself.
void recoveryTextSnapshot(const Document *doc, QByteArray &into);

class RecoveryCommands : public QObject
{
    Q_OBJECT
public:
    RecoveryCommands(Shell &shell, DocumentTabs &tabs, TableCommands &table);
    ~RecoveryCommands() override;

    // At start, after the documents of the last session are back: one question naming what copies that
    // ended without closing left behind. "Igen" opens them as changed documents (and the table in the
    // designer); "Nem" keeps them for one more start and says where they are.
    void offerAbandoned();
    // The program closes normally: every kept text goes.
    void cleanExit();

    // How long typing may pause before a text is kept, and the longest a changing text waits (ms).
    void setDelays(int pauseMs, int longestMs);
    // Off, nothing is kept and nothing is offered (a benchmark compares typing with and without).
    void setEnabled(bool on) { m_enabled = on; }
    // Keep every pending text now and return once everything asked for is on the disk.
    void flush();
    // This copy's folder; empty when it could not be made.
    QString ownFolder() const { return m_folders.ownFolder(); }

private:
    struct Tracked
    {
        QString id;
        QTimer *pause = nullptr;
        QTimer *longest = nullptr;
        bool kept = false;      // its files are written or on their way
        QByteArray buffer;      // the last snapshot, reused
        bool preparing = false; // a large buffer is being made on the writer
        bool writing = false;   // a snapshot is being written
    };

    void track(Document *doc);
    Tracked &trackedFor(QObject *key);
    void edited(QObject *key);
    void prepareBuffer(Document *doc);
    // Snapshot and write; `now` even while an earlier write of it is under way.
    void keep(QObject *key, bool now = false);
    void drop(QObject *key);
    void untrack(QObject *key);
    void pollTable();
    bool restoreEntry(const RecoveryEntry &entry, QList<Document *> &restored);
    RecoveryRecord documentRecord(Document *doc) const;
    // Queued to the writing thread, in order.
    void post(std::function<void()> work);
    void waitForWrites();
    QString question(const QList<RecoveryEntry> &entries) const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    TableCommands &m_table;
    RecoveryFolders m_folders;
    QThread m_thread;
    QObject *m_writer = nullptr; // lives in m_thread
    QHash<QObject *, Tracked> m_tracked;
    QTimer *m_tablePoll = nullptr;
    quint64 m_tableRevision = 0;
    int m_nextId = 1;
    int m_pauseMs = 3000;
    int m_longestMs = 30000;
    bool m_enabled = true;
    bool m_closed = false;
};

} // namespace pelvo
