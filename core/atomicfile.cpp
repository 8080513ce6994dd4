/*
 * Saves bytes through QSaveFile, whose commit puts the finished file in place, and reads back
 * permission bits fit for storing.
 */
#include "atomicfile.h"

#include <QFile>
#include <QSaveFile>

namespace pelvo {

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error, bool *openFailed,
                         std::optional<QFileDevice::Permissions> permissions)
{
    // Set first, so the caller gets a definite value on every path.
    if (openFailed) *openFailed = false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (openFailed) *openFailed = true;
        if (error) *error = file.errorString();
        return false;
    }
    if (permissions) file.setPermissions(*permissions);
    // A short write counts as a failure too.
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Writing can still fail here, so success is reported only after the commit.
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

QFileDevice::Permissions storedPermissions(const QString &path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace pelvo
