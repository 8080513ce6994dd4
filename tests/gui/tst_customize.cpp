// The customisation of the menu and the tool bars in the real window: changes made in the dialog by drag
// and drop apply at once and come back after a restart, the reopen menu can never be taken away, and a
// layout file that cannot be used leaves the default layout, says so in one line and stays untouched.

#include "barlayout.h"
#include "customizecommands.h"
#include "customizedialog.h"
#include "findcontrol.h"
#include "reopenmenu.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

enum class Place
{
    Before,
    Inside,
    After
};

QString layoutFile(TestEnv &env)
{
    return CustomizeCommands::layoutPath(env.dataFolder());
}

// A right click on the menu bar, as the user opens the dialog.
CustomizeDialog *openDialog(TfrmMain &main)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                            main.menuBar()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(main.menuBar(), &click);
    CustomizeDialog *dialog = main.customize().dialog();
    if (dialog) {
        dialog->resize(900, 2000); // every entry of the tree on screen
        dialog->layoutTree()->expandAll();
    }
    return dialog;
}

QTreeWidgetItem *entryItem(QTreeWidgetItem *under, const QString &entry)
{
    for (int i = 0; i < under->childCount(); ++i) {
        QTreeWidgetItem *child = under->child(i);
        if (child->data(0, Qt::UserRole).toString() == entry) return child;
        if (QTreeWidgetItem *found = entryItem(child, entry)) return found;
    }
    return nullptr;
}

// The drag events a user's drop delivers to a view; true when the view took the drop.
bool dropAt(QAbstractItemView *view, QPoint pos, QMimeData *mime)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

bool dropOnTree(CustomizeDialog *dialog, QTreeWidgetItem *item, Place place, QMimeData *mime)
{
    QTreeWidget *tree = dialog->layoutTree();
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    const int y = place == Place::Before  ? r.top() + 1
                  : place == Place::After ? r.bottom() - 1
                                          : r.center().y();
    return dropAt(tree, QPoint(r.center().x(), y), mime);
}

// The drag payload of an action or separator, owned by the caller as a real drag's would be.
std::unique_ptr<QMimeData> entryMime(const QString &entry)
{
    return std::unique_ptr<QMimeData>(CustomizeDialog::actionMime(entry));
}

// Drags a tree entry off onto the list of actions.
bool dragOff(CustomizeDialog *dialog, QTreeWidgetItem *item)
{
    std::unique_ptr<QMimeData> mime(dialog->treeItemMime(item));
    return dropAt(dialog->actionsList(), dialog->actionsList()->rect().center(), mime.get());
}

QStringList barEntries(QToolBar *bar)
{
    QStringList ids;
    for (const QAction *a : bar->actions())
        ids << (a->isSeparator() ? u"-"_s : a->objectName());
    return ids;
}

QMenu *topMenu(TfrmMain &main, const QString &title)
{
    for (QAction *a : main.menuBar()->actions())
        if (a->menu() && a->menu()->title() == title) return a->menu();
    return nullptr;
}

QStringList menuIds(QMenu *menu)
{
    QStringList ids;
    if (!menu) return ids;
    for (const QAction *a : menu->actions())
        ids << (a->isSeparator() ? u"-"_s : a->menu() ? u">"_s + a->menu()->title() : a->objectName());
    return ids;
}

} // namespace

class TestCustomize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builtInLayoutIsALayoutFile();
    void changedLayoutAppliesAtOnceAndSurvivesRestart();
    void reopenMenuCannotBeRemovedOrFilled();
    void unusableLayoutFiles_data();
    void unusableLayoutFiles();
    void tipsOnTheBarButtons();
    void captionsPerBarAndMenuAnimation();
    void oneCategoryPerShownName();

private:
    BarLayout m_defaults;
};

void TestCustomize::initTestCase()
{
    TestEnv env;
    m_defaults = env.start().customize().layout();
    QVERIFY(m_defaults.menu.contains(u">Új&ranyit"_s));
    QVERIFY(env.close());
    // Nothing changed, nothing written.
    QVERIFY(!QFileInfo::exists(layoutFile(env)));
}

void TestCustomize::builtInLayoutIsALayoutFile()
{
    // The program starts from its own layout file, read like a user's: what the writer makes of the layout
    // the window shows is that file without its comment lines.
    QFile builtIn(CustomizeCommands::defaultLayoutPath());
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QByteArray withoutComments;
    for (const QByteArray &line : builtIn.readAll().split('\n'))
        if (!line.startsWith('#')) withoutComments += line + '\n';
    withoutComments.chop(1);
    QCOMPARE(serializeBarLayout(m_defaults), withoutComments);
}

void TestCustomize::changedLayoutAppliesAtOnceAndSurvivesRestart()
{
    TestEnv env;
    TfrmMain &main = env.start();
    CustomizeDialog *dialog = openDialog(main);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u"A menü és az eszköztárak testreszabása"_s);

    // An action and a separator at the front of the lower bar.
    QTreeWidgetItem *firstOfBar2 = dialog->root(2)->child(0);
    QVERIFY(dropOnTree(dialog, firstOfBar2, Place::Before, entryMime(u"aKilep"_s).get()));
    QVERIFY(dropOnTree(dialog, dialog->root(2)->child(0), Place::After, entryMime(u"-"_s).get()));
    // Copy taken off the upper bar.
    QVERIFY(dragOff(dialog, entryItem(dialog->root(1), u"aMasol"_s)));
    // Search moved from the Szerkesztés menu to the end of the Állomány menu.
    QTreeWidgetItem *search = entryItem(dialog->root(0), u"aKeres"_s);
    QVERIFY(search);
    std::unique_ptr<QMimeData> moving(dialog->treeItemMime(search));
    QVERIFY(dropOnTree(dialog, entryItem(dialog->root(0), u">&Állomány"_s), Place::Inside, moving.get()));
    findControl<QCheckBox>(dialog, u"LargeIconsChk"_s)->click();
    findControl<QCheckBox>(dialog, u"ShortCutTipsChk"_s)->click();

    // The window of the moment: the first one is gone after the restart.
    const auto check = [&env](const char *when) {
        TfrmMain &window = env.main();
        auto *bar1 = findControl<QToolBar>(&window, u"Bar1"_s);
        auto *bar2 = findControl<QToolBar>(&window, u"Bar2"_s);
        QVERIFY2(barEntries(bar2).mid(0, 3) == (QStringList{u"aKilep"_s, u"-"_s, u"aFelkover"_s}), when);
        QVERIFY2(!barEntries(bar1).contains(u"aMasol"_s), when);
        QVERIFY2(barEntries(bar1).contains(u"aKivag"_s), when);
        QVERIFY2(menuIds(topMenu(window, u"&Állomány"_s)).last() == u"aKeres"_s, when);
        QVERIFY2(!menuIds(topMenu(window, u"&Szerkesztés"_s)).contains(u"aKeres"_s), when);
        QVERIFY2(bar1->iconSize() == QSize(32, 32), when);
        // The reopen menu is where it was and still the reopen controller's own.
        QVERIFY2(topMenu(window, u"&Állomány"_s)->actions().contains(window.reopen().menu()->menuAction()),
                 when);
        QVERIFY2(window.customize().layout().shortcutTips, when);
    };
    check("at once");
    QVERIFY(QFileInfo::exists(layoutFile(env)));
    const BarLayout changed = main.customize().layout();

    QVERIFY(env.close());
    TfrmMain &again = env.start();
    QCOMPARE(again.customize().layout(), changed);
    check("after a restart");
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestCustomize::reopenMenuCannotBeRemovedOrFilled()
{
    TestEnv env;
    TfrmMain &main = env.start();
    CustomizeDialog *dialog = openDialog(main);
    QVERIFY(dialog);
    QTreeWidget *tree = dialog->layoutTree();
    QTreeWidgetItem *reopen = entryItem(dialog->root(0), u">Új&ranyit"_s);
    QTreeWidgetItem *file = entryItem(dialog->root(0), u">&Állomány"_s);
    QVERIFY(reopen && file);

    QVERIFY(!dragOff(dialog, reopen));
    QVERIFY(!dragOff(dialog, file)); // the menu that holds it
    tree->setCurrentItem(reopen);
    QTest::keyClick(tree, Qt::Key_Delete);
    // Nothing may go into it either: the reopen controller owns what the menu holds.
    QVERIFY(!dropOnTree(dialog, reopen, Place::Inside, entryMime(u"aMentes"_s).get()));
    // Nor into the other menu the program fills.
    QVERIFY(!dropOnTree(dialog, entryItem(dialog->root(0), u">Dá&tumformák"_s), Place::Inside,
                        entryMime(u"aMentes"_s).get()));
    // A menu does not go onto a tool bar, an action not straight onto the menu bar.
    std::unique_ptr<QMimeData> menuDrag(dialog->treeItemMime(entryItem(dialog->root(0), u">S&tílus"_s)));
    QVERIFY(!dropOnTree(dialog, dialog->root(1), Place::Inside, menuDrag.get()));
    QVERIFY(!dropOnTree(dialog, dialog->root(0), Place::Inside, entryMime(u"aMentes"_s).get()));

    QCOMPARE(main.customize().layout(), m_defaults);
    QVERIFY(entryItem(dialog->root(0), u">Új&ranyit"_s));
    QVERIFY(topMenu(main, u"&Állomány"_s)->actions().contains(main.reopen().menu()->menuAction()));
    QVERIFY(!QFileInfo::exists(layoutFile(env)));

    // Another menu goes when dragged off.
    QVERIFY(dragOff(dialog, entryItem(dialog->root(0), u">S&tílus"_s)));
    QVERIFY(!topMenu(main, u"S&tílus"_s));
    QVERIFY(QFileInfo::exists(layoutFile(env)));
}

void TestCustomize::unusableLayoutFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = serializeBarLayout(m_defaults);
    QByteArray newer = good;
    newer.replace("version 2", "version 7");
    QByteArray unknown = good;
    unknown.replace("aMentes\n", "aFtpFeltolt\n");
    BarLayout noReopen = m_defaults;
    const qsizetype at = noReopen.menu.indexOf(u">Új&ranyit"_s);
    noReopen.menu.remove(at, 2);
    QTest::newRow("empty") << QByteArray() << u"nem elrendezés-állomány"_s;
    QTest::newRow("another program's stream")
        << QByteArray("TPF0\x0fTActionManager\0\x01", 20) << u"nem szöveges állomány"_s;
    QTest::newRow("cut short") << good.left(good.size() / 2) << u"csonka állomány"_s;
    QTest::newRow("written by a newer version") << newer << u"ismeretlen változat: 7"_s;
    QTest::newRow("names an action this program lacks") << unknown << u"ismeretlen név: aFtpFeltolt"_s;
    QTest::newRow("without the reopen menu")
        << serializeBarLayout(noReopen) << u"hiányzik az Újranyit menü"_s;
}

void TestCustomize::unusableLayoutFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TestEnv env;
    QDir().mkpath(env.dataFolder() + u"Adatok"_s);
    TestEnv::writeFile(layoutFile(env), bytes);
    TfrmMain &main = env.start();
    QCOMPARE(main.customize().layout(), m_defaults);
    QCOMPARE(barEntries(findControl<QToolBar>(&main, u"Bar1"_s)), m_defaults.bar1);
    QVERIFY(main.reopen().menu()->menuAction()->associatedObjects().size() > 0);
    QCOMPARE(env.ui.messages.size(), 1);
    const QString message = env.ui.messages.first().text;
    QVERIFY2(!message.contains(u'\n') && !message.contains(u'\r'), qPrintable(message));
    QVERIFY2(message.contains(layoutFile(env)) && message.contains(reason), qPrintable(message));
    env.ui.messages.clear();
    QVERIFY(env.close());
    QCOMPARE(TestEnv::readFile(layoutFile(env)), bytes);
}

void TestCustomize::tipsOnTheBarButtons()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QAction *save = main.actions().find(u"aMentes"_s); // its hint names its key
    QAction *pre = main.actions().find(u"Action22"_s); // no hint: the tip is the caption
    QVERIFY(save->toolTip().contains(save->shortcut().toString(QKeySequence::NativeText)));
    QVERIFY(!pre->shortcut().isEmpty());
    const auto tipShown = [&main](QAction *action) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return u"a tip stays"_s;
        QWidget *button = nullptr;
        for (QToolBar *bar : main.findChildren<QToolBar *>())
            if (!button) button = bar->widgetForAction(action);
        if (!button) return u"no button"_s;
        const QPoint pos = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, pos, button->mapToGlobal(pos));
        QApplication::sendEvent(button, &help);
        return QToolTip::text();
    };
    QCOMPARE(tipShown(save), save->toolTip());
    QCOMPARE(tipShown(pre), u"Formázott szöveg"_s);

    CustomizeDialog *dialog = openDialog(main);
    QVERIFY(dialog);
    auto *shortcuts = findControl<QCheckBox>(dialog, u"ShortCutTipsChk"_s);
    shortcuts->click();
    QCOMPARE(tipShown(save), save->toolTip());
    QCOMPARE(tipShown(pre),
             u"Formázott szöveg ("_s + pre->shortcut().toString(QKeySequence::NativeText) + u")"_s);
    findControl<QCheckBox>(dialog, u"ShowTipsChk"_s)->click();
    QVERIFY(!shortcuts->isEnabled());
    QCOMPARE(tipShown(save), QString());
    QCOMPARE(tipShown(pre), QString());
}

void TestCustomize::captionsPerBarAndMenuAnimation()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The window of the moment: the first one is gone after the restart.
    const auto style = [&env](const char *bar, const QString &id) {
        TfrmMain &window = env.main();
        auto *button = qobject_cast<QToolButton *>(findControl<QToolBar>(&window, QString::fromLatin1(bar))
                                                       ->widgetForAction(window.actions().find(id)));
        return button ? button->toolButtonStyle() : Qt::ToolButtonFollowStyle;
    };
    QCOMPARE(style("Bar1", u"aMentes"_s), Qt::ToolButtonIconOnly);

    CustomizeDialog *dialog = openDialog(main);
    QVERIFY(dialog);
    auto *bars = findControl<QListWidget>(dialog, u"ActionBarList"_s);
    auto *captions = findControl<QComboBox>(dialog, u"CaptionOptionsCombo"_s);
    auto *toAll = findControl<QCheckBox>(dialog, u"ApplyToAllChk"_s);
    auto *animation = findControl<QComboBox>(dialog, u"MenuAnimationStyles"_s);
    QCOMPARE(animation->count(), 5);
    QCOMPARE(animation->currentText(), u"Alapérték"_s);

    // Only the bar chosen in the list: the upper one.
    captions->setCurrentIndex(int(BarCaptions::All));
    QCOMPARE(style("Bar1", u"aMentes"_s), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(style("Bar1", u"aVissza"_s), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(main.customize().layout().captions[1], BarCaptions::None);
    // Choosing the lower bar shows its own option, and changing it leaves the upper bar alone.
    bars->setCurrentRow(1);
    QCOMPARE(captions->currentIndex(), int(BarCaptions::None));
    QVERIFY(findControl<QLabel>(dialog, u"Label4"_s)->text().endsWith(u"Alsó eszköztár"_s));
    captions->setCurrentIndex(int(BarCaptions::Selected));
    QCOMPARE(main.customize().layout().captions[0], BarCaptions::All);
    // For every bar at once: the file buttons keep their captions, the others only the icon.
    toAll->click();
    captions->setCurrentIndex(int(BarCaptions::None));
    captions->setCurrentIndex(int(BarCaptions::Selected));
    QCOMPARE(style("Bar1", u"aMentes"_s), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(style("Bar1", u"aVissza"_s), Qt::ToolButtonIconOnly);
    QCOMPARE(main.customize().layout().captions[0], BarCaptions::Selected);
    QCOMPARE(main.customize().layout().captions[1], BarCaptions::Selected);

    // Qt's fading counts as an animation too; a menu fades when both are on.
    animation->setCurrentIndex(int(MenuAnimation::Fade));
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    animation->setCurrentIndex(int(MenuAnimation::Unfold));
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    QVERIFY(!QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    animation->setCurrentIndex(int(MenuAnimation::None));
    QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    QVERIFY(!QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    animation->setCurrentIndex(int(MenuAnimation::Fade));

    const BarLayout changed = main.customize().layout();
    QVERIFY(env.close());
    TfrmMain &again = env.start();
    QCOMPARE(again.customize().layout(), changed);
    QCOMPARE(style("Bar1", u"aVissza"_s), Qt::ToolButtonIconOnly);
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestCustomize::oneCategoryPerShownName()
{
    TestEnv env;
    TfrmMain &main = env.start();
    CustomizeDialog *dialog = openDialog(main);
    QVERIFY(dialog);
    QListWidget *categories = dialog->categoryList();
    QStringList shown;
    for (int i = 0; i < categories->count(); ++i)
        shown << categories->item(i)->text();
    for (const QString &name : std::as_const(shown)) {
        QVERIFY2(name == name.trimmed(), qPrintable(u'"' + name + u'"'));
        QVERIFY2(shown.count(name) == 1, qPrintable(name));
    }
    // The new table sits with the new website and the wizards.
    categories->setCurrentRow(int(shown.indexOf(u"Új"_s)));
    QStringList ids;
    for (int i = 0; i < dialog->actionsList()->count(); ++i)
        ids << dialog->actionsList()->item(i)->data(Qt::UserRole).toString();
    QVERIFY2(ids.contains(u"aUjWebhely"_s) && ids.contains(u"aUjTabla"_s), qPrintable(ids.join(u' ')));
}

QTEST_MAIN(TestCustomize)
#include "tst_customize.moc"
