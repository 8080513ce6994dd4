// The entity table both ways, the old named forms of ő and ű, letter case, and the character table codes.

#include "accents.h"

#include <QTest>

using namespace pelvo;

class TestAccents : public QObject
{
    Q_OBJECT

private slots:
    void toEntities_data()
    {
        QTest::addColumn<QString>("hungarian");
        QTest::addColumn<QString>("html");
        QTest::newRow("word") << QStringLiteral("Árvíztűrő")
                              << QStringLiteral("&Aacute;rv&iacute;zt&#369;r&#337;");
        QTest::newRow("all small") << QStringLiteral("áéíóúöőüű")
                                   << QStringLiteral(
                                          "&aacute;&eacute;&iacute;&oacute;&uacute;&ouml;&#337;&uuml;&#369;");
        QTest::newRow("all capital")
            << QStringLiteral("ÁÉÍÓÚÖŐÜŰ")
            << QStringLiteral("&Aacute;&Eacute;&Iacute;&Oacute;&Uacute;&Ouml;&#336;&Uuml;&#368;");
        QTest::newRow("markup untouched")
            << QStringLiteral("<b>ö</b> &lt; &amp;") << QStringLiteral("<b>&ouml;</b> &lt; &amp;");
        QTest::newRow("other accents stay") << QStringLiteral("õûčäß") << QStringLiteral("õûčäß");
        QTest::newRow("empty") << QString() << QString();
    }
    void toEntities()
    {
        QFETCH(QString, hungarian);
        QFETCH(QString, html);
        QCOMPARE(hungarianToEntities(hungarian), html);
        QCOMPARE(entitiesToHungarian(html), hungarian);
    }

    void fromEntities_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("hungarian");
        // Pages written with the old named forms meant the Hungarian letters.
        QTest::newRow("old forms") << QStringLiteral(
                                          "t&uuml;k&ouml;rf&uacute;r&otilde; &ucirc;z &Otilde;&Ucirc;")
                                   << QStringLiteral("tükörfúrő űz ŐŰ");
        QTest::newRow("case must match") << QStringLiteral("&AACUTE; &Aacute; &aacute; &OTILDE; &Ouml;")
                                         << QStringLiteral("&AACUTE; Á á &OTILDE; Ö");
        QTest::newRow("lt stays") << QStringLiteral("&lt;&aacute;") << QStringLiteral("&lt;á");
        QTest::newRow("unfinished") << QStringLiteral("&aacute &eacute;&") << QStringLiteral("&aacute é&");
        QTest::newRow("ampersands before") << QStringLiteral("&&&iacute;") << QStringLiteral("&&í");
        QTest::newRow("other numbers")
            << QStringLiteral("&#245;&#3370;&#337;") << QStringLiteral("&#245;&#3370;ő");
        QTest::newRow("adjacent") << QStringLiteral("&ouml;&ouml;&#369;") << QStringLiteral("ööű");
    }
    void fromEntities()
    {
        QFETCH(QString, html);
        QFETCH(QString, hungarian);
        QCOMPARE(entitiesToHungarian(html), hungarian);
    }

    void table()
    {
        QCOMPARE(accentEntities().size(), size_t(19));
        const AccentEntity *o = accentEntityForCode(245);
        QVERIFY(o);
        QCOMPARE(QLatin1String(o->actionId), QLatin1String("aEk7"));
        QCOMPARE(QLatin1String(o->entity), QLatin1String("&#337;"));
        QCOMPARE(QString::fromUtf8(o->caption), QStringLiteral("&ő"));
        const AccentEntity *lt = accentEntityForCode(60);
        QVERIFY(lt);
        QCOMPARE(QLatin1String(lt->entity), QLatin1String("&lt;"));
        QVERIFY(!accentEntityForCode(232));
        // Every code's character is the letter the table names.
        for (const AccentEntity &e : accentEntities())
            QCOMPARE(characterOfCode(e.code), QChar(e.character));
    }

    void characterTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("warning");
        QTest::newRow("245 ő") << 245 << QStringLiteral("ő") << false;
        QTest::newRow("232 č") << 232 << QStringLiteral("č") << true;
        QTest::newRow("97 a") << 97 << QStringLiteral("a") << false;
        QTest::newRow("255 ˙") << 255 << QStringLiteral("˙") << true;
        QTest::newRow("197 Ĺ") << 197 << QStringLiteral("Ĺ") << true;
        QTest::newRow("196 Ä") << 196 << QStringLiteral("Ä") << false;
    }
    void characterTable()
    {
        QFETCH(int, code);
        QFETCH(QString, character);
        QFETCH(bool, warning);
        QCOMPARE(QString(characterOfCode(code)), character);
        QCOMPARE(looksDifferentInBrowser(code), warning);
        QCOMPARE(numericReference(code), QStringLiteral("&#%1;").arg(code));
    }
};

QTEST_GUILESS_MAIN(TestAccents)
#include "tst_accents.moc"
