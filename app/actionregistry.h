#pragma once
// The main window's actions as data: each controller declares a table of rows and registers it.
// Menus and tool bars are lists of ids; availability by tier works over the registry.

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;
class QMenuBar;
class QToolBar;

namespace pelvo {

// How much an action needs to be available; the values are those of the original action tables.
enum class Tier
{
    Always,      // enabled from the start (the reopen entries and the font size families)
    NoDocument,  // available without any document
    AnyDocument, // needs a document of any kind
    Html,        // needs an HTML document
    TableEditor, // only the table editor enables these
};

struct ActionRow
{
    const char *id;       // the action's name ("aMentes"); users' layout files store it
    const char *caption;  // UTF-8
    const char *category; // UTF-8, groups actions in menus and the customisation list
    QKeySequence shortcut;
    Tier tier;
    const char *hint = ""; // status bar help, UTF-8
};

class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    explicit ActionRegistry(QWidget *owner);

    // A second action with an id already taken is still made (its controller holds it), but the id keeps
    // naming the first, and the clash is recorded as a problem.
    QAction *add(const ActionRow &row, std::function<void()> handler);
    // The action of an id, or null. Only for tests and the layout builder, which checks the answer.
    QAction *find(const QString &id) const { return m_byId.value(id); }
    Tier tier(const QAction *action) const { return Tier(action->property("tier").toInt()); }
    void setTier(QAction *action, Tier tier) { action->setProperty("tier", int(tier)); }
    QString category(const QAction *action) const { return action->property("category").toString(); }
    const QList<QAction *> &all() const { return m_all; }

    // Every action disabled and unchecked, then every action whose tier is not above `tier` enabled
    // (TableEditor is never reached: the table editor enables its own); then tierApplied lets each
    // controller adjust the actions it registered.
    void toolFalse(Tier tier);

    // Duplicate ids and layout entries that name no action. A debug build stops at the first.
    const QStringList &problems() const { return m_problems; }
    void reportProblem(const QString &problem);

    // Menus and tool bars from id lists: "-" is a separator; in a menu layout ">Title" opens a submenu
    // (or puts in the ready-made menu of that title) and "<" closes it. An unknown id is a problem.
    // Returns the menus it made on the bar itself (their submenus are their children); the ready menus are
    // not among them.
    QList<QMenu *> fillMenuBar(QMenuBar *bar, const QStringList &layout,
                               const QHash<QString, QMenu *> &readyMenus = {});
    void fillToolBar(QToolBar *bar, const QStringList &layout);
    // The action an id of a layout names, or null with the problem recorded.
    QAction *layoutAction(const QString &id);

signals:
    void tierApplied(pelvo::Tier tier);

private:
    QWidget *m_owner;
    QList<QAction *> m_all;
    QHash<QString, QAction *> m_byId;
    QStringList m_problems;
};

} // namespace pelvo
