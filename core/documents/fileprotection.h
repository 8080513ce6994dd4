#pragma once
// A document file's write protection ("Írásvédett") on this platform: the owner's write bit, the bit the
// save path looks at before it offers to lift the protection for one save.

#include <QString>

namespace pelvo {

// The file exists and its owner may not write it (whatever this process may do: root writes anyway).
bool isWriteProtected(const QString &path);

// Protecting clears every write bit (owner, group, others); lifting the protection gives the owner the
// write bit back, as the save path does. Only the permission bits change: the file is never renamed,
// moved or rewritten. False and *error when `path` names no file or its bits cannot be set.
bool setWriteProtected(const QString &path, bool on, QString *error = nullptr);

} // namespace pelvo
