#include "filesearch.h"

#include "filecheck.h"
#include "textcodec.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pelvo {

namespace {

constexpr int LineTextLimit = 300;
constexpr qsizetype BinaryProbe = 8192;

} // namespace

QList<QRegularExpression> namePatternList(const QString &patterns)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QList<QRegularExpression> list;
    for (const QString &p : patterns.split(separators, Qt::SkipEmptyParts))
        list << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                   QRegularExpression::CaseInsensitiveOption);
    return list;
}

bool nameMatches(const QString &fileName, const QList<QRegularExpression> &patterns)
{
    if (patterns.isEmpty()) return true;
    for (const QRegularExpression &re : patterns)
        if (re.match(fileName).hasMatch()) return true;
    return false;
}

QList<FileSearchHit> searchBytes(const QByteArray &bytes, const QString &path, const QString &text,
                                 bool caseSensitive, const std::atomic<bool> *stop)
{
    QList<FileSearchHit> hits;
    if (text.isEmpty() || bytes.left(BinaryProbe).contains('\0')) return hits;
    const TextFormat format = detectFormat(bytes);
    // Every line end in the format's style: CR LF, LF and a lone CR each end one line, as in the editor.
    const QByteArray utf8 = convertLineEnds(decodeToUtf8(bytes, format), LineEnd::Lf);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QByteArray needleUtf8 = text.toUtf8();
    int lineNumber = 0;
    qsizetype start = 0;
    while (start <= utf8.size()) {
        ++lineNumber;
        if (stop && lineNumber % 4096 == 0 && stop->load()) break;
        qsizetype end = utf8.indexOf('\n', start);
        if (end < 0) end = utf8.size();
        const QByteArrayView lineBytes(utf8.constData() + start, end - start);
        // A case-sensitive search of an ASCII needle can skip lines by their bytes alone.
        const bool maybe = !caseSensitive || lineBytes.contains(QByteArrayView(needleUtf8));
        if (maybe) {
            const QString line = QString::fromUtf8(lineBytes);
            for (qsizetype at = line.indexOf(text, 0, cs); at >= 0;
                 at = line.indexOf(text, at + text.size(), cs)) {
                FileSearchHit hit;
                hit.path = path;
                hit.line = lineNumber;
                hit.column = int(at);
                hit.length = int(text.size());
                hit.lineText =
                    line.size() > LineTextLimit ? line.left(LineTextLimit) + QStringLiteral("…") : line;
                hits << hit;
            }
        }
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return hits;
}

void FileSearch::run(const FileSearchQuery &query)
{
    m_stop = false;
    const QList<QRegularExpression> patterns = namePatternList(query.namePatterns);
    // Links to folders are not followed: a link back up the tree would never end.
    QDirIterator it(query.folder, QDir::Files | QDir::NoDotAndDotDot,
                    query.subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    int searched = 0;
    while (it.hasNext()) {
        if (m_stop) break;
        const QString path = it.next();
        if (!nameMatches(it.fileName(), patterns)) continue;
        ++searched;
        if (searched % 16 == 1) emit progress(searched, path);
        if (query.text.isEmpty()) {
            // A FIFO or a device is listed by its name but never opened.
            if (checkReadableFile(path).ok()) emit hitsFound({FileSearchHit{path, 0, 0, 0, QString()}});
            continue;
        }
        // Only regular files are opened (a FIFO would block the search for ever).
        QFile file;
        if (!openReadableFile(file, path).ok() || file.size() > MaxSearchedFileSize) continue;
        const QByteArray bytes = file.readAll();
        const QList<FileSearchHit> hits = searchBytes(bytes, path, query.text, query.caseSensitive, &m_stop);
        if (!hits.isEmpty()) emit hitsFound(hits);
    }
    emit finished(searched, m_stop.load());
}

} // namespace pelvo
