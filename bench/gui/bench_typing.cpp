// One keystroke in the real main window: the editor's insertion, every handler that follows a change
// (status bar, action states) and the repaint. The latency a user feels while typing in a large page.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "mainwindow.h"
#include "quietwindow.h"
#include "scriptedui.h"
#include "settingsrecord.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvo;
using bench::Eol;

class BenchTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keystroke_data();
    void keystroke();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
};

QString BenchTyping::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void BenchTyping::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = bench::startQuietWindow(m_ui, m_dir.path());
    QVERIFY(m_window);
}

void BenchTyping::cleanupTestCase()
{
    // The typed documents are modified; drop them without the closing questions.
    m_window.reset();
}

void BenchTyping::keystroke_data()
{
    QTest::addColumn<QString>("path");

    const QString small = bench::htmlPage(40 * 1024);
    const QString large = bench::htmlPage(8 * 1024 * 1024);
    QTest::newRow("40 KiB windows-1250 CR LF")
        << writeFile(QStringLiteral("small.html"), bench::pageBytes(small, false, Eol::CrLf));
    QTest::newRow("8 MiB windows-1250 CR LF")
        << writeFile(QStringLiteral("large.html"), bench::pageBytes(large, false, Eol::CrLf));
    QTest::newRow("8 MiB UTF-8 LF") << writeFile(QStringLiteral("large-lf.html"),
                                                 bench::pageBytes(large, true, Eol::Lf));
}

void BenchTyping::keystroke()
{
    QFETCH(QString, path);

    DocumentTabs &tabs = m_window->tabs();
    Document *doc = tabs.ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    // Typing in the middle of the page: positions after the caret all move.
    doc->setSelectionStartIndex(doc->textLengthChars() / 2);
    doc->ensureCursorVisible();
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

    tabs.removeTab(tabs.page()->currentIndex());
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchTyping bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_typing.moc"
