/*
 * Turns recovery records into bytes and back, and manages the locked folders that hold them beside
 * their texts. A record goes out through recoveryRecordBytes() and an atomic write, and comes back
 * through claimAbandoned(), which parses it and passes over what is not valid. A folder belongs to
 * whoever holds its lock file: open() takes one for this copy, claimAbandoned() takes those it can
 * lock, and releaseClaimed() and removeOwnFolder() give them up. The static entry functions use no
 * members and check no lock, so the caller must pass a folder it holds.
 */
#include "recoveryfile.h"

#include "atomicfile.h"
#include "filecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>

namespace pelvo {

namespace {

// The version follows the trailing space directly; the parser compares all that is left of the
// first line with it.
constexpr QByteArrayView Header = "HTML-pelvo recovery ";
// A record names one path and a few numbers; anything much larger is not one.
constexpr qsizetype MaxRecordSize = 64 * 1024;
constexpr int MaxOffers = 1000;
// 2^53 has 16 digits, so it stays within the 18 that number() accepts.
constexpr qint64 MaxCaret = qint64(1) << 53;
constexpr int MaxTypeCode = 1000000;
const QString LockName = QStringLiteral("lock");
const QString RecordSuffix = QStringLiteral(".rec");
const QString TextSuffix = QStringLiteral(".txt");
// The texts are the user's unsaved work: only the owner may read them.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Keeps a value on one line, since the parser splits lines before it unescapes. Going byte by byte
// is correct in UTF-8: the bytes of a multi-byte character are all 0x80 or above and never look
// like a backslash or a line end.
QByteArray escaped(const QString &value)
{
    QByteArray out;
    for (const char c : value.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The reverse of escaped(), but strict: an unknown escape such as `\t` or bytes that are not UTF-8
// give no value, so damage is noticed and not passed on as text.
std::optional<QString> unescaped(QByteArrayView value)
{
    QByteArray raw;
    raw.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\\') {
            raw += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, as when the value was cut short.
        if (++i >= value.size()) return std::nullopt;
        switch (value[i]) {
        case '\\':
            raw += '\\';
            break;
        case 'n':
            raw += '\n';
            break;
        case 'r':
            raw += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    // Stateless makes a character cut off at the end count as an error. The conversion runs when
    // the result is stored as a QString, so hasError() must be asked after that.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(raw);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Accepts 0 to max in plain digits, without sign or blanks. With 18 digits at most the value is
// below the 19-digit limit of qint64, so toLongLong() cannot overflow before the range check.
std::optional<qint64> number(const QString &text, qint64 max)
{
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    // Compared with '0' to '9' directly, because QChar::isDigit() would also take the digits of
    // other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    const qint64 n = text.toLongLong();
    if (n > max) return std::nullopt;
    return n;
}

std::optional<bool> flag(const QString &text)
{
    if (text == u"0") return false;
    if (text == u"1") return true;
    return std::nullopt;
}

// A character set name as QStringConverter and ICU spell them.
bool plausibleEncoding(const QString &name)
{
    if (name.isEmpty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"-_.:()+").contains(c);
    });
}

// CrLf leaves the switch for the last return, so every value gets a name.
const char *lineEndName(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf:
        return "lf";
    case LineEnd::Cr:
        return "cr";
    case LineEnd::CrLf:
        break;
    }
    return "crlf";
}

// Asks lineEndName() for each spelling, so that reading and writing cannot drift apart.
std::optional<LineEnd> lineEndFromName(const QString &name)
{
    for (LineEnd l : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr})
        if (name == QLatin1String(lineEndName(l))) return l;
    return std::nullopt;
}

// isFile() follows a link to its target, so links have to be ruled out separately.
bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace

// Writes every key, even one at its default. The numbers and the encoding name must keep to the
// limits parseRecoveryRecord() checks, or the record will not read back.
QByteArray recoveryRecordBytes(const RecoveryRecord &record)
{
    QByteArray out = Header.toByteArray() + QByteArray::number(kRecoveryRecordVersion) + '\n';
    const auto line = [&out](const char *key, const QByteArray &value) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    };
    line("kind", record.kind == RecoveryKind::Table ? "table" : "document");
    line("name", escaped(record.name));
    line("unnamed", record.unnamed ? "1" : "0");
    line("type", QByteArray::number(record.typeCode));
    line("encoding", escaped(QString::fromLatin1(record.format.encoding)));
    line("bom", record.format.bom ? "1" : "0");
    line("lineend", lineEndName(record.format.lineEnd));
    line("caret", QByteArray::number(record.caret));
    line("offers", QByteArray::number(record.offers));
    return out;
}

// Works in two passes: first all lines become key and value pairs, then the known keys are picked
// out and checked. One bad value refuses the whole record, so a caller never gets a half-filled
// one.
std::optional<RecoveryRecord> parseRecoveryRecord(QByteArrayView bytes)
{
    if (bytes.size() > MaxRecordSize) return std::nullopt;
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The last line may lack its line feed.
        if (end < 0) end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1); // saved by an editor that writes CR LF
        lines.append(line);
        start = end + 1;
    }
    if (lines.isEmpty() || !lines.first().startsWith(Header)) return std::nullopt;
    const QByteArrayView version = lines.first().sliced(Header.size());
    // Compared as text, so `01` or a trailing blank does not pass for `1`.
    if (version != QByteArray::number(kRecoveryRecordVersion)) return std::nullopt;

    QList<std::pair<QByteArray, QString>> values;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView line = lines.at(i);
        if (line.isEmpty()) continue;
        // Only the first '=' divides: `name=a=b` gives the key `name` and the value `a=b`. A line
        // without '=' or with nothing before it refuses the record.
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) return std::nullopt;
        const QByteArray key = line.first(eq).toByteArray();
        const std::optional<QString> value = unescaped(line.sliced(eq + 1));
        if (!value) return std::nullopt;
        // Unknown keys are compared here too, so one given twice also refuses the record.
        for (const auto &[seen, unused] : std::as_const(values))
            if (seen == key) return std::nullopt; // which of the two would be meant?
        values.append({key, *value});
    }
    // Tells an absent key from an empty one: without a `type` line the default stays, while
    // `type=` reaches number() and refuses the record.
    const auto value = [&values](const char *key) -> std::optional<QString> {
        for (const auto &[k, v] : values)
            if (k == key) return v;
        return std::nullopt;
    };

    RecoveryRecord record;
    const std::optional<QString> kind = value("kind");
    // A missing kind equals neither text and ends in the refusal below.
    if (kind == u"document")
        record.kind = RecoveryKind::Document;
    else if (kind == u"table")
        record.kind = RecoveryKind::Table;
    else
        return std::nullopt;
    record.name = value("name").value_or(QString());
    // A table may have no file yet, but a document needs its path or caption.
    if (record.kind == RecoveryKind::Document && record.name.isEmpty()) return std::nullopt;
    if (const auto v = value("unnamed")) {
        const auto b = flag(*v);
        if (!b) return std::nullopt;
        record.unnamed = *b;
    }
    if (const auto v = value("type")) {
        const auto n = number(*v, MaxTypeCode);
        if (!n) return std::nullopt;
        // The limit passed to number() keeps this cast within int.
        record.typeCode = int(*n);
    }
    if (const auto v = value("encoding")) {
        if (!plausibleEncoding(*v)) return std::nullopt;
        // plausibleEncoding() let only ASCII through, so nothing is lost here.
        record.format.encoding = v->toLatin1();
    }
    if (const auto v = value("bom")) {
        const auto b = flag(*v);
        if (!b) return std::nullopt;
        record.format.bom = *b;
    }
    if (const auto v = value("lineend")) {
        const auto l = lineEndFromName(*v);
        if (!l) return std::nullopt;
        record.format.lineEnd = *l;
    }
    if (const auto v = value("caret")) {
        const auto n = number(*v, MaxCaret);
        if (!n) return std::nullopt;
        record.caret = *n;
    }
    if (const auto v = value("offers")) {
        const auto n = number(*v, MaxOffers);
        if (!n) return std::nullopt;
        record.offers = int(*n);
    }
    return record;
}

QString RecoveryEntry::recordPath() const
{
    return folder + QLatin1Char('/') + id + RecordSuffix;
}

QString RecoveryEntry::textPath() const
{
    return folder + QLatin1Char('/') + id + TextSuffix;
}

// Cleaning drops a trailing or doubled '/', so folder paths built from the root can be compared as
// plain strings in claimAbandoned().
RecoveryFolders::RecoveryFolders(const QString &root) : m_root(QDir::cleanPath(root)) {}

// Defined here because the header only forward-declares QLockFile, and unique_ptr needs the whole
// type to delete it.
RecoveryFolders::~RecoveryFolders() = default;

bool RecoveryFolders::open(QString *error)
{
    // A repeated call keeps the folder already held.
    if (m_own) return true;
    if (!QDir().mkpath(m_root)) {
        if (error) *error = QStringLiteral("Cannot create %1").arg(m_root);
        return false;
    }
    // The process number tells a person whose folder it is; the random part keeps a reused number apart.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Process 4711 with the random value 0x2af gives `4711-000002af`.
        const QString name = QStringLiteral("%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString folder = m_root + QLatin1Char('/') + name;
        // mkdir() fails for a folder that exists, so success means that this call made it.
        if (!QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            continue;
        auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + LockName);
        lock->setStaleLockTime(0);
        // Another copy in claimAbandoned() may lock the new folder before this line does; then a
        // new name is tried.
        if (!lock->tryLock(0)) {
            QDir(folder).removeRecursively();
            continue;
        }
        // Set only once the lock is held, so a non-null m_own means a folder that is made and
        // locked.
        m_ownFolder = folder;
        m_own = std::move(lock);
        return true;
    }
    if (error) *error = QStringLiteral("Cannot create a folder in %1").arg(m_root);
    return false;
}

QList<RecoveryEntry> RecoveryFolders::claimAbandoned()
{
    QList<RecoveryEntry> found;
    const QStringList folders =
        QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : folders) {
        const QString folder = m_root + QLatin1Char('/') + name;
        // The own folder lies under the same root and must not be offered back to this copy.
        if (folder == m_ownFolder) continue;
        if (std::any_of(m_claimed.cbegin(), m_claimed.cend(),
                        [&](const auto &c) { return c.first == folder; }))
            continue;
        // Shared and not unique, because a QList has to be able to copy its elements.
        auto lock = std::make_shared<QLockFile>(folder + QLatin1Char('/') + LockName);
        // Only an ended owner makes a lock stale, never its age: a copy may run for weeks.
        lock->setStaleLockTime(0);
        // Waits for nothing: a folder whose owner still runs is passed over at once.
        if (!lock->tryLock(0)) continue;

        QList<RecoveryEntry> entries;
        const QStringList records =
            QDir(folder).entryList({QLatin1Char('*') + RecordSuffix}, QDir::Files | QDir::NoSymLinks);
        for (const QString &recordName : records) {
            RecoveryEntry entry;
            entry.folder = folder;
            entry.id = recordName.chopped(RecordSuffix.size());
            // An entry needs both files; a record whose text is missing has nothing to bring back.
            if (!isRegularFile(entry.recordPath()) || !isRegularFile(entry.textPath())) continue;
            QByteArray bytes;
            QFile file(entry.recordPath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            // One byte above the limit lets the parser see that a file is too large, while no more
            // than that is read into memory.
            bytes = file.read(MaxRecordSize + 1);
            const std::optional<RecoveryRecord> record = parseRecoveryRecord(bytes);
            if (!record) continue; // left where it is: it may still help a person
            entry.record = *record;
            entries.append(entry);
        }
        // Shorter ids come first, so `2` stands before `10`, which plain text order would turn
        // round.
        std::sort(entries.begin(), entries.end(), [](const RecoveryEntry &a, const RecoveryEntry &b) {
            return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id;
        });
        if (entries.isEmpty()) {
            // Nothing that can be offered: a copy that ended with all its work saved. The folder goes when
            // nothing else lies in it.
            lock->unlock();
            // rmdir() refuses a folder that is not empty. unlock() has to come first because it
            // deletes the lock file inside; a record passed over above keeps its folder in place.
            QDir().rmdir(folder);
            continue;
        }
        found += entries;
        // Storing the lock keeps the folder claimed after the return; otherwise the last
        // shared_ptr would go at the end of this round and free it.
        m_claimed.append({folder, lock});
    }
    return found;
}

// Once the locks are gone another copy may claim the same folders, so the entries from
// claimAbandoned() must be done with before this call.
void RecoveryFolders::releaseClaimed()
{
    for (auto &[folder, lock] : m_claimed) {
        lock->unlock();
        QDir().rmdir(folder); // only when empty
    }
    m_claimed.clear();
}

void RecoveryFolders::removeOwnFolder()
{
    if (!m_own) return;
    const QDir dir(m_ownFolder);
    // Only records and texts are deleted. Any other file stays and makes the rmdir() below fail,
    // which leaves the folder; the lock file goes with unlock().
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.endsWith(RecordSuffix) || name.endsWith(TextSuffix)) QFile::remove(dir.filePath(name));
    }
    m_own->unlock();
    m_own.reset();
    QDir().rmdir(m_ownFolder);
    QDir().rmdir(m_root); // only when no other copy keeps a folder there
}

bool RecoveryFolders::writeEntry(const QString &folder, const QString &id, const RecoveryRecord &record,
                                 const QByteArray &text, QString *error)
{
    const RecoveryEntry entry{folder, id, record};
    // The && stops before the record when the text cannot be written, so a new id never gets a
    // record without its text.
    return writeFileAtomically(entry.textPath(), text, error, nullptr, OwnerOnly) &&
           writeRecord(entry, error);
}

// Replaces the record alone, so a changed `offers` count does not cost a rewrite of the text.
bool RecoveryFolders::writeRecord(const RecoveryEntry &entry, QString *error)
{
    return writeFileAtomically(entry.recordPath(), recoveryRecordBytes(entry.record), error, nullptr,
                               OwnerOnly);
}

// Files that are already gone do no harm: the results of remove() are not looked at.
void RecoveryFolders::removeEntry(const QString &folder, const QString &id)
{
    const RecoveryEntry entry{folder, id, {}};
    // The record first: a text without its record is never offered.
    QFile::remove(entry.recordPath());
    QFile::remove(entry.textPath());
}

bool RecoveryFolders::readText(const RecoveryEntry &entry, QByteArray *text)
{
    return readWholeFile(entry.textPath(), text).ok();
}

} // namespace pelvo
