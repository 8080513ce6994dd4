// A document's file changed behind the running window by another program: written again, replaced by a
// rename, deleted or only touched; for documents with and without unsaved changes, with the option to
// reload unchanged documents silently on and off. The program's own saves never count as such a change,
// each change is told once, and a save never overwrites a change the user has not been told of.

#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "filewatch.h"
#include "findcontrol.h"
#include "programoptions.h"
#include "settingscommands.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

const QString Original = u"<html>\r\n<p>egy</p>\r\n<p>kettő</p>\r\n<p>három</p>\r\n</html>\r\n"_s;

enum class Outside
{
    Write,      // written in place with new content
    RenameOver, // new content written beside it and renamed over it
    Delete,
    Touch,        // only the time changes
    SameBytes,    // written again with the same bytes
    WriteUtf8,    // written in place as UTF-8 with letters beyond Windows-1250
    WriteLfLines, // written in place with LF line ends
};

// The text the other program leaves in the file.
QString outsideText(Outside how)
{
    switch (how) {
    case Outside::WriteUtf8:
        return u"<p>Zoë ŝ ő</p>\r\n<p>második</p>\r\n"_s;
    case Outside::WriteLfLines:
        return u"<p>egy</p>\n<p>kettő</p>\n<p>új sor</p>\n"_s;
    default:
        return u"<p>más program írta</p>\r\n<p>második</p>\r\n<p>harmadik</p>\r\n"_s;
    }
}

void changeBehind(const QString &path, Outside how)
{
    const QByteArray newBytes =
        how == Outside::WriteUtf8 ? outsideText(how).toUtf8() : toWindows1250(outsideText(how));
    switch (how) {
    case Outside::Write:
    case Outside::WriteUtf8:
    case Outside::WriteLfLines:
        TestEnv::writeFile(path, newBytes);
        break;
    case Outside::RenameOver: {
        TestEnv::writeFile(path + u".new"_s, newBytes);
        std::filesystem::rename(QFile::encodeName(path + u".new"_s).toStdString(),
                                QFile::encodeName(path).toStdString());
        break;
    }
    case Outside::Delete:
        QVERIFY(QFile::remove(path));
        break;
    case Outside::Touch: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        break;
    }
    case Outside::SameBytes:
        TestEnv::writeFile(path, TestEnv::readFile(path));
        break;
    }
}

// Waits until the watcher's own checks have caught up with what happened to the files: a check after the
// watcher reported something or, when it is told of nothing (a file it no longer watches), a second check
// of its own (the poll's) since the call.
bool watcherCaughtUp(FileWatch &watch)
{
    QSignalSpy checks(&watch, &FileWatch::checked);
    return QTest::qWaitFor(
        [&] {
            return checks.size() >= 2 ||
                   std::any_of(checks.cbegin(), checks.cend(),
                               [](const QList<QVariant> &c) { return c.at(0).toBool(); });
        },
        10000);
}

// Text typed by the user, leaving the document changed.
void type(Document *doc, const QString &text)
{
    doc->setFocus();
    doc->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    doc->insert(text);
}

const QString AskReload = u"állományt egy másik program módosította.\r\n\r\nÚjra betöltöd?"_s;
const QString WarnChanged =
    u"állományt egy másik program módosította, a dokumentumban pedig el nem mentett"_s;
const QString ToldDeleted = u"állományt egy másik program törölte vagy átnevezte."_s;
const QString AskOverwrite = u"mióta betöltötted vagy utoljára mentetted.\r\n\r\nFelülírod"_s;

} // namespace

class TestFileWatch : public QObject
{
    Q_OBJECT

private slots:
    void outsideChange_data();
    void outsideChange();
    void ownSaveAsksNothing();
    void reloadIsOneUndoStep();
    void saveAsksBeforeOverwritingAnUntoldChange();
    void keptChangeIsNotAskedAgain();
    void onlyTheChangedTabAsks();
    void noQuestionWhileAModalWindowIsOpen();
    void optionKeptInIniFile();
};

void TestFileWatch::outsideChange_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("typed");    // the document has unsaved changes
    QTest::addColumn<bool>("silent");   // the option: unchanged documents reload without a question
    QTest::addColumn<QString>("asked"); // part of the one question or notice; empty: nothing is asked
    QTest::addColumn<int>("answer");    // to the question
    QTest::addColumn<bool>("reloaded"); // the document holds the file's new text
    QTest::addColumn<bool>("modified"); // afterwards

    const int w = int(Outside::Write), r = int(Outside::RenameOver), d = int(Outside::Delete);
    QTest::newRow("written, unchanged: Yes reloads")
        << w << false << false << AskReload << int(Yes) << true << false;
    QTest::newRow("written, unchanged: No keeps")
        << w << false << false << AskReload << int(No) << false << false;
    QTest::newRow("written, unchanged, option on") << w << false << true << QString() << 0 << true << false;
    QTest::newRow("renamed over, unchanged: Yes")
        << r << false << false << AskReload << int(Yes) << true << false;
    QTest::newRow("renamed over, option on") << r << false << true << QString() << 0 << true << false;
    QTest::newRow("written, changed: Yes reloads")
        << w << true << false << WarnChanged << int(Yes) << true << false;
    QTest::newRow("written, changed: No keeps")
        << w << true << false << WarnChanged << int(No) << false << true;
    QTest::newRow("written, changed, option on asks")
        << w << true << true << WarnChanged << int(No) << false << true;
    QTest::newRow("renamed over, changed") << r << true << false << WarnChanged << int(Yes) << true << false;
    QTest::newRow("deleted, unchanged") << d << false << false << ToldDeleted << int(Ok) << false << true;
    QTest::newRow("deleted, option on") << d << false << true << ToldDeleted << int(Ok) << false << true;
    QTest::newRow("deleted, changed") << d << true << false << ToldDeleted << int(Ok) << false << true;
    QTest::newRow("touched") << int(Outside::Touch) << false << false << QString() << 0 << false << false;
    QTest::newRow("touched, changed")
        << int(Outside::Touch) << true << false << QString() << 0 << false << true;
    QTest::newRow("same bytes, option on")
        << int(Outside::SameBytes) << false << true << QString() << 0 << false << false;
    QTest::newRow("same bytes, changed")
        << int(Outside::SameBytes) << true << false << QString() << 0 << false << true;
    QTest::newRow("UTF-8 text: read as UTF-8")
        << int(Outside::WriteUtf8) << false << true << QString() << 0 << true << false;
    QTest::newRow("LF line ends kept")
        << int(Outside::WriteLfLines) << false << false << AskReload << int(Yes) << true << false;
}

void TestFileWatch::outsideChange()
{
    QFETCH(int, how);
    QFETCH(bool, typed);
    QFETCH(bool, silent);
    QFETCH(QString, asked);
    QFETCH(int, answer);
    QFETCH(bool, reloaded);
    QFETCH(bool, modified);
    const auto outside = Outside(how);

    TestEnv env;
    TfrmMain &main = env.start();
    main.options().reloadUnchangedWithoutAsking = silent;
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    const QString path = doc->path();
    if (typed) type(doc, u"<p>gépelt</p>"_s);
    const QString before = doc->text();
    doc->setCursorPosition(2, 3); // the caret's line stays across a reload

    if (!asked.isEmpty() && answer != Ok) env.ui.answers << Button(answer);
    changeBehind(path, outside);
    if (QTest::currentTestFailed()) return;
    if (asked.isEmpty()) {
        // Wait for what the watcher reports, then for a check of its own.
        if (reloaded) QTRY_VERIFY(doc->text() != before);
        main.fileWatch().checkNow();
        QCOMPARE(env.ui.takeTexts(), QStringList());
    } else {
        QTRY_COMPARE(env.ui.messages.size(), 1);
        QVERIFY2(env.ui.messages[0].text.contains(asked), qPrintable(env.ui.messages[0].text));
        QVERIFY(env.ui.messages[0].text.contains(QDir::toNativeSeparators(path)));
    }

    const QString expectedText = reloaded ? outsideText(outside) : before;
    QCOMPARE(doc->text(), convertLineEnds(expectedText, doc->format().lineEnd));
    QCOMPARE(doc->isModified(), modified);
    QCOMPARE(main.statusPanel(1), modified ? u"Módosult"_s : QString());
    if (reloaded) {
        QCOMPARE(doc->caretLine(), 3);
        // The file's own encoding and line ends were detected again: saving writes its bytes back.
        QCOMPARE(doc->format().isUtf8(), outside == Outside::WriteUtf8);
        QCOMPARE(doc->format().lineEnd, outside == Outside::WriteLfLines ? LineEnd::Lf : LineEnd::CrLf);
        const QByteArray onDisk = TestEnv::readFile(path);
        doc->setModified(true);
        env.trigger("aMentes");
        QCOMPARE(TestEnv::readFile(path), onDisk);
    }

    // Told once: neither another check nor coming back to the window or the tab tells it again.
    main.fileWatch().checkNow();
    env.trigger("aUjUres");
    main.tabs().page()->setCurrentIndex(0);
    main.fileWatch().checkNow();
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    QCOMPARE(env.ui.messages.size(), asked.isEmpty() ? 0 : 1);
    // The text of a deleted file stays until it is saved; a file renamed over the old one is watched again.
    if (outside == Outside::Delete)
        QVERIFY(!QFile::exists(path));
    else
        QTRY_VERIFY(main.fileWatch().watchedFiles().contains(path));
}

void TestFileWatch::ownSaveAsksNothing()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    for (int i = 0; i < 3; ++i) {
        type(doc, u"x"_s);
        env.trigger("aMentes");
        QVERIFY(!doc->isModified());
        main.fileWatch().checkNow(); // at once, before the watcher has reported the write
    }
    // Saved under another name: that file is the document's now, and its own writes do not count either.
    env.ui.fileAnswers.enqueue({{env.userPath(u"masik.html"_s)}, 1});
    env.trigger("aMentesMaskent");
    type(doc, u"y"_s);
    env.trigger("aMentes");
    main.fileWatch().checkNow();
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    QCOMPARE(env.ui.takeTexts(), QStringList());
    // The old file is no longer the document's.
    changeBehind(env.userPath(u"doc.html"_s), Outside::Write);
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.takeTexts(), QStringList());
}

void TestFileWatch::reloadIsOneUndoStep()
{
    TestEnv env;
    env.start();
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    type(doc, u"<p>gépelt</p>"_s);
    const QString typed = doc->text();
    env.ui.answers << Yes;
    changeBehind(doc->path(), Outside::Write);
    QTRY_COMPARE(env.ui.messages.size(), 1);
    QCOMPARE(doc->text(), outsideText(Outside::Write));
    QVERIFY(!doc->isModified());
    // The typed text comes back with one undo, as a change to be saved.
    env.trigger("aVissza");
    QCOMPARE(doc->text(), typed);
    QVERIFY(doc->isModified());
    env.trigger("aMegis");
    QCOMPARE(doc->text(), outsideText(Outside::Write));
    QVERIFY(!doc->isModified());
}

void TestFileWatch::saveAsksBeforeOverwritingAnUntoldChange()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    const QString path = doc->path();
    type(doc, u"<p>gépelt</p>"_s);
    // Saved before the watcher has said anything.
    changeBehind(path, Outside::Write);
    const QByteArray theirs = TestEnv::readFile(path);
    env.ui.answers << No;
    env.trigger("aMentes");
    QCOMPARE(env.ui.messages.size(), 1);
    QVERIFY2(env.ui.messages[0].text.contains(AskOverwrite), qPrintable(env.ui.messages[0].text));
    QCOMPARE(TestEnv::readFile(path), theirs);
    QVERIFY(doc->isModified());
    // The same change is not told again by the watcher...
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 1);
    // ...but every save asks before writing over it.
    env.ui.answers << Yes;
    env.trigger("aMentes");
    QCOMPARE(env.ui.messages.size(), 2);
    QVERIFY(env.ui.messages[1].text.contains(AskOverwrite));
    QCOMPARE(TestEnv::readFile(path), toWindows1250(doc->text()));
    QVERIFY(!doc->isModified());
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 2);
}

void TestFileWatch::keptChangeIsNotAskedAgain()
{
    // Told of the change and keeping the text, the user's next save writes without another question.
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    const QString path = doc->path();
    type(doc, u"<p>gépelt</p>"_s);
    env.ui.answers << No;
    changeBehind(path, Outside::Write);
    QTRY_COMPARE(env.ui.messages.size(), 1);
    env.trigger("aMentes");
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(TestEnv::readFile(path), toWindows1250(doc->text()));
    // A later change is a new one.
    env.ui.answers << Yes;
    changeBehind(path, Outside::RenameOver);
    QTRY_COMPARE(env.ui.messages.size(), 2);
    QVERIFY(env.ui.messages[1].text.contains(AskReload));
    QCOMPARE(doc->text(), outsideText(Outside::RenameOver));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 2);
}

void TestFileWatch::onlyTheChangedTabAsks()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *first = env.openActive(Original, u"a.html"_s);
    Document *second = env.openActive(Original, u"b.html"_s);
    QVERIFY(first && second);
    QCOMPARE(main.currentDocument(), second);
    // The other tab's file: asked only when that tab is shown.
    changeBehind(first->path(), Outside::Write);
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 0);
    env.ui.answers << Yes;
    main.tabs().page()->setCurrentIndex(0);
    QTRY_COMPARE(env.ui.messages.size(), 1);
    QVERIFY(env.ui.messages[0].text.contains(QDir::toNativeSeparators(first->path())));
    QCOMPARE(first->text(), outsideText(Outside::Write));
    QCOMPARE(second->text(), Original);
    // Going back and forth asks nothing more.
    main.tabs().page()->setCurrentIndex(1);
    main.tabs().page()->setCurrentIndex(0);
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 1);
}

void TestFileWatch::noQuestionWhileAModalWindowIsOpen()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Original);
    QVERIFY(doc);
    auto *modal = new QDialog(&main);
    modal->setAttribute(Qt::WA_DeleteOnClose);
    modal->setModal(true);
    modal->show();
    QVERIFY(QTest::qWaitForWindowExposed(modal));
    changeBehind(doc->path(), Outside::Write);
    QVERIFY(watcherCaughtUp(main.fileWatch()));
    main.fileWatch().checkNow();
    QCOMPARE(env.ui.messages.size(), 0);
    QCOMPARE(doc->text(), Original);
    env.ui.answers << Yes;
    modal->close();
    main.activateWindow(); // as the window manager does when the dialog goes
    QTRY_COMPARE(env.ui.messages.size(), 1);
    QCOMPARE(doc->text(), outsideText(Outside::Write));
}

void TestFileWatch::optionKeptInIniFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(env.openActive(Original));
    QVERIFY(!main.options().reloadUnchangedWithoutAsking);
    env.trigger("Action7");
    QWidget *page = &main.settingsCommands().page();
    auto *box = findControl<QCheckBox>(page, "cUjratoltes");
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    QTest::mouseClick(findControl<QPushButton>(page, "Panel25"), Qt::LeftButton);
    QVERIFY(main.options().reloadUnchangedWithoutAsking);
    QVERIFY(ProgramOptions::load(env.dataFolder() + u"Adatok/html-pelvo.ini"_s).reloadUnchangedWithoutAsking);
    // Read at the next start, and shown ticked.
    TfrmMain &again = env.start();
    QVERIFY(again.options().reloadUnchangedWithoutAsking);
    QVERIFY(env.openActive(Original));
    env.trigger("Action7");
    QVERIFY(findControl<QCheckBox>(&again.settingsCommands().page(), "cUjratoltes")->isChecked());
}

QTEST_MAIN(TestFileWatch)
#include "tst_filewatch.moc"
