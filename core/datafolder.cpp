/*
 * Chooses the folder for the program's data and makes it and its subfolders. The environment
 * variable wins over the program's folder, and the per-user location is the last choice.
 */
#include "datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelvo {

static QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QString dataFolderFor(const QString &programFolder)
{
    const QString fromEnv = qEnvironmentVariable("PELVO_DATA_DIR");
    // A relative path in the variable counts from the current directory of the process.
    if (!fromEnv.isEmpty()) return withSlash(QDir(fromEnv).absolutePath());
    if (QFileInfo(programFolder).isWritable()) return withSlash(programFolder);
    // The program's application data location (its name is html-pelvo, with no organisation).
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/html-pelvo"));
}

QString resolveDataFolder()
{
    const QString folder = dataFolderFor(QCoreApplication::applicationDirPath());
    QDir().mkpath(folder);
    return folder;
}

bool ensureDataSubfolders(const QString &dataFolder)
{
    bool ok = true;
    // mkpath() stands before `&& ok`, so the remaining folders are still tried after one has
    // failed.
    for (const char *name : {"Adatok", "JavaScript", "Sablonok", "Webhelyek"})
        ok = QDir().mkpath(dataFolder + QLatin1String(name)) && ok;
    return ok;
}

} // namespace pelvo
