// Websites in the real main window: a website made by name in the new-website panel (never outside the
// websites folder), the listing each wizard runs before it shows, the way a wizard started without any
// website leads to the new-website panel, and the websites folder opened in the file manager.

#include "downloadwizard.h"
#include "findcontrol.h"
#include "framewizard.h"
#include "newwebsitepage.h"
#include "testenv.h"
#include "tfbeker.h"
#include "webpagewizard.h"
#include "websitecommands.h"
#include "websitelisting.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Expected for each of the refused names in invalidNames_data(), whatever is wrong with them.
const QString Invalid = u"A megadott név érvénytelen!"_s;
// Used for a folder and for a plain file of the same name alike.
const QString Exists = u"Ilyen nevű webhely már létezik!\r\nKérlek adj meg egy másik nevet!"_s;
// Shown as information, not as an error: it explains why the new-website panel comes up instead of
// the wizard.
const QString NoWebsite = u"A művelet előtt létre kell hoznod egy webhelyet!"_s;

// Ends with a slash, so names are added directly. The folder is there once env.start() has run;
// tests make single folders in it with mkdir(), which does not create missing parents.
QString websites(const TestEnv &env)
{
    return env.dataFolder() + u"Webhelyek/"_s;
}

// Every path under `root`, relative to it: what a test compares before and after.
QStringList tree(const QString &root)
{
    // Hidden and system entries are included, so dot files and broken links count as well. The
    // iterator promises no order, hence the sorting before two lists are compared.
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(root).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// The new-website panel after its command, or null.
NewWebsitePage *openNewWebsite(TestEnv &env)
{
    // No waiting here, unlike with the wizards: no listing runs before this panel, so it has to be
    // current as soon as the command returns.
    env.trigger("aUjWebhely");
    NewWebsitePage *page = &env.main().websites().newWebsitePage();
    return env.main().beker().currentPage() == page ? page : nullptr;
}

// Types the name and presses Enter in the field, as a user does.
void typeName(NewWebsitePage *page, const QString &name)
{
    // setText() puts the name in as a whole, so a tab or a NUL reaches the field as a character
    // and not as a key press. Enter then starts the creation.
    auto *edit = findControl<QLineEdit>(page, "eUjWebhelyNev");
    edit->setFocus();
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Keeps the order of the list, so a comparison checks the sorting too.
QStringList items(QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// Each test starts the program in its own TestEnv, so websites made by one test are not there for
// the next.
class TestWebsites : public QObject
{
    Q_OBJECT

private slots:
    void create();
    void invalidNames_data();
    void invalidNames();
    void existingWebsite();
    void createFailure();
    void noWebsiteLeadsToNewWebsite_data();
    void noWebsiteLeadsToNewWebsite();
    void listedEntries();
    void listingDoesNotShowOverAnotherDialog();
    void fileManager();
    void listedByName_data();
    void listedByName();
    void websitesFolderRemoved_data();
    void websitesFolderRemoved();
};

// Makes three websites one after the other and follows the web page wizard's list. The wizard
// itself is not opened here: its list has to be kept up to date by the panel.
void TestWebsites::create()
{
    TestEnv env;
    TfrmMain &main = env.start();
    NewWebsitePage *page = openNewWebsite(env);
    QVERIFY(page);
    QCOMPARE(main.beker().windowTitle(), u"Új webhely készítése"_s);
    QTRY_VERIFY(findControl<QLineEdit>(page, "eUjWebhelyNev")->hasFocus());
    // A dot inside a name is accepted; ".." as the whole name is not, see invalidNames_data().
    typeName(page, u"my.site"_s);
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.beker().isVisible());
    QVERIFY(QFileInfo(websites(env) + u"my.site"_s).isDir());
    // The web page wizard's list has it first, chosen.
    QComboBox *list = main.websites().webPageWizard().websiteList();
    QCOMPARE(list->itemText(0), u"my.site"_s);
    QCOMPARE(list->currentIndex(), 0);

    // The next opening starts with an empty name; "Létrehozás" makes the folder too.
    page = openNewWebsite(env);
    QVERIFY(page);
    QCOMPARE(findControl<QLineEdit>(page, "eUjWebhelyNev")->text(), QString());
    findControl<QLineEdit>(page, "eUjWebhelyNev")->setText(u"Árvíztűrő"_s);
    QTest::mouseClick(findControl<QPushButton>(page, "Panel53"), Qt::LeftButton);
    QVERIFY(QFileInfo(websites(env) + u"Árvíztűrő"_s).isDir());
    // Sorted as a reader expects: by character code alone, Á would come after m.
    QCOMPARE(items(list), (QStringList{u"Árvíztűrő"_s, u"my.site"_s}));
    // A later one goes into its sorted place, chosen.
    page = openNewWebsite(env);
    QVERIFY(page);
    typeName(page, u"béta"_s);
    QCOMPARE(items(list), (QStringList{u"Árvíztűrő"_s, u"béta"_s, u"my.site"_s}));
    // The new website is chosen by its name, even though it now stands in the middle of the list,
    // at index 1.
    QCOMPARE(list->currentText(), u"béta"_s);
}

// The rows with dots and slashes would end up outside the websites folder or deeper inside it; the
// others hold characters that are refused, or nothing.
void TestWebsites::invalidNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leading blank") << u" portal"_s;
    QTest::newRow("colon") << u"a:b"_s;
    QTest::newRow("question mark") << u"a?b"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("up and out") << u"../kint"_s;
    QTest::newRow("the parent itself") << u".."_s;
    QTest::newRow("into a subfolder") << u"Adatok/x"_s;
    QTest::newRow("backslash") << u"..\\kint"_s;
    QTest::newRow("tab") << u"a\tb"_s;
    // The NUL is at the end on purpose: code that stops at it would see plain "kint", which looks
    // like a good name.
    QTest::newRow("NUL") << QString(u"kint"_s + QChar(0));
}

void TestWebsites::invalidNames()
{
    QFETCH(QString, name);
    TestEnv env;
    TfrmMain &main = env.start();
    // Nothing may appear anywhere around the websites folder.
    const QString around = QFileInfo(env.dataFolder()).absolutePath();
    // Taken after env.start(), because start-up writes files of its own, which would otherwise
    // look like a result of the refused name.
    const QStringList before = tree(around);
    NewWebsitePage *page = openNewWebsite(env);
    QVERIFY(page);
    typeName(page, name);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.takeTexts(), QStringList{Invalid});
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QLineEdit>(page, "eUjWebhelyNev")->hasFocus());
    QCOMPARE(tree(around), before);
}

// Taking the name a second time must leave the website as it was, so its tree and the content of
// its page are both compared.
void TestWebsites::existingWebsite()
{
    TestEnv env;
    TfrmMain &main = env.start();
    NewWebsitePage *page = openNewWebsite(env);
    QVERIFY(page);
    typeName(page, u"portal"_s);
    // A page inside makes the difference visible: an emptied or newly made folder would lose it.
    TestEnv::writeFile(websites(env) + u"portal/index.html"_s, "<HTML></HTML>\r\n");
    const QStringList before = tree(websites(env));

    page = openNewWebsite(env);
    QVERIFY(page);
    typeName(page, u"portal"_s);
    QCOMPARE(env.ui.takeTexts(), QStringList{Exists});
    QVERIFY(main.beker().isVisible());
    QTRY_VERIFY(findControl<QLineEdit>(page, "eUjWebhelyNev")->hasFocus());
    QCOMPARE(tree(websites(env)), before);
    QCOMPARE(TestEnv::readFile(websites(env) + u"portal/index.html"_s), QByteArray("<HTML></HTML>\r\n"));

    // A plain file of that name is taken too.
    TestEnv::writeFile(websites(env) + u"jegyzet"_s, "x");
    // The panel is still open after the refusal, so the next name is typed into the same one.
    typeName(page, u"jegyzet"_s);
    QCOMPARE(env.ui.takeTexts(), QStringList{Exists});
    QVERIFY(QFileInfo(websites(env) + u"jegyzet"_s).isFile());
}

void TestWebsites::createFailure()
{
    TestEnv env;
    TfrmMain &main = env.start();
    NewWebsitePage *page = openNewWebsite(env);
    QVERIFY(page);
    // Longer than the file system takes: the platform's words in an error box, the window stays open.
    const QString name = QString(200, u'ő');
    typeName(page, name);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    const QString text = env.ui.messages.first().text;
    QVERIFY2(text.startsWith(u"A következő könyvtárat nem sikerült létrehozni:\r\n"_s), qPrintable(text));
    // Looks for one word of the system's own message, as in "File name too long", to prove that
    // the reason is passed on to the user.
    QVERIFY2(text.contains(u"long"_s), qPrintable(text));
    QVERIFY(main.beker().isVisible());
    QCOMPARE(findControl<QLineEdit>(page, "eUjWebhelyNev")->text(), name);
    // The failed attempt leaves nothing behind, and the name stays in the field to be shortened.
    QCOMPARE(tree(websites(env)), QStringList());
}

// A row gives the command of a wizard and the window title it must have once a website exists.
void TestWebsites::noWebsiteLeadsToNewWebsite_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("caption");
    QTest::newRow("web page wizard") << QByteArray("aWTunder") << u"Weblap adatainak megadása"_s;
    QTest::newRow("frame page wizard") << QByteArray("aKTunder") << u"Keretlap (Frame) tündér"_s;
    QTest::newRow("download page wizard") << QByteArray("Action46") << u"Letöltési oldal készítése"_s;
}

// Runs the same command twice: first with nothing to list, which leads to the new-website panel,
// then with the website made there, which leads to the wizard itself.
void TestWebsites::noWebsiteLeadsToNewWebsite()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, caption);
    TestEnv env;
    TfrmMain &main = env.start();
    // Nothing here is a website.
    QDir(websites(env)).mkdir(u".rejtett"_s);
    TestEnv::writeFile(websites(env) + main.settings().tempFileName, "x");

    env.trigger(action.constData());
    // The window is shown only when the listing has ended.
    QVERIFY(!main.beker().isVisible());
    // The listing ends in the event loop, so the message is waited for.
    QTRY_VERIFY(!env.ui.messages.isEmpty());
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Information);
    QCOMPARE(env.ui.takeTexts(), QStringList{NoWebsite});
    NewWebsitePage *page = &main.websites().newWebsitePage();
    QCOMPARE(main.beker().currentPage(), page);
    typeName(page, u"portal"_s);
    QVERIFY(!main.beker().isVisible());

    env.trigger(action.constData());
    QTRY_VERIFY(main.beker().isVisible());
    QCOMPARE(main.beker().windowTitle(), caption);
    // The three wizards share the base class WizardPage, which gives access to the list without
    // knowing which of them is open. The cast gives null for a page of another kind.
    auto *wizard = qobject_cast<WizardPage *>(main.beker().currentPage());
    QVERIFY(wizard);
    // Portal stands alone: the hidden folder and the plain file made above are still there and
    // must not be listed.
    QCOMPARE(items(wizard->websiteList()), QStringList{u"portal"_s});
    QCOMPARE(wizard->websiteList()->currentText(), u"portal"_s);
    QVERIFY(env.ui.messages.isEmpty());
}

// Puts good and unsuitable entries side by side. Of the seven, only the two ordinary folders may
// be listed.
void TestWebsites::listedEntries()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QDir folder(websites(env));
    for (const QString &name : {u"portal"_s, u"my.site"_s, u"csak-olvashato"_s, u".rejtett"_s})
        QVERIFY(folder.mkdir(name));
    // Without write permission for its owner, the folder is expected to be left out.
    QFile(folder.filePath(u"csak-olvashato"_s)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Links to folders are left out, whether they point to a website beside them or out of the
    // websites folder.
    QVERIFY(QFile::link(folder.filePath(u"portal"_s), folder.filePath(u"hivatkozas"_s)));
    QVERIFY(QFile::link(QDir::tempPath(), folder.filePath(u"kifele"_s)));
    TestEnv::writeFile(folder.filePath(u"lap.html"_s), "x");

    env.trigger("aKTunder");
    QTRY_VERIFY(main.beker().isVisible());
    QComboBox *list = main.websites().frameWizard().websiteList();
    QStringList listed = items(list);
    // Sorted here, because this test is about which entries are listed; their order is the subject
    // of listedByName().
    listed.sort();
    QCOMPARE(listed, (QStringList{u"my.site"_s, u"portal"_s}));
    QCOMPARE(list->currentIndex(), 0);
    QFile(folder.filePath(u"csak-olvashato"_s))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWebsites::listingDoesNotShowOverAnotherDialog()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QDir(websites(env)).mkdir(u"portal"_s);
    // Deliberately not waited for: the panel has to open while the listing is still on its way.
    env.trigger("aWTunder");
    // Another dialog comes up before the listing has ended: it stays, the wizard does not push it aside.
    NewWebsitePage *page = openNewWebsite(env);
    QVERIFY(page);
    QTRY_VERIFY(!main.websites().listing().isRunning());
    // The end of the listing may still have events waiting. Handling them gives the wizard its
    // chance to appear; without that, the check below could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(main.beker().currentPage(), page);
}

void TestWebsites::fileManager()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QAction *action = main.actions().find(u"Action34"_s);
    QVERIFY(action);
    QCOMPARE(action->text(), u"Létrehozott &webhelyeim"_s);
    env.trigger("Action34");
    QCOMPARE(env.ui.openedUrls.size(), 1);
    QCOMPARE(env.ui.openedUrls.first(), QUrl::fromLocalFile(websites(env)));
    // The folder is handed over as a URL, and no program is started by name.
    QVERIFY(env.ui.startedPrograms.isEmpty());
}

void TestWebsites::listedByName_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("web page wizard") << QByteArray("aWTunder");
    QTest::newRow("frame page wizard") << QByteArray("aKTunder");
    QTest::newRow("download page wizard") << QByteArray("Action46");
}

// Every wizard lists the websites by name and starts on the first: never on whatever the file system
// happened to give first.
void TestWebsites::listedByName()
{
    QFETCH(QByteArray, action);
    TestEnv env;
    TfrmMain &main = env.start();
    // Made in mixed order, so that neither the order of creation nor its reverse gives the
    // expected list.
    for (const QString &name : {u"gamma"_s, u"delta"_s, u"béta"_s, u"csiga"_s, u"alfa"_s, u"cukor"_s})
        QVERIFY(QDir(websites(env)).mkdir(name));
    env.trigger(action.constData());
    QTRY_VERIFY(main.beker().isVisible());
    auto *wizard = qobject_cast<WizardPage *>(main.beker().currentPage());
    QVERIFY(wizard);
    // The order follows the Hungarian alphabet, where cs is a letter of its own after c: cukor
    // comes before csiga, although comparing character by character would put s before u.
    QCOMPARE(items(wizard->websiteList()),
             (QStringList{u"alfa"_s, u"béta"_s, u"cukor"_s, u"csiga"_s, u"delta"_s, u"gamma"_s}));
    QCOMPARE(wizard->websiteList()->currentText(), u"alfa"_s);
}

void TestWebsites::websitesFolderRemoved_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("new website") << QByteArray("aUjWebhely");
    QTest::newRow("a wizard leading to a new website") << QByteArray("aWTunder");
}

// The user removes the websites folder while the program runs: the next website is made all the same.
void TestWebsites::websitesFolderRemoved()
{
    QFETCH(QByteArray, action);
    TestEnv env;
    TfrmMain &main = env.start();
    // Removed after env.start(), so the folder made at start-up is gone when the command runs.
    QVERIFY(QDir(websites(env)).removeRecursively());
    env.trigger(action.constData());
    // The panel opens at once for its own command, but for the wizard only after the listing has
    // found nothing, so both rows wait.
    QTRY_VERIFY(main.beker().currentPage() == &main.websites().newWebsitePage());
    typeName(&main.websites().newWebsitePage(), u"portal"_s);
    QVERIFY(!main.beker().isVisible());
    // The new website needs the folder above it too, so both have to be made.
    QVERIFY(QFileInfo(websites(env) + u"portal"_s).isDir());
    const QStringList told = env.ui.takeTexts();
    // The wizard's row expects the explanation; asking for a new website directly expects no
    // message, so the missing folder itself is not reported in either case.
    QCOMPARE(told, action == "aWTunder" ? QStringList{NoWebsite} : QStringList());
}

// Makes the main() of this test program; the moc file below belongs to the class declared in this
// source file.
QTEST_MAIN(TestWebsites)
#include "tst_websites.moc"
