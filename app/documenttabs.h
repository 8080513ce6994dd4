#pragma once
// The document tabs: opening and creating documents, the current editor, tab changes, the status bar
// and the availability of actions by document kind.

#include <QObject>
#include <QString>

class QTabWidget;
class QWidget;

namespace pelvo {

class Document;
class TfrmMain;

// How a document is made (one character in the original menus).
enum class NewKind : char
{
    Open = ' ',   // open the file
    Html = 'h',   // new HTML document from the template; with a path: create the file when missing
    Php = 'p',    // the same for PHP
    Text = 't',   // new empty text document
    Wizard = 'w', // a page written by the web page wizard, caret placed for further writing
};

class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    explicit DocumentTabs(TfrmMain *main);

    QTabWidget *page() const { return m_page; }
    int count() const;
    Document *html() const;  // the editor of the active tab, or null
    Document *html2() const; // the editor of the last tab
    Document *documentAt(int index) const;
    // The tab page holding `doc` (its layout takes the test view's browser), or null.
    QWidget *sheetOf(const Document *doc) const;
    QString captionAt(int index) const;
    void setCaption(Document *doc, const QString &caption);

    // Open a file or create a document in a new tab; switches to the tab that already holds the file.
    // Returns the document shown, or null when none was opened.
    Document *ujBetolt(const QString &path, qint64 caret, NewKind kind);
    // Another tab than the active one holds this file.
    bool bevanToltve(const QString &path) const;

    void pageChange();
    void change();
    void toolFalse(int tier);
    // Close the tab of a document without any question (the caller has asked).
    void removeTab(int index);
    // Apply the settings to every editor.
    void configureAll();

    static bool isUnnamedCaption(const QString &caption);

signals:
    // A new editor exists (controllers attach their key handling here).
    void documentAdded(pelvo::Document *doc);
    void documentFocused(pelvo::Document *doc);
    void documentDoubleClicked(pelvo::Document *doc);

private:
    void showTabs(bool on);
    bool isProtected(const QString &path) const;

    // The steps of ujBetolt.
    bool templateText(const QString &path, NewKind kind, QString *text);
    Document *switchToOpenDocument(const QString &path);
    QString nextUnnamedCaption(); // empty when every unnamed caption is in use
    Document *createDocument(const QString &name, int typeCode, bool fromFile, const QString &text);
    void rememberOpened(const QString &path);
    QWidget *makeSheet(Document *doc);

    TfrmMain *m_main;
    QTabWidget *m_page;
};

} // namespace pelvo
