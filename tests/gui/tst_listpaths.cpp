// Paths and settings texts with letters outside Windows-1250 across restarts: the restore list, the reopen
// menu and the texts of the settings record.

#include "document.h"
#include "documenttabs.h"
#include "reopenmenu.h"
#include "testenv.h"

#include <QDir>
#include <QTest>

using namespace pelvo;

class TestListPaths : public QObject
{
    Q_OBJECT

private slots:
    void documentComesBackAfterRestart_data();
    void documentComesBackAfterRestart();
    void settingsTextsComeBackAfterRestart();
};

void TestListPaths::documentComesBackAfterRestart_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("Cyrillic") << QStringLiteral("Документы");
    QTest::newRow("Greek and Hungarian") << QStringLiteral("Έγγραφα ő");
    QTest::newRow("Chinese") << QStringLiteral("文件");
    QTest::newRow("emoji") << QStringLiteral("lapok 😀");
}

// Opened through the open dialog, closed with the program, and found again twice: restored with its caret
// and listed in the reopen menu, beside a document whose path Windows-1250 holds.
void TestListPaths::documentComesBackAfterRestart()
{
    QFETCH(QString, folder);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.userPath(folder)));
    const QString file = env.userPath(folder + QStringLiteral("/y.html"));
    const QString plain = env.userPath(QStringLiteral("tükör.html"));
    TestEnv::writeFile(file, QByteArray("<P>\r\nsz\xf6veg\r\n</P>\r\n"));
    TestEnv::writeFile(plain, QByteArray("<P></P>\r\n"));

    TfrmMain &main = env.start();
    env.ui.fileAnswers.enqueue({{plain, file}, 1});
    env.trigger("aMegnyit");
    QCOMPARE(main.tabs().count(), 2);
    Document *doc = main.tabs().documentAt(1);
    QCOMPARE(doc->path(), file);
    select(doc, 5, 0);
    QVERIFY(env.close());

    for (int round = 1; round <= 2; ++round) {
        TfrmMain &again = env.start();
        const QByteArray where = "start " + QByteArray::number(round + 1);
        QVERIFY2(env.ui.takeTexts().isEmpty(), where); // nothing reported missing
        QVERIFY2(again.tabs().count() == 2, where);
        QVERIFY2(again.tabs().documentAt(0)->path() == plain, where);
        QVERIFY2(again.tabs().documentAt(1)->path() == file, where);
        QVERIFY2(again.tabs().documentAt(1)->selectionStartIndex() == 5, where);
        QVERIFY2(env.text(again.tabs().documentAt(1)) == QStringLiteral("<P>\r\nszöveg\r\n</P>\r\n"), where);
        QVERIFY2(again.reopen().entries() == (QStringList{file, plain}), where);
        QVERIFY2(env.close(), where);
    }
}

void TestListPaths::settingsTextsComeBackAfterRestart()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.settings().imageEditor = QStringLiteral("/opt/Редактор/bin/edit");
    main.settings().tempFileName = QStringLiteral("ideiglenes_Ω(törölheted).html");
    QVERIFY(env.close());

    TfrmMain &again = env.start();
    QCOMPARE(again.settings().imageEditor, QStringLiteral("/opt/Редактор/bin/edit"));
    QCOMPARE(again.settings().tempFileName, QStringLiteral("ideiglenes_Ω(törölheted).html"));
    QCOMPARE(again.settings().fontFace, QStringLiteral("Courier New"));
}

QTEST_MAIN(TestListPaths)
#include "tst_listpaths.moc"
