#include "instanceclaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

long long peerProcessId(int fd)
{
#ifdef SO_PEERCRED
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred)
        return cred.pid;
#else
    Q_UNUSED(fd);
#endif
    return 0;
}

// What a later start waits on: says so once when the wait grows long.
class Waiting
{
public:
    Waiting(const ClaimTiming &timing, const ClaimWaitNote &note) : m_timing(timing), m_note(note) {}

    void check(ClaimWait what, long long pid)
    {
        if (m_noted || !m_note || Clock::now() - m_since < std::chrono::milliseconds(m_timing.noteAfterMs))
            return;
        m_noted = true;
        m_note(what, pid);
    }
    // One turn of a wait: short enough for the note to come on time.
    int sliceMs() const { return qBound(1, m_timing.noteAfterMs, 100); }
    const ClaimTiming &timing() const { return m_timing; }

private:
    const ClaimTiming &m_timing;
    const ClaimWaitNote &m_note;
    const Clock::time_point m_since = Clock::now();
    bool m_noted = false;
};

void pause(int ms)
{
    ::poll(nullptr, 0, ms);
}

// Waits up to `ms` for `events` on `fd`; the events that came (a hang-up or error among them), 0 on time-out.
short waitSlice(int fd, short events, int ms)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, ms);
        if (n > 0) return p.revents;
        if (n == 0) return 0;
        if (errno != EINTR) return POLLERR;
    }
}

enum class Attempt
{
    Taken,  // the running copy has the request
    Nobody, // no running copy listens
    Busy,   // a running copy is there but did not take it this time: try again
    Failed, // no hand-off is possible
};

// Sends everything, waiting for as long as the running copy is there to read it.
Attempt sendAll(int fd, QByteArrayView bytes, Waiting &waiting, long long pid)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            bytes = bytes.sliced(n);
            continue;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return Attempt::Busy; // it hung up
        const short events = waitSlice(fd, POLLOUT, waiting.sliceMs());
        if (events & (POLLERR | POLLHUP | POLLNVAL)) return Attempt::Busy;
        waiting.check(ClaimWait::RunningCopyBusy, pid);
    }
    return Attempt::Taken;
}

// Hands the message over a connected socket and commits once the running copy has said it took it. A
// copy that is stopped or busy keeps its connection open and is waited for; one that closes the
// connection unanswered (all its connections taken, or it ended) is tried again by the caller.
Attempt handOver(int fd, QByteArrayView message, Waiting &waiting, QString *problem)
{
    const long long pid = peerProcessId(fd);
    if (const Attempt sent = sendAll(fd, message, waiting, pid); sent != Attempt::Taken) return sent;
    QByteArray answer;
    char buffer[16];
    while (answer.size() < handoffReply.size()) {
        const ssize_t n = ::recv(fd, buffer, size_t(handoffReply.size() - answer.size()), MSG_DONTWAIT);
        if (n > 0) {
            answer.append(buffer, n);
            continue;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return Attempt::Busy;
        const short events = waitSlice(fd, POLLIN, waiting.sliceMs());
        if ((events & (POLLERR | POLLNVAL)) && !(events & POLLIN)) return Attempt::Busy;
        waiting.check(ClaimWait::RunningCopyBusy, pid);
    }
    if (answer != handoffReply) {
        *problem = QStringLiteral("the running copy gave an unknown answer");
        return Attempt::Failed;
    }
    return sendAll(fd, handoffCommit, waiting, pid);
}

// A non-blocking connect: a full queue of a live running copy fails with EAGAIN instead of waiting.
int connectNow(const QByteArray &path)
{
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        errno = error == EINPROGRESS ? EAGAIN : error;
        return -1;
    }
    return fd;
}

Attempt tryRunningCopy(const QByteArray &path, QByteArrayView message, Waiting &waiting, QString *problem)
{
    const int fd = connectNow(path);
    if (fd < 0) {
        if (errno == ECONNREFUSED || errno == ENOENT) return Attempt::Nobody;
        // Only a listening copy has a queue to fill.
        if (errno == EAGAIN) {
            waiting.check(ClaimWait::RunningCopyBusy, 0);
            return Attempt::Busy;
        }
        *problem = QStringLiteral("cannot reach the running copy: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return Attempt::Failed;
    }
    Attempt result;
    if (peerUserId(fd) != ::geteuid()) {
        *problem = QStringLiteral("the socket %1 belongs to another user").arg(QFile::decodeName(path));
        result = Attempt::Failed;
    } else {
        result = handOver(fd, message, waiting, problem);
    }
    ::close(fd);
    return result;
}

// The process holding a lock on the file open as `fd`, from the kernel's list; 0 when not found.
long long lockHolder(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return 0;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; lines with "->" are waiters, not holders.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5).endsWith(inode))
            return fields.at(4).toLongLong();
    }
    return 0;
}

// An exclusive lock on a file beside the socket while a start decides, so two starts at the same moment
// cannot both take the socket over. Never waits: a start that holds it for long is reported instead.
class DecisionLock
{
public:
    enum class State
    {
        Held,
        Taken, // by another start
        Failed,
    };

    explicit DecisionLock(const QByteArray &path)
        : m_fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd < 0) return;
        int result;
        do
            result = ::flock(m_fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0) {
            m_state = State::Held;
        } else if (errno == EWOULDBLOCK) {
            m_state = State::Taken;
            m_holder = lockHolder(m_fd);
        }
    }
    ~DecisionLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    DecisionLock(const DecisionLock &) = delete;
    DecisionLock &operator=(const DecisionLock &) = delete;
    State state() const { return m_state; }
    long long holder() const { return m_holder; }

private:
    int m_fd;
    State m_state = State::Failed;
    long long m_holder = 0;
};

QString systemError(const char *what, int error)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(error)));
}

// Makes this process the running copy: a socket left by a copy that was killed is replaced.
void listenHere(InstanceClaim &claim, const QByteArray &path, const sockaddr_un &address)
{
    struct stat st;
    if (::lstat(path.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || ::unlink(path.constData()) != 0) {
            claim.problem = QStringLiteral("%1 is in the way").arg(claim.socketPath);
            return;
        }
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        claim.problem = systemError("cannot make a socket", errno);
        return;
    }
    const mode_t mask = ::umask(0177); // the socket is made with mode 0600
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = errno;
    ::umask(mask);
    if (bound != 0 || ::listen(fd, 64) != 0 || ::lstat(path.constData(), &st) != 0) {
        claim.problem = systemError("cannot listen", bound != 0 ? error : errno);
        ::close(fd);
        return;
    }
    claim.role = InstanceRole::Running;
    claim.listeningSocket = fd;
    claim.socketInode = st.st_ino;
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

QString canonicalDataFolder(const QString &dataFolder)
{
    // The deepest part that exists is resolved (links, "..") and the rest added as written.
    QString existing = QDir::cleanPath(QDir(dataFolder).absolutePath());
    QStringList rest;
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
        rest.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    rest.prepend(canonical.isEmpty() ? existing : canonical);
    return QDir::cleanPath(rest.join(QLatin1Char('/')));
}

InstanceClaim claimOrForward(const QStringList &programFiles, const QString &dataFolder,
                             const HandoffRequest &request, const ClaimTiming &timing,
                             const ClaimWaitNote &note)
{
    InstanceClaim claim;
    Waiting waiting(timing, note);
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
    claim.socketPath = folder + QLatin1Char('/') +
                       handoffSocketName(*identity, ::geteuid(), canonicalDataFolder(dataFolder));
    const QByteArray path = QFile::encodeName(claim.socketPath);
    sockaddr_un address;
    if (!fillAddress(address, path)) {
        claim.problem = QStringLiteral("the socket path is too long: %1").arg(claim.socketPath);
        return claim;
    }
    // Too many names for one message: this start can still be the running copy and open them itself.
    const std::optional<QByteArray> message = encodeHandoff(request);
    const auto handOverOrBlock = [&]() -> Attempt {
        if (message) return tryRunningCopy(path, *message, waiting, &claim.problem);
        const int fd = connectNow(path);
        if (fd < 0 && (errno == ECONNREFUSED || errno == ENOENT)) return Attempt::Nobody;
        if (fd >= 0) ::close(fd);
        claim.role = InstanceRole::Blocked;
        claim.problem = QStringLiteral("the file names are too long to hand over");
        return Attempt::Failed;
    };

    std::optional<Clock::time_point> lockedOutSince;
    for (;;) {
        switch (handOverOrBlock()) {
        case Attempt::Taken:
            claim.role = InstanceRole::Forwarded;
            return claim;
        case Attempt::Failed:
            return claim;
        case Attempt::Busy:
            pause(timing.retryPauseMs);
            continue;
        case Attempt::Nobody:
            break;
        }

        const DecisionLock lock(path + ".lock");
        if (lock.state() == DecisionLock::State::Failed) {
            claim.problem = systemError("cannot lock the socket", errno);
            return claim;
        }
        if (lock.state() == DecisionLock::State::Taken) {
            // Another start is deciding; one that stays in the middle of it (stopped) is not waited for
            // without end, and this start never runs beside what it might become.
            if (!lockedOutSince) lockedOutSince = Clock::now();
            if (Clock::now() - *lockedOutSince >= std::chrono::milliseconds(timing.lockTimeoutMs)) {
                claim.role = InstanceRole::Blocked;
                claim.lockHolder = lock.holder();
                claim.lockFile = QFile::decodeName(path + ".lock");
                claim.problem =
                    QStringLiteral("another start holds %1").arg(QFile::decodeName(path + ".lock"));
                return claim;
            }
            waiting.check(ClaimWait::AnotherStart, lock.holder());
            pause(qMin(timing.retryPauseMs, waiting.sliceMs()));
            continue;
        }
        // Under the lock: a start that held it may have become the running copy meanwhile.
        if (const int fd = connectNow(path); fd >= 0) {
            ::close(fd);
            continue;
        } else if (errno == EAGAIN) {
            continue;
        } else if (errno != ECONNREFUSED && errno != ENOENT) {
            claim.problem = systemError("cannot reach the running copy", errno);
            return claim;
        }
        listenHere(claim, path, address);
        return claim;
    }
}

} // namespace pelvo
