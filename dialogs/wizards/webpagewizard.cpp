/*
 * Offers a whole web page form on one panel: the website and file name, the head data, and the
 * body attributes held by a BodyAttributes child. values() gathers them into one WebPageValues,
 * which webPageLines turns into the lines of both the sample and the written file. The body part
 * resolves its picture against a base folder, so setBaseFolder is called when another website is
 * chosen, before showing and before each image check.
 */
#include "webpagewizard.h"

#include "bodypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelvo {

namespace {
// Makes a text box of fixed height, the given number of lines plus 10 pixels: with a line spacing
// of 15, two lines give 40. Tab moves on to the next field instead of being typed, and long lines
// are not wrapped.
QPlainTextEdit *memo(QWidget *parent, const char *name, int lines)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setTabChangesFocus(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFixedHeight(m->fontMetrics().lineSpacing() * lines + 10);
    return m;
}
} // namespace

WebPageWizard::WebPageWizard(TfBeker *host, WizardHost &wizardHost) : WizardPage(host, wizardHost)
{
    setObjectName(QStringLiteral("pTunder"));

    auto *files = new QGroupBox(QStringLiteral(" A dokumentum helye és fizikai neve "), this);
    files->setObjectName(QStringLiteral("gNevek"));
    m_websites = new QComboBox(files);
    m_websites->setObjectName(QStringLiteral("cTervek"));
    m_fileName = new QLineEdit(files);
    m_fileName->setObjectName(QStringLiteral("eFileNev"));
    auto *websiteLabel = new QLabel(QStringLiteral("A dokumentum &helye (webhelynév):"), files);
    websiteLabel->setBuddy(m_websites);
    auto *nameLabel = new QLabel(QStringLiteral("Állomány&név, kitejesztés nélkül:"), files);
    nameLabel->setBuddy(m_fileName);
    auto *fileGrid = new QGridLayout(files);
    fileGrid->setVerticalSpacing(3);
    fileGrid->addWidget(websiteLabel, 0, 0);
    fileGrid->addWidget(m_websites, 0, 1, 1, 2);
    fileGrid->addWidget(nameLabel, 1, 0);
    fileGrid->addWidget(m_fileName, 1, 1);
    fileGrid->addWidget(new QLabel(QStringLiteral(".html"), files), 1, 2);
    fileGrid->setColumnStretch(1, 1);

    auto *head = new QGroupBox(QStringLiteral(" Fejléc adatai "), this);
    head->setObjectName(QStringLiteral("gFejlec"));
    // Creates each tick box of the head group with its starting state. The box decides through
    // values() whether its part counts, while the field beside it stays editable either way.
    const auto check = [head](const char *name, const QString &caption, bool on) {
        auto *box = new QCheckBox(caption, head);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        return box;
    };
    m_titleOn = check("cCim", QStringLiteral("A weblapod &címe:"), true);
    m_title = new QLineEdit(head);
    m_title->setObjectName(QStringLiteral("eCim"));
    m_charsetOn = check("cCharset", QStringLiteral("N&yelvkészlete:"), true);
    m_hungarian = new QRadioButton(QStringLiteral("Magyar"), head);
    m_hungarian->setObjectName(QStringLiteral("rMagyar"));
    m_hungarian->setChecked(true);
    m_english = new QRadioButton(QStringLiteral("Angol"), head);
    m_english->setObjectName(QStringLiteral("rAngol"));
    m_other = new QRadioButton(QStringLiteral("Ez:"), head);
    m_other->setObjectName(QStringLiteral("rMas"));
    m_charset = new QLineEdit(head);
    m_charset->setObjectName(QStringLiteral("eCharset"));
    // Matches the start state, where "Magyar" is chosen; languageChosen() enables the field when
    // "Ez:" is picked.
    m_charset->setEnabled(false);
    m_descriptionOn = check("cDescription", QStringLiteral("&Leírása,magyarázata:"), false);
    m_description = memo(head, "mDescription", 2);
    m_keywordsOn = check("cKeyWords", QStringLiteral("K&ulcsszavai keresésnél:"), false);
    m_keywords = new QLineEdit(head);
    m_keywords->setObjectName(QStringLiteral("eKeyWords"));
    m_recommendedOn = check("cAjanlott", QStringLiteral("Ajánlott &megjegyzések:"), true);
    m_recommended = memo(head, "mAjanlott", 3);
    m_recommended->setPlainText(defaultRecommendedLines().join(QLatin1Char('\n')));

    auto *languages = new QHBoxLayout;
    languages->addWidget(m_hungarian);
    languages->addWidget(m_english);
    languages->addWidget(m_other);
    languages->addWidget(m_charset, 1);
    auto *headGrid = new QGridLayout(head);
    headGrid->setVerticalSpacing(3);
    headGrid->addWidget(m_titleOn, 0, 0);
    headGrid->addWidget(m_title, 0, 1);
    headGrid->addWidget(m_charsetOn, 1, 0);
    headGrid->addLayout(languages, 1, 1);
    headGrid->addWidget(m_descriptionOn, 2, 0, Qt::AlignTop);
    headGrid->addWidget(m_description, 2, 1);
    headGrid->addWidget(m_keywordsOn, 3, 0);
    headGrid->addWidget(m_keywords, 3, 1);
    headGrid->addWidget(m_recommendedOn, 4, 0, Qt::AlignTop);
    headGrid->addWidget(m_recommended, 4, 1);
    headGrid->setColumnStretch(1, 1);

    m_body = new BodyAttributes(host, this);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Készít"), "pKeszit", "Panel13");
    auto *test = new QPushButton(QStringLiteral("Tesztnézet"), this);
    test->setObjectName(QStringLiteral("pTesztnezet"));
    test->setToolTip(
        QStringLiteral("A megadott beállításoknak megfelelően egy minta dokumentum megjelenítése"));
    // Position 0 puts the test button in front of everything buttonRow has already placed.
    buttons->insertWidget(0, test);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addWidget(files);
    page->addWidget(head);
    page->addWidget(m_body);
    page->addStretch(1);
    page->addLayout(buttons);

    connect(test, &QPushButton::clicked, this, &WebPageWizard::showTestPage);
    // clicked comes from the user's action and not from setChecked, so code that changes the
    // choice has to call languageChosen() itself to keep the charset field in step.
    for (QRadioButton *r : {m_hungarian, m_english, m_other})
        connect(r, &QRadioButton::clicked, this, &WebPageWizard::languageChosen);
    // The picture path is relative to the chosen website.
    connect(m_websites, &QComboBox::currentTextChanged, this,
            [this] { m_body->setBaseFolder(websiteFolder()); });
}

void WebPageWizard::languageChosen()
{
    m_charset->setEnabled(m_other->isChecked());
    if (m_other->isChecked()) m_charset->setFocus();
}

// Starts from the current body values, so whatever is not set below, such as the margins, is kept.
// Only the five colours, the picture switch and the file name are reset; the head data stay from
// the last use.
void WebPageWizard::reset()
{
    BodyValues body = m_body->values();
    body.bgColor = QStringLiteral("CCCCCC");
    body.text = QStringLiteral("8AEFF4");
    body.link = QStringLiteral("3333FF");
    body.vlink = QStringLiteral("33338B");
    body.alink = QStringLiteral("3333AE");
    body.useImage = false;
    m_body->setValues(body);
    m_fileName->clear();
}

// Sets the base folder again because currentTextChanged is sent only when the text changes, and
// the website may be the same as before.
void WebPageWizard::prepareShow()
{
    m_body->setBaseFolder(websiteFolder());
    m_body->showColors();
}

void WebPageWizard::focusFirst()
{
    m_websites->setFocus();
}

WebPageValues WebPageWizard::values() const
{
    WebPageValues v;
    v.titleOn = m_titleOn->isChecked();
    v.title = m_title->text();
    v.charsetOn = m_charsetOn->isChecked();
    // The radio buttons exclude each other, so if neither of the first two is checked, the third
    // is meant. The charset text is passed on in each case, even while its field is disabled.
    v.language = m_hungarian->isChecked() ? PageLanguage::Hungarian
                 : m_english->isChecked() ? PageLanguage::English
                                          : PageLanguage::Other;
    v.charset = m_charset->text();
    v.descriptionOn = m_descriptionOn->isChecked();
    v.description = m_description->toPlainText();
    v.keywordsOn = m_keywordsOn->isChecked();
    v.keywords = m_keywords->text();
    v.recommendedOn = m_recommendedOn->isChecked();
    // An emptied box still gives a list with one empty line, not an empty list.
    v.recommended = m_recommended->toPlainText().split(QLatin1Char('\n'));
    v.body = m_body->values();
    v.homePage = wizardHost().homePage();
    return v;
}

// The file is written only after the name, the picture, the target and the margins have passed, in
// that order. Each failure returns with the form open and its entries unchanged.
void WebPageWizard::confirm()
{
    m_fileName->setFocus();
    const QString folder = websiteFolder();
    QDir::setCurrent(folder);
    const QString name = m_fileName->text();
    if (!checkPageName(
            m_fileName,
            QStringLiteral("Add meg a leendő weblapod állománynevét, elérési út és kiterjesztés nélkül!")))
        return;
    // The picture's path is relative to the website, so the base folder has to be set before
    // checkImage looks for the file.
    m_body->setBaseFolder(folder);
    if (!m_body->checkImage(MsgKind::Error)) return;
    const QString target = targetPath(name);
    if (!confirmTarget(target, QStringLiteral("Ilyen nevű állomány be van töltve a HTML-pelvó programba!\r\n"
                                              "Zárd be ezt az állományt, vagy válassz másik nevet!")))
        return;
    if (!m_body->checkMargins()) return;
    // The last argument is false for the real page and true for the sample in showTestPage(). A
    // failed write keeps the dialog open, so the user can try again.
    if (!writePage(target, webPageLines(values(), false))) return;
    host().closeDialog();
    wizardHost().openWrittenPage(target, true);
}

void WebPageWizard::cancel()
{
    host().closeDialog();
    context().dropSelection();
}

// Needs no file name, since nothing is written to the target. A picture problem is raised as a
// warning here and as an error in confirm(), and the sample is shown only if both checks return
// true.
void WebPageWizard::showTestPage()
{
    const QString folder = websiteFolder();
    m_body->setBaseFolder(folder);
    if (!m_body->checkImage(MsgKind::Warning) || !m_body->checkMargins()) return;
    showSample(folder, webPageLines(values(), true));
}

} // namespace pelvo
