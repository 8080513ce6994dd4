#include "filestamp.h"

#include "filecheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace pelvo {

FileStamp FileStamp::stat(const QString &path)
{
    FileStamp s;
    const QFileInfo info(path);
    if (!info.exists()) return s;
    s.exists = true;
    s.size = info.size();
    s.modified = info.lastModified();
    s.metadataChanged = info.metadataChangeTime();
    return s;
}

FileStamp FileStamp::take(const QString &path)
{
    FileStamp s = stat(path);
    if (s.exists && s.size <= HashLimit) s.hash = contentHash(path);
    return s;
}

QByteArray contentHash(const QString &path)
{
    QFile file;
    if (!openReadableFile(file, path).ok()) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file)) return {};
    return hash.result();
}

DiskChange compareWithDisk(const FileStamp &known, const QString &path, FileStamp *now)
{
    *now = FileStamp::stat(path);
    if (!now->exists) return known.exists ? DiskChange::Deleted : DiskChange::None;
    if (!known.exists || now->size != known.size) return DiskChange::Changed;
    if (now->sameStat(known)) {
        now->hash = known.hash;
        return DiskChange::None;
    }
    if (!known.hash.isEmpty()) {
        // The times moved: only the bytes can tell a touch from a rewrite of the same length.
        now->hash = now->size <= FileStamp::HashLimit ? contentHash(path) : QByteArray();
        return now->hash == known.hash ? DiskChange::None : DiskChange::Changed;
    }
    // Too large to hash: a new modification time means new content; a new inode time alone (permissions,
    // a copy that kept the time) does not.
    return now->modified != known.modified ? DiskChange::Changed : DiskChange::None;
}

} // namespace pelvo
