/*
 * Keeps a fixed row of path slots and one registered action for each slot, and shows the first
 * m_entryCount of them in the menu. A new path shifts all the others down by one, then the menu is
 * rebuilt from the slots. Choosing an entry checks that its file is there and emits openRequested;
 * opening it is left to the receiver.
 */
#include "reopenmenu.h"

#include "actionregistry.h"
#include "barlayout.h"
#include "paths.h"
#include "shell.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

namespace pelvo {

static const char *const SlotIds[ReopenMenu::Slots] = {"Action4",  "Action5",  "Action6",  "Action8",
                                                       "Action9",  "Action26", "Action30", "Action31",
                                                       "Action37", "Action38"};

ReopenMenu::ReopenMenu(Shell &shell, ActionRegistry &actions)
    : QObject(&shell.mainWindow()), m_shell(shell), m_registry(actions),
      m_menu(new QMenu(reopenMenuTitle(), &shell.mainWindow()))
{
    // Each action is bound to its slot number, not to a path, so it opens whatever path the slot
    // holds when it is triggered.
    for (int k = 0; k < Slots; ++k) {
        m_slots << QString();
        QAction *a =
            m_registry.add({SlotIds[k], "", "Állomány", {}, Tier::Always, ""}, [this, k] { reopenNyit(k); });
        m_actions << a;
    }
}

bool ReopenMenu::contains(const QString &path) const
{
    // Windows compares names ignoring case; on Linux two spellings are two files.
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    for (const QString &s : m_slots)
        if (!s.isEmpty() && s.compare(path, cs) == 0) return true;
    return false;
}

QStringList ReopenMenu::entries() const
{
    return m_slots.mid(0, m_entryCount);
}

// Only the count drops to zero. The old paths stay in the slots, where contains() still finds
// them, and are pushed down as new ones arrive.
void ReopenMenu::clearEntries()
{
    m_entryCount = 0;
    rebuild();
}

void ReopenMenu::updateReopenItem(const QString &path)
{
    // Adding one and dropping one keeps the list as long as m_actions. Duplicates are not looked
    // for here, so the caller asks contains() first.
    m_slots.prepend(path);
    m_slots.removeLast();
    for (QAction *a : std::as_const(m_actions))
        m_registry.setTier(a, Tier::NoDocument);
    if (m_entryCount < Slots) ++m_entryCount;
    rebuild();
}

void ReopenMenu::rebuild()
{
    m_menu->clear();
    for (int k = 0; k < m_entryCount; ++k) {
        QAction *a = m_actions[k];
        QString shown = m_slots[k];
        // A single ampersand would be taken as a shortcut mark: "a&b.html" has to be given as
        // "a&&b.html" to show as it is.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The digit, 0 to 9, becomes the entry's access key. The path is put in last, so a "%1"
        // within a file name is not replaced.
        a->setText(QStringLiteral("&%1: %2").arg(k).arg(shown));
        a->setData(m_slots[k]);
        m_menu->addAction(a);
    }
}

void ReopenMenu::reopenNyit(int slot)
{
    // value() gives an empty string for a slot out of range, which ends in the error message like
    // a missing file.
    const QString path = m_slots.value(slot);
    if (!path.isEmpty() && fajlellenorzes(path)) {
        emit openRequested(path);
    } else {
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("A következő, választott állomány nem található:\r\n") + path, Ok);
    }
}

} // namespace pelvo
