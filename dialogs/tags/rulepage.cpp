/*
 * Edits the attributes of a horizontal rule and passes the finished tag to context(). fillNew() or
 * fillModify() sets the mode and the controls, values() collects a RuleValues from them, and
 * confirm() checks it before the dialog closes. The alignment list's index doubles as the keyword
 * number, and the text of the second colour item is where the chosen colour is stored, so
 * selectAlign(), colorChosen() and values() depend on these positions. Controls keep their state
 * between openings except where a fill method sets them.
 */
#include "rulepage.h"

#include "colorfield.h"
#include "colors.h"
#include "numericfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// The alignment list's first three items, by the keyword each writes.
const char *const AlignKeywords[] = {"Left", "Center", "Right"};
// values() writes a keyword below this index, nothing at it, and the item's own text above it,
// where selectAlign() puts foreign values.
constexpr int NoAlign = 3;   // the " " item
constexpr int ColorItem = 1; // "Van", or the chosen colour

} // namespace

RulePage::RulePage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pVonal"));
    buildControls();
}

void RulePage::buildControls()
{
    auto *widthBox = new QGroupBox(QStringLiteral(" &Vízszintes méret "), this);
    m_width = new NumericField(widthBox);
    m_width->setObjectName(QStringLiteral("eViz"));
    m_width->setToolTip(QStringLiteral("A vonal szélességét határozza meg"));
    m_width->setText(QStringLiteral("100"));
    m_percent = new QRadioButton(QStringLiteral("% - Százalék"), widthBox);
    m_percent->setObjectName(QStringLiteral("rViz2"));
    m_percent->setChecked(true);
    m_pixels = new QRadioButton(QStringLiteral("pt - Képpont"), widthBox);
    m_pixels->setObjectName(QStringLiteral("rVizpt"));
    auto *widthLayout = new QGridLayout(widthBox);
    widthLayout->addWidget(m_width, 0, 0, 2, 1, Qt::AlignVCenter);
    widthLayout->addWidget(m_percent, 0, 1);
    widthLayout->addWidget(m_pixels, 1, 1);

    auto *sizeBox = new QGroupBox(QStringLiteral("&Magasság "), this);
    m_size = new NumericField(sizeBox);
    m_size->setObjectName(QStringLiteral("eMag"));
    m_size->setToolTip(QStringLiteral("A vonal vastagsága"));
    m_size->setText(QStringLiteral("5"));
    auto *sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(m_size);
    for (NumericField *field : {m_width, m_size})
        field->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);

    auto *alignBox = new QGroupBox(QStringLiteral(" &Igazítás "), this);
    m_align = new QComboBox(alignBox);
    m_align->setObjectName(QStringLiteral("cIgazit"));
    m_align->addItems(
        {QStringLiteral("Balra"), QStringLiteral("Középre"), QStringLiteral("Jobbra"), QStringLiteral(" ")});
    (new QVBoxLayout(alignBox))->addWidget(m_align);

    auto *colorBox = new QGroupBox(QStringLiteral(" &Szín "), this);
    m_color = new QComboBox(colorBox);
    m_color->setObjectName(QStringLiteral("cVonalSzin"));
    m_color->addItems({QStringLiteral("Nincs"), QStringLiteral("Van")});
    (new QVBoxLayout(colorBox))->addWidget(m_color);

    m_3d = new QCheckBox(QStringLiteral("A vonal legyen &3D térhatású"), this);
    m_3d->setObjectName(QStringLiteral("c3Dvonal"));
    m_3d->setToolTip(QStringLiteral("Ha ezt bepipáljuk, akkor a vonal egy keret lesz, ellenkező esetben egy "
                                    "kifestett téglalap"));
    m_3d->setChecked(true);

    QHBoxLayout *bottom = buttonRow(QStringLiteral("Beszúr"), "Panel43");
    bottom->insertWidget(0, m_3d, 1);

    auto *grid = new QGridLayout;
    grid->addWidget(widthBox, 0, 0);
    grid->addWidget(sizeBox, 0, 1);
    grid->addWidget(alignBox, 1, 0);
    grid->addWidget(colorBox, 1, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(grid);
    page->addStretch(1);
    page->addLayout(bottom);

    setTabOrder(m_width, m_percent);
    setTabOrder(m_percent, m_size);
    setTabOrder(m_size, m_align);
    setTabOrder(m_align, m_color);
    setTabOrder(m_color, m_3d);

    // Only the user's choice runs the mixer; loading an old tag selects the item quietly.
    connect(m_color, &QComboBox::activated, this, &RulePage::colorChosen);
}

QString RulePage::caption() const
{
    return m_modify ? QStringLiteral("Vonal tulajdonságainak módosítása")
                    : QStringLiteral("Vízszintes vonal beszúrása");
}

// Resets the alignment and colour choice. The sizes, the unit and the 3D box keep what the page
// last held, which at first is 100 percent, 5 and ticked.
void RulePage::fillNew()
{
    m_modify = false;
    m_align->setCurrentIndex(0);
    m_color->setCurrentIndex(0);
}

void RulePage::fillModify(const QStringList &tagValues, const QString &oldTag)
{
    m_modify = true;
    const LoadedRule loaded = loadRule(tagValues, oldTag);
    const RuleValues &v = loaded.values;
    if (loaded.foreignAlign && context().warningsOn())
        host().ask(MsgKind::Warning,
                   QStringLiteral("Az Align igazítási tulajdonságnál megadott érték szabálytalan!\r\n"
                                  "Szabványos értékei: \"Left\" (balra), \"Center\" (középre), \"Right\" "
                                  "(jobbra)\r\n\r\n"
                                  "Az értéket az igazítási mód listában a legalsó helyre tettem!"),
                   Ok);
    selectAlign(v.align);
    m_size->setText(v.size);
    (v.widthPercent ? m_percent : m_pixels)->setChecked(true);
    m_width->setText(v.width);
    // The label goes back to "Van" first, so a colour from an earlier tag or mixer run does not
    // linger when this tag has none.
    m_color->setItemText(ColorItem, QStringLiteral("Van"));
    if (!v.color.isEmpty()) {
        m_color->setItemText(ColorItem, v.color);
        m_color->setCurrentIndex(ColorItem);
    } else {
        m_color->setCurrentIndex(0);
    }
    m_3d->setChecked(v.shade3d);
}

// The comparison is exact: "Center" selects index 1, while an unknown value is looked up among the
// added items and appended if absent. The first one added gets index 4, just past the blank item.
void RulePage::selectAlign(const QString &align)
{
    if (align.isEmpty()) {
        m_align->setCurrentIndex(NoAlign);
        return;
    }
    for (int i = 0; i < NoAlign; ++i)
        if (align == QLatin1String(AlignKeywords[i])) {
            m_align->setCurrentIndex(i);
            return;
        }
    // Foreign values stay in the list while the program runs; the same one is not added twice.
    for (int i = NoAlign + 1; i < m_align->count(); ++i)
        if (m_align->itemText(i) == align) {
            m_align->setCurrentIndex(i);
            return;
        }
    m_align->addItem(align);
    m_align->setCurrentIndex(m_align->count() - 1);
}

// Opens the mixer for "Van" or a stored colour and keeps the result as the item's text. The list
// has already selected the item when this runs, which is why cancelling may have to undo the
// selection.
void RulePage::colorChosen(int index)
{
    if (index != ColorItem) return;
    QString code = m_color->itemText(ColorItem);
    if (code.startsWith(u'#')) code.remove(0, 1);
    // With "#FF0000" the # has been cut off and the six remaining characters are converted. "Van"
    // and "red" have three characters, so the mixer starts from value 0 instead.
    const QColor preset = colorFromSystemValue(code.size() == 6 ? szintHexabol(code) : 0);
    const std::optional<QColor> chosen = context().ui().chooseColor(&host(), preset);
    if (chosen) {
        m_color->setItemText(ColorItem, QLatin1Char('#') + szinKod(systemValueFromColor(*chosen)));
        m_color->setCurrentIndex(ColorItem);
    } else if (m_color->itemText(ColorItem) == u"Van") {
        // Cancelling with no colour stored goes back to "Nincs". If "Van" stayed selected,
        // values() would take that word as the colour.
        m_color->setCurrentIndex(0);
    }
    // A cancelled mixer keeps the item as it was: a colour name read from the old tag must not turn
    // into "#red".
}

RuleValues RulePage::values() const
{
    RuleValues v;
    // For example, index 2 gives "Right", index 3 leaves align unset, and index 4 returns the text
    // of a foreign value unchanged.
    const int align = m_align->currentIndex();
    if (align < NoAlign)
        v.align = QLatin1String(AlignKeywords[align]);
    else if (align > NoAlign)
        v.align = m_align->currentText();
    v.size = m_size->text();
    v.width = m_width->text();
    v.widthPercent = m_percent->isChecked();
    if (m_color->currentIndex() == ColorItem) v.color = m_color->itemText(ColorItem);
    v.shade3d = m_3d->isChecked();
    return v;
}

void RulePage::focusFirst()
{
    m_width->setFocus();
}

void RulePage::confirm()
{
    const RuleValues v = values();
    // invalidRuleField() names one field at a time. The message comes first, then the focus moves
    // to that field, and the return keeps the dialog open so the input can be corrected.
    switch (invalidRuleField(v)) {
    case RuleField::Width:
        host().ask(MsgKind::Error,
                   QStringLiteral("A megadott szélesség érték értvénytelen! Kérlek javítsd ki!"), Ok);
        m_width->setFocus();
        return;
    case RuleField::Size:
        host().ask(MsgKind::Error,
                   QStringLiteral("A megadott magasság érték értvénytelen! Kérlek javítsd ki!"), Ok);
        m_size->setFocus();
        return;
    case RuleField::None:
        break;
    }
    // The values were read before closing, so building the tag no longer depends on the controls.
    host().closeDialog();
    context().kodBeszur({buildRuleTag(v), 0});
}

} // namespace pelvo
