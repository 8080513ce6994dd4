// Saving, saving under a new name, templates and closing with the unsaved-changes question.

#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "paths.h"
#include "reopenmenu.h"
#include "testenv.h"
#include "textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;

namespace {

// A small tmpfs mounted for one test and unmounted however the test ends (a failed check returns early).
class TmpfsMount
{
public:
    // The folder is created first because mount needs an existing mount point. QProcess::execute
    // waits for the command and returns its exit code, or a negative number if it could not start
    // or crashed, so m_mounted becomes true only after a mount that exited with 0.
    TmpfsMount(const QString &path, const QString &size) : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path}) == 0;
    }
    // Unmounts only what this object mounted, so a refused mount leaves nothing to undo.
    ~TmpfsMount()
    {
        if (m_mounted) QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    // A copy would carry the same path and flag, and its destructor would run umount a second
    // time.
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once per row; the other slots run once.
// Each test builds its own TestEnv, so no documents or queued answers pass from one to the next.
class TestSaving : public QObject
{
    Q_OBJECT

private slots:
    void saveAsAppliesFilterRules_data();
    void saveAsAppliesFilterRules();
    void saveAsAsksBeforeOverwriting();
    void unchangedDocumentSavesBackByteForByte_data();
    void unchangedDocumentSavesBackByteForByte();
    void readOnlyFileIsSavedOnlyWhenAllowed();
    void failedWriteKeepsOldFileAndDocumentModified();
    void characterOutsideEncodingIsNeverDropped();
    void symbolicLinkStaysALink();
    void templateIsStoredOrReset();
    void closeAllStopsAtCancel();
    void closeWithYesButCancelledDialogKeepsDocument();
};

// Inserts at the caret and sets the modified flag explicitly, so the save under test starts from a
// changed document whatever the insertion does to the flag.
static void type(Document *doc, const QString &text)
{
    doc->setFocus();
    doc->insert(text);
    doc->setModified(true);
}

// The filter column is the dialog's filter index, counted from 1. It settles two separate things:
// the extension added to a name that has none, and the type the document gets. That is why
// index.txt with filter 1 keeps its name but becomes HTML.
void TestSaving::saveAsAppliesFilterRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("typeCode");
    QTest::newRow("htm filter appends .htm")
        << QStringLiteral("index") << 2 << QStringLiteral("index.htm") << int(TypeHtml);
    QTest::newRow("typed extension kept, filter decides type")
        << QStringLiteral("index.txt") << 1 << QStringLiteral("index.txt") << int(TypeHtml);
    QTest::newRow("css") << QStringLiteral("style") << 5 << QStringLiteral("style.css") << int(TypeCss);
    QTest::newRow("all files: no extension")
        << QStringLiteral("README") << 10 << QStringLiteral("README") << int(TypeOther);
    // The only dot here belongs to the folder, and the expected path is the typed one, unchanged.
    // The type still follows filter 1.
    QTest::newRow("dot in a folder name: nothing appended")
        << QStringLiteral("site.v2/page") << 1 << QStringLiteral("site.v2/page") << int(TypeHtml);
}

void TestSaving::saveAsAppliesFilterRules()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QFETCH(int, typeCode);
    TestEnv env;
    TfrmMain &main = env.start();
    // The last row saves into this folder, so it has to exist before the write.
    QDir().mkpath(env.userPath(QStringLiteral("site.v2")));
    // Three new documents are opened so that the caption carries a number other than 1; the third
    // one is what gets saved.
    env.trigger("aUjHtml");
    env.trigger("aUjHtml");
    env.trigger("aUjHtml");
    Document *doc = env.html();
    // The scripted answer is queued before the command runs, because the save dialog is answered
    // from this queue while aMentes executes. A document without a file takes the save-as path
    // even though plain save was triggered.
    env.ui.fileAnswers.enqueue({{env.userPath(typed)}, filter});
    env.trigger("aMentes");

    // The dialog proposed the caption, the HTML filter and the websites folder.
    QCOMPARE(env.ui.fileRequests.size(), 1);
    QCOMPARE(env.ui.fileRequests.first().proposedName, QStringLiteral("Névtelen 3"));
    QCOMPARE(env.ui.fileRequests.first().filterIndex, 1);
    QCOMPARE(QDir(env.ui.fileRequests.first().folder), QDir(env.dataFolder() + QStringLiteral("Webhelyek")));

    const QString path = env.userPath(saved);
    QCOMPARE(doc->path(), path);
    QCOMPARE(doc->typeCode(), typeCode);
    QVERIFY(!doc->isModified());
    QCOMPARE(main.tabs().captionAt(main.tabs().page()->currentIndex()), QFileInfo(path).fileName());
    // The path just saved is expected at the head of the reopen list.
    QCOMPARE(main.reopen().entries().value(0), path);
    // A new document is Windows-1250 with CR LF, exactly the template's text.
    const QByteArray templ = TestEnv::readFile(env.dataFolder() + QStringLiteral("Sablonok/html.html"));
    QVERIFY(templ.contains("<HTML>\r\n"));
    QCOMPARE(TestEnv::readFile(path), templ);
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestSaving::saveAsAsksBeforeOverwriting()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString existing = env.userPath(QStringLiteral("old.js"));
    TestEnv::writeFile(existing, "keep me");
    env.trigger("aUjUres");
    Document *doc = env.html();
    type(doc, QStringLiteral("new"));

    // Filter 3 selects JavaScript. The No that follows answers the overwrite question, so
    // mentMaskent must return false and leave both the file and the document's name alone.
    env.ui.fileAnswers.enqueue({{existing}, 3});
    env.ui.answers.enqueue(No);
    QVERIFY(!main.files().mentMaskent());
    QCOMPARE(TestEnv::readFile(existing), QByteArray("keep me"));
    // A document that was never saved has its caption as its path, so an unchanged path here means
    // the refused name was not taken over.
    QCOMPARE(doc->path(), QStringLiteral("Névtelen 1"));
    QCOMPARE(doc->typeCode(), int(TypeJavaScript)); // the filter's type sticks even when not saved
    QVERIFY(env.ui.takeTexts().first().startsWith(QStringLiteral("A választott állomány már létezik")));

    // Same choice again, now accepted. The text typed before the refusal must still be in the
    // document for the file to end up as "new".
    env.ui.fileAnswers.enqueue({{existing}, 3});
    env.ui.answers.enqueue(Yes);
    QVERIFY(main.files().mentMaskent());
    QCOMPARE(TestEnv::readFile(existing), QByteArray("new"));
}

void TestSaving::unchangedDocumentSavesBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A hex escape in C++ takes in every hex digit that follows it, so each escape here is
    // followed by a character that is not one. When editing these bytes, split the literal if a
    // letter from a to f has to come next.
    QTest::newRow("windows-1250 CR LF")
        << QByteArray("<P>\xe1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p</P>\r\n\r\nend");
    QTest::newRow("UTF-8 LF") << QByteArray("<P>árvíztűrő\n€ 中文</P>\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf<P>őű</P>\r\n");
    // These two bytes mean other letters in Windows-1250 than in the declared encoding. Reading
    // with one table and writing with the other would not give the same bytes back.
    QTest::newRow("declared ISO-8859-1") << QByteArray("<meta charset=\"iso-8859-1\"><P>\xf5\xfb</P>\n");
    // A null QByteArray equals an empty one, so the comparison holds for a file of zero length.
    QTest::newRow("empty") << QByteArray();
}

void TestSaving::unchangedDocumentSavesBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("page.html"));
    TestEnv::writeFile(path, bytes);
    main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(main.files().aMentesExecute());
    QCOMPARE(TestEnv::readFile(path), bytes);
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestSaving::readOnlyFileIsSavedOnlyWhenAllowed()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("ro.html"));
    TestEnv::writeFile(path, "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The "User" bits say what this process may do (root may do anything); compare the stored bits.
    const auto stored = [](const QString &p) {
        return QFile::permissions(p) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    // Taken after the write permission is removed, so the comparison at the end shows that the
    // protection lifted for the save was put back.
    const QFileDevice::Permissions before = stored(path);
    main.tabs().ujBetolt(path, 0, NewKind::Open);
    env.html()->selectAll();
    env.html()->replaceSelectedText(QStringLiteral("new"));

    // The first round refuses: the file keeps "old" and the document stays modified, which leaves
    // the second round something to save.
    env.ui.answers.enqueue(No);
    QVERIFY(!main.files().aMentesExecute());
    QCOMPARE(env.ui.takeTexts(),
             QStringList{QStringLiteral(
                 "Az állomány írásvédett, így nem tudom menteni a változtatásokat!\r\n\r\nSzeretnéd,"
                 " hogy a mentés idejére feloldjam az írásvédettséget és mentsek?")});
    QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
    QVERIFY(env.html()->isModified());

    env.ui.answers.enqueue(Yes);
    QVERIFY(main.files().aMentesExecute());
    QCOMPARE(TestEnv::readFile(path), QByteArray("new"));
    QCOMPARE(stored(path), before);
    QVERIFY(!env.html()->isModified());
}

void TestSaving::failedWriteKeepsOldFileAndDocumentModified()
{
    // A tiny file system that is full: the write really fails, even for root.
    TestEnv env;
    // The mount is declared after env and so is destroyed before it: the file system is unmounted
    // before TestEnv's own destructor runs.
    const QString mount = env.userPath(QStringLiteral("full"));
    const TmpfsMount tmpfs(mount, QStringLiteral("64k"));
    if (!tmpfs.mounted()) QSKIP("mounting a small tmpfs is not permitted here");
    const QString path = mount + QStringLiteral("/page.html");
    // Written while there is still room; once the filler has taken the space, this file could not
    // be created with its content.
    TestEnv::writeFile(path, "<P>original</P>\r\n");
    {
        // The inner block closes the filler before the program starts. QFile buffers writes, so
        // flush is needed for the full disk to show up as a failure. With 4096-byte pages 64k
        // holds 16 blocks; page.html takes one, and the loop ends at about the sixteenth block.
        QFile filler(mount + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    TfrmMain &main = env.start();
    main.tabs().ujBetolt(path, 0, NewKind::Open);
    // 200000 characters exceed the 65536 bytes of the whole file system, so the save could not
    // succeed even by reusing the space of the old file.
    env.html()->append(QString(200000, QLatin1Char('y')));
    QVERIFY(!main.files().aMentesExecute());
    // The message names the file and passes on what the system said.
    const QStringList texts = env.ui.takeTexts();
    QCOMPARE(texts.size(), 1);
    // Only the start is compared, since the rest is the system's own wording. On failure QVERIFY2
    // prints the text received.
    QVERIFY2(texts.first().startsWith(QStringLiteral("Nem sikerült menteni az állományt!\r\n") +
                                      QDir::toNativeSeparators(path) +
                                      QStringLiteral("\r\n\r\nA rendszer hibaüzenete: ")),
             qPrintable(texts.first()));
    QCOMPARE(TestEnv::readFile(path), QByteArray("<P>original</P>\r\n"));
    QVERIFY(env.html()->isModified());
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(QDir(mount).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("page.html")}));
}

void TestSaving::characterOutsideEncodingIsNeverDropped()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("p.html"));
    TestEnv::writeFile(path, "<P>\xf5</P>\r\n"); // Windows-1250 "ő"
    main.tabs().ujBetolt(path, 0, NewKind::Open);
    // Index 3 is just after "<P>", so the new character lands in front of the existing one.
    env.html()->setSelectionStartIndex(3);
    env.html()->insert(QStringLiteral("日"));

    // No means neither a lossy save nor a silent change of encoding: the bytes on disk stay as
    // they were.
    env.ui.answers.enqueue(No);
    QVERIFY(!main.files().aMentesExecute());
    QCOMPARE(TestEnv::readFile(path), QByteArray("<P>\xf5</P>\r\n"));
    QVERIFY(env.html()->isModified());
    QCOMPARE(env.ui.messages.size(), 1);

    env.ui.answers.enqueue(Yes);
    QVERIFY(main.files().aMentesExecute());
    // Accepting converts the whole file to UTF-8, not just the new character: the letter that was
    // the single byte f5 is now two bytes.
    QCOMPARE(TestEnv::readFile(path), QByteArray("<P>日ő</P>\r\n"));
}

void TestSaving::symbolicLinkStaysALink()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString target = env.userPath(QStringLiteral("real.html"));
    const QString link = env.userPath(QStringLiteral("link.html"));
    TestEnv::writeFile(target, "a");
    QVERIFY(QFile::link(target, link));
    main.tabs().ujBetolt(link, 0, NewKind::Open);
    env.html()->append(QStringLiteral("b"));
    QVERIFY(main.files().aMentesExecute());
    // Saving by putting a new file at the link's path would turn the link into a regular file and
    // leave the target at "a". Both checks together show that the write went through the link.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestEnv::readFile(target), QByteArray("ab"));
}

void TestSaving::templateIsStoredOrReset()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString templ = env.dataFolder() + QStringLiteral("Sablonok/html.html");
    env.trigger("aUjHtml");
    env.html()->setText(QStringLiteral("<HTML>saját</HTML>\r\n"));

    // The three answers mean different things: Cancel leaves the template alone, Yes stores the
    // current document as the template, No restores the built-in default. Each round checks the
    // file's bytes.
    const QByteArray before = TestEnv::readFile(templ);
    env.ui.answers.enqueue(Cancel);
    env.trigger("aSablonMent");
    QCOMPARE(TestEnv::readFile(templ), before);
    QVERIFY(env.ui.takeTexts().first().startsWith(
        QStringLiteral("A HTML sablonállomány módosítását választottad.\r\n")));

    env.ui.answers.enqueue(Yes);
    env.trigger("aSablonMent");
    QCOMPARE(TestEnv::readFile(templ), QByteArray("<HTML>saj\xe1t</HTML>\r\n"));
    // A fresh document proves that the stored template is really used, and decoded back to the
    // same text.
    env.trigger("aUjHtml");
    QCOMPARE(env.html()->text(), QStringLiteral("<HTML>saját</HTML>\r\n"));

    env.ui.answers.enqueue(No);
    env.trigger("aSablonMent");
    QCOMPARE(TestEnv::readFile(templ), toWindows1250(defaultHtmlTemplate()));

    // A CSS document has no template: nothing is asked.
    const QString css = env.userPath(QStringLiteral("s.css"));
    TestEnv::writeFile(css, "p{}");
    main.tabs().ujBetolt(css, 0, NewKind::Open);
    // The questions of the Yes and No rounds are still recorded; without clearing them the count
    // below would not be 0.
    env.ui.messages.clear();
    env.trigger("aSablonMent");
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestSaving::closeAllStopsAtCancel()
{
    TestEnv env;
    TfrmMain &main = env.start();
    for (int i = 0; i < 3; ++i)
        env.trigger("aUjHtml");
    // No drops the first document and Cancel ends the whole command at the second. The third is
    // therefore never asked about: two messages, and two of the three tabs left.
    env.ui.answers << No << Cancel;
    env.trigger("aMindBezar");
    QCOMPARE(env.ui.messages.size(), 2);
    QCOMPARE(env.ui.messages[1].text,
             QStringLiteral("A következő dokumentum tartalma megváltozott:\r\nNévtelen 2\r\n\r\n"
                            "Bezárás előtt mented a módosításait?"));
    QCOMPARE(main.tabs().count(), 2);
    QCOMPARE(main.tabs().captionAt(0), QStringLiteral("Névtelen 2"));
}

void TestSaving::closeWithYesButCancelledDialogKeepsDocument()
{
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("aUjHtml");
    env.ui.answers << Yes; // save, then cancel the save dialog
    // The document has no file yet, so Yes leads to the save dialog, and this empty answer cancels
    // it. The close must then be given up, or the text would be lost.
    env.ui.fileAnswers.enqueue({});
    env.trigger("aBezar");
    QCOMPARE(main.tabs().count(), 1);
    QVERIFY(env.html()->isModified());
    // Closing the last document turns the tier back to "no document".
    env.ui.answers << No;
    env.trigger("aBezar");
    QCOMPARE(main.tabs().count(), 0);
    // With no document left, saving is disabled while opening stays available.
    QVERIFY(!env.enabled("aMentes"));
    QVERIFY(env.enabled("aMegnyit"));
    QCOMPARE(main.statusPanel(0), QString());
}

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
