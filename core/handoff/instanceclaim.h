#pragma once
// One running copy per user and program. A later start connects to the running copy's local socket,
// hands it its file names and ends; that is decided before any window exists and needs no more than
// QtCore, so a forwarding start stays small and touches none of the program's files. The socket lies in
// the user's runtime folder, is named from the program identity and the user id, and only the same user
// may use it (socket mode 0600 and the peer's user id checked on both ends).

#include "instancemessage.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace pelvo {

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

// Hands `request` to the running copy of the program made of `programFiles`, or makes this process the
// running copy. A socket left by a copy that was killed is taken over. Needs no QCoreApplication.
InstanceClaim claimOrForward(const QStringList &programFiles, const HandoffRequest &request,
                             int answerTimeoutMs = 10000);

// The files whose bytes make the program identity: the launcher and the window module beside it.
QStringList programFiles(const QString &launcher);

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long long peerUserId(int fd);

} // namespace pelvo
