// The page check of a whole page as "Oldal ellenőrzése" makes it on its worker thread, and each of its
// parts alone: a usual page and a 1 MiB one, whose whole check should take at most 300 ms. The pages link
// to pictures and pages that are not there, so the link check has work too.

#include "benchdata.h"
#include "pagecheck.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;

namespace {

enum class Part
{
    Whole,
    Tidy,
    Links,
    Charset,
};

} // namespace

Q_DECLARE_METATYPE(Part)

class BenchPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void checkPage_data();
    void checkPage();
};

void BenchPageCheck::checkPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Part>("part");

    const QString small = bench::htmlPage(40 * 1024);
    const QString large = bench::htmlPage(1024 * 1024);
    QTest::newRow("40 KiB") << small << Part::Whole;
    QTest::newRow("1 MiB") << large << Part::Whole;
    QTest::newRow("1 MiB, tidy alone") << large << Part::Tidy;
    QTest::newRow("1 MiB, links alone") << large << Part::Links;
    QTest::newRow("1 MiB, character set alone") << large << Part::Charset;
}

void BenchPageCheck::checkPage()
{
    QFETCH(QString, text);
    QFETCH(Part, part);

    QTemporaryDir dir;
    QList<CheckMessage> messages;
    QBENCHMARK
    {
        switch (part) {
        case Part::Whole:
            messages = pelvo::checkPage({text, dir.path(), QByteArrayLiteral("UTF-8")});
            break;
        case Part::Tidy:
            messages = tidyMessages(text);
            break;
        case Part::Links:
            messages = missingFileMessages(text, dir.path());
            break;
        case Part::Charset:
            messages = charsetMessages(text, QByteArrayLiteral("UTF-8"));
            break;
        }
    }
    // The run found what the page holds: it timed the check, not a shortcut.
    const bool missingFiles = std::any_of(messages.cbegin(), messages.cend(), [](const CheckMessage &m) {
        return m.text.startsWith(QStringLiteral("Nem létező állományra mutat: "));
    });
    QCOMPARE(missingFiles, part == Part::Whole || part == Part::Links);
    if (part == Part::Whole || part == Part::Tidy) QVERIFY(!messages.isEmpty());
}

QTEST_GUILESS_MAIN(BenchPageCheck)
#include "bench_pagecheck.moc"
