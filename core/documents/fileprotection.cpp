/*
 * Reads and changes a file's write bits, with storedPermissions() as the starting point for both
 * the query and the change.
 */
#include "fileprotection.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>

namespace pelvo {

namespace {
constexpr QFileDevice::Permissions AllWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
}

bool isWriteProtected(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !(storedPermissions(path) & QFileDevice::WriteOwner);
}

bool setWriteProtected(const QString &path, bool on, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("Nincs ilyen állomány: ") + path;
        return false;
    }
    const QFileDevice::Permissions stored = storedPermissions(path);
    // Cleared group and other bits are not remembered: rw-rw-r-- becomes r--r--r-- when protected,
    // then rw-r--r-- when lifted.
    const QFileDevice::Permissions wanted = on ? stored & ~AllWriteBits : stored | QFileDevice::WriteOwner;
    // Nothing to change counts as success, and the inode's change time stays as it was.
    if (wanted == stored) return true;
    QFile file(path);
    if (file.setPermissions(wanted)) return true;
    if (error) *error = file.errorString();
    return false;
}

} // namespace pelvo
