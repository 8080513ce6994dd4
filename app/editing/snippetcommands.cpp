#include "snippetcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "javascriptpage.h"
#include "paths.h"
#include "shell.h"
#include "testview.h"

#include <QMainWindow>

namespace pelvo {

SnippetCommands::SnippetCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                 TestView &testView, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_tabs(tabs), m_testView(testView), m_beker(beker),
      m_page(beker, [](TfBeker &b) { return new JavaScriptPage(&b); })
{
    actions.add({"aJavaScriptek",
                 "&JavaScript",
                 "Forráskódok",
                 {},
                 Tier::Html,
                 "JavaScript kódok|JavaScript kód kiválasztása és beszúrása"},
                [this] { aJavaScriptekExecute(); });
}

void SnippetCommands::aJavaScriptekExecute()
{
    const Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    m_testView.switchOffIfShowing();
    if (doc->typeCode() == TypeHtml) m_beker.open(m_page.get());
}

} // namespace pelvo
