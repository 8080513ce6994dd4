/*
 * Finds the tags of an HTML text in one forward pass, then answers two questions for its callers:
 * how deep the elements nest, and which line and column an offset falls on. The scan returns start
 * and end tags in text order, with offsets and string views into the caller's text, so that text
 * has to outlive them. The nesting check replays this list on a stack of names. The position
 * lookup works from the text alone and keeps its last answer between calls.
 */
#include "pagescan.h"

#include <algorithm>

namespace pelvo {

namespace {

// HTML's own whitespace. QChar::isSpace would also accept the no-break space, which here is part
// of a name or an unquoted value.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Where `needle` next occurs from `from`, or the end of the text.
qsizetype findOrEnd(QStringView text, QLatin1StringView needle, qsizetype from,
                    Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype at = text.indexOf(needle, from, cs);
    return at < 0 ? text.size() : at;
}

} // namespace

const ScannedAttribute *ScannedTag::attribute(QLatin1StringView wanted) const
{
    // Stored names are lower case and the comparison is exact, so `wanted` must be lower case too.
    // Of repeated attributes the first wins, as in browsers. The pointer leads into this tag's own
    // list.
    for (const ScannedAttribute &a : attributes)
        if (a.name == wanted) return &a;
    return nullptr;
}

QList<ScannedTag> scanTags(QStringView text)
{
    QList<ScannedTag> tags;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype open = text.indexOf(u'<', i);
        if (open < 0 || open + 1 >= n) break;
        const QChar next = text[open + 1];
        // Tested before the general '!' case below, which would end a comment at the first '>'
        // inside it.
        if (text.mid(open, 4) == QLatin1String("<!--")) {
            // For an unclosed comment this is the end of the text plus 3, which simply ends the
            // loop.
            i = findOrEnd(text, QLatin1String("-->"), open + 4) + 3;
            continue;
        }
        if (next == u'?') {
            i = findOrEnd(text, QLatin1String("?>"), open + 2) + 2;
            continue;
        }
        if (next == u'/' && open + 2 < n && isAsciiLetter(text[open + 2])) {
            qsizetype p = open + 2;
            while (p < n && !isSpace(text[p]) && text[p] != u'>' && text[p] != u'/')
                ++p;
            ScannedTag end;
            end.name = text.mid(open + 2, p - open - 2).toString().toLower();
            end.offset = open;
            end.isEnd = true;
            tags.append(std::move(end));
            i = findOrEnd(text, QLatin1String(">"), p) + 1;
            continue;
        }
        // Declarations, and "</" without a letter after it, run to the next '>'.
        if (next == u'!' || next == u'/') {
            i = findOrEnd(text, QLatin1String(">"), open + 2) + 1;
            continue;
        }
        // In "a < b" the '<' is plain text. Resuming just one character later still finds the tag
        // in "<<b>".
        if (!isAsciiLetter(next)) {
            i = open + 1;
            continue;
        }
        ScannedTag tag;
        tag.offset = open;
        qsizetype p = open + 1;
        while (p < n && !isSpace(text[p]) && text[p] != u'>' && text[p] != u'/')
            ++p;
        tag.name = text.mid(open + 1, p - open - 1).toString().toLower();
        // The attributes up to the closing '>'.
        while (p < n) {
            while (p < n && (isSpace(text[p]) || text[p] == u'/'))
                ++p;
            if (p >= n || text[p] == u'>') break;
            // Without this the '>' of "?>" would be taken for the end of the tag.
            if (text[p] == u'<' && p + 1 < n && text[p + 1] == u'?') { // PHP inside the tag
                p = findOrEnd(text, QLatin1String("?>"), p + 2) + 2;
                continue;
            }
            const qsizetype nameStart = p;
            // A '/' ends the name only right before '>', so "<br clear/>" gives "clear".
            while (p < n && !isSpace(text[p]) && text[p] != u'>' && text[p] != u'=' &&
                   !(text[p] == u'/' && p + 1 < n && text[p + 1] == u'>'))
                ++p;
            // It becomes an attribute named "="; without the step the loop would never advance.
            if (p == nameStart) ++p; // a stray '=': step over it
            ScannedAttribute attribute;
            attribute.name = text.mid(nameStart, p - nameStart).toString().toLower();
            // q looks ahead for a '='. If there is none, p stays behind the name and the next
            // round starts there, with valueOffset still -1.
            qsizetype q = p;
            while (q < n && isSpace(text[q]))
                ++q;
            if (q < n && text[q] == u'=') {
                ++q;
                while (q < n && isSpace(text[q]))
                    ++q;
                if (q < n && (text[q] == u'"' || text[q] == u'\'')) {
                    const QChar quote = text[q];
                    const qsizetype start = q + 1;
                    qsizetype end = text.indexOf(quote, start);
                    // An unclosed quote takes the rest of the text as the value.
                    if (end < 0) end = n;
                    attribute.value = text.mid(start, end - start);
                    attribute.valueOffset = start;
                    p = std::min(end + 1, n);
                } else {
                    // A '/' belongs to an unquoted value: "<a href=x/>" gives "x/".
                    const qsizetype start = q;
                    while (q < n && !isSpace(text[q]) && text[q] != u'>')
                        ++q;
                    attribute.value = text.mid(start, q - start);
                    attribute.valueOffset = start;
                    p = q;
                }
            }
            tag.attributes.append(attribute);
        }
        i = std::min(p + 1, n);
        // Raw text: nothing in it is a tag.
        if (tag.name == QLatin1String("script") || tag.name == QLatin1String("style") ||
            tag.name == QLatin1String("textarea") || tag.name == QLatin1String("xmp")) {
            // Searched without the '>', so that "</STYLE >" closes the element as well.
            const QString end = QStringLiteral("</") + tag.name;
            const qsizetype close = text.indexOf(end, i, Qt::CaseInsensitive);
            const qsizetype bodyEnd = close < 0 ? n : close;
            if (tag.name == QLatin1String("style")) {
                tag.body = text.mid(i, bodyEnd - i);
                tag.bodyOffset = i;
            }
            // Stops in front of the end tag, so the next round reports it and excessiveNesting can
            // close the element.
            i = bodyEnd;
        }
        tags.append(std::move(tag));
    }
    return tags;
}

qsizetype excessiveNesting(const QList<ScannedTag> &tags, int limit)
{
    static const QStringList Empty = {
        QStringLiteral("area"),    QStringLiteral("base"),  QStringLiteral("br"),
        QStringLiteral("col"),     QStringLiteral("embed"), QStringLiteral("hr"),
        QStringLiteral("img"),     QStringLiteral("input"), QStringLiteral("link"),
        QStringLiteral("meta"),    QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"),   QStringLiteral("wbr"),   QStringLiteral("basefont"),
        QStringLiteral("bgsound"), QStringLiteral("frame"), QStringLiteral("keygen"),
        QStringLiteral("isindex"), QStringLiteral("spacer")};
    static const QStringList OptionalEnd = {
        QStringLiteral("p"),        QStringLiteral("li"),     QStringLiteral("dt"),
        QStringLiteral("dd"),       QStringLiteral("option"), QStringLiteral("optgroup"),
        QStringLiteral("tr"),       QStringLiteral("td"),     QStringLiteral("th"),
        QStringLiteral("thead"),    QStringLiteral("tbody"),  QStringLiteral("tfoot"),
        QStringLiteral("colgroup"), QStringLiteral("rt"),     QStringLiteral("rp")};
    QStringList open;
    for (const ScannedTag &tag : tags) {
        if (tag.isEnd) {
            // Closes the nearest open element of that name together with everything opened inside
            // it. An end tag without an open partner changes nothing.
            const qsizetype at = open.lastIndexOf(tag.name);
            if (at >= 0) open.resize(at);
            continue;
        }
        if (Empty.contains(tag.name)) continue;
        // In "<li>a<li>b" the second li takes over the first one's place on the stack, so long
        // lists do not count as deep. With another element open in between, the depth does grow.
        if (!open.isEmpty() && open.last() == tag.name && OptionalEnd.contains(tag.name)) continue;
        open.append(tag.name);
        // With a limit of 2, the third of three nested divs is the one reported.
        if (open.size() > limit) return tag.offset;
    }
    return -1;
}

TextPositions::TextPositions(QStringView text) : m_text(text)
{
    m_lineStarts.append(0);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // CR LF is one line end: "a\r\nb" gives the line starts 0 and 3.
            if (i + 1 < n && text[i + 1] == u'\n') ++i;
            m_lineStarts.append(i + 1);
        } else if (c == u'\n') {
            m_lineStarts.append(i + 1);
        }
    }
}

void TextPositions::locate(qsizetype offset, int *line, int *column)
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    // The first line start beyond the offset, so the line wanted is the one before it. The list
    // begins with 0 and the offset is clamped, so the index is never negative.
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    const int index = int(after - m_lineStarts.cbegin()) - 1;
    qsizetype from = m_lineStarts[index];
    int col = 1;
    // Later on the same line, counting goes on from the last answer instead of the line start,
    // which keeps ascending queries on one long line linear. An earlier offset is counted afresh.
    if (index == m_lastLine && offset >= m_lastOffset && m_lastOffset >= from) {
        from = m_lastOffset;
        col = m_lastColumn;
    }
    for (qsizetype i = from; i < offset; ++i) {
        // With a surrogate pair at 1 and 2, offset 3 is column 3.
        if (m_text[i].isHighSurrogate() && i + 1 < offset && m_text[i + 1].isLowSurrogate()) ++i;
        ++col;
    }
    m_lastLine = index;
    m_lastOffset = offset;
    m_lastColumn = col;
    *line = index + 1;
    *column = col;
}

} // namespace pelvo
