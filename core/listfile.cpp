#include "listfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

namespace pelvo {

namespace {

// Windows-1250 through Qt's converter (ICU). Every byte decodes to exactly one UTF-16 unit (the five
// undefined bytes to the C1 controls U+0081.. as Windows does), so any bytes read can be written back
// unchanged. Encoding goes through the reverse of that table, because the ICU encoder writes 0x1A for a
// character Windows-1250 cannot hold; here such a character (a surrogate pair counts as one) becomes '?'.
QString decodeWindows1250(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

const QHash<char16_t, char> &windows1250EncodeTable()
{
    static const QHash<char16_t, char> table = [] {
        QByteArray high;
        for (int b = 0x80; b <= 0xff; ++b)
            high.append(char(b));
        const QString chars = decodeWindows1250(high);
        QHash<char16_t, char> t;
        if (chars.size() == high.size()) {
            for (int i = 0; i < chars.size(); ++i)
                if (chars.at(i) != QChar::ReplacementCharacter) t.insert(chars.at(i).unicode(), high.at(i));
        }
        return t;
    }();
    return table;
}

void appendWindows1250(QByteArray &out, const QString &text)
{
    const auto &table = windows1250EncodeTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        const auto it = table.constFind(c);
        out.append(it == table.constEnd() ? '?' : it.value());
    }
}

} // namespace

QStringList readListFile(const QString &path)
{
    QStringList lines;
    if (path.isEmpty()) return lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const QString text = decodeWindows1250(file.readAll());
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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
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
