#pragma once
// A tolerant scan of an HTML text for what the page check reads itself: the tags (start tags with their
// attributes), and the bodies of style elements. Comments, processing instructions (PHP), declarations,
// end tags and the content of script and style elements are stepped over, so a tag written inside them is
// never taken for one. Nothing is ever rejected: a broken tag ends where the text does.

#include <QList>
#include <QString>
#include <QStringView>

namespace pelvo {

struct ScannedAttribute
{
    QString name;               // lower-cased
    QStringView value;          // as written, without its quotes
    qsizetype valueOffset = -1; // where the value starts in the text (-1: the attribute has no value)
};

struct ScannedTag
{
    QString name; // lower-cased
    qsizetype offset = 0;
    bool isEnd = false; // "</name>": no attributes
    QList<ScannedAttribute> attributes;
    // The content up to the matching end tag, for style elements only.
    QStringView body;
    qsizetype bodyOffset = -1;
    const ScannedAttribute *attribute(QLatin1StringView name) const;
};

// The tags of `text`, in order. The views point into `text`.
QList<ScannedTag> scanTags(QStringView text);

// Where the elements first stand more than `limit` deep, as a browser would nest them (roughly: an element
// whose end may be left out ends at the next one of its name), or -1.
qsizetype excessiveNesting(const QList<ScannedTag> &tags, int limit);

// Line and column (both from 1) of offsets into a text, as the check reports them: each of CR LF, LF and
// CR ends a line, and the column counts characters (a surrogate pair is one). Fastest when asked in
// ascending order.
class TextPositions
{
public:
    explicit TextPositions(QStringView text);
    void locate(qsizetype offset, int *line, int *column);

private:
    QStringView m_text;
    QList<qsizetype> m_lineStarts;
    // The last answer, where the next count may start.
    qsizetype m_lastOffset = 0;
    int m_lastLine = 0; // index into m_lineStarts
    int m_lastColumn = 1;
};

} // namespace pelvo
