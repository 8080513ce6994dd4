// What the external tools hand over: the picture a selection names and the folder Alt+X opens, also for a
// relative folder or a selection naming no folder (those open from the document's folder).

#include "externaltools.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestExternalTools : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void folder_data();
    void folder();
};

void TestExternalTools::picture_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("path");
    QTest::newRow("relative") << u"kepek/logo.gif"_s << u"/site/kepek/logo.gif"_s;
    QTest::newRow("backslashes") << u"kepek\\logo.gif"_s << u"/site/kepek/logo.gif"_s;
    QTest::newRow("absolute") << u"/home/k/a.png"_s << u"/home/k/a.png"_s;
    QTest::newRow("with blanks") << u"my pics/a b.png"_s << u"/site/my pics/a b.png"_s;
}

void TestExternalTools::picture()
{
    QFETCH(QString, selection);
    QFETCH(QString, path);
    QCOMPARE(selectedImagePath(selection, u"/site/"_s), path);
}

void TestExternalTools::folder_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no selection: the document's folder") << QString() << u"/site/"_s;
    QTest::newRow("relative picture: its folder under the document's")
        << u"kepek/ikonok/x.gif"_s << u"/site/kepek/ikonok/"_s;
    QTest::newRow("backslashes") << u"kepek\\ikonok\\x.gif"_s << u"/site/kepek/ikonok/"_s;
    QTest::newRow("no folder in the selection") << u"logo.gif"_s << u"/site/"_s;
    QTest::newRow("a word") << u"hello world"_s << u"/site/"_s;
    QTest::newRow("climbing") << u"../masik/a.html"_s << u"/masik/"_s;
    QTest::newRow("absolute") << u"/home/k/docs/a.txt"_s << u"/home/k/docs/"_s;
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
