/*
 * Collects face, size, colour and style for a text, previews them and inserts the resulting font
 * tag into the document. fill loads the last used settings and must run before prepareShow, which
 * relies on the mode and selection it recorded. Changes to the text, the lists, the colour or the
 * style boxes redraw the preview, while confirm reads the controls afresh to build the tag. The
 * FontValues given to fill stays referenced, and confirm writes the choices back to it. Both lists
 * end in a blank entry for "no value", which is recognised by its position, not its text.
 */
#include "fontpage.h"

#include "colorfield.h"
#include "colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace pelvo {

namespace {

// "Arial" must stay the first entry: selectFace takes any other text at the top of the list for a
// foreign face and removes it.
const char *const Faces[] = {
    "Arial",
    "Arial Black",
    "Arial Narrow",
    "Benguiat Frisky ATT",
    "Book Antiqua",
    "Bookman Old Style",
    "Century Gothic",
    "Comic Sans MS",
    "Courier",
    "Courier New",
    "Fixedsys",
    "Garamond",
    "Haettenschweiler",
    "Impact",
    "Lucida Console",
    "Monotype Corsiva",
    "MS Sans Serif",
    "MS Serif",
    "Small Fonts",
    "System",
    "Tahoma",
    "Times New Roman",
    "Times New Roman CE",
    "Times New Roman Cyr",
    "Trebuchet MS",
    "Verdana",
    "Wingdings",
};

// Preview points of the sizes "1" to "7".
const int SizePoints[] = {7, 10, 13, 14, 17, 24, 36};

// The text of the blank entry at the end of both lists. storeLastUsed saves it as it is, and the
// next fill finds it again by this text, so it must differ from an empty string and from every
// real value.
const QString None = QStringLiteral(" ");

const QString ColorHint = QStringLiteral(
    "\r\n\r\nKétfajta megadási módot használhatsz:\r\n"
    "- Angol szín-elnevezés (pl: \"Black\"- Fekete, \"White\"- Fehér, \"Green\"- Zöld, stb...)\r\n"
    "- Egy \"#\"-al kezdődő 6 jegyű színkód használatával (pl:\"#FFFFFF\" - A fehér szín)\r\n\r\n"
    "(A programhoz mellékelt HTML segédletben a színekről bővebben is olvashatsz!)");

} // namespace

FontPage::FontPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pFont"));
    buildControls();
}

void FontPage::buildControls()
{
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mFont"));
    m_memo->setToolTip(QStringLiteral("Ide írhatjuk a formázandó szöveget"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setTabChangesFocus(true);

    m_faces = new QComboBox(this);
    m_faces->setObjectName(QStringLiteral("cFontok"));
    m_faces->setToolTip(QStringLiteral("A megadott szöveg betűtípusa"));
    for (const char *face : Faces)
        m_faces->addItem(QString::fromLatin1(face));
    m_faces->addItem(None);

    m_sizes = new QComboBox(this);
    m_sizes->setObjectName(QStringLiteral("cBetuMeret"));
    m_sizes->setToolTip(QStringLiteral("A megadott szöveg betűmérete"));
    for (int i = 1; i <= 7; ++i)
        m_sizes->addItem(QString::number(i));
    for (int i = 1; i <= 7; ++i)
        m_sizes->addItem(QString::number(-i));
    for (int i = 1; i <= 7; ++i)
        m_sizes->addItem(QStringLiteral("+%1").arg(i));
    m_sizes->addItem(None);
    // The list now runs "1" to "7" (index 0 to 6), "-1" to "-7" (7 to 13), "+1" to "+7" (14 to 20)
    // and the blank (21), so index 1 preselects size "2".
    m_sizes->setCurrentIndex(1);
    // Long face names must not squeeze the memo.
    for (QComboBox *list : {m_faces, m_sizes}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(list == m_faces ? 14 : 3);
    }

    m_color = new ColorField(ColorField::Kind::Font, this);
    m_color->setObjectName(QStringLiteral("eFontszin"));
    m_mixer = new QPushButton(QStringLiteral("Színkeverés"), this);
    m_mixer->setObjectName(QStringLiteral("BitBtn7"));
    m_mixer->setToolTip(QStringLiteral("A betűszín megadása"));

    auto *styles = new QGroupBox(QStringLiteral(" Betűstílus "), this);
    m_bold = new QCheckBox(QStringLiteral("&Félkövér"), styles);
    m_bold->setObjectName(QStringLiteral("cFelkover"));
    m_italic = new QCheckBox(QStringLiteral("&Dőlt"), styles);
    m_italic->setObjectName(QStringLiteral("cDolt"));
    m_underline = new QCheckBox(QStringLiteral("&Aláhúzott"), styles);
    m_underline->setObjectName(QStringLiteral("cAlahuzott"));
    m_strike = new QCheckBox(QStringLiteral("Át&húzott"), styles);
    m_strike->setObjectName(QStringLiteral("cAthuzott"));
    auto *styleRow = new QHBoxLayout(styles);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strike})
        styleRow->addWidget(box);

    m_br = new QCheckBox(QStringLiteral("Beszúráskor <&BR> elemek a sorok végén"), this);
    m_br->setObjectName(QStringLiteral("cBR"));
    m_br->setToolTip(QStringLiteral(
        "Ha a szövegben Enter-t is nyomtunk akkor az beszúrásnál <BR> TAG-ként fog érvényesülni"));

    m_preview = new QTextEdit(this);
    m_preview->setObjectName(QStringLiteral("sRich"));
    m_preview->setToolTip(QStringLiteral("A megadott szöveg előnézeti képe a megadott beállítások alapján"));
    m_preview->setReadOnly(true);
    // The preview is for looking at, so it stays out of the tab order and cannot take the focus
    // from the fields.
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setLineWrapMode(QTextEdit::NoWrap);
    m_preview->setMinimumHeight(48);
    setFieldBase(m_preview, normalFieldColor());
    QPalette white = m_preview->palette();
    white.setColor(QPalette::All, QPalette::Text, Qt::white);
    m_preview->setPalette(white);
    // Sizes other than "1" to "7" hide the preview; the page keeps its shape.
    QSizePolicy keep = m_preview->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_preview->setSizePolicy(keep);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel16");

    auto *faceLabel = new QLabel(QStringLiteral("Betű&típus:"), this);
    faceLabel->setBuddy(m_faces);
    auto *sizeLabel = new QLabel(QStringLiteral("&Méret:"), this);
    sizeLabel->setBuddy(m_sizes);
    auto *colorLabel = new QLabel(QStringLiteral("&Szín:"), this);
    colorLabel->setBuddy(m_color);

    // Labels above their fields leave the memo most of the width.
    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(2);
    fields->addWidget(faceLabel, 0, 0, 1, 2);
    fields->addWidget(m_faces, 1, 0, 1, 2);
    fields->addWidget(sizeLabel, 2, 0);
    fields->addWidget(colorLabel, 2, 1);
    fields->addWidget(m_sizes, 3, 0);
    fields->addWidget(m_color, 3, 1);
    fields->addWidget(m_mixer, 4, 1);
    fields->setRowStretch(5, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_memo, 1);
    top->addLayout(fields, 0);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(top, 1);
    page->addWidget(styles);
    page->addWidget(m_br);
    page->addWidget(m_preview, 1);
    page->addLayout(buttons);

    setTabOrder(m_memo, m_faces);
    setTabOrder(m_faces, m_sizes);
    setTabOrder(m_sizes, m_color);
    setTabOrder(m_color, m_mixer);
    setTabOrder(m_mixer, m_bold);

    // The signals are connected last because updatePreview reads the memo, both lists, the colour
    // field and the style boxes. Filling the lists above already changes their current index,
    // which would otherwise call it before all of these exist.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &FontPage::updatePreview);
    connect(m_faces, &QComboBox::currentIndexChanged, this, &FontPage::updatePreview);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, &FontPage::updatePreview);
    connect(m_color, &QLineEdit::textChanged, this, &FontPage::updatePreview);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strike})
        connect(box, &QCheckBox::toggled, this, &FontPage::updatePreview);
    connect(m_color, &ColorField::mixerRequested, this, &FontPage::mixColor);
    connect(m_mixer, &QPushButton::clicked, this, &FontPage::mixColor);
}

QString FontPage::caption() const
{
    return m_modify ? QStringLiteral("Formázott szöveg tulajdonságainak módosítása")
                    : QStringLiteral("Formázott szöveg készítése");
}

void FontPage::fill(FontValues &lastUsed, bool modify, const QString &selection)
{
    // The address is kept after this call, so the caller's settings must live as long as the page
    // can still be confirmed.
    m_lastUsed = &lastUsed;
    m_modify = modify;
    selectFace(lastUsed.face);
    selectSize(lastUsed.size);
    m_br->setChecked(lastUsed.lineBreaksAsBr);
    m_bold->setChecked(lastUsed.bold);
    m_italic->setChecked(lastUsed.italic);
    m_underline->setChecked(lastUsed.underline);
    m_strike->setChecked(lastUsed.strike);
    loadColor(lastUsed.color);

    m_memo->setEnabled(!modify);
    setFieldBase(m_memo, modify ? QColor(Qt::gray) : normalFieldColor());
    // In modify mode just the opening tag is rewritten, so the boxes are switched off and cleared,
    // and no style or line break setting reaches the tag builder. The stored settings are not
    // touched by this, since storeLastUsed skips the boxes in this mode.
    for (QCheckBox *box : {m_br, m_bold, m_italic, m_underline, m_strike}) {
        box->setEnabled(!modify);
        if (modify) box->setChecked(false);
    }

    m_hadSelection = !selection.isEmpty();
    if (modify) {
        // Sample text that gives the preview something to show, as the disabled memo cannot be
        // typed into.
        m_memo->setPlainText(QStringLiteral("Tesztnézet"));
    } else if (m_hadSelection) {
        QString text = selection;
        // The pairs must be replaced first: "a\r\nb" becomes "a\nb", while replacing single
        // carriage returns first would give "a\n\nb", with an empty line too many.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_memo->setPlainText(text);
    }
}

// Selects a listed face regardless of case, so "arial" picks "Arial". An empty face picks the
// blank entry at the end, and an unknown one is placed at the top and selected.
void FontPage::selectFace(const QString &face)
{
    const int at = m_faces->findText(face, Qt::MatchFixedString);
    if (at >= 0) {
        m_faces->setCurrentIndex(at);
        return;
    }
    if (face.isEmpty()) {
        m_faces->setCurrentIndex(m_faces->count() - 1);
        return;
    }
    // A value with a comma, such as "Verdana, Arial", is a list of alternatives and raises no
    // warning, but it is still added to the top as a foreign entry.
    if (context().warningsOn() && !face.contains(QLatin1Char(',')))
        host().ask(
            MsgKind::Warning,
            QStringLiteral(
                "A megadott betűtípus vagy nem létezik, vagy nem ajánlott használni!\r\n"
                "(Utóbbi esetben valószínű, hogy különböző böngészőkben máshogy fog kinézni!)\r\n\r\n"
                "Ha lehet, válassz másikat! A \"gyanús betűtípus\" van legfelül a Betűtípus listában!"),
            Ok);
    // The list holds at most one foreign face, at its top.
    if (m_faces->itemText(0) != QLatin1String("Arial")) m_faces->removeItem(0);
    m_faces->insertItem(0, face);
    m_faces->setCurrentIndex(0);
}

// Selects a size by its exact text, since "3" and "+3" are different values. A size outside the
// list, such as "9", is added at the top. That shifts the indexes of all the other entries, which
// is why the blank one is addressed from the end. A foreign size that was added earlier is found
// by the search and not added twice.
void FontPage::selectSize(const QString &size)
{
    const int at = m_sizes->findText(size, Qt::MatchExactly);
    if (at >= 0) {
        m_sizes->setCurrentIndex(at);
        return;
    }
    if (size.isEmpty()) {
        m_sizes->setCurrentIndex(m_sizes->count() - 1);
        return;
    }
    if (context().warningsOn())
        host().ask(
            MsgKind::Warning,
            QStringLiteral("A megadott méret formátuma érvénytelen!\r\n\r\n"
                           "Kétfajta megadási módot használhatsz:\r\n"
                           "''1'',''2''...''7'' - Konkrétan megmondod a méretet\r\n"
                           "''+7'', ''+6'', ''+5'', .... , ''-5'', ''-6'', ''-7'' : Az előzőleg beállított "
                           "mérettől való eltérés.\r\n\r\n"
                           "Az áldalad megadott értéket a Betűméret-lista tetejére helyeztem!"),
            Ok);
    // Foreign sizes pile up at the top, newest first.
    m_sizes->insertItem(0, size);
    m_sizes->setCurrentIndex(0);
}

// Puts a stored colour into the field in one of several ways. A known name is written with a
// capital first letter, so "RED" becomes "Red". A text with other than hexadecimal digits is
// deleted with a warning, even when warnings are turned off. A hexadecimal text of another length
// than six, such as "ff00", is kept as "FF00" and reported if warnings are on.
void FontPage::loadColor(const QString &color)
{
    m_colorIsName = false;
    m_color->setText(color.toUpper());
    if (color.isEmpty()) return;
    // Names are tried before the digit test, because most of their letters are no hexadecimal
    // digits and the test would delete them.
    if (angolSzin(color)) {
        m_color->setText(color.left(1).toUpper() + color.mid(1).toLower());
        m_colorIsName = true;
        return;
    }
    const bool hex = std::all_of(color.begin(), color.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!hex) {
        host().ask(MsgKind::Warning,
                   QStringLiteral("A Font TAG, Color tulajdonságánál megadott színkód érvénytelen!\r\n"
                                  "Az értékét töröltem!") +
                       ColorHint,
                   Ok);
        m_color->clear();
    } else if (color.size() != 6 && context().warningsOn()) {
        host().ask(MsgKind::Information,
                   QStringLiteral("A Font TAG Color tulajdonságánál megadott színkód valószínűleg hibás!\r\n"
                                  "Nézd majd meg, a gyanús értéket a Betűszín értékéhez írtam.") +
                       ColorHint,
                   Ok);
    }
}

void FontPage::prepareShow()
{
    // Text of an earlier use is removed here, but a selection loaded by fill stays. In modify mode
    // the memo is disabled, which keeps the sample text.
    if (m_memo->isEnabled() && !m_hadSelection) m_memo->clear();
    m_color->showTextColor();
    updatePreview();
}

void FontPage::focusFirst()
{
    if (m_memo->isEnabled())
        m_memo->setFocus();
    else
        m_faces->setFocus();
}

bool FontPage::enterConfirms(const QWidget *focus) const
{
    // Enter makes a new line in the memo and opens the mixer in the colour field.
    return focus != m_memo && focus != m_color;
}

void FontPage::updatePreview()
{
    const QString size = m_sizes->currentText();
    // The preview knows absolute sizes alone: "3" gives the digit 3, index 2 and so 13 points.
    // "+3" has two characters and "9" lies outside the range, so both give 0, which hides the
    // preview and leaves its point size as it was.
    const int points = size.size() == 1 && size.at(0) >= u'1' && size.at(0) <= u'7'
                           ? SizePoints[size.at(0).digitValue() - 1]
                           : 0;
    m_preview->setVisible(points > 0);
    QFont font = m_preview->font();
    if (m_faces->currentIndex() != m_faces->count() - 1) font.setFamily(m_faces->currentText());
    if (points > 0) font.setPointSize(points);
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strike->isChecked());
    m_preview->setFont(font);
    // A name or anything but a six-digit code previews black.
    const QString code = m_color->text();
    QPalette p = m_preview->palette();
    p.setColor(QPalette::All, QPalette::Text,
               isColorCode(code) ? colorFromSystemValue(szintHexabol(code)) : QColor(Qt::black));
    m_preview->setPalette(p);
    // The text is copied only when it differs, so a change of face, size or colour does not reload
    // the preview's document.
    if (m_preview->toPlainText() != m_memo->toPlainText()) m_preview->setPlainText(m_memo->toPlainText());
}

void FontPage::mixColor()
{
    const QString code = m_color->text();
    // The mixer opens on the current colour when the field holds six characters, and otherwise on
    // the value 0, which is black.
    const QColor preset = colorFromSystemValue(code.size() == 6 ? szintHexabol(code) : 0);
    // A cancelled mixer returns no colour and leaves the field as it was.
    if (const std::optional<QColor> chosen = context().ui().chooseColor(&host(), preset)) {
        m_color->setText(szinKod(systemValueFromColor(*chosen)));
        m_color->setBackground(*chosen);
    }
    updatePreview();
    // The focus moves on to the next control after the mixer button. In modify mode the style
    // boxes are disabled and cannot take it, so it goes to the face list.
    if (m_bold->isEnabled())
        m_bold->setFocus();
    else
        m_faces->setFocus();
}

void FontPage::confirm()
{
    FontValues values;
    // The blank entry is turned into an empty string for the tag builder, both here and for the
    // size. Its index is compared because foreign entries at the top move it.
    values.face = m_faces->currentIndex() == m_faces->count() - 1 ? QString() : m_faces->currentText();
    values.size = m_sizes->currentIndex() == m_sizes->count() - 1 ? QString() : m_sizes->currentText();
    values.lineBreaksAsBr = m_br->isChecked();
    values.bold = m_bold->isChecked();
    values.italic = m_italic->isChecked();
    values.underline = m_underline->isChecked();
    values.strike = m_strike->isChecked();
    values.color = m_color->text();
    values.colorIsName = m_colorIsName;
    // The memo holds bare line feeds; the tag's line breaks are CR LF.
    QString memo = m_memo->toPlainText();
    memo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const BuiltText built = buildFontTag(values, memo, m_modify);

    // A font tag without any property is inserted only after a Yes. Any other answer leaves the
    // dialog open and the document unchanged.
    bool insert = true;
    if (built.bareFontTag)
        insert = host().ask(MsgKind::Warning,
                            QStringLiteral("Nem adtál meg semmilyen tulajdonságot sem a Font TAG-nek.\r\n"
                                           "Nincs értelme egy sima ''<Font>'' nyitó HTML TAG-nek!\r\n\r\n"
                                           "Biztosan elhagyod így ezt az ablakot?"),
                            Yes | No) == Yes;
    if (insert) {
        host().closeDialog();
        context().kodBeszur(built);
    }
    // This runs after either answer, so the choices are remembered even when the user goes back to
    // the page.
    storeLastUsed();
}

void FontPage::storeLastUsed()
{
    // No settings object is known until fill has run once.
    if (!m_lastUsed) return;
    // The list texts are stored unchanged, so "no value" is saved as the blank entry's text and
    // not as the empty string that confirm passes to the tag builder. The next fill finds that
    // entry by its text.
    m_lastUsed->face = m_faces->currentText();
    m_lastUsed->size = m_sizes->currentText();
    m_lastUsed->color = m_color->text();
    // The style boxes are off in modify mode; the user's choices wait for the next new tag.
    if (m_modify) return;
    m_lastUsed->lineBreaksAsBr = m_br->isChecked();
    m_lastUsed->bold = m_bold->isChecked();
    m_lastUsed->italic = m_italic->isChecked();
    m_lastUsed->underline = m_underline->isChecked();
    m_lastUsed->strike = m_strike->isChecked();
}

} // namespace pelvo
