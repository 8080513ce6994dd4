#include "actionregistry.h"

#include <QWidget>

namespace pelvo {

ActionRegistry::ActionRegistry(QWidget *owner) : QObject(owner), m_owner(owner) {}

QAction *ActionRegistry::add(const ActionRow &row, std::function<void()> handler)
{
    auto *action = new QAction(QString::fromUtf8(row.caption), m_owner);
    const QString id = QString::fromLatin1(row.id);
    action->setObjectName(id);
    action->setShortcut(row.shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("tier", row.tier);
    action->setProperty("category", QString::fromUtf8(row.category));
    const QString hint = QString::fromUtf8(row.hint);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    // Only the reopen and browser-menu rows (tier 0) start enabled; the first toolFalse sets the rest.
    action->setEnabled(row.tier == 0);
    if (handler) connect(action, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    m_owner->addAction(action);
    m_all.append(action);
    m_byId.insert(id, action);
    return action;
}

void ActionRegistry::toolFalse(int tier)
{
    for (QAction *a : std::as_const(m_all)) {
        const int t = this->tier(a);
        if (a->isCheckable()) a->setChecked(false);
        a->setEnabled(t <= tier);
    }
}

} // namespace pelvo
