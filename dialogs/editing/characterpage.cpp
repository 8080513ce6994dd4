/*
 * Offers the codes 33 to 255 in two grids of the same shape, one for the code page and one for the
 * symbol font, and inserts the chosen one into the document. A click goes through cellChosen,
 * which turns the cell into a code, stores it and updates the preview; confirm later uses the
 * stored code, not the grid's selection. Each grid has its own stored code, so switching between
 * them loses neither choice. The radio buttons decide which grid and preview are in front and
 * which code confirm takes. Code 0 means that nothing is chosen.
 */
#include "characterpage.h"

#include "accents.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelvo {

namespace {
constexpr int Columns = 16;
constexpr int Rows = 14;
constexpr int FirstCode = 33;
constexpr int LastCode = 255;

// Maps a cell to its code, row by row: row 4, column 0 gives 33 + 4 * 16 + 0 = 97, the letter 'a'.
// The 14 rows hold 224 cells for 223 codes, so the last cell (row 13, column 15) would be 256 and
// gives 0 instead. Callers must treat 0 as an empty cell.
int codeAt(int row, int column)
{
    const int code = FirstCode + row * Columns + column;
    return code <= LastCode ? code : 0;
}

// A symbol font maps the byte codes themselves: its glyphs are looked up by the Latin-1 character.
QString symbolText(int code)
{
    return QString(QChar(char16_t(code)));
}
} // namespace

QString CharacterPage::symbolFontFamily()
{
    // Worked out once, at the first call, and kept for the life of the program, so the font file
    // is loaded into the application at most once. A font installed later is not noticed until a
    // restart.
    static const QString family = [] {
        const QString wingdings = QStringLiteral("Wingdings");
        if (QFontDatabase::families().contains(wingdings, Qt::CaseInsensitive)) return wingdings;
        // Debian's fonts-wine has a Wingdings with part of the symbols, outside the fonts the system lists.
        const QString wine = QStringLiteral("/usr/share/wine/fonts/wingding.ttf");
        if (QFile::exists(wine)) {
            // A font that fails to load gives the id -1, for which the family list is empty; the
            // function then falls through to the empty name.
            const QStringList loaded =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(wine));
            if (!loaded.isEmpty()) return loaded.first();
        }
        return QString();
    }();
    return family;
}

CharacterPage::CharacterPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pKarakter"));
    m_ascii = new QRadioButton(QStringLiteral("&ASCII"));
    m_ascii->setObjectName(QStringLiteral("rAscii"));
    m_ascii->setToolTip(QStringLiteral("Karakterek ASCII kódlapból"));
    m_ascii->setChecked(true);
    m_symbols = new QRadioButton(QStringLiteral("&Windings"));
    m_symbols->setObjectName(QStringLiteral("RadioButton3"));
    m_symbols->setToolTip(QStringLiteral("Karakterek a Windings betűtípusból"));

    QFont arial(QStringLiteral("Arial"));
    QFont symbol = font();
    // Without a symbol font the page's own font stays, and the second grid shows plain letters.
    if (!symbolFontFamily().isEmpty()) symbol = QFont(symbolFontFamily());
    m_asciiGrid = makeGrid("sKar", arial);
    m_symbolGrid = makeGrid("sKar2", symbol);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int code = codeAt(row, column);
            // The last cell gets no item but can still be clicked; cellChosen then receives code
            // 0.
            if (!code) continue;
            m_asciiGrid->setItem(row, column, new QTableWidgetItem(QString(characterOfCode(code))));
            m_symbolGrid->setItem(row, column, new QTableWidgetItem(symbolText(code)));
        }
    }
    m_grids = new QStackedWidget;
    m_grids->addWidget(m_asciiGrid);
    m_grids->addWidget(m_symbolGrid);

    const auto preview = [](const char *name, const QFont &f) {
        auto *label = new QLabel;
        label->setObjectName(QLatin1String(name));
        label->setToolTip(QStringLiteral("Az éppen kiválasztott elem nagyított nézete"));
        QFont big = f;
        big.setPointSize(28);
        label->setFont(big);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedSize(56, 56);
        return label;
    };
    m_asciiPreview = preview("pElokep", arial);
    // The preview starts with the preset code 'a', so confirm can insert at once. The symbol
    // preview starts empty, because no symbol is chosen yet.
    m_asciiPreview->setText(QString(characterOfCode(m_asciiCode)));
    m_symbolPreview = preview("pEloKep2", symbol);
    m_previews = new QStackedWidget;
    m_previews->addWidget(m_asciiPreview);
    m_previews->addWidget(m_symbolPreview);
    m_previews->setFixedSize(56, 56);

    m_warning = new QLabel(QStringLiteral("FIGYELEM!  Ez a karakter máshogy fog kinézni a böngésződben!"));
    m_warning->setObjectName(QStringLiteral("pFigy"));
    // Its line is kept while it is hidden: showing it must not take the room of the grid's last rows.
    QSizePolicy keepRoom = m_warning->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_warning->setSizePolicy(keepRoom);
    // A label does not paint its palette's window colour by itself; without this the dark red
    // would not appear behind the white text.
    m_warning->setAutoFillBackground(true);
    QPalette warn = m_warning->palette();
    warn.setColor(QPalette::Window, QColor(128, 0, 0));
    warn.setColor(QPalette::WindowText, Qt::white);
    m_warning->setPalette(warn);
    m_warning->setVisible(false);

    // One connection serves both directions, because the two buttons exclude each other and this
    // one toggles either way. It is made after the grids, previews and warning exist, since the
    // handler uses them all. The warning belongs to the code page grid only: it is hidden with the
    // symbols and worked out again from the stored code on the way back.
    connect(m_ascii, &QRadioButton::toggled, this, [this](bool ascii) {
        m_grids->setCurrentIndex(ascii ? 0 : 1);
        m_previews->setCurrentIndex(ascii ? 0 : 1);
        m_warning->setVisible(ascii && m_asciiCode && looksDifferentInBrowser(m_asciiCode));
    });

    auto *side = new QVBoxLayout;
    side->addWidget(m_ascii);
    side->addWidget(m_symbols);
    side->addWidget(m_previews, 0, Qt::AlignHCenter);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_grids, 1);
    top->addLayout(side);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(top, 1);
    page->addWidget(m_warning);
    page->addLayout(buttonRow(QStringLiteral("Beszúr"), "Panel6"));
}

QTableWidget *CharacterPage::makeGrid(const char *name, const QFont &f)
{
    auto *grid = new QTableWidget(Rows, Columns);
    grid->setObjectName(QLatin1String(name));
    grid->setFont(f);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Every cell in view, in the font the grid is drawn in.
    const int cell = qMax(16, QFontMetrics(f).height() + 2);
    grid->horizontalHeader()->setMinimumSectionSize(10);
    grid->horizontalHeader()->setDefaultSectionSize(cell);
    grid->verticalHeader()->setMinimumSectionSize(10);
    grid->verticalHeader()->setDefaultSectionSize(cell);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for the frame on both sides and two spare pixels. With cells of 19 and a frame of 1 the
    // grid needs at least 16 * 19 + 4 = 308 by 14 * 19 + 4 = 270 pixels.
    const int frame = 2 * grid->frameWidth() + 2;
    grid->setMinimumSize(Columns * cell + frame, Rows * cell + frame);
    connect(grid, &QTableWidget::cellClicked, this,
            [this, grid](int row, int column) { cellChosen(grid, row, column); });
    // The cell is stored before confirm reads it. On the empty cell the stored code becomes 0, so
    // confirm returns without closing anything.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int column) {
        cellChosen(grid, row, column);
        confirm();
    });
    return grid;
}

bool CharacterPage::symbolGridShown() const
{
    return m_symbols->isChecked();
}

// Only the clicked grid's code and preview change. An empty cell clears both, so an earlier choice
// cannot be inserted by mistake while the preview is blank.
void CharacterPage::cellChosen(QTableWidget *grid, int row, int column)
{
    const int code = codeAt(row, column);
    if (grid == m_symbolGrid) {
        m_symbolCode = code;
        m_symbolPreview->setText(code ? symbolText(code) : QString());
        return;
    }
    m_asciiCode = code;
    m_asciiPreview->setText(code ? QString(characterOfCode(code)) : QString());
    m_warning->setVisible(code && looksDifferentInBrowser(code));
}

void CharacterPage::focusFirst()
{
    (symbolGridShown() ? m_symbolGrid : m_asciiGrid)->setFocus();
}

// The grid in front and its code are read into locals before the dialog closes; the insertion
// follows the closing.
void CharacterPage::confirm()
{
    const bool symbols = symbolGridShown();
    const int code = symbols ? m_symbolCode : m_asciiCode;
    if (!code) return; // an empty preview: the window stays open
    host().closeDialog();
    // A symbol is written as the code page's character inside the font tag, although the grid
    // draws it by its Latin-1 character; a code page character becomes a numeric reference without
    // a tag. The face name is fixed, whatever family the grid was drawn in.
    const QString text = symbols ? QStringLiteral("<Font Face=\"Wingdings\">") + characterOfCode(code) +
                                       QStringLiteral("</Font>")
                                 : numericReference(code);
    context().kodBeszur({text, 0});
}

} // namespace pelvo
