/*
 * Handles the tab and editor switching keys for the editors it watches. It installs itself as
 * event filter on each document as it is added and on the cell editor once that is made; a
 * matching key press is acted on and consumed, and other events go on to the editor.
 */
#include "keyhandler.h"

#include "document.h"
#include "documenttabs.h"
#include "shell.h"
#include "tablecommands.h"
#include "tablepanel.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QTabWidget>

namespace pelvo {

KeyHandler::KeyHandler(Shell &shell, DocumentTabs &tabs, TableCommands &table)
    : QObject(&shell.mainWindow()), m_tabs(tabs), m_table(table)
{
    connect(&tabs, &DocumentTabs::documentAdded, this,
            [this](Document *doc) { doc->installEventFilter(this); });
    connect(&table, &TableCommands::cellEditorMade, this, [this](Document *cell) {
        m_cell = cell;
        cell->installEventFilter(this);
    });
}

void KeyHandler::nextTab()
{
    const int count = m_tabs.count();
    // With fewer than two tabs there is nowhere to go. Otherwise the remainder wraps around: of
    // three tabs, index 2 leads to 3 % 3 = 0.
    if (count < 2) return;
    QTabWidget *page = m_tabs.page();
    // Setting the index runs the tab-change handling.
    page->setCurrentIndex((page->currentIndex() + 1) % count);
}

void KeyHandler::switchEditor()
{
    Document *doc = m_tabs.currentDocument();
    // m_cell is null until the table commands have made the cell editor.
    if (doc && doc->hasFocus() && m_cell && m_table.isPanelVisible()) {
        m_cell->setFocus(Qt::TabFocusReason);
        return;
    }
    if (doc && doc->isVisible()) doc->setFocus(Qt::BacktabFocusReason);
}

bool KeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only the named modifiers held.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    // The modifiers must match exactly, so Ctrl+Shift+Tab is not taken here.
    if (key->key() == Qt::Key_Tab && held == Qt::ControlModifier) {
        nextTab();
        return true;
    }
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift.
    if (key->key() == Qt::Key_Backtab && held == Qt::ShiftModifier) {
        switchEditor();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelvo
