// The addresses of Adatok/html-pelvo.ini reach the program at start-up: the image dialog's search button
// opens the site set there and never a built-in third party's, and a damaged file leaves the defaults.

#include "findcontrol.h"
#include "programaddresses.h"
#include "testenv.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Follows the addresses from a settings file on disk to the URL the program opens. A row's file is
// written into the data folder, the program is started, and the search button of the image dialog
// is pressed. The order matters, since the file is read at start-up. With an address set, exactly
// that URL is opened and no message appears; without one, nothing is opened and a single message
// tells the user.
class TestAddresses : public QObject
{
    Q_OBJECT

private slots:
    void readAtStartUp_data();
    void readAtStartUp();
};

void TestAddresses::readAtStartUp_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<QString>("opened"); // empty: the user is told where to set it

    const QString home = ProgramAddresses::defaults().homePage;
    QTest::newRow("no file") << QByteArray() << home << QString();
    QTest::newRow("site set") << QByteArray("[Addresses]\nimageSearch=https://kepek.example/\n"
                                            "homePage=https://sajat.example/\n")
                              << u"https://sajat.example/"_s << u"https://kepek.example/"_s;
    QTest::newRow("beside the record's texts")
        << QByteArray("[RecordTexts]\nfontFace=X\n\n[Addresses]\nimageSearch=kepek.example\n") << home
        << u"http://kepek.example"_s;
    QTest::newRow("damaged file") << QByteArray("\x01\x02[Addr\n==\xff", 10) << home << QString();
}

void TestAddresses::readAtStartUp()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, opened);

    TestEnv env;
    if (!ini.isEmpty()) {
        QDir().mkpath(env.dataFolder() + u"Adatok"_s);
        TestEnv::writeFile(env.dataFolder() + u"Adatok/html-pelvo.ini"_s, ini);
    }
    TfrmMain &main = env.start();
    // QTEST compares with the named column directly, so homePage needs no fetch.
    QTEST(main.addresses().homePage, "homePage");
    QVERIFY(env.openActive(u"<p></p>"_s));
    env.trigger("Action18");
    QWidget *beker = findControl<QWidget>(&main, "fBeker");
    QVERIFY(beker->isVisible());
    // The search button's page has to be in front before it can be clicked as a user would.
    findControl<QTabWidget>(beker, "pLapok")->setCurrentIndex(1);
    QTest::mouseClick(findControl<QPushButton>(beker, "Panel47"), Qt::LeftButton);
    if (opened.isEmpty()) {
        QCOMPARE(env.ui.openedUrls, QList<QUrl>());
        const QStringList texts = env.ui.takeTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].startsWith(u"Nincs megadva képkereső oldal."_s));
    } else {
        QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl(opened)});
        QVERIFY(env.ui.messages.isEmpty());
    }
}

QTEST_MAIN(TestAddresses)
#include "tst_addresses.moc"
