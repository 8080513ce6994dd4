#pragma once
// The program's plain-text list files: one entry per line, Windows-1250, CR LF.

#include <QString>
#include <QStringList>

namespace pelvo {

// All lines of the file in order (CR LF, LF or CR ends a line; a missing final line break is fine;
// a final empty line after the last break is not an entry). A missing or unreadable file is an empty list.
// Bytes that are not valid text never fail the read. Empty lines inside the file are kept.
QStringList readListFile(const QString &path);

// Replace the file atomically with the lines, each ended by CR LF. False and *error on failure.
bool writeListFile(const QString &path, const QStringList &lines, QString *error = nullptr);

// Empty list: delete the file when it exists; otherwise writeListFile. False and *error on failure.
bool writeOrDeleteListFile(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace pelvo
