/*
 * Turns a table model into HTML lines, either to go into a document or as a preview page of its
 * own. The table's properties are checked first, and a failed check ends the work with messages
 * and no lines. Otherwise the result is the opening table tag, one line per table row and the
 * closing tag. The preview goes through the same checks and building, but with an absolute
 * background path, and then wraps the lines in a page. The model is only read.
 */
#include "tablehtml.h"

#include "colors.h"
#include "paths.h"

#include <QDir>

namespace pelvo {

namespace {

// A box that may be left empty must otherwise hold a whole number.
bool optionalNumberOk(const QString &box)
{
    return box.isEmpty() || isIntegerText(box);
}

// The leading space lets attributes be appended one after another, straight after the tag name.
QString attribute(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// An empty box leaves its attribute out altogether. `preview` changes only the background image:
// its path is made absolute there, and otherwise stays as the user entered it.
QString tableTag(const TableProperties &p, bool preview, const QString &documentFolder)
{
    QString tag = QStringLiteral("<Table");
    switch (p.align) {
    case TableAlign::Left:
        tag += attribute(QStringLiteral("Align"), QStringLiteral("Left"));
        break;
    case TableAlign::Center:
        tag += attribute(QStringLiteral("Align"), QStringLiteral("Center"));
        break;
    case TableAlign::Right:
        tag += attribute(QStringLiteral("Align"), QStringLiteral("Right"));
        break;
    case TableAlign::None:
        break;
    }
    // The percent flag is kept apart from the number, so "50" with the flag set gives Width="50%".
    const auto unit = [](bool percent) { return percent ? QStringLiteral("%") : QString(); };
    if (!p.width.isEmpty()) tag += attribute(QStringLiteral("Width"), p.width + unit(p.widthPercent));
    if (!p.height.isEmpty()) tag += attribute(QStringLiteral("Height"), p.height + unit(p.heightPercent));
    if (!p.border.isEmpty()) tag += attribute(QStringLiteral("Border"), p.border);
    if (!p.borderColor.isEmpty())
        tag += attribute(QStringLiteral("BorderColor"), colorAttributeValue(p.borderColor));
    if (!p.backgroundIsImage && !p.backgroundColor.isEmpty())
        tag += attribute(QStringLiteral("BgColor"), colorAttributeValue(p.backgroundColor));
    if (p.backgroundIsImage && !p.backgroundImage.isEmpty())
        tag += attribute(QStringLiteral("BackGround"),
                         preview ? tableImageAbsolutePath(p.backgroundImage, documentFolder)
                                 : p.backgroundImage);
    if (!p.cellPadding.isEmpty()) tag += attribute(QStringLiteral("CellPadding"), p.cellPadding);
    if (!p.cellSpacing.isEmpty()) tag += attribute(QStringLiteral("CellSpacing"), p.cellSpacing);
    tag += QLatin1Char('>');
    return tag;
}

// One row line. The break state runs on across the cells of the row, so a cell that starts with LF right
// after a cell that ended with CR LF gives no second "<BR>".
QString rowLine(const TableModel &model, int row, const QString &filler, bool br)
{
    static const QString brTag = QStringLiteral("<BR>");
    QString line = QStringLiteral("<tr>");
    // Starts as true so that an LF at the very start of the row still gives a break.
    bool textSeen = true;
    for (int column = 0; column < model.columnCount(); ++column) {
        line += QStringLiteral("<td");
        // The format follows "<td" directly, so a format that isn't empty must bring its own
        // leading space.
        line += model.format(column, row);
        line += QLatin1Char('>');
        const QString text = model.text(column, row);
        if (text.isEmpty()) {
            // An empty cell leaves the break state as the cell before it set it.
            line += filler;
        } else if (!text.contains(u'\r') && !text.contains(u'\n')) {
            line += text;
            textSeen = true;
        } else {
            for (const QChar c : text) {
                // CR always breaks, LF only when no break came just before it: "a\r\nb" gives
                // "a<BR>b", "a\r\n\r\nb" gives two breaks, and "a\n\nb" just one. With `br` off
                // the breaks vanish and "a\r\nb" becomes "ab".
                if (c == u'\r' || (c == u'\n' && textSeen)) {
                    if (br) line += brTag;
                    textSeen = false;
                } else if (c != u'\n') {
                    line += c;
                    textSeen = true;
                }
            }
        }
        line += QStringLiteral("</td>");
    }
    line += QStringLiteral("</tr>");
    return line;
}

} // namespace

QString TableHtmlResult::text() const
{
    QString out;
    qsizetype size = 0;
    // The 2 is for the CR LF that ends each line, the last one included.
    for (const QString &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString &line : lines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString tableImageAbsolutePath(const QString &image, const QString &documentFolder)
{
    QString path = fajlFizikaihely(image, documentFolder);
    // A path still relative after the document folder was considered is taken from the program's
    // current folder.
    if (QDir::isRelativePath(path)) path = QDir::current().absoluteFilePath(path);
    return QDir::cleanPath(path);
}

TableHtmlResult tablazatKeszit(const TableModel &model, bool preview, const QString &documentFolder)
{
    const TableProperties &p = model.properties();
    TableHtmlResult result;
    const auto fail = [&result](const QString &message) { result.messages.append(message); };

    const int rows = tableCount(p.rows);
    // Zero is refused here too, not just a negative count.
    if (rows < 1) {
        fail(QStringLiteral("A megadott sor szám értéke érvénytelen! Kérem javítani!"));
    } else {
        // The columns are checked only once the row count is good, since the size limit needs
        // both.
        const int columns = tableCount(p.columns);
        if (columns < 1 || !tableSizeAllowed(columns, rows))
            fail(QStringLiteral("A megadott oszlop szám értéke érvénytelen! Kérem javítani!"));
    }
    const std::pair<const QString *, QString> optionalNumbers[] = {
        {&p.border, QStringLiteral("A megadott keret értéke érvénytelen! Kérem javítani!")},
        {&p.cellPadding, QStringLiteral("A megadott cellamargó értéke érvénytelen! Kérem javítani!")},
        {&p.cellSpacing, QStringLiteral("A megadott cellatávolság értéke érvénytelen! Kérem javítani!")},
        {&p.width, QStringLiteral("A megadott táblaszélesség értéke érvénytelen! Kérem javítani!")},
        {&p.height, QStringLiteral("A megadott táblamagasság értéke érvénytelen! Kérem javítani!")},
    };
    for (const auto &[box, message] : optionalNumbers) {
        // Only the first bad count or number is reported: with both border and width wrong, the
        // message is about the border.
        if (result.messages.isEmpty() && !optionalNumberOk(*box)) fail(message);
    }
    // This check runs whatever the earlier ones found, so a bad row count and a missing picture
    // give two messages.
    if (p.backgroundIsImage) {
        const QString path = tableImageAbsolutePath(p.backgroundImage, documentFolder);
        if (!fajlellenorzes(path))
            fail(QStringLiteral("A táblázat háttérképe nem található a következő elérési úton:\r\n") + path +
                 QStringLiteral("\r\n\r\n Kérem javítani!"));
    }
    if (!result.messages.isEmpty()) return result;

    result.lines.reserve(model.rowCount() + 2);
    result.lines.append(tableTag(p, preview, documentFolder));
    const QString filler = p.emptyCellFiller ? QStringLiteral("&nbsp;") : QString();
    // The loop follows the model's own size, not the counts typed in the boxes.
    for (int row = 0; row < model.rowCount(); ++row)
        result.lines.append(rowLine(model, row, filler, p.lineBreaksAsBr));
    result.lines.append(QStringLiteral("</Table>"));
    result.ok = true;
    return result;
}

TableHtmlResult tablePreviewPage(const TableModel &model, const QString &documentFolder)
{
    TableHtmlResult result = tablazatKeszit(model, true, documentFolder);
    if (!result.ok) return result;
    // BODY is prepended before HTML so that HTML ends up as the first line.
    result.lines.prepend(QStringLiteral("<BODY>"));
    result.lines.prepend(QStringLiteral("<HTML>"));
    result.lines.append(QStringLiteral("</BODY>"));
    result.lines.append(QStringLiteral("</HTML>"));
    return result;
}

} // namespace pelvo
