#pragma once
// The "Újranyit" menu of recently used files: ten slots, newest first, numbered entries.

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace pelvo {

class ActionRegistry;
class Shell;

class ReopenMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr int Slots = 10;
    ReopenMenu(Shell &shell, ActionRegistry &actions);

    QMenu *menu() const { return m_menu; }
    // Put a path at the top; the oldest slot falls off.
    void updateReopenItem(const QString &path);
    // Whether any slot (shown or not) holds the path (file-name case rules of the platform).
    bool contains(const QString &path) const;
    // The entries' paths, newest first.
    QStringList entries() const;
    // Forget the entries (start-up reads the file afresh).
    void clearEntries();
    void reopenNyit(int slot);

    // The history list of the settings dialog (Adatok/filelist.txt), not the menu's entries.
    QStringList &historyList() { return m_historyList; }

signals:
    // An entry whose file exists was chosen.
    void openRequested(const QString &path);

private:
    void rebuild();

    Shell &m_shell;
    ActionRegistry &m_registry;
    QMenu *m_menu;
    QStringList m_slots;  // always Slots long
    int m_entryCount = 0; // how many of the slots the menu shows
    QList<QAction *> m_actions;
    QStringList m_historyList;
};

} // namespace pelvo
