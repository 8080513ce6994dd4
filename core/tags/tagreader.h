#pragma once
// Reading the attributes of a tag that stands in the text, for post-editing, and the tag remainder that
// carries the attributes a dialog does not handle.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace pelvo {

// The tags that can be post-edited and the attribute names read from each, in order.
enum class EditableTag
{
    Font,
    Img,
    A,
    Hr,
    Marquee,
    Body
};
std::optional<EditableTag> editableTag(const QString &word); // by name, any letter case
// The "a" status text is listed as "onmouseover" and the body's link as "link"; readTagValues() reads them.
QStringList attributeNames(EditableTag tag);

// The tag whose name starts at `nameStart` in an editor's text.
struct TagSpan
{
    qsizetype start = 0; // the "<"
    qsizetype end = 0;   // just after the first ">" after the "<", or the end of the text
    QString tagText;     // from the "<" up to, not including, that ">": what tulaj() reads
};
// nullopt when the character before the name is not "<" (a closing tag's name follows "/").
std::optional<TagSpan> tagAt(const QString &text, qsizetype nameStart);

// The attribute reader. `tagText` is the text from the tag's "<" up to, not including, the first ">"
// after it (or to the end of the text). Finds `name` as a substring (first occurrence, any letter case),
// reads its value (quoted, or up to a blank), appends the literal attribute text to `recognised`, and
// returns the value; an empty text when the name or its "=" is missing. The attribute text is exactly what
// stands in the tag: a closing quote is part of it only when the tag has one. "noshade" is special: its
// upper-case form is appended and the name itself returned, whatever the tag holds.
QString tulaj(const QString &tagText, const QString &name, QStringList *recognised);

// All values of one tag in the order of attributeNames(), with the special cases of the "a" status text
// (from onmouseover's "status=") and the body's link (" link", then "\"link", then "'link"). The font
// colour comes without its leading "#" (one is removed), as the colour field shows it.
struct TagValues
{
    QStringList values;     // one per attribute, empty when missing
    QStringList recognised; // literal attribute texts found
};
TagValues readTagValues(EditableTag tag, const QString &tagText);

// The attributes of `selection` (a whole old tag) that are not among `recognised`: each recognised text
// removed once (any letter case), then the "<" and name, the first ">", and leading blanks and "=".
// Empty when `safe` (safe tag modification) is on.
QString tagMaradek(QString selection, const QStringList &recognised, bool safe);

// The word around a caret for the post-editing hotkey: letters a-z (any case), "{" and digits 0-9.
// Returns [start, end) as indexes into `text` around `caret` (0 <= caret <= text.size()).
std::pair<qsizetype, qsizetype> wordAround(const QString &text, qsizetype caret);

// Whether a selection is exactly one opening tag of the given name: starts with "<" + name, ends with ">",
// and has no "<" or ">" between its first and last character (any letter case). The name must end there,
// at white space, "/" or ">": "<area ...>" is not an "a" tag, so a selected <area> is never rewritten as <A>.
bool isWholeTag(const QString &selection, const QString &name);

} // namespace pelvo
