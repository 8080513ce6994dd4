// The tips text and how a tip is picked out of it: the titles in their order, the wrapping of the counter
// and a tip never running into the next one; a tip about an option says what the option does.

#include "tagreader.h"
#include "tips.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// The tips are cut out of a string in memory, so the slots run without an application object.
// QTest pairs a slot ending in _data with the slot of the same name and runs that one once per
// row.
class TestTips : public QObject
{
    Q_OBJECT

private slots:
    void titlesInOrder();
    void everyTipHasABody();
    void safeTagTipSaysWhatTheOptionDoes();
    void wrap_data();
    void wrap();
    void pickFromText_data();
    void pickFromText();
};

void TestTips::titlesInOrder()
{
    // A title's place in the list, counted from 1, is its tip number. The seventh is the one
    // safeTagTipSaysWhatTheOptionDoes() asks for by number, so a tip added before it means
    // changing that 7 too.
    const QStringList titles{u"Segítségnyújtás"_s,
                             u"Kijelölés"_s,
                             u"Állapotsor"_s,
                             u"Gyorsbillentyűk"_s,
                             u"TAG tulajdonságok"_s,
                             u"Intelligens TAG felismerés"_s,
                             u"Biztonságos TAG módosítás"_s,
                             u"Képszerkesztő szolgáltatás"_s,
                             u"Automatikus szövegkiegészítés szolgáltatás"_s,
                             u"A lustaság mindenek előtt!"_s,
                             u"Táblázatok gyors szerkesztése"_s,
                             u"Táblázat szerkesztőfelületének mérete"_s,
                             u"Paraméteres indítás"_s,
                             u"Menü és eszköztárak testreszabása"_s,
                             u"Átmeneti állomány nevének módosítása"_s,
                             u"Webhelyek használata"_s,
                             u"Sablonok"_s,
                             u"JavaScript"_s,
                             u"Munka több dokumentummal"_s,
                             u"Gyors mozgás"_s,
                             u"Betűtípusok"_s,
                             u"A program licensze"_s,
                             u"Készítő kérése"_s,
                             u"A program honlapja"_s};
    QVERIFY(tipsText().startsWith(u'\n'));
    QCOMPARE(tipCount(tipsText()), int(titles.size()));
    // Tips count from 1 and the list from 0, hence k - 1. For a tip without lines value(0) gives
    // an empty string, so the comparison fails instead of an index access aborting.
    for (int k = 1; k <= titles.size(); ++k)
        QCOMPARE(tipLines(tipsText(), k).value(0), titles[k - 1]);
}

void TestTips::everyTipHasABody()
{
    for (int k = 1; k <= tipCount(tipsText()); ++k) {
        const QStringList lines = tipLines(tipsText(), k);
        QVERIFY2(lines.size() >= 3, qPrintable(lines.value(0)));
        // Comparing with trimmed() refuses blanks at either end and also a stray carriage return.
        for (const QString &line : lines)
            QVERIFY2(line.trimmed() == line && line.size() <= 80, qPrintable(line));
    }
}

void TestTips::safeTagTipSaysWhatTheOptionDoes()
{
    // Post-editing <font face="Arial" class="x"> in the font dialog, which writes the face itself.
    const QString tag = u"<font face=\"Arial\" class=\"x\">"_s;
    // The dialog writes face itself, so class is the remainder: with the last argument false it
    // survives, with true nothing is left. The wording of the tip is then held to this behaviour.
    const QStringList written{u"face=\"Arial\""_s};
    QVERIFY(tagMaradek(tag, written, false).contains(u"class=\"x\""_s));
    QVERIFY(tagMaradek(tag, written, true).isEmpty());

    const QStringList lines = tipLines(tipsText(), 7);
    QCOMPARE(lines.value(0), u"Biztonságos TAG módosítás"_s);
    // The lines are joined because a sentence may run over a line end. Each check then reads from
    // its key word to the next full stop, which keeps the two sentences apart.
    const QString text = lines.mid(1).join(u' ');
    const QString whenOn = text.mid(text.indexOf(u"Bekapcsolva"_s)).section(u'.', 0, 0);
    QVERIFY2(whenOn.contains(u"elhagyja"_s) && !whenOn.contains(u"megtart"_s), qPrintable(whenOn));
    const QString whenOff = text.mid(text.indexOf(u"Kikapcsolva"_s)).section(u'.', 0, 0);
    QVERIFY2(whenOff.contains(u"megmaradnak"_s), qPrintable(whenOff));
}

void TestTips::wrap_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shown");
    QTest::newRow("after the last comes the first") << 25 << 1;
    QTest::newRow("before the first comes the last") << 0 << 24;
    QTest::newRow("inside stays") << 7 << 7;
    QTest::newRow("last stays") << 24 << 24;
}

void TestTips::wrap()
{
    QFETCH(int, number);
    QTEST(wrapTipNumber(number, 24), "shown");
}

void TestTips::pickFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("lines");

    const QString two = u"\nEgy\nelső sor\n\nKettő\nmásodik\nharmadik"_s;
    QTest::newRow("first stops at the empty line") << two << 1 << QStringList{u"Egy"_s, u"első sor"_s};
    QTest::newRow("last runs to the end") << two << 2 << QStringList{u"Kettő"_s, u"második"_s, u"harmadik"_s};
    // tipLines() doesn't wrap: asking for the third of two tips gives an empty list. Bringing a
    // number into range is left to wrapTipNumber().
    QTest::newRow("beyond the text") << two << 3 << QStringList();
    // An empty line made of CR LF still separates two tips, and no carriage return may stay in the
    // lines handed back.
    QTest::newRow("CR LF lines") << u"\r\nEgy\r\nsor\r\n\r\nKettő"_s << 1 << QStringList{u"Egy"_s, u"sor"_s};
}

void TestTips::pickFromText()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QTEST(tipLines(text, number), "lines");
}

QTEST_APPLESS_MAIN(TestTips)
#include "tst_tips.moc"
