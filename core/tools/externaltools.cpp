#include "externaltools.h"

#include "paths.h"

#include <QDir>

namespace pelvo {

QString imageEditorQuestion()
{
    return QStringLiteral("Nem adtál még meg képszerkesztő programot!\r\n\r\n"
                          "Szeretnéd most beállítani ezt a szolgáltatást?");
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
    text = slash < 0 ? QString() : text.left(slash + 1);
    // fajlFizikaihely gives the document's folder for an empty text and keeps an absolute path.
    QString folder = QDir::cleanPath(fajlFizikaihely(text, documentFolder));
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace pelvo
