#pragma once
// The running copy's side of the hand-off: the server on the socket a claim made, and the receiver that
// opens the handed-over files in the main window.

#include "instanceclaim.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QLocalServer;

namespace pelvo {

class TfrmMain;

// The running copy's end: reads one message per connection, answers it, and emits the request once the
// later start has committed to it (one that gave up meanwhile commits nothing). Survives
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
