// The wizards' heavy paths: a download page over 10,000 chosen files (built and encoded, and with each
// file's size and date read from the disk as "Készít" does), and the website listing of a websites folder
// of 10,000 entries, whose longest stretch without a turn of the event loop is what a user would see as
// a freeze.

#include "websitelisting.h"
#include "wizardpages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pelvo;

Q_DECLARE_METATYPE(pelvo::DownloadSort)

namespace {
constexpr int Files = 10000;
} // namespace

class BenchWizardPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadPage_data();
    void downloadPage();
    void downloadPageWithFileInfo();
    void websiteListing();

private:
    QTemporaryDir m_files;    // 10,000 files in five folders
    QTemporaryDir m_websites; // 5,000 websites and 5,000 other entries
    QStringList m_paths;      // relative to m_files
};

void BenchWizardPages::initTestCase()
{
    QVERIFY(m_files.isValid() && m_websites.isValid());
    const QDir files(m_files.path());
    for (int i = 0; i < Files; ++i) {
        const QString relative = QStringLiteral("mappa%1/letöltés_%2.zip")
                                     .arg(i % 5)
                                     .arg((i * 7919) % Files, 5, 10, QLatin1Char('0'));
        files.mkpath(QFileInfo(files.filePath(relative)).path());
        QFile file(files.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(i * 37));
        m_paths << relative;
    }
    const QDir websites(m_websites.path());
    for (int i = 0; i < Files; ++i) {
        if (i % 2 == 0) {
            QVERIFY(websites.mkdir(QStringLiteral("webhely%1").arg(i)));
        } else {
            QFile file(websites.filePath(QStringLiteral("lap%1.html").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

void BenchWizardPages::downloadPage_data()
{
    QTest::addColumn<DownloadSort>("sort");
    QTest::newRow("10000 files, by name") << DownloadSort::Name;
    QTest::newRow("10000 files, by size") << DownloadSort::Size;
    QTest::newRow("10000 files, by date") << DownloadSort::Modified;
    QTest::newRow("10000 files, unsorted") << DownloadSort::Unsorted;
}

void BenchWizardPages::downloadPage()
{
    QFETCH(DownloadSort, sort);
    DownloadPageValues values;
    values.sort = sort;
    const QDateTime start(QDate(2004, 5, 6), QTime(9, 5, 3));
    for (int i = 0; i < Files; ++i)
        values.files.append({m_paths.at(i), qint64(i) * 37, start.addSecs((i * 104729) % 1000000)});
    QByteArray page;
    QBENCHMARK
    {
        page = writtenPage(downloadPageLines(values));
    }
    QVERIFY(page.count("<tr><td>") == Files);
}

void BenchWizardPages::downloadPageWithFileInfo()
{
    const QString folder = m_files.path() + QLatin1Char('/');
    QByteArray page;
    QBENCHMARK
    {
        DownloadPageValues values;
        values.files.reserve(Files);
        for (const QString &path : std::as_const(m_paths)) {
            const QFileInfo info(folder + path);
            values.files.append({path, info.size(), info.lastModified()});
        }
        page = writtenPage(downloadPageLines(values));
    }
    QVERIFY(page.count("<tr><td>") == Files);
}

void BenchWizardPages::websiteListing()
{
    qint64 longestMs = 0;
    int found = 0;
    QBENCHMARK
    {
        WebsiteListing listing;
        QSignalSpy done(&listing, &WebsiteListing::finished);
        // A zero timer fires at every turn of the event loop: the gaps between its shots are the
        // stretches the window could not answer.
        QElapsedTimer clock;
        QTimer beat;
        beat.setInterval(0);
        qint64 last = 0;
        connect(&beat, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            longestMs = std::max(longestMs, now - last);
            last = now;
        });
        clock.start();
        beat.start();
        listing.start(m_websites.path());
        QVERIFY(done.wait(60000));
        found = int(done.first().first().toStringList().size());
    }
    QCOMPARE(found, Files / 2);
    qInfo("longest stretch without a turn of the event loop: %lld ms", longestMs);
}

QTEST_GUILESS_MAIN(BenchWizardPages)
#include "bench_wizardpages.moc"
