#pragma once
// One running copy per user, program and data folder. A later start connects to the running copy's local
// socket, hands it its file names and ends; that is decided before any window exists and needs no more
// than QtCore, so a forwarding start stays small and touches none of the program's files. The socket lies
// in the user's runtime folder, is named from the program identity, the user id and the data folder, and
// only the same user may use it (socket mode 0600 and the peer's user id checked on both ends).
//
// A later start never becomes a second copy on the data folder while the running copy lives: it waits
// for a busy running copy for as long as that process is there, tries again while the running copy's
// connections are all taken, and gives up only on another start that holds the decision lock too long.

#include "instancemessage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

namespace pelvo {

enum class InstanceRole
{
    Running,   // no other copy: this one listens
    Forwarded, // the running copy took the request; this process ends
    Alone,     // no hand-off possible (no runtime folder, a refusing peer...): run without one
    Blocked,   // neither: another start holds the decision too long, or the request cannot be sent; end
};

struct InstanceClaim
{
    InstanceRole role = InstanceRole::Alone;
    int listeningSocket = -1; // Running: bound and listening, for HandoffServer::listen
    QString socketPath;
    ino_t socketInode = 0;
    QString problem;          // Alone, Blocked: why; empty when nothing is worth saying
    QString lockFile;         // Blocked by another start: the lock it holds
    long long lockHolder = 0; // and its process, 0 when unknown
};

struct ClaimTiming
{
    int noteAfterMs = 3000;    // a wait longer than this is told to the user once
    int lockTimeoutMs = 15000; // how long another start may hold the decision lock
    int retryPauseMs = 100;    // between attempts at a running copy whose connections are all taken
};

enum class ClaimWait
{
    RunningCopyBusy, // the running copy (process `pid`) has not answered yet
    AnotherStart,    // another start is deciding (process `pid`, 0 when unknown)
};
using ClaimWaitNote = std::function<void(ClaimWait, long long pid)>;

// XDG_RUNTIME_DIR when it is a folder of this user, otherwise a folder of the user's own (mode 0700)
// under the temporary folder; empty when neither can be had. Needs no QCoreApplication.
QString handoffRuntimeFolder();

// The data folder as the socket's name holds it: the canonical path, also for a folder (or its parents)
// not made yet, so every spelling of one folder names one running copy.
QString canonicalDataFolder(const QString &dataFolder);

// Hands `request` to the running copy of the program made of `programFiles` on `dataFolder`, or makes
// this process that running copy. A socket left by a copy that was killed is taken over. `note` is
// called once when the wait has taken longer than timing.noteAfterMs. Needs no QCoreApplication.
InstanceClaim claimOrForward(const QStringList &programFiles, const QString &dataFolder,
                             const HandoffRequest &request, const ClaimTiming &timing = {},
                             const ClaimWaitNote &note = {});

// The files whose bytes make the program identity: the launcher and the window module beside it.
QStringList programFiles(const QString &launcher);

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long long peerUserId(int fd);

} // namespace pelvo
