#pragma once
// Accented letters and special characters: the nineteen entity actions with the remembered last one
// (aEkezet), the character table and the accent conversion pages.

#include "accentconversionpage.h"

#include <QObject>

class QAction;

namespace pelvo {

class ActionRegistry;
class CharacterPage;
class DocumentTabs;
class EditCommands;
class Shell;

class AccentCommands : public QObject, private AccentConversionHost
{
    Q_OBJECT
public:
    AccentCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                   TfBeker &beker);

    // Inserts the entity of a Windows-1250 code; true when the code has one. `remember` puts the
    // character into aEkezet's caption; without it only an HTML document gets the entity.
    bool ekezetBeszur(int code, bool remember);
    // aKarakter and aEkezetAtiras: the pages, in an HTML document only.
    void aKarakterExecute();
    void aEkezetAtirasExecute();

    CharacterPage &characterPage() const { return *m_character; }
    AccentConversionPage &conversionPage() const { return *m_conversion; }

private:
    void registerActions(ActionRegistry &r);
    bool htmlDocumentShown();

    bool convertWholeDocument(const WholeTextConversion &convert) override;
    void convertSelection(const TextConversion &convert) override;

    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    QAction *m_ekezet = nullptr;
    LazyPage<CharacterPage> m_character;
    LazyPage<AccentConversionPage> m_conversion;
};

} // namespace pelvo
