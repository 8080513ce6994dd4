#pragma once
// Where the program keeps its data: the executable's folder (portable), another folder named by
// PELVO_DATA_DIR, or the per-user data location when the executable's folder is not writable.

#include <QString>

namespace pelvo {

// Always ends in '/'. Needs a QCoreApplication.
QString resolveDataFolder();

// Make the four folders the program keeps under the data folder. False when one cannot be made.
bool ensureDataSubfolders(const QString &dataFolder);

} // namespace pelvo
