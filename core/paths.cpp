#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <limits>

namespace pelvo {

namespace {

// Separators of a folder part. Qt spells paths with '/' on every platform; on Windows a typed path may also
// use '\' and a drive ("C:name") ends at its ':'. On Linux '\' and ':' are ordinary file name characters.
bool isFolderSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'/' || c == u'\\' || c == u':';
#else
    return c == u'/';
#endif
}

// Index of the last separator, -1 when there is none.
qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isFolderSeparator(path.at(i))) return i;
    return -1;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString crLfLines(std::initializer_list<const char16_t *> lines)
{
    QString text;
    for (const char16_t *line : lines) {
        text += QString::fromUtf16(line);
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

TypeCode typeCodeForPath(const QString &path)
{
    const QString name = path.mid(lastSeparator(path) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return TypeOther;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext == u"html" || ext == u"htm") return TypeHtml;
    if (ext == u"js") return TypeJavaScript;
    if (ext == u"php" || ext == u"php3" || ext == u"phtml" || ext == u"inc") return TypePhp;
    if (ext == u"css") return TypeCss;
    if (ext == u"java") return TypeJava;
    if (ext == u"xml") return TypeXml;
    if (ext == u"tbl") return TypeTable;
    return TypeOther;
}

QString testFileName(const QString &stored, int typeCode)
{
    QString extension;
    switch (typeCode) {
    case TypePhp:
        extension = QStringLiteral("php");
        break;
    case TypeJava:
        extension = QStringLiteral("java");
        break;
    case TypeXml:
        extension = QStringLiteral("xml");
        break;
    default:
        extension = QStringLiteral("html");
        break;
    }
    const qsizetype dot = stored.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? stored : stored.left(dot)) + QLatin1Char('.') + extension;
}

QString htmlUt(bool hasDocument, const QString &documentPath, const QString &dataFolder)
{
    if (!hasDocument) return dataFolder;
    if (documentPath.isEmpty() ||
        (documentPath.contains(QStringLiteral("Névtelen")) && !documentPath.contains(u'.')))
        return dataFolder + QStringLiteral("Webhelyek/");
    const qsizetype sep = lastSeparator(documentPath);
    // A bare name without any folder lies in the current folder. (The original's ExtractFilePath gave an
    // empty folder there and the added backslash turned it into the drive's root; documents always carry
    // full paths, so this never mattered.)
    if (sep < 0) return QStringLiteral("./");
    QString folder = documentPath.left(sep + 1);
    if (folder.back() == u':') // Windows "C:name": the drive's folder
        folder += u'/';
    return folder;
}

QString childMeghajtoja(const QString &folder)
{
    // A drive letter is a letter directly followed by ':' at the start ("C:/..."). Windows names cannot hold
    // ':' elsewhere, so this is "the character before the first ':'" there; on Linux an absolute path
    // begins with '/', so it never fires even when a folder name contains ':'.
    if (folder.size() >= 2 && folder.at(1) == u':' && folder.at(0).isLetter()) return folder.left(1);
    return QString();
}

bool fajlellenorzes(const QString &path)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // A dangling symbolic link also takes the name.
    return info.exists() || info.isSymLink();
}

bool ervenyesFajlNev(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u' ')) return false;
    static const QString forbidden = QStringLiteral("<>/\\:*?\"|");
    for (QChar c : name)
        if (forbidden.contains(c)) return false;
    return true;
}

QString fajlFizikaihely(const QString &reference, const QString &folder)
{
    if (reference.isEmpty()) return folder;
    QString result = reference;
    result.replace(u'\\', u'/');
    // A web address or a path with a drive stays as it is: a ':' in the first segment, as a browser reads
    // a scheme. Further on it is part of a name ("./a:b.html", "kepek/a:b.png").
    const qsizetype colon = result.indexOf(u':');
    if (colon >= 0 && !QStringView(result).left(colon).contains(u'/')) return result;
    if (result.startsWith(u'/')) {
        // Absolute: on Windows it lies on the drive of the document's folder.
        const QString drive = childMeghajtoja(folder);
        return drive.isEmpty() ? result : drive + u':' + result;
    }
    return folder + result;
}

QString fajlPerAtiras(const QString &text, QChar from, QChar to)
{
    QString result = text;
    result.replace(from, to);
    return result;
}

std::optional<qint64> szamertekSzovegbol(const QString &text)
{
    if (text.isEmpty()) return -1;
    bool anyDigit = false;
    qint64 value = 0;
    for (QChar c : text) {
        if (!isAsciiDigit(c)) continue;
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - d) / 10) return std::nullopt; // out of range
        value = value * 10 + d;
    }
    if (!anyDigit) return std::nullopt;
    return value;
}

bool konyvtarVizsgal(const QString &dataFolder, const QString &name)
{
    const QString path = dataFolder + name;
    if (QFileInfo(path).isDir()) return true;
    if (QDir().mkpath(path) && QFileInfo(path).isDir()) return true;
    // One more attempt at the last level only, as the original did.
    QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

quint64 bin(const QString &digits)
{
    // Shifting left once per character equals adding 2^(n-i) for each '1'. For more than 64 characters
    // the high bits fall off: the result is the value modulo 2^64, i.e. only the last 64 characters count.
    quint64 value = 0;
    for (QChar c : digits)
        value = (value << 1) | (c == u'1' ? 1u : 0u);
    return value;
}

QString canonicalDocumentPath(const QString &path, const QString &base)
{
    if (path.isEmpty()) return QString();
    QString absolute = path;
    if (QFileInfo(path).isRelative()) {
        const QDir baseDir(base.isEmpty() ? QDir::currentPath() : base);
        absolute = baseDir.absoluteFilePath(path);
    }
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    return QDir::cleanPath(absolute);
}

RestoreEntry parseRestoreLine(const QString &line)
{
    RestoreEntry entry;
    qsizetype digits = 0;
    // The line's last character never belongs to the caret index.
    while (digits + 1 < line.size() && isAsciiDigit(line.at(digits)))
        ++digits;
    qint64 caret = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        const int d = line.at(i).unicode() - u'0';
        if (caret > (std::numeric_limits<qint64>::max() - d) / 10) {
            caret = std::numeric_limits<qint64>::max(); // saturates; the caller clamps to the text
            break;
        }
        caret = caret * 10 + d;
    }
    entry.caret = caret;
    entry.path = line.mid(digits);
    return entry;
}

QString defaultHtmlTemplate()
{
    return crLfLines({
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
        u"<!-- Ezt a dokumetumot beállíthatod sablonként az alábbi módon: Állomány menü->Mentés->"
        u"\"Sablonállományként\" -->",
        u"<HTML>",
        u" <HEAD>",
        u"",
        u" </HEAD>",
        u"<BODY>",
        u"",
        u"</BODY>",
        u"</HTML>",
    });
}

QString defaultPhpTemplate()
{
    return crLfLines({
        u"<?php ",
        u"// Ezt a dokumetumot beállíthatod sablonként az alábbi módon: Állomány menü->Mentés->"
        u"\"Sablonállományként\" ",
        u" ",
        u" ",
        u"?>",
    });
}

QString relativeReference(const QString &path, const QString &folder)
{
    if (path.isEmpty() || path.contains(QStringLiteral("://"))) return path;
    QString p = QDir::fromNativeSeparators(path);
#ifdef Q_OS_WIN
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    if (!QDir::isAbsolutePath(p)) return p;
    const QString base = QDir::fromNativeSeparators(folder);
    if (childMeghajtoja(p).compare(childMeghajtoja(base), Qt::CaseInsensitive) != 0)
        return p; // another drive: no relative form exists
    const QString relative = QDir(base).relativeFilePath(p);
    // A name whose first segment holds ':' would read as a scheme ("a:b.html"): "./" keeps it a name.
    const qsizetype colon = relative.indexOf(u':');
    if (colon >= 0 && !QStringView(relative).left(colon).contains(u'/'))
        return QStringLiteral("./") + relative;
    return relative;
}

} // namespace pelvo
