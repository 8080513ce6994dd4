// The web page wizard in the real main window: the page it writes into a website (read back from the
// file), the page opened for further writing, the checks that keep the dialog open, the questions before
// an old file is replaced, and the one sample page that goes when the dialog closes.

#include "bodypage.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"
#include "webpagewizard.h"
#include "websitecommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Expected both for an empty name and for a name typed with its extension, such as index.htm.
const QString NameMissing = u"Add meg a leendő weblapod állománynevét, elérési út és kiterjesztés nélkül!"_s;
// Compared whole, line ends included, so a change of wording in the wizard has to be made here as
// well.
const QString Overwrite =
    u"A választott fájl már létezik, ha ilyen néven hozod létre\r\na mostani dokumentumot, "
    u"akkor a régi fájl elvész!\r\nBiztosan ezen a néven kívánod létrehozni a fájlt?"_s;

// Gives the raw bytes of the expected page, so a comparison with it also covers the character
// coding and the line ends. PELVO_FIXTURES has to be a string literal set by the build: it is
// joined to "/wizard/" at compile time.
QByteArray fixture(const char *name)
{
    return TestEnv::readFile(QStringLiteral(PELVO_FIXTURES "/wizard/") + QLatin1String(name));
}

// Ends with a slash, so a caller adds the file name directly: website(env, "masik") + "lap.html"
// gives Webhelyek/masik/lap.html in the data folder. It makes no folder; openWizard() does that.
QString website(const TestEnv &env, const QString &name = u"portal"_s)
{
    return env.dataFolder() + u"Webhelyek/"_s + name + u"/"_s;
}

// The wizard shown over the websites `names` (made first), or null.
WebPageWizard *openWizard(TestEnv &env, const QStringList &names = {u"portal"_s})
{
    // mkpath() also succeeds on a folder that is already there and leaves its files alone, so a
    // test may open the wizard again in the same website.
    for (const QString &name : names)
        QDir().mkpath(website(env, name));
    // The wizard appears after the websites have been listed, so the command alone is not enough:
    // qWaitFor() runs the event loop until the page is current or the time is up. The caller
    // checks for null, since QVERIFY returns without a value and so does not fit in a function
    // that has to return a pointer.
    env.trigger("aWTunder");
    WebPageWizard *page = &env.main().websites().webPageWizard();
    if (!QTest::qWaitFor([&] { return env.main().beker().currentPage() == page; })) return nullptr;
    return page;
}

// Selecting the old text first makes the typed name replace it: "index" typed after "index.htm"
// gives "index", not "index.htmindex". An empty name sends no key at all, so it leaves the field
// as it was; the "no name" row relies on the field being empty when the wizard opens.
void setName(WebPageWizard *page, const QString &name)
{
    auto *edit = findControl<QLineEdit>(page, "eFileNev");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
}

// Finds the button by its object name and sends real mouse events, which a disabled button
// ignores. In these tests pKeszit writes the page, pTesztnezet makes the sample, Panel13 cancels
// and BitBtn6 browses for the background picture.
void click(QWidget *root, const char *name)
{
    QTest::mouseClick(findControl<QPushButton>(root, name), Qt::LeftButton);
}

// Hidden files and folders are listed too, so that leftovers of those kinds show up in a
// comparison. Sorted, because comparing lists depends on the order. An empty folder and a missing
// one both give an empty list.
QStringList files(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// Qt Test runs the private slots one after the other; a slot with a partner ending in _data runs
// once for each row of it. Each test builds its own TestEnv, so no website, setting or open tab is
// carried from one test to the next.
class TestWebPageWizard : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWritePage();
    void fieldsReachThePage();
    void refusedInput_data();
    void refusedInput();
    void namesStayInWebsite_data();
    void namesStayInWebsite();
    void existingFile();
    void targetOpenInTabs();
    void unwritableTarget();
    void sample();
    void sampleNeverReplacesUsersFile();
    void sampleGoesWithTheDialog_data();
    void sampleGoesWithTheDialog();
    void pictureBrowse();
    void fieldsKeptBetweenOpenings();
    void configuredHomePage();
    void websitesFolderRemovedBeforeWriting();
};

// Only the name is filled in, so this pins what the wizard writes from its starting values, and
// then how the editor's copy differs from the file.
void TestWebPageWizard::defaultsWritePage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), u"Weblap adatainak megadása"_s);
    // Has to come before setName(), which moves the focus to the name field. The focus may arrive
    // with a later event, hence the waiting form of the check.
    QTRY_VERIFY(findControl<QComboBox>(page, "cTervek")->hasFocus());
    setName(page, u"index"_s);
    click(page, "pKeszit");

    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    const QString path = website(env) + u"index.html"_s;
    QCOMPARE(TestEnv::readFile(path), fixture("webpage-defaults.html"));
    // Opened for further writing: a blank line in the body and the caret at its end.
    Document *doc = main.currentDocument();
    QVERIFY(doc);
    // The two paths may be spelled differently, through a link for instance; the canonical form
    // makes them comparable. It is empty for a missing file, but the page has been read just
    // before.
    QCOMPARE(QFileInfo(doc->path()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(doc->typeCode(), 10000);
    // The line holding a single blank is in the editor's text. In a written page </BODY> follows
    // the <BODY> line directly, as the list in fieldsReachThePage() shows.
    QVERIFY(env.text(doc).endsWith(u"ALink=\"#3333AE\">\r\n \r\n </BODY>\r\n</HTML>\r\n"_s));
    QCOMPARE(doc->caretLine(), 14);
    // The added line is one blank long, so column 2, counted from 1, is right behind it.
    QCOMPARE(doc->caretColumn(), 2);
    // Nothing but the page may be left in the website, neither a sample nor a helper file.
    QCOMPARE(files(website(env)), QStringList{u"index.html"_s});
}

// Sets fields from the different parts of the wizard together and compares the whole file line by
// line, so a misplaced line or attribute fails as surely as a missing one.
void TestWebPageWizard::fieldsReachThePage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The second website is there for the last check: a page that landed in portal instead of
    // masik would be noticed.
    WebPageWizard *page = openWizard(env, {u"portal"_s, u"masik"_s});
    QVERIFY(page);
    auto *websites = findControl<QComboBox>(page, "cTervek");
    // Chosen by its text, so the test does not depend on the order of the list.
    websites->setCurrentIndex(websites->findText(u"masik"_s));
    setName(page, u"lap"_s);
    findControl<QLineEdit>(page, "eCim")->setText(u"Tükörfúrógép"_s);
    // Choosing rMas has to enable the charset field and also bring the focus there, so that the
    // user can type at once.
    QTest::mouseClick(findControl<QRadioButton>(page, "rMas"), Qt::LeftButton);
    auto *charset = findControl<QLineEdit>(page, "eCharset");
    QVERIFY(charset->isEnabled());
    QTRY_VERIFY(charset->hasFocus());
    QTest::keyClicks(charset, u"utf-8"_s);
    findControl<QCheckBox>(page, "cDescription")->setChecked(true);
    // Each special character has its trace in the expected lines: the quotes become &quot;, the
    // ampersand becomes &amp;, and the line break is written as \r\n. That is why the description
    // goes on in a list entry of its own, olcsón">.
    findControl<QPlainTextEdit>(page, "mDescription")->setPlainText(u"Fúrók \"tükör\" & társai\nolcsón"_s);
    findControl<QCheckBox>(page, "cKeyWords")->setChecked(true);
    findControl<QLineEdit>(page, "eKeyWords")->setText(u"fúró,tükör"_s);
    findControl<QCheckBox>(page, "cAjanlott")->setChecked(false);
    // A colour name goes into the page as it stands. The starting value is held without a hash
    // sign, 8AEFF4, and is written as #8AEFF4, as pictureBrowse() shows.
    findControl<QLineEdit>(page, "eSzoveg")->setText(u"navy"_s);
    findControl<QLineEdit>(page, "eBalMargo")->setText(u"10"_s);
    click(page, "pKeszit");

    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    const QByteArray bytes = TestEnv::readFile(website(env, u"masik"_s) + u"lap.html"_s);
    // split() leaves an empty string behind the last line end, so the closing QString() also
    // proves that the file ends with \r\n after </HTML>.
    QCOMPARE(
        fromWindows1250(bytes).split(u"\r\n"_s),
        (QStringList{u"<HTML>"_s, u" <HEAD>"_s, u"  <TITLE>Tükörfúrógép</TITLE>"_s,
                     u"  <META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; Charset=utf-8\">"_s,
                     u"  <META Name=\"Generator\" Content=\"HTML-pelvo\">"_s,
                     u"  <META Name=\"Description\" Content=\"Fúrók &quot;tükör&quot; &amp; társai"_s,
                     u"olcsón\">"_s, u"  <META Name=\"Keywords\" Content=\"fúró,tükör\">"_s, u" </HEAD>"_s,
                     u" <BODY BgColor=\"#CCCCCC\" Text=\"navy\" Link=\"#3333FF\" VLink=\"#33338B\" "
                     u"ALink=\"#3333AE\" LeftMargin=\"10\">"_s,
                     u" </BODY>"_s, u"</HTML>"_s, QString()}));
    QVERIFY(!QFileInfo::exists(website(env) + u"lap.html"_s));
}

// A row gives the name and the top margin to enter, the one message expected, and the control that
// must have the focus afterwards.
void TestWebPageWizard::refusedInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("focused");

    QTest::newRow("extension typed") << u"index.htm"_s << QString() << NameMissing << QByteArray("eFileNev");
    QTest::newRow("no name") << QString() << QString() << NameMissing << QByteArray("eFileNev");
    // The name is a good one here, so the margin is the only thing wrong and a single message is
    // expected.
    QTest::newRow("top margin x") << u"index"_s << u"x"_s
                                  << u"A fenti margó értéke érvénytelen! Javítsd ki légyszíves!"_s
                                  << QByteArray("eFentiMargo");
}

// Each row goes through a refusal and then a correction in the same dialog, which shows that a
// refused attempt does not spoil the next one.
void TestWebPageWizard::refusedInput()
{
    QFETCH(QString, name);
    QFETCH(QString, top);
    QFETCH(QString, message);
    QFETCH(QByteArray, focused);

    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    setName(page, name);
    // A valid left margin in every row. It stays in its field through the refusal and is looked
    // for in the page at the end.
    findControl<QLineEdit>(page, "eBalMargo")->setText(u"10"_s);
    findControl<QLineEdit>(page, "eFentiMargo")->setText(top);
    click(page, "pKeszit");
    // Count and kind are read first, because takeTexts() empties the list of messages as it hands
    // over the texts.
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QWidget>(page, focused.constData())->hasFocus());
    // A refusal leaves neither a file in the website nor a new tab in the editor.
    QCOMPARE(files(website(env)), QStringList());
    QCOMPARE(main.tabs().count(), 0);

    // Corrected, the page is written with the margin after the link colours.
    setName(page, u"index"_s);
    // An empty margin is accepted and gives no attribute.
    findControl<QLineEdit>(page, "eFentiMargo")->clear();
    click(page, "pKeszit");
    QVERIFY(!main.beker().isVisible());
    // The closing bracket and the line end are part of the text looked for: they prove that no
    // further attribute follows LeftMargin.
    QVERIFY(fromWindows1250(TestEnv::readFile(website(env) + u"index.html"_s))
                .contains(u"ALink=\"#3333AE\" LeftMargin=\"10\">\r\n"_s));
}

// The slash, the backslash and the colon can lead to another folder or drive on one platform or
// another; the tab is a control character. They are expected to be refused wherever the test runs,
// even where the system would take the character as part of a name.
void TestWebPageWizard::namesStayInWebsite_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << u"kepek/index"_s;
    QTest::newRow("backslash") << u"x\\index"_s;
    QTest::newRow("colon") << u"c:index"_s;
    QTest::newRow("tab") << u"in\tdex"_s;
}

void TestWebPageWizard::namesStayInWebsite()
{
    QFETCH(QString, name);
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    // The folder has to exist: without it, writing kepek/index.html would fail by itself, and the
    // test could not tell a refused name from a failed write.
    QDir().mkpath(website(env) + u"kepek"_s);
    // Set whole instead of typed with setName(): a typed tab would be a press of the Tab key,
    // which moves the focus instead of entering a character.
    findControl<QLineEdit>(page, "eFileNev")->setText(name);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A megadott állománynév érvénytelen!"_s});
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QLineEdit>(page, "eFileNev")->hasFocus());
    // The refused name stays as it was given, ready to be corrected.
    QCOMPARE(findControl<QLineEdit>(page, "eFileNev")->text(), name);
    // No page anywhere; Adatok holds only the help pages that start-up writes.
    QStringList pages;
    // The search covers the whole data folder, since a name that got through could put its page
    // outside the website.
    QDirIterator written(env.dataFolder(), {u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString file = written.next();
        // absolutePath() has no slash at its end, while dataFolder() + "Adatok/" has one, so it is
        // added before comparing. Only files directly in Adatok are passed over; a page in a
        // folder below it would still count.
        if (QFileInfo(file).absolutePath() + u'/' != env.dataFolder() + u"Adatok/"_s) pages << file;
    }
    QCOMPARE(pages, QStringList());
    // Covers what the loop passed over: a page written into Adatok would make this list longer.
    // entryList() sorts by name by default, so the order is fixed.
    QCOMPARE(QDir(env.dataFolder() + u"Adatok"_s).entryList({u"*.html"_s}, QDir::Files),
             (QStringList{u"html-pelvo.html"_s, u"olvassel.html"_s, u"segit.html"_s}));
}

// Both answers are given in one dialog: No leaves the old bytes and the dialog as they were, Yes
// writes the page over them.
void TestWebPageWizard::existingFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    const QString path = website(env) + u"index.html"_s;
    // Written after the wizard has opened, so the question depends on what is on the disk when the
    // button is pressed, not on what was there at the opening.
    TestEnv::writeFile(path, "régi");
    setName(page, u"index"_s);

    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    env.ui.answers.enqueue(No);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{Overwrite});
    QVERIFY(main.beker().isVisible());
    QCOMPARE(TestEnv::readFile(path), QByteArray("régi"));

    env.ui.answers.enqueue(Yes);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{Overwrite});
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(TestEnv::readFile(path), fixture("webpage-defaults.html"));
}

// Three cases follow each other on the same two tabs, and each starts from what the one before
// left. The first two must not change the file, since the third needs the old page still in place.
void TestWebPageWizard::targetOpenInTabs()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = website(env) + u"index.html"_s;
    QDir().mkpath(website(env));
    TestEnv::writeFile(path, "<P>régi</P>\r\n");
    // The order matters: index.html gets the first tab, and the empty text loaded after it becomes
    // the active one, so the page is open but not in front.
    QVERIFY(main.tabs().ujBetolt(path, 0, NewKind::Open));
    QVERIFY(main.tabs().ujBetolt(QString(), 0, NewKind::Text));

    // Open in another tab: refused.
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    setName(page, u"index"_s);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"Ilyen nevű állomány be van töltve a HTML-pelvó programba!\r\n"
                                             u"Zárd be ezt az állományt, vagy válassz másik nevet!"_s});
    QVERIFY(main.beker().isVisible());
    QCOMPARE(TestEnv::readFile(path), QByteArray("<P>régi</P>\r\n"));
    click(page, "Panel13");

    // Open in the active tab with changes not yet saved: refused too, so the changes are not dropped
    // with the tab.
    main.tabs().page()->setCurrentIndex(0);
    Document *changed = main.currentDocument();
    // Sets the mark without touching the text, so the refusal comes from the mark alone.
    changed->setModified(true);
    page = openWizard(env);
    QVERIFY(page);
    setName(page, u"index"_s);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"Ilyen nevű állomány be van töltve a HTML-pelvó programba!\r\n"
                                             u"Zárd be ezt az állományt, vagy válassz másik nevet!"_s});
    QCOMPARE(TestEnv::readFile(path), QByteArray("<P>régi</P>\r\n"));
    // Both tabs are still there after the refusal.
    QCOMPARE(main.tabs().count(), 2);
    click(page, "Panel13");
    // Without this the third case would be refused like the second.
    changed->setModified(false);

    // Open in the active tab: only the question; the tab then shows the new page, not the old text.
    page = openWizard(env);
    QVERIFY(page);
    setName(page, u"index"_s);
    env.ui.answers.enqueue(Yes);
    click(page, "pKeszit");
    QCOMPARE(env.ui.takeTexts(), QStringList{Overwrite});
    QCOMPARE(TestEnv::readFile(path), fixture("webpage-defaults.html"));
    // Still two: the new page took over the tab instead of opening a third one.
    QCOMPARE(main.tabs().count(), 2);
    Document *doc = main.currentDocument();
    QCOMPARE(QFileInfo(doc->path()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // The path is the same as before, so only the text can tell that the tab was loaded again.
    QVERIFY(env.text(doc).startsWith(u"<HTML>\r\n <HEAD>\r\n"_s));
    QCOMPARE(doc->caretLine(), 14);
}

// Two messages come in order. The question about replacing is asked for a folder of that name as
// well and is answered Yes; the write then fails, and the error is the second message, at index 1.
void TestWebPageWizard::unwritableTarget()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    // A folder stands where the page would go: the write fails whoever runs the test.
    QDir().mkpath(website(env) + u"index.html"_s);
    setName(page, u"index"_s);
    findControl<QLineEdit>(page, "eCim")->setText(u"Megmarad"_s);
    env.ui.answers.enqueue(Yes);
    click(page, "pKeszit");
    QCOMPARE(env.ui.messages.size(), 2);
    QCOMPARE(env.ui.messages.at(1).kind, MsgKind::Error);
    QVERIFY2(env.ui.messages.at(1).text.startsWith(u"Nem sikerült írni a következő állományt:"_s),
             qPrintable(env.ui.messages.at(1).text));
    // After the failure the dialog and its fields stay for another try, and no tab is opened for a
    // page that was not written.
    QVERIFY(main.beker().isVisible());
    QCOMPARE(findControl<QLineEdit>(page, "eFileNev")->text(), u"index"_s);
    QCOMPARE(findControl<QLineEdit>(page, "eCim")->text(), u"Megmarad"_s);
    QCOMPARE(main.tabs().count(), 0);
}

void TestWebPageWizard::sample()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    // No file name is needed for a sample.
    click(page, "pTesztnezet");
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(env.ui.openedUrls.size(), 1);
    // The sample goes into the chosen website, where the page itself would go, under the name held
    // in the settings.
    const QString samplePath = website(env) + main.settings().tempFileName;
    QCOMPARE(env.ui.openedUrls.first(), QUrl::fromLocalFile(samplePath));
    const QString text = fromWindows1250(TestEnv::readFile(samplePath));
    QVERIFY(text.contains(u"  <META Name=\"Generator\" Content=\"HTML-pelvo\">\r\n"_s));
    // The sample has lines of its own right after the <BODY> tag, to show the chosen colours on
    // text.
    QVERIFY(text.contains(u"ALink=\"#3333AE\">\r\n  <BR>Ez itt a sima szöveg színe<BR>\r\n"_s));

    // A second sample replaces the first: one file at a time.
    findControl<QLineEdit>(page, "eSzoveg")->setText(u"navy"_s);
    click(page, "pTesztnezet");
    QCOMPARE(env.ui.openedUrls.size(), 2);
    // The wizard takes its own earlier sample for replaceable. A file it did not make is treated
    // differently, see sampleNeverReplacesUsersFile().
    QCOMPARE(files(website(env)), QStringList{main.settings().tempFileName});
    QVERIFY(fromWindows1250(TestEnv::readFile(samplePath)).contains(u"Text=\"navy\""_s));

    // A margin that is not a number stops the sample.
    findControl<QLineEdit>(page, "eJobbMargo")->setText(u"1a"_s);
    click(page, "pTesztnezet");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A jobb margó értéke érvénytelen! Javítsd ki légyszíves!"_s});
    // Still the two from before: the refused sample was not opened.
    QCOMPARE(env.ui.openedUrls.size(), 2);
}

// The user's file has the very name the sample would take, so the sample has to get another one,
// and closing the dialog must remove that one and not the file with the usual name.
void TestWebPageWizard::sampleNeverReplacesUsersFile()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    const QString own = website(env) + main.settings().tempFileName;
    TestEnv::writeFile(own, "a felhasználó saját lapja");
    click(page, "pTesztnezet");
    QCOMPARE(env.ui.openedUrls.size(), 1);
    const QString samplePath = env.ui.openedUrls.first().toLocalFile();
    QVERIFY(samplePath != own);
    // The other name must still be in the same folder: a picture given as kepek/... is looked up
    // from where the page lies.
    QCOMPARE(QFileInfo(samplePath).absolutePath(), QFileInfo(own).absolutePath());
    QVERIFY(TestEnv::readFile(samplePath).startsWith("<HTML>\r\n"));
    click(page, "Panel13");
    QVERIFY(!QFileInfo::exists(samplePath));
    QCOMPARE(TestEnv::readFile(own), QByteArray("a felhasználó saját lapja"));
}

// The value of "how" picks the branch in the test. The last branch there is a plain else, so a new
// way of closing needs a branch of its own, or it would run as "make".
void TestWebPageWizard::sampleGoesWithTheDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Mégse") << u"cancel"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("the window's close button") << u"close"_s;
    QTest::newRow("Készít") << u"make"_s;
}

void TestWebPageWizard::sampleGoesWithTheDialog()
{
    QFETCH(QString, how);
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    click(page, "pTesztnezet");
    const QString samplePath = website(env) + main.settings().tempFileName;
    // Checked first, since its absence at the end would prove nothing if it had not been made.
    QVERIFY(QFileInfo::exists(samplePath));
    if (how == u"cancel"_s) {
        click(page, "Panel13");
    } else if (how == u"escape"_s) {
        // The key goes to the name field, not to the window, so it has to find its way up from
        // there to close the dialog.
        QTest::keyClick(findControl<QLineEdit>(page, "eFileNev"), Qt::Key_Escape);
    } else if (how == u"close"_s) {
        main.beker().close();
    } else {
        setName(page, u"index"_s);
        click(page, "pKeszit");
    }
    QVERIFY(!main.beker().isVisible());
    QVERIFY(!QFileInfo::exists(samplePath));
    // Making the page removes the sample as well, so index.html is then alone in the website; the
    // other ways leave the folder empty.
    QCOMPARE(files(website(env)), how == u"make"_s ? QStringList{u"index.html"_s} : QStringList());
}

void TestWebPageWizard::pictureBrowse()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    // A colon in a file name is no drive: no question about another drive.
    QDir().mkpath(website(env) + u"kepek"_s);
    const QString picture = website(env) + u"kepek/hatter:1.png"_s;
    TestEnv::writeFile(picture, "PNG");
    // The answer to the file dialog waits in a queue and has to be there before the click that
    // asks for it.
    env.ui.fileAnswers.enqueue({{picture}, 1});
    click(page, "BitBtn6");
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QCOMPARE(env.ui.fileRequests.first().caption, u"A weblap háttérképének kiválasztása"_s);
    // The dialog has to start in the chosen website. Canonical paths are compared, so a slash at
    // the end or a link in the path makes no difference.
    QCOMPARE(QDir(env.ui.fileRequests.first().folder).canonicalPath(), QDir(website(env)).canonicalPath());
    QVERIFY(env.ui.messages.isEmpty());
    // The full path chosen above is shortened to its part below the website folder. Choosing a
    // picture also selects the picture radio button, without a click on it.
    QCOMPARE(findControl<QLineEdit>(page, "eHatterKep")->text(), u"kepek/hatter:1.png"_s);
    QVERIFY(findControl<QRadioButton>(page, "rHatterKep")->isChecked());

    setName(page, u"index"_s);
    click(page, "pKeszit");
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    // Text follows BackGround directly, so no BgColor is written beside the picture.
    QVERIFY(fromWindows1250(TestEnv::readFile(website(env) + u"index.html"_s))
                .contains(u" <BODY BackGround=\"kepek/hatter:1.png\" Text=\"#8AEFF4\""_s));
}

// Each field gets a value different from its starting one, so a kept field and a reset one can be
// told apart. The dialog is cancelled in between: the fields are kept even when no page was
// written.
void TestWebPageWizard::fieldsKeptBetweenOpenings()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    setName(page, u"index"_s);
    findControl<QLineEdit>(page, "eCim")->setText(u"Cím"_s);
    findControl<QLineEdit>(page, "eSzoveg")->setText(u"navy"_s);
    findControl<QLineEdit>(page, "eBalMargo")->setText(u"7"_s);
    findControl<QRadioButton>(page, "rHatterKep")->setChecked(true);
    click(page, "Panel13");

    page = openWizard(env);
    QVERIFY(page);
    // The colours, the file name and the background choice start again; the rest is kept.
    QCOMPARE(findControl<QLineEdit>(page, "eFileNev")->text(), QString());
    QCOMPARE(findControl<QLineEdit>(page, "eSzoveg")->text(), u"8AEFF4"_s);
    QVERIFY(findControl<QRadioButton>(page, "rHatter")->isChecked());
    QCOMPARE(findControl<QLineEdit>(page, "eCim")->text(), u"Cím"_s);
    QCOMPARE(findControl<QLineEdit>(page, "eBalMargo")->text(), u"7"_s);
    QVERIFY(main.beker().isVisible());
}

// The home page set in the settings file is the one the page and the sample name.
void TestWebPageWizard::configuredHomePage()
{
    TestEnv env;
    QDir().mkpath(env.dataFolder() + u"Adatok"_s);
    // Written before env.start(), so the address is there when the program comes up. The folder is
    // made by hand above, as nothing has been started yet that could make it.
    TestEnv::writeFile(env.dataFolder() + u"Adatok/html-pelvo.ini"_s,
                       "[Addresses]\nhomePage=https://pelvo.pelda.hu/\n");
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    click(page, "pTesztnezet");
    const QString sample = fromWindows1250(TestEnv::readFile(website(env) + main.settings().tempFileName));
    // The generator line drops the scheme of the address and puts "web:" in its place; the link in
    // the body carries the address whole.
    QVERIFY(
        sample.contains(u"  <META Name=\"Generator\" Content=\"HTML-pelvo -> web:pelvo.pelda.hu/\">\r\n"_s));
    QVERIFY(sample.contains(u"<A Href=\"https://pelvo.pelda.hu/\" Target=\"Blank\">"_s));
    QVERIFY(!sample.contains(u"example"_s));

    setName(page, u"index"_s);
    click(page, "pKeszit");
    QVERIFY(env.ui.messages.isEmpty());
    const QString written = fromWindows1250(TestEnv::readFile(website(env) + u"index.html"_s));
    // The written page differs from the sample: its Content stays plain HTML-pelvo, and the whole
    // address follows in an HTML comment on the same line.
    QVERIFY(written.contains(
        u"  <META Name=\"Generator\" Content=\"HTML-pelvo\"> <!-- https://pelvo.pelda.hu/ -->\r\n"_s));
}

// The websites folder is removed while the wizard is open: the sample and the page are written all the same.
void TestWebPageWizard::websitesFolderRemovedBeforeWriting()
{
    TestEnv env;
    TfrmMain &main = env.start();
    WebPageWizard *page = openWizard(env);
    QVERIFY(page);
    // Removes portal together with the folder above it, so writing the sample has to make both
    // levels again.
    QVERIFY(QDir(env.dataFolder() + u"Webhelyek"_s).removeRecursively());
    click(page, "pTesztnezet");
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(QFileInfo::exists(website(env) + main.settings().tempFileName));
    setName(page, u"index"_s);
    click(page, "pKeszit");
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(QFileInfo::exists(website(env) + u"index.html"_s));
}

// Makes the main() that runs the class. The moc file is included below it because the class with
// Q_OBJECT is declared in a source file, not in a header; without it the program would not link.
QTEST_MAIN(TestWebPageWizard)
#include "tst_webpagewizard.moc"
