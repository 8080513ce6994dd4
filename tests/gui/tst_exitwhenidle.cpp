// The benchmark mode (PELVO_EXIT_WHEN_IDLE=1) runs the whole program to its end without a user: every
// question it meets is answered as Escape would answer it, without a box, from start-up to the close.

#include "listfile.h"
#include "programprocess.h"
#include "seams.h"
#include "settingsrecord.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks the answers first inside the test process and then in a started program. The in-process
// tests call QtUserInterface directly, with a queued one-shot timer standing in for the user: it
// closes and counts a box that appears while the call is running. The last test prepares a
// temporary data folder with settings, an optional list file and an optional argument, runs the
// program on it, and judges the run by its exit, its output and the rewritten settings file. No
// state is shared between the tests.
class TestExitWhenIdle : public QObject
{
    Q_OBJECT

private slots:
    void unattendedAnswersAsEscape_data();
    void unattendedAnswersAsEscape();
    void unattendedChoosesNothing();
    void endsByItself_data();
    void endsByItself();
};

void TestExitWhenIdle::unattendedAnswersAsEscape_data()
{
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<unsigned>("answer");

    // The expected answer is Cancel where it is offered, otherwise No, otherwise the single
    // button: Yes | No gives No, and adding Cancel changes that to Cancel.
    QTest::newRow("OK") << unsigned(Ok) << unsigned(Ok);
    QTest::newRow("Yes, No") << unsigned(Yes | No) << unsigned(No);
    QTest::newRow("Yes, No, Cancel") << unsigned(Yes | No | Cancel) << unsigned(Cancel);
    QTest::newRow("OK, Cancel") << unsigned(Ok | Cancel) << unsigned(Cancel);
}

void TestExitWhenIdle::unattendedAnswersAsEscape()
{
    QFETCH(unsigned, buttons);
    QFETCH(unsigned, answer);

    // A user pressing Escape on the real box...
    QtUserInterface attended;
    QObject guard;
    // The timer has to be queued before message(), which does not return until the box is closed;
    // the key press arrives from the event loop running inside that call.
    QTimer::singleShot(0, &guard, [] {
        if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(unsigned(attended.message(nullptr, MsgKind::Confirmation, u"Mented?"_s, buttons)), answer);

    // ...and the unattended interface, which shows nothing: a box would be closed here and counted.
    QtUserInterface unattended;
    unattended.setUnattended(true);
    int shown = 0;
    // If message() returns without running an event loop, this timer stays pending, shown stays 0,
    // and the timer is dropped when guard is destroyed.
    QTimer::singleShot(0, &guard, [&shown] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            ++shown;
            box->close();
        }
    });
    QCOMPARE(unsigned(unattended.message(nullptr, MsgKind::Confirmation, u"Mented?"_s, buttons)), answer);
    QCOMPARE(shown, 0);
}

void TestExitWhenIdle::unattendedChoosesNothing()
{
    QtUserInterface ui;
    ui.setUnattended(true);
    QObject guard;
    int shown = 0;
    // A one-shot timer serves a single chooser, so closeAny() is called again before the next one.
    const auto closeAny = [&] {
        QTimer::singleShot(0, &guard, [&shown] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                ++shown;
                dialog->close();
            }
        });
    };
    FileDialogRequest request;
    request.filters = u"Minden állomány|*.*"_s;
    closeAny();
    QVERIFY(ui.openFiles(nullptr, request).files.isEmpty());
    closeAny();
    QVERIFY(ui.saveFile(nullptr, request).files.isEmpty());
    closeAny();
    // The result must hold no value at all: handing back the red that was passed in would count as
    // a choice.
    QVERIFY(!ui.chooseColor(nullptr, Qt::red));
    closeAny();
    QVERIFY(!ui.chooseFont(nullptr, QFont()));
    QCOMPARE(shown, 0);
}

void TestExitWhenIdle::endsByItself_data()
{
    QTest::addColumn<int>("startupMode");
    QTest::addColumn<bool>("restoreMissing");
    QTest::addColumn<bool>("argumentMissing");

    QTest::newRow("restored file missing") << 0 << true << false;
    QTest::newRow("argument file missing") << 4 << false << true;
    QTest::newRow("unsaved new document at the close") << 1 << false << false;
}

void TestExitWhenIdle::endsByItself()
{
    QFETCH(int, startupMode);
    QFETCH(bool, restoreMissing);
    QFETCH(bool, argumentMissing);

    QTemporaryDir data;
    const QString adatok = data.path() + u"/Adatok/"_s;
    QVERIFY(QDir().mkpath(adatok));
    SettingsRecord settings = SettingsRecord::defaults();
    settings.startupMode = quint8(startupMode);
    QVERIFY(settings.save(adatok + u"beallitasok.cfg"_s));
    if (restoreMissing) QVERIFY(writeListFile(adatok + u"betoltott.txt"_s, {u"12/nincs/ilyen.html"_s}));

    ProgramProcess program(data.path());
    program.setVariable(u"PELVO_EXIT_WHEN_IDLE"_s, u"1"_s);
    // With both channels merged, the search for "idle after" and the failure messages see standard
    // error as well as standard output.
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments =
        argumentMissing ? QStringList{program.scratchFolder() + u"/nincs.html"_s} : QStringList();
    // Dated back: a settings file written at the close is newer than this one.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    {
        // The inner block closes the file before the program starts. ReadWrite keeps the contents,
        // and setFileTime() needs the file open.
        QFile settingsFile(adatok + u"beallitasok.cfg"_s);
        QVERIFY(settingsFile.open(QIODevice::ReadWrite));
        QVERIFY(settingsFile.setFileTime(before, QFileDevice::FileModificationTime));
    }

    QVERIFY2(program.run(arguments), qPrintable(program.errorString()));
    // The output is read before the verdict, so that a run that hangs still shows how far it came.
    const bool ended = program.finish(60000);
    const QString output = QString::fromLocal8Bit(program.readAll());
    QVERIFY2(ended, qPrintable(u"still running after a minute, waiting on a question?\n"_s + output));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(u"idle after "_s), qPrintable(output));
    // The normal close ran to its end: the settings were written again.
    QVERIFY(QFileInfo(adatok + u"beallitasok.cfg"_s).lastModified() > before.addSecs(1));
}

QTEST_MAIN(TestExitWhenIdle)
#include "tst_exitwhenidle.moc"
