// Running the document in the default browser (F10) and in the listed test programs (F11, F12 and three
// more): the menu built from Adatok/programok.txt, which file a real program is handed, the saving
// methods, write-protected documents and the error boxes.

#include "document.h"
#include "documenttabs.h"
#include "listfile.h"
#include "mainwindow.h"
#include "scriptedui.h"
#include "settingsrecord.h"
#include "tablecommands.h"
#include "tablepanel.h"
#include "testenv.h"
#include "testview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;

namespace {

// Name the tests expect for the copy of an HTML document when the settings are left at their
// defaults. startupBuildsProgramMenuAndHints() stores another name and therefore doesn't use it.
const QString TempName = QStringLiteral("html-pelvo_temp(törölheted).html");
// QFileInfo::permissions() also reports the rights of the current user in separate flags. Masking
// with these nine bits leaves just the owner, group and other rights, so the result can be
// compared with ReadOnlyBits.
constexpr QFileDevice::Permissions StoredBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;
constexpr QFileDevice::Permissions ReadOnlyBits =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Launches for real, as the desktop would: a listed program is started with its argument, and the
// "default browser" is played by a program of the test's choosing.
class Launcher : public ScriptedUi
{
public:
    // While this is empty, openUrl() reports success without starting anything, which suits tests
    // that only look at the recorded URL.
    QString defaultProgram;

    bool openUrl(const QUrl &url) override
    {
        // The tests read openedUrls and startedPrograms, which Launcher never fills itself, so the
        // base versions must be called first. Their return values are dropped; the result comes
        // from the real launch.
        ScriptedUi::openUrl(url);
        return defaultProgram.isEmpty() ||
               (url.isLocalFile() && QProcess::startDetached(defaultProgram, {url.toLocalFile()}));
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        ScriptedUi::startProgram(program, arguments);
        // startDetached() returns without waiting for the program to finish, hence the polling in
        // recorded(). It passes the arguments as a list, with no shell in between to split or
        // expand them.
        return QProcess::startDetached(program, arguments);
    }
};

// A main window on temporary folders with the launcher, and a shell script that records how it was run:
// the number of its arguments, the first one, and the content of the file it names.
class RunEnv
{
public:
    // Prepares the folders, the environment variable and the script, but no window. A test can
    // thus write its program list or settings first and then call start().
    RunEnv()
    {
        qputenv("PELVO_DATA_DIR", m_data.path().toUtf8());
        QFile script(recorder());
        // Both results are written under .tmp names and renamed when complete, so a reader never
        // meets a half-written file. arguments.txt is moved last: once it exists, content.txt is
        // in place too. The printf format has no closing line break, so one argument gives exactly
        // two lines, such as "1" and the path.
        if (!script.open(QIODevice::WriteOnly) ||
            script.write("#!/bin/sh\n"
                         "dir=$(dirname \"$0\")\n"
                         "cat \"$1\" > \"$dir/content.tmp\"\n"
                         "printf '%s\\n%s' \"$#\" \"$1\" > \"$dir/arguments.tmp\"\n"
                         "mv \"$dir/content.tmp\" \"$dir/content.txt\"\n"
                         "mv \"$dir/arguments.tmp\" \"$dir/arguments.txt\"\n") < 0)
            qFatal("cannot write the recording script");
        // The script is started directly through its "#!" line, which needs the execute bit. Its
        // text is surely on disk once the QFile is closed at the end of the constructor, before
        // any test can start it.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Tests write programok.txt and beallitasok.cfg into this folder before the window exists,
        // so it has to be made here.
        QDir().mkpath(dataFolder() + QStringLiteral("Adatok"));
    }
    // Several tests end with an edited document still open. The "no to all" answer is set before
    // close() so that it's already in force while the window closes. A RunEnv that was never
    // started has nothing to close.
    ~RunEnv()
    {
        if (m_main) {
            m_main->setAnswerNoToAll(true);
            m_main->close();
        }
    }

    // Must come before main(), open(), trigger() and action(), which all use m_main without
    // checking it. formShow() is called by hand after show().
    TfrmMain &start()
    {
        m_main = std::make_unique<TfrmMain>(ui, dataFolder());
        m_main->show();
        m_main->formShow(nullptr);
        return *m_main;
    }
    TfrmMain &main() { return *m_main; }
    Launcher ui;

    QString dataFolder() const { return m_data.path() + QLatin1Char('/'); }
    QString userPath(const QString &name) const { return m_user.path() + QLatin1Char('/') + name; }
    QString recorder() const { return m_tools.path() + QStringLiteral("/rogzito.sh"); }
    // Replaces the whole list; the first line belongs to aFuttat2. QVERIFY returns only from this
    // helper, so after a failure here the calling test still goes on.
    void listPrograms(const QStringList &lines) const
    {
        QVERIFY(writeOrDeleteListFile(dataFolder() + QStringLiteral("Adatok/programok.txt"), lines));
    }
    Document *open(const QString &path) { return m_main->tabs().ujBetolt(path, 0, NewKind::Open); }
    // The id must exist, because the result of find() is used unchecked.
    void trigger(const char *id) { m_main->actions().find(QLatin1String(id))->trigger(); }
    QAction *action(const char *id) const { return m_main->actions().find(QLatin1String(id)); }

    // What the recording script saw, once it has run; empty when it never did.
    struct Run
    {
        QStringList arguments; // the count, then the first argument
        QByteArray content;
    };
    // Waits up to 20 seconds with the event loop running. On a timeout the result is empty, so the
    // caller's comparison fails instead of hanging. The files are not removed afterwards, so a
    // second run in the same RunEnv would be answered at once with what may still be the first
    // one's data; use a new RunEnv for each recorded run.
    Run recorded() const
    {
        const QString arguments = m_tools.path() + QStringLiteral("/arguments.txt");
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(arguments); }, 20000)) return {};
        QFile a(arguments), c(m_tools.path() + QStringLiteral("/content.txt"));
        if (!a.open(QIODevice::ReadOnly)) return {};
        c.open(QIODevice::ReadOnly);
        return {QString::fromUtf8(a.readAll()).split(QLatin1Char('\n')), c.readAll()};
    }

private:
    QTemporaryDir m_data;
    QTemporaryDir m_user;
    QTemporaryDir m_tools;
    // Declared last so that it's destroyed first, while the launcher and the temporary folders
    // still exist.
    std::unique_ptr<TfrmMain> m_main;
};

// The document's present text, edits included, in encoded form. The tests expect exactly these
// bytes in whatever file a program is handed.
QByteArray documentBytes(const Document *doc)
{
    QByteArray bytes;
    doc->encodedBytes(&bytes);
    return bytes;
}

// The content is the same HTML whatever the extension in the name. The word "lemezen" in the title
// marks text that came from this file; the table test relies on it. The file is closed on return,
// so the path can be opened or write-protected straight away.
QString writeDocument(const QString &folder, const QString &name = QStringLiteral("a.html"))
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write("<html><head><title>lemezen</title></head></html>\r\n");
    return path;
}

// Puts a comment in front of the text, so the document differs from its file and counts as
// modified.
void edit(Document *doc)
{
    doc->setSelectionStartIndex(0);
    doc->insert(QStringLiteral("<!-- szerkesztve -->"));
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name. Every test builds its
// own RunEnv, so no window, folder or list is carried from one row to the next.
class TestRunPrograms : public QObject
{
    Q_OBJECT

private slots:
    void startupBuildsProgramMenuAndHints();
    void runHandsTheRightFile_data();
    void runHandsTheRightFile();
    void writeProtectedDocumentIsProtectedAgain_data();
    void writeProtectedDocumentIsProtectedAgain();
    void savingMethodsBeforeRun_data();
    void savingMethodsBeforeRun();
    void missingProgramShowsErrorBox();
    void temporaryFileTakesTheDocumentType_data();
    void temporaryFileTakesTheDocumentType();
    void focusedTableRunsInsteadOfTheDocument_data();
    void focusedTableRunsInsteadOfTheDocument();
};

void TestRunPrograms::startupBuildsProgramMenuAndHints()
{
    RunEnv env;
    SettingsRecord settings = SettingsRecord::defaults();
    // Differs from the default name, so finding it in the two hints below proves that the saved
    // settings were read at startup.
    settings.tempFileName = QStringLiteral("proba.htm");
    QVERIFY(settings.save(env.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg")));
    env.listPrograms({QStringLiteral("/opt/nezo/megjelenito.bin"), QStringLiteral("x"),
                      QStringLiteral("/opt/masik/ket.pont.sh"), QString(), QStringLiteral("/opt/otodik"),
                      QStringLiteral("/opt/hatodik")});
    env.start();

    struct Expected
    {
        const char *id;
        bool visible;
        const char *caption;
        const char *hint;
    };
    // The caption is the file name without its folder and last extension: "ket.pont.sh" gives
    // "&ket.pont", while "otodik" has nothing to lose. The "&" makes the first letter the menu
    // mnemonic. Hidden entries have a single space as hint, and their caption is not compared.
    const Expected expected[] = {{"aFuttat2", true, "&megjelenito", "/opt/nezo/megjelenito.bin"},
                                 {"aFuttat3", false, nullptr, " "},
                                 {"aFuttat4", true, "&ket.pont", "/opt/masik/ket.pont.sh"},
                                 {"aFuttat5", false, nullptr, " "},
                                 {"aFuttat6", true, "&otodik", "/opt/otodik"}};
    for (const Expected &e : expected) {
        QAction *a = env.action(e.id);
        QCOMPARE(a->isVisible(), e.visible);
        if (e.caption) QCOMPARE(a->text(), QLatin1String(e.caption));
        QCOMPARE(a->statusTip(), QLatin1String(e.hint));
    }
    QCOMPARE(env.action("aFuttat2")->shortcut(), QKeySequence(Qt::Key_F11));
    // The key stays assigned even though this entry is hidden.
    QCOMPARE(env.action("aFuttat3")->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(env.action("aTeszt")->statusTip(),
             QStringLiteral("F9 - Tesztnézet ki-be kapcsolása (Átmeneti állomány neve:\"proba.htm\")"));
    QCOMPARE(
        env.action("aFuttat")->statusTip(),
        QStringLiteral("F10 - Az aktuális állapot betöltése az alapértelmezett böngésző programba (Átmeneti "
                       "állomány neve:\"proba.htm\")"));
}

void TestRunPrograms::runHandsTheRightFile_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("folder"); // empty: an unnamed document
    QTest::addColumn<bool>("edited");
    // True when the program must get a copy called TempName, false when it must get the document's
    // own file.
    QTest::addColumn<bool>("temporary");
    QTest::newRow("F10, unchanged: the document itself")
        << QByteArray("aFuttat") << QStringLiteral("hely") << false << false;
    QTest::newRow("F10, edited: a copy beside it")
        << QByteArray("aFuttat") << QStringLiteral("hely") << true << true;
    QTest::newRow("F11, unchanged: the document itself")
        << QByteArray("aFuttat2") << QStringLiteral("hely") << false << false;
    QTest::newRow("F11, edited: a copy beside it")
        << QByteArray("aFuttat2") << QStringLiteral("hely") << true << true;
    QTest::newRow("F11, unnamed: a copy in Webhelyek") << QByteArray("aFuttat2") << QString() << true << true;
    // The path has to arrive as one untouched argument. Were it pasted into a shell command, the
    // blanks and ";" would split it and $( ) would be executed; the recorded count of 1 and the
    // exact path rule that out.
    QTest::newRow("F11, blanks, quotes, ';' and $( ) in the path")
        << QByteArray("aFuttat2") << QStringLiteral("a b; \"c\" 'd' $(touch e)") << true << true;
}

void TestRunPrograms::runHandsTheRightFile()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, folder);
    QFETCH(bool, edited);
    QFETCH(bool, temporary);
    RunEnv env;
    // The same script plays the browser and the first listed program, so F10 and F11 can be
    // checked by the same comparisons.
    env.ui.defaultProgram = env.recorder();
    env.listPrograms({env.recorder()});
    TfrmMain &main = env.start();
    QString path;
    Document *doc = nullptr;
    if (folder.isEmpty()) {
        env.trigger("aUjHtml");
        doc = main.currentDocument();
    } else {
        path = writeDocument(env.userPath(folder));
        doc = env.open(path);
    }
    if (edited) edit(doc);
    // Read after the edit but before the run, so any difference later on can only come from the
    // run.
    const QByteArray before = path.isEmpty() ? QByteArray() : TestEnv::readFile(path);
    // An edited document in "hely" gives "hely/" plus TempName, beside the original. An unnamed
    // one has no folder of its own, so its copy is expected in Webhelyek under the data folder.
    const QString expected = !temporary         ? path
                             : folder.isEmpty() ? env.dataFolder() + QStringLiteral("Webhelyek/") + TempName
                                                : env.userPath(folder) + QLatin1Char('/') + TempName;

    env.trigger(action.constData());
    const RunEnv::Run run = env.recorded();
    QCOMPARE(run.arguments, (QStringList{QStringLiteral("1"), expected}));
    QCOMPARE(run.content, documentBytes(doc));
    // F10 goes through openUrl() and the listed programs through startProgram(). An entry in
    // startedPrograms is the program followed by its arguments.
    if (action == "aFuttat")
        QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(expected)});
    else
        QCOMPARE(env.ui.startedPrograms, (QList<QStringList>{{env.recorder(), expected}}));
    // An edited document is not saved by a run, and the copy stays for the program to read.
    QCOMPARE(doc->isModified(), edited);
    if (!path.isEmpty()) QCOMPARE(TestEnv::readFile(path), before);
    QVERIFY(QFileInfo::exists(expected));
    // An unchanged document must not leave a needless copy behind.
    if (!temporary) QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath() + QLatin1Char('/') + TempName));
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestRunPrograms::writeProtectedDocumentIsProtectedAgain_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("blocked"); // the file to hand over cannot be written
    QTest::newRow("unchanged: rewritten and handed over") << false << false;
    QTest::newRow("edited: a copy handed over") << true << false;
    // Blocking is combined with an edited document because only then is a copy written, and the
    // copy is what gets blocked.
    QTest::newRow("the write fails") << true << true;
}

void TestRunPrograms::writeProtectedDocumentIsProtectedAgain()
{
    QFETCH(bool, edited);
    QFETCH(bool, blocked);
    RunEnv env;
    env.listPrograms({env.recorder()});
    TfrmMain &main = env.start();
    const QString path = writeDocument(env.userPath(QStringLiteral("hely")));
    const QString temp = env.userPath(QStringLiteral("hely/")) + TempName;
    // A folder can't be opened as a file for writing, whatever rights the user running the tests
    // has.
    if (blocked) QVERIFY(QDir().mkpath(temp)); // a folder where the copy would go
    // Set after the file is written and before it's opened, so the editor meets a document that is
    // already protected.
    QVERIFY(QFile::setPermissions(path, ReadOnlyBits));
    Document *doc = env.open(path);
    if (edited) edit(doc);

    env.trigger("aFuttat2");
    QCOMPARE(main.statusPanel(3),
             QStringLiteral("Az állomány írásvédett! A futtatás idejére feloldottam az írásvédettséget!"));
    // Checked as soon as the trigger returns and before the branch, so the protection must be back
    // after a failed write as well. It's checked again below, once the program has read its file.
    QCOMPARE(QFileInfo(path).permissions() & StoredBits, ReadOnlyBits);
    if (blocked) {
        const QStringList texts = env.ui.takeTexts();
        QCOMPARE(texts.size(), 1);
        // Only the beginning is compared, up to the path that couldn't be written; whatever
        // follows it is left open.
        QVERIFY2(
            texts.first().startsWith(QStringLiteral("Nem sikerült írni a következő állományt:\r\n") + temp),
            qPrintable(texts.first()));
        QVERIFY(env.ui.startedPrograms.isEmpty());
        return;
    }
    const RunEnv::Run run = env.recorded();
    // value(1) gives an empty string if nothing was recorded, so a run that never happened fails
    // the comparison instead of reading past the list.
    QCOMPARE(run.arguments.value(1), edited ? temp : path);
    QCOMPARE(run.content, documentBytes(doc));
    QCOMPARE(QFileInfo(path).permissions() & StoredBits, ReadOnlyBits);
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestRunPrograms::savingMethodsBeforeRun_data()
{
    QTest::addColumn<int>("method");
    // The button to press in the question box; NoButton means that no answer is queued because no
    // question is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("method 2, Yes: saved, then the document") << 2 << int(Yes) << true;
    QTest::newRow("method 2, No: nothing written or started") << 2 << int(No) << false;
    QTest::newRow("method 3: saved without asking") << 3 << int(NoButton) << true;
}

void TestRunPrograms::savingMethodsBeforeRun()
{
    QFETCH(int, method);
    QFETCH(int, answer);
    QFETCH(bool, runs);
    RunEnv env;
    env.listPrograms({env.recorder()});
    TfrmMain &main = env.start();
    // Changed in the running window's own settings, so it must come after start() and before the
    // trigger.
    main.settings().setOption(Option::TestMethod, quint8(method));
    const QString path = writeDocument(env.userPath(QStringLiteral("hely")));
    const QByteArray before = TestEnv::readFile(path);
    Document *doc = env.open(path);
    edit(doc);
    if (answer != NoButton) env.ui.answers.enqueue(Button(answer));

    env.trigger("aFuttat2");
    const QStringList asked = env.ui.takeTexts();
    if (method == 2)
        QCOMPARE(asked, QStringList{QStringLiteral(
                            "A mostani beállítások értelmében futtatás előtt mentened kell az "
                            "állományt!\r\n                             Szeretnéd most menteni?")});
    else
        QVERIFY(asked.isEmpty());
    // A run here implies a save, which clears the modified mark. After a "No" the edit is still
    // pending.
    QCOMPARE(doc->isModified(), !runs);
    // In all three rows the folder holds nothing but the document: these methods hand over the
    // saved file itself, so no temporary copy may appear.
    QCOMPARE(QDir(env.userPath(QStringLiteral("hely"))).entryList(QDir::Files),
             QStringList{QStringLiteral("a.html")});
    if (!runs) {
        QCOMPARE(TestEnv::readFile(path), before);
        QVERIFY(env.ui.startedPrograms.isEmpty());
        return;
    }
    const RunEnv::Run run = env.recorded();
    QCOMPARE(run.arguments.value(1), path);
    QCOMPARE(run.content, documentBytes(doc));
    QCOMPARE(TestEnv::readFile(path), documentBytes(doc));
}

void TestRunPrograms::missingProgramShowsErrorBox()
{
    RunEnv env;
    env.listPrograms({QStringLiteral("/nincs/ilyen/nezo")});
    env.start();
    const QString path = writeDocument(env.userPath(QStringLiteral("hely")));
    // Edited on purpose: a run would need a temporary copy, and the folder listing at the end
    // shows that none was made for a program that doesn't exist.
    edit(env.open(path));

    env.trigger("aFuttat2");
    QCOMPARE(env.ui.takeTexts(),
             QStringList{QStringLiteral(
                 "A következő -tesztelésként- megadott program nem található:\r\n/nincs/ilyen/nezo"
                 "\r\n\r\nKattints a Programbeállítások panelen a \"Program\" fülre és "
                 "frissítsd az adatokat!")});
    // A hidden entry (no list line) does nothing at all.
    env.trigger("aFuttat3");
    // takeTexts() has already removed the first box, so an empty list here means that aFuttat3
    // showed none. startedPrograms covers both triggers: the missing program is noticed before
    // startProgram() is ever called.
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(env.ui.startedPrograms.isEmpty());
    QCOMPARE(QDir(env.userPath(QStringLiteral("hely"))).entryList(QDir::Files),
             QStringList{QStringLiteral("a.html")});
}

void TestRunPrograms::temporaryFileTakesTheDocumentType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("handed"); // empty: nothing is run
    QTest::newRow("PHP") << QStringLiteral("a.php") << QStringLiteral("html-pelvo_temp(törölheted).php");
    QTest::newRow("Java") << QStringLiteral("a.java") << QStringLiteral("html-pelvo_temp(törölheted).java");
    QTest::newRow("XML") << QStringLiteral("a.xml") << QStringLiteral("html-pelvo_temp(törölheted).xml");
    // A table file is the exception: its copy becomes ".html" instead of keeping the document's
    // extension.
    QTest::newRow("table file") << QStringLiteral("a.tbl")
                                << QStringLiteral("html-pelvo_temp(törölheted).html");
    QTest::newRow("style sheet: never run") << QStringLiteral("a.css") << QString();
    QTest::newRow("JavaScript: never run") << QStringLiteral("a.js") << QString();
    QTest::newRow("plain text: never run") << QStringLiteral("a.txt") << QString();
}

void TestRunPrograms::temporaryFileTakesTheDocumentType()
{
    QFETCH(QString, name);
    QFETCH(QString, handed);
    // defaultProgram stays empty, so nothing is started; the recorded URL and the copy on disk are
    // enough for this test.
    RunEnv env;
    TfrmMain &main = env.start();
    const QString folder = env.userPath(QStringLiteral("hely"));
    edit(env.open(writeDocument(folder, name)));

    // The action belongs to HTML documents; the run itself serves every kind that can be shown.
    main.testView().aFuttatExecute();
    if (handed.isEmpty()) {
        QVERIFY(env.ui.openedUrls.isEmpty());
    } else {
        QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder + QLatin1Char('/') + handed)});
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + handed));
    }

    // The next HTML document goes back to ".html", and that is the name kept in the settings.
    edit(env.open(writeDocument(folder, QStringLiteral("b.html"))));
    // Drops the first run's URL so that the comparison below sees the second run alone.
    env.ui.openedUrls.clear();
    env.trigger("aFuttat");
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder + QLatin1Char('/') + TempName)});
    // After the PHP row, for example, neither the copy's name nor the stored setting may still end
    // in ".php".
    QCOMPARE(main.settings().tempFileName, TempName);
}

void TestRunPrograms::focusedTableRunsInsteadOfTheDocument_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("F10") << QByteArray("aFuttat");
    QTest::newRow("F11") << QByteArray("aFuttat2");
}

void TestRunPrograms::focusedTableRunsInsteadOfTheDocument()
{
    QFETCH(QByteArray, action);
    RunEnv env;
    env.ui.defaultProgram = env.recorder();
    env.listPrograms({env.recorder()});
    TfrmMain &main = env.start();
    const QString folder = env.userPath(QStringLiteral("hely"));
    const QString path = writeDocument(folder);
    Document *doc = env.open(path);
    // A widget gets the keyboard focus only in an active window, so the test waits for activation
    // before it turns to the cell editor.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    env.trigger("aUjTabla");
    TablePanel &panel = main.table().panel();
    QVERIFY(panel.isVisible());
    panel.cellEditor()->setFocus();
    // The focus may arrive only after further events, hence the retrying check. It has to be there
    // before the trigger, since the focus decides whether the table or the document is run.
    QTRY_VERIFY(panel.cellEditor()->hasFocus());
    QTest::keyClicks(panel.cellEditor(), QStringLiteral("tervezett"));
    const QByteArray before = TestEnv::readFile(path);

    env.trigger(action.constData());
    const RunEnv::Run run = env.recorded();
    // The document is unchanged and would by itself be handed over as a.html. Getting TempName
    // instead shows that a page was written for the table, in the document's folder.
    const QString page = folder + QLatin1Char('/') + TempName;
    QCOMPARE(run.arguments, (QStringList{QStringLiteral("1"), page}));
    // Only the page frame and the typed word are looked for, so the table markup between them can
    // change without breaking the test.
    QVERIFY2(run.content.contains("<HTML>\r\n<BODY>") && run.content.contains("tervezett") &&
                 run.content.contains("</BODY>\r\n</HTML>"),
             run.content.constData());
    // This word stands in the title of a.html, so its absence shows that nothing of the document
    // got into the page.
    QVERIFY(!run.content.contains("lemezen"));
    // The document is neither written nor changed.
    QCOMPARE(TestEnv::readFile(path), before);
    QVERIFY(!doc->isModified());
    QCOMPARE(env.ui.messages.size(), 0);
}

// Creates the QApplication that the widgets need and runs the slots. The .moc include must stay
// below, because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestRunPrograms)
#include "tst_runprograms.moc"
