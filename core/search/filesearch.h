#pragma once
// Searching the files under a folder for a text: which files a name pattern takes, how a file's bytes are
// read (the encoding detected as when a document is opened), and the hits with their line numbers. The
// search runs on a worker thread and can be stopped between files and within a long file.

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <atomic>

namespace pelvo {

struct FileSearchQuery
{
    QString folder;       // searched with its subfolders
    QString namePatterns; // "*.html; *.htm" (';', ',' or blanks between); empty means every file
    QString text;         // empty: every file the pattern takes is a hit (line 0)
    bool caseSensitive = false;
    bool subfolders = true;
};

struct FileSearchHit
{
    QString path;     // absolute, '/' separators
    int line = 0;     // counted from 1; 0 for a file found by its name alone
    int column = 0;   // the match's start in the line, in UTF-16 code units of the decoded line
    int length = 0;   // the match's length, likewise
    QString lineText; // the line (cut to a readable length)
    bool operator==(const FileSearchHit &) const = default;
};

// The name patterns as wildcard expressions matched against a file name, without regard to letter case.
QList<QRegularExpression> namePatternList(const QString &patterns);
bool nameMatches(const QString &fileName, const QList<QRegularExpression> &patterns);

// The hits of `text` in one file's bytes, in order; a file with a NUL byte in its first 8 KB counts as
// binary and gives none. `stop` is looked at every few thousand lines.
QList<FileSearchHit> searchBytes(const QByteArray &bytes, const QString &path, const QString &text,
                                 bool caseSensitive, const std::atomic<bool> *stop = nullptr);

// Files larger than this are skipped (their size is reported as skipped).
constexpr qint64 MaxSearchedFileSize = 256LL * 1024 * 1024;

// The search of a folder, run on the thread the object lives on (start() through a queued call).
class FileSearch : public QObject
{
    Q_OBJECT
public:
    explicit FileSearch(QObject *parent = nullptr) : QObject(parent) {}

    // Runs the whole search and emits as it goes; returns when done or stopped.
    Q_INVOKABLE void run(const pelvo::FileSearchQuery &query);
    // Thread-safe: the running search ends at the next check.
    void stop() { m_stop = true; }

signals:
    // After every few files: files looked at so far and the one being read.
    void progress(int filesSearched, const QString &current);
    // The hits of one file.
    void hitsFound(const QList<pelvo::FileSearchHit> &hits);
    void finished(int filesSearched, bool stopped);

private:
    std::atomic<bool> m_stop{false};
};

} // namespace pelvo

Q_DECLARE_METATYPE(pelvo::FileSearchQuery)
Q_DECLARE_METATYPE(pelvo::FileSearchHit)
