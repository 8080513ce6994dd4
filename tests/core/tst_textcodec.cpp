// The text codec: which format a file's bytes are read as, and that an unchanged text is written back
// byte for byte.

#include "textcodec.h"

#include <QStringDecoder>
#include <QTest>

using namespace pelvo;

// LineEnd is used as a test table column, so Qt's metatype system has to know it. The macro
// belongs at global scope, which is why it stands after the using directive with the qualified
// name.
Q_DECLARE_METATYPE(pelvo::LineEnd)

namespace {

// The length comes from the terminating NUL, so bytes with a NUL inside need the QByteArray
// constructor that takes a size, as the "embedded NUL" row does.
QByteArray u8(const char *s)
{
    return QByteArray(s);
}

// Byte values run from 0 to 255 in order, so index and value agree: mid(0x80) is exactly the upper
// half.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

} // namespace

// QTest finds the tests through the private slots and pairs them by name: detect_data() fills the
// table, then detect() runs once for each of its rows. A slot renamed without its _data partner
// loses its rows.
class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void detect_data();
    void detect();
    void readInPieces_data();
    void readInPieces();
    void unusableDeclaration_data();
    void unusableDeclaration();
    void roundTrip_data();
    void roundTrip();
    void decodedText_data();
    void decodedText();
    void utf8IsNotCopied();
    void unencodable_data();
    void unencodable();
    void savedTextReadsBack_data();
    void savedTextReadsBack();
    void windows1250Table();
    void windows1250MatchesIcu();
    void convertLineEnds_data();
    void convertLineEnds();
};

// readInPieces_data() calls this too, so a row added here is also tested in pieces, and the
// columns have to suit both tests.
void TestTextCodec::detect_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnd>("lineEnd");

    // Encoding names are compared exactly: "windows-1250" in lower case and "UTF-8" in upper case.
    // A declared name is expected in lower case, whatever case the page writes it in.
    const QByteArray w = "windows-1250";
    const QByteArray u = "UTF-8";
    // With nothing to judge by, the result is Windows-1250, no byte order mark and CRLF. Pure
    // ASCII without a declaration gets the same encoding, and a text without a line break the same
    // line end.
    QTest::newRow("empty") << QByteArray() << w << false << LineEnd::CrLf;
    QTest::newRow("ascii, one line") << u8("<p>hello</p>") << w << false << LineEnd::CrLf;
    QTest::newRow("ascii CRLF") << u8("a\r\nb\r\n") << w << false << LineEnd::CrLf;
    QTest::newRow("ascii LF") << u8("a\nb\n") << w << false << LineEnd::Lf;
    QTest::newRow("ascii CR") << u8("a\rb\r") << w << false << LineEnd::Cr;
    // The most frequent break wins: one CRLF against two LF gives LF. A CRLF counts as one break,
    // not as a CR and an LF.
    QTest::newRow("mixed, LF most") << u8("a\r\nb\nc\n") << w << false << LineEnd::Lf;
    QTest::newRow("mixed, CR most") << u8("a\r\nb\rc\r") << w << false << LineEnd::Cr;
    // One CRLF and one LF: on equal counts CRLF is kept.
    QTest::newRow("tie keeps CRLF") << u8("a\r\nb\n") << w << false << LineEnd::CrLf;
    QTest::newRow("windows-1250 accents")
        << u8("\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n") << w << false << LineEnd::CrLf;
    // C5 91 and C5 B1 are well-formed two-byte sequences, and that alone makes an undeclared file
    // UTF-8.
    QTest::newRow("utf-8 accents") << u8("\xC5\x91\xC5\xB1\n") << u << false << LineEnd::Lf;
    QTest::newRow("utf-8 emoji") << u8("\xF0\x9F\x98\x80") << u << false << LineEnd::CrLf;
    // The mark decides here: the same ASCII text without it would be read as Windows-1250.
    QTest::newRow("utf-8 bom, ascii") << u8("\xEF\xBB\xBFhi\r\n") << u << true << LineEnd::CrLf;
    QTest::newRow("bom only") << u8("\xEF\xBB\xBF") << u << true << LineEnd::CrLf;
    // Bytes that are not UTF-8 after a byte order mark: read as Windows-1250, so that every byte reaches
    // the editor and goes back.
    QTest::newRow("bom, then not utf-8") << u8("\xEF\xBB\xBF\xF5\xFB\r\n") << w << false << LineEnd::CrLf;
    // The literal is in two parts because a hex escape takes every hex digit that follows: "\xBFa"
    // would be read as one escape. The last byte, C5, opens a two-byte sequence that never ends,
    // so the file is not UTF-8.
    QTest::newRow("bom, then a cut sequence") << u8("\xEF\xBB\xBF"
                                                    "a\xC5")
                                              << w << false << LineEnd::CrLf;
    // C0 AF would be '/' (0x2F) spelled in two bytes, a form UTF-8 forbids.
    QTest::newRow("overlong is not utf-8") << u8("\xC0\xAF") << w << false << LineEnd::CrLf;
    // ED A0 80 has the shape of a three-byte sequence but stands for U+D800, a surrogate.
    QTest::newRow("surrogate is not utf-8") << u8("\xED\xA0\x80") << w << false << LineEnd::CrLf;
    QTest::newRow("cut sequence is not utf-8") << u8("abc\xC5") << w << false << LineEnd::CrLf;
    // F4 90 80 80 would be U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF is not utf-8") << u8("\xF4\x90\x80\x80") << w << false << LineEnd::CrLf;
    QTest::newRow("meta charset iso-8859-1")
        << u8("<html><head><meta charset=\"ISO-8859-1\"></head>\n<p>\xF5</p>\n") << QByteArray("iso-8859-1")
        << false << LineEnd::Lf;
    QTest::newRow("meta charset unquoted")
        << u8("<meta charset=iso-8859-2>\xF5") << QByteArray("iso-8859-2") << false << LineEnd::CrLf;
    QTest::newRow("http-equiv content type")
        << u8("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">\r\n\xF5\xFB\r\n")
        << QByteArray("iso-8859-2") << false << LineEnd::CrLf;
    QTest::newRow("xml prolog") << u8("<?xml version=\"1.0\" encoding='ISO-8859-2'?>\n<a>\xF5</a>\n")
                                << QByteArray("iso-8859-2") << false << LineEnd::Lf;
    QTest::newRow("declared utf-8, is utf-8")
        << u8("<meta charset=\"utf-8\">\xC5\x91") << u << false << LineEnd::CrLf;
    QTest::newRow("declared utf-8, ascii only")
        << u8("<meta charset=\"utf-8\">") << u << false << LineEnd::CrLf;
    // A declaration of UTF-8 holds only if the bytes agree. F5 never occurs in UTF-8, so the page
    // falls back to Windows-1250.
    QTest::newRow("declared utf-8, is not")
        << u8("<meta charset=\"utf-8\">\xF5\xFB") << w << false << LineEnd::CrLf;
    // The reverse case: C5 91 is valid UTF-8, but a declared 8-bit set that can hold the bytes is
    // believed before their look.
    QTest::newRow("declared windows-1250 wins over utf-8 look")
        << u8("<meta charset=\"windows-1250\">\xC5\x91") << w << false << LineEnd::CrLf;
    // A name no converter knows counts as no declaration, so the bytes decide: C5 91 gives UTF-8
    // here, a lone F5 gives Windows-1250 in the next row.
    QTest::newRow("unknown charset, utf-8 bytes")
        << u8("<meta charset=\"x-no-such-set\">\xC5\x91") << u << false << LineEnd::CrLf;
    QTest::newRow("unknown charset, 8-bit bytes")
        << u8("<meta charset=\"x-no-such-set\">\xF5") << w << false << LineEnd::CrLf;
    // The set is known but has no byte above 0x7F, so F5 rules it out.
    QTest::newRow("declared us-ascii, 8-bit bytes")
        << u8("<meta charset=\"us-ascii\">\xF5") << w << false << LineEnd::CrLf;
    // A declaration readable as ASCII cannot stand in a UTF-16 file, so it is taken to mean UTF-8,
    // which the bytes confirm.
    QTest::newRow("declared utf-16 read as utf-8")
        << u8("<meta charset=\"utf-16\">\xC5\x91") << u << false << LineEnd::CrLf;
    QTest::newRow("declared shift_jis, ascii only") << u8("<meta charset=\"Shift_JIS\">\r\n<p>x</p>\r\n")
                                                    << QByteArray("shift_jis") << false << LineEnd::CrLf;
    QTest::newRow("declared koi8-r, cyrillic") << u8("<meta charset=\"koi8-r\">\n\xF0\xD2\xC9\xD7\xC5\xD4\n")
                                               << QByteArray("koi8-r") << false << LineEnd::Lf;
    QTest::newRow("bom wins over declaration")
        << u8("\xEF\xBB\xBF<meta charset=\"iso-8859-2\">") << u << true << LineEnd::CrLf;
    // 5000 spaces push the declaration past the first 4096 bytes. If it were read, the result
    // would be iso-8859-2 instead of Windows-1250.
    QByteArray late(5000, ' ');
    late.append("<meta charset=\"iso-8859-2\">\xF5");
    QTest::newRow("declaration after 4 KB is not read") << late << w << false << LineEnd::CrLf;
}

void TestTextCodec::detect()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnd, lineEnd);
    const TextFormat f = detectFormat(bytes);
    QCOMPARE(f.encoding, encoding);
    QCOMPARE(f.bom, bom);
    QCOMPARE(f.lineEnd, lineEnd);
    // isUtf8() has to agree with the encoding name in every row, with a byte order mark or
    // without.
    QCOMPARE(f.isUtf8(), encoding == "UTF-8");
}

void TestTextCodec::readInPieces_data()
{
    // This call also adds the columns, so it has to come before the first newRow() below.
    detect_data();
    const QByteArray w = "windows-1250";
    QByteArray mixed;
    for (int i = 0; i < 700; ++i)
        mixed.append(i % 3 == 0 ? "\xE1rv\xEDz\r\n" : i % 3 == 1 ? "t\xFCk\xF6r\n" : "f\xFAr\xF3\n");
    QTest::newRow("windows-1250, mixed line ends, many pieces") << mixed << w << false << LineEnd::Lf;
    // One CRLF is followed by more than 800 CR. The text grows past 9000 bytes, so both the check
    // of the declared set and the count of breaks have to go on after the part searched for a
    // declaration.
    QByteArray latin2 = "<meta charset=\"iso-8859-2\">\r\n";
    while (latin2.size() < 9000)
        latin2.append("\xF5\xFB\xE1 sz\xF6veg\r");
    QTest::newRow("declared set checked past the first 4 KB")
        << latin2 << QByteArray("iso-8859-2") << false << LineEnd::Cr;
    // The first 6002 bytes are valid UTF-8 and only the last one, F5, is not. The detector may not
    // settle on UTF-8 before finish().
    QByteArray lateBad(6000, 'a');
    lateBad.prepend("\xC5\x91");
    lateBad.append("\xF5");
    QTest::newRow("utf-8 spoiled late") << lateBad << w << false << LineEnd::CrLf;
    // Each line holds characters of two, three and four bytes and is 11 bytes long, so the piece
    // sizes cut sequences at many different places.
    QByteArray utf8 = "\xEF\xBB\xBF";
    for (int i = 0; i < 400; ++i)
        utf8.append("\xC5\x91\xE2\x82\xAC\xF0\x9F\x98\x80\r\n");
    QTest::newRow("utf-8 with bom, long") << utf8 << QByteArray("UTF-8") << true << LineEnd::CrLf;
}

// A file read in pieces of any size gives the format and the editor text the whole file gives.
void TestTextCodec::readInPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnd, lineEnd);
    // The small sizes split the byte order mark, CRLF pairs and multi-byte characters; 4095 and
    // 4097 fall on either side of the 4 KB limit; the last size feeds the file whole. qMax keeps
    // the step above zero for the empty row, where nothing is fed and finish() works alone.
    for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(4095),
                                  qsizetype(4097), qMax<qsizetype>(bytes.size(), 1)}) {
        // A detector gathers state over its feed() calls, so each piece size starts with a new
        // one, and the format is taken only after the last piece.
        FormatDetector detector;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            detector.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        const TextFormat f = detector.finish();
        const QByteArray where = "piece size " + QByteArray::number(piece);
        QVERIFY2(f.encoding == encoding && f.bom == bom && f.lineEnd == lineEnd, where);

        const QByteArray decoded = decodeToUtf8(bytes, f);
        // The expected text is built in two steps from the whole file: decode, then bring the
        // breaks to the detected style. Utf8Decoder has to reach the same in one pass. The pelvo::
        // is needed because inside this class the plain name finds the test slot
        // convertLineEnds().
        const QByteArray expected = pelvo::convertLineEnds(decoded, f.lineEnd);
        Utf8Decoder decoder(f);
        QByteArray text;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            text += decoder.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        // finish() can still add text, such as for a CR at the very end, which a following LF
        // might have completed, so its result is appended as well.
        text += decoder.finish();
        QVERIFY2(text == expected, where);
        // The flag is true exactly when the conversion changed something: set for "a\r\nb\n",
        // clear for a file with one kind of break.
        QVERIFY2(decoder.lineEndsConverted() == (expected != decoded), where);
        // A size of zero or more is the exact length of the editor text, after line end conversion
        // and without the byte order mark. A negative one means the size is not known, which is
        // accepted only for sets other than UTF-8 and Windows-1250.
        if (detector.utf8Size() >= 0)
            QVERIFY2(detector.utf8Size() == expected.size(), where);
        else
            QVERIFY2(!f.isUtf8() && f.encoding != "windows-1250", where);
    }
}

void TestTextCodec::unusableDeclaration_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");

    const QByteArray w = "windows-1250";
    const QByteArray u = "UTF-8";
    // The page opens with its declaration, so the first '>' ends the tag; the test relies on that
    // when it checks the start of the text.
    const auto page = [](const char *label, const QByteArray &body) {
        return QByteArray("<meta charset=\"") + label + "\">" + body;
    };
    // Sets in which ASCII is not ASCII (two or four bytes a letter, EBCDIC, shift sequences, '~' or '+'
    // as escapes): a page declaring one in ASCII cannot mean it. An even and an odd length each. UTF-16
    // and UTF-32 under any of their names count as a declaration of UTF-8; the others as none.
    const struct
    {
        const char *label;
        QByteArray encoding;
    } sets[] = {{"csUnicode", u},    {"iso-10646-ucs-2", u}, {"cp1200", u}, {"-utf16", u},     {"utf-16", u},
                {"UTF-16LE", u},     {"ucs-2", u},           {"utf-32", u}, {"utf-7", u},      {"ibm037", w},
                {"ebcdic-cp-us", w}, {"hz-gb-2312", w},      {"bocu-1", w}, {"iso-2022-kr", w}};
    for (const auto &set : sets) {
        QTest::addRow("%s, even", set.label) << page(set.label, "\r\n<p>x</p>\r\n") << set.encoding;
        // The body holds sequences that some of these sets treat as escapes: HZ takes "~{" as a
        // shift and UTF-7 takes "+c-" as encoded text. Read as declared, the letters would change.
        QTest::addRow("%s, odd", set.label) << page(set.label, "\r\n<p>a ~{b}~ +c-</p>\r\n") << set.encoding;
    }
    // The declaration counts as UTF-8, but F5 and FB cannot occur there, so Windows-1250 is the
    // result.
    QTest::newRow("csUnicode, windows-1250 letters") << page("csUnicode", "\xF5\xFB\r\n") << w;
    // The declaration counts as none, so the valid sequence C5 91 makes the page UTF-8.
    QTest::newRow("ibm037, utf-8 letters") << page("ibm037", "\xC5\x91\r\n") << u;
    QTest::newRow("ibm037, windows-1250 letters") << page("ibm037", "\xF5\xFB\r\n") << w;
    // Its bytes come back, but the editor cannot hold the lone surrogate they decode to.
    QTest::newRow("cesu-8, lone surrogate") << page("cesu-8", "\xED\xA0\x80\r\n") << w;
    // A code the set leaves unassigned decodes to U+FFFD, which the set writes as those same two bytes:
    // only the converters' error reports tell that the text is not what the file holds.
    QTest::newRow("shift_jis, unassigned code") << page("shift_jis", "\r\n\xFC\xFC\r\n") << w;
    // 93 FA 96 7B are two proper Japanese characters in Shift_JIS. Good text before the unassigned
    // code does not save the declaration: one error is enough to drop the set.
    QTest::newRow("shift_jis, unassigned code after text")
        << page("shift_jis", "\r\n\x93\xFA\x96\x7B \xFC\xFC\r\n") << w;
}

// A declared set the page cannot be in does not decide how it is read: the page shows its own letters and
// saves back byte for byte, read whole or in pieces.
void TestTextCodec::unusableDeclaration()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    // Only the encoding is set. The rows have no byte order mark and no break but CRLF, so the
    // other fields are compared at their defaults.
    TextFormat expected;
    expected.encoding = encoding;

    for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(7), bytes.size()}) {
        const QByteArray where = "piece size " + QByteArray::number(piece);
        FormatDetector detector;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            detector.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        const TextFormat f = detector.finish();

        Utf8Decoder decoder(f);
        QByteArray text;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            text += decoder.feed(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        text += decoder.finish();
        // Up to and including the first '>' the text has to equal the file's own bytes, which
        // shows that the ASCII of the tag was read as ASCII.
        QVERIFY2(text.startsWith(bytes.left(bytes.indexOf('>') + 1)), where + " shows " + text.toHex(' '));
        // Unlike in readInPieces(), no line end conversion is needed before comparing, as these
        // rows hold only CRLF.
        QVERIFY2(text == decodeToUtf8(bytes, f), where);

        QByteArray saved;
        QVERIFY2(encodeFromUtf8(text, f, &saved), where);
        QVERIFY2(saved == bytes, where + " saved " + saved.toHex(' '));
        QVERIFY2(f == expected, where + " gave " + f.encoding);
    }
}

void TestTextCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("windows-1250 CRLF") << u8("<p>\xE1rv\xEDzt\xFBr\xF5 \xD5\xDB \x80</p>\r\n<br>\r\n");
    // This includes NUL, CR, LF and the bytes the code page leaves undefined, so each of the 256
    // values needs a character of its own to come back from.
    QTest::newRow("windows-1250, every byte") << allBytes();
    QTest::newRow("utf-8 LF") << u8("<p>\xC5\x91\xC5\xB1\xC3\xA1\xC3\xA9 \xF0\x9F\x98\x80</p>\n<br>\n");
    QTest::newRow("utf-8 with BOM") << u8("\xEF\xBB\xBF<p>\xC5\x91</p>\r\n");
    QTest::newRow("utf-8 with BOM, empty") << u8("\xEF\xBB\xBF");
    // The mark is not taken off here: bom is false, and its three bytes become Windows-1250
    // characters that are written back like the rest.
    QTest::newRow("bom, then windows-1250") << u8("\xEF\xBB\xBF\xE1rv\xEDzt\xFBr\xF5\r\n");
    // The + binds tighter than <<, so the 128 high bytes join the page before the row receives it.
    // They include 0x80 to 0x9F, which Windows sets fill with printable characters.
    QTest::newRow("iso-8859-1 page, every high byte")
        << u8("<meta charset=\"iso-8859-1\">\n") + allBytes().mid(0x80);
    QTest::newRow("iso-8859-2 page") << u8("<meta charset=\"iso-8859-2\">\r\n\xF5\xFB\xD5\xDB\r\n");
    // The size is given because the NUL would otherwise end the data after "a".
    QTest::newRow("embedded NUL") << QByteArray("a\0b\xF5", 4);
    // One break of each kind: detection names a single style, but decodeToUtf8() and
    // encodeFromUtf8() leave the breaks alone. Converting them is a separate step.
    QTest::newRow("mixed line ends kept by the codec") << u8("a\r\nb\nc\rd");
}

void TestTextCodec::roundTrip()
{
    QFETCH(QByteArray, bytes);
    const TextFormat f = detectFormat(bytes);
    const QByteArray utf8 = decodeToUtf8(bytes, f);
    QVERIFY(QString::fromUtf8(utf8).toUtf8() == utf8); // the editor gets valid UTF-8
    QByteArray back;
    char32_t bad = 0;
    qsizetype offset = -1;
    QVERIFY(encodeFromUtf8(utf8, f, &back, &bad, &offset));
    QCOMPARE(back, bytes);
}

void TestTextCodec::decodedText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("windows-1250 o double acute") << u8("\xF5\xFB\xD5\xDB\x80") << QStringLiteral("őűŐŰ€");
    // The same byte F5 is õ in iso-8859-1 and ő in iso-8859-2 and Windows-1250, so these rows tell
    // a wrongly chosen set apart even where a round trip would still succeed.
    QTest::newRow("iso-8859-1 o tilde stays o tilde")
        << u8("<meta charset=\"iso-8859-1\">\xF5") << QStringLiteral("<meta charset=\"iso-8859-1\">õ");
    QTest::newRow("iso-8859-2 o double acute")
        << u8("<meta charset=\"iso-8859-2\">\xF5") << QStringLiteral("<meta charset=\"iso-8859-2\">ő");
    QTest::newRow("utf-8 bom dropped") << u8("\xEF\xBB\xBF\xC5\x91") << QStringLiteral("ő");
    QTest::newRow("line ends untouched") << u8("a\r\nb\nc\r") << QStringLiteral("a\r\nb\nc\r");
}

void TestTextCodec::decodedText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(QString::fromUtf8(decodeToUtf8(bytes, detectFormat(bytes))), text);
}

void TestTextCodec::utf8IsNotCopied()
{
    const QByteArray bytes = u8("<p>\xC5\x91</p>\n");
    const TextFormat f = detectFormat(bytes);
    QVERIFY(f.isUtf8());
    QCOMPARE(decodeToUtf8(bytes, f).constData(), bytes.constData());
    const QByteArray ascii = u8("<p>plain</p>\r\n");
    QCOMPARE(decodeToUtf8(ascii, detectFormat(ascii)).constData(), ascii.constData());
}

void TestTextCodec::unencodable_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("badChar");
    // The offset counts bytes of the UTF-8 text, not characters: in "abő" followed by an emoji it
    // is 1 + 1 + 2 = 4.
    QTest::addColumn<qsizetype>("badOffset");

    QTest::newRow("emoji in windows-1250")
        << QByteArray("windows-1250") << QStringLiteral("ab\u0151\U0001F600x") << uint(0x1F600)
        << qsizetype(4);
    QTest::newRow("cyrillic in windows-1250")
        << QByteArray("windows-1250") << QStringLiteral("\u00e9\u0436") << uint(0x436) << qsizetype(2);
    QTest::newRow("o double acute in iso-8859-1")
        << QByteArray("iso-8859-1") << QStringLiteral("\u00f5\u0151") << uint(0x151) << qsizetype(2);
    QTest::newRow("emoji in iso-8859-2")
        << QByteArray("iso-8859-2") << QStringLiteral("\u0151x\U0001F600") << uint(0x1F600) << qsizetype(3);
    // The set writes a substitute for what it lacks and reads the substitute back as the same character:
    // only its error report says the character cannot be stored, and the text around it decodes alike.
    QTest::newRow("replacement character in shift_jis")
        << QByteArray("shift_jis") << QStringLiteral("<p>\uFFFD</p>\r\n") << uint(0xFFFD) << qsizetype(3);
    // The two Japanese characters take three bytes each in UTF-8, so the bad one starts at 6.
    QTest::newRow("replacement character in euc-jp, after Japanese")
        << QByteArray("euc-jp") << QStringLiteral("\u65E5\u672C\uFFFDx\n") << uint(0xFFFD) << qsizetype(6);
    QTest::newRow("o double acute in shift_jis")
        << QByteArray("shift_jis") << QStringLiteral("a\u0151b\r\n") << uint(0x151) << qsizetype(1);
    // A byte order mark character is a character of the text like any other.
    QTest::newRow("U+FEFF at the start in big5")
        << QByteArray("big5") << QStringLiteral("\uFEFF") << uint(0xFEFF) << qsizetype(0);
    QTest::newRow("U+FEFF at the start in shift_jis, before Japanese")
        << QByteArray("shift_jis") << QStringLiteral("\uFEFF\u65E5") << uint(0xFEFF) << qsizetype(0);
    QTest::newRow("U+FEFF at the start in windows-1250")
        << QByteArray("windows-1250") << QStringLiteral("\uFEFFa") << uint(0xFEFF) << qsizetype(0);
}

void TestTextCodec::unencodable()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    QFETCH(uint, badChar);
    QFETCH(qsizetype, badOffset);
    TextFormat f;
    f.encoding = encoding;
    // A marker value: a failed encoding has to leave the output as it was, so the caller never
    // gets half a text.
    QByteArray out = "untouched";
    char32_t bad = 0;
    qsizetype offset = -1;
    QVERIFY(!encodeFromUtf8(text.toUtf8(), f, &out, &bad, &offset));
    QCOMPARE(uint(bad), badChar);
    QCOMPARE(offset, badOffset);
    QCOMPARE(out, QByteArray("untouched"));

    // Without the bad character the rest encodes.
    QString good = text;
    // An emoji is two QChars, and both halves have to go, or a lone surrogate would stay behind.
    // In the big5 row nothing is left, so the call below also shows that an empty text encodes.
    good.remove(QStringView(QChar::fromUcs4(bad)).toString()); // fromUcs4 would drop a U+FEFF
    QVERIFY(encodeFromUtf8(good.toUtf8(), f, &out));
}

void TestTextCodec::savedTextReadsBack_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("japanese in shift_jis")
        << QByteArray("shift_jis") << QStringLiteral("<p>\u65E5\u672C</p>\r\n");
    // Control characters the set writes as other bytes than ASCII does (IBM's Shift_JIS swaps 0x1A, 0x1C
    // and 0x7F): the text is not plain ASCII even without a byte above 0x7F.
    QTest::newRow("file separator in shift_jis") << QByteArray("shift_jis") << QStringLiteral("a\u001Cb\r\n");
    QTest::newRow("delete in shift_jis") << QByteArray("shift_jis") << QStringLiteral("ab\u007F");
    QTest::newRow("substitute in shift_jis") << QByteArray("shift_jis") << QStringLiteral("\u001A");
    QTest::newRow("controls in iso-8859-2")
        << QByteArray("iso-8859-2") << QStringLiteral("\u0001\u001C\u007F");
}

// A text that saves without a complaint reads back as the same text.
void TestTextCodec::savedTextReadsBack()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, text);
    TextFormat f;
    f.encoding = encoding;
    QByteArray saved;
    QVERIFY(encodeFromUtf8(text.toUtf8(), f, &saved));
    // The text is decoded with the format it was saved in, not a detected one: these texts carry
    // no declaration to find the set by.
    QCOMPARE(QString::fromUtf8(decodeToUtf8(saved, f)), text);
}

void TestTextCodec::windows1250Table()
{
    QCOMPARE(toWindows1250(QStringLiteral("ő")), QByteArray("\xF5"));
    QCOMPARE(toWindows1250(QStringLiteral("ű")), QByteArray("\xFB"));
    QCOMPARE(toWindows1250(QStringLiteral("Ő")), QByteArray("\xD5"));
    QCOMPARE(toWindows1250(QStringLiteral("Ű")), QByteArray("\xDB"));
    QCOMPARE(toWindows1250(QStringLiteral("€")), QByteArray("\x80"));
    QCOMPARE(toWindows1250(QStringLiteral("áéíóöúü ÁÉÍÓÖÚÜ")),
             QByteArray("\xE1\xE9\xED\xF3\xF6\xFA\xFC \xC1\xC9\xCD\xD3\xD6\xDA\xDC"));
    // toWindows1250() does not fail as encodeFromUtf8() does but writes '?' for what the set
    // lacks. The emoji gives one '?', although it is two QChars.
    QCOMPARE(toWindows1250(QStringLiteral("a\u0436\U0001F600b")), QByteArray("a??b"));
    QCOMPARE(fromWindows1250("\xF5\xFB\xD5\xDB\x80"), QStringLiteral("őűŐŰ€"));
    // One QChar for each byte, with none dropped or merged; the next check shows that they are all
    // distinct enough to map back.
    QCOMPARE(fromWindows1250(allBytes()).size(), 256);
    QCOMPARE(toWindows1250(fromWindows1250(allBytes())), allBytes());

    TextFormat f; // windows-1250 by default
    QByteArray out;
    QVERIFY(encodeFromUtf8(QStringLiteral("őűŐŰ€").toUtf8(), f, &out));
    QCOMPARE(out, QByteArray("\xF5\xFB\xD5\xDB\x80"));
    QCOMPARE(decodeToUtf8("\xF5\xFB\xD5\xDB\x80", f), QStringLiteral("őűŐŰ€").toUtf8());
}

void TestTextCodec::windows1250MatchesIcu()
{
    // This instance only probes whether the Qt in use offers such a converter. Without one there
    // is nothing to compare with, and the test is skipped.
    QStringDecoder icu("windows-1250");
    if (!icu.isValid()) QSKIP("no ICU windows-1250 converter");
    for (int b = 0x80; b < 0x100; ++b) {
        // A new decoder for each byte keeps an error reported for one byte from being counted
        // against the next.
        QStringDecoder one("windows-1250");
        const QString expected = one.decode(QByteArray(1, char(b)));
        if (one.hasError() || expected == QChar(QChar::ReplacementCharacter))
            continue; // a byte the code page leaves undefined
        QCOMPARE(fromWindows1250(QByteArray(1, char(b))), expected);
    }
}

void TestTextCodec::convertLineEnds_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<LineEnd>("style");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("to CRLF") << u8("a\nb\rc\r\nd") << LineEnd::CrLf << u8("a\r\nb\r\nc\r\nd");
    QTest::newRow("to LF") << u8("a\nb\rc\r\nd\r\n") << LineEnd::Lf << u8("a\nb\nc\nd\n");
    QTest::newRow("to CR") << u8("a\nb\rc\r\n") << LineEnd::Cr << u8("a\rb\rc\r");
    // Only CR followed by LF is a pair. In the other order each is a break of its own, so one LF
    // and one CR become two CRLF.
    QTest::newRow("LF CR is two breaks") << u8("a\n\rb") << LineEnd::CrLf << u8("a\r\n\r\nb");
    QTest::newRow("nothing to do") << u8("a\r\nb") << LineEnd::CrLf << u8("a\r\nb");
    QTest::newRow("empty") << QByteArray() << LineEnd::Lf << QByteArray();
    QTest::newRow("accented, to LF") << u8("\xc5\x91\r\n\xc3\xa9\r") << LineEnd::Lf
                                     << u8("\xc5\x91\n\xc3\xa9\n");
    QTest::newRow("CR alone in CR style") << u8("a\rb\r") << LineEnd::Cr << u8("a\rb\r");
    QTest::newRow("pair in CR style") << u8("a\r\nb") << LineEnd::Cr << u8("a\rb");
    // The CR is the last byte, so no LF can follow, and it still has to be converted as a full
    // break.
    QTest::newRow("final lone CR to CRLF") << u8("a\r") << LineEnd::CrLf << u8("a\r\n");
    // These checks depend on no row, so they run once, while the table is built.
    QCOMPARE(lineEndBytes(LineEnd::CrLf), QByteArray("\r\n"));
    QCOMPARE(lineEndBytes(LineEnd::Lf), QByteArray("\n"));
    QCOMPARE(lineEndBytes(LineEnd::Cr), QByteArray("\r"));
}

void TestTextCodec::convertLineEnds()
{
    QFETCH(QByteArray, in);
    QFETCH(LineEnd, style);
    QFETCH(QByteArray, out);
    QCOMPARE(pelvo::convertLineEnds(in, style), out);
    // Text put into an editor goes through the QString form: the same result, and a text already in
    // the style comes back as it is.
    const QString text = QString::fromUtf8(in);
    QCOMPARE(pelvo::convertLineEnds(text, style), QString::fromUtf8(out));
    // Sharing the data shows that no new string was built when there was nothing to convert. The
    // empty row is left out of this check.
    if (in == out && !in.isEmpty()) QVERIFY(pelvo::convertLineEnds(text, style).isSharedWith(text));
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
