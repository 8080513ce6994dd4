/*
 * Turns a search request into plain values that need no editor: a directed span, grown history
 * lists, messages to show and a parsed line number. Each function stands alone and keeps no state;
 * the history functions change only the list they are given and tell by their result whether it
 * grew. Positions are not checked against the text length here, and histories are not shortened.
 */
#include "searchrules.h"

namespace pelvo {

namespace {
constexpr qsizetype QuestionLength = 50;
}

SearchSpan searchSpan(const SearchOptions &options, qint64 caret, qint64 selectionStart, qint64 selectionEnd,
                      qint64 textLength)
{
    qint64 start = 0;
    qint64 end = textLength;
    switch (options.scope) {
    case SearchScope::FromCaret:
        (options.backwards ? end : start) = caret;
        break;
    case SearchScope::WholeText:
        break;
    case SearchScope::Selection:
        start = selectionStart;
        end = selectionEnd;
        break;
    }
    // The bounds are set in ascending order above and swapped only here: with the caret at 30 in a
    // text of 100, forwards gives 30 to 100, backwards 30 to 0.
    return options.backwards ? SearchSpan{end, start} : SearchSpan{start, end};
}

bool rememberSearched(QStringList &history, const QString &text)
{
    if (text.isEmpty() || history.contains(text, Qt::CaseSensitive)) return false;
    history.prepend(text);
    return true;
}

bool rememberReplacement(QStringList &history, const QString &text)
{
    if (text.isEmpty() || history.contains(text, Qt::CaseSensitive)) return false;
    history.append(text);
    return true;
}

bool rememberJumpTarget(QStringList &history, const QString &text)
{
    if (text.isEmpty() || history.contains(text, Qt::CaseSensitive)) return false;
    history.prepend(text);
    return true;
}

QString replaceQuestion(const QString &replacement)
{
    QString shown = replacement.left(QuestionLength);
    // A letter outside the basic plane is not cut in half.
    if (shown.size() == QuestionLength && shown.back().isHighSurrogate()) shown.chop(1);
    // This tests the full length, so the dots also follow a text shortened to 49 because its 50th
    // unit was half a pair.
    if (replacement.size() > QuestionLength) shown += QStringLiteral("...");
    return QStringLiteral("Csere a következőre: \"") + shown + QLatin1Char('"');
}

QString notFoundMessage(const QString &searched)
{
    return QStringLiteral("A következő keresett szöveg (többször) nem található:\r\n\"") + searched +
           QLatin1Char('"');
}

QString findAgainHint(const QString &searched)
{
    return QStringLiteral("F3 - A legutóbb keresett szövegre újból rákeresünk. (A keresendő szöveg: \"") +
           searched + QStringLiteral("\")");
}

std::optional<qint64> parseLineNumber(const QString &text)
{
    bool ok = false;
    // Zero and negative numbers pass; a number too large for qint64 fails just as letters do.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || text.trimmed().isEmpty()) return std::nullopt;
    return n;
}

} // namespace pelvo
