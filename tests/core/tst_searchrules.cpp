// The search window's rules that need no editor: the stretch a search covers, the three histories, the
// question before a replacement and the go-to number.

#include "searchrules.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Tests plain functions that take and return values, so each check is one call on given numbers or
// texts. The search span is worked out from a scope and a direction, the history functions change
// a string list in place, and the question and line number functions turn one text into a result.
// SearchScope is declared to Qt's meta-type system because it is a column of the span table.
Q_DECLARE_METATYPE(pelvo::SearchScope)

class TestSearchRules : public QObject
{
    Q_OBJECT

private slots:
    void span_data();
    void span();
    void searchHistoryKeepsExactTexts_data();
    void searchHistoryKeepsExactTexts();
    void replacementAndJumpHistories();
    void question_data();
    void question();
    void lineNumber_data();
    void lineNumber();
};

// A backward search has its start above its end: the selection 30 to 60 is searched from 60 down
// to 30. The LL suffixes matter, since a value must have exactly the type of its column, here
// qint64.
void TestSearchRules::span_data()
{
    QTest::addColumn<SearchScope>("scope");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");

    // Caret 40, selection 30..60, text of 100.
    QTest::newRow("from the caret forward") << SearchScope::FromCaret << false << 40LL << 100LL;
    QTest::newRow("from the caret back") << SearchScope::FromCaret << true << 40LL << 0LL;
    QTest::newRow("whole text forward") << SearchScope::WholeText << false << 0LL << 100LL;
    QTest::newRow("whole text back from its end") << SearchScope::WholeText << true << 100LL << 0LL;
    QTest::newRow("selection forward") << SearchScope::Selection << false << 30LL << 60LL;
    QTest::newRow("selection back") << SearchScope::Selection << true << 60LL << 30LL;
}

void TestSearchRules::span()
{
    QFETCH(SearchScope, scope);
    QFETCH(bool, backwards);
    SearchOptions options;
    options.scope = scope;
    options.backwards = backwards;
    // The numbers are caret, selection start, selection end and text length; the selection counts
    // only for the Selection scope.
    const SearchSpan s = searchSpan(options, 40, 30, 60, 100);
    QTEST(s.from, "from");
    QTEST(s.to, "to");
}

void TestSearchRules::searchHistoryKeepsExactTexts_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("new text on top") << QStringList{u"alma"_s} << u"körte"_s
                                     << QStringList{u"körte"_s, u"alma"_s};
    // A text already listed is not moved up: alma stays second.
    QTest::newRow("same text not again")
        << QStringList{u"körte"_s, u"alma"_s} << u"alma"_s << QStringList{u"körte"_s, u"alma"_s};
    // A search in another letter case is another search: each keeps its own item.
    QTest::newRow("other letter case listed too")
        << QStringList{u"Árvíztűrő"_s} << u"ÁRVÍZTŰRŐ"_s << QStringList{u"ÁRVÍZTŰRŐ"_s, u"Árvíztűrő"_s};
    QTest::newRow("empty text not listed") << QStringList{u"a"_s} << QString() << QStringList{u"a"_s};
}

void TestSearchRules::searchHistoryKeepsExactTexts()
{
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    // Changes the fetched list itself, which is why the list called before is then compared with
    // the after column.
    rememberSearched(before, text);
    QTEST(before, "after");
}

void TestSearchRules::replacementAndJumpHistories()
{
    // Replacements are kept in the order of first use and compared exactly.
    QStringList replacements;
    for (const QString &t : {u"b"_s, u"B"_s, u"b"_s, u"c"_s})
        rememberReplacement(replacements, t);
    QCOMPARE(replacements, (QStringList{u"b"_s, u"B"_s, u"c"_s}));

    // Line numbers: newest first, once each.
    QStringList jumps;
    // The second 10 changes nothing: 10 gives one item, 20 goes above it, and the order stays 20,
    // 10. Moving it up would give 10, 20.
    for (const QString &t : {u"10"_s, u"20"_s, u"10"_s})
        rememberJumpTarget(jumps, t);
    QCOMPARE(jumps, (QStringList{u"20"_s, u"10"_s}));
}

void TestSearchRules::question_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("question");

    // Lengths count UTF-16 units. In the surrogate row 49 letters are followed by an emoji of two
    // units, so a cut at 50 would split it, and only the 49 letters remain.
    const QString fifty = QString(50, u'x');
    QTest::newRow("short") << u"új szöveg"_s << u"Csere a következőre: \"új szöveg\""_s;
    QTest::newRow("exactly 50 kept whole") << fifty << u"Csere a következőre: \""_s + fifty + u"\""_s;
    QTest::newRow("60 shortened to 50 and dots")
        << fifty + QString(10, u'y') << u"Csere a következőre: \""_s + fifty + u"...\""_s;
    // An emoji across the cut is dropped whole rather than halved.
    QTest::newRow("surrogate pair at the cut")
        << QString(49, u'x') + u"😀tail"_s << u"Csere a következőre: \""_s + QString(49, u'x') + u"...\""_s;
    QTest::newRow("empty") << QString() << u"Csere a következőre: \"\""_s;
}

void TestSearchRules::question()
{
    QFETCH(QString, replacement);
    QTEST(replaceQuestion(replacement), "question");
}

// Parsing accepts any whole number, zero and negatives included, and does not check it against a
// document. The huge row does not fit in 32 bits.
void TestSearchRules::lineNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("number");

    QTest::newRow("plain") << u"12"_s << true << 12LL;
    QTest::newRow("zero") << u"0"_s << true << 0LL;
    QTest::newRow("negative is a whole number") << u"-3"_s << true << -3LL;
    QTest::newRow("huge") << u"99999999999"_s << true << 99999999999LL;
    QTest::newRow("letters") << u"12a"_s << false << 0LL;
    QTest::newRow("fraction") << u"1.5"_s << false << 0LL;
    QTest::newRow("empty") << QString() << false << 0LL;
    QTest::newRow("blank") << u"  "_s << false << 0LL;
}

void TestSearchRules::lineNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<qint64> n = parseLineNumber(text);
    QCOMPARE(n.has_value(), valid);
    // The 0 in the invalid rows is only a filler. The comparison above returns on a mismatch, so
    // an empty optional is not dereferenced here.
    if (valid) QTEST(*n, "number");
}

// These tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestSearchRules)
#include "tst_searchrules.moc"
