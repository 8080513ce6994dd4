#pragma once
// The date actions: "Dátum" inserts today's short date; aD1 to aD6 insert the form their caption shows.
// The captions follow the clock whenever the program goes idle.

#include <QDateTime>
#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class EditCommands;
class Shell;

class DateCommands : public QObject
{
    Q_OBJECT
public:
    DateCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit);

    // The clock the forms are read from (the system's unless a test sets one).
    void setClock(std::function<QDateTime()> clock);
    // aDatumUpdate: the six captions from the clock; nothing is touched while they are already right.
    void updateCaptions();
    // The menu of the six forms: each entry shows its action's caption after a number key, since the
    // captions themselves are the text inserted and cannot carry an accelerator.
    QMenu *menu() const { return m_menu; }

private:
    void registerActions(ActionRegistry &r);
    void insert(const QString &text);

    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    std::function<QDateTime()> m_clock;
    std::array<QAction *, 6> m_forms{};
    QMenu *m_menu = nullptr;
    QDateTime m_shown; // the moment the captions show, to the second
};

} // namespace pelvo
