#pragma once
// Every file the program writes goes through here: a failed write leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace pelvo {

// Replace `path` with `bytes` through a temporary file and a rename. False and *error (the platform's
// message) on failure; *openFailed tells a file that could not even be created from a failed write.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         bool *openFailed = nullptr);

} // namespace pelvo
