// The editor side of opening and saving, and the position conversions that every caret report, restore
// and insertion goes through. Large files show whether a cost grows with the text or stays flat.

#include "benchdata.h"
#include "document.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using bench::Eol;

namespace {
constexpr int Probes = 1000; // positions per measured iteration
}

class BenchDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadFile_data();
    void loadFile();
    void charIndexFromPosition_data();
    void charIndexFromPosition();
    void positionFromCharIndex_data();
    void positionFromCharIndex();
    void caretReport_data();
    void caretReport();
    void encodedBytes_data();
    void encodedBytes();

private:
    void addFileRows(bool withSmall);
    static bool load(Document &doc, const QString &path);

    QTemporaryDir m_dir;
    QString m_small1250, m_large1250, m_largeUtf8Lf;
};

void BenchDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString small = bench::htmlPage(40 * 1024);
    const QString large = bench::htmlPage(8 * 1024 * 1024);
    auto write = [this](const QString &name, const QByteArray &bytes) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    m_small1250 = write(QStringLiteral("small-1250.html"), bench::pageBytes(small, false, Eol::CrLf));
    m_large1250 = write(QStringLiteral("large-1250.html"), bench::pageBytes(large, false, Eol::CrLf));
    m_largeUtf8Lf = write(QStringLiteral("large-utf8-lf.html"), bench::pageBytes(large, true, Eol::Lf));
}

void BenchDocument::addFileRows(bool withSmall)
{
    QTest::addColumn<QString>("path");
    if (withSmall) QTest::newRow("40 KiB windows-1250 CR LF") << m_small1250;
    QTest::newRow("8 MiB windows-1250 CR LF") << m_large1250;
    // LF files need the line number for every index: each break still counts two.
    QTest::newRow("8 MiB UTF-8 LF") << m_largeUtf8Lf;
}

bool BenchDocument::load(Document &doc, const QString &path)
{
    QString error;
    if (doc.loadFile(path, &error)) return true;
    qWarning("%s: %s", qPrintable(path), qPrintable(error));
    return false;
}

void BenchDocument::loadFile_data()
{
    addFileRows(true);
}

void BenchDocument::loadFile()
{
    QFETCH(QString, path);
    // A fresh editor each time, as opening a file makes a new tab.
    qint64 chars = 0;
    QBENCHMARK
    {
        Document doc;
        if (!load(doc, path)) QFAIL("the file did not load");
        chars = doc.textLengthChars();
    }
    QVERIFY(chars > 0);
}

void BenchDocument::charIndexFromPosition_data()
{
    addFileRows(false);
}

void BenchDocument::charIndexFromPosition()
{
    QFETCH(QString, path);
    Document doc;
    QVERIFY(load(doc, path));

    // Random byte positions, moved back to the start of their character.
    const int length = int(doc.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    QRandomGenerator random(7);
    QList<int> positions;
    for (int i = 0; i < Probes; ++i) {
        const int p = random.bounded(length + 1);
        positions << int(doc.SendScintilla(QsciScintillaBase::SCI_POSITIONBEFORE, p + 1));
    }
    qint64 sum = 0;
    QBENCHMARK
    {
        for (int p : positions)
            sum += doc.charIndexFromPosition(p);
    }
    QVERIFY(sum > 0);
    QCOMPARE(doc.charIndexFromPosition(length), doc.textLengthChars());
}

void BenchDocument::positionFromCharIndex_data()
{
    addFileRows(false);
}

void BenchDocument::positionFromCharIndex()
{
    QFETCH(QString, path);
    Document doc;
    QVERIFY(load(doc, path));

    const qint64 chars = doc.textLengthChars();
    QRandomGenerator random(11);
    QList<qint64> indexes;
    for (int i = 0; i < Probes; ++i)
        indexes << random.bounded(chars + 1);
    qint64 sum = 0;
    QBENCHMARK
    {
        for (qint64 index : indexes)
            sum += doc.positionFromCharIndex(index);
    }
    QVERIFY(sum > 0);
}

void BenchDocument::caretReport_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("atEnd");
    QTest::newRow("8 MiB windows-1250 CR LF, caret at start") << m_large1250 << false;
    QTest::newRow("8 MiB windows-1250 CR LF, caret at end") << m_large1250 << true;
    QTest::newRow("8 MiB UTF-8 LF, caret at end") << m_largeUtf8Lf << true;
}

// What the status bar asks after every keystroke and caret move.
void BenchDocument::caretReport()
{
    QFETCH(QString, path);
    QFETCH(bool, atEnd);
    Document doc;
    QVERIFY(load(doc, path));
    doc.setSelectionStartIndex(atEnd ? doc.textLengthChars() : 0);

    qint64 sum = 0;
    QBENCHMARK
    {
        sum += doc.caretLine() + doc.caretColumn() + doc.selectionStartIndex();
    }
    QVERIFY(sum > 0);
}

void BenchDocument::encodedBytes_data()
{
    addFileRows(true);
}

void BenchDocument::encodedBytes()
{
    QFETCH(QString, path);
    Document doc;
    QVERIFY(load(doc, path));

    QByteArray bytes;
    bool ok = false;
    QBENCHMARK
    {
        ok = doc.encodedBytes(&bytes);
    }
    QVERIFY(ok);
    // An unchanged document saves back byte for byte; otherwise the timing is of the wrong output.
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(bytes.size(), original.size());
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchDocument bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_document.moc"
