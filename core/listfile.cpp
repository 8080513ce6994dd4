/*
 * Reads and writes lists of lines, choosing between Windows-1250 and UTF-8 by the content. The
 * leading byte order mark is the only sign of the choice, so decodeList and listFileBytes have to
 * agree on it. Writing goes through an atomic replacement of the whole file.
 */
#include "listfile.h"

#include "atomicfile.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace pelvo {

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

QString decodeList(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8.decode(QByteArrayView(bytes).sliced(Utf8Bom.size()));
        if (!utf8.hasError()) return text;
        // Not UTF-8 after all: an old list whose first line began with the same three letters.
    }
    return fromWindows1250(bytes);
}

QByteArray encodeList(const QStringList &lines, bool utf8)
{
    QByteArray bytes;
    qsizetype total = 0;
    // Two more for each line's CR LF. The sum is exact for Windows-1250, at one byte a character;
    // UTF-8 may need more, and the array then grows.
    for (const QString &line : lines)
        total += line.size() + 2;
    bytes.reserve(total);
    for (const QString &line : lines) {
        bytes.append(utf8 ? line.toUtf8() : toWindows1250(line));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

} // namespace

QStringList readListFile(const QString &path)
{
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return listFileLines(file.readAll());
}

QStringList listFileLines(const QByteArray &bytes)
{
    QStringList lines;
    const QString text = decodeList(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break: "a\r\nb" gives two entries, and without this skip an empty
        // one would stand between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start)); // last line without a final line break
    return lines;
}

bool writeListFile(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, listFileBytes(lines), error);
}

QByteArray listFileBytes(const QStringList &lines)
{
    const bool fits =
        std::all_of(lines.cbegin(), lines.cend(), [](const QString &l) { return fitsWindows1250(l); });
    QByteArray bytes;
    // A list that begins with "ď»ż" fits Windows-1250 but encodes to the bytes EF BB BF, so it is
    // encoded again below as UTF-8.
    if (fits) bytes = encodeList(lines, false);
    // The byte order mark also marks a Windows-1250 list that would begin with its three bytes, so that
    // the reader cannot mistake one for the other.
    if (!fits || bytes.startsWith(Utf8Bom)) bytes = Utf8Bom.toByteArray() + encodeList(lines, true);
    return bytes;
}

bool writeOrDeleteListFile(const QString &path, const QStringList &lines, QString *error)
{
    if (!lines.isEmpty()) return writeListFile(path, lines, error);
    const QFileInfo info(path);
    // exists() follows a link, so a link whose target is gone needs the second test to be deleted
    // as well. Nothing to delete counts as success.
    if (!info.exists() && !info.isSymLink()) return true;
    QFile file(path);
    if (!file.remove()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace pelvo
