/*
 * Builds QActions from table rows and wires them into menus and tool bars. Each action goes into a
 * list, which tier changes walk, and into an id map, which the layout functions look up. All rows
 * a layout names must therefore be added before the layout is filled, or its entries are skipped
 * and recorded as problems.
 */
#include "actionregistry.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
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
    setTier(action, row.tier);
    // A category is named by what the user reads: "Új " and "Új" are one.
    action->setProperty("category", QString::fromUtf8(row.category).trimmed());
    const QString hint = QString::fromUtf8(row.hint);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    // Only the Always rows start enabled; the first toolFalse sets the rest.
    action->setEnabled(row.tier == Tier::Always);
    // An empty handler is left unconnected, since calling an empty std::function throws. The
    // registry is the connection's context, so handlers stop being called once it is destroyed.
    if (handler) connect(action, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    // A window shortcut works only for an action attached to a widget of that window; this keeps
    // the shortcut alive for actions that no menu or tool bar shows.
    m_owner->addAction(action);
    m_all.append(action);
    if (m_byId.contains(id))
        reportProblem(QStringLiteral("duplicate action id: ") + id);
    else
        m_byId.insert(id, action);
    return action;
}

void ActionRegistry::reportProblem(const QString &problem)
{
    m_problems.append(problem);
#ifndef NDEBUG
    qFatal("%s", qPrintable(problem));
#endif
}

void ActionRegistry::toolFalse(Tier tier)
{
    for (QAction *a : std::as_const(m_all)) {
        // This emits toggled but not triggered, so the handlers given to add do not run.
        if (a->isCheckable()) a->setChecked(false);
        // Compares the enum's order: toolFalse(AnyDocument) enables values 0 to 2 and disables
        // Html (3) and TableEditor (4).
        a->setEnabled(int(this->tier(a)) <= int(tier));
    }
    emit tierApplied(tier);
}

QAction *ActionRegistry::layoutAction(const QString &id)
{
    QAction *action = find(id);
    if (!action) reportProblem(QStringLiteral("a menu or tool bar names no action: ") + id);
    return action;
}

QList<QMenu *> ActionRegistry::fillMenuBar(QMenuBar *bar, const QStringList &layout,
                                           const QHash<QString, QMenu *> &readyMenus)
{
    QList<QMenu *> stack;
    QList<QMenu *> made;
    for (const QString &e : layout) {
        if (e.startsWith(QLatin1Char('>'))) {
            const QString title = e.mid(1);
            QMenu *m = readyMenus.value(title);
            if (m)
                stack.isEmpty() ? bar->addMenu(m) : stack.last()->addMenu(m);
            else if (stack.isEmpty())
                made << (m = bar->addMenu(title));
            else
                m = stack.last()->addMenu(title);
            // Ready-made menus are pushed too, so the entries that follow are appended to them and
            // they need their own closing entry.
            stack.append(m);
        } else if (e == QLatin1String("<")) {
            if (stack.isEmpty())
                reportProblem(QStringLiteral("a menu layout closes more menus than it opens"));
            else
                stack.removeLast();
        } else if (stack.isEmpty()) {
            reportProblem(QStringLiteral("a menu layout entry outside any menu: ") + e);
        } else if (e == QLatin1String("-")) {
            stack.last()->addSeparator();
        } else if (QAction *a = layoutAction(e)) {
            stack.last()->addAction(a);
        }
    }
    if (!stack.isEmpty()) reportProblem(QStringLiteral("a menu layout leaves a menu open"));
    return made;
}

void ActionRegistry::fillToolBar(QToolBar *bar, const QStringList &layout)
{
    for (const QString &id : layout) {
        if (id == QLatin1String("-"))
            bar->addSeparator();
        else if (QAction *a = layoutAction(id))
            bar->addAction(a);
    }
}

} // namespace pelvo
