// Colour codes, system colour values and names, the thousands grouping, and numeric field stepping.

#include "colors.h"

#include <QTest>

#include <limits>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestColors : public QObject
{
    Q_OBJECT

private slots:
    void codeOfValue_data();
    void codeOfValue();
    void valueOfCode_data();
    void valueOfCode();
    void roundTrip();
    void englishName_data();
    void englishName();
    void allNineteenNames();
    void colorCode_data();
    void colorCode();
    void attributeValue_data();
    void attributeValue();
    void thousands_data();
    void thousands();
    void stepping_data();
    void stepping();
    void integerText_data();
    void integerText();
};

void TestColors::codeOfValue_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("code");
    // Red is the lowest byte of the value and the first pair of the code: 0x0C0B0A has red 0A,
    // green 0B and blue 0C, so the code is 0A0B0C.
    QTest::newRow("red 10 green 11 blue 12") << quint32(0x0C0B0A) << u"0A0B0C"_s;
    QTest::newRow("black") << quint32(0) << u"000000"_s;
    QTest::newRow("white") << quint32(0xFFFFFF) << u"FFFFFF"_s;
    QTest::newRow("red") << quint32(255) << u"FF0000"_s;
    // Each part takes two digits; without the padding zero red 5 would give a code of five
    // characters.
    QTest::newRow("red 5 green 160") << quint32(0x00A005) << u"05A000"_s;
    QTest::newRow("upper letters") << quint32(0xEFCDAB) << u"ABCDEF"_s;
    // The byte above blue is dropped, leaving 0x0000FF, which is red.
    QTest::newRow("high byte ignored") << quint32(0xFF0000FF) << u"FF0000"_s;
}

void TestColors::codeOfValue()
{
    QFETCH(quint32, value);
    QFETCH(QString, code);
    QCOMPARE(szinKod(value), code);
}

void TestColors::valueOfCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<quint32>("value");
    QTest::newRow("lower red") << u"ff0000"_s << quint32(255);
    // 16711680 is 0xFF0000: the last pair of the code lands in the highest of the three bytes.
    QTest::newRow("blue") << u"0000FF"_s << quint32(16711680);
    QTest::newRow("mixed case") << u"aBcDeF"_s << quint32(0xEFCDAB);
    QTest::newRow("green 160") << u"05A000"_s << quint32(0x00A005);
    // A code not six characters long gives 0, which is also the value of black, so the result
    // cannot tell a bad code from 000000.
    QTest::newRow("five characters") << u"FF000"_s << quint32(0);
    QTest::newRow("seven characters") << u"FF00000"_s << quint32(0);
    QTest::newRow("with #") << u"#FF0000"_s << quint32(0);
    QTest::newRow("empty") << QString() << quint32(0);
    // The bad pair zz counts as 00 and the rest is still read: FF is blue, so the value is
    // 0xFF0000.
    QTest::newRow("non-digits count as 0") << u"zz00FF"_s << quint32(0xFF0000);
}

void TestColors::valueOfCode()
{
    QFETCH(QString, code);
    QFETCH(quint32, value);
    QCOMPARE(szintHexabol(code), value);
}

void TestColors::roundTrip()
{
    // The chooser is preset from a code and the confirmed colour written back: byte order must agree.
    for (quint32 value : {0x000000u, 0x123456u, 0xFEDCBAu, 0x0000FFu, 0xFF0000u, 0x00FF00u})
        QCOMPARE(szintHexabol(szinKod(value)), value);
}

void TestColors::englishName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isName");
    QTest::newRow("Red") << u"Red"_s << true;
    QTest::newRow("GRAY") << u"GRAY"_s << true;
    // The list is matched as a whole word without regard to case; grey is another spelling and
    // does not count as gray.
    QTest::newRow("grey is not listed") << u"grey"_s << false;
    QTest::newRow("pink is not listed") << u"pink"_s << false;
    QTest::newRow("trailing blank") << u"red "_s << false;
    QTest::newRow("with #") << u"#red"_s << false;
    QTest::newRow("code") << u"FF0000"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestColors::englishName()
{
    QFETCH(QString, text);
    QFETCH(bool, isName);
    QCOMPARE(angolSzin(text), isName);
}

void TestColors::allNineteenNames()
{
    const QStringList names = {u"white"_s,  u"cyan"_s,  u"silver"_s, u"gray"_s,  u"black"_s,
                               u"aqua"_s,   u"blue"_s,  u"teal"_s,   u"navy"_s,  u"red"_s,
                               u"orange"_s, u"lime"_s,  u"green"_s,  u"brown"_s, u"magenta"_s,
                               u"yellow"_s, u"olive"_s, u"maroon"_s, u"purple"_s};
    for (const QString &name : names) {
        QVERIFY2(angolSzin(name), qPrintable(name));
        QVERIFY2(angolSzin(name.toUpper()), qPrintable(name));
    }
}

void TestColors::colorCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isCode");
    QTest::newRow("upper") << u"FF00CC"_s << true;
    QTest::newRow("lower") << u"ff00cc"_s << true;
    QTest::newRow("five") << u"FF00C"_s << false;
    QTest::newRow("seven") << u"FF00CC0"_s << false;
    QTest::newRow("g is no digit") << u"FF00CG"_s << false;
    // Six characters long, so the length alone would let it through.
    QTest::newRow("with #") << u"#FF00C"_s << false;
    // Also six long, but s, i, l, v and r are no hexadecimal digits.
    QTest::newRow("six-letter name") << u"silver"_s << false;
    // QChar::isDigit accepts these characters; a colour code may hold ASCII digits only.
    QTest::newRow("full-width digits") << u"１２３４５６"_s << false;
}

void TestColors::colorCode()
{
    QFETCH(QString, text);
    QFETCH(bool, isCode);
    QCOMPARE(isColorCode(text), isCode);
}

void TestColors::attributeValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("code") << u"FF0000"_s << u"#FF0000"_s;
    QTest::newRow("name keeps its case") << u"RED"_s << u"RED"_s;
    // What is neither a listed name nor a code is not refused but written with '#', as a code is.
    QTest::newRow("unknown name gets #") << u"pink"_s << u"#pink"_s;
}

void TestColors::attributeValue()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(colorAttributeValue(text), written);
}

void TestColors::thousands_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("grouped");
    // Groups are counted from the right: 567, 234, then the remaining 1.
    QTest::newRow("seven") << u"1234567"_s << u"1.234.567"_s;
    QTest::newRow("three, no leading dot") << u"123"_s << u"123"_s;
    // With a length divisible by three the dot before the first group has to be left out.
    QTest::newRow("six, no leading dot") << u"123456"_s << u"123.456"_s;
    QTest::newRow("four") << u"1234"_s << u"1.234"_s;
    QTest::newRow("five") << u"12345"_s << u"12.345"_s;
    QTest::newRow("one") << u"7"_s << u"7"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestColors::thousands()
{
    QFETCH(QString, digits);
    QFETCH(QString, grouped);
    QCOMPARE(ezredel(digits), grouped);
}

void TestColors::stepping_data()
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("result");
    // 5 - 10 is -5. A step down that would end below 1 leaves the number as it is, without
    // stopping at a limit on the way.
    QTest::newRow("5 page down stays") << u"5"_s << qint64(-10) << qint64(5);
    QTest::newRow("5 down") << u"5"_s << qint64(-1) << qint64(4);
    // 0 would be below 1 too, so 1 is the smallest number a step down reaches; 11 - 10 gives just
    // 1.
    QTest::newRow("1 down stays") << u"1"_s << qint64(-1) << qint64(1);
    QTest::newRow("11 page down") << u"11"_s << qint64(-10) << qint64(1);
    QTest::newRow("10 page down stays") << u"10"_s << qint64(-10) << qint64(10);
    QTest::newRow("5 page up") << u"5"_s << qint64(10) << qint64(15);
    // An empty field counts as 0, so up gives 1, and down stays at 0 by the same rule.
    QTest::newRow("empty up") << QString() << qint64(1) << qint64(1);
    QTest::newRow("empty down") << QString() << qint64(-1) << qint64(0);
    QTest::newRow("0 down stays") << u"0"_s << qint64(-1) << qint64(0);
    QTest::newRow("negative down stays") << u"-3"_s << qint64(-1) << qint64(-3);
    // Up has no such lower limit: -3 + 1 is -2.
    QTest::newRow("negative up") << u"-3"_s << qint64(1) << qint64(-2);
    // The step is not added to what cannot be read: the result is 0, not 1.
    QTest::newRow("not an integer up gives 0") << u"12a"_s << qint64(1) << qint64(0);
    QTest::newRow("not an integer down gives 0") << u"50%"_s << qint64(-1) << qint64(0);
    QTest::newRow("blank inside is no integer") << u"1 2"_s << qint64(1) << qint64(0);
    QTest::newRow("too large is no integer") << u"99999999999999999999"_s << qint64(1) << qint64(0);
    // max + 10 does not fit in qint64, and signed overflow is undefined in C++, so the sum must be
    // checked before it is made.
    QTest::newRow("up past the range stays") << QString::number(max) << qint64(10) << max;
}

void TestColors::stepping()
{
    QFETCH(QString, text);
    QFETCH(qint64, step);
    QFETCH(qint64, result);
    QCOMPARE(szovegSzam(text, step), result);
}

void TestColors::integerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isInteger");
    QTest::newRow("digits") << u"120"_s << true;
    QTest::newRow("leading zero") << u"007"_s << true;
    QTest::newRow("minus") << u"-4"_s << true;
    QTest::newRow("plus") << u"+4"_s << true;
    QTest::newRow("empty") << QString() << false;
    // A sign needs at least one digit after it.
    QTest::newRow("sign only") << u"-"_s << false;
    QTest::newRow("percent") << u"100%"_s << false;
    // Blanks are not trimmed, neither here nor at the end.
    QTest::newRow("leading blank") << u" 4"_s << false;
    QTest::newRow("trailing blank") << u"4 "_s << false;
}

void TestColors::integerText()
{
    QFETCH(QString, text);
    QFETCH(bool, isInteger);
    QCOMPARE(isIntegerText(text), isInteger);
}

// No test here needs a GUI, so only a QCoreApplication is made.
QTEST_GUILESS_MAIN(TestColors)
#include "tst_colors.moc"
