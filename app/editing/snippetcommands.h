#pragma once
// The JavaScript library command (aJavaScriptek) and its page of the dialog window.

#include "tfbeker.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class JavaScriptPage;
class Shell;
class TestView;

class SnippetCommands : public QObject
{
    Q_OBJECT
public:
    SnippetCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, TestView &testView,
                    TfBeker &beker);

    // Opens the page in an HTML document; the choices of the last use are still there.
    void aJavaScriptekExecute();
    JavaScriptPage &page() const { return *m_page; }

private:
    DocumentTabs &m_tabs;
    TestView &m_testView;
    TfBeker &m_beker;
    LazyPage<JavaScriptPage> m_page;
};

} // namespace pelvo
