// The GUI tests' own support must fail loudly: a missing control or an unplanned question has to fail the
// test that met it (with a message naming what was missing or asked), never crash the run nor pass.
// Each case runs one deliberately faulty test function in a child process of this executable and reads
// its verdict.

#include "findcontrol.h"
#include "scriptedui.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Runs one executable in two roles, chosen in main by whether this environment variable is set.
// Without it, TestTestSupport runs: each row of verdict_data names a FaultyTests function, and
// verdict starts the same executable again with the variable set and that name as its argument.
// The child's exit code and printed output are then compared with the row. A slot's name and its
// row must therefore change together.
const char FaultyRun[] = "PELVO_FAULTY_TEST_RUN";

// A dialog page with one named field.
struct Page
{
    Page()
    {
        root.setObjectName(u"pKepBeker"_s);
        field->setObjectName(u"eWidth"_s);
    }
    // Must stay declared before field, whose initializer passes root as the parent. Being the
    // parent, root also deletes the line edit when the page goes.
    QWidget root;
    QLineEdit *field = new QLineEdit(&root);
};

} // namespace

// The faulty tests: each meets one fault and would go on as a careless test does.
class FaultyTests : public QObject
{
    Q_OBJECT

private slots:
    void presentControl()
    {
        Page page;
        findControl<QLineEdit>(&page.root, "eWidth")->setText(u"10"_s);
        QCOMPARE(page.field->text(), u"10"_s);
    }
    void missingControl()
    {
        Page page;
        findControl<QLineEdit>(&page.root, "eHeight")->setText(u"10"_s);
    }
    void controlOfAnotherType()
    {
        Page page;
        // The name matches and only the type differs, so the expected message gives the type found
        // as well as the one asked for.
        QVERIFY(findControl<QComboBox>(&page.root, "eWidth")->currentText().isEmpty());
    }
    void noWindow() { findControl<QLineEdit>(nullptr, "eWidth")->clear(); }
    void notice()
    {
        ScriptedUi ui;
        // A notice offering only Ok needs nothing queued: the row expects this function to pass,
        // with the text kept for takeTexts.
        QCOMPARE(ui.message(nullptr, MsgKind::Error, u"Hibás szám!"_s, Ok), Ok);
        QCOMPARE(ui.takeTexts(), QStringList{u"Hibás szám!"_s});
    }
    void scriptedQuestion()
    {
        ScriptedUi ui;
        ui.answers.enqueue(No);
        QCOMPARE(ui.message(nullptr, MsgKind::Confirmation, u"Mented?"_s, Yes | No | Cancel), No);
    }
    void unscriptedQuestion()
    {
        ScriptedUi ui;
        QCOMPARE(ui.message(nullptr, MsgKind::Confirmation, u"Mented?"_s, Yes | No | Cancel), Cancel);
    }
    void answerNotOffered()
    {
        ScriptedUi ui;
        ui.answers.enqueue(Cancel);
        // The result is not checked here, so the failure the row expects has to come from the
        // ScriptedUi itself.
        ui.message(nullptr, MsgKind::Warning, u"Felülírod?"_s, Yes | No);
    }
    void unscriptedOpenDialog()
    {
        ScriptedUi ui;
        QVERIFY(ui.openFiles(nullptr, {u"Megnyitás"_s, {}, {}, {}, 1, false}).files.isEmpty());
    }
    void unscriptedSaveDialog()
    {
        ScriptedUi ui;
        ui.saveFile(nullptr, {u"Mentés másként"_s, {}, {}, {}, 1, false});
    }
    void unscriptedColour()
    {
        ScriptedUi ui;
        QVERIFY(!ui.chooseColor(nullptr, QColor(255, 0, 0)));
    }
    void unscriptedFont()
    {
        ScriptedUi ui;
        ui.chooseFont(nullptr, QFont(u"Arial"_s));
    }
    // Nothing is asked after the three answers are queued, so what is left can only be noticed
    // when ui is destroyed at the end of the function.
    void answersLeft()
    {
        ScriptedUi ui;
        ui.answers.enqueue(Yes);
        ui.fileAnswers.enqueue({{u"/tmp/a.html"_s}, 2});
        ui.colorAnswers.enqueue(std::nullopt);
    }
    void answersLeftAfterAnEarlierFailure()
    {
        ScriptedUi ui;
        ui.answers.enqueue(Yes);
        // QFAIL returns from the function, so ui is destroyed with Yes still queued and a failure
        // already recorded.
        QFAIL("the test's own failure");
    }
};

class TestTestSupport : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
};

void TestTestSupport::verdict_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("failures"); // the child's exit code: its failed test functions
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QString>("unreported");

    QTest::newRow("found control") << u"presentControl"_s << 0
                                   << QStringList{u"PASS   : FaultyTests::presentControl"_s} << QString();
    QTest::newRow("missing control") << u"missingControl"_s << 1
                                     << QStringList{u"no QLineEdit named eHeight under pKepBeker"_s,
                                                    u"tst_testsupport.cpp("_s}
                                     << QString();
    QTest::newRow("control of another type")
        << u"controlOfAnotherType"_s << 1
        << QStringList{u"eWidth under pKepBeker is a QLineEdit, not a QComboBox"_s} << QString();
    QTest::newRow("no window") << u"noWindow"_s << 1
                               << QStringList{u"no QLineEdit named eWidth: no window to look in"_s}
                               << QString();
    // With an empty list no text is looked for; a normal exit with code 0 is the whole check.
    QTest::newRow("notice") << u"notice"_s << 0 << QStringList{} << QString();
    QTest::newRow("scripted question") << u"scriptedQuestion"_s << 0 << QStringList{} << QString();
    QTest::newRow("unscripted question")
        << u"unscriptedQuestion"_s << 1 << QStringList{u"unscripted question (Yes|No|Cancel): «Mented?»"_s}
        << QString();
    QTest::newRow("answer not offered")
        << u"answerNotOffered"_s << 1
        << QStringList{u"scripted answer Cancel to a question offering Yes|No: «Felülírod?»"_s} << QString();
    QTest::newRow("unscripted open dialog")
        << u"unscriptedOpenDialog"_s << 1 << QStringList{u"unscripted open dialog: «Megnyitás»"_s}
        << QString();
    QTest::newRow("unscripted save dialog")
        << u"unscriptedSaveDialog"_s << 1 << QStringList{u"unscripted save dialog: «Mentés másként»"_s}
        << QString();
    QTest::newRow("unscripted colour")
        << u"unscriptedColour"_s << 1 << QStringList{u"unscripted colour chooser"_s} << QString();
    QTest::newRow("unscripted font") << u"unscriptedFont"_s << 1 << QStringList{u"unscripted font chooser"_s}
                                     << QString();
    // Each kind of leftover has its own wording: the queued Yes, the file with its filter number
    // 2, and the empty colour, which reads as cancelled.
    QTest::newRow("answers left") << u"answersLeft"_s << 1
                                  << QStringList{u"scripted answers never asked for: answer: Yes; "
                                                 "file dialog: /tmp/a.html (filter 2); colour: cancelled"_s}
                                  << QString();
    // The earlier failure is the news; the answers it left behind are not reported on top.
    QTest::newRow("answers left after a failure")
        << u"answersLeftAfterAnEarlierFailure"_s << 1 << QStringList{u"the test's own failure"_s}
        << u"never asked for"_s;
}

void TestTestSupport::verdict()
{
    QFETCH(QString, function);
    QFETCH(int, failures);
    QFETCH(QStringList, reported);
    QFETCH(QString, unreported);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's copy of the environment gets the variable. The value does not matter,
    // because main tests only whether it is set.
    environment.insert(QLatin1String(FaultyRun), u"1"_s);
    child.setProcessEnvironment(environment);
    // Joins standard error to standard output, so the single readAll below gets both.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The argument limits the child to one test function, which keeps its exit code at 0 or 1.
    // Without it all the faulty tests would run and their failures would add up.
    child.start(QCoreApplication::applicationFilePath(), {function});
    // Waits up to a minute; a child that cannot be started or does not end in that time fails the
    // row here.
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());

    // Comes before the exit code check, since that code means nothing after a crash.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(u"crashed:\n"_s + output));
    QVERIFY2(child.exitCode() == failures, qPrintable(output));
    for (const QString &text : reported)
        QVERIFY2(output.contains(text), qPrintable(u"«%1» not reported in:\n%2"_s.arg(text, output)));
    // An empty string is contained in every output, so rows with nothing to rule out have to skip
    // this check.
    if (!unreported.isEmpty()) QVERIFY2(!output.contains(unreported), qPrintable(output));
}

int main(int argc, char **argv)
{
    // Created before the branch because the child needs it too: its tests build widgets.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(FaultyRun)) {
        FaultyTests faulty;
        return QTest::qExec(&faulty, argc, argv);
    }
    TestTestSupport tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_testsupport.moc"
