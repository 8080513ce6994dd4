#pragma once
// The table editor panel (pTablazat): the cell strip with the navigation buttons, the cell editor sCella,
// the view button and "Beszúr"; under it the grid and the property pages. The panel edits the table model;
// the grid is a view on it.

#include "tablemodel.h"
#include "tablepages.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace pelvo {

class ActionRegistry;
class Document;
struct SettingsRecord;
class Shell;
class TableGridModel;

class TablePanel : public QWidget
{
    Q_OBJECT
public:
    // `documentFolder` gives the folder the table's paths are relative to; `selectActions` go into the
    // panel's menu; the shortcuts of `ownKeys` stay with the cell editor, every other action's win.
    TablePanel(Shell &shell, const ActionRegistry &actions, std::function<QString()> documentFolder,
               const QList<QAction *> &selectActions, const QList<QAction *> &ownKeys,
               QWidget *parent = nullptr);

    TableModel &model() { return m_model; }
    const TableModel &model() const { return m_model; }
    const CellClipboard &cellClipboard() const { return m_clipboard; }
    Document *cellEditor() const { return m_cell; }
    QTableView *grid() const { return m_grid; }
    TablePages *pages() const { return m_pages; }
    QMenu *menu() const { return m_menu; }
    QPushButton *insertButton() const { return m_insert; }
    QPushButton *viewButton() const { return m_view; }

    // The current cell as (column, row), and the selection rectangle (at least the current cell).
    QPoint currentCell() const;
    CellRange selection() const;
    void setCurrentCell(int column, int row);
    // TablaKijelol: the selection rectangle; the current cell stays.
    void tablaKijelol(const CellRange &range);
    // CellaPozicio: the position label; with `load` the current cell's text goes into sCella, focused.
    void cellaPozicio(bool load);
    // One step of the navigation buttons and Alt+arrows; at the edge the cell is only reloaded.
    void step(int columns, int rows);

    // The view caption: "Cella" shows grid and pages, "Tábla" the cell strip alone.
    bool isFullView() const;
    void setFullView(bool full);

    // The cell clipboard and clearing, by "Csak szöveg", "Csak formátum", "Mindkettő".
    void copyCell(CellPart part);
    void cutCell(CellPart part);
    void clearCells(CellPart part);
    void pasteCells();

    // aUjTablazatsor / aUjTablazatOszlop.
    void addRow();
    void addColumn();

    // The model was replaced or reset: the pages, the grid and sCella show it again (nothing is edited).
    void showModel();
    // The rows and columns boxes applied to the grid, column widths included.
    void applySizeBoxes();
    // SegedCellabaIr: the per-cell controls' format into every selected cell.
    void segedCellabaIr();
    // The format refresh of the current cell.
    void refreshFormat();
    // sCella takes the documents' editor settings (without the gutter), the grid their font name.
    void configureEditors(const SettingsRecord &settings);
    // The property pages on `page`, the full view switched on first, then the focus to `focus`.
    void showPropertyPage(TablePages::Page page, QWidget *focus);

signals:
    void viewButtonClicked();
    void cellFocused();
    void insertClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildStrip();
    void buildMenu();
    void loadCell();
    void cellTextEdited();
    void currentCellChanged();
    void pagesEdited(bool writeFormat);
    void updateColumnWidths();

    const ActionRegistry &m_actions;
    std::function<QString()> m_documentFolder;
    QList<QAction *> m_selectActions;
    QList<QAction *> m_ownKeys;
    TableModel m_model;
    CellClipboard m_clipboard;
    TableGridModel *m_gridModel = nullptr;
    QTableView *m_grid = nullptr;
    Document *m_cell = nullptr;
    QLabel *m_position = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_insert = nullptr;
    TablePages *m_pages = nullptr;
    QWidget *m_strip = nullptr;
    QWidget *m_lower = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_pasteItem = nullptr;
    // Set while a cell's text is put into sCella: that is no typing.
    bool m_loadingCell = false;
};

} // namespace pelvo
