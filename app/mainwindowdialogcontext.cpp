#include "mainwindowdialogcontext.h"

#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "helpcommands.h"
#include "paths.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <QTabWidget>
#include <algorithm>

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

FeedbackSettings MainWindowDialogContext::feedbackSettings() const
{
    FeedbackSettings settings =
        readFeedbackTimeouts(m_shell.dataFolder() + QStringLiteral("Adatok/html-pelvo.ini"));
    settings.mailServer = m_shell.addresses().mailServer.trimmed();
    settings.mailbox = m_shell.addresses().mailbox.trimmed();
    return settings;
}

void MainWindowDialogContext::rememberReplyAddress(const QString &address)
{
    // Written with the rest of the settings when the program closes.
    m_shell.settings().replyAddress = address.left(255);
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

QString MainWindowDialogContext::insertionTargetSelection() const
{
    return m_edit.kijeloltKod();
}

QString MainWindowDialogContext::documentFolder() const
{
    const Document *doc = document();
    return htmlUt(doc != nullptr, doc ? doc->path() : QString(), m_shell.dataFolder());
}

bool MainWindowDialogContext::convertWholeDocument(const WholeTextConversion &convert)
{
    Document *doc = document();
    if (!doc) return false;
    doc->setFocus();
    // Scintilla's own bytes, without a copy; the conversion touches no line end, so its result goes back
    // as it is.
    using Sci = QsciScintillaBase;
    const long length = doc->SendScintilla(Sci::SCI_GETLENGTH);
    const auto *bytes = reinterpret_cast<const char *>(doc->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const std::optional<QByteArray> converted = convert(QByteArrayView(bytes, length));
    if (!converted) return false;
    doc->beginUndoAction();
    doc->SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, length);
    doc->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(converted->size()),
                       converted->constData());
    doc->endUndoAction();
    m_tabs.change();
    return true;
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

void MainWindowDialogContext::insertAtCaret(const Insertion &code)
{
    Document *doc = document();
    if (!doc) return;
    m_edit.clearTagMaradek();
    doc->setFocus();
    doc->replaceSelectedText(code.text);
    doc->setSelectionStartIndex(doc->selectionStartIndex() - code.back);
    m_tabs.change();
}

bool MainWindowDialogContext::bevanToltve(const QString &path) const
{
    return m_tabs.bevanToltve(path);
}

bool MainWindowDialogContext::hasUnsavedChanges(const QString &path) const
{
    const QList<int> tabs = m_tabs.tabsHolding(path);
    return std::any_of(tabs.begin(), tabs.end(),
                       [this](int i) { return m_tabs.documentAt(i)->isModified(); });
}

void MainWindowDialogContext::openWrittenPage(const QString &path, bool forFurtherWriting)
{
    // The wizard asked before replacing the file, so a tab still holding its old text goes: opening would
    // only switch to it and show what the file no longer holds.
    const QList<int> tabs = m_tabs.tabsHolding(path);
    for (auto i = tabs.crbegin(); i != tabs.crend(); ++i)
        m_tabs.removeTab(*i);
    m_tabs.ujBetolt(path, 0, forFurtherWriting ? NewKind::Wizard : NewKind::Open);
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
    m_edit.rememberTab(m_tabs.page()->currentIndex());
}

void MainWindowDialogContext::restoreFocus()
{
    m_shell.mainWindow().activateWindow();
    DocumentTabs &tabs = m_tabs;
    const int remembered = m_edit.rememberedTab();
    if (!document() && remembered >= 0 && remembered < tabs.count()) {
        tabs.page()->setCurrentIndex(remembered);
        tabs.pageChange();
    }
    if (Document *doc = document()) doc->setFocus();
}

} // namespace pelvo
