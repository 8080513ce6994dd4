#pragma once
// "Tulajdonságok" (aTulajdonsagok, Alt+Enter): the current document's file properties on the dialog
// window's properties page, after the questions about an unsaved or changed document.

#include "propertiespage.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class FileCommands;
class Shell;

class PropertiesCommands : public QObject
{
    Q_OBJECT
public:
    PropertiesCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, FileCommands &files,
                       TfBeker &beker);

    void aTulajdonsagokExecute();
    PropertiesPage &page() const { return *m_page; }

private:
    Shell &m_shell;
    DocumentTabs &m_tabs;
    FileCommands &m_files;
    TfBeker &m_beker;
    LazyPage<PropertiesPage> m_page;
};

} // namespace pelvo
