/*
 * Ties the accent and special character actions to the document being edited. An entity action
 * hands its character code to one routine, which looks the entity up, writes it through the edit
 * commands and keeps the character as the caption of the repeating action, so that caption is the
 * only memory of the last choice. The two pages open only over an HTML document. The conversion
 * page calls back into this object as its host, either to rewrite the whole text as bytes or to
 * replace the selection.
 */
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
      m_conversion(beker, [this](TfBeker &b) { return new AccentConversionPage(&b, *this); })
{
    registerActions(actions);
}

void AccentCommands::registerActions(ActionRegistry &r)
{
    // The code is copied into the lambda, because e is gone when the action is triggered.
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
                         // Works on the copied caption, so the new caption set by ekezetBeszur
                         // does not disturb the loop. A caption matching no entity inserts
                         // nothing.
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

// True means that the code has an entity, not that something was inserted: without remember, a
// missing or non-HTML document also returns true.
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

bool AccentCommands::convertWholeDocument(const WholeTextConversion &convert)
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return false;
    doc->setFocus();
    // Scintilla's own bytes, without a copy; the conversion touches no line end, so its result goes back
    // as it is.
    using Sci = QsciScintillaBase;
    const long length = doc->SendScintilla(Sci::SCI_GETLENGTH);
    // The pointer holds only until the text changes, so the conversion must finish, with its
    // result in its own QByteArray, before the replacement starts.
    const auto *bytes = reinterpret_cast<const char *>(doc->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const std::optional<QByteArray> converted = convert(QByteArrayView(bytes, length));
    // No result leaves the text and the undo history untouched.
    if (!converted) return false;
    doc->beginUndoAction();
    // The target range replaces the text without going through the selection; the explicit size
    // means that no terminating zero is needed.
    doc->SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, length);
    doc->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(converted->size()),
                       converted->constData());
    doc->endUndoAction();
    m_tabs.change();
    return true;
}

void AccentCommands::convertSelection(const TextConversion &convert)
{
    const QString selected = m_edit.kijeloltKod();
    if (!selected.isEmpty()) m_edit.kodBeszur(convert(selected), 0);
}

} // namespace pelvo
