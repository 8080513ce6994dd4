#pragma once
// Every file the program writes goes through here: a failed write leaves the old file as it was.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace pelvo {

// Replace `path` with `bytes` through a temporary file and a rename. False and *error (the platform's
// message) on failure; *openFailed tells a file that could not even be created from a failed write.
// `permissions`, when given, are set on the new file before it takes the old one's place.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         bool *openFailed = nullptr,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// The permission bits stored with a file. The "User" bits describe what this process may do (root may
// write anything); written back as owner bits they would turn a read-only file writable.
QFileDevice::Permissions storedPermissions(const QString &path);

} // namespace pelvo
