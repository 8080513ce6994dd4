// Action ids are checked: a clash or a layout entry naming no action is reported, never silently dropped.

#include "actionregistry.h"
#include "tablecommands.h"
#include "testenv.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace pelvo;

// Checks how the registry turns action descriptions and layout lists into actions, menus and tool
// bars, and that it collects what goes wrong in problems(). One test starts the real window and
// expects that list to stay empty; the others build a small registry on a bare widget and feed it
// one mistake, or none. Tests of mistakes run only where NDEBUG is defined, because elsewhere the
// registry stops at the first problem before it can be read.
class TestActionRegistry : public QObject
{
    Q_OBJECT

private slots:
    void realWindowHasNoActionProblems();
    void duplicateIdIsReportedAndKeepsFirst();
    void badLayoutsAreReported_data();
    void badLayoutsAreReported();
    void readyMenuTakesItsPlaceInTheLayout();
};

void TestActionRegistry::realWindowHasNoActionProblems()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The table editor's panel builds its own menu from the registry the first time it is needed.
    QVERIFY(env.openActive(QStringLiteral("<HTML>\r\n</HTML>\r\n")));
    env.trigger("aUjTabla");
    QVERIFY(main.table().isPanelVisible());
    // The problems are joined into the failure message, so a failing run names the ids at fault.
    QVERIFY2(main.actions().problems().isEmpty(), qPrintable(main.actions().problems().join(u'\n')));
    QVERIFY(env.close());
}

// Adding an id twice returns a separate action each time, but find() keeps giving the first. The
// handlers write 1 or 2 into fired, which tells whose handler ran.
void TestActionRegistry::duplicateIdIsReportedAndKeepsFirst()
{
#ifndef NDEBUG
    QSKIP("a debug build stops at the clash");
#endif
    QWidget owner;
    ActionRegistry registry(&owner);
    int fired = 0;
    QAction *first =
        registry.add({"aMentes", "Mentés", "Állomány", {}, Tier::AnyDocument}, [&] { fired = 1; });
    QAction *second =
        registry.add({"aMentes", "Másik", "Állomány", {}, Tier::AnyDocument}, [&] { fired = 2; });
    QCOMPARE(registry.problems().size(), 1);
    QVERIFY(registry.problems().first().contains(QStringLiteral("aMentes")));
    QCOMPARE(registry.find(QStringLiteral("aMentes")), first);
    // The second controller still holds a working action of its own.
    second->setEnabled(true);
    second->trigger();
    QCOMPARE(fired, 2);
}

// In a layout ">" opens a menu, "<" closes the innermost one, "-" is a separator and anything else
// is an action id. The last column is text the problem report must contain; for the menu left open
// that is a word, as no id is at fault.
void TestActionRegistry::badLayoutsAreReported_data()
{
    QTest::addColumn<QByteArrayList>("menu");
    QTest::addColumn<QByteArrayList>("bar");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown id in a menu") << QByteArrayList{">File", "aKnown", "aMistyped", "<"}
                                          << QByteArrayList{} << QStringLiteral("aMistyped");
    QTest::newRow("unknown id in a submenu")
        << QByteArrayList{">File", ">Sub", "aGone", "<", "<"} << QByteArrayList{} << QStringLiteral("aGone");
    QTest::newRow("unknown id in a tool bar")
        << QByteArrayList{} << QByteArrayList{"aKnown", "-", "aMissing"} << QStringLiteral("aMissing");
    QTest::newRow("entry outside any menu")
        << QByteArrayList{"aKnown"} << QByteArrayList{} << QStringLiteral("aKnown");
    QTest::newRow("menu left open") << QByteArrayList{">File", "aKnown"} << QByteArrayList{}
                                    << QStringLiteral("open");
}

// Both layouts are filled in every row, although one of them is empty. An empty layout must add no
// problem of its own, or the count would not be exactly one.
void TestActionRegistry::badLayoutsAreReported()
{
#ifndef NDEBUG
    QSKIP("a debug build stops at the first problem");
#endif
    QFETCH(QByteArrayList, menu);
    QFETCH(QByteArrayList, bar);
    QFETCH(QString, named);
    QWidget owner;
    ActionRegistry registry(&owner);
    QAction *known = registry.add({"aKnown", "Known", "", {}, Tier::Always}, {});
    QStringList menuLayout, barLayout;
    // as_const keeps the loop from detaching the shared Qt list, which would copy it.
    for (const QByteArray &e : std::as_const(menu))
        menuLayout << QString::fromUtf8(e);
    for (const QByteArray &e : std::as_const(bar))
        barLayout << QString::fromUtf8(e);
    QMenuBar menuBar;
    QToolBar toolBar;
    registry.fillMenuBar(&menuBar, menuLayout);
    registry.fillToolBar(&toolBar, barLayout);
    QCOMPARE(registry.problems().size(), 1);
    QVERIFY2(registry.problems().first().contains(named), qPrintable(registry.problems().first()));
    // The known entries are still placed.
    if (!bar.isEmpty()) QVERIFY(toolBar.actions().contains(known));
}

// A menu handed over ready-made is used where the layout opens one with the same title. The title
// after ">" must match with its ampersand, "&Recent".
void TestActionRegistry::readyMenuTakesItsPlaceInTheLayout()
{
    QWidget owner;
    ActionRegistry registry(&owner);
    QAction *open = registry.add({"aOpen", "Open", "", {}, Tier::NoDocument}, {});
    QAction *exit = registry.add({"aExit", "Exit", "", {}, Tier::NoDocument}, {});
    QMenu recent(QStringLiteral("&Recent"));
    const QStringList layout = {QStringLiteral(">&File"), QStringLiteral("aOpen"), QStringLiteral(">&Recent"),
                                QStringLiteral("<"),      QStringLiteral("-"),     QStringLiteral("aExit"),
                                QStringLiteral("<")};
    QMenuBar bar;
    registry.fillMenuBar(&bar, layout, {{recent.title(), &recent}});
    QVERIFY(registry.problems().isEmpty());
    const QList<QAction *> items = bar.actions().first()->menu()->actions();
    // Seven layout entries give four items: the entries that open and close menus add nothing
    // themselves, except that the inner menu counts as one item.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0], open);
    QCOMPARE(items[1]->menu(), &recent);
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3], exit);
}

QTEST_MAIN(TestActionRegistry)
#include "tst_actionregistry.moc"
