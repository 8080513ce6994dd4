#include "instanceclaim.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pelvo {

long long peerUserId(int fd)
{
#ifdef SO_PEERCRED
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred)
        return cred.uid;
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(fd, &uid, &gid) == 0) return uid;
#endif
    return -1;
}

namespace {

using Clock = std::chrono::steady_clock;

bool fillAddress(sockaddr_un &address, const QByteArray &path)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A connected socket, or -1 with errno set.
int connectTo(const QByteArray &path)
{
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for `events` on `fd` until the deadline; false on time-out or error.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, millisecondsLeft(deadline));
        if (n > 0) return (p.revents & events) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

bool sendAll(int fd, QByteArrayView bytes, Clock::time_point deadline)
{
    while (!bytes.isEmpty()) {
        if (!waitFor(fd, POLLOUT, deadline)) return false;
        const ssize_t n = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return false;
        }
        bytes = bytes.sliced(n);
    }
    return true;
}

// The running copy's answer, or what came instead (cut short at the answer's length).
QByteArray receiveAnswer(int fd, Clock::time_point deadline)
{
    QByteArray answer;
    char buffer[16];
    while (answer.size() < handoffReply.size()) {
        if (!waitFor(fd, POLLIN, deadline)) break;
        const ssize_t n = ::recv(fd, buffer, size_t(handoffReply.size() - answer.size()), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) break;
        answer.append(buffer, n);
    }
    return answer;
}

// Holds an exclusive lock on a file beside the socket while a start decides, so two starts at the same
// moment cannot both take the socket over.
class DecisionLock
{
public:
    explicit DecisionLock(const QByteArray &path)
        : m_fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd < 0) return;
        int result;
        do
            result = ::flock(m_fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0) release();
    }
    ~DecisionLock() { release(); }
    DecisionLock(const DecisionLock &) = delete;
    DecisionLock &operator=(const DecisionLock &) = delete;
    bool held() const { return m_fd >= 0; }
    void release()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

QString systemError(const char *what, int error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
}

// Handing the request over a connected socket: true when the running copy said it took it.
bool handOver(int fd, const HandoffRequest &request, int answerTimeoutMs, QString *problem)
{
    const std::optional<QByteArray> message = encodeHandoff(request);
    if (!message) {
        *problem = QStringLiteral("the file names are too long to hand over");
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(answerTimeoutMs);
    if (!sendAll(fd, *message, deadline)) {
        *problem = QStringLiteral("the running copy did not take the message");
        return false;
    }
    if (receiveAnswer(fd, deadline) != handoffReply) {
        *problem = QStringLiteral("the running copy did not answer");
        return false;
    }
    return true;
}

} // namespace

QString handoffRuntimeFolder()
{
    const uid_t uid = ::geteuid();
    struct stat st;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && ::stat(runtime.constData(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == uid)
        return QFile::decodeName(runtime);

    QByteArray temp = qgetenv("TMPDIR");
    if (temp.isEmpty() || !temp.startsWith('/')) temp = "/tmp";
    while (temp.size() > 1 && temp.endsWith('/'))
        temp.chop(1);
    const QByteArray own = temp + "/html-pelvo-" + QByteArray::number(uid);
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Somebody else's folder (or a link planted in its place) is never used.
    if (::lstat(own.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
    if ((st.st_mode & 077) != 0 && ::chmod(own.constData(), 0700) != 0) return {};
    return QFile::decodeName(own);
}

QStringList programFiles(const QString &launcher)
{
    return {launcher, QFileInfo(launcher).absolutePath() + QStringLiteral("/libpelvo_gui.so")};
}

InstanceClaim claimOrForward(const QStringList &programFiles, const HandoffRequest &request,
                             int answerTimeoutMs)
{
    InstanceClaim claim;
    const std::optional<ProgramIdentity> identity = readProgramIdentity(programFiles);
    if (!identity) {
        claim.problem =
            QStringLiteral("cannot read the program files %1").arg(programFiles.join(QLatin1String(", ")));
        return claim;
    }
    const QString folder = handoffRuntimeFolder();
    if (folder.isEmpty()) {
        claim.problem = QStringLiteral("no runtime folder of this user");
        return claim;
    }
    const uid_t uid = ::geteuid();
    claim.socketPath = folder + QLatin1Char('/') + handoffSocketName(*identity, uid);
    const QByteArray path = QFile::encodeName(claim.socketPath);
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        claim.problem = QStringLiteral("the socket path is too long: %1").arg(claim.socketPath);
        return claim;
    }

    DecisionLock lock(path + ".lock");
    if (!lock.held()) {
        claim.problem = systemError("cannot lock the socket", errno);
        return claim;
    }
    if (const int fd = connectTo(path); fd >= 0) {
        lock.release();
        const long long peer = peerUserId(fd);
        if (peer != uid) {
            ::close(fd);
            claim.problem = QStringLiteral("the socket %1 belongs to another user").arg(claim.socketPath);
            return claim;
        }
        const bool taken = handOver(fd, request, answerTimeoutMs, &claim.problem);
        ::close(fd);
        if (taken) claim.role = InstanceRole::Forwarded;
        return claim;
    } else if (errno != ECONNREFUSED && errno != ENOENT) {
        claim.problem = systemError("cannot reach the running copy", errno);
        return claim;
    }

    // Nobody listens: a socket left by a copy that was killed is replaced.
    struct stat st;
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || ::unlink(path.constData()) != 0) {
            claim.problem = QStringLiteral("%1 is in the way").arg(claim.socketPath);
            return claim;
        }
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        claim.problem = systemError("cannot make a socket", errno);
        return claim;
    }
    const mode_t mask = ::umask(0177); // the socket is made with mode 0600
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = errno;
    ::umask(mask);
    if (bound != 0 || ::listen(fd, 64) != 0 || ::lstat(path.constData(), &st) != 0) {
        claim.problem = systemError("cannot listen", bound != 0 ? error : errno);
        ::close(fd);
        return claim;
    }
    claim.role = InstanceRole::Running;
    claim.listeningSocket = fd;
    claim.socketInode = st.st_ino;
    return claim;
}

} // namespace pelvo
