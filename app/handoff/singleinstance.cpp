#include "singleinstance.h"

#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvo {

HandoffServer::HandoffServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setMaxPendingConnections(maxConnections);
    connect(m_server, &QLocalServer::newConnection, this, &HandoffServer::acceptPending);
}

HandoffServer::~HandoffServer()
{
    m_server->close();
    // Only our own socket file: a later copy may already have put its own in the same place.
    struct stat st;
    const QByteArray path = QFile::encodeName(m_socketPath);
    if (!path.isEmpty() && ::lstat(path.constData(), &st) == 0 && st.st_ino == m_socketInode)
        ::unlink(path.constData());
}

bool HandoffServer::listen(InstanceClaim &claim)
{
    if (claim.role != InstanceRole::Running || claim.listeningSocket < 0) return false;
    if (!m_server->listen(qintptr(claim.listeningSocket))) return false;
    claim.listeningSocket = -1; // the server owns it now
    m_socketPath = claim.socketPath;
    m_socketInode = claim.socketInode;
    return true;
}

void HandoffServer::acceptPending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Another user's process never gets a word in, and a crowd of connections waits for the kernel.
        if (m_open >= maxConnections || peerUserId(int(socket->socketDescriptor())) != ::geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        auto reader = std::make_shared<HandoffReader>();
        // After the answer: the later start's commit, without which the request is dropped (it gave up).
        auto commit = std::make_shared<QByteArray>();
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        // Runs once, whichever way the connection ends.
        auto finished = std::make_shared<bool>(false);
        const auto finish = [this, socket, deadline, finished] {
            if (*finished) return;
            *finished = true;
            deadline->stop();
            --m_open;
            socket->deleteLater();
        };
        const auto drop = [socket, finish] {
            finish();
            socket->abort();
        };
        const auto readSome = [this, socket, reader, commit, drop] {
            while (socket->bytesAvailable() > 0 && reader->state() == HandoffReader::State::NeedMore) {
                // One byte past what the message can take is enough to see that it is too long.
                reader->feed(socket->read(qMin(socket->bytesAvailable(), reader->wanted() + 1)));
                if (reader->state() == HandoffReader::State::Complete)
                    socket->write(handoffReply.data(), handoffReply.size());
            }
            if (reader->state() == HandoffReader::State::Invalid) {
                drop();
                return;
            }
            if (reader->state() != HandoffReader::State::Complete || commit->size() == handoffCommit.size())
                return;
            commit->append(socket->read(handoffCommit.size() - commit->size()));
            if (socket->bytesAvailable() > 0 || !handoffCommit.startsWith(*commit)) {
                drop();
            } else if (commit->size() == handoffCommit.size()) {
                socket->disconnectFromServer();
                QTimer::singleShot(0, this,
                                   [this, request = reader->request()] { emit requestReceived(request); });
            }
        };
        connect(deadline, &QTimer::timeout, socket, drop);
        connect(socket, &QLocalSocket::disconnected, this, finish);
        connect(socket, &QLocalSocket::readyRead, this, readSome);
        deadline->start(senderTimeoutMs);
        readSome();
    }
}

HandoffReceiver::HandoffReceiver(TfrmMain &window, HandoffServer &server) : QObject(&window), m_window(window)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(200);
    connect(&m_retry, &QTimer::timeout, this, &HandoffReceiver::openWaiting);
    connect(&server, &HandoffServer::requestReceived, this, &HandoffReceiver::take);
}

void HandoffReceiver::take(const HandoffRequest &request)
{
    // Wayland lets a window take the focus with the token the desktop gave the later start.
    if (!request.activationToken.isEmpty() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", request.activationToken.toUtf8());
    m_window.bringToFront();
    // A box or dialog in front of the window stays in front: the files wait for it to close.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
    m_waiting << request.files;
    openWaiting();
}

void HandoffReceiver::openWaiting()
{
    // Opened inside an error box's own loop, a file would land beside the box; the outer call goes on.
    if (m_opening) return;
    // A tab opened under the dialog window would take its insertion target away.
    if (QApplication::activeModalWidget()) {
        if (!m_waiting.isEmpty()) m_retry.start();
        return;
    }
    m_opening = true;
    while (!m_waiting.isEmpty() && !QApplication::activeModalWidget())
        m_window.openHandedOver(m_waiting.takeFirst());
    m_opening = false;
    if (!m_waiting.isEmpty()) m_retry.start();
}

} // namespace pelvo
