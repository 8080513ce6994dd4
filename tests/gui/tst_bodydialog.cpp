// The body attributes dialog in the real main window: a body tag post-edited by a double click (values
// read, tag replaced, unknown attributes and the onLoad handler kept), the checks of the picture and the
// margins, the picture browse, and the test page opened through the launch seam.

#include "bodypage.h"
#include "colorfield.h"
#include "decorcommands.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// The body tag under test goes between these two, so offsets in the tests are sums: `Before` is 8
// characters long, CR and LF counted singly, and the tag's "<" stands at index 8. The accented
// word in `After` shows that text behind the tag survives a rewrite.
const QString Before = u"<HTML>\r\n"_s;
const QString After = u"\r\nSzöveg\r\n</BODY>\r\n</HTML>\r\n"_s;
const QString NoPicture = u"Nem adtad meg a háttérnek kívánt képálllományt!"_s;
const QString PictureMissing = u"A megadott képállomány nem található!"_s;

// A page whose body tag is `tag`, in the user's folder, post-edited by a double click on "body".
// Null when the dialog did not come up.
BodyPage *openBody(TestEnv &env, const QString &tag, Document **doc)
{
    *doc = env.openActive(Before + tag + After);
    // `*doc` is set before either failure return, so a null page may still come with an open
    // document.
    if (!*doc) return nullptr;
    // Index 10 is the "o" of "body" (the "<" is at 8, the "b" at 9), so the double click lands
    // inside the tag's name whatever attributes follow.
    doubleClick(*doc, Before.size() + 2);
    BodyPage *page = &env.main().decor().bodyPage();
    return env.main().beker().currentPage() == page ? page : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row of its
// `_data` partner. Every test builds its own `TestEnv`, so no test depends on what another one
// left open or on disk.
class TestBodyDialog : public QObject
{
    Q_OBJECT

private slots:
    void postEdit_data();
    void postEdit();
    void editedExample();
    void invalidInput_data();
    void invalidInput();
    void emptyPictureOpensBrowse();
    void testPage();
    void testPageWithMissingPicture();
};

void TestBodyDialog::postEdit_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("background");
    // Checked apart from the text: for "red" the field keeps the name, yet its own background is
    // expected to be black, while "FFFFFF" turns it white.
    QTest::addColumn<QColor>("shown");    // the background colour field's own background
    QTest::addColumn<QString>("written"); // confirmed without changes

    // No bgcolor in this tag, so the colour field must show the default "000000", and that default
    // must not be written back as an attribute.
    QTest::newRow("picture, remainder kept")
        << u"<body background=\"bg.gif\" class=x>"_s << true << u"000000"_s << QColor(0, 0, 0)
        << u"<BODY BackGround=\"bg.gif\" class=x>"_s;
    // A name stays a name: "red" is written back quoted but without a "#", unlike the six-digit
    // codes in the next row.
    QTest::newRow("colour name") << u"<body bgcolor=red>"_s << false << u"red"_s << QColor(0, 0, 0)
                                 << u"<BODY BgColor=\"red\">"_s;
    // The vlink attribute comes first on purpose: a plain search for "link" would hit the tail of
    // "vlink" and read 0000FF instead of FF0000. The rewritten tag has its own fixed order, Link
    // before VLink.
    QTest::newRow("codes, link apart from vlink, onLoad kept")
        << u"<body bgcolor=\"#FFFFFF\" vlink=\"#0000FF\" link=\"#FF0000\" onload=\"go()\">"_s << false
        << u"FFFFFF"_s << QColor(255, 255, 255)
        << u"<BODY BgColor=\"#FFFFFF\" Link=\"#FF0000\" VLink=\"#0000FF\" onLoad=\"go()\">"_s;
}

void TestBodyDialog::postEdit()
{
    QFETCH(QString, tag);
    QFETCH(bool, picture);
    QFETCH(QString, background);
    QFETCH(QColor, shown);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    // The file has to exist before the dialog is confirmed, because a picture that can't be found
    // is refused. Only the row with a background picture needs it.
    TestEnv::writeFile(env.userPath(u"bg.gif"_s), "GIF89a");
    Document *doc = nullptr;
    BodyPage *page = openBody(env, tag, &doc);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), u"Dokumentumtörzs beállításainak módosítása"_s);
    // The double click selects the whole tag from "<" to ">", which is the stretch the
    // confirmation replaces.
    QCOMPARE(doc->selectedText(), tag);
    QCOMPARE(findControl<QRadioButton>(page, "rHatterKep")->isChecked(), picture);
    // The tiling box is usable only while the picture choice is active, hence the same expected
    // value as for the radio button.
    QCOMPARE(findControl<QCheckBox>(page, "cMozaik")->isEnabled(), picture);
    auto *bg = findControl<ColorField>(page, "eHatter");
    QCOMPARE(bg->text(), background);
    QCOMPARE(bg->background(), shown);

    QTest::mouseClick(findControl<QPushButton>(page, "pBodyModosit"), Qt::LeftButton);
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc), Before + written + After);
    QVERIFY(!doc->hasSelectedText());
    // The caret ends right behind the new tag's ">". The offset uses the length of `written`, not
    // of `tag`, as the two can differ.
    QCOMPARE(doc->selectionStartIndex(), Before.size() + written.size());
}

void TestBodyDialog::editedExample()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = nullptr;
    BodyPage *page = openBody(env, u"<body bgcolor=\"#FFFFFF\" text=black onload=\"init()\">"_s, &doc);
    QVERIFY(page);
    QCOMPARE(findControl<QLineEdit>(page, "eSzoveg")->text(), u"black"_s);

    // The text colour from the mixer, the left margin typed.
    env.ui.colorAnswers.enqueue(QColor(0, 0, 0x80));
    // The colour answer is queued before the click, since the request is made and answered while
    // the click is being handled; the field already holds the result on the next line.
    QTest::mouseClick(findControl<QPushButton>(page, "BitBtn5"), Qt::LeftButton);
    // The field shows the code without its "#", which is added only when the tag is written:
    // 000080 here, "#000080" in the final text.
    QCOMPARE(findControl<QLineEdit>(page, "eSzoveg")->text(), u"000080"_s);
    auto *left = findControl<QLineEdit>(page, "eBalMargo");
    left->setFocus();
    QTest::keyClicks(left, u"10"_s);
    // Return in a margin field confirms the dialog just as the button does, so no click on
    // `pBodyModosit` follows.
    QTest::keyClick(left, Qt::Key_Return);

    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc),
             Before + u"<BODY BgColor=\"#FFFFFF\" Text=\"#000080\" LeftMargin=\"10\" onLoad=\"init()\">"_s +
                 After);
}

void TestBodyDialog::invalidInput_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("focused");

    QTest::newRow("left margin 1a") << u"<body leftmargin=1a>"_s
                                    << u"A bal margó értéke érvénytelen! Javítsd ki légyszíves!"_s
                                    << QByteArray("eBalMargo");
    // Both margins are wrong and the right one comes first in the tag, so this row proves that the
    // order of the checks is the dialog's own and that only the first failure is reported.
    QTest::newRow("top reported before right")
        << u"<body rightmargin=y topmargin=x>"_s
        << u"A fenti margó értéke érvénytelen! Javítsd ki légyszíves!"_s << QByteArray("eFentiMargo");
    // The margin is wrong here too, but the picture is checked first. The focus goes to the button
    // `BitBtn6`, not to the picture's text field.
    QTest::newRow("picture not there")
        << u"<body background=\"nincs.gif\" leftmargin=1a>"_s << PictureMissing << QByteArray("BitBtn6");
}

void TestBodyDialog::invalidInput()
{
    QFETCH(QString, tag);
    QFETCH(QString, message);
    QFETCH(QByteArray, focused);

    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = nullptr;
    BodyPage *page = openBody(env, tag, &doc);
    QVERIFY(page);
    QTest::mouseClick(findControl<QPushButton>(page, "pBodyModosit"), Qt::LeftButton);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    QVERIFY(main.beker().isVisible());
    // The focus may arrive only after further events have run, so the check is repeated for a
    // while instead of being made once.
    QTRY_VERIFY(findControl<QWidget>(page, focused.constData())->hasFocus());
    // A refused confirmation must leave the old tag untouched, letter for letter.
    QCOMPARE(env.text(doc), Before + tag + After);
}

void TestBodyDialog::emptyPictureOpensBrowse()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QDir(env.userPath(QString())).mkdir(u"kepek"_s);
    const QString chosen = env.userPath(u"kepek/hatter.gif"_s);
    TestEnv::writeFile(chosen, "GIF89a");
    Document *doc = nullptr;
    BodyPage *page = openBody(env, u"<body background=\"kepek/regi.gif\">"_s, &doc);
    QVERIFY(page);
    // The dialog is opened with a picture named, so that the picture choice is active, and the
    // field is emptied afterwards. The old file is never created, which does no harm because its
    // name is gone before the check.
    findControl<QLineEdit>(page, "eHatterKep")->clear();

    env.ui.fileAnswers.enqueue({{chosen}, 1});
    QTest::mouseClick(findControl<QPushButton>(page, "pBodyModosit"), Qt::LeftButton);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Warning);
    QCOMPARE(env.ui.takeTexts(), QStringList{NoPicture});
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QCOMPARE(env.ui.fileRequests.first().caption, u"A weblap háttérképének kiválasztása"_s);
    // An empty picture field starts the browse in the document's folder.
    QCOMPARE(QDir(env.ui.fileRequests.first().folder).canonicalPath(),
             QDir(env.userPath(QString())).canonicalPath());
    QVERIFY(main.beker().isVisible());
    auto *picture = findControl<QLineEdit>(page, "eHatterKep");
    // The absolute path chosen is turned into one relative to the document's folder, with forward
    // slashes, fit to be written into the page.
    QCOMPARE(picture->text(), u"kepek/hatter.gif"_s);
    QTRY_VERIFY(picture->hasFocus());
    QCOMPARE(picture->cursorPosition(), picture->text().size());

    // The browse only fills the field; a second confirmation is needed to write the tag, and it
    // passes now because the chosen file exists.
    QTest::mouseClick(findControl<QPushButton>(page, "pBodyModosit"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc), Before + u"<BODY BackGround=\"kepek/hatter.gif\">"_s + After);
}

void TestBodyDialog::testPage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The name comes from the settings of the running program, so the path can be built only after
    // `start()`.
    const QString sample = env.userPath(main.settings().tempFileName);
    // A file of that name is replaced, not appended to.
    TestEnv::writeFile(sample, "old");
    const QString tag = u"<body bgcolor=red text=navy leftmargin=5>"_s;
    Document *doc = nullptr;
    BodyPage *page = openBody(env, tag, &doc);
    QVERIFY(page);

    QTest::mouseClick(findControl<QPushButton>(page, "pBodyTeszt"), Qt::LeftButton);
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(env.ui.openedUrls.size(), 1);
    const QString opened = env.ui.openedUrls.first().toLocalFile();
    QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(sample).canonicalFilePath());
    QCOMPARE(main.beker().tempPreviewPath, opened);
    // UTF-8 with its byte order mark, so the browser reads the accents right.
    const QByteArray bytes = TestEnv::readFile(opened);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The byte order mark is three bytes long and is cut off before decoding, otherwise the
    // comparison with "<HTML>" at the start would fail.
    const QString html = QString::fromUtf8(bytes.mid(3));
    QVERIFY2(html.startsWith(u"<HTML>\r\n <BODY BgColor=\"#red\" Text=\"#navy\">\r\n"_s), qPrintable(html));
    QVERIFY(html.contains(u"Ez itt a sima szöveg színe<BR>"_s));
    QVERIFY(main.beker().isVisible());
    // The test page is built from the dialog's fields alone: the dialog stays open and the
    // document is not changed by it.
    QCOMPARE(env.text(doc), Before + tag + After);

    // Closing the window deletes the sample; the old tag is left as it was, unselected.
    QTest::mouseClick(findControl<QPushButton>(page, "Panel13"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QVERIFY(!QFileInfo::exists(sample));
    QCOMPARE(env.text(doc), Before + tag + After);
    QVERIFY(!doc->hasSelectedText());
}

void TestBodyDialog::testPageWithMissingPicture()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = nullptr;
    BodyPage *page = openBody(env, u"<body background=nincs.gif>"_s, &doc);
    QVERIFY(page);
    QTest::mouseClick(findControl<QPushButton>(page, "pBodyTeszt"), Qt::LeftButton);
    QCOMPARE(env.ui.messages.size(), 1);
    // The same text as for a refused confirmation, but as a warning; `invalidInput` expects an
    // error there.
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Warning);
    QCOMPARE(env.ui.takeTexts(), QStringList{PictureMissing});
    QVERIFY(env.ui.openedUrls.isEmpty());
    // The check comes before anything is written, so neither a sample file nor a request to open
    // one may be left behind.
    QVERIFY(!QFileInfo::exists(env.userPath(main.settings().tempFileName)));
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QWidget>(page, "BitBtn6")->hasFocus());
}

// The class is declared in a source file, so its moc output has to be included here, after the
// declaration, for the slots to be found.
QTEST_MAIN(TestBodyDialog)
#include "tst_bodydialog.moc"
