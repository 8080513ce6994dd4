#pragma once
// One running copy per user and program. A later start connects to the running copy's local socket,
// hands it its file names and ends; that is decided before QApplication exists, so a forwarding start
// makes no window and touches none of the program's files. The socket lies in the user's runtime folder,
// is named from the program identity and the user id, and only the same user may use it (socket mode
// 0600 and the peer's user id checked on both ends).

#include "instancemessage.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

class QLocalServer;

namespace pelvo {

class TfrmMain;

enum class InstanceRole
{
    Running,   // no other copy: this one listens
    Forwarded, // the running copy took the request; this process ends
    Alone,     // no hand-off possible (no runtime folder, a refusing peer...): run without one
};

struct InstanceClaim
{
    InstanceRole role = InstanceRole::Alone;
    int listeningSocket = -1; // Running: bound and listening, for HandoffServer::listen
    QString socketPath;
    ino_t socketInode = 0;
    QString problem; // Alone: why; empty when nothing is worth saying
};

// XDG_RUNTIME_DIR when it is a folder of this user, otherwise a folder of the user's own (mode 0700)
// under the temporary folder; empty when neither can be had. Needs no QCoreApplication.
QString handoffRuntimeFolder();

// Hands `request` to the running copy of `executable`, or makes this process the running copy. A socket
// left by a copy that was killed is taken over. Needs no QCoreApplication.
InstanceClaim claimOrForward(const QString &executable, const HandoffRequest &request,
                             int answerTimeoutMs = 10000);

// The running copy's end: reads one message per connection and emits the request it holds. Survives
// whatever a local process sends: a message over the size limit is refused from its header, a slow
// sender is cut off, and only so many connections are served at once.
class HandoffServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxConnections = 32;
    static constexpr int senderTimeoutMs = 3000;

    explicit HandoffServer(QObject *parent = nullptr);
    ~HandoffServer() override;

    // Takes over the listening socket of a Running claim.
    bool listen(InstanceClaim &claim);

signals:
    // Queued after the sender has its answer.
    void requestReceived(const pelvo::HandoffRequest &request);

private:
    void acceptPending();

    QLocalServer *m_server;
    QString m_socketPath;
    ino_t m_socketInode = 0;
    int m_open = 0;
};

// Brings the window to the front and opens handed-over files there, one by one through the normal
// open. While a modal box or the dialog window is open, the files wait until it closes.
class HandoffReceiver : public QObject
{
    Q_OBJECT
public:
    HandoffReceiver(TfrmMain &window, HandoffServer &server);
    void take(const HandoffRequest &request);

private:
    void openWaiting();

    TfrmMain &m_window;
    QStringList m_waiting;
    QTimer m_retry;
    bool m_opening = false;
};

} // namespace pelvo
