#include "customizecommands.h"

#include "actionregistry.h"
#include "filecheck.h"
#include "shell.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace pelvo {

namespace {
constexpr int LargeIconSize = 32;

// Qt knows two menu effects: unfolding from the corner the menu opens at (also the nearest to sliding
// from the top) and fading in.
void applyMenuAnimation(MenuAnimation animation, bool desktopAnimates, bool desktopFades)
{
    bool animate = false;
    bool fade = false;
    switch (animation) {
    case MenuAnimation::None:
        break;
    case MenuAnimation::Default:
        animate = desktopAnimates;
        fade = desktopFades;
        break;
    case MenuAnimation::Unfold:
    case MenuAnimation::Slide:
        animate = true;
        break;
    case MenuAnimation::Fade:
        fade = true;
        break;
    }
    if (animate || fade) QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animate);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, fade);
}

// Qt keeps one accessibility interface per menu item, bound to the menu it was first asked through. The
// actions outlive the menus a new layout replaces: their interfaces are dropped so that screen readers meet
// them again under the new menus, instead of as invalid items of deleted ones.
void forgetAccessibleItems(const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(a))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
        if (a->menu()) forgetAccessibleItems(a->menu()->actions());
    }
}

bool showsCaption(BarCaptions captions, const QString &category)
{
    return captions == BarCaptions::All ||
           (captions == BarCaptions::Selected && category == QStringLiteral("Állomány"));
}
} // namespace

CustomizeCommands::CustomizeCommands(Shell &shell, ActionRegistry &actions, QMenuBar *menuBar, QToolBar *bar1,
                                     QToolBar *bar2, const QHash<QString, QMenu *> &filledMenus)
    : QObject(&shell.mainWindow()), m_shell(shell), m_actions(actions),
      m_menuBar(menuBar), m_bars{bar1, bar2}, m_filledMenus(filledMenus),
      m_desktopAnimatesMenus(QApplication::isEffectEnabled(Qt::UI_AnimateMenu)),
      m_desktopFadesMenus(QApplication::isEffectEnabled(Qt::UI_FadeMenu))
{
    for (QWidget *w :
         {static_cast<QWidget *>(menuBar), static_cast<QWidget *>(bar1), static_cast<QWidget *>(bar2)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, &CustomizeCommands::menuMouseDown);
    }
    // A refused built-in layout is a fault of the build (a test reads it with every action registered):
    // the window still comes up, with empty menus rather than none at all.
    const BarLayoutReading builtIn = readBarLayoutFile(defaultLayoutPath(), vocabulary());
    if (builtIn.layout)
        m_layout = *builtIn.layout;
    else
        qCritical("The built-in menu layout was refused: %s", qPrintable(builtIn.problem));
    build(m_layout);
}

QString CustomizeCommands::defaultLayoutPath()
{
    return QStringLiteral(":/layout/kornyezet.dat");
}

QString CustomizeCommands::layoutPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("Adatok/kornyezet.dat");
}

BarLayoutVocabulary CustomizeCommands::vocabulary() const
{
    BarLayoutVocabulary v;
    for (const QAction *a : m_actions.all())
        v.actionIds.insert(a->objectName());
    for (auto it = m_filledMenus.cbegin(); it != m_filledMenus.cend(); ++it)
        v.filledMenus.insert(it.key());
    return v;
}

void CustomizeCommands::load(const QString &path)
{
    const BarLayoutReading reading = readBarLayoutFile(path, vocabulary());
    if (reading.layout) {
        m_layout = *reading.layout;
        build(m_layout);
    } else if (!reading.problem.isEmpty()) {
        m_shell.ask(MsgKind::Warning,
                    QStringLiteral("A menü és az eszköztárak elrendezése (%1) nem használható (%2), az "
                                   "alapelrendezés érvényes.")
                        .arg(path, reading.problem),
                    Ok);
    }
}

void CustomizeCommands::build(const BarLayout &layout)
{
    m_menuBar->clear();
    // The menus the layout made go with it; the filled ones belong to their controllers.
    for (QMenu *m : std::as_const(m_madeMenus))
        m->deleteLater();
    m_madeMenus = m_actions.fillMenuBar(m_menuBar, layout.menu, m_filledMenus);
    forgetAccessibleItems(m_menuBar->actions());
    QAccessibleEvent reordered(m_menuBar, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
    const int normalSize = m_bars[0]->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, m_bars[0]);
    for (int i = 0; i < 2; ++i) {
        QToolBar *bar = m_bars[i];
        bar->clear();
        m_actions.fillToolBar(bar, i == 0 ? layout.bar1 : layout.bar2);
        bar->setIconSize(QSize(1, 1) * (layout.largeIcons ? LargeIconSize : normalSize));
        for (QAction *a : bar->actions()) {
            QWidget *button = bar->widgetForAction(a);
            if (!button) continue;
            button->installEventFilter(this);
            // A button without an icon shows its caption whatever is chosen, or it would show nothing.
            if (auto *tool = qobject_cast<QToolButton *>(button))
                tool->setToolButtonStyle(showsCaption(layout.captions[i], m_actions.category(a))
                                             ? Qt::ToolButtonTextBesideIcon
                                             : Qt::ToolButtonIconOnly);
        }
    }
    applyMenuAnimation(layout.menuAnimation, m_desktopAnimatesMenus, m_desktopFadesMenus);
}

QString CustomizeCommands::barTip(const QAction *action) const
{
    if (!m_layout.showTips) return {};
    QString tip = action->toolTip();
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    // Most hints of the program already begin with their key; it is not said twice.
    if (m_layout.shortcutTips && !key.isEmpty() && !tip.contains(key))
        tip += QStringLiteral(" (") + key + QLatin1Char(')');
    return tip;
}

bool CustomizeCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    auto *button = qobject_cast<QToolButton *>(watched);
    const QString tip = button && button->defaultAction() ? barTip(button->defaultAction()) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, button);
    return true;
}

void CustomizeCommands::menuMouseDown()
{
    if (!m_dialog) {
        m_dialog = new CustomizeDialog(*this, &m_shell.mainWindow());
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_dialog->reload();
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

QList<CustomizableAction> CustomizeCommands::customizableActions() const
{
    QList<CustomizableAction> list;
    for (const QAction *a : m_actions.all()) {
        // The same id twice names the first action only (ActionRegistry::add).
        if (m_actions.find(a->objectName()) != a) continue;
        list.append({a->objectName(), a->text(), m_actions.category(a), a->statusTip(), a->icon()});
    }
    return list;
}

QSet<QString> CustomizeCommands::filledMenus() const
{
    return vocabulary().filledMenus;
}

void CustomizeCommands::setBarLayout(const BarLayout &layout)
{
    if (layout == m_layout || !barLayoutProblem(layout, vocabulary()).isEmpty()) return;
    m_layout = layout;
    build(m_layout);
    const QString path = layoutPath(m_shell.dataFolder());
    QString error;
    if (!writeBarLayoutFile(path, m_layout, &error))
        m_shell.ask(MsgKind::Error, cannotWriteMessage(path, error), Ok);
}

bool CustomizeCommands::barVisible(Bar bar) const
{
    return m_bars[bar]->isVisibleTo(&m_shell.mainWindow());
}

void CustomizeCommands::setBarVisible(Bar bar, bool visible)
{
    m_bars[bar]->setVisible(visible);
}

} // namespace pelvo
