#pragma once
// The download page wizard ("Letöltési oldal tündér", pLetoltesTunder): page 1 the website and the file
// name, page 2 the files to offer, page 3 the texts around the table, the sort and the columns, and the
// back link; "Teszt" shows a sample, "Készít" writes the page.

#include "wizardpage.h"
#include "wizardpages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace pelvo {

class DownloadWizard : public WizardPage
{
    Q_OBJECT
public:
    DownloadWizard(TfBeker *host, WizardHost &wizardHost);

    // A new start: page 1, the file name and the list emptied, the sort on "Név".
    void reset();
    int currentStep() const; // 1..3
    // The listed paths, in the list's order.
    QStringList listed() const;
    // The page's values, each listed file's size and date read now.
    DownloadPageValues values() const;

    QComboBox *websiteList() const override { return m_websites; }
    QString caption() const override { return QStringLiteral("Letöltési oldal készítése"); }
    QSize initialSize() const override { return {340, 253}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    void confirm() override {}
    void cancel() override;
    void closed() override;

    // Page 1 -> 2 (Panel62Click), page 2 -> 3 (Panel66Click).
    void toPage2();
    void toPage3();
    // "Hozzáad" (Panel63Click), "Eltávolít" (Panel64Click), "Megnyit" (Panel67Click).
    void addFiles();
    void removeFile();
    void openFile();
    // "Teszt" (Panel68Click) and "Készít" (Panel70Click).
    void showTestPage();
    void make();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeNamePage();
    QWidget *makeListPage();
    QWidget *makeOptionsPage();
    void showStep(int step);
    void backPageToggled();
    void browseBackPage();
    // A ticked back page must name an existing file.
    bool checkBackPage();

    QStackedWidget *m_steps;
    QComboBox *m_websites;
    QLineEdit *m_fileName;
    QListWidget *m_files;
    QPlainTextEdit *m_before;
    QPlainTextEdit *m_after;
    QComboBox *m_sort;
    QCheckBox *m_ascending;
    QCheckBox *m_showSize;
    QCheckBox *m_showDate;
    QCheckBox *m_backOn;
    QLineEdit *m_backPage;
    QPushButton *m_backBrowse;
    QCheckBox *m_colours;
};

} // namespace pelvo
