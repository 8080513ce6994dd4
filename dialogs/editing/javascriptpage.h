#pragma once
// The JavaScript library (pJavaScript): titles on four tabs, the chosen record's version, browser note
// and source, a try-out in the browser and the insertion of its code.

#include "tfbeker.h"

#include <QSet>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;
class QTabWidget;

namespace pelvo {

class JavaScriptHost
{
public:
    // The folder the try-out page is written into, ending in '/': the current document's folder (the
    // websites folder for an unnamed document), so the page's relative references work as in the document.
    virtual QString tryOutFolder() const = 0;

protected:
    ~JavaScriptHost() = default;
};

class JavaScriptPage : public BekerPage
{
    Q_OBJECT
public:
    JavaScriptPage(TfBeker *host, JavaScriptHost &javaScriptHost);

    QString caption() const override { return QStringLiteral("JavaScript program beszúrása"); }
    QSize initialSize() const override { return {360, 318}; }
    int helpNumber() const override { return 14; }
    void focusFirst() override;
    // "Beszúr": the loaded code at the caret or in place of the selection.
    void confirm() override;
    // The try-out pages written while the window was open are removed.
    void closed() override;

    // "Tesztnézet": the test page beside the document, opened in the browser. Returns its path (empty
    // when it could not be written; the user has been told).
    QString tryInBrowser();
    // The code of the chosen record (mJsLeendo).
    const QStringList &loadedCode() const { return m_code; }

    // The name of the test page.
    static QString testPageName() { return QStringLiteral("htmlpelvotemp.html"); }

private:
    // KodLekerdezes: the record of the title chosen on the tab in view into the fields and the code
    // buffer; a tab without a chosen title, or a title without code, says so and cannot be inserted.
    void loadShownTitle();
    // The test page's path in `folder`: the usual name unless a file of the user's holds it.
    QString testPagePath(const QString &folder) const;

    JavaScriptHost &m_javaScriptHost;
    QTabWidget *m_pages;
    std::vector<QListWidget *> m_lists; // one per tab, in tab order
    QLineEdit *m_version;
    QLineEdit *m_browsers;
    QLineEdit *m_source;
    QLabel *m_note;
    QPushButton *m_insert;
    QStringList m_code;
    QSet<QString> m_written; // test pages this window wrote and has not removed yet
};

} // namespace pelvo
