#pragma once
// The two list files of the editing aids: the insertion list (Adatok/beszur.txt), whose lines drop down
// after "<" or Ctrl+Q, and the auto-completion list (Adatok/kitolt.txt), whose keywords expand into
// templates with Ctrl+W. Both are plain text the user edits; a line that is empty or begins with ';' is
// a comment.

#include "filecheck.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelvo {

enum class InsertionListKind
{
    Insertion,      // beszur.txt
    AutoCompletion, // kitolt.txt
};

// The file's name under the data folder ("Adatok/beszur.txt").
QString insertionListRelativePath(InsertionListKind kind);

// The built-in contents written when the file is missing, as lines and as the exact file bytes
// (Windows-1250, every line ended by CR LF).
QStringList defaultInsertionListLines(InsertionListKind kind);
QByteArray defaultInsertionListBytes(InsertionListKind kind);

// The lines that are not comments, in file order.
QStringList listEntries(const QStringList &lines);

struct InsertionListLoad
{
    enum class Outcome
    {
        Read,        // the file was read
        WrittenAnew, // it was missing and has been written with the default
        NotWritten,  // it was missing and could not be written: the default is in use
        Unreadable,  // it exists but cannot be read: the default is in use, the file is left alone
    };
    Outcome outcome = Outcome::Read;
    QStringList lines;  // every line of the file (or of the default)
    ReadCheck check;    // Unreadable: why
    QString writeError; // NotWritten: the platform's words
};

// Reads the list file (any line-end style; UTF-8 with a byte order mark or Windows-1250), or writes the
// default when it is missing. A file that exists is never written.
InsertionListLoad loadInsertionList(const QString &dataFolder, InsertionListKind kind);

// One keyword of the auto-completion list and its template lines (without the leading '=').
struct CompletionTemplate
{
    QString keyword;
    QStringList lines;
};

// The keywords with their templates, in file order. '=' lines before the first keyword belong to none.
QList<CompletionTemplate> parseCompletionTemplates(const QStringList &lines);

// The keywords the auto-insert panel lists: every keyword line in file order, leaving out the file's
// last line.
QStringList autoInsertKeywords(const QStringList &lines);

// A template ready for the editor: its lines joined by `lineBreak`, the first '|' taken out, and where it
// stood (in characters of the joined text; the end when there is none).
struct ExpandedTemplate
{
    QString text;
    qsizetype caret = 0;
};
ExpandedTemplate expandTemplate(const QStringList &lines, const QString &lineBreak);

// The characters that end a word for the two lists besides blanks.
inline constexpr char16_t InsertionTokenEnds[] = u"()[]. ";
inline constexpr char16_t CompletionTokenEnds[] = u"()[].";

// How many characters before the caret make up the word the insertion list matches: back to a blank, the
// line start, an end-of-token character or the '>', '"' or '=' of a tag; a '<' starts a word (it is part
// of it), so "<td><" ends in the word "<".
qsizetype insertionWordLength(QStringView lineBeforeCaret);
// The keyword before the caret for Ctrl+W: back to a blank, the line start, an end-of-token character or
// the '>' that closes a tag.
qsizetype completionWordLength(QStringView lineBeforeCaret);

// Whether an end-of-token character typed while the insertion list is open takes `item` in place of the
// typed `word`: only when something was typed after the '<' and the item begins with it letter for
// letter: a "<" followed by a blank or a bracket is a comparison in a script, and "a<b)" is no <BODY>.
bool endOfWordAccepts(QStringView word, QStringView item);

// The entries that begin with `word`, ignoring letter case, in list order.
QStringList entriesStartingWith(const QStringList &entries, QStringView word);

} // namespace pelvo
