// The test view (F9) in the real main window with the real browser module: the first F9 of a session
// (loading the module and starting the browser engine, then the page) and a warm F9 on and off again
// (writing the test file, loading it, deleting it, back to the editor).

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "mainwindow.h"
#include "scriptedui.h"
#include "settingsrecord.h"
#include "testview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvo;
using bench::Eol;

class BenchTestView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstView();
    void toggle_data();
    void toggle();

private:
    Document *open(qsizetype chars);
    // F9 on, until the page has loaded; false when it never did.
    bool showAndWait();

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
};

void BenchTestView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No tips window and no document of its own: the rows open what they measure.
    const QString data = bench::makeQuietDataFolder(m_dir.path());
    QVERIFY(!data.isEmpty());
    qputenv("PELVO_DATA_DIR", data.toUtf8());
    m_window = std::make_unique<TfrmMain>(m_ui, data);
    m_window->show();
    m_window->formShow(nullptr);
}

void BenchTestView::cleanupTestCase()
{
    if (m_window) {
        m_window->setAnswerNoToAll(true);
        m_window->close();
        m_window.reset();
    }
}

Document *BenchTestView::open(qsizetype chars)
{
    const QString path = m_dir.filePath(QStringLiteral("oldal-%1.html").arg(chars));
    QFile f(path);
    const QByteArray bytes = bench::pageBytes(bench::htmlPage(chars), false, Eol::CrLf);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    return m_window->tabs().ujBetolt(path, 0, NewKind::Open);
}

bool BenchTestView::showAndWait()
{
    QSignalSpy loaded(&m_window->testView(), &TestView::documentComplete);
    m_window->actions().find(QStringLiteral("aTeszt"))->trigger();
    return loaded.wait(60000);
}

void BenchTestView::firstView()
{
    Document *doc = open(40 * 1024);
    bool ok = false;
    QBENCHMARK_ONCE
    {
        ok = showAndWait();
    }
    QVERIFY(ok);
    QVERIFY(m_window->testView().isShowing(doc));
    m_window->actions().find(QStringLiteral("aTeszt"))->trigger();
    QVERIFY(doc->isVisible());
}

void BenchTestView::toggle_data()
{
    QTest::addColumn<qsizetype>("chars");
    for (qsizetype chars : {qsizetype(40) * 1024, qsizetype(1024) * 1024})
        QTest::newRow(qPrintable(bench::sizeLabel(chars))) << chars;
}

void BenchTestView::toggle()
{
    QFETCH(qsizetype, chars);
    Document *doc = open(chars);
    QAction *teszt = m_window->actions().find(QStringLiteral("aTeszt"));
    // The tab's own view exists before the timing starts.
    QVERIFY(showAndWait());
    teszt->trigger();
    bool ok = true;
    QBENCHMARK
    {
        ok = showAndWait() && ok;
        teszt->trigger();
    }
    QVERIFY(ok);
    QVERIFY(doc->isVisible());
    QVERIFY(!QFileInfo::exists(m_window->testView().lastTestFile()));
}

QTEST_MAIN(BenchTestView)
#include "bench_testview.moc"
