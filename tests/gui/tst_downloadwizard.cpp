// The download page wizard in the real main window: the list of files (sorted, without duplicates, kept
// by its keys), the page written with sizes and dates read from the files, the back page, and the sample.

#include "document.h"
#include "documenttabs.h"
#include "downloadwizard.h"
#include "findcontrol.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"
#include "websitecommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Drives the download wizard through simulated clicks and keys and checks the list, the messages
// and the page it writes. A run goes through three steps: the page name, the list of files, and
// the options from which the page is written. Test files lie in one website folder whose path ends
// in a slash, so relative names are simply appended to it. TestEnv holds the shared state: answers
// to file dialogs are queued there before the click or key that opens the dialog, and messages,
// requests and opened addresses are read back afterwards. Controls are reached by object name, so
// renaming one breaks the tests here.
QString website(const TestEnv &env)
{
    return env.dataFolder() + u"Webhelyek/portal/"_s;
}

// A file of `size` bytes in the website, last changed at `modified` (local time).
QString makeFile(const TestEnv &env, const QString &relative, qint64 size, const QDateTime &modified)
{
    // The relative name may hold a subfolder, such as kepek/b.zip, so the parent folder is made
    // first. Opening for writing empties an existing file and resize() then gives it exactly
    // `size` bytes. The time is set last, because a change of size would touch the modification
    // time again, and while the file is still open, as setFileTime() requires. A failure ends the
    // whole run, since sizes and dates are what the tests compare.
    const QString path = website(env) + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size) ||
        !file.setFileTime(modified, QFileDevice::FileModificationTime))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

// Makes the website folder even when a test has put no file there, triggers the menu action and
// waits until the wizard is the current page of the dialog window. On timeout it returns a null
// pointer instead of failing by itself: QVERIFY would only leave this helper, so each caller
// checks the result with QVERIFY(page) before using it.
DownloadWizard *openWizard(TestEnv &env)
{
    QDir().mkpath(website(env));
    env.trigger("Action46");
    DownloadWizard *page = &env.main().websites().downloadWizard();
    if (!QTest::qWaitFor([&] { return env.main().beker().currentPage() == page; })) return nullptr;
    return page;
}

void click(QWidget *root, const char *name)
{
    QTest::mouseClick(findControl<QWidget>(root, name), Qt::LeftButton);
}

// Page 1 with the name, then on to the list.
void toList(DownloadWizard *page, const QString &name)
{
    // The name is typed key by key, so it passes through the same input handling as a user's
    // typing. names() uses setText() instead, as it needs to start from arbitrary or empty text.
    auto *edit = findControl<QLineEdit>(page, "eFileNevLet");
    edit->setFocus();
    QTest::keyClicks(edit, name);
    click(page, "Panel62");
}

// "Hozzáad" answered with these files.
void add(TestEnv &env, DownloadWizard *page, const QStringList &files)
{
    // The answer has to be in the queue before the click, because the click itself opens the file
    // dialog and consumes the answer.
    env.ui.fileAnswers.enqueue({files, 1});
    click(page, "Panel63");
}

// Picks the table rows out of a written page, in page order. Only lines that start exactly with
// the row and cell tags count, so an indented line or a row opening with another cell type is left
// out.
QStringList rows(const QString &page)
{
    QStringList result;
    for (const QString &line : page.split(u"\r\n"_s))
        if (line.startsWith(u"<tr><td>"_s)) result << line;
    return result;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the test of the same name then runs once for each row of it. Every test builds its own
// TestEnv, so none relies on what another left behind.
class TestDownloadWizard : public QObject
{
    Q_OBJECT

private slots:
    void pageWritten();
    void sortedRows_data();
    void sortedRows();
    void listKeepsOrder();
    void listKeys();
    void emptyList();
    void names_data();
    void names();
    void backPage();
    void sample();
    void unwritableTarget();
    void configuredHomePage();
};

void TestDownloadWizard::pageWritten()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The two times cover padding and the afternoon: 9:05:03 has single-digit parts, 21:30:00 is
    // past noon. Sizes and times must agree with the fixture, which is compared byte for byte
    // below, so changing them here means changing the fixture too.
    const QString a = makeFile(env, u"a.exe"_s, 1234567, QDateTime(QDate(2004, 5, 6), QTime(9, 5, 3)));
    const QString b = makeFile(env, u"kepek/b.zip"_s, 2048, QDateTime(QDate(2004, 5, 6), QTime(21, 30, 0)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), u"Letöltési oldal készítése"_s);
    toList(page, u"letoltes"_s);
    QCOMPARE(page->currentStep(), 2);
    // Added in reverse, b before a, so the check of the list below proves sorting and not just the
    // order of adding.
    add(env, page, {b, a});
    const FileDialogRequest request = env.ui.fileRequests.last();
    QCOMPARE(request.caption, u"A majdani letölthető állományok kiválasztása"_s);
    QCOMPARE(request.filters, u"Minden állomány (*.*)|*.*"_s);
    QVERIFY(request.multiple);
    QCOMPARE(page->listed(), (QStringList{u"a.exe"_s, u"kepek/b.zip"_s}));
    click(page, "Panel66");
    QCOMPARE(page->currentStep(), 3);
    click(page, "Panel70");

    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    const QString path = website(env) + u"letoltes.html"_s;
    QCOMPARE(TestEnv::readFile(path),
             TestEnv::readFile(QStringLiteral(PELVO_FIXTURES "/wizard/download-names.html")));
    Document *doc = main.currentDocument();
    QVERIFY(doc);
    // Canonical paths are compared, so a different spelling of the same path does not fail the
    // test.
    QCOMPARE(QFileInfo(doc->path()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(doc->typeCode(), 10000);
}

void TestDownloadWizard::sortedRows_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("size");
    QTest::addColumn<bool>("date");
    QTest::addColumn<QStringList>("expected");

    // 1000 against 999 tells a numeric order from a textual one: descending by number puts a.exe
    // first, while descending by text would put "999" first.
    QTest::newRow("size, descending")
        << 1 << false << true << false
        << QStringList{u"<tr><td><A Href=\"a.exe\">a.exe</a></td><td>1.000</td></tr>"_s,
                       u"<tr><td><A Href=\"kepek/b.zip\">b.zip</a></td><td>999</td></tr>"_s};
    // b.zip is the older file, so ascending by date reverses the order by name. The date cell also
    // carries the time of day.
    QTest::newRow("date, ascending, only the date")
        << 2 << true << false << true
        << QStringList{u"<tr><td><A Href=\"kepek/b.zip\">b.zip</a></td><td>2003.12.31. 23:59:59</td></tr>"_s,
                       u"<tr><td><A Href=\"a.exe\">a.exe</a></td><td>2004.01.02. 08:00:00</td></tr>"_s};
    // Sorted pages show only the file name, b.zip, as the link text; here the relative path
    // kepek/b.zip is shown. The link target is the same in both cases.
    QTest::newRow("unsorted: the path as link text")
        << 3 << false << false << false
        << QStringList{u"<tr><td><A Href=\"a.exe\">a.exe</a></td></tr>"_s,
                       u"<tr><td><A Href=\"kepek/b.zip\">kepek/b.zip</a></td></tr>"_s};
}

void TestDownloadWizard::sortedRows()
{
    QFETCH(int, sort);
    QFETCH(bool, ascending);
    QFETCH(bool, size);
    QFETCH(bool, date);
    QFETCH(QStringList, expected);
    TestEnv env;
    env.start();
    const QString a = makeFile(env, u"a.exe"_s, 1000, QDateTime(QDate(2004, 1, 2), QTime(8, 0, 0)));
    const QString b = makeFile(env, u"kepek/b.zip"_s, 999, QDateTime(QDate(2003, 12, 31), QTime(23, 59, 59)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a, b});
    click(page, "Panel66");
    auto *order = findControl<QComboBox>(page, "cFileRendezes");
    // Sorting by name, index 0, is the default, and pageWritten() relies on it by leaving the box
    // alone. The data rows cover indexes 1 to 3.
    QCOMPARE(order->currentText(), u"Név"_s);
    order->setCurrentIndex(sort);
    // Direction has no meaning without sorting, so the box is disabled at index 3. setChecked()
    // still works on a disabled box, which lets all rows share the lines below.
    QCOMPARE(findControl<QCheckBox>(page, "cIrany")->isEnabled(), sort != 3);
    findControl<QCheckBox>(page, "cIrany")->setChecked(ascending);
    findControl<QCheckBox>(page, "cLetMeret")->setChecked(size);
    findControl<QCheckBox>(page, "cLetModositva")->setChecked(date);
    click(page, "Panel70");
    QVERIFY(!env.main().beker().isVisible());
    QCOMPARE(rows(fromWindows1250(TestEnv::readFile(website(env) + u"letoltes.html"_s))), expected);
}

void TestDownloadWizard::listKeepsOrder()
{
    TestEnv env;
    env.start();
    const QDateTime t(QDate(2020, 1, 1), QTime(0, 0));
    const QString lower = makeFile(env, u"b.txt"_s, 1, t);
    const QString other = makeFile(env, u"a.txt"_s, 1, t);
    const QString zip = makeFile(env, u"Z.zip"_s, 1, t);
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {zip, lower});
    // b.txt comes twice more here, once with the same path and once spelled with "./", and both
    // must be recognised as the entry already listed. Z.zip ends up last because case is ignored;
    // by character code Z (90) would come before a (97).
    add(env, page, {other, lower, website(env) + u"./b.txt"_s});
    // Alphabetical without regard to case, each file once.
    QCOMPARE(page->listed(), (QStringList{u"a.txt"_s, u"b.txt"_s, u"Z.zip"_s}));
    // The new list starts empty at the next opening.
    click(page, "Panel65");
    page = openWizard(env);
    QVERIFY(page);
    QCOMPARE(page->listed(), QStringList());
    QCOMPARE(findControl<QLineEdit>(page, "eFileNevLet")->text(), QString());
}

void TestDownloadWizard::listKeys()
{
    TestEnv env;
    env.start();
    const QDateTime t(QDate(2020, 1, 1), QTime(0, 0));
    const QStringList files{makeFile(env, u"a.txt"_s, 1, t), makeFile(env, u"b.txt"_s, 1, t),
                            makeFile(env, u"c.txt"_s, 1, t)};
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    auto *list = findControl<QListWidget>(page, "lLetoltheto");
    // Focus may arrive only after events are processed, so this waits for it rather than checking
    // once.
    QTRY_VERIFY(list->hasFocus());
    // Insert adds, Delete removes (the next entry takes the place), Enter opens.
    env.ui.fileAnswers.enqueue({files, 1});
    QTest::keyClick(list, Qt::Key_Insert);
    QCOMPARE(page->listed().size(), 3);
    // Row 1 is b.txt. Deleting it makes c.txt current in its place; deleting c.txt, now the last
    // entry, moves the current item back to a.txt. Return then opens a.txt, and the wizard stays
    // open with the focus still in the list.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(page->listed(), (QStringList{u"a.txt"_s, u"c.txt"_s}));
    QCOMPARE(list->currentItem()->text(), u"c.txt"_s);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->currentItem()->text(), u"a.txt"_s);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(website(env) + u"a.txt"_s)});
    QVERIFY(env.main().beker().isVisible());
    QVERIFY(list->hasFocus());
}

void TestDownloadWizard::emptyList()
{
    TestEnv env;
    env.start();
    const QString a = makeFile(env, u"a.txt"_s, 1, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a});
    findControl<QListWidget>(page, "lLetoltheto")->setCurrentRow(0);
    click(page, "Panel64");
    QCOMPARE(page->listed(), QStringList());
    // "Tovább" asks for a file and opens the add dialog.
    env.ui.fileAnswers.enqueue({});
    click(page, "Panel66");
    QCOMPARE(env.ui.takeTexts(),
             QStringList{u"Azért legalább egy állományt vegyél fel a letölthetők közé! :-)"_s});
    QCOMPARE(env.ui.fileRequests.last().caption, u"A majdani letölthető állományok kiválasztása"_s);
    QCOMPARE(page->currentStep(), 2);
}

void TestDownloadWizard::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString missing = u"Add meg a dokumentum állománynevét, elérési út és kiterjesztés nélkül!"_s;
    // The first three names share one message, while the forward slash gets another. The texts are
    // compared whole, so a change of wording in the program must be followed here.
    QTest::newRow("empty") << QString() << missing;
    QTest::newRow("extension") << u"letoltes.html"_s << missing;
    QTest::newRow("up and out") << u"..\\letoltes"_s << missing;
    QTest::newRow("slash") << u"al/letoltes"_s << u"A megadott állománynév érvénytelen!"_s;
}

void TestDownloadWizard::names()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestEnv env;
    env.start();
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    findControl<QLineEdit>(page, "eFileNevLet")->setText(name);
    click(page, "Panel62");
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    // A refused name must leave the wizard on its first step, after exactly one message.
    QCOMPARE(page->currentStep(), 1);
}

void TestDownloadWizard::backPage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString a = makeFile(env, u"a.txt"_s, 5, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    const QString index = makeFile(env, u"index.html"_s, 5, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a});
    click(page, "Panel66");
    auto *back = findControl<QLineEdit>(page, "eVisszaTeresiHely");
    QVERIFY(!back->isEnabled());
    // Ticking the box browses at once.
    env.ui.fileAnswers.enqueue({});
    click(page, "cVisszaTeresiOldal");
    // The field stays enabled although the dialog returned no file, so the name can be typed by
    // hand.
    QVERIFY(back->isEnabled());
    QCOMPARE(env.ui.fileRequests.last().caption,
             u"Az az oldal kiválasztása, amire visszaléphetünk a majdani letöltési oldalról"_s);
    // A page that does not exist blocks the writing: one message appears and the window stays
    // open, so the same run can go on with a valid page.
    back->setText(u"nincs.html"_s);
    click(page, "Panel70");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A visszatérési pontként megadott dokumentum nem található!\r\n"
                                             u"Kérlek adj meg egy létező állományt!"_s});
    QVERIFY(main.beker().isVisible());

    env.ui.fileAnswers.enqueue({{index}, 1});
    click(page, "bVisszateresioldal");
    // The dialog returns a full path, but the field holds it relative to the website folder, and
    // that is the form the link uses.
    QCOMPARE(back->text(), u"index.html"_s);
    findControl<QPlainTextEdit>(page, "mUtaniLet")->setPlainText(u"<P>Köszönöm</P>"_s);
    click(page, "Panel70");
    QVERIFY(!main.beker().isVisible());
    // Checks the end of the page only, which fixes the order: table, then the text meant to follow
    // it, then the link back, then the closing tags.
    QVERIFY(fromWindows1250(TestEnv::readFile(website(env) + u"letoltes.html"_s))
                .endsWith(u" </Table>\r\n <P>Köszönöm</P>\r\n<BR><BR><CENTER><A Href=\"index.html\" "
                          u"Target=\"_self\"><H4>Vissza</H4></a></CENTER>\r\n </BODY>\r\n</HTML>\r\n"_s));
}

void TestDownloadWizard::sample()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString a = makeFile(env, u"a.txt"_s, 5, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a});
    click(page, "Panel66");
    click(page, "Panel68");
    // The sample is written under the temporary name from the settings, in the website folder
    // itself, so relative links such as a.txt lead to the real files. The page's own name must
    // remain unused.
    const QString samplePath = website(env) + main.settings().tempFileName;
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(samplePath)});
    QVERIFY(TestEnv::readFile(samplePath).contains("<A Href=\"a.txt\">a.txt</a>"));
    QVERIFY(!QFileInfo::exists(website(env) + u"letoltes.html"_s));
    click(page, "Panel71");
    QCOMPARE(page->currentStep(), 2);
    // Going back to the list keeps the sample on disk or not as the wizard likes; what counts is
    // that it is gone once Escape has closed the window.
    QTest::keyClick(findControl<QListWidget>(page, "lLetoltheto"), Qt::Key_Escape);
    QVERIFY(!main.beker().isVisible());
    QVERIFY(!QFileInfo::exists(samplePath));
}

void TestDownloadWizard::unwritableTarget()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString a = makeFile(env, u"a.txt"_s, 5, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a});
    click(page, "Panel66");
    // A folder takes the page's name meanwhile.
    QDir().mkpath(website(env) + u"letoltes.html"_s);
    findControl<QPlainTextEdit>(page, "mElottiLet")->setPlainText(u"<P>Előtte</P>"_s);
    click(page, "Panel70");
    QCOMPARE(env.ui.messages.size(), 1);
    // Only the start of the message is compared, as the rest may vary with the path.
    QVERIFY(env.ui.takeTexts().first().startsWith(u"Nem sikerült írni a következő állományt:"_s));
    QVERIFY(main.beker().isVisible());
    QCOMPARE(page->currentStep(), 3);
    // After a failed write the typed text, the list and the step are all kept, so the user loses
    // no work and can try again.
    QCOMPARE(findControl<QPlainTextEdit>(page, "mElottiLet")->toPlainText(), u"<P>Előtte</P>"_s);
    QCOMPARE(page->listed(), QStringList{u"a.txt"_s});
}

// The home page set in the settings file is the one the generator line names.
void TestDownloadWizard::configuredHomePage()
{
    TestEnv env;
    QDir().mkpath(env.dataFolder() + u"Adatok"_s);
    // Written before start(), so the setting is already in place when the program comes up.
    TestEnv::writeFile(env.dataFolder() + u"Adatok/html-pelvo.ini"_s,
                       "[Addresses]\nhomePage=https://pelvo.pelda.hu/\n");
    env.start();
    const QString a = makeFile(env, u"a.exe"_s, 10, QDateTime(QDate(2004, 5, 6), QTime(9, 5, 3)));
    DownloadWizard *page = openWizard(env);
    QVERIFY(page);
    toList(page, u"letoltes"_s);
    add(env, page, {a});
    click(page, "Panel66");
    click(page, "Panel70");
    QVERIFY(env.ui.messages.isEmpty());
    const QString written = fromWindows1250(TestEnv::readFile(website(env) + u"letoltes.html"_s));
    QVERIFY(written.contains(
        u"  <META Name=\"Generator\" Content=\"HTML-pelvo\"> <!-- https://pelvo.pelda.hu/ -->\r\n"_s));
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file rather than a header, so its generated moc code has to be included after it.
QTEST_MAIN(TestDownloadWizard)
#include "tst_downloadwizard.moc"
