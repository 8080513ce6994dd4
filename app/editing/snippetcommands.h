#pragma once
// The JavaScript library command (aJavaScriptek) and its page of the dialog window.

#include "javascriptpage.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class EditCommands;
class DocumentTabs;
class Shell;

class SnippetCommands : public QObject, private JavaScriptHost
{
    Q_OBJECT
public:
    SnippetCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                    TfBeker &beker);

    // Opens the page in an HTML document; the choices of the last use are still there.
    void aJavaScriptekExecute();
    JavaScriptPage &page() const { return *m_page; }

private:
    QString tryOutFolder() const override;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    LazyPage<JavaScriptPage> m_page;
};

} // namespace pelvo
