/*
 * Shows the properties of the current document's file as it is on disk. A document without a file
 * is offered a save, and a modified one gets a warning, because the page is filled from the path
 * and not from the editor's text. Choosing to save ends the command in both cases, so the
 * properties must be asked for again afterwards.
 */
#include "propertiescommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "shell.h"

#include <QFileInfo>
#include <QMainWindow>

namespace pelvo {

PropertiesCommands::PropertiesCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                       FileCommands &files, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_files(files), m_beker(beker),
      m_page(beker, [](TfBeker &b) { return new PropertiesPage(&b); })
{
    QAction *a =
        actions.add({"aTulajdonsagok", "&Tulajdonságok", "Állomány", QKeySequence(Qt::ALT | Qt::Key_Return),
                     Tier::AnyDocument, "Alt+Enter - A dokumentum tulajdonságai"},
                    [this] { aTulajdonsagokExecute(); });
    // The Enter of the number pad too.
    a->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
}

void PropertiesCommands::aTulajdonsagokExecute()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    // True also for a new document, whose path is only its caption, such as "Névtelen 1", with no
    // regular file behind it.
    if (!QFileInfo(doc->path()).isFile()) {
        if (m_shell.ask(MsgKind::Information,
                        QStringLiteral("Csak mentett állománynak tudom lekérni az adatait!\r\n"
                                       "Szeretnéd most menteni az állományt?"),
                        Yes | No) == Yes)
            m_files.aMentesExecute();
        return;
    }
    if (doc->isModified()) {
        const Button b = m_shell.ask(
            MsgKind::Information,
            QStringLiteral(
                "A dokumentumon változások történtek, és az így lekért dokumentum tulajdonságok\r\n"
                "nem a valós értékeket mutathatják, ezért ajánlott menteni az állományt.\r\n\r\n"
                "Mented most az állomány legutóbbi módosításait?"),
            Yes | No | Cancel);
        // No goes on to the page with the changes still unsaved; only Cancel and Yes stop here.
        if (b == Cancel) return;
        if (b == Yes) {
            m_files.aMentesExecute();
            return;
        }
    }
    // Filled on each call before the page opens, since the same page object serves every document.
    m_page->fill(doc->path());
    m_beker.open(m_page.get());
}

} // namespace pelvo
