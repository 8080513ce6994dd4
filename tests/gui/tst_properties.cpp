// "Tulajdonságok" in the real window: the questions for an unsaved and for a changed document, what the
// page shows of a file, and that its write protection is the file's write bits, set without touching the
// file otherwise and agreeing with the save path's read-only question.

#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace pelvo;

namespace {

// The tests compare these questions whole, so wording, punctuation and the \r\n line breaks all
// have to match what the program shows.
const QString UnsavedQuestion = QStringLiteral("Csak mentett állománynak tudom lekérni az adatait!\r\n"
                                               "Szeretnéd most menteni az állományt?");
const QString ChangedQuestion =
    QStringLiteral("A dokumentumon változások történtek, és az így lekért dokumentum tulajdonságok\r\n"
                   "nem a valós értékeket mutathatják, ezért ajánlott menteni az állományt.\r\n\r\n"
                   "Mented most az állomány legutóbbi módosításait?");

// The mask drops the file type, so a regular file's 0100644 comes back as 0644. A failed stat
// gives 07777, which none of the tests expects, so a file that has vanished fails the comparison
// instead of passing as some mode.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Returns null while the dialog window is hidden. The tests therefore check the window or the
// pointer first, and only then look up controls on the page.
QWidget *propertiesPage(TfrmMain &main)
{
    TfBeker &beker = main.beker();
    return beker.isVisible() ? findControl<QWidget>(&beker, "pTulaj") : nullptr;
}

} // namespace

// Each test starts its own TestEnv and queues the answers before it triggers the action, because
// the questions are asked while the action runs.
class TestProperties : public QObject
{
    Q_OBJECT
private slots:
    void unsavedDocument_data();
    void unsavedDocument();
    void changedDocument_data();
    void changedDocument();
    void pageShowsTheFile();
    void writeProtection_data();
    void writeProtection();
    void cancelChangesNothing();
};

void TestProperties::unsavedDocument_data()
{
    // The answer travels as a plain int and is turned back into a Button in the test. The type
    // named in QFETCH must be the type of the column.
    QTest::addColumn<int>("answer");
    QTest::newRow("save") << int(Yes);
    QTest::newRow("do not save") << int(No);
}

// Neither answer may open the page. "No" stops at the question, while "Yes" goes on to the save
// dialog, which is cancelled, so the document still has no file to describe.
void TestProperties::unsavedDocument()
{
    QFETCH(int, answer);
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("aUjHtml");
    QVERIFY(env.enabled("aTulajdonsagok"));
    env.ui.answers.enqueue(Button(answer));
    // Yes saves: the save dialog comes (and is cancelled here).
    if (answer == Yes) env.ui.fileAnswers.enqueue(FileDialogAnswer{});
    env.trigger("aTulajdonsagok");
    // The count comes first because first() on an empty list is not allowed; a failed QCOMPARE
    // leaves the test before it gets there.
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Information);
    QCOMPARE(env.ui.messages.first().text, UnsavedQuestion);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No));
    QCOMPARE(env.ui.fileRequests.size(), answer == Yes ? 1 : 0);
    QVERIFY(!main.beker().isVisible());
}

void TestProperties::changedDocument_data()
{
    // Saving and showing are separate outcomes. "Yes" saves but does not open the page, "No" opens
    // it over the unsaved text, and "Cancel" does neither.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Yes saves and stops") << int(Yes) << true << false;
    QTest::newRow("No shows the page") << int(No) << false << true;
    QTest::newRow("Cancel stops") << int(Cancel) << false << false;
}

void TestProperties::changedDocument()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, shown);
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(QStringLiteral("<p></p>"));
    QVERIFY(doc);
    // The caret is at the start after opening, so the text becomes "uj <p></p>", which is what the
    // file must hold after "Yes".
    doc->insert(QStringLiteral("uj "));
    QVERIFY(doc->isModified());
    env.ui.answers.enqueue(Button(answer));
    env.trigger("aTulajdonsagok");
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Information);
    QCOMPARE(env.ui.messages.first().text, ChangedQuestion);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No | Cancel));
    QCOMPARE(!doc->isModified(), saved);
    // Reading the file back shows that a save really wrote the text, and that "No" and "Cancel"
    // left the old bytes, which the modified flag alone could not prove.
    QCOMPARE(TestEnv::readFile(env.userPath(QStringLiteral("doc.html"))),
             saved ? QByteArray("uj <p></p>") : QByteArray("<p></p>"));
    QCOMPARE(main.beker().isVisible(), shown);
    if (shown) QVERIFY(propertiesPage(main)->isVisible());
}

void TestProperties::pageShowsTheFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("nagy.html"));
    // Seven digits make the size label show two thousands separators.
    TestEnv::writeFile(path, QByteArray(1234567, 'x'));
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    // Alt+Enter, as the user presses it.
    main.activateWindow();
    // Qt matches a shortcut only in the active window, so without this wait the Alt+Enter below
    // could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(env.html(), Qt::Key_Return, Qt::AltModifier);
    QWidget *page = propertiesPage(main);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), QStringLiteral("A dokumentum tulajdonságai"));
    QCOMPARE(findControl<QLabel>(page, "lFizikaiMEret")->text(), QStringLiteral("1.234.567 bájt"));
    auto *name = findControl<QLineEdit>(page, "eAllomanyNev");
    QCOMPARE(name->text(), path);
    // With the cursor behind the last character, a path too long for the field shows its end,
    // where the file name is.
    QCOMPARE(name->cursorPosition(), int(path.size()));
    QVERIFY(!findControl<QCheckBox>(page, "cIrasvedett")->isChecked());
    QVERIFY(findControl<QCheckBox>(page, "cIrasvedett")->isEnabled());
    // Hidden and archive cannot be set here, and say why.
    for (const char *box : {"cRejtett", "cArchivalando"}) {
        QCheckBox *check = findControl<QCheckBox>(page, box);
        QVERIFY(!check->isEnabled());
        QVERIFY(!check->toolTip().isEmpty());
    }
    QVERIFY(env.ui.messages.isEmpty());
}

void TestProperties::writeProtection_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<uint>("after");
    // Unticking adds the owner's write bit alone: 0444 becomes 0644, not 0666. Ticking takes the
    // write bit from everyone: 0664 becomes 0444. The last row confirms without a change and must
    // leave the mode as it was.
    QTest::newRow("unticking makes it writable") << 0444u << false << 0644u;
    QTest::newRow("ticking protects it") << 0664u << true << 0444u;
    QTest::newRow("left ticked") << 0444u << true << 0444u;
}

void TestProperties::writeProtection()
{
    QFETCH(uint, before);
    QFETCH(bool, ticked);
    QFETCH(uint, after);
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("lap.html"));
    TestEnv::writeFile(path, "<p>lap</p>");
    // The mode is set after the content is written, since an ordinary user could not write to the
    // file once it is 0444.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), before) == 0);
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    env.trigger("aTulajdonsagok");
    QWidget *page = propertiesPage(main);
    QVERIFY(page);
    auto *box = findControl<QCheckBox>(page, "cIrasvedett");
    // The box follows the owner's write bit: 0444 & 0200 is 0, so it is ticked; 0664 & 0200 is not
    // 0, so it is not.
    QCOMPARE(box->isChecked(), !(before & 0200));
    box->setChecked(ticked);
    QTest::mouseClick(findControl<QPushButton>(page, "Panel75"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(uint(modeOf(path)), after);
    QCOMPARE(TestEnv::readFile(path), QByteArray("<p>lap</p>"));
    // Hidden files are listed too, so a temporary or backup file left beside the page would fail
    // the test.
    QCOMPARE(QDir(env.userPath(QString())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("lap.html")});

    // The save path sees the same protection: it asks before writing a protected file only.
    doc->insert(QStringLiteral("x"));
    if (ticked) env.ui.answers.enqueue(No);
    env.trigger("aMentes");
    // The messages are read here for the first time, so a question raised earlier by the
    // properties page would be counted as well.
    QCOMPARE(env.ui.takeTexts().size(), ticked ? 1 : 0);
    // "No" refuses the write and the document stays modified; a writable file is saved without a
    // question.
    QCOMPARE(doc->isModified(), ticked);
}

void TestProperties::cancelChangesNothing()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("lap.html"));
    TestEnv::writeFile(path, "<p>lap</p>");
    // Starting from 0444 gives the cancel something to undo: confirming the same unticked box
    // would make the file 0644.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    env.trigger("aTulajdonsagok");
    QWidget *page = propertiesPage(main);
    QVERIFY(page);
    findControl<QCheckBox>(page, "cIrasvedett")->setChecked(false);
    QTest::mouseClick(findControl<QPushButton>(page, "Panel78"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(uint(modeOf(path)), 0444u);
}

// The macro creates the QApplication that widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
