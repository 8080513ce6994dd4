#pragma once
// The "Újranyit" menu of recently used files: ten slots, newest first, numbered entries.

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace pelvo {

class TfrmMain;

class ReopenMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr int Slots = 10;
    ReopenMenu(TfrmMain *main, QMenu *menu);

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

private:
    void rebuild();

    TfrmMain *m_main;
    QMenu *m_menu;
    QStringList m_slots;  // always Slots long
    int m_entryCount = 0; // how many of the slots the menu shows
    QList<QAction *> m_actions;
};

} // namespace pelvo
