#pragma once
// The main window's actions as data: each controller declares a table of rows and registers it.
// Menus and tool bars are lists of ids; availability by tier works over the registry.

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

namespace pelvo {

struct ActionRow
{
    const char *id;       // the action's name ("aMentes")
    const char *caption;  // UTF-8
    const char *category; // UTF-8, groups actions in menus and the customisation list
    QKeySequence shortcut;
    int tier;              // 0 always, 1 no document, 2 any document, 3 HTML document, 4 table editor
    const char *hint = ""; // status bar help, UTF-8
};

class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    explicit ActionRegistry(QWidget *owner);

    QAction *add(const ActionRow &row, std::function<void()> handler);
    // For building menus from id lists; null for an unknown id.
    QAction *find(const QString &id) const { return m_byId.value(id); }
    int tier(const QAction *action) const { return action->property("tier").toInt(); }
    void setTier(QAction *action, int tier) { action->setProperty("tier", tier); }
    QString category(const QAction *action) const { return action->property("category").toString(); }
    const QList<QAction *> &all() const { return m_all; }

    // Every action disabled and unchecked, then every action whose tier is not above `tier` enabled
    // (tier 4 is never reached: the table editor enables its own).
    void toolFalse(int tier);

private:
    QWidget *m_owner;
    QList<QAction *> m_all;
    QHash<QString, QAction *> m_byId;
};

} // namespace pelvo
