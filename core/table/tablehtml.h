#pragma once
// The designed table as HTML (TablazatKeszit): the checks of the table-wide boxes, then the table tag,
// one line per row and the closing tag.

#include "tablemodel.h"

#include <QString>
#include <QStringList>

namespace pelvo {

struct TableHtmlResult
{
    bool ok = false;
    QStringList lines;    // on success: the output lines, without line ends
    QStringList messages; // on failure: the error messages, in the order they are to be shown
    // The lines as one text, every line ended by CR LF (empty on failure).
    QString text() const;
};

// Check the properties and build the table's lines. `documentFolder` is the current document's folder
// (HtmlUt, ending in '/'): the table background image is looked up against it, and with `preview` the
// BackGround attribute holds that absolute path instead of the text as typed.
// Checks, in order: rows, columns (only while nothing failed yet), border, padding, spacing, width,
// height (each: not empty and not a whole number, only while nothing failed yet), then the background
// image when the image kind is chosen (always, so it can be a second message). Rows and columns must be
// counts within the size bounds of tablemodel.h.
TableHtmlResult tablazatKeszit(const TableModel &model, bool preview, const QString &documentFolder);

// The preview page of the test view: "<HTML>", "<BODY>", the table built with `preview`, "</BODY>",
// "</HTML>"; the same failure as tablazatKeszit.
TableHtmlResult tablePreviewPage(const TableModel &model, const QString &documentFolder);

// The table background image path made absolute against the document's folder ('\' read as '/',
// "." and ".." resolved), as the preview writes it and the missing-image message shows it.
QString tableImageAbsolutePath(const QString &image, const QString &documentFolder);

} // namespace pelvo
