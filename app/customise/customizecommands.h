#pragma once
// The user's own arrangement of the main menu and the two tool bars: read from Adatok/kornyezet.dat at
// start-up, changed in the customisation dialog (a right click on the menu bar or a tool bar), applied at
// once and written back only when the user changes it.

#include "barlayout.h"
#include "customizedialog.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;
class QToolBar;

namespace pelvo {

class ActionRegistry;
class Shell;

class CustomizeCommands : public QObject, private CustomizeHost
{
    Q_OBJECT
public:
    // `filledMenus` are the submenus other controllers fill, by title. The program's own layout is a layout
    // file among the resources (defaultLayoutPath), read by the same reader as the user's.
    CustomizeCommands(Shell &shell, ActionRegistry &actions, QMenuBar *menuBar, QToolBar *bar1,
                      QToolBar *bar2, const QHash<QString, QMenu *> &filledMenus);

    static QString defaultLayoutPath();

    // The stored layout of `path` ("" when there is none to read); a file that cannot be used leaves the
    // default layout and is named in one line. The file itself is left as it is.
    void load(const QString &path);
    const BarLayout &layout() const { return m_layout; }
    // The text a tool bar button shows as its tip, or an empty text when tips are off.
    QString barTip(const QAction *action) const;

    // MenuMouseDown: shows the customisation dialog (one, kept on top, not modal).
    void menuMouseDown();
    CustomizeDialog *dialog() const { return m_dialog; }

    static QString layoutPath(const QString &dataFolder);

private:
    QList<CustomizableAction> customizableActions() const override;
    QSet<QString> filledMenus() const override;
    BarLayout barLayout() const override { return m_layout; }
    void setBarLayout(const BarLayout &layout) override;
    bool barVisible(Bar bar) const override;
    void setBarVisible(Bar bar, bool visible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void build(const BarLayout &layout);
    BarLayoutVocabulary vocabulary() const;

    Shell &m_shell;
    ActionRegistry &m_actions;
    QMenuBar *m_menuBar;
    QToolBar *m_bars[2];
    QHash<QString, QMenu *> m_filledMenus;
    QList<QMenu *> m_madeMenus;
    BarLayout m_layout;
    // The menu effects of the desktop, for the "Alapérték" animation.
    bool m_desktopAnimatesMenus;
    bool m_desktopFadesMenus;
    QPointer<CustomizeDialog> m_dialog;
};

} // namespace pelvo
