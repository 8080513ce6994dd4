#pragma once
// The human text of an HTML or PHP page: the words a reader sees (element content and the values of alt,
// title and placeholder), entities decoded, each with its place in the editor's UTF-8 bytes. Tag names,
// other attributes, scripts, styles, comments and PHP blocks are never words.

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace pelvo {

struct PageWord
{
    QString text;    // as checked: entities decoded, soft hyphens left out, ’ written as '
    qsizetype begin; // its bytes in the page's UTF-8 text, from the first to past the last
    qsizetype end;

    bool operator==(const PageWord &) const = default;
};

struct PageScan
{
    QList<PageWord> words;
    // Places in plain text (after the end of a tag, comment, script or PHP block) from which a later scan
    // may start, in order. The text before a place decides it, so an edit after it leaves it valid.
    QList<qsizetype> resumePoints;
};

// Scans `bytes`, the page's text from byte `base` on; `base` is 0 or a resume point of an earlier scan.
// Words that begin before `collectFrom` are left out (the scan still walks those bytes to know where it
// stands); a resume point is recorded about every `resumeEvery` bytes (0: none). The bytes may end in
// the middle of the page: a word cut there is cut.
PageScan scanPageText(QByteArrayView bytes, qsizetype base = 0, qsizetype collectFrom = 0,
                      qsizetype resumeEvery = 0);

// The language of the page: the primary subtag of the html element's lang (or xml:lang), lower case;
// "hu" when the page names none. Only the page's first 64 KiB are read.
QString pageLanguage(QByteArrayView utf8);

// The character of an entity name without '&' and ';' ("aacute"), or 0 when the name is unknown.
char32_t namedEntity(QByteArrayView name);

} // namespace pelvo
