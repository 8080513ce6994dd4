#pragma once
// The body start tag of the body attributes dialog (shared with the web page wizard) and the sample page
// its test button shows.

#include <QString>
#include <QStringList>

namespace pelvo {

struct BodyValues
{
    bool useImage = false; // the background picture is chosen instead of the background colour
    QString bgColor;       // colour fields: a code without "#" or an English colour name
    QString image;         // the background picture, relative to the document's folder
    QString text, link, vlink, alink;
    QString leftMargin, rightMargin, topMargin, bottomMargin;
    QString onLoad; // kept from the old tag; the dialog has no field for it
};

// The values of an old tag from the reader's list (bgcolor, text, link, vlink, alink, background,
// leftmargin, rightmargin, topmargin, bottommargin, onload): one leading "#" removed from each; a
// background picture chooses the picture and shows black in the colour field.
BodyValues loadBody(const QStringList &tagValues);

enum class BodyMargin
{
    None,
    Left,
    Top,
    Right,
    Bottom
};
// The first margin, in the order left, top, right, bottom, that is neither empty nor an integer.
BodyMargin invalidMargin(const BodyValues &values);
QString marginError(BodyMargin margin);

// "<BODY ...>": the picture or the background colour, the four colours ("#" unless a colour name), the
// margins and the old onLoad handler, each only when not empty.
QString buildBodyTag(const BodyValues &values);

// The test page, lines ended by CR LF. Its body tag always puts "#" before the colours and has no margins.
QString bodyTestPage(const BodyValues &values, const QString &homePage);

} // namespace pelvo
