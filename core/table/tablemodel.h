#pragma once
// The table designer's model: the text grid, the format grid (always the same size), the table-wide
// properties as the panel's boxes hold them, the per-cell format string with its writer and reader, and the
// range operations of the table editor. No widgets: the panel reads its controls into these values, calls
// the model, and repaints from it.

#include <QList>
#include <QString>

namespace pelvo {

// Size bounds of a table. A grid beyond them would only exhaust memory (every cell holds two strings and
// the panel an item each), so counts past them are treated like counts that are not numbers: the grid
// keeps its size, HTML generation refuses them and the .tbl reader reports them as invalid.
inline constexpr int kMaxTableDimension = 10000;  // rows, and columns, each
inline constexpr qint64 kMaxTableCells = 1000000; // rows x columns

// A count typed into the rows or columns box: a whole number (optional sign, decimal digits) from 0 to
// kMaxTableDimension; -1 for anything else (empty, letters, negative, too large).
int tableCount(const QString &text);

// Both counts valid and their product within kMaxTableCells.
bool tableSizeAllowed(int columns, int rows);

// A selection rectangle of the grid, inclusive on every side, as the grid reports it
// (columns left..right, rows top..bottom).
struct CellRange
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CellRange &) const = default;
    static CellRange single(int column, int row) { return {column, row, column, row}; }
};

// The alignment of the whole table (cTablazatIgazitas): "Bal", "Közép", "Jobb", or the blank item.
enum class TableAlign
{
    None,
    Left,
    Center,
    Right
};

// Table-wide properties, held as the texts of their boxes (a box may hold a text that is not a number;
// HTML generation checks them). The defaults are those of a new table.
struct TableProperties
{
    QString rows = QStringLiteral("4");        // eTablazatSorok
    QString columns = QStringLiteral("4");     // eTablazatOszlopok
    QString width = QStringLiteral("100");     // eTablazatViz
    bool widthPercent = true;                  // rTablazatVizSz (else pt, no unit)
    QString height = QStringLiteral("100");    // eTablazatFugg
    bool heightPercent = true;                 // rTablazatFuggSz
    QString border;                            // eKeret
    QString borderColor;                       // eKeretSzin: a code without "#" or an English name
    bool backgroundIsImage = false;            // rTablazatHatterkep (else rTablazatHatterSzin)
    QString backgroundColor;                   // eTablazatHatterSzin
    QString backgroundImage;                   // eTablazatHatterkep, normally relative to the document
    QString cellPadding = QStringLiteral("0"); // eSorTav
    QString cellSpacing = QStringLiteral("0"); // eOszlopTav
    TableAlign align = TableAlign::None;       // cTablazatIgazitas
    bool emptyCellFiller = true;               // cTablazatSzokoz: empty cells get "&nbsp;"
    bool lineBreaksAsBr = true;                // cTablazatBR: line breaks in a cell become "<BR>"
    bool operator==(const TableProperties &) const = default;
};

// The per-cell controls whose state makes the current cell's format string.
struct CellFormatControls
{
    bool horizontal = false;   // cIgViz: write Align
    bool vertical = false;     // cIgFugg: write vAlign
    int matrixButton = 4;      // the checked one of rIg1..rIg9 (1-based, row by row from top left)
    bool imageKind = false;    // rCellaHatter selected (else rCellaSzin)
    QString color;             // eCellaSzin: a code without "#" or an English colour name
    QString image;             // eCellaHatter: a path as typed
    QString width;             // eOszlopSzel
    bool widthPercent = true;  // rOszlopSzelSz (else pt, no unit)
    QString height;            // eSorMag
    bool heightPercent = true; // rSorMagSz
    bool operator==(const CellFormatControls &) const = default;
};

// "Left", "Center", "Right" by the matrix column of a button 1..9; empty for any other number.
QString matrixHorizontalValue(int button);
// "Top", "Middle", "Bottom" by the matrix row of a button 1..9; empty for any other number.
QString matrixVerticalValue(int button);
// Whether rIg<button> is enabled: corners need both boxes, the middle row's sides the horizontal box,
// the middle column's top and bottom the vertical box, the centre either box.
bool matrixButtonEnabled(int button, bool horizontal, bool vertical);

// SegedCellabaIr's composition: the format string of the controls, e.g.
// ` Align="Left" vAlign="Bottom" BgColor="#FF0000" Width="50%"`. The cell image is written only when
// its path names an existing file or folder; a relative path is taken against `documentFolder` (the
// document's folder, HtmlUt, ending in '/'). Values are copied without escaping.
QString cellFormatString(const CellFormatControls &controls, const QString &documentFolder);

// ErtekKiolvas: the value of attribute `name` in `text`. Plain case-insensitive substring search for the
// name (the first occurrence counts, so "align" is also found inside "valign": ask for " align"), then the
// next "=", spaces skipped; a value in double quotes or apostrophes runs to the closing one, a bare value to
// the next space; any value also stops at ">" and at the end of the text. Letter case as in `text`; empty
// when the name or the "=" after it is missing.
QString ertekKiolvas(const QString &name, const QString &text);

// The format refresh: show a cell's format string in the per-cell controls. The boxes are emptied first
// and the two alignment check boxes follow the format; the matrix button, the colour/image choice and the
// units change only where the format names them, otherwise they stay as they were. Writes nothing into
// the model. After it, the panel sets the matrix's enabled states (matrixButtonEnabled).
void refreshCellControls(const QString &format, CellFormatControls &controls);

// The position label of a cell: column ":" row, both counted from 1 ("1:1" for (0, 0)).
QString cellPositionLabel(int column, int row);

// Column width of the grid after the column count changes: 110 pixels for more than 5 columns, else the
// grid width divided by the column count, plus 1.
int tableColumnWidth(int columnCount, int gridWidth);

// Which part of a cell a clipboard, cut or clear operation takes: "Csak szöveg", "Csak formátum",
// "Mindkettő".
enum class CellPart
{
    Text,
    Format,
    Both
};

class TableModel
{
public:
    // A new table: the default properties and an empty 4 x 4 grid, unchanged, without a file name.
    TableModel();

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    bool contains(int column, int row) const;

    // Cell text (may hold CR LF line breaks) and format string; empty outside the grid.
    QString text(int column, int row) const;
    QString format(int column, int row) const;
    // Set one cell (ignored outside the grid); set the changed flag.
    void setText(int column, int row, const QString &text);
    void setFormat(int column, int row, const QString &format);

    // Every cell of the range (clipped to the grid) gets the text or format; the changed flag is set.
    // fillText is the typing in the cell editor, fillFormat SegedCellabaIr's store step.
    void fillText(const CellRange &range, const QString &text);
    void fillFormat(const CellRange &range, const QString &format);
    // "Törés": empty the text, the format or both of every cell of the range; sets the changed flag.
    void clear(const CellRange &range, CellPart part);

    // The table-wide properties. setProperties sets the changed flag and applies the rows and columns
    // boxes to the grid (see applySizeBoxes).
    const TableProperties &properties() const { return m_properties; }
    void setProperties(const TableProperties &properties);

    // Resize the grid to the rows and columns boxes, each only when it holds a valid count (tableCount)
    // and the result stays within kMaxTableCells. Cells inside the new size keep their contents, cells that
    // a growth adds are empty. Does not touch the changed flag.
    void applySizeBoxes();
    // The grid size directly (the boxes are left alone); false and no change beyond the bounds.
    bool resize(int columns, int rows);

    // aUjTablazatsor / aUjTablazatOszlop: when the box holds a whole number n, set it to n + 1, resize,
    // and leave the new row (column) n empty. False, and nothing changes, when the box holds no valid count
    // or the new size would pass the bounds. Sets the changed flag on success.
    bool addRow();
    bool addColumn();

    // Selections the panel's selection actions make.
    CellRange rowRange(int row) const;       // the whole row
    CellRange columnRange(int column) const; // the whole column
    CellRange wholeRange() const;            // (0, 0) .. (columnCount - 1, rowCount - 1)

    // aUjTabla's reset: empty every cell, default properties (4 x 4), no file name, changed flag clear.
    void reset();

    // The changed flag: set by every edit, cleared by saving, loading and a new table.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    // A number taken anew at every edit, never given to two edits of any table: a different number means
    // the table was edited (or replaced) since it was last looked at.
    quint64 revision() const { return m_revision; }

    // The .tbl file the table was last saved to or loaded from; empty for a new table.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }

private:
    qsizetype index(int column, int row) const { return qsizetype(row) * m_columns + column; }
    bool clip(const CellRange &range, CellRange *out) const;
    void markChanged();

    int m_columns = 0;
    int m_rows = 0;
    QList<QString> m_texts;   // row-major, m_columns * m_rows
    QList<QString> m_formats; // same layout as m_texts
    TableProperties m_properties;
    bool m_changed = false;
    quint64 m_revision = 0;
    QString m_fileName;
};

// The table editor's private cell clipboard (not the system clipboard). It outlives the model it was
// filled from, so a copied cell can be pasted into a table loaded afterwards.
class CellClipboard
{
public:
    bool isEmpty() const { return !m_filled; }
    CellPart kind() const { return m_kind; }
    QString text() const { return m_text; }     // meaningful for Text and Both
    QString format() const { return m_format; } // meaningful for Format and Both

    // "Másolás": take the text, the format or both of one cell (never the selection). Outside the grid
    // nothing is copied and false is returned.
    bool copy(const TableModel &model, int column, int row, CellPart part);
    // "Kivágás": copy, then empty that part of the cell (sets the model's changed flag).
    bool cut(TableModel &model, int column, int row, CellPart part);
    // "Beszúrás": write the stored part into every cell of the range; the clipboard stays filled.
    // False and no change when the clipboard is empty.
    bool paste(TableModel &model, const CellRange &range) const;

    void clear();

private:
    bool m_filled = false;
    CellPart m_kind = CellPart::Text;
    QString m_text;
    QString m_format;
};

} // namespace pelvo
