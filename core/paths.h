#pragma once
// Path and name routines shared by the main window and the dialogs, and the document type table.

#include <QString>
#include <optional>

namespace pelvo {

// Type codes of documents.
enum TypeCode : int
{
    TypeOther = 0,
    TypeHtml = 10000,
    TypeJavaScript = 12000,
    TypePhp = 13000,
    TypeCss = 14000,
    TypeJava = 15000,
    TypeXml = 16000,
    TypeTable = 17000,
};

// From the lower-cased extension of the file name: html/htm, js, php/php3/phtml/inc, css, java, xml, tbl.
TypeCode typeCodeForPath(const QString &path);

// The temporary test file's name for a document type: the stored name with its extension replaced by
// "php", "java", "xml" or, for every other type, "html" (a name without a dot gets one).
QString testFileName(const QString &stored, int typeCode);

// The folder of a document, ending in '/': the data folder + "Webhelyek/" for an empty path or one that
// contains "Névtelen" and no '.', otherwise the folder part of the path. `dataFolder` ends in '/'.
// Without a current document (hasDocument false) the data folder.
QString htmlUt(bool hasDocument, const QString &documentPath, const QString &dataFolder);

// The drive letter of a folder: the character before its first ':' or empty (always empty on Linux).
QString childMeghajtoja(const QString &folder);

// True when anything (file, folder, link to one) has this name.
bool fajlellenorzes(const QString &path);

// Not empty, no leading space, none of < > / \ : * ? " |.
bool ervenyesFajlNev(const QString &name);

// The file a web reference of a document points to. `folder` is htmlUt() of the document (ending in '/').
// '\\' becomes '/'; a reference with ':' in its first segment (a scheme or a drive) stays as it is (with
// its separators turned); an absolute path stays; anything else is put after `folder`. An empty reference
// gives `folder`.
QString fajlFizikaihely(const QString &reference, const QString &folder);

// Every `from` character replaced by `to`.
QString fajlPerAtiras(const QString &text, QChar from, QChar to);

// -1 for an empty text; otherwise the number written by all its decimal digits joined in order.
// nullopt (a number conversion error) for a non-empty text without digits or a number out of range.
std::optional<qint64> szamertekSzovegbol(const QString &text);

// Make sure dataFolder + name exists, creating every level. False when it cannot be made.
bool konyvtarVizsgal(const QString &dataFolder, const QString &name);

// Base-2 value: each '1' at position i (from 1) of an n-long text adds 2^(n-i); other characters are 0.
quint64 bin(const QString &digits);

// The fully expanded absolute form of a name (relative to `base` when relative, "." and ".." resolved,
// symbolic links followed when the file exists), used to decide whether two names are one file.
QString canonicalDocumentPath(const QString &path, const QString &base);

// A reference written into a tag or page: a path made relative to `folder` (the document's or website's
// folder, ending in '/'), with "/" separators ("../" where it climbs). A path that cannot be made relative
// (another drive on Windows), a relative path and a text that is not a path (a web address) stay as they
// are, with backslashes turned into "/" for paths. A relative form whose first segment holds ':' begins
// with "./", so that it is not read as a scheme.
QString relativeReference(const QString &path, const QString &folder);

// One line of the restore list: the caret index (leading decimal digits, never the line's last character)
// and the path (the rest).
struct RestoreEntry
{
    qint64 caret = 0;
    QString path;
};
RestoreEntry parseRestoreLine(const QString &line);

// The default texts of the two templates (lines joined by CR LF, as written to a new template file).
QString defaultHtmlTemplate();
QString defaultPhpTemplate();

} // namespace pelvo
