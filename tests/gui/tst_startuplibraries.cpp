// What a start to an empty, idle window loads: the libraries only a later action needs (the mail
// sending with libcurl, the browser engine of the test view) stay unloaded. The dynamic loader's own
// trace (LD_DEBUG=libs) of the real program's whole run names every library it maps, also those the
// program loads itself as modules.

#include "programprocess.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestStartupLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notLoadedAtStart_data();
    void notLoadedAtStart();

private:
    QString m_trace; // the loader's trace of one start to an idle window and out
};

void TestStartupLibraries::initTestCase()
{
    ProgramProcess program;
    program.setVariable(u"PELVO_EXIT_WHEN_IDLE"_s, u"1"_s);
    program.setVariable(u"LD_DEBUG"_s, u"libs"_s);
    QVERIFY2(program.run(), qPrintable(program.errorString()));
    QVERIFY(program.finish(120000));
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    m_trace = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(output.contains(u"idle after "_s), qPrintable(output));
    QCOMPARE(program.exitCode(), 0);
    // The trace is there and covers the window module, which the launcher loads itself.
    QVERIFY2(m_trace.contains(u"libpelvo_gui.so"_s), qPrintable(m_trace.left(2000)));
}

void TestStartupLibraries::notLoadedAtStart_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("mail module") << u"libpelvo_mail.so"_s;
    QTest::newRow("libcurl") << u"libcurl"_s;
    QTest::newRow("preview module") << u"libpelvo_preview.so"_s;
    QTest::newRow("browser engine") << u"libQt6WebEngineCore"_s;
}

void TestStartupLibraries::notLoadedAtStart()
{
    QFETCH(QString, library);
    for (const QStringView line : QStringView(m_trace).split(u'\n'))
        QVERIFY2(!line.contains(library), qPrintable(line.toString()));
}

QTEST_GUILESS_MAIN(TestStartupLibraries)
#include "tst_startuplibraries.moc"
