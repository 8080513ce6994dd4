#pragma once
// The frame page wizard ("Keretlap tündér", pKeretTunder): three pages without tabs. Page 1 picks the
// layout (clicking its picture goes on), the website and the file name; page 2 the sizes and the
// documents of the frames; page 3 scrolling, resizing, separator lines and the text for browsers
// without frames, with "Tesztnézet" and "Készítés".

#include "wizardpage.h"
#include "wizardpages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace pelvo {

class NumericField;

class FrameWizard : public WizardPage
{
    Q_OBJECT
public:
    FrameWizard(TfBeker *host, WizardHost &wizardHost);

    // A new start: page 1 with an empty file name.
    void reset();
    int currentStep() const; // 1..3
    FramePageValues values() const;

    QComboBox *websiteList() const override { return m_websites; }
    QString caption() const override { return QStringLiteral("Keretlap (Frame) tündér"); }
    QSize initialSize() const override { return {300, 286}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // The frame wizard has no single confirm: its pages step on.
    void confirm() override {}
    // "Mégse" on every page (Panel38Click).
    void cancel() override;
    void closed() override;

    // A layout's picture was clicked: the layout is chosen and page 2 follows (imClick).
    void chooseLayout(int layout);
    // Page 1 -> 2 (Panel31Click) and page 2 -> 3 (Panel37Click).
    void toPage2();
    void toPage3();
    // "Tesztnézet" (Panel41Click) and "Készítés" (Panel40Click).
    void showTestPage();
    void make();

private:
    struct Frame
    {
        QLineEdit *path;
        QPushButton *browse;
        QLineEdit *name;
        QLabel *label;
    };
    QWidget *makeLayoutPage();
    QWidget *makeSizesPage();
    QWidget *makeOptionsPage();
    void browse(const Frame &frame);
    void showStep(int step);

    QStackedWidget *m_steps;
    int m_layout = 1;
    QToolButton *m_pictures[8] = {};
    QComboBox *m_websites;
    QLineEdit *m_fileName;
    QLabel *m_picture2;
    QLabel *m_picture3;
    NumericField *m_a, *m_b, *m_c;
    QLabel *m_cLabel;
    QRadioButton *m_pixels, *m_percent;
    Frame m_frames[3];
    QComboBox *m_scrolling;
    QCheckBox *m_spacing;
    QCheckBox *m_border;
    QPlainTextEdit *m_noFrame;
};

} // namespace pelvo
