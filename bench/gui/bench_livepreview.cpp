// The live preview in the real main window with the real browser module: from a keystroke in the editor
// to the updated page painted (the page reports its second animation frame after the change, so the
// figure includes the pause the pane waits for typing to stop), for pages of 10 KB, 200 KB and 2 MB; and
// the memory of the whole program (the editor and every browser process it started) after 10 updates
// against after 1,000.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "livepreview.h"
#include "mainwindow.h"
#include "previewinterface.h"
#include "scriptedui.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace pelvo;
using bench::Eol;

namespace {

// Resident memory of a process and all its descendants, in KiB.
qint64 treeResidentKiB(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // The parent is the second field after the command name in parentheses.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children[fields[1].toLongLong()].append(pid);
    }
    qint64 total = 0;
    QList<qint64> todo{root};
    while (!todo.isEmpty()) {
        const qint64 pid = todo.takeLast();
        todo += children.value(pid);
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmRSS:")) total += l.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return total;
}

} // namespace

class BenchLivePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keystrokeToPaint_data();
    void keystrokeToPaint();
    void memoryOverUpdates();

private:
    Document *open(qsizetype chars);
    // One keystroke in the middle of the page, until the page has painted it; the milliseconds taken, or
    // -1 when it never did.
    qint64 typeAndWait(Document *doc);

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
    int m_painted = 0;
};

void BenchLivePreview::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString data = bench::makeQuietDataFolder(m_dir.path());
    QVERIFY(!data.isEmpty());
    qputenv("PELVO_DATA_DIR", data.toUtf8());
    m_window = std::make_unique<TfrmMain>(m_ui, data);
    m_window->resize(1280, 800);
    m_window->show();
    m_window->formShow(nullptr);
}

void BenchLivePreview::cleanupTestCase()
{
    if (m_window) {
        m_window->setAnswerNoToAll(true);
        m_window->close();
        m_window.reset();
    }
}

Document *BenchLivePreview::open(qsizetype chars)
{
    static int opened = 0;
    const QString path = m_dir.filePath(QStringLiteral("elo-%1-%2.html").arg(chars).arg(++opened));
    QFile f(path);
    const QByteArray bytes = bench::pageBytes(bench::htmlPage(chars), true, Eol::CrLf);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    Document *doc = m_window->tabs().ujBetolt(path, 0, NewKind::Open);
    LivePreview &live = m_window->livePreview();
    const int before = m_painted;
    if (!live.view() || live.pane()->isHidden())
        m_window->actions().find(QStringLiteral("aEloElonezet"))->trigger();
    if (!live.view()) return nullptr;
    live.view()->setPaintedHandler([this] { ++m_painted; });
    if (!QTest::qWaitFor([&] { return m_painted > before; }, 60000)) return nullptr;
    return doc;
}

qint64 BenchLivePreview::typeAndWait(Document *doc)
{
    const int before = m_painted;
    QElapsedTimer clock;
    clock.start();
    doc->insertAt(QStringLiteral("x"), doc->lines() / 2, 0);
    if (!QTest::qWaitFor([&] { return m_painted > before; }, 30000)) return -1;
    return clock.elapsed();
}

void BenchLivePreview::keystrokeToPaint_data()
{
    QTest::addColumn<qsizetype>("chars");
    for (qsizetype chars : {qsizetype(10) * 1024, qsizetype(200) * 1024, qsizetype(2) * 1024 * 1024})
        QTest::newRow(qPrintable(bench::sizeLabel(chars))) << chars;
}

void BenchLivePreview::keystrokeToPaint()
{
    QFETCH(qsizetype, chars);
    Document *doc = open(chars);
    QVERIFY(doc);
    QList<qint64> times;
    for (int i = 0; i < 21; ++i) {
        const qint64 ms = typeAndWait(doc);
        QVERIFY(ms >= 0);
        times << ms;
    }
    std::sort(times.begin(), times.end());
    qInfo("%s: median %lld ms, fastest %lld ms, slowest %lld ms over %lld keystrokes",
          qPrintable(bench::sizeLabel(chars)), times[times.size() / 2], times.first(), times.last(),
          qlonglong(times.size()));
    QTest::setBenchmarkResult(qreal(times[times.size() / 2]), QTest::WalltimeMilliseconds);
}

void BenchLivePreview::memoryOverUpdates()
{
    Document *doc = open(10 * 1024);
    QVERIFY(doc);
    const qint64 self = QCoreApplication::applicationPid();
    for (int i = 0; i < 10; ++i)
        QVERIFY(typeAndWait(doc) >= 0);
    const qint64 after10 = treeResidentKiB(self);
    for (int i = 10; i < 1000; ++i)
        QVERIFY(typeAndWait(doc) >= 0);
    const qint64 after1000 = treeResidentKiB(self);
    qInfo("resident memory of the program and its browser processes: %lld KiB after 10 updates, %lld KiB "
          "after 1000 (%+lld KiB)",
          after10, after1000, after1000 - after10);
    QTest::setBenchmarkResult(qreal(after1000 - after10) * 1024, QTest::BytesAllocated);
}

QTEST_MAIN(BenchLivePreview)
#include "bench_livepreview.moc"
