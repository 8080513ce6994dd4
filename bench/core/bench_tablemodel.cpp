// The table designer's heavy paths: building the HTML of a table, saving it as .tbl and loading it back.
// A large 200 x 200 table (what a user might build from pasted data) and the largest table the model
// accepts (1000 x 1000 cells).

#include "tablefile.h"
#include "tablehtml.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;

// Times three jobs on square tables: making the HTML, writing the table file and reading it. Each
// timed test first fills its table outside QBENCHMARK, so only the job itself is measured, and
// afterwards checks the result, so a failed run does not pass for a fast one. The sizes come from
// the slot of the same name ending in _data. Saving and loading share one temporary folder but use
// different file names, so neither needs the other to run first.
class BenchTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tablazatKeszit_data();
    void tablazatKeszit();
    void save_data();
    void save();
    void load_data();
    void load();

private:
    void addSizeRows();
    // Hungarian cell texts, every tenth of two lines, a format on every third cell.
    static TableModel filledTable(int columns, int rows);
    QTemporaryDir m_dir;
};

TableModel BenchTableModel::filledTable(int columns, int rows)
{
    TableModel model;
    TableProperties p;
    p.rows = QString::number(rows);
    p.columns = QString::number(columns);
    p.border = QStringLiteral("1");
    p.borderColor = QStringLiteral("navy");
    model.setProperties(p);
    const QString words[] = {QStringLiteral("árvíztűrő"), QStringLiteral("tükörfúrógép"),
                             QStringLiteral("Őszi szél"), QStringLiteral("12 345 Ft"),
                             QStringLiteral("<b>kész</b>")};
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Numbers the cells down each column, so texts differ and the pattern is the same on
            // every run. With 200 rows, column 1, row 0 is cell 200: word 0, a second line with
            // word 1, and no format, as 200 is not divisible by 3.
            const int i = c * rows + r;
            QString text = words[i % 5] + QLatin1Char(' ') + QString::number(i);
            if (i % 10 == 0) text += QStringLiteral("\r\n") + words[(i + 1) % 5];
            model.setText(c, r, text);
            if (i % 3 == 0)
                model.setFormat(c, r, QStringLiteral(" Align=\"Center\" BgColor=\"#FFCC00\" Width=\"50\""));
        }
    }
    return model;
}

void BenchTableModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void BenchTableModel::addSizeRows()
{
    QTest::addColumn<int>("size");
    QTest::newRow("200 x 200") << 200;
    QTest::newRow("1000 x 1000") << 1000;
}

void BenchTableModel::tablazatKeszit_data()
{
    addSizeRows();
}

void BenchTableModel::tablazatKeszit()
{
    QFETCH(int, size);
    const TableModel model = filledTable(size, size);
    TableHtmlResult result;
    // The pelvo:: prefix is needed: inside the class the plain name finds this slot, not the free
    // function.
    QBENCHMARK
    {
        result = pelvo::tablazatKeszit(model, false, m_dir.path() + QLatin1Char('/'));
    }
    QVERIFY(result.ok);
    QCOMPARE(result.lines.size(), size + 2);
}

void BenchTableModel::save_data()
{
    addSizeRows();
}

void BenchTableModel::save()
{
    QFETCH(int, size);
    TableModel model = filledTable(size, size);
    const QString path = m_dir.filePath(QStringLiteral("save.tbl"));
    bool ok = false;
    QBENCHMARK
    {
        ok = tablaFajlbaIr(path, model);
    }
    QVERIFY(ok);
}

void BenchTableModel::load_data()
{
    addSizeRows();
}

void BenchTableModel::load()
{
    QFETCH(int, size);
    TableModel saved = filledTable(size, size);
    const QString path = m_dir.filePath(QStringLiteral("load.tbl"));
    QVERIFY(tablaFajlbaIr(path, saved));
    // Declared outside the timed block, so from the second pass on the file is read into a model
    // that is already filled.
    TableModel model;
    TableReadResult result;
    QBENCHMARK
    {
        result = tablaFajlbolOlvas(path, model);
    }
    QCOMPARE(result.status, TableReadResult::Status::Loaded);
    // The last cell stands for the whole table: at size 200 it is cell 39999, whose text ends in
    // that number.
    QCOMPARE(model.text(size - 1, size - 1), saved.text(size - 1, size - 1));
}

QTEST_GUILESS_MAIN(BenchTableModel)
#include "bench_tablemodel.moc"
