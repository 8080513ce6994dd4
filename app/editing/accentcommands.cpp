#include "accentcommands.h"

#include "accentconversionpage.h"
#include "accents.h"
#include "actionregistry.h"
#include "characterpage.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "paths.h"
#include "shell.h"

#include <QMainWindow>

namespace pelvo {

AccentCommands::AccentCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                               TfBeker &beker)
    : QObject(&shell.mainWindow()), m_tabs(tabs), m_edit(edit), m_beker(beker),
      m_character(beker, [](TfBeker &b) { return new CharacterPage(&b); }),
      m_conversion(beker, [](TfBeker &b) { return new AccentConversionPage(&b); })
{
    registerActions(actions);
}

void AccentCommands::registerActions(ActionRegistry &r)
{
    for (const AccentEntity &e : accentEntities())
        r.add({e.actionId, e.caption, "Különleges karakterek", {}, Tier::Html, ""},
              [this, code = int(e.code)] { ekezetBeszur(code, true); });
    m_ekezet = r.add({"aEkezet",
                      "á",
                      "Különleges karakterek",
                      {},
                      Tier::Html,
                      "HTML ékezetek és speciális jelek beszúrása"},
                     [this] {
                         // The caption is the last character inserted: the button repeats it.
                         const QString caption = m_ekezet->text();
                         for (const AccentEntity &e : accentEntities())
                             if (!caption.isEmpty() && caption.at(0) == QChar(e.character))
                                 ekezetBeszur(e.code, true);
                     });
    r.add({"aKarakter", "&Karaktertábla", "Különleges karakterek", QKeySequence(Qt::CTRL | Qt::Key_8),
           Tier::Html, "Karaktertábla|Ctrl+8 - Karaktertábla megjelenítése"},
          [this] { aKarakterExecute(); });
    r.add({"aEkezetAtiras",
           "É&kezetátírás",
           "Műveletek",
           {},
           Tier::Html,
           "Ékezetátírás|HTML és magyar ékezetek közötti szövegátalakítás"},
          [this] { aEkezetAtirasExecute(); });
}

bool AccentCommands::ekezetBeszur(int code, bool remember)
{
    const AccentEntity *entity = accentEntityForCode(code);
    if (!entity) return false;
    if (!remember) {
        const Document *doc = m_tabs.currentDocument();
        if (!doc || doc->typeCode() != TypeHtml) return true;
    }
    m_edit.kodBeszur(QLatin1String(entity->entity), 0);
    if (remember) m_ekezet->setText(QString(QChar(entity->character)));
    return true;
}

bool AccentCommands::htmlDocumentShown()
{
    const Document *doc = m_edit.documentToEdit();
    return doc && doc->typeCode() == TypeHtml;
}

void AccentCommands::aKarakterExecute()
{
    if (htmlDocumentShown()) m_beker.open(m_character.get());
}

void AccentCommands::aEkezetAtirasExecute()
{
    if (htmlDocumentShown()) m_beker.open(m_conversion.get());
}

} // namespace pelvo
