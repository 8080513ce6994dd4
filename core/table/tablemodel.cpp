/*
 * Turns the per-cell controls into an attribute string and back, and keeps a table as two parallel
 * grids of strings, cell texts and cell formats, that are resized together. Typed counts are
 * validated before they can change the grid, so a box's text and the grid's size may differ while
 * the box holds no valid count. Setters and fills check or clip their cells before a list position
 * is computed, then record the edit in the changed flag and the revision. The clipboard keeps its
 * own strings and reaches a table only through the model's public calls.
 */
#include "tablemodel.h"

#include "colors.h"
#include "paths.h"

#include <algorithm>
#include <atomic>

namespace pelvo {

int tableCount(const QString &text)
{
    // isIntegerText has already refused text that does not fit 64 bits, so the conversion cannot
    // fail. The range is tested before narrowing to int: 4294967297 gives -1 instead of wrapping
    // to 1.
    if (!isIntegerText(text)) return -1;
    const qint64 value = text.toLongLong();
    return value >= 0 && value <= kMaxTableDimension ? int(value) : -1;
}

bool tableSizeAllowed(int columns, int rows)
{
    // Zero counts pass, so an empty grid is a valid size. The product is the tighter bound for
    // large tables: 10000 columns leave room for 100 rows, not 101.
    return columns >= 0 && rows >= 0 && columns <= kMaxTableDimension && rows <= kMaxTableDimension &&
           qint64(columns) * rows <= kMaxTableCells;
}

QString matrixHorizontalValue(int button)
{
    if (button < 1 || button > 9) return QString();
    // Buttons run row by row, so the remainder is the matrix column: button 6 gives 5 % 3 = 2,
    // "Right".
    switch ((button - 1) % 3) {
    case 0:
        return QStringLiteral("Left");
    case 1:
        return QStringLiteral("Center");
    default:
        return QStringLiteral("Right");
    }
}

QString matrixVerticalValue(int button)
{
    if (button < 1 || button > 9) return QString();
    // The quotient is the matrix row: button 6 gives 5 / 3 = 1, "Middle".
    switch ((button - 1) / 3) {
    case 0:
        return QStringLiteral("Top");
    case 1:
        return QStringLiteral("Middle");
    default:
        return QStringLiteral("Bottom");
    }
}

bool matrixButtonEnabled(int button, bool horizontal, bool vertical)
{
    switch (button) {
    case 1:
    case 3:
    case 7:
    case 9:
        return horizontal && vertical;
    case 4:
    case 6:
        return horizontal;
    case 2:
    case 8:
        return vertical;
    case 5:
        return horizontal || vertical;
    default:
        return false;
    }
}

QString cellFormatString(const CellFormatControls &controls, const QString &documentFolder)
{
    // The leading space separates the attributes and also lets refreshCellControls find " align"
    // when Align comes first in the string.
    const auto attribute = [](const QString &name, const QString &value) {
        return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
    };
    QString format;
    const QString horizontal = matrixHorizontalValue(controls.matrixButton);
    if (controls.horizontal && !horizontal.isEmpty())
        format += attribute(QStringLiteral("Align"), horizontal);
    const QString vertical = matrixVerticalValue(controls.matrixButton);
    if (controls.vertical && !vertical.isEmpty()) format += attribute(QStringLiteral("vAlign"), vertical);
    // Only the chosen kind of background is written; text left in the other box is ignored.
    if (!controls.imageKind && !controls.color.isEmpty())
        format += attribute(QStringLiteral("BgColor"), colorAttributeValue(controls.color));
    // An empty box would name the document's folder itself, which always exists.
    if (controls.imageKind && !controls.image.isEmpty() &&
        fajlellenorzes(fajlFizikaihely(controls.image, documentFolder)))
        format += attribute(QStringLiteral("BackGround"), controls.image);
    // The percent sign is the only record of the unit: "50" becomes "50%" or stays "50", and
    // refreshCellControls reads the choice back from that last character.
    const auto unit = [](bool percent) { return percent ? QStringLiteral("%") : QString(); };
    if (!controls.height.isEmpty())
        format += attribute(QStringLiteral("Height"), controls.height + unit(controls.heightPercent));
    if (!controls.width.isEmpty())
        format += attribute(QStringLiteral("Width"), controls.width + unit(controls.widthPercent));
    return format;
}

QString ertekKiolvas(const QString &name, const QString &text)
{
    // An empty name would be found at position 0, and the value after the first "=" would be
    // returned for it.
    if (name.isEmpty()) return QString();
    // The value keeps the letter case of `text`, so search without lower-casing a copy.
    const qsizetype found = text.indexOf(name, 0, Qt::CaseInsensitive);
    if (found < 0) return QString();
    qsizetype i = text.indexOf(QLatin1Char('='), found + name.size());
    if (i < 0) return QString();
    ++i;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    // A blank ends a bare value. An opening quote takes its place as the end mark and is stepped
    // over, so a quoted value may contain blanks: Width="50%" yields 50%.
    QChar closing = u' ';
    if (i < text.size() && (text.at(i) == u'"' || text.at(i) == u'\'')) closing = text.at(i++);
    const qsizetype start = i;
    while (i < text.size() && text.at(i) != closing && text.at(i) != u'>')
        ++i;
    return text.mid(start, i - start);
}

void refreshCellControls(const QString &format, CellFormatControls &controls)
{
    // The steps below leave a box alone when its attribute is missing, so without this clearing
    // the previous cell's values would stay visible.
    controls.color.clear();
    controls.image.clear();
    controls.width.clear();
    controls.height.clear();

    // The order follows the matrix columns and rows, because the index found here goes straight
    // into the button formulas below.
    static const QString horizontals[] = {QStringLiteral("left"), QStringLiteral("center"),
                                          QStringLiteral("right")};
    static const QString verticals[] = {QStringLiteral("top"), QStringLiteral("middle"),
                                        QStringLiteral("bottom")};
    const auto position = [](const QString(&names)[3], const QString &value) {
        for (int i = 0; i < 3; ++i)
            if (names[i] == value) return i;
        return -1;
    };

    // " align" with its space, or "valign" would be found first in « vAlign="Top" Align="Left"».
    const QString h = ertekKiolvas(QStringLiteral(" align"), format).toLower();
    const QString v = ertekKiolvas(QStringLiteral("valign"), format).toLower();
    const int column = position(horizontals, h);
    const int row = position(verticals, v);
    // With both attributes present the button is their crossing: bottom (2) and right (2) give 2 *
    // 3 + 2 + 1 = 9. An unknown word such as "justify" keeps the old button but still ticks both
    // boxes.
    if (!h.isEmpty() && !v.isEmpty()) {
        if (column >= 0 && row >= 0) controls.matrixButton = row * 3 + column + 1;
        controls.horizontal = true;
        controls.vertical = true;
    } else {
        // At most one of the two positions is valid here. It picks a button that a single box
        // enables: "right" gives 4 + 2 = 6 in the middle row, "bottom" gives 2 + 2 * 3 = 8 in the
        // middle column.
        controls.horizontal = column >= 0;
        if (column >= 0) controls.matrixButton = 4 + column;
        controls.vertical = row >= 0;
        if (row >= 0) controls.matrixButton = 2 + row * 3;
    }

    QString color = ertekKiolvas(QStringLiteral("bgcolor"), format).toLower();
    if (!color.isEmpty()) {
        // The box holds the code without "#", which cellFormatString adds again. Upper-casing also
        // changes names, but "RED" is still recognised because angolSzin ignores case.
        if (color.startsWith(u'#')) color.remove(0, 1);
        controls.color = color.toUpper();
        controls.imageKind = false;
    }
    // The picture keeps its letters: on a case-sensitive file system a lower-cased name is another
    // (missing) file, and the next write of the cell's format would drop it.
    const QString image = ertekKiolvas(QStringLiteral("background"), format);
    // Tested after the colour, so a format that names both ends with the image chosen and the
    // colour still in its box.
    if (!image.isEmpty()) {
        controls.image = image;
        controls.imageKind = true;
    }
    // "50%" fills the box with "50" and selects percent; "120" is stored as it is and deselects
    // it. A missing value returns before the unit is touched.
    const auto size = [&format](const QString &name, QString &box, bool &percent) {
        QString value = ertekKiolvas(name, format);
        if (value.isEmpty()) return;
        percent = value.endsWith(u'%');
        if (percent) value.chop(1);
        box = value;
    };
    size(QStringLiteral("width"), controls.width, controls.widthPercent);
    size(QStringLiteral("height"), controls.height, controls.heightPercent);
}

QString cellPositionLabel(int column, int row)
{
    return QString::number(column + 1) + QLatin1Char(':') + QString::number(row + 1);
}

int tableColumnWidth(int columnCount, int gridWidth)
{
    if (columnCount > 5) return 110;
    // A count of zero must not reach the division. Four columns in a width of 400 get 101 each.
    return columnCount > 0 ? gridWidth / columnCount + 1 : gridWidth + 1;
}

// --- TableModel ---

TableModel::TableModel()
{
    // The grid starts at 0 x 0 and gets its first size from the default boxes. No edit is marked,
    // so a new table counts as unchanged.
    applySizeBoxes();
}

bool TableModel::contains(int column, int row) const
{
    // index() checks nothing: in a grid four wide, column 4 of row 0 would address the first cell
    // of row 1.
    return column >= 0 && row >= 0 && column < m_columns && row < m_rows;
}

QString TableModel::text(int column, int row) const
{
    return contains(column, row) ? m_texts.at(index(column, row)) : QString();
}

QString TableModel::format(int column, int row) const
{
    return contains(column, row) ? m_formats.at(index(column, row)) : QString();
}

void TableModel::markChanged()
{
    // One counter serves all models, and being atomic it gives different numbers to edits made in
    // different threads. The first edit gets 1, so 0 means a model that was never edited.
    static std::atomic<quint64> edits{0};
    m_changed = true;
    m_revision = ++edits;
}

void TableModel::setText(int column, int row, const QString &text)
{
    // A call outside the grid returns before marking, so flag and revision stay as they were.
    if (!contains(column, row)) return;
    m_texts[index(column, row)] = text;
    markChanged();
}

void TableModel::setFormat(int column, int row, const QString &format)
{
    if (!contains(column, row)) return;
    m_formats[index(column, row)] = format;
    markChanged();
}

bool TableModel::clip(const CellRange &range, CellRange *out) const
{
    // The sides are put in order first, then limited to the grid: columns 3..1 become 1..3, and
    // -2..9 in a grid four wide becomes 0..3. A range wholly outside, or an empty grid, leaves a
    // start beyond its end, which the return value reports.
    CellRange r{std::max(std::min(range.left, range.right), 0),
                std::max(std::min(range.top, range.bottom), 0),
                std::min(std::max(range.left, range.right), m_columns - 1),
                std::min(std::max(range.top, range.bottom), m_rows - 1)};
    *out = r;
    return r.left <= r.right && r.top <= r.bottom;
}

void TableModel::fillText(const CellRange &range, const QString &text)
{
    // Marked before clipping, so even a range that covers no cell counts as an edit.
    markChanged();
    CellRange r;
    if (!clip(range, &r)) return;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column)
            m_texts[index(column, row)] = text;
}

void TableModel::fillFormat(const CellRange &range, const QString &format)
{
    markChanged();
    CellRange r;
    if (!clip(range, &r)) return;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column)
            m_formats[index(column, row)] = format;
}

void TableModel::clear(const CellRange &range, CellPart part)
{
    // The tests name the part to leave out, so that Both passes each of them.
    if (part != CellPart::Format) fillText(range, QString());
    if (part != CellPart::Text) fillFormat(range, QString());
}

void TableModel::setProperties(const TableProperties &properties)
{
    // The boxes must be stored first, because applySizeBoxes reads them from m_properties.
    m_properties = properties;
    applySizeBoxes();
    markChanged();
}

void TableModel::applySizeBoxes()
{
    // The sides are judged separately but applied in one resize. Two valid counts whose product is
    // too large, such as 10000 and 200, change neither side.
    const int rows = tableCount(m_properties.rows);
    const int columns = tableCount(m_properties.columns);
    // A box without a valid count keeps its side of the grid.
    resize(columns >= 0 ? columns : m_columns, rows >= 0 ? rows : m_rows);
}

bool TableModel::resize(int columns, int rows)
{
    if (!tableSizeAllowed(columns, rows)) return false;
    if (columns == m_columns && rows == m_rows) return true;
    // Both lists start with empty strings, so cells not filled by the copy below are the empty
    // ones a growth adds.
    QList<QString> texts(qsizetype(columns) * rows);
    QList<QString> formats(qsizetype(columns) * rows);
    const int keepColumns = std::min(columns, m_columns);
    const int keepRows = std::min(rows, m_rows);
    for (int row = 0; row < keepRows; ++row) {
        for (int column = 0; column < keepColumns; ++column) {
            // The target uses the new width while index() still uses the old one, so m_columns may
            // change only after the loop. Growing from 4 to 5 columns moves cell (0, 1) from
            // position 4 to 5.
            const qsizetype to = qsizetype(row) * columns + column;
            texts[to] = std::move(m_texts[index(column, row)]);
            formats[to] = std::move(m_formats[index(column, row)]);
        }
    }
    m_texts = std::move(texts);
    m_formats = std::move(formats);
    m_columns = columns;
    m_rows = rows;
    return true;
}

bool TableModel::addRow()
{
    const int n = tableCount(m_properties.rows);
    // Tested before the box is rewritten, so a refusal leaves box and grid as they were.
    if (n < 0 || !tableSizeAllowed(m_columns, n + 1)) return false;
    m_properties.rows = QString::number(n + 1);
    applySizeBoxes();
    // Counting from 0, the old count is the new row's index: 4 rows become 5 and row 4 is cleared.
    // This call also marks the edit, which applySizeBoxes does not.
    clear(rowRange(n), CellPart::Both);
    return true;
}

bool TableModel::addColumn()
{
    const int n = tableCount(m_properties.columns);
    // The new count is paired with the grid's actual rows, since the rows box may hold no valid
    // count.
    if (n < 0 || !tableSizeAllowed(n + 1, m_rows)) return false;
    m_properties.columns = QString::number(n + 1);
    applySizeBoxes();
    clear(columnRange(n), CellPart::Both);
    return true;
}

CellRange TableModel::rowRange(int row) const
{
    // The row is not checked here; fills and clears clip the range. Without columns the right side
    // is -1, which clip reports as empty.
    return {0, row, m_columns - 1, row};
}

CellRange TableModel::columnRange(int column) const
{
    return {column, 0, column, m_rows - 1};
}

CellRange TableModel::wholeRange() const
{
    return {0, 0, m_columns - 1, m_rows - 1};
}

void TableModel::reset()
{
    // Emptied before resizing, because resize carries over the contents of cells that fit the new
    // size.
    std::fill(m_texts.begin(), m_texts.end(), QString());
    std::fill(m_formats.begin(), m_formats.end(), QString());
    m_properties = TableProperties();
    applySizeBoxes();
    m_fileName.clear();
    m_changed = false;
}

// --- CellClipboard ---

bool CellClipboard::copy(const TableModel &model, int column, int row, CellPart part)
{
    if (!model.contains(column, row)) return false;
    m_filled = true;
    m_kind = part;
    // The part not taken is emptied, so nothing from an earlier copy remains. A refused copy
    // returns above and keeps the earlier contents.
    m_text = part != CellPart::Format ? model.text(column, row) : QString();
    m_format = part != CellPart::Text ? model.format(column, row) : QString();
    return true;
}

bool CellClipboard::cut(TableModel &model, int column, int row, CellPart part)
{
    // Copying first means a cell outside the grid ends the cut before the model is touched.
    if (!copy(model, column, row, part)) return false;
    model.clear(CellRange::single(column, row), part);
    return true;
}

bool CellClipboard::paste(TableModel &model, const CellRange &range) const
{
    // m_filled decides, not the strings: a copied empty cell is still pasted and empties the
    // target. A clipboard of one kind leaves the other part of the target cells alone.
    if (!m_filled) return false;
    if (m_kind != CellPart::Format) model.fillText(range, m_text);
    if (m_kind != CellPart::Text) model.fillFormat(range, m_format);
    return true;
}

void CellClipboard::clear()
{
    m_filled = false;
    m_kind = CellPart::Text;
    m_text.clear();
    m_format.clear();
}

} // namespace pelvo
