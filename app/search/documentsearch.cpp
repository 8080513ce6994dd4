#include "documentsearch.h"

#include <Qsci/qsciscintillabase.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace pelvo {

namespace {

using Sci = QsciScintillaBase;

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

// Whether a hit from `at` to `end` stands as a whole word: no letter, digit or '_' just before or after.
bool wholeWordAt(const char *text, long at, long end, long low, long high)
{
    if (at > low && isWordChar(previousCodePoint(text + at, text + low))) return false;
    const char *after = text + end;
    return after >= text + high || !isWordChar(nextCodePoint(after, text + high));
}

// Finds the search text in the editor's bytes without asking Scintilla: its search folds only ASCII
// letters when it ignores case (so "ÁRVÍZ" would not match "árvíz"), and goes a character at a time. A
// search text of ASCII letters is compared byte by byte, folded through a table when case does not
// matter; one with other letters a character at a time in Unicode's folded case.
class TextMatcher
{
public:
    TextMatcher(const QString &what, const SearchOptions &options) : m_wholeWords(options.wholeWords)
    {
        bool ascii = true;
        for (const QChar c : what)
            ascii = ascii && c.unicode() < 0x80;
        m_unicode = !options.matchCase && !ascii;
        if (m_unicode) {
            m_folded = what.toCaseFolded().toUcs4();
        } else {
            m_bytes = what.toUtf8();
            for (int b = 0; b < 256; ++b)
                m_fold[size_t(b)] = (!options.matchCase && b >= 'A' && b <= 'Z') ? char(b + 32) : char(b);
            for (char &c : m_bytes)
                c = m_fold[static_cast<unsigned char>(c)];
        }
    }

    bool empty() const { return m_unicode ? m_folded.isEmpty() : m_bytes.isEmpty(); }

    // The first hit in [low, high) of `text` (the last one when backwards): its start and end.
    std::optional<std::pair<long, long>> find(const char *text, long low, long high, bool backwards) const
    {
        if (empty()) return std::nullopt;
        if (!backwards) {
            for (long at = low; at < high; ++at) {
                if (!m_unicode) {
                    // Straight to the next place where the first byte (in either case) stands.
                    at = nextCandidate(text, at, high);
                    if (at < 0) return std::nullopt;
                }
                if (auto end = matchAt(text, at, low, high)) return std::pair{at, *end};
            }
            return std::nullopt;
        }
        for (long at = high - 1; at >= low; --at)
            if (auto end = matchAt(text, at, low, high)) return std::pair{at, *end};
        return std::nullopt;
    }

private:
    long nextCandidate(const char *text, long from, long high) const
    {
        const char first = m_bytes.at(0);
        const char other =
            first >= 'a' && first <= 'z' && m_fold[size_t(first - 32)] == first ? char(first - 32) : first;
        const auto *a = static_cast<const char *>(std::memchr(text + from, first, size_t(high - from)));
        const auto *b = other == first ? nullptr
                                       : static_cast<const char *>(std::memchr(
                                             text + from, other, size_t((a ? a - text : high) - from)));
        const char *hit = b ? b : a;
        return hit ? long(hit - text) : -1;
    }

    std::optional<long> matchAt(const char *text, long at, long low, long high) const
    {
        long end = 0;
        if (m_unicode) {
            if ((static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
                return std::nullopt; // inside a character
            const char *p = text + at;
            const char *stop = text + high;
            for (const uint want : m_folded) {
                if (p >= stop) return std::nullopt;
                if (QChar::toCaseFolded(nextCodePoint(p, stop)) != want) return std::nullopt;
            }
            end = long(p - text);
        } else {
            const long n = long(m_bytes.size());
            if (high - at < n || m_fold[static_cast<unsigned char>(text[at])] != m_bytes[0])
                return std::nullopt;
            for (long i = 1; i < n; ++i)
                if (m_fold[static_cast<unsigned char>(text[at + i])] != m_bytes.at(qsizetype(i)))
                    return std::nullopt;
            end = at + n;
        }
        if (m_wholeWords && !wholeWordAt(text, at, end, low, high)) return std::nullopt;
        return end;
    }

    bool m_wholeWords;
    bool m_unicode = false;
    QList<uint> m_folded;
    QByteArray m_bytes;
    std::array<char, 256> m_fold{};
};

// The first hit between `from` and `to` (backwards when `to` < `from`): its start, or -1; the target is
// set to the hit.
long searchBetween(QsciScintillaBase &editor, const TextMatcher &matcher, long from, long to)
{
    const auto *text = static_cast<const char *>(editor.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    const auto hit = matcher.find(text, std::min(from, to), std::max(from, to), to < from);
    if (!hit) return -1;
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, uintptr_t(hit->first), hit->second);
    return hit->first;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Where a position of `text` stands after its hits are replaced: moved by the growth of the hits before
// it; inside a hit, as many characters into the replacement (at most to its end).
long positionAfterReplacing(long position, const char *text, const std::vector<std::pair<long, long>> &hits,
                            const QByteArray &replacement)
{
    long shift = 0;
    for (const auto &[at, end] : hits) {
        if (position <= at) break;
        if (position < end) {
            qsizetype characters = 0;
            for (long p = at; p < position; ++p)
                characters += isContinuationByte(text[p]) ? 0 : 1;
            long into = 0;
            while (characters > 0 && into < replacement.size()) {
                ++into;
                while (into < replacement.size() && isContinuationByte(replacement.at(into)))
                    ++into;
                --characters;
            }
            return at + shift + into;
        }
        shift += long(replacement.size()) - (end - at);
    }
    return position + shift;
}

} // namespace

bool findInEditor(QsciScintillaBase &editor, const QString &what, const SearchOptions &options)
{
    const QByteArray bytes = what.toUtf8();
    if (bytes.isEmpty()) return false;
    const SearchSpan span = editorSpan(editor, options);
    const TextMatcher matcher(what, options);
    const long at = searchBetween(editor, matcher, long(span.from), long(span.to));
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
    const long anchor = editor.SendScintilla(Sci::SCI_GETANCHOR);
    const long caret = editor.SendScintilla(Sci::SCI_GETCURRENTPOS);
    // The user's view: replacements never change the line count (neither text holds a line break that
    // the one-line boxes could take), so the same first line shows the same place.
    const long firstLine = editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = editor.SendScintilla(Sci::SCI_GETXOFFSET);
    const SearchSpan span = editorSpan(editor, options);
    const long low = long(std::min(span.from, span.to));
    const long high = long(std::max(span.from, span.to));

    // The hits, front to back; each search goes on after the previous hit, so a replacement that holds
    // the searched text is never searched again.
    const TextMatcher matcher(what, options);
    std::vector<std::pair<long, long>> hits;
    for (long from = low; from < high;) {
        const long at = searchBetween(editor, matcher, from, high);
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
    const long newAnchor = positionAfterReplacing(anchor, text, hits, replacement);
    const long newCaret = positionAfterReplacing(caret, text, hits, replacement);
    editor.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, uintptr_t(first), last);
    editor.SendScintilla(Sci::SCI_REPLACETARGET, uintptr_t(rebuilt.size()), rebuilt.constData());
    editor.SendScintilla(Sci::SCI_ENDUNDOACTION);

    const long grown = long(rebuilt.size()) - (last - first);
    if (options.scope == SearchScope::Selection)
        editor.SendScintilla(Sci::SCI_SETSEL, uintptr_t(selectionStart), selectionEnd + grown);
    else
        editor.SendScintilla(Sci::SCI_SETSEL, uintptr_t(newAnchor), newCaret);
    // Setting the selection scrolls to the caret; the view stays where the user had it.
    editor.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, uintptr_t(firstLine));
    editor.SendScintilla(Sci::SCI_SETXOFFSET, uintptr_t(xOffset));
    return qsizetype(hits.size());
}

} // namespace pelvo
