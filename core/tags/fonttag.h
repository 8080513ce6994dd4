#pragma once
// The font tag the formatted-text dialog writes.

#include "insertion.h"

#include <QString>

namespace pelvo {

// The dialog's values. Empty face or size means "none" (the list's blank item).
struct FontValues
{
    QString face = QStringLiteral("Arial");
    QString size = QStringLiteral("2");
    bool lineBreaksAsBr = true;
    bool bold = false, italic = false, underline = false, strike = false;
    QString color = QStringLiteral("FFFFFF"); // a code without "#", or an English colour name
    // The loaded colour was a name: written without "#". A colour of hexadecimal digits always gets its "#",
    // so a code chosen after loading a name is not written bare.
    bool colorIsName = false;
};

struct BuiltText : Insertion
{
    bool bareFontTag = false; // the opening tag is exactly "<Font>": the user is asked first
};

// New mode: styles, opening tag, body (the memo text with line ends as the dialog says), "</Font>",
// closing styles; the caret goes between the tags when the memo is empty.
// Modify mode: only the opening "<Font ...>" tag (styles are not written), caret offset 0.
BuiltText buildFontTag(const FontValues &values, const QString &memoText, bool modifyMode);

// The memo's text as the tag body: with <BR> line ends, every CR becomes "<BR>" and a CR LF goes in front
// of the body at the first CR; without, CRs are dropped. LFs are copied either way.
QString fontBody(const QString &memoText, bool lineBreaksAsBr);

} // namespace pelvo
