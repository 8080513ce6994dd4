/*
 * Lets the user set up a marquee and passes the finished tag to context(). A fill method loads
 * either a new text or the values of an old tag into the controls; values() reads them back into a
 * MarqueeValues, which confirm() validates before closing the dialog. "Nincs" and "Megadottak:"
 * record whether attributes are wanted and, through noAttributes() and givenAttributes(), control
 * what is enabled. List positions double as keyword numbers. closed() removes the foreign list
 * items that fillModify() may have added.
 */
#include "marqueepage.h"

#include "colorfield.h"
#include "numericfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// These are also the dividing lines in values(): a smaller index picks a keyword, this one writes
// nothing, and a larger one is a foreign value added by selectLoaded(). A new standard item in a
// list means raising its number here.
constexpr int DirectionNone = 4; // the " " items
constexpr int BehaviorNone = 3;
// The colour of an enabled number field (system colour value 11647170).
constexpr quint32 NumberFieldValue = 11647170;

// The gray base marks the disabled state, so the caller has to pass the colour to return to:
// normalFieldColor() for the lists, the number field colour for the numeric fields.
void enableField(QWidget *w, bool on, const QColor &enabledColor)
{
    w->setEnabled(on);
    setFieldBase(w, on ? enabledColor : QColor(Qt::gray));
}

QStringList keywords(const char *const *words, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QLatin1String(words[i]));
    return list;
}

} // namespace

MarqueePage::MarqueePage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pFenyUjsag"));
    buildControls();
}

// Builds a check box with its field, plus the two unit buttons when percent is given; pixels must
// then be given too. Otherwise both button pointers stay null, and the loops over the units skip
// them.
MarqueePage::Number MarqueePage::makeNumber(QWidget *parent, const char *check, const char *field,
                                            const QString &initial, const char *percent, const char *pixels)
{
    Number n;
    n.check = new QCheckBox(parent);
    n.check->setObjectName(QLatin1String(check));
    n.field = new NumericField(parent);
    n.field->setObjectName(QLatin1String(field));
    n.field->setText(initial);
    n.field->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    if (percent) {
        // The width and height buttons share one parent box, and Qt makes sibling radio buttons
        // exclude one another. A group for each pair keeps a choice of unit for the width from
        // clearing the one for the height.
        auto *units = new QButtonGroup(parent);
        n.percent = new QRadioButton(QStringLiteral("%"), parent);
        n.percent->setObjectName(QLatin1String(percent));
        n.percent->setChecked(true);
        n.pixels = new QRadioButton(QStringLiteral("pt"), parent);
        n.pixels->setObjectName(QLatin1String(pixels));
        units->addButton(n.percent);
        units->addButton(n.pixels);
    }
    const Number copy = n;
    // toggled also fires when fillModify() calls setChecked(), which keeps the field in step with
    // a loaded tick. The second handler uses clicked, which setChecked() does not emit, so a
    // loaded tick does not by itself switch to "Megadottak:".
    connect(n.check, &QCheckBox::toggled, this, [this, copy] { numberChecked(copy); });
    // Ticking a box under "Nincs" means the user wants what it shows written.
    connect(n.check, &QCheckBox::clicked, this, [this] {
        if (m_none->isChecked()) m_given->click();
    });
    numberChecked(n);
    return n;
}

void MarqueePage::buildControls()
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eFenyUjsag"));
    m_text->setToolTip(QStringLiteral("Ez a szöveg fog mozogni (Lehet akár TAG elem is)"));
    auto *textLabel = new QLabel(QStringLiteral("Megjelenő &szöveg:"), this);
    textLabel->setBuddy(m_text);

    auto *properties = new QGroupBox(QStringLiteral("&Tulajdonságok "), this);
    m_none = new QRadioButton(QStringLiteral("Nincs"), properties);
    m_none->setObjectName(QStringLiteral("rFenyRekNincs"));
    m_given = new QRadioButton(QStringLiteral("Megadottak:"), properties);
    m_given->setObjectName(QStringLiteral("rFenyRekMegadott"));

    auto *moveBox = new QGroupBox(QStringLiteral(" &Mozgatás "), properties);
    m_direction = new QComboBox(moveBox);
    m_direction->setObjectName(QStringLiteral("cFenyirany"));
    // The order has to match DirectionKeywords, because values() and selectLoaded() use the list
    // index as the index into that array, and the blank item must stay at DirectionNone. The
    // behaviour list below is tied to BehaviorKeywords and BehaviorNone in the same way.
    m_direction->addItems({QStringLiteral("jobbról -> balra"), QStringLiteral("balról   -> jobbra"),
                           QStringLiteral("lentről  -> felfele "), QStringLiteral("fentről  -> lefele"),
                           QStringLiteral(" ")});
    (new QVBoxLayout(moveBox))->addWidget(m_direction);

    auto *endBox = new QGroupBox(QStringLiteral(" &Animálás végén "), properties);
    m_behavior = new QComboBox(endBox);
    m_behavior->setObjectName(QStringLiteral("cMozgas"));
    m_behavior->addItems({QStringLiteral("Megáll"), QStringLiteral("Újrakezd"), QStringLiteral("Irányt vált"),
                          QStringLiteral(" ")});
    (new QVBoxLayout(endBox))->addWidget(m_behavior);

    auto *stepBox = new QGroupBox(QStringLiteral(" &Várakozás / Lépték "), properties);
    m_delay = makeNumber(stepBox, "cFenyreklamLeptek", "eLeptek", QStringLiteral("4"));
    m_amount = makeNumber(stepBox, "cFenyReklamSeb", "eSeb", QStringLiteral("30"));
    // The two fields of a group stand side by side, in the order its caption names them.
    auto *stepLayout = new QHBoxLayout(stepBox);
    stepLayout->addWidget(m_delay.check);
    stepLayout->addWidget(m_delay.field);
    stepLayout->addWidget(new QLabel(QStringLiteral("/"), stepBox));
    stepLayout->addWidget(m_amount.check);
    stepLayout->addWidget(m_amount.field);
    stepLayout->addStretch(1);

    auto *sizeBox = new QGroupBox(QStringLiteral("   &Szélesség  /   Magasság       "), properties);
    m_width = makeNumber(sizeBox, "cFenyreklamSzel", "eSzel", QStringLiteral("30"), "rSz1", "rP1");
    m_height = makeNumber(sizeBox, "cFenyreklamMagassag", "eMagassag", QStringLiteral("30"), "rSz", "rP");
    auto *sizeLayout = new QGridLayout(sizeBox);
    sizeLayout->setVerticalSpacing(0);
    sizeLayout->addWidget(new QLabel(QStringLiteral("/"), sizeBox), 0, 1);
    int column = 0;
    for (const Number *n : {&m_width, &m_height}) {
        auto *field = new QHBoxLayout;
        field->addWidget(n->check);
        field->addWidget(n->field);
        auto *units = new QHBoxLayout;
        units->addWidget(n->percent);
        units->addWidget(n->pixels);
        sizeLayout->addLayout(field, 0, column);
        sizeLayout->addLayout(units, 1, column);
        column += 2;
    }
    sizeLayout->setColumnStretch(3, 1);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_none);
    choice->addWidget(m_given);
    choice->addStretch(1);
    auto *groups = new QGridLayout;
    groups->addWidget(moveBox, 0, 0);
    groups->addWidget(endBox, 0, 1);
    groups->addWidget(stepBox, 1, 0);
    groups->addWidget(sizeBox, 1, 1);
    auto *propertiesLayout = new QVBoxLayout(properties);
    propertiesLayout->addLayout(choice);
    propertiesLayout->addLayout(groups);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúrás"), "Panel8");

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(m_text, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(textRow);
    page->addWidget(properties);
    page->addStretch(1);
    page->addLayout(buttons);

    // setChecked() does not emit clicked, so the fill methods call noAttributes() or
    // givenAttributes() themselves. A click() from code, as in the list handler below and in
    // makeNumber(), does emit it and so runs givenAttributes().
    connect(m_none, &QRadioButton::clicked, this, &MarqueePage::noAttributes);
    connect(m_given, &QRadioButton::clicked, this, &MarqueePage::givenAttributes);
    for (QComboBox *list : {m_direction, m_behavior})
        connect(list, &QComboBox::activated, this, [this] {
            if (m_none->isChecked()) m_given->click();
        });
}

QString MarqueePage::caption() const
{
    return m_modify ? QStringLiteral("Fényreklám tulajdonságainak megváltoztatása")
                    : QStringLiteral("Fényreklám Internet Explorer böngészőben");
}

// Leaves ticks, numbers and list positions alone, so a later "Megadottak:" brings them back as
// they were. The button is set here because the fill methods call this without a click.
void MarqueePage::noAttributes()
{
    m_none->setChecked(true);
    for (QComboBox *list : {m_direction, m_behavior})
        enableField(list, false, normalFieldColor());
    for (const Number *n : {&m_delay, &m_amount, &m_width, &m_height}) {
        n->check->setEnabled(false);
        enableField(n->field, false, colorFromSystemValue(NumberFieldValue));
        for (QRadioButton *unit : {n->percent, n->pixels})
            if (unit) unit->setEnabled(false);
    }
}

void MarqueePage::givenAttributes()
{
    for (QComboBox *list : {m_direction, m_behavior})
        enableField(list, true, normalFieldColor());
    // Each field follows its box again, so a ticked value is never written from a field the user cannot
    // reach.
    for (const Number *n : {&m_delay, &m_amount, &m_width, &m_height}) {
        n->check->setEnabled(true);
        numberChecked(*n);
    }
}

// A field is usable when its box is both ticked and enabled. Enabling a box sends no toggled
// signal, so givenAttributes() has to call this itself after doing so.
void MarqueePage::numberChecked(const Number &number)
{
    const bool on = number.check->isChecked() && number.check->isEnabled();
    enableField(number.field, on, colorFromSystemValue(NumberFieldValue));
    for (QRadioButton *unit : {number.percent, number.pixels})
        if (unit) unit->setEnabled(on);
}

// Has to undo what an earlier fillModify() left behind, since that one disables and grays the text
// field. The number fields are not reset and keep their last ticks and values behind "Nincs".
void MarqueePage::fillNew(const QString &selection)
{
    m_modify = false;
    m_direction->setCurrentIndex(0);
    m_behavior->setCurrentIndex(0);
    m_text->setEnabled(true);
    setFieldBase(m_text, normalFieldColor());
    noAttributes();
    m_text->setText(selection);
}

// Turns a loaded value into a list position. Empty gives the blank item and a known keyword its
// own index; other text is appended and selected. The first foreign direction lands at index 5,
// above DirectionNone, where values() takes the item's text. The comparison is case-sensitive.
void MarqueePage::selectLoaded(QComboBox *list, int noneIndex, const QStringList &words, const QString &value)
{
    if (value.isEmpty()) {
        list->setCurrentIndex(noneIndex);
        return;
    }
    const qsizetype at = words.indexOf(value);
    if (at >= 0) {
        list->setCurrentIndex(int(at));
        return;
    }
    list->addItem(value);
    list->setCurrentIndex(list->count() - 1);
}

void MarqueePage::fillModify(const QStringList &tagValues)
{
    m_modify = true;
    m_direction->setCurrentIndex(0);
    m_behavior->setCurrentIndex(0);
    const LoadedMarquee loaded = loadMarquee(tagValues);
    const MarqueeValues &v = loaded.values;
    // Switched-off warnings suppress just the message. A foreign value still goes into its list,
    // so confirming the page keeps it in the values.
    const bool warn = context().warningsOn();

    if (loaded.foreignDirection && warn)
        host().ask(MsgKind::Warning,
                   QStringLiteral("A Direction mozgatási iránynál megadott érték szabálytalan!\r\n\r\n"
                                  "Szabványos értékei:\r\n"
                                  "Left -> jobbról balra ;\r\n"
                                  "Right -> balról jobbra ;\r\n"
                                  "Up -> lentről felfelé ;\r\n"
                                  "Down -> fentről lefelé\r\n\r\n"
                                  "Az értéket a \"Mozgatás\" listában a legalsó helyre tettem!"),
                   Ok);
    selectLoaded(m_direction, DirectionNone, keywords(DirectionKeywords, 4), v.direction);
    if (loaded.foreignBehavior && warn)
        host().ask(MsgKind::Warning,
                   QStringLiteral("A Behavior mozgatási stílusnál megadott érték szabálytalan!\r\n\r\n"
                                  "Szabványos értékei:\r\n"
                                  "Slide -> beúszás;\r\n"
                                  "Scroll -> ismétlődő;\r\n"
                                  "Alternate -> irányt váltó\r\n\r\n"
                                  "Az értéket az \"Animálás végén\"-listában a legalsó helyre tettem!"),
                   Ok);
    selectLoaded(m_behavior, BehaviorNone, keywords(BehaviorKeywords, 3), v.behavior);

    const std::pair<const Number *, const MarqueeNumber *> numbers[] = {{&m_delay, &v.scrollDelay},
                                                                        {&m_amount, &v.scrollAmount},
                                                                        {&m_width, &v.width},
                                                                        {&m_height, &v.height}};
    for (const auto &[number, value] : numbers) {
        number->check->setChecked(value->checked);
        number->field->setText(value->value);
    }
    (v.widthPercent ? m_width.percent : m_width.pixels)->setChecked(true);
    (v.heightPercent ? m_height.percent : m_height.pixels)->setChecked(true);

    if (v.attributes) {
        m_given->setChecked(true);
    } else {
        noAttributes();
    }
    // Runs in both cases and has to follow the loading of the ticks, because boxes may still have
    // been disabled when they were set. If the old tag had no attributes, "Nincs" stays chosen but
    // the lists and boxes are open, and using one of them clicks m_given.
    givenAttributes();

    // The text between the tags is not touched in modify mode.
    m_text->clear();
    m_text->setEnabled(false);
    setFieldBase(m_text, QColor(Qt::gray));
}

MarqueeValues MarqueePage::values() const
{
    MarqueeValues v;
    v.attributes = m_given->isChecked();
    // For example, index 0 gives DirectionKeywords[0], index 4 sets nothing, and index 5 takes the
    // text of an added item. The list is never empty, so the index is not -1 here.
    const int direction = m_direction->currentIndex();
    if (direction < DirectionNone)
        v.direction = QLatin1String(DirectionKeywords[direction]);
    else if (direction > DirectionNone)
        v.direction = m_direction->currentText();
    const int behavior = m_behavior->currentIndex();
    if (behavior < BehaviorNone)
        v.behavior = QLatin1String(BehaviorKeywords[behavior]);
    else if (behavior > BehaviorNone)
        v.behavior = m_behavior->currentText();
    v.scrollDelay = {m_delay.check->isChecked(), m_delay.field->text()};
    v.scrollAmount = {m_amount.check->isChecked(), m_amount.field->text()};
    v.width = {m_width.check->isChecked(), m_width.field->text()};
    v.height = {m_height.check->isChecked(), m_height.field->text()};
    v.widthPercent = !m_width.pixels->isChecked();
    v.heightPercent = !m_height.pixels->isChecked();
    return v;
}

void MarqueePage::focusFirst()
{
    // fillModify() disables the text field, and a disabled widget cannot take the focus; the
    // direction list is enabled in that mode.
    if (m_text->isEnabled())
        m_text->setFocus();
    else
        m_direction->setFocus();
}

void MarqueePage::confirm()
{
    const MarqueeValues v = values();
    if (!marqueeNumbersValid(v)) {
        host().ask(MsgKind::Error,
                   QStringLiteral("A megadott tulajdonság-értékek között egy vagy több érvénytelen van!"),
                   Ok);
        return;
    }
    const QString text = m_text->text();
    // A new marquee without text is not inserted, and the dialog stays open. In modify mode
    // fillModify() has cleared the field, so an empty text is normal there.
    if (!m_modify && text.isEmpty()) return;
    // The values and the text were copied above, so trimming the lists in closed() cannot change a
    // foreign direction or behaviour in the tag.
    host().closeDialog();
    context().kodBeszur({buildMarqueeTag(v, text, m_modify), 0});
}

// Removes from the end, so the standard items and the blank one keep their indices. Without this,
// foreign values from earlier tags would pile up, since selectLoaded() does not search the added
// items.
void MarqueePage::closed()
{
    // The lists get back their own items for the next opening.
    while (m_direction->count() > DirectionNone + 1)
        m_direction->removeItem(m_direction->count() - 1);
    while (m_behavior->count() > BehaviorNone + 1)
        m_behavior->removeItem(m_behavior->count() - 1);
}

} // namespace pelvo
