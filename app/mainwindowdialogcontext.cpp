#include "mainwindowdialogcontext.h"

#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "mainwindow.h"

#include <QTabWidget>

namespace pelvo {

Document *MainWindowDialogContext::document() const
{
    return m_main.html();
}

QWidget *MainWindowDialogContext::mainWindow() const
{
    return &m_main;
}

UserInterface &MainWindowDialogContext::ui() const
{
    return m_main.ui();
}

Button MainWindowDialogContext::ask(MsgKind kind, const QString &text, Buttons buttons)
{
    return m_main.ask(kind, text, buttons);
}

const SettingsRecord &MainWindowDialogContext::settings() const
{
    return m_main.settings();
}

QString MainWindowDialogContext::dataFolder() const
{
    return m_main.dataFolder();
}

bool MainWindowDialogContext::hasDocument() const
{
    return document() != nullptr;
}

int MainWindowDialogContext::documentType() const
{
    const Document *doc = document();
    return doc ? doc->typeCode() : 0;
}

bool MainWindowDialogContext::hasSelection() const
{
    const Document *doc = document();
    return doc && doc->hasSelectedText();
}

QString MainWindowDialogContext::selectedText() const
{
    const Document *doc = document();
    return doc ? doc->selectedText() : QString();
}

void MainWindowDialogContext::dropSelection()
{
    if (Document *doc = document()) doc->setSelectionLengthIndex(0);
}

void MainWindowDialogContext::setTagMaradek(const QString &remainder)
{
    m_main.edit().tagMaradek = remainder;
}

void MainWindowDialogContext::kodBeszur(const Insertion &code)
{
    m_main.edit().kodBeszur(code.text, code.back);
}

void MainWindowDialogContext::insertAtCaret(const Insertion &code)
{
    Document *doc = document();
    if (!doc) return;
    m_main.edit().tagMaradek.clear();
    doc->setFocus();
    doc->replaceSelectedText(code.text);
    doc->setSelectionStartIndex(doc->selectionStartIndex() - code.back);
    m_main.tabs().change();
}

void MainWindowDialogContext::rememberFocus()
{
    m_main.edit().rememberedTab = m_main.tabs().page()->currentIndex();
}

void MainWindowDialogContext::restoreFocus()
{
    m_main.activateWindow();
    DocumentTabs &tabs = m_main.tabs();
    const int remembered = m_main.edit().rememberedTab;
    if (!document() && remembered >= 0 && remembered < tabs.count()) {
        tabs.page()->setCurrentIndex(remembered);
        tabs.pageChange();
    }
    if (Document *doc = document()) doc->setFocus();
}

} // namespace pelvo
