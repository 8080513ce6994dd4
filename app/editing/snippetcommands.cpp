/*
 * Registers the JavaScript action and opens its page in the TfBeker window when the current
 * document is HTML. The page gets a reference to this object when it is created.
 */
#include "snippetcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "javascriptpage.h"
#include "paths.h"
#include "shell.h"

#include <QMainWindow>

namespace pelvo {

SnippetCommands::SnippetCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                 EditCommands &edit, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker),
      m_page(beker, [this](TfBeker &b) { return new JavaScriptPage(&b, *this); })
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
    // Called without a list of kinds, so the edit is announced for any current document; the HTML
    // check that follows decides only whether the page opens.
    const Document *doc = m_edit.documentToEdit();
    if (doc && doc->typeCode() == TypeHtml) m_beker.open(m_page.get());
}

QString SnippetCommands::tryOutFolder() const
{
    return m_tabs.currentFolder();
}

} // namespace pelvo
