// Spelling beside typing in a 10 MiB page: the check of one screen that runs when typing or scrolling
// pauses (its words mostly known from the screens before), and the same after an edit at the page's start
// with the screen at its end, where the text before the screen is read again in slices, one per turn of
// the event loop. The longest single call is what a user could feel as a stall.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "mainwindow.h"
#include "quietwindow.h"
#include "scriptedui.h"
#include "spellcommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvo;
using bench::Eol;

class BenchSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screen_data();
    void screen();

private:
    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
    Document *m_doc = nullptr;
};

void BenchSpelling::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = bench::startQuietWindow(m_ui, m_dir.path(), QSize(1200, 900));
    QVERIFY(m_window);
    const QString path = m_dir.filePath(QStringLiteral("large.html"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bench::pageBytes(bench::htmlPage(10 * 1024 * 1024), true, Eol::Lf));
    f.close();
    QSignalSpy checked(&m_window->spelling(), &SpellCommands::checked);
    m_doc = m_window->tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(m_doc);
    QVERIFY(checked.wait(20000)); // the dictionary is loaded
}

void BenchSpelling::cleanupTestCase()
{
    m_window.reset();
}

void BenchSpelling::screen_data()
{
    QTest::addColumn<bool>("editAtStart");
    QTest::newRow("10 MiB, screen in the middle, after typing there") << false;
    QTest::newRow("10 MiB, screen at the end, after an edit at the start") << true;
}

void BenchSpelling::screen()
{
    QFETCH(bool, editAtStart);

    SpellCommands &spelling = m_window->spelling();
    const int lines = m_doc->lines();
    m_doc->setFirstVisibleLine(editAtStart ? lines - 60 : lines / 2);
    while (!spelling.checkVisibleLines(m_doc)) {
    }
    const long middle = m_doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lines / 2 + 5);

    qint64 longest = 0;
    int longestCall = 0;
    int calls = 0;
    int runs = 0;
    QBENCHMARK
    {
        // The edit itself is outside what a user waits for: the check runs after typing pauses.
        m_doc->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT,
                             editAtStart ? 0UL : static_cast<unsigned long>(middle), "a");
        bool done = false;
        for (int call = 0; !done; ++call) {
            QElapsedTimer t;
            t.start();
            done = spelling.checkVisibleLines(m_doc);
            if (t.nsecsElapsed() > longest) {
                longest = t.nsecsElapsed();
                longestCall = call;
            }
            ++calls;
        }
        ++runs;
    }
    qInfo("%s: %d calls per check, longest single call %.2f ms (call %d)", QTest::currentDataTag(),
          calls / std::max(runs, 1), double(longest) / 1e6, longestCall + 1);
    m_doc->undo();
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSpelling bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_spelling.moc"
