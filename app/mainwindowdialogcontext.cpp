/*
 * Passes the dialog's requests on to the shell, the document tabs, the edit commands and the help
 * commands, keeping no state of its own. The current document is looked up again on each call, so
 * a dialog that stays open while the user changes tabs works on the new one. The focus pair shares
 * one value, the tab index kept by the edit commands: rememberFocus() stores it, restoreFocus()
 * reads it.
 */
#include "mainwindowdialogcontext.h"

#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "helpcommands.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QMainWindow>
#include <QTabWidget>

namespace pelvo {

Document *MainWindowDialogContext::document() const
{
    return m_tabs.currentDocument();
}

QWidget *MainWindowDialogContext::mainWindow() const
{
    return &m_shell.mainWindow();
}

UserInterface &MainWindowDialogContext::ui() const
{
    return m_shell.ui();
}

Button MainWindowDialogContext::ask(MsgKind kind, const QString &text, Buttons buttons)
{
    return m_shell.ask(kind, text, buttons);
}

const SettingsRecord &MainWindowDialogContext::settings() const
{
    return m_shell.settings();
}

const ProgramAddresses &MainWindowDialogContext::addresses() const
{
    return m_shell.addresses();
}

QString MainWindowDialogContext::dataFolder() const
{
    return m_shell.dataFolder();
}

bool MainWindowDialogContext::hasDocument() const
{
    return document() != nullptr;
}

bool MainWindowDialogContext::hasSelection() const
{
    const Document *doc = document();
    return doc && doc->hasSelectedText();
}

QString MainWindowDialogContext::selectedText() const
{
    // No document and no selection can look the same here; hasDocument() tells them apart.
    const Document *doc = document();
    return doc ? doc->selectedText() : QString();
}

void MainWindowDialogContext::dropSelection()
{
    if (Document *doc = document()) doc->setSelectionLengthIndex(0);
}

void MainWindowDialogContext::setTagMaradek(const QString &remainder)
{
    m_edit.setTagMaradek(remainder);
}

void MainWindowDialogContext::kodBeszur(const Insertion &code)
{
    m_edit.kodBeszur(code.text, code.back);
}

void MainWindowDialogContext::showHelpPage(const QUrl &address)
{
    m_help.oldaltNyit(address);
}

void MainWindowDialogContext::showHomePage()
{
    m_help.openHomePage();
}

void MainWindowDialogContext::rememberFocus()
{
    // With no tab open the index is -1, which restoreFocus() ignores.
    m_edit.rememberTab(m_tabs.page()->currentIndex());
}

void MainWindowDialogContext::restoreFocus()
{
    m_shell.mainWindow().activateWindow();
    // Tabs may have closed since: an index of 3 with 3 tabs left is out of range.
    const int remembered = m_edit.rememberedTab();
    // A help tab opened from the dialog (F1) gives way to the tab the dialog was opened over.
    if (!document() && remembered >= 0 && remembered < m_tabs.count()) m_tabs.activate(remembered);
    // Looked up again, because activating a tab may have changed the current document.
    if (Document *doc = document()) doc->setFocus();
}

} // namespace pelvo
