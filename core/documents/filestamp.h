#pragma once
// What the program last knew of a document's file on disk, and whether the file has been changed since by
// another program. A stamp is cheap to take (one stat); the content is hashed only for files small enough
// to read at once, so that a touch or a rewrite with the same bytes is not taken for a change.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pelvo {

struct FileStamp
{
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    // The inode's change time: a new file renamed over the old one, or new permissions, move it.
    QDateTime metadataChanged;
    QByteArray hash; // of the content; empty when the file was too large to hash or could not be read

    // Files up to this size are hashed.
    static constexpr qint64 HashLimit = 2 * 1024 * 1024;

    // The state of `path` now (the symbolic links followed), with the content's hash when it is small.
    static FileStamp take(const QString &path);
    // Size and times only.
    static FileStamp stat(const QString &path);

    // Size and times are the same (the hash is not compared).
    bool sameStat(const FileStamp &other) const
    {
        return exists == other.exists && size == other.size && modified == other.modified &&
               metadataChanged == other.metadataChanged;
    }
};

// The hash FileStamp keeps of a regular file's content; empty for anything else or a read error.
QByteArray contentHash(const QString &path);

enum class DiskChange
{
    None,    // the content is what it was (a touch, a rewrite of the same bytes, new permissions)
    Changed, // new content, or a file where there was none
    Deleted, // the file is gone
};

// How the file at `path` differs from `known`. *now receives the file's state, to be kept as the new
// `known` when the answer is None (its hash is computed only when the times alone cannot tell).
DiskChange compareWithDisk(const FileStamp &known, const QString &path, FileStamp *now);

} // namespace pelvo
