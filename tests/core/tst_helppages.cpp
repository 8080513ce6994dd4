// The help tab captions: each bundled page has one caption however its address is spelt, the wizards'
// page one caption for all its anchors, and any other address names its own tab.

#include "helppages.h"

#include <QTest>

using namespace pelvo;

class TestHelpPages : public QObject
{
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
};

void TestHelpPages::captions_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<QString>("caption");
    const QString data = QStringLiteral("/opt/pelvo/");
    const auto local = [&data](const QString &relative, const QString &fragment = QString()) {
        QUrl url = QUrl::fromLocalFile(data + relative);
        if (!fragment.isNull()) url.setFragment(fragment);
        return url;
    };
    QTest::newRow("primer") << local(QStringLiteral("Adatok/segit.html")) << QStringLiteral("HTML segédlet");
    QTest::newRow("primer, other case")
        << local(QStringLiteral("ADATOK/Segit.HTML")) << QStringLiteral("HTML segédlet");
    QTest::newRow("about") << local(QStringLiteral("Adatok/olvassel.html"))
                           << QStringLiteral("A programról...");
    QTest::newRow("wizards") << local(QStringLiteral("Adatok/html-pelvo.html"))
                             << QStringLiteral("Varázslók bemutatása");
    QTest::newRow("wizards at an anchor")
        << local(QStringLiteral("Adatok/html-pelvo.html"), QStringLiteral("3"))
        << QStringLiteral("Varázslók bemutatása");
    QTest::newRow("wizards at anchor 0")
        << local(QStringLiteral("adatok/HTML-PELVO.html"), QStringLiteral("0"))
        << QStringLiteral("Varázslók bemutatása");
    // Any copy of the wizards' page counts; only the primer and the about page must be the data folder's.
    QTest::newRow("wizards elsewhere") << QUrl::fromLocalFile(QStringLiteral("/tmp/x/Adatok/html-pelvo.html"))
                                       << QStringLiteral("Varázslók bemutatása");
    QTest::newRow("primer elsewhere") << QUrl::fromLocalFile(QStringLiteral("/tmp/x/Adatok/segit.html"))
                                      << QStringLiteral("/tmp/x/Adatok/segit.html");
    QTest::newRow("primer copy") << local(QStringLiteral("Adatok/segit.html.bak"))
                                 << QStringLiteral("/opt/pelvo/Adatok/segit.html.bak");
    QTest::newRow("home page") << QUrl(QStringLiteral("https://pelvo.pelda.hu/"))
                               << QStringLiteral("https://pelvo.pelda.hu/");
    // Shown while no home page is set and the data folder cannot hold the page.
    QTest::newRow("built-in about page")
        << QUrl(QStringLiteral("qrc:/help/olvassel.html")) << QStringLiteral("A programról...");
    QTest::newRow("another built-in file")
        << QUrl(QStringLiteral("qrc:/help/segit.html")) << QStringLiteral("qrc:/help/segit.html");
}

void TestHelpPages::captions()
{
    QFETCH(QUrl, address);
    QTEST(helpTabCaption(address, QStringLiteral("/opt/pelvo/")), "caption");
}

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_helppages.moc"
