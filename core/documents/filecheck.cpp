/*
 * Decides whether a path leads to a regular file that can be read, opens it without waiting on a
 * pipe, and words failures in Hungarian. checkReadableFile classifies the path, openReadableFile
 * tests the type again on the opened descriptor, and readWholeFile builds on that. All three
 * answer with a ReadCheck, which the message functions turn into text. For a failed write the
 * reason is worked out afterwards from the state of the path, with the system's own message as the
 * last resort.
 */
#include "filecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelvo {

namespace {

#ifdef Q_OS_UNIX
// `error` is a copy of errno taken at the failing call, which matters because the lstat() below
// may change errno. `native` is the path encoded for system calls, not the display form that the
// function native() makes.
ReadCheck problemFromErrno(int error, const QByteArray &native)
{
    switch (error) {
    case ELOOP:
        return {ReadProblem::LinkLoop, {}};
    case ENOENT:
    case ENOTDIR: {
        // A link whose target is missing still has a name of its own.
        struct stat link;
        // stat() follows links and lstat() does not, so a name that fails the first and passes the
        // second as a link has lost its target. ENOTDIR belongs here as well: a link may lead
        // through something that is not a folder.
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return {ReadProblem::BrokenLink, {}};
        return {ReadProblem::Missing, {}};
    }
    case EACCES:
    case EPERM:
        return {ReadProblem::NoPermission, {}};
    case EISDIR:
        return {ReadProblem::Folder, {}};
    case ENXIO: // a socket, or a device without its driver
    case ENODEV:
        return {ReadProblem::NotRegular, {}};
    default:
        // Of all the problems only this one carries the system's text; the others have fixed
        // wordings.
        return {ReadProblem::Other, qt_error_string(error)};
    }
}

// Both callers pass the mode of what a link leads to, so a symbolic link does not turn up here as
// a type of its own.
ReadCheck checkMode(mode_t mode)
{
    if (S_ISDIR(mode)) return {ReadProblem::Folder, {}};
    if (!S_ISREG(mode)) return {ReadProblem::NotRegular, {}};
    return {};
}
#endif

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

ReadCheck checkReadableFile(const QString &path)
{
    if (path.isEmpty()) return {ReadProblem::Missing, {}};
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0) return problemFromErrno(errno, name);
    // Comes before the access test, so a folder without read permission is reported as a folder
    // and not as a permission problem.
    if (const ReadCheck type = checkMode(st.st_mode); !type.ok()) return type;
    // The effective user decides, as it does for open().
    if (::faccessat(AT_FDCWD, name.constData(), R_OK, AT_EACCESS) != 0) return problemFromErrno(errno, name);
    return {};
#else
    const QFileInfo info(path);
    if (info.isDir()) return {ReadProblem::Folder, {}};
    // exists() follows links, so a link that fails it has no target.
    if (!info.exists()) return {info.isSymLink() ? ReadProblem::BrokenLink : ReadProblem::Missing, {}};
    if (!info.isFile()) return {ReadProblem::NotRegular, {}};
    if (!info.isReadable()) return {ReadProblem::NoPermission, {}};
    return {};
#endif
}

// The file is judged twice, by name before opening and by descriptor afterwards, because the name
// may lead elsewhere by then. On success `file` is open and owns the descriptor. It must arrive
// closed, since it is given a new name here.
ReadCheck openReadableFile(QFile &file, const QString &path)
{
    // Looked at first, so that no device is ever opened (opening one may already act on it).
    if (const ReadCheck check = checkReadableFile(path); !check.ok()) return check;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: a FIFO put in place since the check opens at once instead of waiting for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return problemFromErrno(errno, name);
    struct stat st;
    ReadCheck check;
    // Asks about the descriptor and not the name, so the answer concerns the very file that will
    // be read.
    if (::fstat(fd, &st) != 0)
        check = {ReadProblem::Other, qt_error_string(errno)};
    else
        check = checkMode(st.st_mode);
    // A regular file reads the same either way; blocking reads keep QFile's usual behaviour.
    if (check.ok()) {
        // F_SETFL replaces the whole set of changeable flags, so the current ones are fetched
        // first and just O_NONBLOCK is cleared.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
            check = {ReadProblem::Other, qt_error_string(errno)};
    }
    if (!check.ok()) {
        ::close(fd);
        return check;
    }
    file.setFileName(path);
    // From here on the QFile closes the descriptor. Until this succeeds, each failing way out has
    // to close it by hand or it would leak.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {ReadProblem::Other, file.errorString()};
    }
    return {};
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) return {ReadProblem::Other, file.errorString()};
    return {};
#endif
}

ReadCheck readWholeFile(const QString &path, QByteArray *bytes)
{
    QFile file;
    if (const ReadCheck check = openReadableFile(file, path); !check.ok()) return check;
    // Held in a local until the error test, so `*bytes` is untouched when reading breaks off
    // midway. readAll() cannot signal a failure through its result, hence the look at error().
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) return {ReadProblem::Other, file.errorString()};
    *bytes = std::move(content);
    return {};
}

// Without a default branch a compiler can warn when a new ReadProblem has no wording here;
// skippedDataFilesMessage has a switch of its own that needs the same addition.
QString readProblemReason(const ReadCheck &check)
{
    switch (check.problem) {
    case ReadProblem::None:
        return {};
    case ReadProblem::Missing:
        return QStringLiteral("Az állomány nem található. Ellenőrizd a nevét és a helyét!");
    case ReadProblem::Folder:
        return QStringLiteral("Ez egy könyvtár, nem állomány. Válassz egy állományt a könyvtáron belül!");
    case ReadProblem::NotRegular:
        return QStringLiteral("Ez nem közönséges állomány, hanem eszköz, csővezeték (FIFO) vagy foglalat "
                              "(socket), ezért nem olvasom be. Csak közönséges állományt nyiss meg!");
    case ReadProblem::LinkLoop:
        return QStringLiteral("Ez egy szimbolikus hivatkozás, amely körbe mutat (hivatkozási hurok). Javítsd "
                              "ki vagy töröld a hivatkozást!");
    case ReadProblem::BrokenLink:
        return QStringLiteral("Ez egy szimbolikus hivatkozás, amely nem létező állományra mutat. Javítsd ki "
                              "vagy töröld a hivatkozást!");
    case ReadProblem::NoPermission:
        return QStringLiteral("Nincs jogod olvasni ezt az állományt (vagy belépni a könyvtárába). Kérj "
                              "olvasási jogot, vagy másold az állományt olyan helyre, ahol olvashatod!");
    case ReadProblem::Other:
        return QStringLiteral("A rendszer hibaüzenete: %1\r\nEllenőrizd, hogy az állomány elérhető-e, majd "
                              "próbáld újra!")
            .arg(check.systemMessage);
    }
    return {};
}

QString cannotOpenMessage(const QString &path, const ReadCheck &check)
{
    return QStringLiteral("A következő állományt nem tudom megnyitni:\r\n") + native(path) +
           QStringLiteral("\r\n\r\n") + readProblemReason(check);
}

// Gives each file one line with its quoted path and a short reason, in place of the full sentences
// of readProblemReason. An empty list gives an empty text.
QString skippedDataFilesMessage(const QList<SkippedDataFile> &files)
{
    if (files.isEmpty()) return {};
    QString text = QStringLiteral(
        "A következő adatállományokat nem tudtam beolvasni, ezért a program nélkülük indult el:");
    for (const SkippedDataFile &file : files) {
        QString reason;
        switch (file.check.problem) {
        case ReadProblem::Folder:
            reason = QStringLiteral("könyvtár, nem állomány");
            break;
        case ReadProblem::NotRegular:
            reason = QStringLiteral("nem közönséges állomány (eszköz, csővezeték vagy foglalat)");
            break;
        case ReadProblem::LinkLoop:
            reason = QStringLiteral("körbe mutató szimbolikus hivatkozás");
            break;
        case ReadProblem::BrokenLink:
            reason = QStringLiteral("nem létező állományra mutató szimbolikus hivatkozás");
            break;
        case ReadProblem::NoPermission:
            reason = QStringLiteral("nincs jogod olvasni");
            break;
        case ReadProblem::Missing:
            reason = QStringLiteral("nem található");
            break;
        case ReadProblem::Other:
        case ReadProblem::None:
            reason = file.check.systemMessage;
            break;
        }
        text += QStringLiteral("\r\n\"") + native(file.path) + QStringLiteral("\": ") + reason;
    }
    text += QStringLiteral("\r\n\r\nTöröld vagy nevezd át ezeket, hogy a program kilépéskor menteni tudja a "
                           "beállításait és a listáit!");
    return text;
}

// Looks for the cause in the path as it is now, after the write has failed. The order matters:
// first a folder in the file's place, then a missing or blocked parent, then access rights.
// `systemMessage` is used when none of these explains the failure.
QString writeProblemReason(const QString &path, const QString &systemMessage)
{
    // A symbolic link is written through to its final target.
    QString target = path;
    // Follows links as writeDocumentFile does; otherwise the reason could describe the link's own
    // folder instead of the one written to.
    for (int hops = 0; hops < 32; ++hops) {
        const QFileInfo link(target);
        if (!link.isSymLink()) break;
        target = link.symLinkTarget();
    }
    const QFileInfo info(target);
    if (info.isDir())
        return QStringLiteral("Ilyen nevű könyvtár van már a helyén. Válassz másik nevet, vagy nevezd át a "
                              "könyvtárat!");
    const QString folder = info.absolutePath();
    // The nearest part of the path that exists tells a missing folder from a file in the way.
    QString existing = folder;
    // Climbs until something exists. For "/home/a/b/c.txt" with just "/home" present it tries
    // "/home/a/b", "/home/a" and "/home"; that is a folder, but not the wanted one, so the folder
    // is reported missing. Were "/home/a" a file, the climb would stop there and the message would
    // name it.
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).absolutePath();
        // The parent of a root is the root itself, so without this test a path with no existing
        // part would loop forever.
        if (up == existing) break;
        existing = up;
    }
    if (QFileInfo::exists(existing) && !QFileInfo(existing).isDir())
        return QStringLiteral("Az útvonal egyik tagja (\"%1\") nem könyvtár, hanem állomány. Válassz másik "
                              "helyet!")
            .arg(native(existing));
    if (existing != folder)
        return QStringLiteral("A könyvtár, amelybe írnám, nem létezik. Hozd létre, vagy válassz másik "
                              "helyet!");
#ifdef Q_OS_UNIX
    // Gives 0 when access is granted, else the errno that tells why not.
    const auto refused = [](const QString &p, int mode) -> int {
        return ::faccessat(AT_FDCWD, QFile::encodeName(p).constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
    };
    // Making or replacing a file needs write and search rights on its folder. The file itself is
    // asked about when the folder passes and the file exists, so a read-only file in a writable
    // folder is found too.
    int error = refused(folder, W_OK | X_OK);
    if (!error && info.exists()) error = refused(target, W_OK);
    // Codes other than these three fall through to the general message at the end.
    if (error == EROFS)
        return QStringLiteral("A könyvtár csak olvasható adathordozón van. Válassz másik helyet!");
    if (error == EACCES || error == EPERM)
        return QStringLiteral("Nincs jogod írni ebbe a könyvtárba vagy ezt az állományt. Kérj írási jogot, "
                              "vagy válassz másik helyet!");
#else
    if (!QFileInfo(folder).isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("Nincs jogod írni ebbe a könyvtárba vagy ezt az állományt. Kérj írási jogot, "
                              "vagy válassz másik helyet!");
#endif
    return QStringLiteral(
               "A rendszer hibaüzenete: %1\r\nEllenőrizd, hogy van-e elég szabad hely, és hogy más "
               "program nem tartja-e lefoglalva az állományt, majd próbáld újra!")
        .arg(systemMessage);
}

QString cannotSaveMessage(const QString &path, const QString &systemMessage)
{
    return QStringLiteral("Nem sikerült menteni az állományt!\r\n") + native(path) +
           QStringLiteral("\r\n\r\n") + writeProblemReason(path, systemMessage);
}

QString cannotWriteMessage(const QString &path, const QString &systemMessage)
{
    return QStringLiteral("Nem sikerült írni a következő állományt:\r\n") + native(path) +
           QStringLiteral("\r\n\r\n") + writeProblemReason(path, systemMessage);
}

} // namespace pelvo
