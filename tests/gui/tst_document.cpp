// The document editor: files load and save back byte for byte, positions count as the program counts them,
// writes are atomic, and the editor is set up from the settings.

#include "document.h"
#include "highlighting.h"
#include "testenv.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace pelvo;

// The data tables carry these enums in QVariants, for which addColumn and QFETCH need a declared
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(pelvo::LineEnd)
Q_DECLARE_METATYPE(pelvo::LexerKind)

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A readable marker is returned on failure, so a comparison with expected bytes fails visibly
    // and an unreadable file is not taken for an empty one.
    if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure. The QFile closes when the function returns, so the bytes
    // are flushed before the test reads the file again.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Scintilla packs a colour as blue, green, red from the high byte down: 0x1E140A gives red 10,
// green 20 and blue 30.
QColor sciColor(long c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

QColor rgb(StoredColor c)
{
    return QColor(storedRed(c), storedGreen(c), storedBlue(c));
}

// The reference for positions: walk the buffer's UTF-8 text; each character adds its UTF-16 length,
// each line break two. Returns, for every byte offset that starts a character (and the end), its index.
QMap<int, qint64> referenceIndexes(const QByteArray &buffer)
{
    // For "ő\nű" the bytes are C5 91 0A C5 B1, and the map becomes 0 to 0, 2 to 1, 3 to 3 and the
    // end 5 to 4: ő is two bytes but one index step, the break one byte but two steps.
    QMap<int, qint64> map;
    qint64 index = 0;
    int i = 0;
    while (i < buffer.size()) {
        map.insert(i, index);
        const auto c = static_cast<unsigned char>(buffer[i]);
        if (c == '\r' && i + 1 < buffer.size() && buffer[i + 1] == '\n') {
            // The extra one keeps the entry negative even at index 0: a buffer starting with CR LF
            // gives 0 to 0, 1 to -1 and 2 to 2. Callers take the absolute value for the way from
            // offset to index and skip negative entries on the way back.
            map.insert(i + 1, -(index + 1)); // between CR and LF (negative: only one way)
            index += 2;
            i += 2;
        } else if (c == '\r' || c == '\n') {
            index += 2;
            i += 1;
        } else {
            // The lead byte tells the length of the character, which relies on valid UTF-8; the
            // buffers come from toUtf8(), so this holds. A four-byte character is a surrogate pair
            // in UTF-16 and therefore counts as two.
            const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            index += len == 4 ? 2 : 1;
            i += len;
        }
    }
    // The end offset is entered too, so even an empty buffer yields one entry and last() on the
    // map is valid.
    map.insert(i, index);
    return map;
}

QByteArray bufferOf(const Document &doc)
{
    // The offsets agree with Scintilla's byte positions as long as the editor holds UTF-8. Text
    // with a NUL cannot be checked this way, since text() stops there.
    return doc.text().toUtf8();
}

// The text the tag commands index with positions: every line break as CR LF, whatever the buffer holds.
void checkProgramText(const Document &doc)
{
    QString expected = doc.text();
    // CR LF stands first among the alternatives, so a pair is matched as a whole; the other order
    // would turn it into two line breaks.
    expected.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    QCOMPARE(doc.programText(), expected);
    QCOMPARE(doc.programText().size(), doc.textLengthChars());
}

// Every character boundary of the buffer maps to its reference index and back, and the length agrees.
void checkPositionsAgainstReference(const Document &doc)
{
    // A failing QCOMPARE returns from this helper alone: the test is marked as failed, but its
    // function carries on after the call.
    const QMap<int, qint64> ref = referenceIndexes(bufferOf(doc));
    for (auto it = ref.cbegin(); it != ref.cend(); ++it) {
        QCOMPARE(doc.charIndexFromPosition(it.key()), qAbs(it.value()));
        if (it.value() >= 0) QCOMPARE(doc.positionFromCharIndex(it.value()), it.key());
    }
    // The map is sorted by offset, so last() is the index at the end of the buffer, which is the
    // text's length.
    QCOMPARE(doc.textLengthChars(), ref.last());
    checkProgramText(doc);
}

} // namespace

// Each test row gets its own temporary folder from init(), and cleanup() removes it. The document
// is mostly tested on its own, without the main window; undoCountInTheWindow starts the whole
// program to see the undo action as well.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadSaveRoundTrip_data();
    void loadSaveRoundTrip();
    void mixedLineEndsBecomeTheMajority();
    void loadFailures();
    void setDocumentTextTakesOwnLineEnds();
    void insertedTextTakesOwnLineEnds();
    void setModifiedTrue();
    void unencodableCharacterReported();

    void positions_data();
    void positions();
    void positionsAfterForeignLineEnds();
    void positionsAfterSplitPair();
    void positionsSpotChecks();
    void selectionByIndex();

    void symlinkStaysLink();
    void permissionsKept();
    void failingWriteKeepsOldFile();
    void writeIntoMissingFolderFails();

    void configureLexer_data();
    void configureLexer();
    void configureColoursAndGutter();
    void highlighterColours_data();
    void highlighterColours();
    void configureSystemBackground();
    void configureStylesLazily();
    void scrollBarsOnlyWhenNeeded();

    void undoCount_data();
    void undoCount();
    void undoCountTakesTypingBackWhole();
    void undoCountInTheWindow();

    void textChangedAndLinesChanged();
    void plainAccessibleWithoutAssistiveTools();
    void doubleClickedAfterWordSelection();
    void focusGained();

private:
    // Owned here: created in init() and deleted in cleanup(), so path() may be called just between
    // the two.
    QTemporaryDir *m_dir = nullptr;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestDocument::init()
{
    m_dir = new QTemporaryDir;
    // A failure here keeps the test function from running, so no test writes to a path without a
    // folder behind it.
    QVERIFY(m_dir->isValid());
}

void TestDocument::cleanup()
{
    // Deleting the QTemporaryDir removes the folder with its contents, after a failed test as
    // well.
    delete m_dir;
    m_dir = nullptr;
}

// ---- loading and saving ----

void TestDocument::loadSaveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QString>("text");

    // These bytes are not valid UTF-8 and name no charset, and the row expects Windows-1250 for
    // them. F5 and FB are ő and ű there, and 80 is the euro sign.
    QTest::newRow("windows-1250 CRLF")
        << QByteArray("<p>\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p \x80</p>\r\n<br>\r\n")
        << QByteArray("windows-1250") << LineEnd::CrLf
        << QStringLiteral("<p>árvíztűrő tükörfúrógép €</p>\r\n<br>\r\n");
    // The emoji takes four bytes in UTF-8 and two QChars in the text, so the row also covers
    // characters outside the basic plane.
    QTest::newRow("utf-8 LF") << QByteArray("<p>\xC5\x91\xC5\xB1 \xF0\x9F\x98\x80</p>\n<br>\n")
                              << QByteArray("UTF-8") << LineEnd::Lf
                              << QStringLiteral("<p>őű \U0001F600</p>\n<br>\n");
    // The mark is not part of the expected text but must come back on saving, because the bytes
    // are compared whole.
    QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF<p>\xC5\x91</p>\r\n") << QByteArray("UTF-8")
                                    << LineEnd::CrLf << QStringLiteral("<p>ő</p>\r\n");
    // Byte F5 is õ in ISO-8859-1 and ő in Windows-1250, so this row fails if the charset named in
    // the page is passed over.
    QTest::newRow("iso-8859-1 page")
        << QByteArray(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
               "</head>\r\n<p>\xF5</p>\r\n")
        << QByteArray("iso-8859-1") << LineEnd::CrLf
        << QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
               "</head>\r\n<p>õ</p>\r\n");
    QTest::newRow("CR file") << QByteArray("a\rb\r") << QByteArray("windows-1250") << LineEnd::Cr
                             << QStringLiteral("a\rb\r");
    // With nothing to judge by, an empty file is expected to get the format of a new document:
    // Windows-1250 with CR LF.
    QTest::newRow("empty file") << QByteArray() << QByteArray("windows-1250") << LineEnd::CrLf << QString();
    // The lengths are given explicitly, since a plain conversion from the literal would end at the
    // NUL. The expected text is five bytes of UTF-8 because ő takes two.
    QTest::newRow("embedded NUL") << QByteArray("a\0b\xF5", 4) << QByteArray("windows-1250") << LineEnd::CrLf
                                  << QString::fromUtf8("a\0b\xC5\x91", 5);
}

void TestDocument::loadSaveRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QString, text);

    const QString file = path(QStringLiteral("page.html"));
    QVERIFY(writeAll(file, bytes));
    Document doc;
    // The document starts with other text and the modified flag set, so the checks below show that
    // loading replaces the text and resets both the flag and the undo history.
    doc.setDocumentText(QStringLiteral("something else"));
    doc.setModified(true);
    QString error;
    QVERIFY2(doc.loadFile(file, &error), qPrintable(error));
    QCOMPARE(doc.path(), file);
    QCOMPARE(doc.format().encoding, encoding);
    QCOMPARE(doc.format().lineEnd, lineEnd);
    // The editor's own mode has to follow the file, or a line break typed later would differ from
    // the ones already there.
    QCOMPARE(doc.eolMode(), lineEnd == LineEnd::CrLf ? QsciScintilla::EolWindows
                            : lineEnd == LineEnd::Lf ? QsciScintilla::EolUnix
                                                     : QsciScintilla::EolMac);
    QVERIFY(!doc.lineEndsConverted());
    QVERIFY(!doc.isModified());
    QVERIFY(!doc.isUndoAvailable());
    if (!text.contains(QChar(0))) // QsciScintilla::text() stops at a NUL
        QCOMPARE(doc.text(), text);

    // Saving takes two steps: encodedBytes() turns the text into the file's encoding, and the
    // static writeFile() puts those bytes on disk. Comparing after each step shows which one
    // altered something.
    QByteArray out;
    QVERIFY(doc.encodedBytes(&out));
    QCOMPARE(out, bytes);
    const QString copy = path(QStringLiteral("copy.html"));
    QVERIFY2(Document::writeFile(copy, out, &error), qPrintable(error));
    QCOMPARE(readAll(copy), bytes);

    // Saving over the original keeps it byte for byte as well.
    QVERIFY(Document::writeFile(file, out, &error));
    QCOMPARE(readAll(file), bytes);
}

// One CR LF stands against two LFs, so LF wins and the first break is converted.
void TestDocument::mixedLineEndsBecomeTheMajority()
{
    const QString file = path(QStringLiteral("mixed.txt"));
    QVERIFY(writeAll(file, "a\r\nb\nc\n\xF5"));
    Document doc;
    QString error;
    QVERIFY(doc.loadFile(file, &error));
    QCOMPARE(doc.format().lineEnd, LineEnd::Lf);
    // The conversion is reported through its own flag. The document does not count as modified and
    // offers no undo, although saving it would give bytes that differ from the file.
    QVERIFY(doc.lineEndsConverted());
    QVERIFY(!doc.isModified());
    QVERIFY(!doc.isUndoAvailable());
    QByteArray out;
    QVERIFY(doc.encodedBytes(&out));
    QCOMPARE(out, QByteArray("a\nb\nc\n\xF5"));
}

// A failed load has to leave the document as it was, so the text "kept" must survive a folder, a
// missing file and a locked file.
void TestDocument::loadFailures()
{
    Document doc;
    doc.setDocumentText(QStringLiteral("kept"));
    QString error;
    QVERIFY(!doc.loadFile(m_dir->path(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(doc.text(), QStringLiteral("kept"));

    error.clear();
    QVERIFY(!doc.loadFile(path(QStringLiteral("missing.html")), &error));
    QVERIFY(!error.isEmpty());

    // Root can read a file whatever its permissions say, so the locked file would load and the
    // check would fail for no good reason.
    if (::geteuid() != 0) {
        const QString locked = path(QStringLiteral("locked.html"));
        QVERIFY(writeAll(locked, "x"));
        QFile::setPermissions(locked, QFileDevice::Permissions());
        error.clear();
        QVERIFY(!doc.loadFile(locked, &error));
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(doc.text(), QStringLiteral("kept"));
}

void TestDocument::setDocumentTextTakesOwnLineEnds()
{
    Document doc;
    QCOMPARE(doc.format().lineEnd, LineEnd::CrLf); // new documents: Windows-1250, CR LF
    QCOMPARE(doc.format().encoding, QByteArray("windows-1250"));
    // The string mixes LF, CR and CR LF on purpose: each must become the document's own line end,
    // and a CR LF must not turn into two breaks.
    doc.setDocumentText(QStringLiteral("a\nb\rc\r\nd"));
    QCOMPARE(doc.text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    QVERIFY(!doc.isUndoAvailable());

    TextFormat lf = doc.format();
    lf.lineEnd = LineEnd::Lf;
    doc.setFormat(lf); // converts the text it holds
    QCOMPARE(doc.text(), QStringLiteral("a\nb\nc\nd"));
    // The text arrives with CR LF after the format was switched, so the format decides and not the
    // incoming text.
    doc.setDocumentText(QStringLiteral("x\r\ny"));
    QCOMPARE(doc.text(), QStringLiteral("x\ny"));
    QCOMPARE(doc.eolMode(), QsciScintilla::EolUnix);
}

// Insert, replace, append and setText are separate ways into the buffer, and each has to convert
// by itself; the document uses LF and is given CR LF or CR.
void TestDocument::insertedTextTakesOwnLineEnds()
{
    Document doc;
    TextFormat lf;
    lf.lineEnd = LineEnd::Lf;
    doc.setFormat(lf);
    doc.setDocumentText(QStringLiteral("ab"));
    doc.setCursorPosition(0, 1);
    doc.insert(QStringLiteral("1\r\n2"));
    QCOMPARE(doc.text(), QStringLiteral("a1\n2b"));
    doc.selectAll();
    // The lone CR at the end is converted as well as the pair before it.
    doc.replaceSelectedText(QStringLiteral("p\r\nq\r"));
    QCOMPARE(doc.text(), QStringLiteral("p\nq\n"));
    doc.append(QStringLiteral("r\r\n"));
    QCOMPARE(doc.text(), QStringLiteral("p\nq\nr\n"));
    doc.setText(QStringLiteral("s\r\nt"));
    QCOMPARE(doc.text(), QStringLiteral("s\nt"));
}

void TestDocument::setModifiedTrue()
{
    Document doc;
    doc.setDocumentText(QStringLiteral("<p>text</p>"));
    // The caret is moved away from the start, so a setModified(true) that disturbed it would show
    // in the index below.
    doc.setSelectionStartIndex(3);
    QVERIFY(!doc.isModified());
    QSignalSpy changed(&doc, &QsciScintilla::modificationChanged);
    // QScintilla itself can just clear this flag and ignores a call with true, so the document has
    // to do this part on its own.
    doc.setModified(true);
    QVERIFY(doc.isModified());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(doc.text(), QStringLiteral("<p>text</p>"));
    QCOMPARE(doc.selectionStartIndex(), 3);
    doc.setModified(false);
    QVERIFY(!doc.isModified());
    doc.setModified(true);
    // One undo leads back to the unmodified state, and the text must come through it unchanged.
    doc.undo();
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.text(), QStringLiteral("<p>text</p>"));
}

void TestDocument::unencodableCharacterReported()
{
    Document doc; // Windows-1250
    // U+0436 is a Cyrillic letter with no place in Windows-1250, while the ő before it has one, so
    // the reported character must be the second and not the first.
    doc.setDocumentText(QStringLiteral("ő \u0436"));
    // The output starts with known contents, to show that a failed encoding leaves it alone and
    // does not hand back half a text.
    QByteArray out = "untouched";
    char32_t bad = 0;
    QVERIFY(!doc.encodedBytes(&out, &bad));
    QCOMPARE(uint(bad), uint(0x436));
    QCOMPARE(out, QByteArray("untouched"));
    // The same text encodes once the format is UTF-8, so the failure belongs to the encoding and
    // not to the text.
    TextFormat utf8 = doc.format();
    utf8.encoding = "UTF-8";
    doc.setFormat(utf8);
    QVERIFY(doc.encodedBytes(&out, &bad));
    QCOMPARE(out, QStringLiteral("ő \u0436").toUtf8());
}

// ---- positions ----

void TestDocument::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineEnd>("lineEnd");

    // The text is written with CR LF, but setDocumentText converts it to the row's line end, so
    // one string serves three rows.
    const QString hu = QStringLiteral("Árvíztűrő\r\ntükörfúrógép őűáé\r\n\r\nvége");
    QTest::newRow("hungarian CRLF") << hu << LineEnd::CrLf;
    QTest::newRow("hungarian LF") << hu << LineEnd::Lf;
    QTest::newRow("hungarian CR") << hu << LineEnd::Cr;
    // The thumb and its skin tone are two characters of four bytes each: one visible sign that
    // takes eight bytes and four index steps.
    const QString emoji = QStringLiteral("a\U0001F600b\r\n\U0001F44D\U0001F3FD ő\r\n");
    QTest::newRow("emoji CRLF") << emoji << LineEnd::CrLf;
    QTest::newRow("emoji LF") << emoji << LineEnd::Lf;
    // Nothing but position 0 exists here, so the rows check the clamping at both ends of an empty
    // buffer.
    QTest::newRow("empty CRLF") << QString() << LineEnd::CrLf;
    QTest::newRow("empty LF") << QString() << LineEnd::Lf;
    QTest::newRow("only breaks LF") << QStringLiteral("\n\n\n") << LineEnd::Lf;
    QTest::newRow("only breaks CRLF") << QStringLiteral("\r\n\r\n") << LineEnd::CrLf;
}

void TestDocument::positions()
{
    QFETCH(QString, text);
    QFETCH(LineEnd, lineEnd);

    Document doc;
    TextFormat f;
    f.lineEnd = lineEnd;
    // The format comes first, so the text is converted as it is set and the buffer already has the
    // row's line ends.
    doc.setFormat(f);
    doc.setDocumentText(text);
    const QByteArray buffer = bufferOf(doc);
    const QMap<int, qint64> ref = referenceIndexes(buffer);
    const qint64 total = ref.value(int(buffer.size()));

    QCOMPARE(doc.textLengthChars(), total);
    // Every character boundary of the buffer -> its index (between CR and LF: one past the line end).
    for (auto it = ref.cbegin(); it != ref.cend(); ++it)
        QCOMPARE(doc.charIndexFromPosition(it.key()), qAbs(it.value()));
    // Every index -> the boundary with that index; inside a CR LF pair -> the line end.
    QMap<qint64, int> back;
    // The entries between CR and LF are left out, as two offsets would otherwise compete for one
    // index on the way back.
    for (auto it = ref.cbegin(); it != ref.cend(); ++it)
        if (it.value() >= 0) back.insert(it.value(), it.key());
    for (qint64 index = 0; index <= total; ++index) {
        if (back.contains(index)) {
            QCOMPARE(doc.positionFromCharIndex(index), back.value(index));
        } else {
            // Either the second half of a line break or of a surrogate pair.
            const int pos = doc.positionFromCharIndex(index);
            // Gaps in the map are one index wide, because a line break and a surrogate pair both
            // count two; so index - 1 is present. With "\n\n\n" in LF, index 3 is missing, index 2
            // belongs to offset 1, and 1 is the answer expected.
            const int previous = back.value(index - 1);
            if (buffer.at(previous) == '\r' || buffer.at(previous) == '\n')
                QCOMPARE(pos, previous);
            else
                QVERIFY2(pos == previous || pos == back.value(index + 1),
                         qPrintable(QStringLiteral("index %1 -> %2").arg(index).arg(pos)));
        }
    }
    // Out of range is clamped.
    QCOMPARE(doc.positionFromCharIndex(total + 5), int(buffer.size()));
    // A caller may come with an index computed from other text, so values outside the range have
    // to land on the nearest end.
    QCOMPARE(doc.positionFromCharIndex(-3), 0);
    QCOMPARE(doc.charIndexFromPosition(int(buffer.size()) + 7), total);
    QCOMPARE(doc.charIndexFromPosition(-1), 0);
    checkProgramText(doc);
}

void TestDocument::positionsAfterForeignLineEnds()
{
    // Text put in through raw Scintilla calls may bring other line ends; counting stays right.
    Document doc;
    TextFormat f;
    f.lineEnd = LineEnd::Lf;
    doc.setFormat(f);
    doc.setDocumentText(QStringLiteral("első\nmásodik\nharmadik"));
    // The inserted text brings a CR LF pair and a lone CR into an LF document, so the buffer holds
    // three kinds of break at once.
    const QByteArray insert = QStringLiteral("ő\r\nű\rx").toUtf8();
    // Scintilla takes byte positions: "első" is five bytes and its LF one, so 6 is the start of
    // the second line.
    doc.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 6UL, insert.constData());
    QCOMPARE(bufferOf(doc), QStringLiteral("első\nő\r\nű\rxmásodik\nharmadik").toUtf8());
    checkPositionsAgainstReference(doc);
}

void TestDocument::positionsAfterSplitPair()
{
    // A raw deletion of the LF of a CR LF pair leaves a lone CR; counting stays right.
    Document doc;
    doc.setDocumentText(QStringLiteral("ab\r\ncd\r\ně"));
    // The LF of the first pair is byte 3, after a, b and CR. A break of two bytes becomes one of a
    // single byte, yet it must still count as two.
    doc.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 3UL, 1L);
    QCOMPARE(bufferOf(doc), QStringLiteral("ab\rcd\r\ně").toUtf8());
    checkPositionsAgainstReference(doc);
}

void TestDocument::positionsSpotChecks()
{
    Document doc;
    TextFormat f;
    f.lineEnd = LineEnd::Lf;
    doc.setFormat(f);
    doc.setDocumentText(QStringLiteral("ő\nű"));
    QCOMPARE(doc.positionFromCharIndex(3), 3); // ű: after ő (one char) and the break (two)
    QCOMPARE(doc.charIndexFromPosition(3), 3);
    QCOMPARE(doc.positionFromCharIndex(2), 2); // inside the break: the line end
    QCOMPARE(doc.textLengthChars(), 4);

    // Switching the line end moves the byte position of ű from 3 to 4, but its index stays 3,
    // which is what lets the commands work with indexes whatever the file uses.
    f.lineEnd = LineEnd::CrLf;
    doc.setFormat(f);
    QCOMPARE(doc.text(), QStringLiteral("ő\r\nű"));
    QCOMPARE(doc.positionFromCharIndex(3), 4);
    QCOMPARE(doc.positionFromCharIndex(2), 2); // between CR and LF: the line end
    QCOMPARE(doc.charIndexFromPosition(4), 3);
}

void TestDocument::selectionByIndex()
{
    Document doc;
    TextFormat f;
    f.lineEnd = LineEnd::Lf;
    doc.setFormat(f);
    doc.setDocumentText(QStringLiteral("első sor\nmásodik \U0001F600 sor\n"));
    // "második" starts at 10 (8 chars + a break of two).
    doc.setSelectionStartIndex(10);
    QCOMPARE(doc.selectionStartIndex(), 10);
    QVERIFY(!doc.hasSelectedText());
    // Line and column are counted from 1, unlike the index.
    QCOMPARE(doc.caretLine(), 2);
    QCOMPARE(doc.caretColumn(), 1);
    doc.setSelectionLengthIndex(7);
    QCOMPARE(doc.selectedText(), QStringLiteral("második"));
    QCOMPARE(doc.selectionStartIndex(), 10);
    // "második " adds eight to its start at 10, so the emoji begins at 18. Its length is 2, the
    // two halves of the surrogate pair, and the caret column behind it is 1 + 8 + 2 = 11.
    doc.setSelectionStartIndex(18);
    doc.setSelectionLengthIndex(2);
    QCOMPARE(doc.selectedText(), QStringLiteral("\U0001F600"));
    QCOMPARE(doc.caretColumn(), 11);
    // Index 6 is after "első s". The length of 6 is made up of "or", two for the break and "má",
    // though the buffer holds one byte for the break.
    doc.setSelectionStartIndex(6);
    doc.setSelectionLengthIndex(6); // "or", the break, "má"
    QCOMPARE(doc.selectedText(), QStringLiteral("or\nmá"));
    doc.setSelectionLengthIndex(0);
    QVERIFY(!doc.hasSelectedText());
    // An index past the end puts the caret at the end of the text.
    doc.setSelectionStartIndex(1000);
    QCOMPARE(doc.selectionStartIndex(), doc.textLengthChars());
}

// ---- writing ----

void TestDocument::symlinkStaysLink()
{
    const QString target = path(QStringLiteral("real.html"));
    const QString link = path(QStringLiteral("link.html"));
    QVERIFY(writeAll(target, "old"));
    QVERIFY(QFile::link(target, link));
    QString error;
    QVERIFY2(Document::writeFile(link, "new", &error), qPrintable(error));
    // Putting a new file in the link's place would leave the target with its old contents, so both
    // the link and the target are checked.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), QByteArray("new"));

    // A relative link through a second link.
    const QString link2 = path(QStringLiteral("link2.html"));
    // The target of a relative link is resolved from the folder of the link, not from the working
    // directory. Here the chain is link2 to link to the real file.
    QVERIFY(QFile::link(QStringLiteral("link.html"), link2));
    QVERIFY(Document::writeFile(link2, "newer", &error));
    QVERIFY(QFileInfo(link2).isSymLink());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("newer"));
}

void TestDocument::permissionsKept()
{
    const QString file = path(QStringLiteral("script.php"));
    QVERIFY(writeAll(file, "old"));
    // On Unix Qt reports the rights of the current user next to those of the owner. Both sets are
    // named so that the exact comparison at the end can hold.
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                       QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, perms));
    QString error;
    QVERIFY(Document::writeFile(file, "new", &error));
    QCOMPARE(readAll(file), QByteArray("new"));
    // A newly created file would get default rights, so the executable bit would be lost if the
    // write did not carry the old ones over.
    QCOMPARE(QFile::permissions(file), perms);
}

void TestDocument::failingWriteKeepsOldFile()
{
    // The write really fails, for root too: the process may not write files larger than 4 KB.
    const QString file = path(QStringLiteral("page.html"));
    const QByteArray old = "<p>old contents</p>\r\n";
    QVERIFY(writeAll(file, old));
    // Hidden entries are listed too, so a temporary file left behind by the failed write would
    // show in the comparison at the end.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    struct rlimit saved
    {
    };
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action for SIGXFSZ ends the process. Once it is ignored, a write beyond the
    // limit returns an error that writeFile can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The soft limit alone is lowered; the hard one stays, so an ordinary user may raise the limit
    // again afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = Document::writeFile(file, QByteArray(64 * 1024, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler belong to the whole process, so both are restored before the first check,
    // which might leave the function early.
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestDocument::writeIntoMissingFolderFails()
{
    const QString plain = path(QStringLiteral("plain.txt"));
    QVERIFY(writeAll(plain, "x"));
    QString error;
    // A path below a plain file can be neither opened nor created as a folder, for root either, so
    // this failure does not depend on the user's rights.
    QVERIFY(!Document::writeFile(plain + QStringLiteral("/page.html"), "new", &error)); // parent is a file
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!Document::writeFile(path(QStringLiteral("no/such/page.html")), "new", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(plain), QByteArray("x"));

    // Replacing a file by renaming needs write permission on its folder and not on the file, so
    // the file's own permission has to be respected separately. Root is left out because the
    // permission does not bind it.
    if (::geteuid() != 0) {
        // A read-only file is not replaced.
        QVERIFY(QFile::setPermissions(plain, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        error.clear();
        QVERIFY(!Document::writeFile(plain, "new", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(plain), QByteArray("x"));
    }
}

// ---- set-up from the settings ----

void TestDocument::configureLexer_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("colouring");
    QTest::addColumn<LexerKind>("kind");

    // The last two rows repeat types that have a lexer with colouring off; the table file and the
    // unknown type have none even with colouring on.
    QTest::newRow("html") << 10000 << 1 << LexerKind::Html;
    QTest::newRow("php uses the html lexer") << 13000 << 1 << LexerKind::Html;
    QTest::newRow("javascript") << 12000 << 1 << LexerKind::JavaScript;
    QTest::newRow("css") << 14000 << 1 << LexerKind::Css;
    QTest::newRow("java") << 15000 << 1 << LexerKind::Java;
    QTest::newRow("xml") << 16000 << 1 << LexerKind::Xml;
    QTest::newRow("table file") << 17000 << 1 << LexerKind::None;
    QTest::newRow("other") << 0 << 1 << LexerKind::None;
    QTest::newRow("html, colouring off") << 10000 << 0 << LexerKind::None;
    QTest::newRow("css, colouring off") << 14000 << 0 << LexerKind::None;
}

void TestDocument::configureLexer()
{
    QFETCH(int, typeCode);
    QFETCH(int, colouring);
    QFETCH(LexerKind, kind);

    SettingsRecord s = SettingsRecord::defaults();
    s.setOption(Option::Colouring, quint8(colouring));
    Document doc;
    // The type comes before configure(), which picks the lexer from the type code and the
    // colouring option.
    doc.setTypeCode(typeCode);
    doc.setDocumentText(QStringLiteral("<p class=\"a\">x &amp; y</p>"));
    doc.configure(s);
    QCOMPARE(lexerKindOf(doc.lexer()), kind);
    // The kind expected equals the kind for the type exactly when colouring is on. This holds
    // because the rows with colouring off use types that do have a lexer.
    QCOMPARE(lexerKindForType(typeCode) == kind, colouring == 1);

    // Reconfiguring with colouring switched the other way.
    s.setOption(Option::Colouring, colouring ? 0 : 1);
    // The second configure() runs on the same document, so a lexer has to be removable as well as
    // added later.
    doc.configure(s);
    QCOMPARE(lexerKindOf(doc.lexer()), colouring ? LexerKind::None : lexerKindForType(typeCode));
}

void TestDocument::configureColoursAndGutter()
{
    SettingsRecord s = SettingsRecord::defaults();
    // Three different components, so a swap of red and blue between the stored colour and
    // Scintilla's would be noticed.
    s.editorBackground = storedRgb(10, 20, 30);
    s.fontFace = QStringLiteral("DejaVu Sans Mono");
    s.fontSize = 13;
    s.undoCount = 123;
    s.setOption(Option::LineNumbers, 1);
    s.setOption(Option::Colouring, 1);
    Document doc;
    doc.setTypeCode(10000);
    doc.configure(s);
    QCOMPARE(doc.undoLimit(), 123);
    // Margin 0 holds the line numbers. Margin 1 is the symbol margin, which QScintilla shows by
    // default, so its width has to be set to nothing.
    QVERIFY(doc.marginWidth(0) > 0);
    QCOMPARE(doc.marginWidth(1), 0);
    QCOMPARE(
        sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER)),
        QColor(160, 143, 135));

    QsciLexer *lexer = doc.lexer();
    QVERIFY(lexer);
    const QColor paper(10, 20, 30);
    QCOMPARE(lexer->color(QsciLexerHTML::Tag), rgb(s.htmlColors[KeyAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::UnknownTag), rgb(s.htmlColors[UndefKeyAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::Attribute), rgb(s.htmlColors[IdentifierAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::HTMLDoubleQuotedString), rgb(s.htmlColors[ValueAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::HTMLComment), rgb(s.htmlColors[CommentAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::Entity), rgb(s.htmlColors[AndAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::Default), rgb(s.htmlColors[TextAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::OtherInTag), rgb(s.htmlColors[SymbolAttri]));
    // Script and PHP inside a page have no colours of their own in the settings; their styles
    // borrow from the nine HTML colours.
    QCOMPARE(lexer->color(QsciLexerHTML::JavaScriptKeyword), rgb(s.htmlColors[KeyAttri]));
    QCOMPARE(lexer->color(QsciLexerHTML::PHPVariable), rgb(s.htmlColors[IdentifierAttri]));
    // A style number without a description is not used by the lexer. The rest need the editor's
    // background, or patches of another colour would appear behind some words.
    for (int style = 0; style < 128; ++style)
        if (!lexer->description(style).isEmpty()) QCOMPARE(lexer->paper(style), paper);
    QCOMPARE(lexer->font(QsciLexerHTML::Tag).family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(lexer->font(QsciLexerHTML::Tag).pointSize(), 13);
    // What Scintilla draws with.
    QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciLexerHTML::Tag)),
             rgb(s.htmlColors[KeyAttri]));
    // The lexer's settings and Scintilla's style table are separate, so the same colours are read
    // again from the side that paints.
    QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciLexerHTML::Tag)), paper);
    QCOMPARE(
        sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT)),
        paper);

    // Colouring off: silver text on the background, no lexer; the gutter hidden with option 4 off.
    s.setOption(Option::Colouring, 0);
    s.setOption(Option::LineNumbers, 0);
    // The document was coloured a moment ago, so this also shows that colours, font and gutter of
    // the earlier set-up do not linger.
    doc.configure(s);
    QVERIFY(!doc.lexer());
    QCOMPARE(doc.marginWidth(0), 0);
    // A few low style numbers and the default style stand for the rest: without a lexer they must
    // look alike, whatever the lexer had given them.
    for (int style : {0, 1, 5, int(QsciScintillaBase::STYLE_DEFAULT)}) {
        QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style)),
                 QColor(192, 192, 192));
        QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style)), paper);
    }
    QCOMPARE(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0), 13);
}

void TestDocument::highlighterColours_data()
{
    // The HighLighterfrissit table: each lexer's styles take the nine HTML colours (-1: red, -2: silver).
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("htmlColor");

    QTest::newRow("js string") << 12000 << int(QsciLexerJavaScript::DoubleQuotedString) << int(ValueAttri);
    QTest::newRow("js comment") << 12000 << int(QsciLexerJavaScript::Comment) << int(CommentAttri);
    QTest::newRow("js keyword") << 12000 << int(QsciLexerJavaScript::Keyword) << int(KeyAttri);
    QTest::newRow("js operator") << 12000 << int(QsciLexerJavaScript::Operator) << int(KeyAttri);
    QTest::newRow("js identifier") << 12000 << int(QsciLexerJavaScript::Identifier) << int(IdentifierAttri);
    QTest::newRow("css property") << 14000 << int(QsciLexerCSS::CSS1Property) << int(TextAttri);
    QTest::newRow("css value") << 14000 << int(QsciLexerCSS::Value) << int(ValueAttri);
    QTest::newRow("css selector") << 14000 << int(QsciLexerCSS::Tag) << int(KeyAttri);
    QTest::newRow("css unknown property") << 14000 << int(QsciLexerCSS::UnknownProperty) << -1;
    QTest::newRow("java doc comment") << 15000 << int(QsciLexerJava::CommentDoc) << int(CommentAttri);
    QTest::newRow("java unclosed string") << 15000 << int(QsciLexerJava::UnclosedString) << -1;
    // XML goes through the same QScintilla style numbers as HTML but with another mapping: an
    // element takes the symbol colour here, while an HTML tag takes the key colour.
    QTest::newRow("xml element") << 16000 << int(QsciLexerHTML::Tag) << int(SymbolAttri);
    QTest::newRow("xml attribute") << 16000 << int(QsciLexerHTML::Attribute) << int(TextAttri);
    QTest::newRow("xml attribute value")
        << 16000 << int(QsciLexerHTML::HTMLDoubleQuotedString) << int(ValueAttri);
    QTest::newRow("xml entity") << 16000 << int(QsciLexerHTML::Entity) << int(ValueAttri);
    QTest::newRow("xml doctype") << 16000 << int(QsciLexerHTML::SGMLCommand) << -2;
    QTest::newRow("php in html: variable")
        << 13000 << int(QsciLexerHTML::PHPVariable) << int(IdentifierAttri);
    QTest::newRow("php start marker") << 13000 << int(QsciLexerHTML::PHPStart) << int(KeyAttri);
}

void TestDocument::highlighterColours()
{
    QFETCH(int, typeCode);
    QFETCH(int, style);
    QFETCH(int, htmlColor);
    SettingsRecord s = SettingsRecord::defaults();
    // Nine distinct colours, so a wrong mapping shows.
    for (int i = 0; i < HtmlColorCount; ++i)
        s.htmlColors[size_t(i)] = storedRgb(10 + i, 20 + i, 30 + i);
    Document doc;
    doc.setTypeCode(typeCode);
    doc.configure(s);
    QVERIFY(doc.lexer());
    // Nine colours from 10,20,30 up to 18,28,38 are in use, so neither red nor silver can be
    // mistaken for one of them.
    const QColor expected = htmlColor == -1   ? QColor(255, 0, 0)
                            : htmlColor == -2 ? QColor(192, 192, 192)
                                              : rgb(s.htmlColors[size_t(htmlColor)]);
    QCOMPARE(doc.lexer()->color(style), expected);
    // Scintilla's own style is checked next to the lexer's, since a colour set on the lexer does
    // not show until it reaches the editor.
    QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style)), expected);
}

void TestDocument::configureSystemBackground()
{
    SettingsRecord s = SettingsRecord::defaults();
    s.editorBackground = 0xFF000005; // the system's window background ("Világos" scheme)
    Document doc;
    // Type 0 has no lexer, so plain text in style 0 shows the background directly.
    doc.setTypeCode(0);
    doc.configure(s);
    // The expected colour is read from the palette, so the check holds under whatever theme the
    // desktop uses.
    QCOMPARE(sciColor(doc.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0)),
             doc.palette().color(QPalette::Base));
}

void TestDocument::configureStylesLazily()
{
    // A large page: setting up the HTML lexer must not style the whole text at once.
    QByteArray page = "<html><body>\r\n";
    const QByteArray line = "<p class=\"x\">Árvíztűrő tükörfúrógép &amp; <b>bold</b></p>\r\n";
    while (page.size() < 2 * 1024 * 1024)
        page += line;
    const QString file = path(QStringLiteral("big.html"));
    QVERIFY(writeAll(file, page));
    Document doc;
    doc.resize(600, 400);
    QString error;
    QVERIFY(doc.loadFile(file, &error));
    // The type is set after loading and before configure(), so the lexer meets a buffer that is
    // already full.
    doc.setTypeCode(10000);

    // Watch the styling (Scintilla reports each styled range when asked to).
    const long mask = doc.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    // Style changes are added to the events Scintilla reports, and the old mask is put back at the
    // end. Connecting before configure() makes sure that styling done at once is seen too.
    doc.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask | QsciScintillaBase::SC_MOD_CHANGESTYLE);
    long styledUpTo = 0;
    connect(&doc, &QsciScintillaBase::SCN_MODIFIED, &doc,
            [&](int position, int type, const char *, int length, int, int, int, int, int, int) {
                if (type & QsciScintillaBase::SC_MOD_CHANGESTYLE)
                    styledUpTo = qMax(styledUpTo, long(position + length));
            });
    doc.configure(SettingsRecord::defaults());
    // Showing and painting the window is what asks for styles, and then for the visible part, so
    // the count is read after the events have run.
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QCoreApplication::processEvents();
    const long length = doc.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Without this lower bound the test would also pass if nothing had been styled.
    QVERIFY2(styledUpTo > 0, "the shown part is styled");
    // A quarter of two megabytes is about 500 KB, far more than a window 400 pixels high can show,
    // so the limit leaves room for Scintilla to work ahead.
    QVERIFY2(styledUpTo < length / 4,
             qPrintable(QStringLiteral("styled %1 of %2").arg(styledUpTo).arg(length)));
    // The shown part is coloured: the first tag has the tag style.
    QCOMPARE(int(doc.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1UL)), int(QsciLexerHTML::Tag));
    doc.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
}

void TestDocument::scrollBarsOnlyWhenNeeded()
{
    Document doc;
    doc.resize(300, 200);
    doc.setDocumentText(QStringLiteral("short\r\ntext"));
    doc.configure(SettingsRecord::defaults());
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QCoreApplication::processEvents();
    QCOMPARE(doc.frameShape(), QFrame::NoFrame);
    // Scintilla assumes a scroll width of 2000 pixels by default, which would bring up the
    // horizontal bar even for two short lines.
    QVERIFY(!doc.horizontalScrollBar()->isVisible());
    QVERIFY(!doc.verticalScrollBar()->isVisible());

    // One line of 500 letters is wider than 300 pixels, and 100 breaks make more lines than 200
    // pixels can hold, so both bars are needed.
    doc.setDocumentText(QString(500, u'x') + QStringLiteral("\r\n").repeated(100));
    QTRY_VERIFY(doc.horizontalScrollBar()->isVisible());
    QTRY_VERIFY(doc.verticalScrollBar()->isVisible());
}

// ---- the undo count ----

void TestDocument::undoCount_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("undoable");

    // The third column is the smaller of the first two; a limit of 0 leaves no undo at all.
    QTest::newRow("three of five") << 3 << 5 << 3;
    QTest::newRow("exactly the count") << 5 << 5 << 5;
    QTest::newRow("the default") << 5000 << 5 << 5;
    QTest::newRow("none") << 0 << 3 << 0;
}

void TestDocument::undoCount()
{
    QFETCH(int, limit);
    QFETCH(int, edits);
    QFETCH(int, undoable);
    SettingsRecord s = SettingsRecord::defaults();
    s.undoCount = quint16(limit);
    Document doc;
    doc.setDocumentText(QStringLiteral("0"));
    doc.configure(s);
    QCOMPARE(doc.undoLimit(), limit);

    // Separate insertions, each an undo step of its own.
    QStringList texts{doc.text()};
    for (int i = 1; i <= edits; ++i) {
        // The insertion goes to the end of the single line, giving "01", "012" and so on. texts[i]
        // then holds the state after i edits.
        doc.insertAt(QString::number(i), 0, int(doc.text().size()));
        texts << doc.text();
    }
    int undone = 0;
    // The cap of 100 ends the loop if isUndoAvailable() kept saying yes, so a mistake shows as a
    // wrong count and not as a hang.
    while (doc.isUndoAvailable() && undone < 100) {
        doc.undo();
        ++undone;
        // With a limit of 3 and 5 edits the undos give texts[4], texts[3] and texts[2], and it
        // ends at "012".
        QCOMPARE(doc.text(), texts[edits - undone]);
    }
    QCOMPARE(undone, undoable);

    // Neither undo() nor the editor's own undo keys go further back.
    doc.undo();
    // Ctrl+Z and Alt+Backspace are bound inside Scintilla and need not pass through undo(), so the
    // limit has to hold for them separately.
    QTest::keyClick(&doc, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&doc, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(doc.text(), texts[edits - undoable]);

    // What is redone can be undone again, and a new change can be undone.
    if (undoable > 0) {
        doc.redo();
        QCOMPARE(doc.text(), texts[edits - undoable + 1]);
        QVERIFY(doc.isUndoAvailable());
        doc.undo();
        QCOMPARE(doc.text(), texts[edits - undoable]);
        // A new change after undoing drops what could be redone, and the count must still allow
        // taking that change back.
        doc.insertAt(QStringLiteral("new"), 0, 0);
        QVERIFY(doc.isUndoAvailable());
        doc.undo();
        QCOMPARE(doc.text(), texts[edits - undoable]);
    }
    QVERIFY(!doc.isUndoAvailable());
}

void TestDocument::undoCountTakesTypingBackWhole()
{
    // Typing is one undo step of one change per letter: a run longer than the count goes back whole.
    SettingsRecord s = SettingsRecord::defaults();
    s.undoCount = 3;
    Document doc;
    doc.setDocumentText(QStringLiteral("<p></p>"));
    doc.configure(s);
    doc.setSelectionStartIndex(3);
    // Six letters against a limit of 3: if single changes were counted, the undo would stop
    // halfway and leave "abc".
    QTest::keyClicks(&doc, QStringLiteral("abcdef"));
    QCOMPARE(doc.text(), QStringLiteral("<p>abcdef</p>"));
    QVERIFY(doc.isUndoAvailable());
    doc.undo();
    QCOMPARE(doc.text(), QStringLiteral("<p></p>"));
    QVERIFY(!doc.isUndoAvailable());
}

void TestDocument::undoCountInTheWindow()
{
    TestEnv env;
    env.start();
    // The setting is changed before the document is opened, so the document is set up with it.
    env.main().settings().undoCount = 2;
    Document *doc = env.openActive(QStringLiteral("<p>x</p>"));
    QVERIFY(doc);
    for (const QString &word : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        // Each word goes in front of the last, so the text grows as "a", "ba", "cba" and two undos
        // leave the first "a".
        doc->insertAt(word, 0, 0);
        QCoreApplication::processEvents();
    }
    QCOMPARE(env.text(doc), QStringLiteral("cba<p>x</p>"));
    // The action in the window follows the document's limit and not Scintilla's longer history,
    // where the first insertion could still be taken back.
    QVERIFY(env.enabled("aVissza"));
    env.trigger("aVissza");
    env.trigger("aVissza");
    QCOMPARE(env.text(doc), QStringLiteral("a<p>x</p>"));
    // "Visszavonás" says that nothing more can be undone, and does nothing.
    QVERIFY(!env.enabled("aVissza"));
    env.trigger("aVissza");
    QCOMPARE(env.text(doc), QStringLiteral("a<p>x</p>"));
}

// ---- signals ----

void TestDocument::textChangedAndLinesChanged()
{
    Document doc;
    doc.setDocumentText(QStringLiteral("one"));
    // The spies are attached after the first text is set, so the counts start at zero with the
    // edits below.
    QSignalSpy text(&doc, &QsciScintilla::textChanged);
    QSignalSpy lines(&doc, &QsciScintilla::linesChanged);

    // Editing calls signal before they return.
    doc.insert(QStringLiteral("x"));
    QCOMPARE(text.count(), 1);
    QCOMPARE(lines.count(), 0);
    // The caret goes to the end of "xone", so the inserted break adds a line and the second signal
    // joins the first.
    doc.setCursorPosition(0, 4);
    doc.insert(QStringLiteral("\r\ntwo"));
    QCOMPARE(text.count(), 2);
    QCOMPARE(lines.count(), 1);
    // Taking the break back changes the number of lines again, so both counts go up.
    doc.undo();
    QCOMPARE(text.count(), 3);
    QCOMPARE(lines.count(), 2);
    QCOMPARE(doc.text(), QStringLiteral("xone"));

    // So do key strokes.
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QTest::keyClick(&doc, Qt::Key_A);
    QCOMPARE(text.count(), 4);
    QTest::keyClick(&doc, Qt::Key_Return);
    QCOMPARE(text.count(), 5);
    QCOMPARE(lines.count(), 3);
    QCOMPARE(doc.lines(), 2);

    // Raw Scintilla calls: on the next turn of the event loop.
    doc.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "z\r\n");
    // The count is waited for, because a raw call passes by the document's editing methods and the
    // signal follows from the event loop.
    QTRY_COMPARE(text.count(), 6);
    QCOMPARE(lines.count(), 4);
    // setModified(true) changes no text.
    doc.setModified(false);
    doc.setModified(true);
    QCoreApplication::processEvents();
    QCOMPARE(text.count(), 6);
}

void TestDocument::plainAccessibleWithoutAssistiveTools()
{
    // QScintilla's own accessible walks the whole buffer on every caret move; without an assistive tool
    // a document gets a plain one.
    if (QAccessible::isActive()) QSKIP("an assistive tool is active");
    Document doc;
    doc.show();
    // The interface is asked for through QAccessible, as an assistive tool would do, so the one
    // registered for the document is tested.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&doc);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    // The missing text interface is what keeps caret moves cheap, while the role still names the
    // widget as editable text.
    QVERIFY(!iface->textInterface());
}

void TestDocument::doubleClickedAfterWordSelection()
{
    Document doc;
    doc.resize(400, 200);
    doc.setDocumentText(QStringLiteral("hello world <img src=\"a.png\">"));
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));

    QString selectedWhenSignalled;
    // The receiver runs during the double click: it must find the word already selected, and what
    // it selects itself must last beyond the click.
    connect(&doc, &Document::doubleClicked, &doc, [&] {
        selectedWhenSignalled = doc.selectedText();
        // The receiver selects something else (as post-editing selects the whole tag).
        doc.setSelectionStartIndex(12);
        // "hello world " is 12 characters long and the img tag 17, so the selection covers exactly
        // the tag.
        doc.setSelectionLengthIndex(17);
    });
    QSignalSpy spy(&doc, &Document::doubleClicked);
    const long pos = 8; // inside "world"
    // Scintilla gives the top left corner of the character; the few pixels added put the click
    // inside it.
    const QPoint at(int(doc.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
                    int(doc.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
    // A whole click comes before the double click event, the order in which a real mouse delivers
    // them. The final release is sent later, after a move.
    QTest::mousePress(doc.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(doc.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(doc.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(selectedWhenSignalled, QStringLiteral("world"));
    // The rest of the double click (the hand moving a little before the button comes up) leaves the
    // receiver's selection alone.
    QTest::mouseMove(doc.viewport(), at + QPoint(40, 0));
    // Without care this move would count as dragging and stretch a selection by words from the
    // double click, replacing the one the receiver made.
    QTest::mouseRelease(doc.viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    QCOMPARE(doc.selectedText(), QStringLiteral("<img src=\"a.png\">"));
}

void TestDocument::focusGained()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The line edit takes the focus first, so giving it to the document is a real change. The
    // window owns both widgets and deletes them.
    auto *other = new QLineEdit(&window);
    auto *doc = new Document(&window);
    layout->addWidget(other);
    layout->addWidget(doc);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus just in an active window, so the test waits for that before
    // it moves the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QSignalSpy spy(doc, &Document::focusGained);
    doc->setFocus();
    QTRY_COMPARE(spy.count(), 1);
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
