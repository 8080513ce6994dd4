// Reading a document's file into the editor's text in pieces: the text and format it gives, and that a
// failing read is reported.

#include "documentfile.h"

#include <QBuffer>
#include <QTest>

using namespace pelvo;

// Runs readDocumentText() over in-memory devices and checks what it hands to its two callbacks.
// readAll() records the calls in a ReadResult: how often the format was announced, whether text
// came before it, the joined text and the flags. readInPieces() compares that record with a table
// of encodings and line ends, some texts being larger than one piece. failingReadReported() uses
// FailingDevice, which breaks off in the first or the second pass over the bytes.
Q_DECLARE_METATYPE(pelvo::LineEnd)

namespace {

// Must stay equal to the reader's own size, 1048576 bytes; otherwise the long rows no longer put a
// character or a line end across a boundary.
constexpr qsizetype Piece = 1 << 20; // the reader's piece size

// A device whose reads fail from a given offset on, in the first pass (before the seek back to the
// start) or in the second.
class FailingDevice : public QBuffer
{
public:
    // The bytes are copied into a member, so a temporary may be passed in. The buffer is set in
    // the body, once that member exists and before the device is opened.
    FailingDevice(const QByteArray &bytes, int failPass, qint64 failAt)
        : m_bytes(bytes), m_failPass(failPass), m_failAt(failAt)
    {
        setBuffer(&m_bytes);
    }
    bool seek(qint64 pos) override
    {
        // Going back to 0 starts a new pass only if something was read before, so a seek to the
        // start of an untouched device does not count.
        if (pos == 0 && QBuffer::pos() > 0) ++m_pass;
        return QBuffer::seek(pos);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The check is made where a read begins: one that starts below m_failAt is served in full
        // even if it runs past it. The -1 is QIODevice's sign for an error.
        if (m_pass == m_failPass && pos() >= m_failAt) return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    QByteArray m_bytes;
    int m_failPass;
    qint64 m_failAt;
    int m_pass = 0;
};

struct ReadResult
{
    bool ok = false;
    int begins = 0;
    bool appendBeforeBegin = false;
    TextFormat format;
    // Stays at -2, which is no possible size, if the format is never announced.
    qsizetype expectedSize = -2;
    QByteArray text;
    bool converted = false;
};

ReadResult readAll(QIODevice &device)
{
    // The callbacks write into r by reference, so they may only run while this function does.
    ReadResult r;
    r.ok = readDocumentText(
        device,
        [&r](const TextFormat &format, qsizetype expectedSize) {
            ++r.begins;
            r.format = format;
            r.expectedSize = expectedSize;
        },
        [&r](QByteArrayView utf8) {
            if (r.begins == 0) r.appendBeforeBegin = true;
            r.text += utf8;
        },
        &r.converted);
    return r;
}

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void readInPieces_data();
    void readInPieces();
    void failingReadReported_data();
    void failingReadReported();
};

void TestDocumentFile::readInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("converted");

    QTest::newRow("Windows-1250 CR LF")
        << QByteArray("<P>\xe1rv\xedzt\xfbr\xf5</P>\r\n") << QByteArray("windows-1250") << LineEnd::CrLf
        << QByteArray("<P>árvíztűrő</P>\r\n") << false;
    // An empty file has no evidence to go by, yet the format must still be announced once, with
    // these defaults.
    QTest::newRow("empty") << QByteArray() << QByteArray("windows-1250") << LineEnd::CrLf << QByteArray()
                           << false;
    QTest::newRow("UTF-8 with BOM, LF")
        << QByteArray("\xef\xbb\xbf"
                      "ő\nű\n")
        << QByteArray("UTF-8") << LineEnd::Lf << QByteArray("ő\nű\n") << false;
    // Two LF outweigh one CR LF, so the pair becomes a single LF: 8 bytes give 7 bytes of text,
    // and converted says the text differs from the file.
    QTest::newRow("mixed line ends take the majority")
        << QByteArray("a\nb\nc\r\nd") << QByteArray("windows-1250") << LineEnd::Lf << QByteArray("a\nb\nc\nd")
        << true;

    // Larger than one piece, with a character and a CR LF pair cut apart by each piece boundary.
    QByteArray utf8(Piece - 1, 'x');
    // The letter's two bytes lie at Piece - 1 and Piece, on either side of the first boundary. The
    // text then has Piece + 1 bytes, and the Piece - 2 that follow put the CR at 2 * Piece - 1 and
    // the LF at 2 * Piece, across the second.
    utf8 += "ő";
    utf8 += QByteArray(Piece - 2, 'y');
    utf8 += "\r\nvége\r\n";
    QTest::newRow("UTF-8 across pieces") << utf8 << QByteArray("UTF-8") << LineEnd::CrLf << utf8 << false;
    QByteArray cp(Piece - 1, 'x');
    // Here the CR is the last byte of the first piece and the LF the first of the second. Counted
    // apart they would look like mixed line ends.
    cp += "\r\n\xf5\r\n";
    QByteArray cpText(Piece - 1, 'x');
    cpText += "\r\nő\r\n";
    QTest::newRow("Windows-1250 across pieces")
        << cp << QByteArray("windows-1250") << LineEnd::CrLf << cpText << false;
}

void TestDocumentFile::readInPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, text);
    QFETCH(bool, converted);

    // The device reads from the local array without copying it, so bytes has to outlive it.
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const ReadResult r = readAll(device);
    QVERIFY(r.ok);
    QCOMPARE(r.begins, 1);
    QVERIFY(!r.appendBeforeBegin);
    QCOMPARE(r.format.encoding, encoding);
    QCOMPARE(r.format.lineEnd, lineEnd);
    QCOMPARE(r.text, text);
    // The editor allocates this much before the text arrives.
    QCOMPARE(r.expectedSize, text.size());
    QCOMPARE(r.converted, converted);
}

void TestDocumentFile::failingReadReported_data()
{
    QTest::addColumn<int>("failPass");
    QTest::addColumn<qint64>("failAt");
    QTest::addColumn<bool>("begun");

    QTest::newRow("at once") << 0 << qint64(0) << false;
    // The first read, from 0, succeeds and the one starting at Piece fails, before any format is
    // known.
    QTest::newRow("while detecting") << 0 << qint64(Piece) << false;
    QTest::newRow("while reading the text") << 1 << qint64(Piece) << true;
}

void TestDocumentFile::failingReadReported()
{
    QFETCH(int, failPass);
    QFETCH(qint64, failAt);
    QFETCH(bool, begun);

    // Two full pieces and a rest of 10 bytes, so reads are still due when offset Piece is reached.
    FailingDevice device(QByteArray(2 * Piece + 10, 'a'), failPass, failAt);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const ReadResult r = readAll(device);
    QVERIFY(!r.ok);
    // A failure in the first pass must not announce a format at all; one in the second comes after
    // the announcement.
    QCOMPARE(r.begins, begun ? 1 : 0);
    if (!begun) QVERIFY(r.text.isEmpty());
}

QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
