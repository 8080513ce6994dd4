#pragma once
// Which paths the program reads as files, and what it tells the user when a file cannot be read or
// written. Only regular files (links followed) are read: a FIFO would block the open or the read for
// ever, a device such as /dev/zero would never end, and neither holds a document or a data file.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

namespace pelvo {

enum class ReadProblem
{
    None,
    Missing,      // nothing of that name (or a folder on the way is missing)
    Folder,       // a folder, not a file
    NotRegular,   // a FIFO, a device or a socket
    LinkLoop,     // symbolic links that lead round in a circle
    BrokenLink,   // a symbolic link whose target does not exist
    NoPermission, // this user may not read it (or may not enter its folder)
    Other,        // anything else: `systemMessage` says what
};

struct ReadCheck
{
    ReadProblem problem = ReadProblem::None;
    QString systemMessage; // the platform's words, for ReadProblem::Other
    bool ok() const { return problem == ReadProblem::None; }
};

// What the path is, without opening it: never blocks.
ReadCheck checkReadableFile(const QString &path);

// Opens `file` read-only on `path` only when it is a regular file. Nothing else is opened (a device is
// never touched), and the type is checked again on the opened handle, so a FIFO put in place meanwhile
// is refused too instead of blocking. `file` stays closed on failure.
ReadCheck openReadableFile(QFile &file, const QString &path);

// The whole content of a regular file.
ReadCheck readWholeFile(const QString &path, QByteArray *bytes);

// The Hungarian texts. Each names the file (native separators) and says what the user can do.
QString readProblemReason(const ReadCheck &check);
// "A következő állományt nem tudom megnyitni: ..."
QString cannotOpenMessage(const QString &path, const ReadCheck &check);
// Data files skipped at start-up (settings record, list files), with the reason of each; one box.
// Each entry is the path and its check; empty when the list is.
struct SkippedDataFile
{
    QString path;
    ReadCheck check;
};
QString skippedDataFilesMessage(const QList<SkippedDataFile> &files);

// Why writing `path` failed, found by looking at the path after the failure (the writer only has the
// platform's message), followed by what to do.
QString writeProblemReason(const QString &path, const QString &systemMessage);
// A document that could not be saved.
QString cannotSaveMessage(const QString &path, const QString &systemMessage);
// Any other file the program writes (templates, the settings record, list files).
QString cannotWriteMessage(const QString &path, const QString &systemMessage);

} // namespace pelvo
