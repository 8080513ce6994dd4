#include "documentsearch.h"

#include <Qsci/qsciscintillabase.h>

#include <optional>
#include <vector>

namespace pelvo {

namespace {

using Sci = QsciScintillaBase;

int searchFlags(const SearchOptions &options)
{
    return (options.matchCase ? Sci::SCFIND_MATCHCASE : 0) | (options.wholeWords ? Sci::SCFIND_WHOLEWORD : 0);
}

SearchSpan editorSpan(const QsciScintillaBase &editor, const SearchOptions &options)
{
    return searchSpan(options, editor.SendScintilla(Sci::SCI_GETCURRENTPOS),
                      editor.SendScintilla(Sci::SCI_GETSELECTIONSTART),
                      editor.SendScintilla(Sci::SCI_GETSELECTIONEND),
                      editor.SendScintilla(Sci::SCI_GETLENGTH));
}

// One character of UTF-8 at `p` (before `end`): its code point, and p moved past it. Bytes that are not
// UTF-8 give U+FFFD, one a byte.
char32_t nextCodePoint(const char *&p, const char *end)
{
    const auto lead = static_cast<unsigned char>(*p++);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (more < 0 || end - p < more) return 0xfffd;
    char32_t c = lead & (0x3f >> more);
    for (int i = 0; i < more; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if ((b & 0xc0) != 0x80) return 0xfffd;
        c = c << 6 | (b & 0x3f);
    }
    p += more;
    return c;
}

bool isWordChar(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}

// The code point that ends just before `p` (not before `start`).
char32_t previousCodePoint(const char *p, const char *start)
{
    const char *q = p - 1;
    while (q > start && (static_cast<unsigned char>(*q) & 0xc0) == 0x80 && p - q < 4)
        --q;
    return nextCodePoint(q, p);
}

// Scintilla folds only ASCII letters when it ignores case, so "ÁRVÍZ" would not match "árvíz": a search
// text with other letters is matched here, one character at a time in folded case.
class FoldedSearch
{
public:
    FoldedSearch(const QString &what, bool wholeWords) : m_wholeWords(wholeWords)
    {
        const QString folded = what.toCaseFolded();
        m_pattern = folded.toUcs4();
    }

    static bool needed(const QString &what, const SearchOptions &options)
    {
        if (options.matchCase) return false;
        for (const QChar c : what)
            if (c.unicode() >= 0x80) return true;
        return false;
    }

    // The first hit in [low, high) of `text` (the first from its end when backwards): its start and end.
    std::optional<std::pair<long, long>> find(const char *text, long low, long high, bool backwards) const
    {
        if (m_pattern.isEmpty()) return std::nullopt;
        if (!backwards) {
            for (long at = low; at < high; ++at)
                if (auto end = matchAt(text, at, low, high)) return std::pair{at, *end};
            return std::nullopt;
        }
        for (long at = high - 1; at >= low; --at)
            if (auto end = matchAt(text, at, low, high)) return std::pair{at, *end};
        return std::nullopt;
    }

private:
    std::optional<long> matchAt(const char *text, long at, long low, long high) const
    {
        if ((static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) return std::nullopt; // inside a character
        const char *p = text + at;
        const char *end = text + high;
        for (const uint want : m_pattern) {
            if (p >= end) return std::nullopt;
            const char32_t c = nextCodePoint(p, end);
            if (QChar::toCaseFolded(c) != want) return std::nullopt;
        }
        if (m_wholeWords) {
            if (at > low && isWordChar(previousCodePoint(text + at, text + low))) return std::nullopt;
            const char *after = p;
            if (after < end && isWordChar(nextCodePoint(after, end))) return std::nullopt;
        }
        return long(p - text);
    }

    QList<uint> m_pattern;
    bool m_wholeWords;
};

// The first hit between `from` and `to` (backwards when `to` < `from`): its start, or -1; the target is
// set to the hit.
long searchBetween(QsciScintillaBase &editor, const QByteArray &what, long from, long to,
                   const FoldedSearch *folded = nullptr)
{
    if (folded) {
        const auto *text =
            static_cast<const char *>(editor.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        const auto hit = folded->find(text, std::min(from, to), std::max(from, to), to < from);
        if (!hit) return -1;
        editor.SendScintilla(Sci::SCI_SETTARGETRANGE, uintptr_t(hit->first), hit->second);
        return hit->first;
    }
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, uintptr_t(from), to);
    return editor.SendScintilla(Sci::SCI_SEARCHINTARGET, uintptr_t(what.size()), what.constData());
}

} // namespace

bool findInEditor(QsciScintillaBase &editor, const QString &what, const SearchOptions &options)
{
    const QByteArray bytes = what.toUtf8();
    if (bytes.isEmpty()) return false;
    const SearchSpan span = editorSpan(editor, options);
    editor.SendScintilla(Sci::SCI_SETSEARCHFLAGS, searchFlags(options));
    std::optional<FoldedSearch> folded;
    if (FoldedSearch::needed(what, options)) folded.emplace(what, options.wholeWords);
    const long at = searchBetween(editor, bytes, long(span.from), long(span.to), folded ? &*folded : nullptr);
    if (at < 0) return false;
    const long end = editor.SendScintilla(Sci::SCI_GETTARGETEND);
    if (options.backwards)
        editor.SendScintilla(Sci::SCI_SETSEL, uintptr_t(end), at);
    else
        editor.SendScintilla(Sci::SCI_SETSEL, uintptr_t(at), end);
    return true;
}

qsizetype replaceAllInEditor(QsciScintillaBase &editor, const QString &what, const QString &with,
                             const SearchOptions &options)
{
    const QByteArray bytes = what.toUtf8();
    if (bytes.isEmpty()) return 0;
    const QByteArray replacement = with.toUtf8();
    const long selectionStart = editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selectionEnd = editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    const SearchSpan span = editorSpan(editor, options);
    const long low = long(std::min(span.from, span.to));
    const long high = long(std::max(span.from, span.to));

    // The hits, front to back; each search goes on after the previous hit, so a replacement that holds
    // the searched text is never searched again.
    editor.SendScintilla(Sci::SCI_SETSEARCHFLAGS, searchFlags(options));
    std::optional<FoldedSearch> folded;
    if (FoldedSearch::needed(what, options)) folded.emplace(what, options.wholeWords);
    std::vector<std::pair<long, long>> hits;
    for (long from = low; from < high;) {
        const long at = searchBetween(editor, bytes, from, high, folded ? &*folded : nullptr);
        if (at < 0) break;
        const long end = editor.SendScintilla(Sci::SCI_GETTARGETEND);
        hits.emplace_back(at, end);
        from = std::max(end, at + 1);
    }
    if (hits.empty()) return 0;

    // One new text for the stretch from the first hit to the end of the last: a single edit, a single
    // undo step.
    const long first = hits.front().first;
    const long last = hits.back().second;
    const char *text = static_cast<const char *>(editor.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    const char *source = text + first;
    QByteArray rebuilt;
    const qsizetype kept = (last - first) - qsizetype(hits.size()) * bytes.size();
    rebuilt.reserve(kept + qsizetype(hits.size()) * replacement.size());
    long copied = first;
    for (const auto &[at, end] : hits) {
        rebuilt.append(source + (copied - first), at - copied);
        rebuilt.append(replacement);
        copied = end;
    }
    editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, uintptr_t(first), last);
    editor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(rebuilt.size()), rebuilt.constData());
    editor.SendScintilla(Sci::SCI_ENDUNDOACTION);

    const long grown = long(rebuilt.size()) - (last - first);
    if (options.scope == SearchScope::Selection)
        editor.SendScintilla(Sci::SCI_SETSEL, uintptr_t(selectionStart), selectionEnd + grown);
    else
        editor.SendScintilla(Sci::SCI_GOTOPOS, uintptr_t(first + rebuilt.size()));
    return qsizetype(hits.size());
}

} // namespace pelvo
