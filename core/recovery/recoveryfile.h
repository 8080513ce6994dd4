#pragma once
// Recovery of unsaved work: the small versioned record that describes one text kept aside while it is
// unsaved, and the folders that hold those texts, one per running copy, each guarded by a lock file so
// that two copies never mix their files and a later copy can tell a folder whose owner has ended.

#include "textcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace pelvo {

enum class RecoveryKind
{
    Document,
    Table, // the table designer's table, kept as the .tbl file would hold it
};

// What is needed to bring one text back. The text itself lies beside the record: a document's as the
// editor holds it (UTF-8, line ends in the document's style), a table's as its .tbl bytes.
struct RecoveryRecord
{
    RecoveryKind kind = RecoveryKind::Document;
    // A document's full path or, when `unnamed`, its caption ("Névtelen 2"); a table's file (may be empty).
    QString name;
    bool unnamed = false;
    int typeCode = 0;
    TextFormat format; // what the document is saved as
    qint64 caret = 0;  // character index, each line break counting two
    int offers = 0;    // how many starts have offered it and been answered "Nem"
    bool operator==(const RecoveryRecord &) const = default;
};

inline constexpr int kRecoveryRecordVersion = 1;

// The record file: a first line "HTML-pelvo recovery <version>", then one "key=value" line each, UTF-8,
// with "\\", "\n" and "\r" escaped in values.
QByteArray recoveryRecordBytes(const RecoveryRecord &record);
// Any bytes: a record, or none when they are not a whole record of this version (damaged, cut short, of a
// later version, with a value out of range). Unknown keys are skipped; missing optional keys take the
// defaults above.
std::optional<RecoveryRecord> parseRecoveryRecord(QByteArrayView bytes);

// One text kept aside, as found in a folder: `<id>.rec` and `<id>.txt`.
struct RecoveryEntry
{
    QString folder;
    QString id;
    RecoveryRecord record;
    QString recordPath() const;
    QString textPath() const;
};

// The recovery folders under a root: this copy's own, made and locked by open() and kept while it runs,
// and the folders of copies that ended without closing (a crash, a kill, a power loss).
class RecoveryFolders
{
public:
    explicit RecoveryFolders(const QString &root);
    ~RecoveryFolders(); // the locks go; the files stay

    // Make this copy's folder and lock it. False (and *error) when that is impossible.
    bool open(QString *error = nullptr);
    bool isOpen() const { return m_own != nullptr; }
    QString ownFolder() const { return m_ownFolder; }

    // The folders of other copies whose lock is free or stale (the owner has ended). Each is locked for
    // this copy from now on, so a copy started meanwhile does not offer them too. Returns their readable
    // entries, folder by folder, by id; a claimed folder without entries is removed at once.
    QList<RecoveryEntry> claimAbandoned();
    // Let the claimed folders go: their files stay for the next start, and a folder left empty goes.
    void releaseClaimed();
    // Remove this copy's folder with its files (at a clean exit).
    void removeOwnFolder();

    // Writing and removing entries: only files are touched, so this runs in any thread. The text is
    // written before the record, each through a temporary file and a rename.
    static bool writeEntry(const QString &folder, const QString &id, const RecoveryRecord &record,
                           const QByteArray &text, QString *error = nullptr);
    static bool writeRecord(const RecoveryEntry &entry, QString *error = nullptr);
    static void removeEntry(const QString &folder, const QString &id);
    // The kept text; false when it cannot be read.
    static bool readText(const RecoveryEntry &entry, QByteArray *text);

private:
    QString m_root;
    QString m_ownFolder;
    std::unique_ptr<QLockFile> m_own;
    QList<std::pair<QString, std::shared_ptr<QLockFile>>> m_claimed;
};

} // namespace pelvo
