#pragma once
// How a document's file is written: the decisions about links, permissions and read-only files that
// every save of a document goes through before the atomic write.

#include <QByteArray>
#include <QString>

namespace pelvo {

// Write bytes to a document's path atomically: a symbolic link stays a link and its final target is
// written, permission bits are kept, a read-only file is refused. False and *error (the platform's
// message) on failure; the old file is then intact and no temporary file is left.
bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace pelvo
