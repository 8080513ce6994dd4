#pragma once
// The JavaScript library (pJavaScript): titles on four tabs, the chosen record's version, browser note
// and source, a try-out in the browser and the insertion of its code.

#include "tfbeker.h"

#include <QSet>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace pelvo {

class JavaScriptPage : public BekerPage
{
    Q_OBJECT
public:
    explicit JavaScriptPage(TfBeker *host);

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
    QListWidget *addTitles(const char *name, const QString &tab, const QStringList &titles);
    // KodLekerdezes: the record of `index` in `store` into the fields and the code buffer.
    void loadRecord(const QStringList &store, int index);
    // The test page's path in `folder`: the usual name unless a file of the user's holds it.
    QString testPagePath(const QString &folder) const;

    QTabWidget *m_pages;
    QListWidget *m_textEffects;
    QListWidget *m_graphicEffects;
    QLineEdit *m_version;
    QLineEdit *m_browsers;
    QLineEdit *m_source;
    QStringList m_code;
    QSet<QString> m_written; // test pages this window wrote and has not removed yet
};

} // namespace pelvo
