#pragma once
// The program's plain-text list files: one entry per line, Windows-1250, CR LF. A list that Windows-1250
// cannot hold (a path with Cyrillic letters, say) is kept whole as UTF-8 with a byte order mark instead.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pelvo {

// All lines of the file in order (CR LF, LF or CR ends a line; a missing final line break is fine;
// a final empty line after the last break is not an entry). A missing or unreadable file is an empty list.
// Bytes that are not valid text never fail the read. Empty lines inside the file are kept.
// A UTF-8 byte order mark followed by valid UTF-8 means UTF-8; anything else is Windows-1250.
QStringList readListFile(const QString &path);
// The same for bytes already read.
QStringList listFileLines(const QByteArray &bytes);

// Replace the file atomically with the lines, each ended by CR LF: Windows-1250 when every line fits it,
// otherwise UTF-8 with a byte order mark. False and *error on failure.
bool writeListFile(const QString &path, const QStringList &lines, QString *error = nullptr);
// The bytes writeListFile writes.
QByteArray listFileBytes(const QStringList &lines);

// Empty list: delete the file when it exists; otherwise writeListFile. False and *error on failure.
bool writeOrDeleteListFile(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace pelvo
