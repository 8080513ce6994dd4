// Throughput of the text codec on the path of every open and save: format detection, decoding to the
// editor's UTF-8, encoding back, and line-end conversion. Sizes span a usual page and a very large file.

#include "benchdata.h"
#include "textcodec.h"

#include <QTest>

using namespace pelvo;
using bench::Eol;

class BenchTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void detectFormat_data();
    void detectFormat();
    void decodeToUtf8_data();
    void decodeToUtf8();
    void encodeFromUtf8_data();
    void encodeFromUtf8();
    void convertLineEnds_data();
    void convertLineEnds();

private:
    // The same pages at two sizes: Windows-1250 CR LF (the program's own kind) and UTF-8 LF.
    QString m_small, m_large;
    QByteArray m_small1250, m_large1250, m_largeUtf8Lf;
    QByteArray m_largeUtf8CrLf; // editor text of the large Windows-1250 page
};

void BenchTextCodec::initTestCase()
{
    m_small = bench::htmlPage(40 * 1024);
    m_large = bench::htmlPage(8 * 1024 * 1024);
    m_small1250 = bench::pageBytes(m_small, false, Eol::CrLf);
    m_large1250 = bench::pageBytes(m_large, false, Eol::CrLf);
    m_largeUtf8Lf = bench::pageBytes(m_large, true, Eol::Lf);
    m_largeUtf8CrLf = bench::pageBytes(m_large, true, Eol::CrLf);
}

void BenchTextCodec::detectFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");

    // A page that declares its set is decided from the head; the others need the bytes scanned.
    const QByteArray declared = QByteArrayLiteral(
        "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n");
    QTest::newRow("40 KiB windows-1250") << m_small1250 << false;
    QTest::newRow("8 MiB windows-1250") << m_large1250 << false;
    QTest::newRow("8 MiB windows-1250, declared") << declared + m_large1250 << false;
    QTest::newRow("8 MiB UTF-8") << m_largeUtf8Lf << true;
}

void BenchTextCodec::detectFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);

    TextFormat format;
    QBENCHMARK
    {
        format = pelvo::detectFormat(bytes);
    }
    // A wrong guess would time another path than the row names.
    QCOMPARE(format.isUtf8(), utf8);
}

void BenchTextCodec::decodeToUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("40 KiB windows-1250") << m_small1250 << false;
    QTest::newRow("8 MiB windows-1250") << m_large1250 << false;
    QTest::newRow("8 MiB UTF-8") << m_largeUtf8Lf << true;
}

void BenchTextCodec::decodeToUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);

    TextFormat format;
    if (utf8) format.encoding = QByteArrayLiteral("UTF-8");
    QByteArray text;
    QBENCHMARK
    {
        text = pelvo::decodeToUtf8(bytes, format);
    }
    QVERIFY(text.size() >= bytes.size());
}

void BenchTextCodec::encodeFromUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("bom");

    QTest::newRow("40 KiB to windows-1250")
        << bench::pageBytes(m_small, true, Eol::CrLf) << QByteArrayLiteral("windows-1250") << false;
    QTest::newRow("8 MiB to windows-1250") << m_largeUtf8CrLf << QByteArrayLiteral("windows-1250") << false;
    QTest::newRow("8 MiB to UTF-8") << m_largeUtf8Lf << QByteArrayLiteral("UTF-8") << false;
    QTest::newRow("8 MiB to UTF-8 with BOM") << m_largeUtf8Lf << QByteArrayLiteral("UTF-8") << true;
}

void BenchTextCodec::encodeFromUtf8()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, bom);

    TextFormat format;
    format.encoding = encoding;
    format.bom = bom;
    QByteArray out;
    bool ok = false;
    QBENCHMARK
    {
        ok = pelvo::encodeFromUtf8(text, format, &out);
    }
    QVERIFY(ok);
}

void BenchTextCodec::convertLineEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lineEnd");

    QTest::newRow("8 MiB LF to CR LF") << m_largeUtf8Lf << int(LineEnd::CrLf);
    QTest::newRow("8 MiB CR LF to LF") << m_largeUtf8CrLf << int(LineEnd::Lf);
    QTest::newRow("8 MiB CR LF unchanged") << m_largeUtf8CrLf << int(LineEnd::CrLf);
}

void BenchTextCodec::convertLineEnds()
{
    QFETCH(QByteArray, text);
    QFETCH(int, lineEnd);

    QByteArray out;
    QBENCHMARK
    {
        out = pelvo::convertLineEnds(text, LineEnd(lineEnd));
    }
    QVERIFY(!out.isEmpty());
}

QTEST_GUILESS_MAIN(BenchTextCodec)
#include "bench_textcodec.moc"
