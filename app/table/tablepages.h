#pragma once
// The property pages of the table editor (pcTablazat): size, cell colour and image, alignment and the
// other table-wide settings. The pages hold the values as the user types them; the panel reads them into
// the model after every edit and shows the model's values back without counting that as an edit.

#include "tablemodel.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace pelvo {

class ColorField;
class NumericField;
class Shell;

class TablePages : public QWidget
{
    Q_OBJECT
public:
    enum Page
    {
        SizePage,
        CellsPage,
        AlignmentPage,
        OtherPage
    };

    // `documentFolder` gives the current document's folder (HtmlUt) of the moment: image paths are relative
    // to it.
    TablePages(Shell &shell, std::function<QString()> documentFolder, QWidget *parent = nullptr);

    TableProperties properties() const;
    void showProperties(const TableProperties &properties);
    CellFormatControls cellControls() const;
    // The format refresh's display: the controls and the matrix's enabled states, no edit reported.
    void showCellControls(const CellFormatControls &controls);

    void showPage(Page page);
    Page currentPage() const;
    QWidget *columnWidthField() const;
    QWidget *alignmentGroup() const;
    QWidget *borderField() const;

    // BitBtn19: the colour mixer on the cell colour box; the cell colour is chosen and written.
    void chooseCellColor();

signals:
    // The user changed a box, a unit, a choice or a switch. With `writeFormat` the selected cells' formats
    // are written again from the per-cell controls (SegedCellabaIr).
    void edited(bool writeFormat);

private:
    QWidget *buildSizePage();
    QWidget *buildCellsPage();
    QWidget *buildAlignmentPage();
    QWidget *buildOtherPage();
    QRadioButton *unitPair(QWidget *parent, const char *percentName, const char *pointName,
                           QRadioButton **point);
    void report(bool writeFormat);
    void updateMatrix();
    void chooseColor(ColorField *field);
    void chooseImage(QLineEdit *field, bool cell);

    Shell &m_shell;
    std::function<QString()> m_documentFolder;
    QButtonGroup *m_tabs;
    QStackedWidget *m_stack;
    // Set while the program fills the controls: nothing it changes is an edit.
    bool m_showing = false;

    NumericField *m_rows;
    NumericField *m_columns;
    NumericField *m_width;
    QRadioButton *m_widthPercent;
    QRadioButton *m_widthPoint;
    NumericField *m_height;
    QRadioButton *m_heightPercent;
    QRadioButton *m_heightPoint;
    NumericField *m_cellWidth;
    QRadioButton *m_cellWidthPercent;
    QRadioButton *m_cellWidthPoint;
    NumericField *m_cellHeight;
    QRadioButton *m_cellHeightPercent;
    QRadioButton *m_cellHeightPoint;

    QRadioButton *m_cellColorKind;
    ColorField *m_cellColor;
    QRadioButton *m_cellImageKind;
    QLineEdit *m_cellImage;

    QGroupBox *m_alignGroup;
    QRadioButton *m_matrix[9];
    QCheckBox *m_horizontal;
    QCheckBox *m_vertical;
    QComboBox *m_tableAlign;

    NumericField *m_border;
    ColorField *m_borderColor;
    NumericField *m_padding;
    NumericField *m_spacing;
    QRadioButton *m_backColorKind;
    ColorField *m_backColor;
    QRadioButton *m_backImageKind;
    QLineEdit *m_backImage;
    QCheckBox *m_filler;
    QCheckBox *m_lineBreaks;
};

} // namespace pelvo
