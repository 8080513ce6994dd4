// The snippet stores: reading a record by its title's index, the built-in records' headers, and the page
// that tries a snippet.

#include "snippets.h"

#include <QTest>

using namespace pelvo;

// Calls the snippet reader with a store built by hand, then with the shipped stores, and compares
// the returned records field by field. A store is a flat string list in which ">>>" lines separate
// records and a record's place is counted from those separators. The tab test walks titles and
// records side by side, so a title without a record, or a record without a title, shows up as a
// failure. The last test goes the other way and builds a whole HTML page from a snippet's code
// lines. The tests share no state and run in any order.
class TestSnippets : public QObject
{
    Q_OBJECT

private slots:
    void readRecord()
    {
        // Three separators, at positions 0, 7 and 12, enclose two records. Behind each opening
        // separator come the version, the browser note and the source, then the code up to the
        // next separator: positions 4 to 6 for the first record.
        const QStringList store{QStringLiteral(">>>"),
                                QStringLiteral("1.2"),
                                QStringLiteral("note"),
                                QStringLiteral("src"),
                                QStringLiteral("<Script>"),
                                QStringLiteral(">x"),
                                QString(),
                                QStringLiteral(">>>"),
                                QStringLiteral("1.0"),
                                QStringLiteral("n2"),
                                QStringLiteral("s2"),
                                QStringLiteral("code2"),
                                QStringLiteral(">>>")};
        // An index counts records, not lines: 1 is the record that opens at position 7.
        const SnippetRecord first = snippetRecord(store, 0);
        QCOMPARE(first.version, QStringLiteral("1.2"));
        QCOMPARE(first.browserNote, QStringLiteral("note"));
        QCOMPARE(first.source, QStringLiteral("src"));
        // A line beginning with a single '>' is code; the record ends at the next ">>".
        QCOMPARE(first.code, (QStringList{QStringLiteral("<Script>"), QStringLiteral(">x"), QString()}));
        const SnippetRecord second = snippetRecord(store, 1);
        QCOMPARE(second.version, QStringLiteral("1.0"));
        QCOMPARE(second.code, QStringList{QStringLiteral("code2")});
        // The closing line starts no record.
        QVERIFY(snippetRecord(store, 2).version.isEmpty());
        QVERIFY(snippetRecord(store, 2).code.isEmpty());
        // A negative index gives an empty record like one past the end, so a caller with no title
        // selected needs no check of its own.
        QVERIFY(snippetRecord(store, -1).code.isEmpty());
    }

    void builtInHeaders_data()
    {
        QTest::addColumn<bool>("graphic");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("note");
        const QString any = QStringLiteral("Elvileg böngészőfüggetlen");
        const QString ie = QStringLiteral("MS IE-hez ajánlott");
        // One entry for each text effect in store order, so inserting or moving a record means
        // changing the same place here.
        const struct
        {
            const char *version;
            bool ie;
        } text[] = {{"1.2", false}, {"1.0", false}, {"1.2", false}, {"1.2", true}, {"1.0", false},
                    {"1.2", true},  {"1.0", true},  {"1.0", false}, {"1.2", true}};
        // The position in the table is also the index that is read, and it names the row in a
        // failure.
        for (int i = 0; i < 9; ++i)
            QTest::addRow("text %d", i)
                << false << i << QString::fromLatin1(text[i].version) << (text[i].ie ? ie : any);
        QTest::newRow("graphic 0") << true << 0 << QStringLiteral("1.0") << ie;
    }
    void builtInHeaders()
    {
        QFETCH(bool, graphic);
        QFETCH(int, index);
        QFETCH(QString, version);
        QFETCH(QString, note);
        const SnippetRecord r = snippetRecord(graphic ? graphicEffectStore() : textEffectStore(), index);
        QCOMPARE(r.version, version);
        QCOMPARE(r.browserNote, note);
        QVERIFY(!r.source.isEmpty());
        // More than three lines rules out a record whose code was cut short by a separator in the
        // wrong place.
        QVERIFY(r.code.size() > 3);
        // Joined into one string, so the opening and closing tags are counted over the whole
        // snippet and not line by line.
        const QString code = r.code.join(u'\n');
        // Each brings its own script element, closed.
        QCOMPARE(code.count(QStringLiteral("<Script"), Qt::CaseInsensitive),
                 code.count(QStringLiteral("</Script>"), Qt::CaseInsensitive));
        // The equal counts above would also hold for zero tags; this line demands at least one
        // opening tag, in exactly this spelling.
        QVERIFY(code.contains(QStringLiteral("<Script Type=\"text/javascript\">")));
    }

    void storesHoldExactlyTheirRecords()
    {
        // Index 8 is the ninth and last text effect; index 9 must already be empty.
        QVERIFY(!snippetRecord(textEffectStore(), 8).code.isEmpty());
        QVERIFY(snippetRecord(textEffectStore(), 9).code.isEmpty());
        QVERIFY(snippetRecord(graphicEffectStore(), 1).code.isEmpty());
        QCOMPARE(textEffectStore().last(), QStringLiteral(">>>"));
    }

    // Every title of every tab reads a record of its own tab: as many records as titles, each with its
    // header and code, and nothing after the last.
    void everyTitleHasItsOwnRecord()
    {
        // Also guards the fixed indexes 2 and 3 below, since a failed comparison leaves the test.
        QCOMPARE(snippetTabs().size(), size_t(4));
        for (const SnippetTab &tab : snippetTabs()) {
            QVERIFY(tab.store);
            const QStringList &store = *tab.store;
            // An empty store is a valid one, but last() must not be called on an empty list, so it
            // is handled first.
            if (store.isEmpty()) {
                QVERIFY2(snippetRecord(store, 0).code.isEmpty(), qPrintable(tab.caption));
                continue;
            }
            QCOMPARE(store.last(), QStringLiteral(">>>"));
            for (qsizetype i = 0; i < tab.titles.size(); ++i) {
                const SnippetRecord r = snippetRecord(store, int(i));
                // Tab caption and title together tell which of the many records failed.
                const QString where = tab.caption + QLatin1Char('/') + tab.titles[i];
                QVERIFY2(!r.version.isEmpty() && !r.browserNote.isEmpty() && !r.source.isEmpty(),
                         qPrintable(where));
                // Joined and trimmed, so code made up of blank lines counts as missing.
                QVERIFY2(!r.code.join(QString()).trimmed().isEmpty(), qPrintable(where));
            }
            QVERIFY2(snippetRecord(store, int(tab.titles.size())).version.isEmpty(), qPrintable(tab.caption));
        }
        // The two tabs without records.
        QCOMPARE(snippetTabs()[2].titles, QStringList{QStringLiteral("Pattogtató játék")});
        QVERIFY(snippetTabs()[2].store->isEmpty());
        QCOMPARE(snippetTabs()[3].titles, QStringList{QStringLiteral("Böngészőazonosító")});
        QVERIFY(snippetTabs()[3].store->isEmpty());
    }

    void testPage_data()
    {
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<QStringList>("page");
        QTest::newRow("plain script")
            << QStringList{QStringLiteral("alert(1);")}
            << QStringList{QStringLiteral("<HTML><BODY><Script Language=\"JavaScript1.2\">"),
                           QStringLiteral("alert(1);"), QStringLiteral("</Script></BODY></HTML>")};
        // Code that has a script element, here in lower case, is put straight into the body. A
        // second script element around it would turn its markup into script text.
        QTest::newRow("own script element")
            << QStringList{QStringLiteral("<Div></Div>"), QStringLiteral("<script>go();</script>")}
            << QStringList{QStringLiteral("<HTML><BODY>"), QStringLiteral("<Div></Div>"),
                           QStringLiteral("<script>go();</script>"), QStringLiteral("</BODY></HTML>")};
        // Without code the frame still comes out, as two lines with nothing between them.
        QTest::newRow("no code") << QStringList{}
                                 << QStringList{
                                        QStringLiteral("<HTML><BODY><Script Language=\"JavaScript1.2\">"),
                                        QStringLiteral("</Script></BODY></HTML>")};
    }
    void testPage()
    {
        QFETCH(QStringList, code);
        QFETCH(QStringList, page);
        // The version goes into the Language attribute, "1.2" giving JavaScript1.2; the row with
        // its own script element shows no trace of it.
        QCOMPARE(snippetTestPage(QStringLiteral("1.2"), code), page);
    }
};

QTEST_GUILESS_MAIN(TestSnippets)
#include "tst_snippets.moc"
