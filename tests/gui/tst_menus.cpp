// The main menu by keyboard: every menu and every item answers its own letter, and Alt+letter opens the
// menu it names. Screen readers find every item, also after the layout was changed; the menu items the tips
// name are there.

#include "customizecommands.h"
#include "customizedialog.h"
#include "findcontrol.h"
#include "listfile.h"
#include "testenv.h"
#include "tips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void everyItemHasItsOwnAccelerator();
    void altLetterOpensItsMenu();
    void captionsStayReadable_data();
    void captionsStayReadable();
    void menusStayAccessibleAfterCustomizing();
    void tipsNameRealMenuItems();

private:
    // A window whose dynamic menus are filled: reopen entries and programs whose names begin with the
    // letters the run menu already uses.
    static TfrmMain &startFilled(TestEnv &env);
};

TfrmMain &TestMenus::startFilled(TestEnv &env)
{
    QDir().mkpath(env.dataFolder() + u"Adatok"_s);
    writeListFile(
        env.dataFolder() + u"Adatok/programok.txt"_s,
        {u"/usr/bin/arora"_s, u"/opt/amaya/amaya"_s, u"/usr/local/bin/arora.sh"_s, u"/usr/bin/A&B"_s});
    writeListFile(env.dataFolder() + u"Adatok/hasznaltak.txt"_s,
                  {env.userPath(u"régi.html"_s), env.userPath(u"R&D.html"_s)});
    return env.start();
}

static QString shown(const QAction *a)
{
    return u"\""_s + a->text() + u"\""_s;
}

// Records the items of `actions` that have no accelerator or share one, then walks their submenus.
static void walk(const QList<QAction *> &actions, const QString &where, QStringList &problems)
{
    QHash<QKeySequence, QAction *> byKey;
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        if (key.isEmpty())
            problems << where + u": "_s + shown(a) + u" has no accelerator"_s;
        else if (QAction *other = byKey.value(key))
            problems << where + u": "_s + shown(other) + u" and "_s + shown(a) + u" both answer "_s +
                            key.toString();
        else
            byKey.insert(key, a);
        if (a->menu()) walk(a->menu()->actions(), where + u" > "_s + a->text(), problems);
    }
}

void TestMenus::everyItemHasItsOwnAccelerator()
{
    TestEnv env;
    TfrmMain &main = startFilled(env);
    env.trigger("aUjHtml");

    QStringList problems;
    walk(main.menuBar()->actions(), u"menu bar"_s, problems);
    // One line each: a long failure message would be cut short.
    for (const QString &problem : std::as_const(problems))
        qWarning().noquote() << problem;
    QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + u" faults, listed above"_s));

    // The filled menus were walked, not skipped.
    const QAction *program = main.actions().find(u"aFuttat4"_s);
    QVERIFY(program->isVisible());
    QCOMPARE(program->text(), u"ar&ora"_s);
    QCOMPARE(main.actions().find(u"aFuttat5"_s)->text(), u"A&&&B"_s);
}

void TestMenus::altLetterOpensItsMenu()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    const QList<QAction *> menus = main.menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    QStringList wrong;
    for (QAction *entry : menus) {
        const QKeySequence key = QKeySequence::mnemonic(entry->text());
        if (key.isEmpty()) continue; // reported by the walk above
        QTest::keyClick(&main, key[0].key(), key[0].keyboardModifiers());
        auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (opened != entry->menu())
            wrong << key.toString() + u" opened "_s + (opened ? opened->title() : u"nothing"_s) +
                         u" instead of "_s + entry->text();
        // Leave the menu and the menu bar's keyboard mode.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QTest::keyClick(main.menuBar(), Qt::Key_Escape);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestMenus::captionsStayReadable_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("withDocument");

    for (const bool withDocument : {false, true}) {
        const char *const state = withDocument ? ", with a document" : ", without a document";
        for (const QString &part : {u"menu bar"_s, u"tool bar button"_s, u"status bar"_s})
            QTest::newRow(qPrintable(part + QLatin1String(state))) << part << withDocument;
    }
}

void TestMenus::captionsStayReadable()
{
    QFETCH(QString, part);
    QFETCH(bool, withDocument);

    TestEnv env;
    TfrmMain &main = env.start();
    if (withDocument) env.trigger("aUjHtml");
    // Text the user must read in each: menu titles, an enabled button's caption, a hint.
    main.setStatusPanel(3, u"Kattints jobb egérgombbal"_s);
    QWidget *widget = main.menuBar();
    if (part == u"tool bar button"_s) {
        const QAction *bigger = main.actions().find(u"aFNagyobb"_s);
        QVERIFY(bigger->isEnabled());
        widget = findControl<QToolBar>(&main, "Bar2")->widgetForAction(const_cast<QAction *>(bigger));
    } else if (part == u"status bar"_s) {
        widget = main.statusBar();
    }
    QVERIFY(widget && widget->isVisible());

    // Pixels that stand out from the most common colour, the background, are the drawn text.
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    int standingOut = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (qAbs(qGray(it.key()) - qGray(background)) >= 96) standingOut += it.value();
    QVERIFY2(standingOut >= 8, qPrintable(u"background "_s + QColor(background).name() + u", "_s +
                                          QString::number(standingOut) + u" pixels stand out"_s));
}

// Every entry below `iface` of the accessibility tree, as "parent > child" names, depth first.
static void accessibleEntries(QAccessibleInterface *iface, const QString &where, QStringList &entries,
                              int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 8) return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || !child->isValid()) continue;
        const QString name = where + u" > "_s + child->text(QAccessible::Name);
        entries << name;
        accessibleEntries(child, name, entries, depth + 1);
    }
}

void TestMenus::menusStayAccessibleAfterCustomizing()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const auto walkMenuBar = [&main] {
        QStringList entries;
        accessibleEntries(QAccessible::queryAccessibleInterface(main.menuBar()), u"menu bar"_s, entries);
        return entries;
    };
    const QStringList before = walkMenuBar();
    // The popup menus have no name of their own: "> >" steps into one.
    QVERIFY2(before.contains(u"menu bar > Állomány >  > Új >  > Html dokumentum"_s),
             qPrintable(before.mid(0, 8).join(u'\n')));

    // Any change in the customisation dialog builds the menus again.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                            main.menuBar()->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(main.menuBar(), &click);
    QVERIFY(main.customize().dialog());
    auto *largeIcons = findControl<QCheckBox>(main.customize().dialog(), "LargeIconsChk");
    for (const bool large : {true, false}) {
        largeIcons->click();
        QCOMPARE(main.customize().layout().largeIcons, large);
        // The menus the old layout made are gone, as they are once the event loop runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(walkMenuBar(), before);
    }
}

// The path of a visible caption from the menu bar down, or null.
static QAction *menuItem(const QList<QAction *> &actions, QStringList path)
{
    const QString first = path.takeFirst();
    for (QAction *a : actions) {
        if (a->isSeparator() || QString(a->text()).remove(u'&') != first) continue;
        if (path.isEmpty()) return a;
        if (a->menu())
            if (QAction *found = menuItem(a->menu()->actions(), path)) return found;
    }
    return nullptr;
}

void TestMenus::tipsNameRealMenuItems()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // A tip names an item as: A Táblázat menü "Új" › "Táblázat" pontja.
    static const QRegularExpression named(uR"re((\w+) menü ("[^"]+"(?: › "[^"]+")*))re"_s,
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression quoted(uR"re("([^"]+)")re"_s);
    int checked = 0;
    for (int k = 1; k <= tipCount(tipsText()); ++k) {
        const QStringList lines = tipLines(tipsText(), k);
        const QString text = lines.mid(1).join(u' ');
        for (auto it = named.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList path{m.captured(1)};
            for (auto q = quoted.globalMatch(m.captured(2)); q.hasNext();)
                path << q.next().captured(1);
            QVERIFY2(menuItem(main.menuBar()->actions(), path),
                     qPrintable(lines.first() + u": no menu item "_s + path.join(u" › "_s)));
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
