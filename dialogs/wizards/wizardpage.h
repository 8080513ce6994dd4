#pragma once
// What the three wizard pages share: the websites they write into, the questions before a page is
// written over an old file, the one sample page shown in the browser, and writing a page. What they need
// of the open documents comes through WizardHost.

#include "tfbeker.h"

#include <QStringList>

class QComboBox;

class QLineEdit;

namespace pelvo {

class WizardHost
{
public:
    // The program's home page, named at the bottom of the pages the wizards write.
    virtual QString homePage() const = 0;
    // Another tab than the active one holds this file.
    virtual bool bevanToltve(const QString &path) const = 0;
    // Some tab holds this file with changes not yet saved.
    virtual bool hasUnsavedChanges(const QString &path) const = 0;
    // A page just written, opened in a tab as an HTML document; `forFurtherWriting` adds the empty body
    // line and puts the caret on it. A tab that still shows the file's old text is replaced.
    virtual void openWrittenPage(const QString &path, bool forFurtherWriting) = 0;

protected:
    ~WizardHost() = default;
};

class WizardPage : public BekerPage
{
    Q_OBJECT
public:
    WizardPage(TfBeker *host, WizardHost &wizardHost);

    // The websites the listing found, the first one chosen.
    void setWebsites(const QStringList &websites);
    // The website list (cTervek, cTervek1, cTervekLet).
    virtual QComboBox *websiteList() const = 0;
    // Enter stays with the focused control: no wizard confirms on it.
    bool enterConfirms(const QWidget *) const override { return false; }

protected:
    WizardHost &wizardHost() const { return m_wizardHost; }
    // The websites folder, ending in '/'.
    QString websitesFolder() const;
    // The chosen website's folder, ending in '/'.
    QString websiteFolder() const;
    // The page's target: the website's folder, the file name and ".html".
    QString targetPath(const QString &fileName) const;
    // The page's file name from `field`, given without path and extension (else `missingMessage`) and
    // staying in the website folder; on a refusal the box is shown, the field focused and false returned.
    bool checkPageName(QLineEdit *field, const QString &missingMessage);
    // An existing target: refused with `loadedMessage` when another tab holds it, else replaced only when
    // the user agrees. False when the wizard must stop.
    bool confirmTarget(const QString &path, const QString &loadedMessage);
    // Writes the page in one go; a failure is reported with the platform's words and gives false.
    bool writePage(const QString &path, const QStringList &lines);
    // The sample: the previous one removed, this one written under the temporary test file name in
    // `folder` and opened in the browser. A file of that name that the program did not write is left
    // alone and the sample takes a free name beside it. The window removes the sample when it closes.
    void showSample(const QString &folder, const QStringList &lines);

private:
    WizardHost &m_wizardHost;
};

} // namespace pelvo
