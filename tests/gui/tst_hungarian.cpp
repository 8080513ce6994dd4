// Qt's own dialogs and context menus speak Hungarian whatever the system's language.

#include "document.h"
#include "seams.h"
#include "testenv.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <functional>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Opens real dialogs and context menus, reads the texts they show and compares them with fixed
// Hungarian ones. The translations are installed once in initTestCase, before the data-driven
// tests, which all rely on them. Modal dialogs and menus block their caller, so two helpers
// schedule a reader on the event loop first and then open the window; the reader collects the
// texts and closes it, which lets the test go on. Dialogs are checked for a few expected texts,
// menus for their complete list in order.
class TestHungarian : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qtDialogs_data();
    void qtDialogs();
    void contextMenus_data();
    void contextMenus();
};

void TestHungarian::initTestCase()
{
    // The catalogue is chosen by name, not by the system's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Installed on the application object before any widget is made, so every later test builds
    // its texts from the translated catalogue.
    QVERIFY(installHungarianTranslations(*qApp));
}

// Runs `open`, which shows a modal dialog and waits for it; returns the texts of the dialog's labels,
// buttons and groups, and cancels it.
static QStringList modalTexts(const std::function<void()> &open)
{
    QStringList texts;
    // Context object of the timers: when it goes at the end of the function, a pending shot is
    // dropped and cannot touch the locals that `grab` holds by reference.
    QObject guard;
    int tries = 0;
    // A std::function rather than `auto`, because the lambda passes itself to the timer again and
    // needs a name it can capture.
    std::function<void()> grab = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // The first shot may come before the dialog is modal, so it looks again every 10 ms,
            // about 2 seconds in all.
            if (++tries < 200) QTimer::singleShot(10, &guard, grab);
            return;
        }
        for (const QLabel *l : modal->findChildren<QLabel *>())
            texts << l->text();
        for (const QAbstractButton *b : modal->findChildren<QAbstractButton *>())
            texts << b->text();
        for (const QGroupBox *g : modal->findChildren<QGroupBox *>())
            texts << g->title();
        // Rejecting ends the dialog as a cancel, so the nested loop inside `open` returns with
        // nothing chosen. A modal widget that is no QDialog has no reject() and is closed instead.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    };
    // Must be set before `open`, which does not return until the dialog is closed.
    QTimer::singleShot(0, &guard, grab);
    open();
    return texts;
}

// The items of the context menu that `widget` opens on the menu key, shortcut texts left off; the menu
// is closed again.
static QStringList contextMenuTexts(QWidget *widget)
{
    QStringList texts;
    QObject guard;
    const auto grab = [&texts] {
        // Doing nothing without a popup lets `grab` run twice: once a menu has been read and
        // closed, the second run finds none and adds no item again.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        // Disabled items are read too. Only the part before the tab counts, so "&Copy\tCtrl+C"
        // would give "&Copy".
        for (const QAction *a : menu->actions())
            if (!a->isSeparator()) texts << a->text().section(u'\t', 0, 0);
        menu->close();
    };
    // A menu run by exec() is seen from inside its loop, one shown by popup() right after the event.
    QTimer::singleShot(0, &guard, grab);
    // The event carries the same point twice, in the widget's own coordinates and on the screen.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
    grab();
    return texts;
}

enum class Chooser
{
    Save,
    Open,
    Color,
    Font
};
// Makes the enum known to the meta-type system, through which addColumn and QFETCH pass values.
Q_DECLARE_METATYPE(Chooser)

void TestHungarian::qtDialogs_data()
{
    QTest::addColumn<Chooser>("chooser");
    QTest::addColumn<QStringList>("expected");

    // The expected texts are a sample, not the full dialog. Ampersands mark the shortcut letters
    // and belong to the compared text.
    QTest::newRow("save") << Chooser::Save
                          << QStringList{u"Keresés itt:"_s, u"Fájl &neve:"_s, u"Fájlok típusa:"_s,
                                         u"Menté&s"_s, u"Mégse"_s};
    QTest::newRow("open") << Chooser::Open
                          << QStringList{u"Keresés itt:"_s, u"Fájl &neve:"_s, u"&Megnyitás"_s, u"Mégse"_s};
    QTest::newRow("colour") << Chooser::Color
                            << QStringList{u"&Alap színek"_s, u"&Vörös:"_s, u"&Zöld:"_s, u"Mégse"_s};
    QTest::newRow("font") << Chooser::Font
                          << QStringList{u"&Betűkészlet"_s, u"&Méret"_s, u"Hatások"_s, u"Mégse"_s};
}

void TestHungarian::qtDialogs()
{
    QFETCH(Chooser, chooser);
    QFETCH(QStringList, expected);

    // An empty folder of its own, so the file dialogs do not depend on what lies on the machine;
    // it is removed at the end of the test.
    QTemporaryDir folder;
    QtUserInterface ui;
    FileDialogRequest request;
    request.caption = u"Mentés másként"_s;
    request.folder = folder.path();
    request.proposedName = u"lap.html"_s;
    // Descriptions and patterns alternate, divided by "|": two pairs here.
    request.filters = u"HTML állományok (.htm , .html )|*.htm; *.html|Minden állomány|*.*"_s;
    const QStringList texts = modalTexts([&] {
        switch (chooser) {
        case Chooser::Save:
            ui.saveFile(nullptr, request);
            break;
        case Chooser::Open:
            ui.openFiles(nullptr, request);
            break;
        case Chooser::Color:
            ui.chooseColor(nullptr, Qt::red);
            break;
        case Chooser::Font:
            ui.chooseFont(nullptr, QFont());
            break;
        }
    });
    // No texts at all means that no modal dialog was caught, which would otherwise show up as a
    // missing translation.
    QVERIFY(!texts.isEmpty());
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text + u" missing from: "_s + texts.join(u" | "_s)));
}

void TestHungarian::contextMenus_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("expected");

    const QStringList editing{u"&Visszavonás"_s, u"Új&ra"_s,  u"&Kivágás"_s,         u"&Másolás"_s,
                              u"&Beillesztés"_s, u"Törlés"_s, u"Összes kijelölése"_s};
    QTest::newRow("line edit") << u"line edit"_s << editing;
    // The editor component's own menu, where a widget does not replace it.
    QTest::newRow("editor component") << u"editor component"_s << editing;
    // This menu differs from the component's own in order, wording and items, which shows that the
    // document editor supplies its own.
    QTest::newRow("document editor") << u"document editor"_s
                                     << QStringList{u"&Kivágás"_s,        u"Má&solás"_s, u"&Beillesztés"_s,
                                                    u"&Visszavonás"_s,    u"&Mégis"_s,   u"&Tesztnézet"_s,
                                                    u"&Alapértelmezett"_s};
}

void TestHungarian::contextMenus()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, expected);

    TestEnv env;
    QLineEdit lineEdit(u"szöveg"_s);
    QsciScintilla component;
    component.setText(u"szöveg"_s);
    // Points at one of the stack widgets or at the environment's editor, and owns none of them.
    QWidget *target = &lineEdit;
    if (widget == u"editor component"_s) {
        target = &component;
    } else if (widget == u"document editor"_s) {
        // The main window is started just for this row; the other two rows need only a bare
        // widget.
        env.start();
        env.trigger("aUjHtml");
        target = env.html();
        QVERIFY(target);
    }
    target->show();
    // The menu is placed by screen coordinates, so the widget must be on screen before the event
    // is sent.
    QVERIFY(QTest::qWaitForWindowExposed(target));
    // Compares the whole list, so an extra, missing or reordered item fails as well.
    QCOMPARE(contextMenuTexts(target), expected);
}

// Supplies main() with the application object that qApp refers to. The moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestHungarian)
#include "tst_hungarian.moc"
