/*
 * Keeps the recently used paths in a fixed row of slots and shows the first few as menu entries.
 * Each action is bound to a slot number, not a path, so opening looks up whatever the slot holds
 * at that moment. Changes to the slots or the count are followed by a rebuild of the menu.
 */
#include "reopenmenu.h"

#include "documenttabs.h"
#include "mainwindow.h"
#include "paths.h"

#include <QFileInfo>
#include <QMenu>

namespace pelvo {

static const char *const SlotIds[ReopenMenu::Slots] = {"Action4",  "Action5",  "Action6",  "Action8",
                                                       "Action9",  "Action26", "Action30", "Action31",
                                                       "Action37", "Action38"};

ReopenMenu::ReopenMenu(TfrmMain *main, QMenu *menu) : QObject(main), m_main(main), m_menu(menu)
{
    for (int k = 0; k < Slots; ++k) {
        m_slots << QString();
        QAction *a =
            m_main->actions().add({SlotIds[k], "", "Állomány", {}, 0, ""}, [this, k] { reopenNyit(k); });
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

void ReopenMenu::clearEntries()
{
    // The slots keep their old paths, so contains() still finds them; later additions push them
    // down and the count never reaches them.
    m_entryCount = 0;
    rebuild();
}

void ReopenMenu::updateReopenItem(const QString &path)
{
    if (!m_menu) return;
    // Prepending before dropping the last keeps the list at its fixed length.
    m_slots.prepend(path);
    m_slots.removeLast();
    for (QAction *a : std::as_const(m_actions))
        m_main->actions().setTier(a, 1);
    if (m_entryCount < Slots) ++m_entryCount;
    rebuild();
}

void ReopenMenu::rebuild()
{
    if (!m_menu) return;
    // The actions are reused below, so the menu must not own them: clear() deletes those it owns.
    m_menu->clear();
    for (int k = 0; k < m_entryCount; ++k) {
        QAction *a = m_actions[k];
        QString shown = m_slots[k];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path goes in last, so a "%1" inside it is not taken for a placeholder.
        a->setText(QStringLiteral("&%1: %2").arg(k).arg(shown));
        a->setData(m_slots[k]);
        m_menu->addAction(a);
    }
}

void ReopenMenu::reopenNyit(int slot)
{
    // A slot out of range gives an empty path, which ends in the error message.
    const QString path = m_slots.value(slot);
    if (!path.isEmpty() && fajlellenorzes(path)) {
        m_main->tabs().ujBetolt(path, 0, NewKind::Open);
    } else {
        m_main->ask(MsgKind::Error,
                    QStringLiteral("A következő, választott állomány nem található:\r\n") + path, Ok);
    }
}

} // namespace pelvo
