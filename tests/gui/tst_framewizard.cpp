// The frame page wizard in the real main window: a layout chosen by clicking its picture, the sizes and
// documents of page 2 with their checks, the options of page 3, the page written into the website and
// opened, the sample, and what closing the dialog resets.

#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "framewizard.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"
#include "websitecommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Compared character by character, CR LF breaks included, by existingTarget and stepsBack, so a
// change in the wizard's wording must be made here too.
const QString Overwrite =
    u"A választott fájl már létezik, ha ilyen néven hozod létre\r\na mostani dokumentumot, "
    u"akkor a régi fájl elvész!\r\nBiztosan ezen a néven kívánod létrehozni a fájlt?"_s;

// Ends in a slash, so the tests append a file name directly; it relies in turn on dataFolder()
// ending in one.
QString website(const TestEnv &env)
{
    return env.dataFolder() + u"Webhelyek/portal/"_s;
}

// The wizard over the website portal, which holds menu.html, fo.html and also.html; null when it did not
// come up.
FrameWizard *openWizard(TestEnv &env)
{
    // The folder has to exist before the files can be written. A second call within one test finds
    // it there and just writes the three pages again.
    QDir().mkpath(website(env));
    for (const char *name : {"menu.html", "fo.html", "also.html"})
        TestEnv::writeFile(website(env) + QLatin1String(name), "<HTML></HTML>\r\n");
    // The page is compared by address, so the wait ends only when the dialog shows this wizard and
    // not another page. Callers have to check for null before using the result.
    env.trigger("aKTunder");
    FrameWizard *page = &env.main().websites().frameWizard();
    if (!QTest::qWaitFor([&] { return env.main().beker().currentPage() == page; })) return nullptr;
    return page;
}

// Looks the control up as a plain QWidget, so pictures, panels, radio buttons and check boxes are
// all reached by object name alone. The press and release are real mouse events and go through the
// control's own handling.
void click(QWidget *root, const char *name)
{
    QTest::mouseClick(findControl<QWidget>(root, name), Qt::LeftButton);
}

// Replaces the whole content through key events, as a user would, and leaves the focus in the
// field. Some tests use setText instead, where the value has to arrive without passing through the
// keyboard.
void type(QWidget *root, const char *name, const QString &text)
{
    auto *edit = findControl<QLineEdit>(root, name);
    edit->setFocus();
    edit->selectAll();
    // Typing over the selection replaces it, but an empty text would send no key at all and leave
    // the old value standing, so the selection is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Page 1 with the name, then the layout's picture.
void toSizes(FrameWizard *page, const QString &name, int layout)
{
    type(page, "eKeretNev", name);
    // Layout 6 clicks "im6". The step reached is left to the caller to check, because the refusal
    // tests come through here as well and expect to stay on page 1.
    click(page, QByteArray("im") + QByteArray::number(layout));
}

} // namespace

// Each test function builds its own TestEnv, so data folder, main window and queued answers are
// not shared between tests or between data rows.
class TestFrameWizard : public QObject
{
    Q_OBJECT

private slots:
    void layoutOneWritten();
    void threeFramesWithOptions();
    void pageOneNames_data();
    void pageOneNames();
    void existingTarget();
    void percentages_data();
    void percentages();
    void documents_data();
    void documents();
    void stepsBack();
    void sampleAndCancel();
    void closingResets();
};

// Goes the whole way with a two-frame layout and no options touched, then checks the result twice:
// the file's bytes against the fixture, and the document that opened from it.
void TestFrameWizard::layoutOneWritten()
{
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), u"Keretlap (Frame) tündér"_s);
    QCOMPARE(page->currentStep(), 1);
    toSizes(page, u"keret"_s, 1);
    QCOMPARE(page->currentStep(), 2);
    // Polled, since the focus may arrive only after the click has returned.
    QTRY_VERIFY(findControl<QLineEdit>(page, "ea")->hasFocus());
    // Two frames: no C fields.
    QVERIFY(!findControl<QLineEdit>(page, "ec")->isVisible());
    QVERIFY(!findControl<QLineEdit>(page, "eFile3")->isVisible());
    type(page, "ea", u"30"_s);
    type(page, "eb", u"70"_s);
    // The answer has to be queued before the click, which opens the file question and consumes it.
    // The full path given here comes back in eFile1 as the bare "menu.html", relative to the
    // website folder.
    env.ui.fileAnswers.enqueue({{website(env) + u"menu.html"_s}, 1});
    click(page, "BitBtn14");
    QCOMPARE(env.ui.fileRequests.last().caption, u"Keretdokumentum kiválasztása"_s);
    QCOMPARE(env.ui.fileRequests.last().filters,
             u"Html webdokumentum (*.html)|*.html|Htm webdokumentum (*.htm)|*.htm"_s);
    // Canonical paths make the comparison independent of a trailing slash or a symbolic link in
    // the path.
    QCOMPARE(QDir(env.ui.fileRequests.last().folder).canonicalPath(), QDir(website(env)).canonicalPath());
    QCOMPARE(findControl<QLineEdit>(page, "eFile1")->text(), u"menu.html"_s);
    QTRY_VERIFY(findControl<QLineEdit>(page, "eFile1Nev")->hasFocus());
    QTest::keyClicks(findControl<QLineEdit>(page, "eFile1Nev"), u"menu"_s);
    type(page, "eFile2", u"fo.html"_s);
    type(page, "eFile2Nev", u"fo"_s);
    // Leaving page 2 runs its checks: 30 + 70 gives 100 and both documents exist, so no message
    // appears.
    click(page, "Panel37");
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(page->currentStep(), 3);
    click(page, "Panel40");

    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    // The name was typed as "keret"; the wizard adds the extension.
    const QString path = website(env) + u"keret.html"_s;
    QCOMPARE(TestEnv::readFile(path),
             TestEnv::readFile(QStringLiteral(PELVO_FIXTURES "/wizard/frame-layout1.html")));
    // Opened as an ordinary HTML document: no line added.
    Document *doc = main.currentDocument();
    QVERIFY(doc);
    QCOMPARE(QFileInfo(doc->path()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(doc->typeCode(), 10000);
    // The file is Windows-1250 on disk, so its bytes are converted before they are compared with
    // the editor's text.
    QCOMPARE(doc->text().toUtf8(), windows1250ToUtf8(TestEnv::readFile(path)));
    QVERIFY(!doc->isModified());
}

// With three frames the sizes are split over nested framesets. In layout 6, A and B (100 and 300)
// become the rows of the first column, and C (200) becomes the second column in "*,200".
void TestFrameWizard::threeFramesWithOptions()
{
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"keret"_s, 6);
    QVERIFY(findControl<QLineEdit>(page, "ec")->isVisible());
    // Switches the unit, so the sizes are written as bare numbers; without this click they carry a
    // percent sign, as the "50%,50%" in sampleAndCancel shows.
    click(page, "rpt");
    type(page, "ea", u"100"_s);
    type(page, "eb", u"300"_s);
    type(page, "ec", u"200"_s);
    type(page, "eFile1", u"menu.html"_s);
    type(page, "eFile2", u"fo.html"_s);
    type(page, "eFile3", u"also.html"_s);
    type(page, "eFile3Nev", u"Also"_s);
    click(page, "Panel37");
    QCOMPARE(page->currentStep(), 3);
    findControl<QComboBox>(page, "cScrolling")->setCurrentIndex(1);
    click(page, "cFrameSpacing");
    click(page, "cFrameBorder");
    // With this text empty the page gets no NOFRAMES part at all, as the expected output below
    // shows.
    findControl<QPlainTextEdit>(page, "mNoframe")->clear();
    click(page, "Panel40");
    QVERIFY(!main.beker().isVisible());
    // The two names left empty on page 2 are still written, as Name="".
    QCOMPARE(
        fromWindows1250(TestEnv::readFile(website(env) + u"keret.html"_s)),
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">\r\n<HTML>\r\n"
        u"<FRAMESET Cols=\"*,200\" FrameBorder=\"1\" FrameSpacing=\"1\" Border=\"1\" Scrolling=\"No\">\r\n"
        u"<FRAMESET Rows=\"100,300\">\r\n<FRAME Name=\"\" Src=\"menu.html\">\r\n"
        u"<FRAME Name=\"\" Src=\"fo.html\">\r\n</FRAMESET>\r\n<FRAMESET Rows=\"100%\">\r\n"
        u"<FRAME Name=\"Also\" Src=\"also.html\">\r\n</FRAMESET>\r\n</FRAMESET>\r\n</HTML>\r\n"_s);
}

// Two refusals are told apart. "keret.html" gets the hint about path and extension, while
// "..\keret", which also holds dots, is reported as invalid because of its path.
void TestFrameWizard::pageOneNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString invalid = u"A megadott állománynév érvénytelen!"_s;
    const QString dotted = u"Add meg a keretdokumentum állománynevét, elérési út és kiterjesztés nélkül!"_s;
    QTest::newRow("empty") << QString() << invalid;
    QTest::newRow("leading blank") << u" keret"_s << invalid;
    QTest::newRow("extension") << u"keret.html"_s << dotted;
    QTest::newRow("up and out") << u"..\\keret"_s << invalid;
    QTest::newRow("slash") << u"al/keret"_s << invalid;
    QTest::newRow("control character") << u"ke\u0001ret"_s << invalid;
}

void TestFrameWizard::pageOneNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    // setText puts the name in exactly as given, so the control character reaches the check too.
    findControl<QLineEdit>(page, "eKeretNev")->setText(name);
    click(page, "im1");
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    QCOMPARE(page->currentStep(), 1);
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QLineEdit>(page, "eKeretNev")->hasFocus());
}

// The name "menu" collides with the menu.html that openWizard writes, so no extra file is needed.
void TestFrameWizard::existingTarget()
{
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    // Queued first, because the question is asked during the click on the picture. No leaves the
    // wizard on page 1.
    env.ui.answers.enqueue(No);
    toSizes(page, u"menu"_s, 1);
    QCOMPARE(env.ui.takeTexts(), QStringList{Overwrite});
    QCOMPARE(page->currentStep(), 1);

    // Open in another tab: refused outright.
    click(page, "Panel38");
    QVERIFY(main.tabs().ujBetolt(website(env) + u"menu.html"_s, 0, NewKind::Open));
    // A second, new tab becomes the active one, so the refusal is shown to cover a file that is
    // loaded but not in front.
    QVERIFY(main.tabs().ujBetolt(QString(), 0, NewKind::Text));
    page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"menu"_s, 1);
    // No answer is queued here, and the list holds this one text: an open file is refused without
    // the overwrite question being asked first.
    QCOMPARE(env.ui.takeTexts(),
             QStringList{u"Ilyen nevű állomány már be van töltve a HTML-pelvó programba!\r\n"
                         u"Zárd be ezt az állományt, vagy válassz másik nevet!"_s});
    QCOMPARE(page->currentStep(), 1);
}

// The sizes are A, B and C as typed; "after" holds A and B once the check has run, and "focused"
// the field the wizard returns to, empty where nothing is refused.
void TestFrameWizard::percentages_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QByteArray>("focused");

    QTest::newRow("1: 30 and 60") << 1 << QStringList{u"30"_s, u"60"_s, QString()}
                                  << u"A százalék összértékeknek 100%-nak kell lennie!"_s
                                  << QStringList{u"30"_s, u"60"_s} << QByteArray("ea");
    // The fields are corrected before they are summed: empty becomes 50 and 150 is cut to 100.
    // Their sum is then 150, so the message still comes, and the corrected values stay visible.
    QTest::newRow("2: empty and 150 become 50 and 100")
        << 2 << QStringList{QString(), u"150"_s, QString()}
        << u"A százalék összértékeknek 100%-nak kell lennie!"_s << QStringList{u"50"_s, u"100"_s}
        << QByteArray("ea");
    // Only B and C count here: 40 + 50 is 90, so the focus goes to B, the first of the pair.
    QTest::newRow("5: B and C") << 5 << QStringList{u"30"_s, u"40"_s, u"50"_s}
                                << u"A \"B\" és \"C\" százalék összértékeknek 100%-nak kell lennie!"_s
                                << QStringList{u"30"_s, u"40"_s} << QByteArray("eb");
    // A and B give 90; C's 25 plays no part.
    QTest::newRow("7: A and B") << 7 << QStringList{u"50"_s, u"40"_s, u"25"_s}
                                << u"Az \"A\" és \"B\" százalék összértékeknek 100%-nak kell lennie!"_s
                                << QStringList{u"50"_s, u"40"_s} << QByteArray("ea");
    // 20 + 20 + 20 is 60, yet the wizard goes on to page 3.
    QTest::newRow("3: no check") << 3 << QStringList{u"20"_s, u"20"_s, u"20"_s} << QString()
                                 << QStringList{u"20"_s, u"20"_s} << QByteArray();
}

void TestFrameWizard::percentages()
{
    QFETCH(int, layout);
    QFETCH(QStringList, sizes);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, focused);
    TestEnv env;
    env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"keret"_s, layout);
    type(page, "ea", sizes[0]);
    type(page, "eb", sizes[1]);
    type(page, "ec", sizes[2]);
    type(page, "eFile1", u"menu.html"_s);
    type(page, "eFile2", u"fo.html"_s);
    // Filled for two-frame layouts as well. A name in this field is checked even when the layout
    // does not use it, so it has to be a file that exists.
    type(page, "eFile3", u"also.html"_s);
    click(page, "Panel37");
    QCOMPARE(env.ui.takeTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(findControl<QLineEdit>(page, "ea")->text(), after[0]);
    QCOMPARE(findControl<QLineEdit>(page, "eb")->text(), after[1]);
    QCOMPARE(page->currentStep(), message.isEmpty() ? 3 : 2);
    if (!focused.isEmpty()) QTRY_VERIFY(findControl<QWidget>(page, focused.constData())->hasFocus());
}

// C follows two rules: in a two-frame layout it may stay empty, but a name given there must still
// exist; in a three-frame layout it is required.
void TestFrameWizard::documents_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("message");
    const QString missing = u"Egy vagy több megadott dokumetum nem található!"_s;
    const QString notGiven = u"Egy vagy több dokumentumot nem adtál meg!"_s;
    QTest::newRow("B not there") << 1 << QStringList{u"menu.html"_s, u"nincs.html"_s, QString()} << missing;
    QTest::newRow("C not there, though unused")
        << 1 << QStringList{u"menu.html"_s, u"fo.html"_s, u"nincs.html"_s} << missing;
    QTest::newRow("B empty") << 1 << QStringList{u"menu.html"_s, QString(), QString()} << notGiven;
    QTest::newRow("C empty in a three-frame layout")
        << 4 << QStringList{u"menu.html"_s, u"fo.html"_s, QString()} << notGiven;
}

void TestFrameWizard::documents()
{
    QFETCH(int, layout);
    QFETCH(QStringList, paths);
    QFETCH(QString, message);
    TestEnv env;
    env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"keret"_s, layout);
    // 50 + 50 passes the percentage check, which leaves the documents as the only cause for a
    // message.
    type(page, "ea", u"50"_s);
    type(page, "eb", u"50"_s);
    findControl<QLineEdit>(page, "eFile1")->setText(paths[0]);
    findControl<QLineEdit>(page, "eFile2")->setText(paths[1]);
    findControl<QLineEdit>(page, "eFile3")->setText(paths[2]);
    click(page, "Panel37");
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    QCOMPARE(page->currentStep(), 2);
}

// No sizes are typed: the starting values of 50 and 50 already pass the check.
void TestFrameWizard::stepsBack()
{
    TestEnv env;
    env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"keret"_s, 2);
    type(page, "eFile1", u"menu.html"_s);
    type(page, "eFile2", u"fo.html"_s);
    click(page, "Panel37");
    QCOMPARE(page->currentStep(), 3);
    click(page, "Panel39");
    QCOMPARE(page->currentStep(), 2);
    click(page, "Panel36");
    QCOMPARE(page->currentStep(), 1);
    // The page-1 checks run again on the way forward.
    env.ui.answers.enqueue(Yes);
    // Created only now, so the first pass through page 1 found the name free and asked nothing,
    // while the second meets the overwrite question.
    TestEnv::writeFile(website(env) + u"keret.html"_s, "x");
    click(page, "im2");
    QCOMPARE(env.ui.takeTexts(), QStringList{Overwrite});
    QCOMPARE(page->currentStep(), 2);
    // Going back and forth keeps what was entered on page 2.
    QCOMPARE(findControl<QLineEdit>(page, "eFile1")->text(), u"menu.html"_s);
}

void TestFrameWizard::sampleAndCancel()
{
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    const QString snippetPage = env.dataFolder() + u"htmlpelvotemp.html"_s;
    // Planted by the test, as the wizard's sample goes elsewhere; cancelling has to remove this
    // page too.
    TestEnv::writeFile(snippetPage, "x");
    toSizes(page, u"keret"_s, 1);
    type(page, "eFile1", u"menu.html"_s);
    type(page, "eFile2", u"fo.html"_s);
    click(page, "Panel37");
    click(page, "Panel41");
    QCOMPARE(env.ui.openedUrls.size(), 1);
    // The sample is written beside the website's pages, where its relative Src="menu.html"
    // resolves.
    const QString samplePath = website(env) + main.settings().tempFileName;
    QCOMPARE(env.ui.openedUrls.first(), QUrl::fromLocalFile(samplePath));
    QVERIFY(TestEnv::readFile(samplePath).contains("<FRAMESET Cols=\"50%,50%\""));
    QVERIFY(main.beker().isVisible());

    click(page, "Panel38c");
    QVERIFY(!main.beker().isVisible());
    QVERIFY(!QFileInfo::exists(samplePath));
    QVERIFY(!QFileInfo::exists(snippetPage));
    // Neither showing the sample nor cancelling creates the page itself.
    QVERIFY(!QFileInfo::exists(website(env) + u"keret.html"_s));
}

void TestFrameWizard::closingResets()
{
    TestEnv env;
    TfrmMain &main = env.start();
    FrameWizard *page = openWizard(env);
    QVERIFY(page);
    toSizes(page, u"keret"_s, 5);
    click(page, "rpt");
    type(page, "ea", u"120"_s);
    type(page, "ec", u"80"_s);
    type(page, "eFile1", u"menu.html"_s);
    type(page, "eFile1Nev", u"Menusor"_s);
    // Escape is sent to the edit field, not to the dialog, so the field has to let it through for
    // the window to close.
    QTest::keyClick(findControl<QLineEdit>(page, "eFile1Nev"), Qt::Key_Escape);
    QVERIFY(!main.beker().isVisible());

    page = openWizard(env);
    QVERIFY(page);
    QCOMPARE(page->currentStep(), 1);
    QCOMPARE(findControl<QLineEdit>(page, "eKeretNev")->text(), QString());
    // 120 and 80 are gone: A and B are back at 50, and C is empty again.
    QCOMPARE(findControl<QLineEdit>(page, "ea")->text(), u"50"_s);
    QCOMPARE(findControl<QLineEdit>(page, "eb")->text(), u"50"_s);
    QCOMPARE(findControl<QLineEdit>(page, "ec")->text(), QString());
    QCOMPARE(findControl<QLineEdit>(page, "eFile1")->text(), QString());
    QCOMPARE(findControl<QLineEdit>(page, "eFile1Nev")->text(), QString());
    // The unit is kept within the run.
    QVERIFY(findControl<QRadioButton>(page, "rpt")->isChecked());
}

QTEST_MAIN(TestFrameWizard)
#include "tst_framewizard.moc"
