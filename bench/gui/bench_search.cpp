// Replace-all and find next on large documents (rows of 50 MB and, with PELVO_BENCH_HUGE=1, a plain
// replace loop on 10 MB): the program's search in a Document beside a bare
// QsciScintilla driven through its public find and replace calls, the loop a plain QScintilla program
// would write. Each row checks what it did afterwards, so a fault shows as FAIL, not as a fast figure.

#include "document.h"
#include "documentsearch.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QTest>

using namespace pelvo;

namespace {

// About `lines` * 100 characters of accented HTML with one "keresett" a line.
QString pageWithHits(int lines)
{
    const QString line = QStringLiteral(
        "<p>Árvíztűrő tükörfúrógép: a keresett szó a sor közepén áll, utána még néhány szó jön.</p>\r\n");
    QString text;
    text.reserve(qsizetype(lines) * line.size());
    for (int i = 0; i < lines; ++i)
        text += line;
    return text;
}

// A text of about `chars` characters without "keresett", which stands once near its end.
QString pageWithOneHitAtEnd(qsizetype chars)
{
    const QString line =
        QStringLiteral("<p>Árvíztűrő tükörfúrógép: hosszú oldal, sok sorral, egyetlen találattal.</p>\r\n");
    QString text;
    text.reserve(chars + 100);
    while (text.size() < chars)
        text += line;
    text += QStringLiteral("<p>a keresett szó</p>\r\n");
    return text;
}

} // namespace

class BenchSearch : public QObject
{
    Q_OBJECT

private slots:
    void replaceAll_data();
    void replaceAll();
    void findNearEnd_data();
    void findNearEnd();
};

void BenchSearch::replaceAll_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("hits");
    QTest::newRow("1 MB, 10000 hits, program") << true << 10000;
    QTest::newRow("1 MB, 10000 hits, QScintilla loop") << false << 10000;
    QTest::newRow("10 MB, 100000 hits, program") << true << 100000;
    // The plain loop grows faster than the text: this row takes many minutes (set QTEST_FUNCTION_TIMEOUT).
    if (qEnvironmentVariableIntValue("PELVO_BENCH_HUGE") == 1)
        QTest::newRow("10 MB, 100000 hits, QScintilla loop") << false << 100000;
}

void BenchSearch::replaceAll()
{
    QFETCH(bool, program);
    QFETCH(int, hits);
    const QString text = pageWithHits(hits);
    const QString with = QStringLiteral("megtalált");
    QString result;
    if (program) {
        Document doc;
        doc.setDocumentText(text);
        SearchOptions options;
        options.scope = SearchScope::WholeText;
        qsizetype replaced = 0;
        QBENCHMARK_ONCE
        {
            replaced = replaceAllInEditor(doc, QStringLiteral("keresett"), with, options);
        }
        QCOMPARE(replaced, hits);
        result = doc.text();
        doc.undo();
        QCOMPARE(doc.text(), text);
    } else {
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.setText(text);
        int replaced = 0;
        QBENCHMARK_ONCE
        {
            editor.beginUndoAction();
            bool found =
                editor.findFirst(QStringLiteral("keresett"), false, false, false, false, true, 0, 0, false);
            while (found) {
                editor.replace(with);
                ++replaced;
                found = editor.findNext();
            }
            editor.endUndoAction();
        }
        QCOMPARE(replaced, hits);
        result = editor.text();
    }
    QCOMPARE(result, QString(text).replace(QStringLiteral("keresett"), with));
}

void BenchSearch::findNearEnd_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("50 MB, program") << true;
    QTest::newRow("50 MB, QScintilla findFirst") << false;
}

void BenchSearch::findNearEnd()
{
    QFETCH(bool, program);
    const QString text = pageWithOneHitAtEnd(50 * 1000 * 1000);
    const QString what = QStringLiteral("keresett");
    const qint64 expected = text.lastIndexOf(what);
    if (program) {
        Document doc;
        doc.setDocumentText(text);
        bool found = false;
        QBENCHMARK
        {
            doc.setSelectionStartIndex(0);
            found = findInEditor(doc, what, SearchOptions());
        }
        QVERIFY(found);
        QCOMPARE(doc.selectionStartIndex(), expected);
    } else {
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.setText(text);
        bool found = false;
        QBENCHMARK
        {
            editor.setCursorPosition(0, 0);
            found = editor.findFirst(what, false, false, false, false, true, 0, 0, false);
        }
        QVERIFY(found);
        QCOMPARE(editor.selectedText(), what);
    }
}

QTEST_MAIN(BenchSearch)
#include "bench_search.moc"
