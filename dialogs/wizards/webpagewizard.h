#pragma once
// The web page wizard ("Weblap tündér", pTunder in wizard mode): the head of a new page (title, language
// and character set, description, keywords, recommended declarations) over the body attributes the body
// dialog also edits; "Készít" writes the page into a website, "Tesztnézet" shows a sample.

#include "wizardpage.h"
#include "wizardpages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace pelvo {

class BodyAttributes;

class WebPageWizard : public WizardPage
{
    Q_OBJECT
public:
    WebPageWizard(TfBeker *host, WizardHost &wizardHost);

    // A new start of the wizard: the five colours, the file name, the background choice; the other
    // fields keep what they held.
    void reset();
    // The fields as the page builder takes them.
    WebPageValues values() const;
    BodyAttributes &attributes() const { return *m_body; }

    QComboBox *websiteList() const override { return m_websites; }
    QString caption() const override { return QStringLiteral("Weblap adatainak megadása"); }
    QSize initialSize() const override { return {449, 474}; }
    int helpNumber() const override { return 0; }
    void prepareShow() override;
    void focusFirst() override;
    // "Készít" (pKeszitClick).
    void confirm() override;
    // "Mégse" (Panel13Click).
    void cancel() override;
    // "Tesztnézet" (pTesztnezetClick).
    void showTestPage();

private:
    void languageChosen();

    QComboBox *m_websites;
    QLineEdit *m_fileName;
    QCheckBox *m_titleOn;
    QLineEdit *m_title;
    QCheckBox *m_charsetOn;
    QRadioButton *m_hungarian, *m_english, *m_other;
    QLineEdit *m_charset;
    QCheckBox *m_descriptionOn;
    QPlainTextEdit *m_description;
    QCheckBox *m_keywordsOn;
    QLineEdit *m_keywords;
    QCheckBox *m_recommendedOn;
    QPlainTextEdit *m_recommended;
    BodyAttributes *m_body;
};

} // namespace pelvo
