#pragma once
// What the search window decides without an editor: which part of the text a search covers and in which
// direction, how its histories grow, and the texts it shows.

#include <QString>
#include <QStringList>
#include <optional>

namespace pelvo {

// "Művelet hatóköre": where a search looks.
enum class SearchScope
{
    FromCaret, // "Aktuális helyről"
    WholeText, // "A fájl elejétől"
    Selection, // "Kijelölt részben"
};

struct SearchOptions
{
    bool matchCase = false;  // "Kis és NAGY betű eltér"
    bool wholeWords = false; // "Csak egész szavak jók"
    bool backwards = false;  // "Fel"
    SearchScope scope = SearchScope::FromCaret;
};

// The stretch of text a search runs over, in any unit of position: from `from` towards `to`, which lies
// before `from` when searching backwards.
struct SearchSpan
{
    qint64 from = 0;
    qint64 to = 0;
};

// A find from the caret looks forward from it to the end or back to the start; the whole text is searched
// from its start (or its end, backwards); a selection only between its ends.
SearchSpan searchSpan(const SearchOptions &options, qint64 caret, qint64 selectionStart, qint64 selectionEnd,
                      qint64 textLength);

// The search history, newest first: a text goes on top unless it is listed already, exactly (another
// letter case is another search). False when nothing was added (an empty text neither).
bool rememberSearched(QStringList &history, const QString &text);
// The replacement history, in the order of first use: a text not listed exactly is appended.
bool rememberReplacement(QStringList &history, const QString &text);
// The go-to history, newest first: a text not listed exactly goes on top.
bool rememberJumpTarget(QStringList &history, const QString &text);

// The question before one replacement of "Mindent": long replacements shortened to 50 characters.
QString replaceQuestion(const QString &replacement);
// The notice when find next finds nothing.
QString notFoundMessage(const QString &searched);
// The hint of "Továbbkeresés" once a text has been searched for.
QString findAgainHint(const QString &searched);

// The line number of the go-to box: a whole number, or nothing (the box is then emptied).
std::optional<qint64> parseLineNumber(const QString &text);

} // namespace pelvo
