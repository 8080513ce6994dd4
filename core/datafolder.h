#pragma once
// Where the program keeps its data: the executable's folder (portable), another folder named by
// PELVO_DATA_DIR, or the per-user data location when the executable's folder is not writable.

#include <QString>

namespace pelvo {

// Always ends in '/'. Needs a QCoreApplication. Makes the folder when it is missing.
QString resolveDataFolder();

// The data folder of the program in `programFolder`, as resolveDataFolder finds it, without making
// anything; needs no QCoreApplication (a later start names its running copy by it).
QString dataFolderFor(const QString &programFolder);

// Make the four folders the program keeps under the data folder. False when one cannot be made.
bool ensureDataSubfolders(const QString &dataFolder);

} // namespace pelvo
