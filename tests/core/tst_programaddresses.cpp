// The addresses kept in the INI file beside the settings record: defaults of this project, a round trip
// that leaves the record's own group alone, and damaged or foreign files giving the defaults.

#include "programaddresses.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks how a ProgramAddresses value is read from and written to an INI file. Each test works on
// a value from load() or defaults(), and the tests that need a file write it into a temporary
// directory of their own, so none depends on another or on the user's settings. The damaged-file
// cases are rows of a table: the _data method fills it and Qt Test runs the method of the same
// name once per row.
class TestProgramAddresses : public QObject
{
    Q_OBJECT

private slots:
    void defaultsNameNoThirdParty();
    void roundTripKeepsOtherGroups();
    void damagedFiles_data();
    void damagedFiles();
};

void TestProgramAddresses::defaultsNameNoThirdParty()
{
    const ProgramAddresses d = ProgramAddresses::defaults();
    // The help commands show the built-in about page until the user names a home page.
    QVERIFY(d.homePage.isEmpty());
    QVERIFY(d.mailServer.isEmpty());
    QVERIFY(d.mailbox.isEmpty());
    QVERIFY(d.imageSearch.isEmpty());
    QVERIFY(d.webSearch.isEmpty());
    // With no path to read, load() must still give a complete value, equal to the defaults in
    // every compared field.
    QCOMPARE(ProgramAddresses::load(QString()), d);
}

void TestProgramAddresses::roundTripKeepsOtherGroups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"html-pelvo.ini"_s);
    {
        // The inner block ends the life of this QSettings, and its destructor writes the foreign
        // group to disk before save() opens the same file.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(u"RecordTexts/fontFace"_s, u"Fira Code ő"_s);
    }
    ProgramAddresses a;
    a.homePage = u"https://példa.hu/pelvo"_s;
    a.mailServer = u"mail.example.org:587"_s;
    a.mailbox = u"hiba@example.org"_s;
    a.imageSearch = u"https://kepek.example/"_s;
    a.webSearch = u"https://kereso.example/?q="_s;
    QString error;
    QVERIFY2(a.save(path, &error), qPrintable(error));
    QCOMPARE(ProgramAddresses::load(path), a);
    QSettings ini(path, QSettings::IniFormat);
    QCOMPARE(ini.value(u"RecordTexts/fontFace"_s).toString(), u"Fira Code ő"_s);
}

void TestProgramAddresses::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<QString>("mailbox");

    const QString home = ProgramAddresses::defaults().homePage;
    QTest::newRow("empty file") << QByteArray() << home << QString();
    // The length is passed because the content starts with a zero byte; without it the array would
    // end there and this row would repeat the empty file.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01\n=\x02", 8) << home << QString();
    QTest::newRow("other groups only") << QByteArray("[RecordTexts]\nfontFace=X\n") << home << QString();
    QTest::newRow("one key given, the others default")
        << QByteArray("[Addresses]\nmailbox=a@b.hu\n") << home << u"a@b.hu"_s;
    // QSettings reads an unquoted comma as a list separator, so the value arrives as two strings
    // and the default is expected instead of "a" or "a, b".
    QTest::newRow("a list is not an address")
        << QByteArray("[Addresses]\nhomePage=a, b\n") << home << QString();
    QTest::newRow("truncated line") << QByteArray("[Addresses]\nhomePage") << home << QString();
    QTest::newRow("unclosed group") << QByteArray("[Addresses\nhomePage=x\n") << home << QString();
    // Earlier settings dialogs stored the placeholder, which only shows a browser error page.
    QTest::newRow("old placeholder home page")
        << QByteArray("[Addresses]\nhomePage=https://html-pelvo.example/\n") << QString() << QString();
    QTest::newRow("a real home page") << QByteArray("[Addresses]\nhomePage=https://pelvo.pelda.hu/\n")
                                      << u"https://pelvo.pelda.hu/"_s << QString();
}

void TestProgramAddresses::damagedFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"html-pelvo.ini"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closing flushes the buffered bytes, so load() sees the whole content.
    f.close();
    const ProgramAddresses a = ProgramAddresses::load(path);
    QTEST(a.homePage, "homePage");
    QTEST(a.mailbox, "mailbox");
    // No row sets this key, so it must stay empty whatever the damage around it.
    QVERIFY(a.imageSearch.isEmpty());
}

QTEST_APPLESS_MAIN(TestProgramAddresses)
#include "tst_programaddresses.moc"
