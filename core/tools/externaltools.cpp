/*
 * Works on paths, settings and message texts for launching other programs, keeping no state
 * between calls. A stored editor setting is first reduced to a usable name or an empty text, and a
 * file chosen by hand is tested for being runnable. Selected text becomes a path through
 * fajlFizikaihely(), with the document's folder as the base.
 */
#include "externaltools.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelvo {

QString imageEditorQuestion()
{
    return QStringLiteral("Nem adtál még meg képszerkesztő programot!\r\n\r\n"
                          "Szeretnéd most beállítani ezt a szolgáltatást?");
}

QString configuredImageEditor(const QString &stored)
{
    if (stored.compare(QLatin1String("pbrush.exe"), Qt::CaseInsensitive) != 0) return stored;
    // An empty result from the PATH search makes the default count as unset; other stored values
    // are passed on untested.
    return QStandardPaths::findExecutable(stored).isEmpty() ? QString() : stored;
}

QString programFileFilter()
{
    return QStringLiteral("Minden állomány (*)|*");
}

bool isRunnableProgram(const QString &path)
{
    // A folder can carry the execute permission too, so isFile() is needed beside isExecutable().
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString notAProgramMessage(const QString &path)
{
    return QStringLiteral("A választott állomány nem futtatható program:\r\n") +
           QDir::toNativeSeparators(path);
}

QString programNotStartedMessage(const QString &program)
{
    return QStringLiteral("A következő program nem található, vagy nem indítható el:\r\n") +
           QDir::toNativeSeparators(program) +
           QStringLiteral("\r\n\r\nA képszerkesztő programot a Programbeállítások \"Program\" lapján "
                          "adhatod meg.");
}

QString selectedImagePath(const QString &selection, const QString &documentFolder)
{
    return fajlFizikaihely(selection, documentFolder);
}

QString workingFolder(const QString &selection, const QString &documentFolder)
{
    QString text = fajlPerAtiras(selection, QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    // "img/a.png" is cut to "img/"; a bare "a.png" leaves an empty text.
    text = slash < 0 ? QString() : text.left(slash + 1);
    // fajlFizikaihely gives the document's folder for an empty text and keeps an absolute path.
    QString folder = QDir::cleanPath(fajlFizikaihely(text, documentFolder));
    // cleanPath() drops a trailing slash except on the root, so the test keeps "/" from becoming
    // "//".
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace pelvo
