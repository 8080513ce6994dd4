// The main menu by keyboard: every menu and every item answers its own letter, and Alt+letter opens the
// menu it names.

#include "listfile.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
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
        widget = main.findChild<QToolBar *>(u"Bar2"_s)->widgetForAction(const_cast<QAction *>(bigger));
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

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
