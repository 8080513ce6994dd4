// Menu accelerators: which key a caption answers to, and a free letter for a caption the user names.

#include "accelerators.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestAccelerators : public QObject
{
    Q_OBJECT

private slots:
    void keyOfCaption_data();
    void keyOfCaption();
    void freeAccelerator_data();
    void freeAccelerator();
    void programNamesInARow();
};

void TestAccelerators::keyOfCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key"); // empty: none

    QTest::newRow("first letter") << u"&Megnyit"_s << u"M"_s;
    QTest::newRow("inside a word") << u"Új&ranyit"_s << u"R"_s;
    QTest::newRow("accented, upper-cased") << u"Tá&blázat"_s << u"B"_s;
    QTest::newRow("accented key") << u"&állomány"_s << u"Á"_s;
    QTest::newRow("digit") << u"&0: /a/b.html"_s << u"0"_s;
    QTest::newRow("none") << u"Kilépés"_s << QString();
    QTest::newRow("literal ampersand") << u"R&&D"_s << QString();
    // Read from the left, the first two ampersands make one literal '&' and the third marks D.
    QTest::newRow("after a literal ampersand") << u"R&&&D"_s << u"D"_s;
    QTest::newRow("trailing ampersand") << u"Vége&"_s << QString();
    QTest::newRow("first of two marks counts") << u"&Egy &Kettő"_s << u"E"_s;
}

void TestAccelerators::keyOfCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    const QChar got = acceleratorKey(caption);
    // A null QChar would become a string of one null character, not an empty one, so it is mapped
    // to the empty string the rows use.
    QCOMPARE(got.isNull() ? QString() : QString(got), key);
}

void TestAccelerators::freeAccelerator_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("takenAfter");

    QTest::newRow("first letter free") << u"firefox"_s << u"A"_s << u"&firefox"_s << u"AF"_s;
    // 'f' is matched against the F in taken and 'a' against A, so the mark falls on 'l'.
    QTest::newRow("first letter taken, any case") << u"falkon"_s << u"AF"_s << u"fa&lkon"_s << u"AFL"_s;
    QTest::newRow("accented first letter") << u"élő"_s << QString() << u"&élő"_s << u"É"_s;
    QTest::newRow("accented ones skipped for a replacement")
        << u"Ékezet"_s << u"É"_s << u"É&kezet"_s << u"ÉK"_s;
    // Ő and R are taken, and only then is the accented ű accepted.
    QTest::newRow("only accented ones free") << u"őrű"_s << u"ŐR"_s << u"őr&ű"_s << u"ŐRŰ"_s;
    // 7 is taken and '-' is passed over, which leaves z.
    QTest::newRow("symbols before the first letter") << u"7-zip"_s << u"7"_s << u"7-&zip"_s << u"7Z"_s;
    // The name's own '&' is doubled so that a menu shows it; the single one before R is the mark.
    QTest::newRow("own ampersand doubled") << u"R&D tool"_s << QString() << u"&R&&D tool"_s << u"R"_s;
    QTest::newRow("ampersand, no free letter") << u"R&D"_s << u"RD"_s << u"R&&D"_s << u"RD"_s;
    QTest::newRow("nothing free") << u"ab"_s << u"AB"_s << u"ab"_s << u"AB"_s;
    QTest::newRow("empty") << QString() << u"A"_s << QString() << u"A"_s;
}

void TestAccelerators::freeAccelerator()
{
    QFETCH(QString, plain);
    QFETCH(QString, taken);
    QFETCH(QString, caption);
    QFETCH(QString, takenAfter);

    // withFreeAccelerator appends to taken, so the old value is kept to find what was added.
    const QString before = taken;
    const QString made = withFreeAccelerator(plain, taken);
    QCOMPARE(made, caption);
    QCOMPARE(taken, takenAfter);
    // The key Qt reads from the caption is the one recorded as taken.
    const QChar key = acceleratorKey(made);
    // With "AF" before and "AFL" after, mid(2) is "L"; when nothing was added it is empty, as the
    // text of a null key is.
    QCOMPARE(key.isNull() ? QString() : QString(key), takenAfter.mid(before.size()));
}

void TestAccelerators::programNamesInARow()
{
    // Five programs of one family never share a key while letters are left.
    QString taken = u"A"_s;
    QStringList keys;
    // The one taken string runs through the calls: A is used from the start, so the names get R,
    // then O, then M; "a" has nothing left, and "arora-2" falls back to its digit.
    for (const QString &name : {u"arora"_s, u"arora"_s, u"amaya"_s, u"a"_s, u"arora-2"_s}) {
        const QChar key = acceleratorKey(withFreeAccelerator(name, taken));
        keys << (key.isNull() ? u"-"_s : QString(key));
    }
    QCOMPARE(keys, (QStringList{u"R"_s, u"O"_s, u"M"_s, u"-"_s, u"2"_s}));
}

QTEST_APPLESS_MAIN(TestAccelerators)
#include "tst_accelerators.moc"
