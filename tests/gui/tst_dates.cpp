// The date actions under a non-Hungarian locale: the six captions for a fixed clock, what each inserts,
// the captions following the clock while the program is idle, and no insertion without a document.

#include "datecommands.h"
#include "document.h"
#include "testenv.h"

#include <QAction>
#include <QEventLoop>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace pelvo;

namespace {
const char *const FormIds[6] = {"aD1", "aD2", "aD3", "aD4", "aD5", "aD6"};
const QString Page = QStringLiteral("<HTML>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>\r\n");
const qint64 Body = Page.indexOf(QStringLiteral("\r\n</BODY>"));
} // namespace

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void insertsTheFormItShows_data();
    void insertsTheFormItShows();
    void captionsFollowTheClock();
    void nothingWithoutADocument();
};

void TestDates::insertsTheFormItShows_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("text");
    QTest::newRow("aDatum") << QByteArray("aDatum") << QStringLiteral("2026.03.05.");
    QTest::newRow("aD1") << QByteArray("aD1") << QStringLiteral("2026. Március 05.");
    QTest::newRow("aD2") << QByteArray("aD2") << QStringLiteral("2026.03.05.");
    QTest::newRow("aD3") << QByteArray("aD3") << QStringLiteral("09:07");
    QTest::newRow("aD4") << QByteArray("aD4") << QStringLiteral("09:07:02");
    QTest::newRow("aD5") << QByteArray("aD5") << QStringLiteral("2026.03.05.  09:07");
    QTest::newRow("aD6") << QByteArray("aD6") << QStringLiteral("2026. Március 05.  09:07");
}

void TestDates::insertsTheFormItShows()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, text);
    TestEnv env;
    env.start();
    env.main().dates().setClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)); });
    Document *doc = env.openActive(Page);
    QVERIFY(doc);
    doc->setSelectionStartIndex(Body);
    if (action != "aDatum") QCOMPARE(env.main().actions().find(QLatin1String(action))->text(), text);
    env.trigger(action.constData());
    QCOMPARE(doc->text(), QString(Page).insert(Body, text));
}

void TestDates::captionsFollowTheClock()
{
    TestEnv env;
    env.start();
    QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 59));
    env.main().dates().setClock([&now] { return now; });
    QStringList captions;
    for (const char *id : FormIds)
        captions << env.main().actions().find(QLatin1String(id))->text();
    QCOMPARE(captions, (QStringList{QStringLiteral("2026. December 31."), QStringLiteral("2026.12.31."),
                                    QStringLiteral("23:59"), QStringLiteral("23:59:59"),
                                    QStringLiteral("2026.12.31.  23:59"),
                                    QStringLiteral("2026. December 31.  23:59")}));
    // The menu entries carry a number key before the caption.
    auto *menu = env.main().findChild<QMenu *>(QStringLiteral("mDatumok"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("&3  23:59"));
    // The clock moves on: the captions follow once the program is idle.
    now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
    // A real event loop waits for events, as the program does between the user's keys.
    QEventLoop idle;
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();
    QCOMPARE(env.main().actions().find(QStringLiteral("aD6"))->text(),
             QStringLiteral("2027. Január 01.  00:00"));
    QCOMPARE(menu->actions().at(3)->text(), QStringLiteral("&4  00:00:01"));
}

void TestDates::nothingWithoutADocument()
{
    TestEnv env;
    env.start();
    env.main().dates().setClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)); });
    // aD3 stays enabled without a document: it must still insert nothing, and nothing may fail.
    QVERIFY(env.enabled("aD3"));
    QVERIFY(!env.enabled("aD1") && !env.enabled("aDatum"));
    env.trigger("aD3");
    QVERIFY(!env.html());
    QVERIFY(env.ui.messages.isEmpty());
}

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
