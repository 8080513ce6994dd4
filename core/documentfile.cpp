#include "documentfile.h"

#include "atomicfile.h"

#include <QFileInfo>

#include <cerrno>

namespace pelvo {

bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // A symbolic link stays a link: its final target is written.
    QString target = path;
    for (int hops = 0; hops < 32; ++hops) {
        const QFileInfo link(target);
        if (!link.isSymLink()) break;
        target = link.symLinkTarget();
    }
    const QFileInfo existing(target);
    const bool exists = existing.exists();
    if (exists && !existing.isWritable()) {
        // A read-only file stays as it is (writing it in place would fail the same way).
        if (error) *error = qt_error_string(EACCES);
        return false;
    }
    return writeFileAtomically(target, bytes, error, nullptr,
                               exists ? std::optional(storedPermissions(target)) : std::nullopt);
}

} // namespace pelvo
