#include "listfile.h"

#include "atomicfile.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>

namespace pelvo {

namespace {

void appendWindows1250(QByteArray &out, const QString &text)
{
    out.append(toWindows1250(text));
}

} // namespace

QStringList readListFile(const QString &path)
{
    QStringList lines;
    if (path.isEmpty()) return lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QString text = fromWindows1250(file.readAll());
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start)); // last line without a final line break
    return lines;
}

bool writeListFile(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    bytes.reserve(total);
    for (const QString &line : lines) {
        appendWindows1250(bytes, line);
        bytes.append("\r\n", 2);
    }

    return writeFileAtomically(path, bytes, error);
}

bool writeOrDeleteListFile(const QString &path, const QStringList &lines, QString *error)
{
    if (!lines.isEmpty()) return writeListFile(path, lines, error);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    QFile file(path);
    if (!file.remove()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pelvo
