// The main menu by keyboard: every menu and every item answers its own letter, and Alt+letter opens the
// menu it names.

#include "listfile.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void everyItemHasItsOwnAccelerator();
    void altLetterOpensItsMenu();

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

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
