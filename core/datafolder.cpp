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

QString resolveDataFolder()
{
    const QString fromEnv = qEnvironmentVariable("PELVO_DATA_DIR");
    if (!fromEnv.isEmpty()) {
        QDir().mkpath(fromEnv);
        return withSlash(QDir(fromEnv).absolutePath());
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(exeDir).isWritable()) return withSlash(exeDir);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return withSlash(user);
}

bool ensureDataSubfolders(const QString &dataFolder)
{
    bool ok = true;
    for (const char *name : {"Adatok", "JavaScript", "Sablonok", "Webhelyek"})
        ok = QDir().mkpath(dataFolder + QLatin1String(name)) && ok;
    return ok;
}

} // namespace pelvo
