/*
 * Edits the attributes of the body tag and writes the tag back into the document. BodyAttributes
 * owns the fields and their checks, while BodyPage wraps it for the dialog and carries along the
 * one value that has no field. Data goes from the tag's value list through loadBody into the
 * fields, and on confirm from the fields through buildBodyTag to the editor. The base folder has
 * to be set before a picture is browsed for or checked, because picture paths are resolved against
 * it.
 */
#include "bodypage.h"

#include "colorfield.h"
#include "colors.h"
#include "linktags.h"
#include "numericfield.h"
#include "paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// Descriptions and patterns alternate, separated by a bar, so a new entry needs both parts or the
// later pairs shift.
const QString ImageFilters = QStringLiteral(
    "Ajánlott képállományok (.jpg; .gif; .png)|*.jpg;*.jpeg;*.gif;*.png|"
    "Minden képállomány "
    "(.jpg;.gif;.png;.bmp;.ico;.emf;.wmf)|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.ico;*.emf;*.wmf|"
    "JPG állomány (.jpg; .jpeg)|*.jpg;*.jpeg|GIF állomány (.gif)|*.gif|Speciális hálózati kép (.png)|*.png|"
    "Ikonállomány (.ico)|*.ico|E. metaállomány (.emf)|*.emf|Windows Metaállomány (.wmf)|*.wmf|"
    "Bitképek (.bmp)|*.bmp");

// Four colour patches: the mixer buttons need no text.
QIcon mixerIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(1, 1, 7, 7, QColor(220, 40, 40));
    p.fillRect(8, 1, 7, 7, QColor(40, 170, 40));
    p.fillRect(1, 8, 7, 7, QColor(40, 70, 220));
    p.fillRect(8, 8, 7, 7, QColor(240, 200, 40));
    p.setPen(Qt::black);
    // A width of 15 puts the frame on pixels 0 and 15, so it just encloses the patches, which
    // cover pixels 1 to 14.
    p.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

BodyAttributes::BodyAttributes(TfBeker *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    auto *colors = new QGroupBox(QStringLiteral(" A dokumentumtörzs színértékeinek alapértékei "), this);
    colors->setObjectName(QStringLiteral("gBody"));

    m_colorChoice = new QRadioButton(QStringLiteral("A weblapod háttér&színe:"), colors);
    m_colorChoice->setObjectName(QStringLiteral("rHatter"));
    m_colorChoice->setChecked(true);
    m_imageChoice = new QRadioButton(QStringLiteral("A weblapod há&ttérképe:"), colors);
    m_imageChoice->setObjectName(QStringLiteral("rHatterKep"));
    m_bg = makeColorRow(colors, "eHatter", "BitBtn1", QStringLiteral("A dokumentum hátterének színe"));

    m_image = new QLineEdit(colors);
    m_image->setObjectName(QStringLiteral("eHatterKep"));
    m_image->setToolTip(QStringLiteral("A képállomány helye, relatív útvonal megadással"));
    m_browse = new QPushButton(colors);
    m_browse->setObjectName(QStringLiteral("BitBtn6"));
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setToolTip(QStringLiteral("Tallózás. A képállomány megkeresése"));
    m_tiled = new QCheckBox(QStringLiteral("Mozaikos"), colors);
    m_tiled->setObjectName(QStringLiteral("cMozaik"));
    m_tiled->setChecked(true);
    m_fixed = new QCheckBox(QStringLiteral("Fix helyzetű"), colors);
    m_fixed->setObjectName(QStringLiteral("cFix"));

    m_text = makeColorRow(colors, "eSzoveg", "BitBtn5");
    m_link = makeColorRow(colors, "eLink", "BitBtn4");
    m_vlink = makeColorRow(colors, "eVlink", "BitBtn3");
    m_alink = makeColorRow(colors, "eAlink", "BitBtn2");

    auto *grid = new QGridLayout(colors);
    grid->setVerticalSpacing(3);
    grid->addWidget(m_colorChoice, 0, 0, 1, 2);
    grid->addWidget(m_bg.field, 0, 2);
    grid->addWidget(m_bg.mixer, 0, 3);
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image, 1);
    imageRow->addWidget(m_browse);
    imageRow->addWidget(m_tiled);
    imageRow->addWidget(m_fixed);
    grid->addWidget(m_imageChoice, 1, 0, 1, 2);
    grid->addLayout(imageRow, 1, 2, 1, 6);
    // Each entry takes four grid columns: the label spans two, then come the field and the mixer
    // button. The link colour, starting at column 4, has its label in 4 and 5, its field in 6 and
    // its button in 7. The pointers refer to rows already made above, so this table must stay
    // below the makeColorRow calls.
    const struct
    {
        ColorRow *row;
        const char *label;
        int line, column;
    } rows[] = {{&m_text, "Szö&vegszín:", 2, 0},
                {&m_link, "Lin&k szín:", 2, 4},
                {&m_vlink, "H&asznált link:", 3, 0},
                {&m_alink, "É&ppen használt link:", 3, 4}};
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf8(r.label), colors);
        label->setBuddy(r.row->field);
        grid->addWidget(label, r.line, r.column, 1, 2);
        grid->addWidget(r.row->field, r.line, r.column + 2);
        grid->addWidget(r.row->mixer, r.line, r.column + 3);
    }
    // Columns 1 and 5 are the second halves of the label spans; they take the spare width so that
    // the fixed-width fields stay together with their buttons.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);

    auto *margins = new QGroupBox(
        QStringLiteral(" Margó beállítása ( Netscape, MS Internet Explorer 4.x felett ) "), this);
    m_top = makeMargin(margins, "eFentiMargo");
    m_bottom = makeMargin(margins, "eLentiMargo");
    m_left = makeMargin(margins, "eBalMargo");
    m_right = makeMargin(margins, "eJobbMargo");
    auto *marginRow = new QHBoxLayout(margins);
    const std::pair<const char *, NumericField *> marginFields[] = {
        {"&Fenti:", m_top}, {"L&enti:", m_bottom}, {"&Bal:", m_left}, {"&Jobb:", m_right}};
    for (const auto &[caption, field] : marginFields) {
        auto *label = new QLabel(QString::fromUtf8(caption), margins);
        label->setBuddy(field);
        marginRow->addWidget(label);
        marginRow->addWidget(field);
        marginRow->addStretch(1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colors);
    layout->addWidget(margins);

    connect(m_imageChoice, &QRadioButton::toggled, this, &BodyAttributes::imageChosenChanged);
    connect(m_browse, &QPushButton::clicked, this, &BodyAttributes::browseImage);
    // The colour choice was checked before the signal was connected, so the first enabled state
    // has to be set by hand.
    imageChosenChanged();
}

BodyAttributes::ColorRow BodyAttributes::makeColorRow(QWidget *parent, const char *field, const char *button,
                                                      const QString &hint)
{
    ColorRow row;
    row.field = new ColorField(ColorField::Kind::Code, parent);
    row.field->setObjectName(QLatin1String(field));
    row.field->setToolTip(hint);
    // A code or the longest colour name.
    row.field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MAGENTA")) + 14);
    row.mixer = new QPushButton(parent);
    row.mixer->setObjectName(QLatin1String(button));
    row.mixer->setIcon(mixerIcon());
    row.mixer->setToolTip(QStringLiteral("Színkeverés"));
    // The click handler outlives this call, so it captures a copy of the two pointers; a reference
    // to the local row would dangle.
    const ColorRow copy = row;
    connect(row.mixer, &QPushButton::clicked, this, [this, copy] { mixColor(copy); });
    return row;
}

NumericField *BodyAttributes::makeMargin(QWidget *parent, const char *name)
{
    auto *field = new NumericField(parent);
    field->setObjectName(QLatin1String(name));
    // Five digits set the width only. Whether the value is valid is decided later, in
    // checkMargins.
    field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    return field;
}

// Only the two check boxes follow the choice. The picture field and the browse button stay usable
// with the colour chosen, which lets browseImage switch the choice itself.
void BodyAttributes::imageChosenChanged()
{
    const bool image = m_imageChoice->isChecked();
    m_tiled->setEnabled(image);
    m_fixed->setEnabled(image);
}

void BodyAttributes::setValues(const BodyValues &values)
{
    m_bg.field->setText(values.bgColor);
    m_text.field->setText(values.text);
    m_link.field->setText(values.link);
    m_vlink.field->setText(values.vlink);
    m_alink.field->setText(values.alink);
    m_image->setText(values.image);
    m_left->setText(values.leftMargin);
    m_right->setText(values.rightMargin);
    m_top->setText(values.topMargin);
    m_bottom->setText(values.bottomMargin);
    (values.useImage ? m_imageChoice : m_colorChoice)->setChecked(true);
    // Setting the text recolours a field only when the new text has six characters. This call
    // covers the rest: a field that goes from a code to empty would otherwise keep the old colour.
    showColors();
}

BodyValues BodyAttributes::values() const
{
    BodyValues v;
    v.useImage = m_imageChoice->isChecked();
    v.bgColor = m_bg.field->text();
    v.image = m_image->text();
    v.text = m_text.field->text();
    v.link = m_link.field->text();
    v.vlink = m_vlink.field->text();
    v.alink = m_alink.field->text();
    v.leftMargin = m_left->text();
    v.rightMargin = m_right->text();
    v.topMargin = m_top->text();
    v.bottomMargin = m_bottom->text();
    return v;
}

void BodyAttributes::showColors()
{
    for (const ColorRow *row : {&m_bg, &m_text, &m_link, &m_vlink, &m_alink})
        row->field->showTextColor();
}

void BodyAttributes::focusFirst()
{
    if (m_imageChoice->isChecked())
        m_image->setFocus();
    else
        m_bg.field->setFocus();
}

void BodyAttributes::mixColor(const ColorRow &row)
{
    const QString code = row.field->text();
    // Only a text of six characters is read as a code. Anything else, such as "RED" or an empty
    // field, opens the mixer on black.
    const QColor preset = colorFromSystemValue(code.size() == 6 ? szintHexabol(code) : 0);
    if (const std::optional<QColor> chosen = m_host->context().ui().chooseColor(m_host, preset)) {
        row.field->setText(szinKod(systemValueFromColor(*chosen)));
        // The new text alone recolours the field only when it changes and has six characters, so
        // the chosen colour is also set directly.
        row.field->setBackground(*chosen);
    }
    // This runs after a cancelled mixer too: opening the mixer of the background field is enough
    // to choose colour over picture.
    if (row.field == m_bg.field) m_colorChoice->setChecked(true);
    row.field->setFocus();
    row.field->deselect();
}

void BodyAttributes::browseImage()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("A weblap háttérképének kiválasztása");
    request.filters = ImageFilters;
    const QString current = m_image->text();
    // The dialog opens beside the present picture, or in the base folder when the field is empty.
    request.folder =
        current.isEmpty() ? m_baseFolder : QFileInfo(fajlFizikaihely(current, m_baseFolder)).absolutePath();
    const FileDialogAnswer answer = m_host->context().ui().openFiles(m_host, request);
    // Cancelling leaves both the picture field and the colour or picture choice as they were.
    if (answer.files.isEmpty()) return;
    const QString relative = relativeReference(answer.files.first(), m_baseFolder);
    // The question comes before the field is touched, so any answer but Yes keeps the old picture.
    // With warnings switched off the file is taken without asking.
    if (onOtherDrive(relative) && m_host->context().warningsOn()) {
        const QString text =
            QStringLiteral(
                "A választott kép nem azon a meghajtón van, ahol az épp szerkesztett dokumentum!\r\n"
                "(A dokumetum helye:\r\n(") +
            QDir::toNativeSeparators(m_host->context().dataFolder() + QStringLiteral("Webhelyek")) +
            QStringLiteral(")\r\n\r\nAjánlott ezt elkerülni! Biztosan ezt a képet kívánod használni?");
        if (m_host->ask(MsgKind::Warning, text, Yes | No) != Yes) return;
    }
    m_image->setText(relative);
    // The choice changes only once a picture has been accepted; the toggle also enables the two
    // check boxes.
    m_imageChoice->setChecked(true);
    m_image->setFocus();
    // The cursor goes to the end without selecting, so the file name is in view when the path is
    // too long for the field.
    m_image->end(false);
}

bool BodyAttributes::checkImage(MsgKind missingKind)
{
    // With the colour chosen the picture field is ignored, even if it names a missing file.
    if (!m_imageChoice->isChecked()) return true;
    const QString image = m_image->text();
    if (image.isEmpty()) {
        m_host->ask(MsgKind::Warning, QStringLiteral("Nem adtad meg a háttérnek kívánt képálllományt!"), Ok);
        browseImage();
        // The result is false even when the browse has just supplied a picture, so the user has to
        // confirm again.
        return false;
    }
    if (!fajlellenorzes(fajlFizikaihely(image, m_baseFolder))) {
        // The caller picks how serious the message looks; the result is false for either kind.
        m_host->ask(missingKind, QStringLiteral("A megadott képállomány nem található!"), Ok);
        m_browse->setFocus();
        return false;
    }
    return true;
}

bool BodyAttributes::checkMargins()
{
    const BodyMargin invalid = invalidMargin(values());
    // Stays null for a value without a case below, and setFocus would then crash, so a new
    // BodyMargin value needs its own case.
    NumericField *field = nullptr;
    switch (invalid) {
    case BodyMargin::None:
        return true;
    case BodyMargin::Left:
        field = m_left;
        break;
    case BodyMargin::Top:
        field = m_top;
        break;
    case BodyMargin::Right:
        field = m_right;
        break;
    case BodyMargin::Bottom:
        field = m_bottom;
        break;
    }
    m_host->ask(MsgKind::Error, marginError(invalid), Ok);
    field->setFocus();
    return false;
}

BodyPage::BodyPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pTunder"));
    m_attributes = new BodyAttributes(host, this);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Módosít"), "pBodyModosit", "Panel13");
    auto *test = new QPushButton(QStringLiteral("Tesztnézet"), this);
    test->setObjectName(QStringLiteral("pBodyTeszt"));
    test->setToolTip(
        QStringLiteral("A megadott beállításoknak megfelelően egy minta dokumentum megjelenítése"));
    // Position 0 puts the test button ahead of the buttons that buttonRow has made.
    buttons->insertWidget(0, test);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(m_attributes);
    page->addStretch(1);
    page->addLayout(buttons);

    // The host deletes the test page as the window closes.
    connect(test, &QPushButton::clicked, this, &BodyPage::testRequested);
}

void BodyPage::fill(const QStringList &tagValues, const QString &documentFolder)
{
    const BodyValues loaded = loadBody(tagValues);
    // There is no field for onLoad, so it is set aside here and put back in values(). Without
    // this, the values given to buildBodyTag would lose the old tag's onLoad.
    m_onLoad = loaded.onLoad;
    m_attributes->setBaseFolder(documentFolder);
    m_attributes->setValues(loaded);
}

BodyValues BodyPage::values() const
{
    BodyValues v = m_attributes->values();
    v.onLoad = m_onLoad;
    return v;
}

void BodyPage::prepareShow()
{
    // Repaints from the present texts, which also catches colour names: one that is not six
    // characters long gets no colour while it is typed.
    m_attributes->showColors();
}

void BodyPage::focusFirst()
{
    m_attributes->focusFirst();
}

void BodyPage::confirm()
{
    // The picture is checked first, and a failure there skips the margins, so the user gets one
    // report at a time. Either failure leaves the dialog open with the fields intact.
    if (!m_attributes->checkImage(MsgKind::Error) || !m_attributes->checkMargins()) return;
    const QString tag = buildBodyTag(values());
    host().closeDialog();
    context().kodBeszur({tag, 0});
    // The selection is dropped only after the insertion, so kodBeszur still finds it in place.
    context().dropSelection();
}

} // namespace pelvo
