// The dialog window's layout as the user sees it: every control of a page inside the window at the size
// it opens with (in the desktop's usual font and in a large one), the same size at the next opening, the
// character table's last rows and every snippet title in view, and the window on the screen over a main
// window near an edge.

#include "document.h"
#include "findcontrol.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace pelvo;

namespace {

const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n");

// A QTabWidget is judged by its tab bar, and list and table widgets count through
// QAbstractItemView. Plain QWidget containers are not controls; they serve as the bounds the
// controls are measured against.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QGroupBox *>(w) || qobject_cast<const QComboBox *>(w);
}

// Inside a scroll area's viewport a control may lie scrolled away; the area itself is checked instead.
bool inScrolledContent(const QWidget *w)
{
    // The loop looks at p together with its parent: a scroll area's contents hang under its
    // viewport, so p has to be that viewport. Headers and scroll bars are children of the area but
    // not of the viewport, so they are still checked.
    for (const QWidget *p = w->parentWidget(); p && p->parentWidget(); p = p->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// Every visible control lies whole inside each of its containers and the window.
QStringList controlsCutOff(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Pages that are not shown keep their widgets, and isVisible() leaves those out, so just
        // the page on display is measured.
        if (!w->isVisible() || !isControl(w) || inScrolledContent(w)) continue;
        // Control and containers are both brought to window coordinates, so rectangles from
        // different nesting levels can be compared directly.
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        // A widget is clipped by each of its ancestors, so lying inside the window is not enough:
        // a label can stick out of a group box that itself fits.
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect room =
                p == window ? window->rect() : QRect(p->mapTo(window, QPoint(0, 0)), p->size());
            if (!room.contains(at)) {
                cut << QStringLiteral("%1 %2 (%3,%4 %5x%6) outside %7")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height())
                           .arg(p == window ? QStringLiteral("the window") : p->objectName());
                // The innermost container that cuts the control is reported and the walk ends, so
                // a control appears once in the list.
                break;
            }
            // The walk must end at the window: a dialog can have a parent widget of its own, whose
            // area is no bound for the controls.
            if (p == window) break;
        }
    }
    return cut;
}

void saveShot(QWidget *window, const QString &name)
{
    // Without the environment variable no picture is taken. The folder has to exist, since saving
    // a pixmap does not create it.
    const QString folder = qEnvironmentVariable("PELVO_SCREENSHOTS");
    if (!folder.isEmpty()) window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The character table: a cell that warns clicked where the user sees it, the grid not scrolled.
QStringList characterTableProblems(TfBeker &beker)
{
    auto *grid = findControl<QTableWidget>(&beker, "sKar");
    // The table starts at code 33 with 16 characters a row. For č, 232 in Windows-1250, 232 - 33 =
    // 199 gives row 199 / 16 = 12 and column 199 % 16 = 7.
    const QModelIndex cell = grid->model()->index((232 - 33) / 16, (232 - 33) % 16);
    // The click comes before the position checks because selecting a partly hidden cell can make
    // the view scroll to it, which the scroll bar check below would then report.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QStringList problems;
    if (!findControl<QLabel>(&beker, "pFigy")->isVisible()) problems << QStringLiteral("no warning for č");
    if (grid->currentIndex() != cell) problems << QStringLiteral("the click missed č");
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QModelIndex last = grid->model()->index(grid->rowCount() - 1, column);
        if (!grid->viewport()->rect().contains(grid->visualRect(last)))
            problems << QStringLiteral("last row, column %1 out of view").arg(column);
    }
    if (grid->verticalScrollBar()->value() != 0) problems << QStringLiteral("the grid scrolled");
    return problems;
}

// The snippet window: every title of every tab whole in view.
QStringList snippetTitleProblems(TfBeker &beker)
{
    auto *tabs = findControl<QTabWidget>(&beker, "pJS");
    QStringList problems;
    // The tab shown at first is remembered and selected again at the end, so the caller measures
    // the window in the state it opened in.
    const int shown = tabs->currentIndex();
    const QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        if (!bar->rect().contains(bar->tabRect(i))) problems << tabs->tabText(i);
    // A list is measured while its tab is current, because the layout of a hidden page need not be
    // up to date. A tab whose widget is not a QListWidget gives null and is passed over.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        auto *list = qobject_cast<QListWidget *>(tabs->currentWidget());
        for (int row = 0; list && row < list->count(); ++row)
            if (!list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
                problems << list->item(row)->text();
    }
    tabs->setCurrentIndex(shown);
    return problems;
}

} // namespace

// The application font is state shared by the rows: initTestCase saves it, a large font row
// replaces it and cleanup puts it back. Each row starts its own TestEnv, so a window size
// remembered in one row does not reach the next.
class TestDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_font = QApplication::font(); }
    // Runs after a failed row too, where QVERIFY has already left the test function, so a large
    // font cannot leak into later rows.
    void cleanup() { QApplication::setFont(m_font); }
    void controlsInsideAtEachOpening_data();
    void controlsInsideAtEachOpening();
    void windowOnTheScreen_data();
    void windowOnTheScreen();

private:
    QFont m_font;
};

void TestDialogLayout::controlsInsideAtEachOpening_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("pointSize");
    const struct
    {
        const char *action;
        const char *page;
    } pages[] = {{"aKarakter", "pKarakter"},
                 {"aJavaScriptek", "pJavaScript"},
                 {"aHiba", "pHiba"},
                 {"mOtlet", "pOtlet"}};
    for (const auto &p : pages) {
        // A point size of 0 means the font is left as it is; four pages in two fonts make eight
        // rows.
        QTest::addRow("%s, usual font", p.page) << QByteArray(p.action) << QByteArray(p.page) << 0;
        QTest::addRow("%s, large font", p.page) << QByteArray(p.action) << QByteArray(p.page) << 14;
    }
}

void TestDialogLayout::controlsInsideAtEachOpening()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, page);
    QFETCH(int, pointSize);
    // The font is set before TestEnv starts, so the main window and the dialog are built and laid
    // out with it.
    if (pointSize) {
        QFont large = m_font;
        large.setPointSize(pointSize);
        QApplication::setFont(large);
    }
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(Page));
    TfBeker &beker = env.main().beker();
    QSize first;
    // The first opening gives the reference size, and the second and third must match it. A window
    // that grew a little with each opening would fail here.
    for (int opening = 1; opening <= 3; ++opening) {
        env.trigger(action.constData());
        QVERIFY(beker.isVisible());
        QCOMPARE(beker.currentPage()->objectName(), QString::fromLatin1(page));
        QStringList problems;
        // The page's own checks run before controlsCutOff: the click in the character table brings
        // up the warning label, which is then measured with the other controls.
        if (page == "pKarakter") problems = characterTableProblems(beker);
        if (page == "pJavaScript") problems = snippetTitleProblems(beker);
        problems += controlsCutOff(&beker);
        // The picture is taken before the verdict, so a failing layout is saved as well.
        saveShot(&beker,
                 QStringLiteral("%1-%2pt-%3").arg(QString::fromLatin1(page)).arg(pointSize).arg(opening));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        if (opening == 1)
            first = beker.size();
        else
            QCOMPARE(beker.size(), first);
        findControl<QPushButton>(beker.currentPage(), "Panel17")->click();
        QVERIFY(!beker.isVisible());
    }
}

void TestDialogLayout::windowOnTheScreen_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<int>("edge"); // 0 top left, 1 bottom right
    QTest::newRow("settings over a small window at the top") << QByteArray("Action7") << 0;
    QTest::newRow("settings over a small window at the bottom right") << QByteArray("Action7") << 1;
    QTest::newRow("snippets over a small window at the top") << QByteArray("aJavaScriptek") << 0;
    QTest::newRow("character table at the bottom right") << QByteArray("aKarakter") << 1;
}

void TestDialogLayout::windowOnTheScreen()
{
    QFETCH(QByteArray, action);
    QFETCH(int, edge);
    TestEnv env;
    env.start();
    QVERIFY(env.openActive(Page));
    QWidget &main = env.main();
    // A maximised window would not take the size and place given below.
    main.showNormal();
    const QRect room = main.screen()->availableGeometry();
    // As small as the main window goes, against the edge.
    main.resize(1, 1);
    const QSize frame = main.frameGeometry().size();
    // QRect::bottomRight() is the last pixel inside, hence the - 1. On a 1920x1080 screen at the
    // origin a 400x300 frame goes to 1919 - 399 = 1520 and 1079 - 299 = 780, and its last pixel is
    // again 1919,1079.
    main.move(edge == 0 ? room.topLeft()
                        : room.bottomRight() - QPoint(frame.width() - 1, frame.height() - 1));
    // A window manager may carry out the move later, so the test waits until the frame has arrived
    // before it opens the dialog.
    QTRY_VERIFY(room.contains(main.frameGeometry()));
    env.trigger(action.constData());
    TfBeker &beker = env.main().beker();
    QVERIFY(beker.isVisible());
    // Centred over the main window it would stand out over the edge.
    QVERIFY(beker.height() > main.height() || beker.width() > main.width());
    // The frame is compared and not the client area, so a title bar pushed off the screen counts
    // as a failure too.
    QVERIFY2(room.contains(beker.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(beker.frameGeometry().x())
                                                                  .arg(beker.frameGeometry().y())
                                                                  .arg(beker.frameGeometry().width())
                                                                  .arg(beker.frameGeometry().height())));
}

QTEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
