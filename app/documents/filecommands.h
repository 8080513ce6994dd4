#pragma once
// File commands: new, open, save, save as, template, close one, close all, exit.

#include <QObject>
#include <array>
#include <functional>

class QAction;
#include <QString>

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class ReopenMenu;
class Shell;

class FileCommands : public QObject
{
    Q_OBJECT
public:
    FileCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, ReopenMenu &reopen);

    void aMegnyitExecute();
    void aUjHtmlExecute();
    void aUjPHPExecute();
    void aUjUresExecute();
    // Save the current document; true when it is saved (unchanged) afterwards.
    bool aMentesExecute();
    bool mentMaskent();
    void aSablonMentExecute();
    void aBezarExecute();
    void aMindBezarExecute();

    // Asked before a save writes a document over its file; false leaves the file as it is.
    void setOverwriteCheck(std::function<bool(Document *, const QString &)> check)
    {
        m_overwriteCheck = std::move(check);
    }

    static QString openFilters();
    static QString saveFilters();

signals:
    // A document was written to `path` by a save (the list files are read again after one).
    void saved(const QString &path);
    // The document's text is now its file's content.
    void documentWritten(pelvo::Document *doc);

private:
    bool writeDocument(Document *doc, const QString &path);
    Shell &m_shell;
    DocumentTabs &m_tabs;
    ReopenMenu &m_reopen;
    std::array<QAction *, 3> m_new{}; // HTML, PHP, empty
    QAction *m_save = nullptr;
    QAction *m_close = nullptr;
    QAction *m_closeAll = nullptr;
    QString m_openFolder;
    std::function<bool(Document *, const QString &)> m_overwriteCheck;
};

} // namespace pelvo
