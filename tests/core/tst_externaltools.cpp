// What the external tools hand over: the picture a selection names and the folder Alt+X opens, also for a
// relative folder or a selection naming no folder (those open from the document's folder); which image
// editor counts as set, and which chosen files are programs.

#include "externaltools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks four functions that turn the editor's selection or a stored setting into something to
// open or start. Selections are resolved against the fixed document folder /site/, so those rows
// need no files. The program tests do touch the system: they create files in temporary folders,
// and one changes PATH for a moment.
class TestExternalTools : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void folder_data();
    void folder();
    void imageEditorSet_data();
    void imageEditorSet();
    void windowsDefaultKeptWhereItExists();
    void runnablePrograms();
};

void TestExternalTools::picture_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("path");
    // The document's folder ends in a slash, so the selection is simply joined to it.
    QTest::newRow("relative") << u"kepek/logo.gif"_s << u"/site/kepek/logo.gif"_s;
    QTest::newRow("backslashes") << u"kepek\\logo.gif"_s << u"/site/kepek/logo.gif"_s;
    // An absolute selection ignores the document's folder.
    QTest::newRow("absolute") << u"/home/k/a.png"_s << u"/home/k/a.png"_s;
    QTest::newRow("with blanks") << u"my pics/a b.png"_s << u"/site/my pics/a b.png"_s;
}

void TestExternalTools::picture()
{
    QFETCH(QString, selection);
    QFETCH(QString, path);
    QCOMPARE(selectedImagePath(selection, u"/site/"_s), path);
}

void TestExternalTools::imageEditorSet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("editor");
    QTest::newRow("none") << QString() << QString();
    // The stored default counts as no editor, in capitals too, as long as no such program is on
    // the search path.
    QTest::newRow("the Windows default") << u"pbrush.exe"_s << QString();
    QTest::newRow("the Windows default in capitals") << u"PBrush.EXE"_s << QString();
    // The user's own choice stays, even when missing: starting it says so.
    QTest::newRow("a missing program of the user")
        << u"/opt/nincs/kepszerkeszto"_s << u"/opt/nincs/kepszerkeszto"_s;
    // Handed back as it is, whether or not the program is installed.
    QTest::newRow("a name on the search path") << u"gimp"_s << u"gimp"_s;
}

void TestExternalTools::imageEditorSet()
{
    QFETCH(QString, stored);
    // QTEST fetches the "editor" column itself and compares it with the result.
    QTEST(configuredImageEditor(stored), "editor");
}

void TestExternalTools::windowsDefaultKeptWhereItExists()
{
    QTemporaryDir bin;
    const QString paint = bin.filePath(u"pbrush.exe"_s);
    QFile file(paint);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The file is empty; the execute permission alone makes it pass for a program on the search
    // path.
    QVERIFY(QFile::setPermissions(paint, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The temporary folder goes in front and the old PATH stays behind it, joined with the colon
    // Unix uses.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const QString editor = configuredImageEditor(u"pbrush.exe"_s);
    // Put back before the comparison, since a failing QCOMPARE returns at once and would leave the
    // changed PATH to the later tests.
    qputenv("PATH", path);
    QCOMPARE(editor, u"pbrush.exe"_s);
}

void TestExternalTools::runnablePrograms()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(u"program"_s);
    const QString text = dir.filePath(u"szoveg.txt"_s);
    for (const QString &name : {program, text}) {
        QFile f(name);
        // Opening for writing creates the file, and f closes it at the end of each pass.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Only this file gets the execute permission, which is all that sets it apart from the text
    // file.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(isRunnableProgram(program));
    QVERIFY(!isRunnableProgram(text));
    QVERIFY(!isRunnableProgram(dir.path())); // a folder can be entered, not run
    QVERIFY(!isRunnableProgram(dir.filePath(u"nincs"_s)));
}

void TestExternalTools::folder_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no selection: the document's folder") << QString() << u"/site/"_s;
    QTest::newRow("relative picture: its folder under the document's")
        << u"kepek/ikonok/x.gif"_s << u"/site/kepek/ikonok/"_s;
    QTest::newRow("backslashes") << u"kepek\\ikonok\\x.gif"_s << u"/site/kepek/ikonok/"_s;
    // What follows the last slash is taken as a file name. With no slash nothing remains, and the
    // document's folder is opened; the same goes for ordinary words.
    QTest::newRow("no folder in the selection") << u"logo.gif"_s << u"/site/"_s;
    QTest::newRow("a word") << u"hello world"_s << u"/site/"_s;
    // The step up is resolved and not left in the path: /site/../masik/ becomes /masik/.
    QTest::newRow("climbing") << u"../masik/a.html"_s << u"/masik/"_s;
    QTest::newRow("absolute") << u"/home/k/docs/a.txt"_s << u"/home/k/docs/"_s;
    // The final slash marks kepek as a folder; without it, it would count as a file name like
    // logo.gif.
    QTest::newRow("a folder with its slash") << u"kepek/"_s << u"/site/kepek/"_s;
}

void TestExternalTools::folder()
{
    QFETCH(QString, selection);
    QFETCH(QString, folder);
    QCOMPARE(workingFolder(selection, u"/site/"_s), folder);
}

QTEST_APPLESS_MAIN(TestExternalTools)
#include "tst_externaltools.moc"
