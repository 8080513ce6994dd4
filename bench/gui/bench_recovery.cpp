// Recovery of unsaved work and typing: one keystroke in the middle of a large page with recovery off and
// on, the part of keeping a text that runs on the user-interface thread (the snapshot of the editor's
// buffer, with the editor's whole text as a QString beside it for comparison), and the write that the
// writer thread does with it.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "mainwindow.h"
#include "quietwindow.h"
#include "recoverycommands.h"
#include "recoveryfile.h"
#include "scriptedui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace pelvo;
using bench::Eol;

class BenchRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keystroke_data();
    void keystroke();
    void keep_data();
    void keep();
    void longestWait_data();
    void longestWait();

private:
    QString page(int mib);
    Document *openInMiddle(const QString &path);
    void closeCurrent();

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
    QMap<int, QString> m_pages;
};

QString BenchRecovery::page(int mib)
{
    if (m_pages.contains(mib)) return m_pages.value(mib);
    const QString path = m_dir.filePath(QStringLiteral("page-%1.html").arg(mib));
    QFile f(path);
    const QByteArray bytes =
        bench::pageBytes(bench::htmlPage(qsizetype(mib) * 1024 * 1024), false, Eol::CrLf);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    m_pages.insert(mib, path);
    return path;
}

void BenchRecovery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = bench::startQuietWindow(m_ui, m_dir.path());
    QVERIFY(m_window);
}

void BenchRecovery::cleanupTestCase()
{
    m_window.reset();
}

Document *BenchRecovery::openInMiddle(const QString &path)
{
    Document *doc = m_window->tabs().ujBetolt(path, 0, NewKind::Open);
    if (!doc) return nullptr;
    doc->setSelectionStartIndex(doc->textLengthChars() / 2);
    doc->ensureCursorVisible();
    QApplication::processEvents();
    return doc;
}

void BenchRecovery::closeCurrent()
{
    DocumentTabs &tabs = m_window->tabs();
    tabs.removeTab(tabs.page()->currentIndex());
    m_window->recovery().flush();
}

void BenchRecovery::keystroke_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<bool>("recovery");
    for (int mib : {8, 50}) {
        QTest::addRow("%d MiB, recovery off", mib) << mib << false;
        QTest::addRow("%d MiB, recovery on", mib) << mib << true;
    }
}

void BenchRecovery::keystroke()
{
    QFETCH(int, mib);
    QFETCH(bool, recovery);
    RecoveryCommands &kept = m_window->recovery();
    kept.setEnabled(recovery);
    kept.setDelays(3000, 30000);
    Document *doc = openInMiddle(page(mib));
    QVERIFY(doc);
    // The first keystroke after opening lays out and colours what it shows: not what typing costs.
    QTest::keyClick(doc, Qt::Key_A);
    QApplication::processEvents();
    const qint64 before = doc->textLengthChars();
    int typed = 0;
    QBENCHMARK
    {
        QTest::keyClick(doc, Qt::Key_A);
        QApplication::processEvents();
        ++typed;
    }
    QCOMPARE(doc->textLengthChars(), before + typed);
    closeCurrent();
    kept.setEnabled(true);
}

void BenchRecovery::keep_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<QString>("part");
    for (int mib : {8, 50}) {
        QTest::addRow("%d MiB, snapshot of the buffer and caret (UI thread)", mib)
            << mib << QStringLiteral("snapshot");
        QTest::addRow("%d MiB, text() as QString, for comparison", mib) << mib << QStringLiteral("qstring");
        QTest::addRow("%d MiB, atomic write of text and record (writer thread)", mib)
            << mib << QStringLiteral("write");
    }
}

void BenchRecovery::keep()
{
    QFETCH(int, mib);
    QFETCH(QString, part);
    Document *doc = openInMiddle(page(mib));
    QVERIFY(doc);
    // A keystroke in the middle leaves Scintilla's gap there, as typing does.
    QTest::keyClick(doc, Qt::Key_A);
    QApplication::processEvents();
    const qint64 length = doc->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QByteArray text;
    recoveryTextSnapshot(doc, text);
    QCOMPARE(text.size(), length);
    RecoveryRecord record;
    record.name = doc->path();
    const QString folder = m_dir.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(folder));

    qsizetype size = 0;
    if (part == u"snapshot") {
        // The buffer of the last keep is reused, as the program does.
        QByteArray buffer;
        recoveryTextSnapshot(doc, buffer);
        QBENCHMARK
        {
            recoveryTextSnapshot(doc, buffer);
            size = buffer.size() + qsizetype(doc->selectionStartIndex() > 0);
        }
        QCOMPARE(size, length + 1);
    } else if (part == u"qstring") {
        QBENCHMARK
        {
            size = doc->text().size();
        }
        QVERIFY(size > 0);
    } else {
        QBENCHMARK
        {
            QVERIFY(RecoveryFolders::writeEntry(folder, QStringLiteral("1"), record, text));
        }
        QCOMPARE(QFileInfo(folder + QStringLiteral("/1.txt")).size(), length);
    }
    closeCurrent();
}

void BenchRecovery::longestWait_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<bool>("recovery");
    for (int mib : {8, 50}) {
        QTest::addRow("%d MiB, recovery off", mib) << mib << false;
        QTest::addRow("%d MiB, recovery on", mib) << mib << true;
    }
}

// What a typing user can feel: a keystroke every 20 ms for six seconds in the middle of a freshly opened
// page, with the text kept 200 ms after a pause and at least every second (more often than the program
// does), so the first keep of the document (its buffer made on the writer) and later ones all fall into
// the run. The figure is the longest single turn of the event loop, keystroke or timer, in milliseconds.
void BenchRecovery::longestWait()
{
    QFETCH(int, mib);
    QFETCH(bool, recovery);
    RecoveryCommands &kept = m_window->recovery();
    kept.setEnabled(recovery);
    kept.setDelays(200, 1000);
    Document *doc = openInMiddle(page(mib));
    QVERIFY(doc);
    QTest::keyClick(doc, Qt::Key_A);
    QApplication::processEvents();
    const QString own = kept.ownFolder();

    qint64 longest = 0;
    const auto turn = [&longest](const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        longest = qMax(longest, t.nsecsElapsed());
    };
    QElapsedTimer run;
    run.start();
    int typed = 0;
    while (run.elapsed() < 6000) {
        turn([&] {
            QTest::keyClick(doc, Qt::Key_B);
            QApplication::processEvents();
        });
        ++typed;
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < 20)
            turn([] { QApplication::processEvents(QEventLoop::AllEvents, 5); });
    }
    QVERIFY(typed > 10);
    // With recovery on, the text was really kept during the run.
    QCOMPARE(!QDir(own).entryList({QStringLiteral("*.rec")}, QDir::Files).isEmpty(), recovery);
    QTest::setBenchmarkResult(double(longest) / 1e6, QTest::WalltimeMilliseconds);
    closeCurrent();
    kept.setEnabled(true);
    kept.setDelays(3000, 30000);
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each row opens a 50 MiB page; on a busy machine a function takes longer than Qt Test's five minutes.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    QApplication app(argc, argv);
    BenchRecovery bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_recovery.moc"
