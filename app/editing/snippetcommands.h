#pragma once
// The JavaScript library command (aJavaScriptek) and its page of the dialog window.

#include "tfbeker.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class EditCommands;
class JavaScriptPage;
class Shell;

class SnippetCommands : public QObject
{
    Q_OBJECT
public:
    SnippetCommands(Shell &shell, ActionRegistry &actions, EditCommands &edit, TfBeker &beker);

    // Opens the page in an HTML document; the choices of the last use are still there.
    void aJavaScriptekExecute();
    JavaScriptPage &page() const { return *m_page; }

private:
    EditCommands &m_edit;
    TfBeker &m_beker;
    LazyPage<JavaScriptPage> m_page;
};

} // namespace pelvo
