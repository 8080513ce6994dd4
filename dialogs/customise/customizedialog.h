#pragma once
// The customisation of the main menu and the two tool bars: tool bars shown or hidden, the actions of each
// category with their hints, a tree of the menu and the bars that takes actions and separators dragged
// onto it and gives them up when they are dragged off, and the icon options. Every change is handed to
// the host at once, which applies and stores it.

#include "barlayout.h"

#include <QDialog>
#include <QIcon>
#include <QKeySequence>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelvo {

struct CustomizableAction
{
    QString id;
    QString caption; // with its '&'
    QString category;
    QString hint;
    QIcon icon;
};

class CustomizeHost
{
public:
    enum Bar
    {
        UpperBar,
        LowerBar
    };
    virtual QList<CustomizableAction> customizableActions() const = 0;
    // The submenus the program fills itself: nothing can be dropped into them.
    virtual QSet<QString> filledMenus() const = 0;
    virtual BarLayout barLayout() const = 0;
    // Applies the layout to the window and stores it.
    virtual void setBarLayout(const BarLayout &layout) = 0;
    virtual bool barVisible(Bar bar) const = 0;
    virtual void setBarVisible(Bar bar, bool visible) = 0;

protected:
    ~CustomizeHost() = default;
};

class LayoutTree;
class ActionList;

class CustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomizeDialog(CustomizeHost &host, QWidget *parent = nullptr);
    ~CustomizeDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Fills every list from the host again (the dialog shows what the window has now).
    void reload();

    // The drag payload of an action of the list ("-" for a separator), and of an entry of the tree.
    static QMimeData *actionMime(const QString &entry);
    QMimeData *treeItemMime(QTreeWidgetItem *item);

    QTreeWidget *layoutTree() const;
    QListWidget *actionsList() const { return m_actionsList; }
    QListWidget *categoryList() const { return m_catList; }
    // The top-level nodes of the tree: 0 the menu, 1 the upper bar, 2 the lower bar.
    QTreeWidgetItem *root(int index) const;

private:
    friend class LayoutTree;
    friend class ActionList;

    void showCategory(int row);
    void showHint(QListWidgetItem *item);
    // Places `entry` (or moves the tree item being dragged) under `parent` at `row`; false when the
    // layout does not allow it there.
    bool dropEntry(const QMimeData *mime, QTreeWidgetItem *parent, int row);
    bool canDrop(const QMimeData *mime, QTreeWidgetItem *parent) const;
    // Removes the tree item a drag started from; false for items that must stay.
    bool removeDragged(const QMimeData *mime);
    bool removable(QTreeWidgetItem *item) const;
    QTreeWidgetItem *draggedItem(const QMimeData *mime) const;
    QTreeWidgetItem *makeItem(const QString &entry) const;
    BarLayout layoutFromTree() const;
    void commit();
    // The bar the caption options apply to: the one chosen in the tool bar list.
    int chosenBar() const;
    void showCaptionsOfChosenBar();

    CustomizeHost &m_host;
    QList<CustomizableAction> m_actions;
    QHash<QString, CustomizableAction> m_byId;
    QSet<QString> m_filledMenus;
    QTabWidget *m_tabs;
    QListWidget *m_barList;
    QListWidget *m_catList;
    QListWidget *m_actionsList;
    QLabel *m_hintLabel;
    QPushButton *m_separatorButton;
    LayoutTree *m_tree;
    QCheckBox *m_largeIcons;
    QCheckBox *m_showTips;
    QCheckBox *m_shortcutTips;
    QComboBox *m_menuAnimation;
    QLabel *m_captionBarLabel;
    QComboBox *m_captionOptions;
    QCheckBox *m_applyToAll;
    BarCaptions m_captions[2] = {BarCaptions::None, BarCaptions::None};
    bool m_loading = false;
    quint64 m_dragSerial = 0;
    QTreeWidgetItem *m_dragged = nullptr;
};

} // namespace pelvo
