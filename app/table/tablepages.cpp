/*
 * Builds the four property pages of the table editor and turns their controls into two value
 * records, one for the table-wide settings and one for the format of the selected cells. User
 * edits go through report(), which emits edited() unless m_showing is set; showProperties() and
 * showCellControls() set that flag while they fill controls, so loaded values are not taken for
 * edits. A listener then reads the values back with properties() and cellControls(). The
 * constructor has to build every page before it shows the default records, because the show
 * methods write to controls spread over several pages.
 */
#include "tablepages.h"

#include "colorfield.h"
#include "colors.h"
#include "document.h"
#include "numericfield.h"
#include "paths.h"
#include "shell.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace pelvo {

namespace {

// Captions and pattern lists alternate, parted by a vertical bar, and the patterns of one list are
// parted by semicolons. A caption without its list would shift every pair after it. The first pair
// is the recommended choice, the second also takes in bitmaps, icons and metafiles.
const QString ImageFilters = QStringLiteral(
    "Ajánlott képállományok (.jpg; .gif; .png)|*.jpg;*.jpeg;*.gif;*.png|"
    "Minden képállomány "
    "(.jpg;.gif;.png;.bmp;.ico;.emf;.wmf)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico;*.emf;*.wmf|"
    "JPG állomány (.jpg; .jpeg)|*.jpg;*.jpeg|GIF állomány (.gif)|*.gif|Speciális hálózati kép (.png)|*.png|"
    "Ikonállomány (.ico)|*.ico|E. metaállomány (.emf)|*.emf|Windows Metaállomány (.wmf)|*.wmf|"
    "Bitképek (.bmp)|*.bmp");

// The typed text is compared, not the key code. Shift is left out of the mask, so Shift+Space
// counts as a blank too, while Ctrl, Alt or Meta with Space stays free for shortcuts.
bool isBlankKey(const QKeyEvent *event)
{
    return event->text() == QLatin1String(" ") &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A field whose Space (which empties it) is reported, with whether the field was empty before.
template <typename Base> class BlankAware : public Base
{
public:
    using Base::Base;
    // May stay unset; the key handler tests it before the call.
    std::function<void(bool wasEmpty)> onBlank;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Both answers are taken before the base class handles the key, because the text may be
        // different afterwards. The callback comes last, so it sees the field as the key left it.
        const bool blank = isBlankKey(event);
        const bool wasEmpty = this->text().isEmpty();
        Base::keyPressEvent(event);
        if (blank && onBlank) onBlank(wasEmpty);
    }
};

// An image path box: Space empties it. Letters keep their case, since a path's case matters on this
// platform's file systems.
class ImageField : public QLineEdit
{
public:
    explicit ImageField(QWidget *parent) : QLineEdit(parent)
    {
        // It never holds a colour, so it keeps the normal field colour.
        QPalette p = palette();
        p.setColor(QPalette::Base, normalFieldColor());
        setPalette(p);
    }
    std::function<void()> onBlank;

protected:
    // A typed Space never reaches QLineEdit, so it is never inserted into the path. Every other
    // key takes the normal way.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isBlankKey(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Accepting the event keeps the Space from travelling on to the parent widget, even when
        // the box is already empty.
        event->accept();
        if (text().isEmpty()) return;
        // clear() emits textChanged with an empty text before onBlank runs. On the cells page one
        // Space therefore gives report(false) first and report(true) second, and the second one
        // gets the formats written.
        clear();
        if (onBlank) onBlank();
    }
};

// Gives back the same pointer, so a widget can be made, named and stored in one expression. Where
// T is written out, as in named<NumericField>(cellWidth, ...), the result is already the base
// class pointer that the member holds.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A page scrolls only when the panel is made smaller than the page; otherwise it asks for its whole size.
class PageArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // The frame is counted on both sides. scrolled() switches the frame off, so there the hint is
    // just the page's own size hint.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The area takes ownership of the page through setWidget(). The page is resizable, so it fills an
// area larger than itself instead of staying at its hint in a corner.
QScrollArea *scrolled(QWidget *content)
{
    auto *area = new PageArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

// The ampersand in the text marks the letter that, with Alt, moves the focus to the buddy. The
// label has no parent yet; the layout it is added to gives it one.
QLabel *buddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The folder function is stored, not its result, so each image choice asks for the folder that
// holds at that moment.
TablePages::TablePages(Shell &shell, std::function<QString()> documentFolder, QWidget *parent)
    : QWidget(parent), m_shell(shell), m_documentFolder(std::move(documentFolder))
{
    setObjectName(QStringLiteral("pcTablazat"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The page tabs stand on the left edge, one under the other, with upright captions.
    auto *tabColumn = new QVBoxLayout;
    tabColumn->setSpacing(0);
    m_tabs = new QButtonGroup(this);
    m_stack = new QStackedWidget;
    const char *const captions[] = {"Méret", "Cellák", "Igazítás", "Egyéb"};
    // The button ids 0 to 3 are also the stack indexes and the values of the Page enum. Captions,
    // addWidget() calls and enum must keep the same order, since idClicked is wired straight to
    // setCurrentIndex().
    for (int i = 0; i < 4; ++i) {
        auto *tab = new QToolButton;
        tab->setText(QString::fromUtf8(captions[i]));
        tab->setCheckable(true);
        tab->setAutoRaise(true);
        tab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A click on a tab leaves the keyboard focus where it was.
        tab->setFocusPolicy(Qt::NoFocus);
        m_tabs->addButton(tab, i);
        tabColumn->addWidget(tab);
    }
    tabColumn->addStretch();
    connect(m_tabs, &QButtonGroup::idClicked, m_stack, &QStackedWidget::setCurrentIndex);
    m_stack->addWidget(scrolled(buildSizePage()));
    m_stack->addWidget(scrolled(buildCellsPage()));
    m_stack->addWidget(scrolled(buildAlignmentPage()));
    m_stack->addWidget(scrolled(buildOtherPage()));
    layout->addLayout(tabColumn);
    layout->addWidget(m_stack, 1);
    showPage(SizePage);
    // Default records give every control a defined state until the panel shows its model. Both
    // calls need all four pages built.
    showProperties(TableProperties());
    showCellControls(CellFormatControls());
}

// Makes the two unit buttons of one size box. The percent button is the return value and the point
// button comes back through the last parameter; the caller places both in its own layout. They
// report through clicked, which setChecked() does not emit, so showing a stored unit causes no
// report.
QRadioButton *TablePages::unitPair(QWidget *parent, const char *percentName, const char *pointName,
                                   QRadioButton **point)
{
    auto *percent = named(new QRadioButton(QStringLiteral("%"), parent), percentName);
    *point = named(new QRadioButton(QStringLiteral("pt"), parent), pointName);
    // Each pair is a choice of its own, whatever else shares the page.
    auto *group = new QButtonGroup(parent);
    group->addButton(percent);
    group->addButton(*point);
    percent->setChecked(true);
    for (QRadioButton *b : {percent, *point})
        connect(b, &QRadioButton::clicked, this, [this] { report(true); });
    return percent;
}

// The first four boxes describe the table as a whole, and the two in the group box describe the
// selected cells. The two sets differ in what they report when their text changes.
QWidget *TablePages::buildSizePage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    // Room for six digits and a margin of 10 pixels.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10;
    auto number = [&](const char *name) {
        auto *f = named(new NumericField(page), name);
        f->setFixedWidth(numberWidth);
        return f;
    };

    auto *counts = new QGridLayout;
    m_rows = number("eTablazatSorok");
    m_columns = number("eTablazatOszlopok");
    counts->addWidget(buddyLabel(QStringLiteral("&Sorok:"), m_rows), 0, 0);
    counts->addWidget(m_rows, 0, 1);
    counts->addWidget(buddyLabel(QStringLiteral("&Oszlopok:"), m_columns), 1, 0);
    counts->addWidget(m_columns, 1, 1);
    row->addLayout(counts);

    auto *table = new QGridLayout;
    table->setVerticalSpacing(2);
    m_width = number("eTablazatViz");
    m_widthPercent = unitPair(page, "rTablazatVizSz", "rTablazatVizPt", &m_widthPoint);
    m_height = number("eTablazatFugg");
    m_heightPercent = unitPair(page, "rTablazatFuggSz", "rTablazatFuggPt", &m_heightPoint);
    table->addWidget(named(buddyLabel(QStringLiteral("&Vízszintes\nméret:"), m_width), "Label55"), 0, 0);
    table->addWidget(m_width, 0, 1);
    table->addWidget(m_widthPercent, 0, 2);
    table->addWidget(m_widthPoint, 0, 3);
    table->addWidget(named(buddyLabel(QStringLiteral("&Függőleges\nméret:"), m_height), "Label56"), 1, 0);
    table->addWidget(m_height, 1, 1);
    table->addWidget(m_heightPercent, 1, 2);
    table->addWidget(m_heightPoint, 1, 3);
    row->addLayout(table);

    auto *cells = new QGroupBox(QStringLiteral("Kijelölt sor és oszlop"));
    auto *cellGrid = new QGridLayout(cells);
    cellGrid->setContentsMargins(4, 2, 4, 2);
    cellGrid->setVerticalSpacing(2);
    // The local pointers keep the derived type because onBlank is set through them below; the
    // members know the boxes only as NumericField.
    auto *cellWidth = new BlankAware<NumericField>(cells);
    auto *cellHeight = new BlankAware<NumericField>(cells);
    m_cellWidth = named<NumericField>(cellWidth, "eOszlopSzel");
    m_cellHeight = named<NumericField>(cellHeight, "eSorMag");
    m_cellWidth->setFixedWidth(numberWidth);
    m_cellHeight->setFixedWidth(numberWidth);
    m_cellWidthPercent = unitPair(cells, "rOszlopSzelSz", "rOszlopSzelPt", &m_cellWidthPoint);
    m_cellHeightPercent = unitPair(cells, "rSorMagSz", "rSorMagPt", &m_cellHeightPoint);
    cellGrid->addWidget(buddyLabel(QStringLiteral("Cella&szélesség:"), m_cellWidth), 0, 0);
    cellGrid->addWidget(m_cellWidth, 0, 1);
    cellGrid->addWidget(m_cellWidthPercent, 0, 2);
    cellGrid->addWidget(m_cellWidthPoint, 0, 3);
    cellGrid->addWidget(buddyLabel(QStringLiteral("Cella&magasság:"), m_cellHeight), 1, 0);
    cellGrid->addWidget(m_cellHeight, 1, 1);
    cellGrid->addWidget(m_cellHeightPercent, 1, 2);
    cellGrid->addWidget(m_cellHeightPoint, 1, 3);
    row->addWidget(cells);
    row->addStretch();

    // The table's own counts and sizes are no part of a cell format, so typing here does not ask
    // for the cells to be written again.
    for (NumericField *f : {m_rows, m_columns, m_width, m_height})
        connect(f, &QLineEdit::textChanged, this, [this] { report(false); });
    // An emptied box does not rewrite the cells, so a user can delete the old number before typing
    // the new one. Going from 50 to 75 with Backspace, the texts 5, 7 and 75 report true and the
    // empty text between them reports false.
    for (NumericField *f : {m_cellWidth, m_cellHeight})
        connect(f, &QLineEdit::textChanged, this, [this](const QString &text) { report(!text.isEmpty()); });
    // Space is the way to write an empty size into the cells on purpose. Unlike the colour box,
    // these boxes report it even when they were empty before, so a width can be removed from newly
    // selected cells whose box shows none.
    cellWidth->onBlank = cellHeight->onBlank = [this](bool) { report(true); };
    return page;
}

// Typing in either box also picks the matching radio button, so the user need not choose the kind
// first. Emptying a box leaves the kind as it is.
QWidget *TablePages::buildCellsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    // The two kinds need no button group: radio buttons with the same parent exclude each other by
    // themselves.
    m_cellColorKind = named(new QRadioButton(QStringLiteral("Cella&színe:"), page), "rCellaSzin");
    m_cellImageKind = named(new QRadioButton(QStringLiteral("Cella &háttérképe:"), page), "rCellaHatter");
    m_cellColorKind->setChecked(true);
    auto *color = new BlankAware<ColorField>(ColorField::Kind::Code, page);
    m_cellColor = named<ColorField>(color, "eCellaSzin");
    m_cellColor->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    auto *image = new ImageField(page);
    m_cellImage = named<QLineEdit>(image, "eCellaHatter");
    m_cellImage->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    auto *mixer = named(new QPushButton(QStringLiteral("Színkeverés"), page), "BitBtn19");
    auto *browse = named(new QPushButton(QStringLiteral("Tallózás..."), page), "BitBtn20");
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(m_cellColor);
    colorRow->addWidget(mixer);
    colorRow->addStretch();
    grid->addWidget(m_cellColorKind, 0, 0);
    grid->addLayout(colorRow, 0, 1);
    grid->addWidget(m_cellImageKind, 1, 0);
    grid->addWidget(m_cellImage, 1, 1);
    grid->addWidget(browse, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);

    for (QRadioButton *b : {m_cellColorKind, m_cellImageKind})
        connect(b, &QRadioButton::clicked, this, [this] { report(true); });
    // The flag is tested here as well as in report(), because this handler also changes the radio
    // button. Without the test, showing a cell with an image kind and a stored colour text would
    // switch the kind to colour.
    connect(m_cellColor, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_showing) return;
        if (text.isEmpty()) {
            report(false);
            return;
        }
        m_cellColor->showTextColor();
        m_cellColorKind->setChecked(true);
        report(true);
    });
    // Space in a box that was already empty changes nothing, so it does not write the cells again.
    color->onBlank = [this](bool wasEmpty) {
        if (!wasEmpty) report(true);
    };
    // The early return has the same purpose as in the colour box: a stored image text must not
    // move the kind while values are being shown.
    connect(m_cellImage, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_showing) return;
        if (!text.isEmpty()) m_cellImageKind->setChecked(true);
        report(!text.isEmpty());
    });
    // ImageField calls this only after it has removed some text, so no test for an empty box is
    // needed here.
    image->onBlank = [this] { report(true); };
    connect(mixer, &QPushButton::clicked, this, [this] { chooseCellColor(); });
    connect(browse, &QPushButton::clicked, this, [this] { chooseImage(m_cellImage, true); });
    return page;
}

// Holds the nine-button matrix with its two switches, which belong to the selected cells, and the
// alignment list, which belongs to the whole table.
QWidget *TablePages::buildAlignmentPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);

    m_alignGroup = named(new QGroupBox(QStringLiteral("A cella igazítása")), "gIgCella");
    auto *groupLayout = new QHBoxLayout(m_alignGroup);
    groupLayout->setContentsMargins(4, 0, 4, 2);
    auto *matrix = new QGridLayout;
    matrix->setSpacing(0);
    auto *buttons = new QButtonGroup(m_alignGroup);
    // The buttons are numbered from 1, row by row. For i = 5 the name is rIg6, the id 6, the row 5
    // / 3 = 1 and the column 5 % 3 = 2. Starting from 1 leaves 0 free to mean that no button is
    // checked.
    for (int i = 0; i < 9; ++i) {
        m_matrix[i] = new QRadioButton(m_alignGroup);
        m_matrix[i]->setObjectName(QStringLiteral("rIg%1").arg(i + 1));
        buttons->addButton(m_matrix[i], i + 1);
        matrix->addWidget(m_matrix[i], i / 3, i % 3);
        connect(m_matrix[i], &QRadioButton::clicked, this, [this] { report(true); });
    }
    groupLayout->addLayout(matrix);
    auto *switches = new QVBoxLayout;
    m_horizontal = named(new QCheckBox(QStringLiteral("&Vízszintes"), m_alignGroup), "cIgViz");
    m_vertical = named(new QCheckBox(QStringLiteral("&Függőleges"), m_alignGroup), "cIgFugg");
    switches->addWidget(m_horizontal);
    switches->addWidget(m_vertical);
    groupLayout->addLayout(switches);
    // The enabled states are brought up to date before the report, so a listener finds the matrix
    // already matching the switches.
    for (QCheckBox *b : {m_horizontal, m_vertical}) {
        connect(b, &QCheckBox::clicked, this, [this] {
            updateMatrix();
            report(true);
        });
    }
    row->addWidget(m_alignGroup);

    auto *tableAlign = new QVBoxLayout;
    m_tableAlign = named(new QComboBox(page), "cTablazatIgazitas");
    // The order is fixed: properties() and showProperties() translate the indexes 0, 1, 2 and 3 to
    // left, centre, right and none. The blank last entry stands for no alignment.
    m_tableAlign->addItems(
        {QStringLiteral("Bal"), QStringLiteral("Közép"), QStringLiteral("Jobb"), QStringLiteral("  ")});
    tableAlign->addWidget(buddyLabel(QStringLiteral("A &táblázat igazítása:"), m_tableAlign));
    tableAlign->addWidget(m_tableAlign);
    tableAlign->addStretch();
    row->addLayout(tableAlign);
    row->addStretch();
    // This signal also comes when the program sets the index, unlike clicked. Only m_showing keeps
    // showProperties() from being reported as an edit here.
    connect(m_tableAlign, &QComboBox::currentIndexChanged, this, [this] { report(true); });
    return page;
}

// Border, spacing and background all go into the table's properties, and the two check boxes do
// too; none of these controls is read by cellControls().
QWidget *TablePages::buildOtherPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10;
    const int colorWidth = fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW"));
    auto number = [&](const char *name) {
        auto *f = named(new NumericField(page), name);
        f->setFixedWidth(numberWidth);
        return f;
    };
    // The limit of six characters matches the length of code that chooseColor() accepts as a
    // starting colour.
    auto colorBox = [&](const char *name) {
        auto *f = named(new ColorField(ColorField::Kind::Code, page), name);
        f->setMaxLength(6);
        f->setFixedWidth(colorWidth);
        return f;
    };

    m_border = number("eKeret");
    m_borderColor = colorBox("eKeretSzin");
    m_padding = number("eSorTav");
    m_spacing = number("eOszlopTav");
    auto *borderMixer = named(new QPushButton(QStringLiteral("Színkeverés"), page), "BitBtn9");
    grid->addWidget(buddyLabel(QStringLiteral("&Keret:"), m_border), 0, 0);
    grid->addWidget(m_border, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Keret&színe:"), m_borderColor), 0, 2);
    grid->addWidget(m_borderColor, 0, 3);
    grid->addWidget(borderMixer, 0, 4);
    grid->addWidget(buddyLabel(QStringLiteral("Cella&margó:"), m_padding), 1, 0);
    grid->addWidget(m_padding, 1, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Cellatá&volság:"), m_spacing), 1, 2);
    grid->addWidget(m_spacing, 1, 3);

    // These two radio buttons exclude each other through their common parent. The check boxes on
    // the same page are not affected by that.
    m_backColorKind = named(new QRadioButton(QStringLiteral("Szín"), page), "rTablazatHatterSzin");
    m_backImageKind = named(new QRadioButton(QStringLiteral("Kép"), page), "rTablazatHatterkep");
    m_backColorKind->setChecked(true);
    m_backColor = colorBox("eTablazatHatterSzin");
    m_backImage = named<QLineEdit>(new ImageField(page), "eTablazatHatterkep");
    m_backImage->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    auto *backMixer = named(new QPushButton(QStringLiteral("Színkeverés"), page), "BitBtn13");
    auto *backBrowse = named(new QPushButton(QStringLiteral("Tallózás..."), page), "BitBtn18");
    grid->addWidget(new QLabel(QStringLiteral("Háttér:")), 2, 0);
    auto *back = new QHBoxLayout;
    back->addWidget(m_backColorKind);
    back->addWidget(m_backColor);
    back->addWidget(backMixer);
    back->addSpacing(8);
    back->addWidget(m_backImageKind);
    back->addWidget(m_backImage, 1);
    back->addWidget(backBrowse);
    grid->addLayout(back, 2, 1, 1, 7);

    m_filler = named(new QCheckBox(QStringLiteral("Ü&res cella szóközzel"), page), "cTablazatSzokoz");
    m_lineBreaks = named(new QCheckBox(QStringLiteral("<&BR> a sorok végén"), page), "cTablazatBR");
    grid->setColumnMinimumWidth(5, 12);
    grid->addWidget(m_filler, 0, 6);
    grid->addWidget(m_lineBreaks, 1, 6);
    grid->setColumnStretch(7, 1);
    grid->setRowStretch(3, 1);

    // The casts give all list elements one type, which the loop needs to deduce the initializer
    // list.
    for (QLineEdit *f : {static_cast<QLineEdit *>(m_border), static_cast<QLineEdit *>(m_padding),
                         static_cast<QLineEdit *>(m_spacing), m_backImage})
        connect(f, &QLineEdit::textChanged, this, [this] { report(true); });
    for (ColorField *f : {m_borderColor, m_backColor})
        connect(f, &QLineEdit::textChanged, this, [this] { report(false); });
    // The list type is written out because radio button and check box pointers have no common type
    // that could be deduced.
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{m_backColorKind, m_backImageKind, m_filler, m_lineBreaks})
        connect(b, &QAbstractButton::clicked, this, [this] { report(true); });
    connect(borderMixer, &QPushButton::clicked, this, [this] {
        chooseColor(m_borderColor);
        report(false);
    });
    // setChecked() emits no clicked signal, so the change of kind has to be reported by hand.
    connect(backMixer, &QPushButton::clicked, this, [this] {
        chooseColor(m_backColor);
        m_backColorKind->setChecked(true);
        report(false);
    });
    connect(backBrowse, &QPushButton::clicked, this, [this] { chooseImage(m_backImage, false); });
    return page;
}

// The one place where edited() is emitted, and so the one gate that keeps program changes from
// looking like user edits.
void TablePages::report(bool writeFormat)
{
    if (!m_showing) emit edited(writeFormat);
}

// The matrix must be brought up to date after every change of the two switches, whether by the
// user or by showCellControls(). The helper counts the buttons from 1, as the ids do.
void TablePages::updateMatrix()
{
    for (int i = 0; i < 9; ++i)
        m_matrix[i]->setEnabled(
            matrixButtonEnabled(i + 1, m_horizontal->isChecked(), m_vertical->isChecked()));
}

// The boxes are handed over as raw text, so an empty or half-typed number arrives as it stands and
// the reader has to cope with it. Colour and image are both passed on whichever kind is chosen, so
// switching the kind loses neither.
TableProperties TablePages::properties() const
{
    TableProperties p;
    p.rows = m_rows->text();
    p.columns = m_columns->text();
    p.width = m_width->text();
    p.widthPercent = m_widthPercent->isChecked();
    p.height = m_height->text();
    p.heightPercent = m_heightPercent->isChecked();
    p.border = m_border->text();
    p.borderColor = m_borderColor->text();
    p.backgroundIsImage = m_backImageKind->isChecked();
    p.backgroundColor = m_backColor->text();
    p.backgroundImage = m_backImage->text();
    p.cellPadding = m_padding->text();
    p.cellSpacing = m_spacing->text();
    switch (m_tableAlign->currentIndex()) {
    case 0:
        p.align = TableAlign::Left;
        break;
    case 1:
        p.align = TableAlign::Center;
        break;
    case 2:
        p.align = TableAlign::Right;
        break;
    // Takes the blank entry, index 3, and also -1, which a combo box gives when nothing is
    // selected.
    default:
        p.align = TableAlign::None;
        break;
    }
    p.emptyCellFiller = m_filler->isChecked();
    p.lineBreaksAsBr = m_lineBreaks->isChecked();
    return p;
}

void TablePages::showProperties(const TableProperties &p)
{
    // The old value is put back at the end instead of false, so a call made while another one is
    // filling controls does not lift the outer guard. The guard is needed because setText() emits
    // textChanged at once: without it a listener would read the new row count together with the
    // old column count.
    const bool was = m_showing;
    m_showing = true;
    m_rows->setText(p.rows);
    m_columns->setText(p.columns);
    m_width->setText(p.width);
    (p.widthPercent ? m_widthPercent : m_widthPoint)->setChecked(true);
    m_height->setText(p.height);
    (p.heightPercent ? m_heightPercent : m_heightPoint)->setChecked(true);
    m_border->setText(p.border);
    m_borderColor->setText(p.borderColor);
    // The box's textChanged handler only reports, so the colour display has to be asked for here.
    m_borderColor->showTextColor();
    (p.backgroundIsImage ? m_backImageKind : m_backColorKind)->setChecked(true);
    m_backColor->setText(p.backgroundColor);
    m_backColor->showTextColor();
    m_backImage->setText(p.backgroundImage);
    // The tool tip names the full path of the last file chosen, which need not belong to the image
    // now shown.
    m_backImage->setToolTip(QString());
    m_padding->setText(p.cellPadding);
    m_spacing->setText(p.cellSpacing);
    switch (p.align) {
    case TableAlign::Left:
        m_tableAlign->setCurrentIndex(0);
        break;
    case TableAlign::Center:
        m_tableAlign->setCurrentIndex(1);
        break;
    case TableAlign::Right:
        m_tableAlign->setCurrentIndex(2);
        break;
    case TableAlign::None:
        m_tableAlign->setCurrentIndex(3);
        break;
    }
    m_filler->setChecked(p.emptyCellFiller);
    m_lineBreaks->setChecked(p.lineBreaksAsBr);
    m_showing = was;
}

// Collects the per-cell controls without judging them, just as properties() does for the table.
CellFormatControls TablePages::cellControls() const
{
    CellFormatControls c;
    c.horizontal = m_horizontal->isChecked();
    c.vertical = m_vertical->isChecked();
    // Stays 0 when no button of the matrix is checked; otherwise it becomes 1 to 9.
    c.matrixButton = 0;
    for (int i = 0; i < 9; ++i)
        if (m_matrix[i]->isChecked()) c.matrixButton = i + 1;
    c.imageKind = m_cellImageKind->isChecked();
    c.color = m_cellColor->text();
    c.image = m_cellImage->text();
    c.width = m_cellWidth->text();
    c.widthPercent = m_cellWidthPercent->isChecked();
    c.height = m_cellHeight->text();
    c.heightPercent = m_cellHeightPercent->isChecked();
    return c;
}

// Works like showProperties(), with the same guard, but for the controls that follow the current
// cell.
void TablePages::showCellControls(const CellFormatControls &c)
{
    const bool was = m_showing;
    m_showing = true;
    m_horizontal->setChecked(c.horizontal);
    m_vertical->setChecked(c.vertical);
    // A number outside 1 to 9 leaves the checked button as it was. The test also keeps the index
    // within the array.
    if (c.matrixButton >= 1 && c.matrixButton <= 9) m_matrix[c.matrixButton - 1]->setChecked(true);
    (c.imageKind ? m_cellImageKind : m_cellColorKind)->setChecked(true);
    m_cellColor->setText(c.color);
    // While m_showing is set, the textChanged handler returns before it reaches its own call of
    // this, so it must be made here.
    m_cellColor->showTextColor();
    m_cellImage->setText(c.image);
    m_cellWidth->setText(c.width);
    (c.widthPercent ? m_cellWidthPercent : m_cellWidthPoint)->setChecked(true);
    m_cellHeight->setText(c.height);
    (c.heightPercent ? m_cellHeightPercent : m_cellHeightPoint)->setChecked(true);
    // setChecked() above does not trigger the click handlers of the switches, so the enabled
    // states are set by hand.
    updateMatrix();
    m_showing = was;
}

// Both calls are needed: setChecked() does not emit idClicked, so checking the tab alone would
// leave the old page in view.
void TablePages::showPage(Page page)
{
    m_tabs->button(page)->setChecked(true);
    m_stack->setCurrentIndex(page);
}

// The cast holds because the pages were added to the stack in the order of the enum.
TablePages::Page TablePages::currentPage() const
{
    return Page(m_stack->currentIndex());
}
// This getter and the next two give the panel a place to put the focus after it opens a page. The
// plain widget type keeps the field classes out of the callers.
QWidget *TablePages::columnWidthField() const
{
    return m_cellWidth;
}
QWidget *TablePages::alignmentGroup() const
{
    return m_alignGroup;
}
QWidget *TablePages::borderField() const
{
    return m_border;
}

// Opens the colour dialog on the colour in the box and writes the choice back as a code. Without a
// choice the box stays untouched. The callers set the kind and report.
void TablePages::chooseColor(ColorField *field)
{
    const QString code = field->text();
    // Only a text of six characters is converted. A half-typed code such as FF00 has four, so the
    // dialog starts from the value 0 instead.
    const QColor preset = colorFromSystemValue(code.size() == 6 ? szintHexabol(code) : 0);
    if (const std::optional<QColor> chosen = m_shell.ui().chooseColor(&m_shell.mainWindow(), preset)) {
        // setText() runs the box's handlers at once, and the background is set after them so that
        // the chosen colour has the last word.
        field->setText(szinKod(systemValueFromColor(*chosen)));
        field->setBackground(*chosen);
    }
}

void TablePages::chooseCellColor()
{
    chooseColor(m_cellColor);
    m_cellColorKind->setChecked(true);
    // Choosing the code that is already in the box emits no textChanged. This report gets the
    // selected cells written in that case too.
    report(true);
}

// Lets the user pick an image and stores it relative to the document's folder. The loop runs again
// only when a table image from elsewhere is turned down; a cancelled dialog leaves the field as it
// was.
void TablePages::chooseImage(QLineEdit *field, bool cell)
{
    // Asked once, so the starting folder and the relative path rest on the same folder even if the
    // dialog is opened several times.
    const QString folder = m_documentFolder();
    for (;;) {
        FileDialogRequest request;
        request.caption = cell ? QStringLiteral("A kijelölt cella háttérképének kiválasztása")
                               : QStringLiteral("A táblázat háttérképének kiválasztása");
        request.filters = ImageFilters;
        // The dialog starts beside the image now in the box if that file passes the check,
        // otherwise in the document's folder.
        const QString current = fajlFizikaihely(field->text(), folder);
        request.folder =
            !field->text().isEmpty() && fajlellenorzes(current) ? QFileInfo(current).absolutePath() : folder;
        const FileDialogAnswer answer = m_shell.ui().openFiles(&m_shell.mainWindow(), request);
        if (answer.files.isEmpty()) return;
        const QString full = answer.files.first();
        const QString relative = relativeReference(full, folder);
        // A reference that still has a colon could not be made relative, as with a path that keeps
        // its drive letter; the message puts this down to another drive. The user may keep it all
        // the same.
        if (relative.contains(u':')) {
            const Button b =
                m_shell.ask(MsgKind::Warning,
                            QStringLiteral("A megadott képállomány nem a dokumentum meghajtóján van!\r\n"
                                           "Mindenképpen ajánlatos ezt elkerülni!\r\n\r\n"
                                           "Ennek ellenére mégis ezt kívánod használni?"),
                            Yes | No);
            if (b != Yes) {
                // After a No the choice for a cell ends here, while the choice for the table opens
                // the dialog again.
                if (cell) return;
                continue;
            }
        }
        field->setText(relative);
        // The box shows the relative path, so the tool tip is where the user can see the full one.
        field->setToolTip((cell ? QStringLiteral("A kijelölt cella háttérképe: ")
                                : QStringLiteral("A táblázat háttérképe: ")) +
                          full);
        // Picking the file already named in the box emits no textChanged, so the kind is set and
        // the change reported here as well. Only a cell image asks for the cell formats to be
        // written.
        if (cell) {
            m_cellImageKind->setChecked(true);
            report(true);
        } else {
            m_backImageKind->setChecked(true);
            report(false);
        }
        return;
    }
}

} // namespace pelvo
