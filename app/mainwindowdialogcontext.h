#pragma once
// The application's side of the dialog window's context: each call goes to the controller that owns the
// thing asked for (the current document, the insertion commands, the document tabs) or to the shell.

#include "dialogcontext.h"

namespace pelvo {

class Document;
class DocumentTabs;
class EditCommands;
class HelpCommands;
class Shell;

class MainWindowDialogContext : public DialogContext
{
public:
    MainWindowDialogContext(Shell &shell, DocumentTabs &tabs, EditCommands &edit, HelpCommands &help)
        : m_shell(shell), m_tabs(tabs), m_edit(edit), m_help(help)
    {
    }

    QWidget *mainWindow() const override;
    UserInterface &ui() const override;
    Button ask(MsgKind kind, const QString &text, Buttons buttons) override;
    const SettingsRecord &settings() const override;
    const ProgramAddresses &addresses() const override;
    QString dataFolder() const override;

    bool hasDocument() const override;
    bool hasSelection() const override;
    QString selectedText() const override;
    void dropSelection() override;

    void setTagMaradek(const QString &remainder) override;
    void kodBeszur(const Insertion &code) override;

    void showHelpPage(const QUrl &address) override;
    void showHomePage() override;

    void rememberFocus() override;
    void restoreFocus() override;

private:
    Document *document() const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    HelpCommands &m_help;
};

} // namespace pelvo
