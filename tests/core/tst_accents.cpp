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
        // The '<' and '&' already in the text belong to the markup and pass through; reading back
        // must leave &lt; a reference as well, or it would turn into a tag.
        QTest::newRow("markup untouched")
            << QStringLiteral("<b>ö</b> &lt; &amp;") << QStringLiteral("<b>&ouml;</b> &lt; &amp;");
        // õ and û look close to ő and ű but are other letters, so writing does not touch them.
        QTest::newRow("other accents stay") << QStringLiteral("õûčäß") << QStringLiteral("õûčäß");
        QTest::newRow("empty") << QString() << QString();
    }
    void toEntities()
    {
        QFETCH(QString, hungarian);
        QFETCH(QString, html);
        QCOMPARE(hungarianToEntities(hungarian), html);
        // The way back must give the input exactly, so a row fits here only if its text survives
        // both directions.
        QCOMPARE(entitiesToHungarian(html), hungarian);
    }

    // Reading alone: &otilde; gives ő, but ő is written as &#337;, so the old forms cannot pass
    // through the round trip above.
    void fromEntities_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("hungarian");
        // Pages written with the old named forms meant the Hungarian letters.
        QTest::newRow("old forms") << QStringLiteral(
                                          "t&uuml;k&ouml;rf&uacute;r&otilde; &ucirc;z &Otilde;&Ucirc;")
                                   << QStringLiteral("tükörfúrő űz ŐŰ");
        // Á and á differ only in the case of the name's first letter, so names are matched with
        // case.
        QTest::newRow("case must match") << QStringLiteral("&AACUTE; &Aacute; &aacute; &OTILDE; &Ouml;")
                                         << QStringLiteral("&AACUTE; Á á &OTILDE; Ö");
        QTest::newRow("lt stays") << QStringLiteral("&lt;&aacute;") << QStringLiteral("&lt;á");
        // Without its semicolon &aacute is plain text, and so is the '&' at the end; the finished
        // &eacute; between them is still read.
        QTest::newRow("unfinished") << QStringLiteral("&aacute &eacute;&") << QStringLiteral("&aacute é&");
        // A '&' that starts nothing must not swallow the next one: two stay and the third opens
        // &iacute;.
        QTest::newRow("ampersands before") << QStringLiteral("&&&iacute;") << QStringLiteral("&&í");
        // &#3370; starts with &#337, so the semicolon has to be part of the match.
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
        // Fixes the number of entries; it has to change together with the table.
        QCOMPARE(accentEntities().size(), size_t(19));
        // The codes are Windows-1250 positions, where 245 is ő; as a Unicode number it would be õ.
        const AccentEntity *o = accentEntityForCode(245);
        // Leaves the function on null, so the reads below cannot go through a null pointer.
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
        QTest::addColumn<QString>("reference");
        // ő ű Ő Ű take the accent actions' references: "&#245;" would show õ.
        QTest::newRow("245 ő") << 245 << QStringLiteral("ő") << false << QStringLiteral("&#337;");
        QTest::newRow("251 ű") << 251 << QStringLiteral("ű") << false << QStringLiteral("&#369;");
        QTest::newRow("213 Ő") << 213 << QStringLiteral("Ő") << false << QStringLiteral("&#336;");
        QTest::newRow("219 Ű") << 219 << QStringLiteral("Ű") << false << QStringLiteral("&#368;");
        // &#232; is è to a browser while the table shows č, so the code needs the warning.
        QTest::newRow("232 č") << 232 << QStringLiteral("č") << true << QStringLiteral("&#232;");
        QTest::newRow("97 a") << 97 << QStringLiteral("a") << false << QStringLiteral("&#97;");
        QTest::newRow("255 ˙") << 255 << QStringLiteral("˙") << true << QStringLiteral("&#255;");
        QTest::newRow("197 Ĺ") << 197 << QStringLiteral("Ĺ") << true << QStringLiteral("&#197;");
        // Ä has the same number in both tables, so no warning is due.
        QTest::newRow("196 Ä") << 196 << QStringLiteral("Ä") << false << QStringLiteral("&#196;");
        // Shown as £ and Ŕ as À: warned like the others.
        QTest::newRow("163 Ł") << 163 << QStringLiteral("Ł") << true << QStringLiteral("&#163;");
        QTest::newRow("192 Ŕ") << 192 << QStringLiteral("Ŕ") << true << QStringLiteral("&#192;");
        // 128..159 are read as Windows-1252: € and š come out right, Ś shows Œ.
        QTest::newRow("128 €") << 128 << QStringLiteral("€") << false << QStringLiteral("&#128;");
        QTest::newRow("154 š") << 154 << QStringLiteral("š") << false << QStringLiteral("&#154;");
        QTest::newRow("140 Ś") << 140 << QStringLiteral("Ś") << true << QStringLiteral("&#140;");
    }
    void characterTable()
    {
        QFETCH(int, code);
        QFETCH(QString, character);
        QFETCH(bool, warning);
        QFETCH(QString, reference);
        QCOMPARE(QString(characterOfCode(code)), character);
        QCOMPARE(looksDifferentInBrowser(code), warning);
        QCOMPARE(numericReference(code), reference);
    }

    // No code of the table inserts a reference that shows another character without a warning.
    void everyCodeShowsItsCharacterOrWarns()
    {
        for (int code = 33; code <= 255; ++code) {
            const QString reference = numericReference(code);
            QVERIFY(reference.startsWith(QStringLiteral("&#")) && reference.endsWith(QLatin1Char(';')));
            // Cuts off "&#" and ";": "&#337;" has 6 characters, so mid(2, 3) is "337".
            const int number = reference.mid(2, reference.size() - 3).toInt();
            // Code 245 shows the split: its reference is 337, which gives ő again, so it may go
            // without a warning. A code that warns skips the comparison.
            if (!looksDifferentInBrowser(code))
                QVERIFY2(characterOfReference(number) == characterOfCode(code), qPrintable(reference));
        }
        // States the warnings outright, without characterOfReference, whose own mistake could hide
        // a missing one above. The list is not complete: 163 and 192 warn too.
        for (const int code : {197, 198, 200, 202, 204, 207, 210, 216, 217, 222, 224, 227, 229,
                               230, 232, 234, 236, 239, 240, 241, 242, 248, 249, 254, 255})
            QVERIFY2(looksDifferentInBrowser(code), qPrintable(QString::number(code)));
    }
};

QTEST_GUILESS_MAIN(TestAccents)
#include "tst_accents.moc"
