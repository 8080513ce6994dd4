// The hand-off message between a later start and the running copy, the program identity and data folder
// that name the socket, and how a command-line name is resolved before it is handed over.

#include "instanceclaim.h"
#include "instancemessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks the hand-off message from both ends: requests are encoded and read back, and hand-built
// bytes are given to decodeHandoff and to the incremental HandoffReader, which has to reach a
// matching verdict. The helpers below write the wire form: four magic bytes, a version byte, a
// 32-bit payload length, then the payload. Later tests cover the parts of the socket name (program
// identity, user number, canonical data folder) and the resolving of a command-line name. No state
// is shared between tests; those that need files make their own temporary folder. The declaration
// here lets a HandoffRequest travel in a test data column.
Q_DECLARE_METATYPE(pelvo::HandoffRequest)

namespace {

// Fixes the byte order whatever the machine: u32(7) gives 07 00 00 00. The size is passed to
// QByteArray because the zero bytes would otherwise end the text early.
QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// The two-byte form is for the token length alone; the name count and the name lengths take four
// bytes.
QByteArray u16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

// A message with a hand-made payload: what a careless or hostile sender could write.
QByteArray message(const QByteArray &payload, char version = 1)
{
    // The length is taken from the payload, so the header is right even when the payload is
    // nonsense; a row that needs a false header length builds its bytes itself. The _ba suffix is
    // needed: a plain literal plus a char would be pointer arithmetic.
    return "HPLV"_ba + version + u32(quint32(payload.size())) + payload;
}

// Builds a payload with a file count of 1. Lengths count UTF-8 bytes, not characters. With no
// token, "/a.html" gives 2 + 0 + 4 + 4 + 7 = 17 bytes.
QByteArray onePayload(const QByteArray &name, const QByteArray &token = {})
{
    return u16(quint16(token.size())) + token + u32(1) + u32(quint32(name.size())) + name;
}

// WriteOnly also truncates, so a second call on the same path replaces the old content. A short
// write counts as failure, and the file is closed on return, ready for the code under test to
// read.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestInstanceMessage : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void readerTakesATrickle();
    void readerRefusesAHugeHeaderAtOnce();
    void readerRefusesBytesAfterTheMessage();
    void encodeRefusesWhatCannotBeSent_data();
    void encodeRefusesWhatCannotBeSent();
    void crcIsTheReflectedCrcWithoutFinalInversion();
    void identityFollowsTheBytes();
    void socketNameSeparatesUsersProgramsAndDataFolders();
    void oneDataFolderOneName_data();
    void oneDataFolderOneName();
    void argumentFromWorkingFolder_data();
    void argumentFromWorkingFolder();
};

void TestInstanceMessage::roundTrip_data()
{
    QTest::addColumn<HandoffRequest>("request");

    // A request without files is valid: it still encodes and comes back with an empty list.
    QTest::newRow("no file") << HandoffRequest{};
    QTest::newRow("one file") << HandoffRequest{{}, {u"/home/u/lap.html"_s}};
    QTest::newRow("accents and blanks") << HandoffRequest{{}, {u"/home/u/árvíztűrő tükörfúrógép.html"_s}};
    QTest::newRow("relative name kept as given") << HandoffRequest{{}, {u"lap.html"_s}};
    // Control characters are allowed in a name, because a file may really be called so, while the
    // token refuses them. The emoji takes two UTF-16 units but four UTF-8 bytes, so a length
    // counted in the wrong unit would show here.
    QTest::newRow("line break and emoji in a name") << HandoffRequest{{}, {u"/tmp/a\nb😀.html"_s}};
    QTest::newRow("token and several files")
        << HandoffRequest{u"kwin-123_TIME456"_s, {u"/a.html"_s, u"b.css"_s, u"/c/d.js"_s}};
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << u"/home/u/oldalak/lap%1.html"_s.arg(i);
    QTest::newRow("two thousand files") << HandoffRequest{{}, many};
    // A decoder that strips a leading byte order mark would return "x.html", the name of another
    // file.
    QTest::newRow("a name beginning with a byte order mark") << HandoffRequest{{}, {u"\uFEFFx.html"_s}};
}

void TestInstanceMessage::roundTrip()
{
    QFETCH(HandoffRequest, request);
    const std::optional<QByteArray> bytes = encodeHandoff(request);
    QVERIFY(bytes);
    QString error;
    const std::optional<HandoffRequest> back = decodeHandoff(*bytes, &error);
    // The decoder's own message is printed on failure, so a broken row tells which rule refused
    // it.
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->activationToken, request.activationToken);
    QCOMPARE(back->files, request.files);
}

// Except for the first rows, which spoil or shorten the header, each row breaks one rule of the
// payload and keeps the rest in order, so that the refusal can come from that rule.
void TestInstanceMessage::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Dereferenced unchecked: this plain request has to encode, and roundTrip covers the same
    // shape. It is 26 bytes long, 9 of header and 17 of payload.
    const QByteArray good = *encodeHandoff({{}, {u"/a.html"_s}});
    QTest::newRow("empty") << QByteArray();
    // Six bytes hold the magic, the version and one of the four length bytes.
    QTest::newRow("header cut short") << good.first(6);
    QTest::newRow("other magic") << "XPLV"_ba + good.sliced(4);
    QTest::newRow("unknown version") << message(onePayload("/a.html"), 2);
    QTest::newRow("version 0") << message(onePayload("/a.html"), 0);
    // Header only: the announced length is one above the limit, so no payload is needed for the
    // refusal.
    QTest::newRow("payload over the limit") << "HPLV\x01"_ba + u32(quint32(handoffMaxPayload) + 1);
    QTest::newRow("length 0xFFFFFFFF") << "HPLV\x01"_ba + u32(0xFFFFFFFFu);
    QTest::newRow("payload cut short") << good.chopped(1);
    QTest::newRow("a byte after the message") << good + 'x';
    QTest::newRow("empty payload") << message({});
    QTest::newRow("token length past the end") << message(u16(50) + "abc");
    // The length field and the bytes agree here, so only the token limit can refuse it.
    QTest::newRow("token over its limit")
        << message(u16(quint16(handoffMaxToken + 1)) + QByteArray(handoffMaxToken + 1, 'a') + u32(0));
    QTest::newRow("control character in the token") << message(onePayload("/a.html", "a\x01"));
    QTest::newRow("no file count") << message(u16(0));
    // The whole payload is 11 bytes, yet it announces a million names. Each name needs at least
    // its four length bytes, so the count has to be checked against what is left.
    QTest::newRow("count beyond the payload") << message(u16(0) + u32(1000000) + u32(1) + "a");
    // The first name uses up the payload, and nothing remains for the length of the second.
    QTest::newRow("count larger than the names") << message(u16(0) + u32(2) + u32(1) + "a");
    QTest::newRow("name length past the end") << message(u16(0) + u32(1) + u32(100) + "/a.html");
    // Adding this length to a 32-bit position would wrap round and could seem to fit.
    QTest::newRow("name length 0xFFFFFFFF") << message(u16(0) + u32(1) + u32(0xFFFFFFFFu) + "/a.html");
    QTest::newRow("empty name") << message(u16(0) + u32(1) + u32(0));
    // The _ba suffix keeps the size of the literal, so the NUL and the bytes after it stay in the
    // name; a plain literal would end at "/a".
    QTest::newRow("NUL in a name") << message(onePayload("/a\0b.html"_ba));
    QTest::newRow("malformed UTF-8") << message(onePayload("/\xff\xfe.html"));
    // The literal is split because a hex escape takes every hex digit that follows: the "e" of
    // "etc" would be read as part of \xaf.
    QTest::newRow("overlong UTF-8 slash") << message(onePayload("\xc0\xaf"
                                                                "etc"));
    QTest::newRow("UTF-8 of a surrogate") << message(onePayload("\xed\xa0\x80.html"));
    // 0xC5 opens a two-byte character whose second byte never comes.
    QTest::newRow("UTF-8 cut inside a character") << message(onePayload("/\xc5"));
    QTest::newRow("bytes after the names") << message(onePayload("/a.html") + "zz");
}

void TestInstanceMessage::refused()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!decodeHandoff(bytes, &error));
    QVERIFY(!error.isEmpty());

    // Fed whole or byte by byte, the reader refuses the same bytes or is still waiting for the rest.
    HandoffReader whole;
    QVERIFY(whole.feed(bytes) != HandoffReader::State::Complete);
    HandoffReader trickle;
    // Feeding goes on after a refusal, so an Invalid reader must not recover on later bytes.
    // as_const keeps the loop from detaching the array.
    for (char b : std::as_const(bytes))
        trickle.feed(QByteArrayView(&b, 1));
    QCOMPARE(trickle.state(), whole.state());
}

// Cuts the same message at different places. Step 9 ends the first piece exactly at the end of the
// header, step 7 cuts the length field in two, and the last step gives everything at once.
void TestInstanceMessage::readerTakesATrickle()
{
    const HandoffRequest request{u"tok"_s, {u"/home/u/első.html"_s, u"második.php"_s}};
    const QByteArray bytes = *encodeHandoff(request);
    for (qsizetype step : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(9), bytes.size()}) {
        HandoffReader reader;
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            QCOMPARE(reader.state(), HandoffReader::State::NeedMore);
            // While more is needed, wanted() has to be positive; a caller that reads as many bytes
            // as wanted would otherwise stall.
            QVERIFY(reader.wanted() > 0);
            reader.feed(QByteArrayView(bytes).sliced(at, qMin(step, bytes.size() - at)));
        }
        QCOMPARE(reader.state(), HandoffReader::State::Complete);
        QCOMPARE(reader.request(), request);
        QCOMPARE(reader.wanted(), qsizetype(0));
    }
}

void TestInstanceMessage::readerRefusesAHugeHeaderAtOnce()
{
    // A sender announcing more than the limit is refused from the header alone: nothing waits for it.
    HandoffReader reader;
    QCOMPARE(reader.feed("HPLV\x01"_ba + u32(0x7FFFFFFFu)), HandoffReader::State::Invalid);
    QCOMPARE(reader.wanted(), qsizetype(0));

    // The largest allowed header is waited for, and asks for no more than it announced.
    HandoffReader largest;
    QCOMPARE(largest.feed("HPLV\x01"_ba + u32(quint32(handoffMaxPayload))), HandoffReader::State::NeedMore);
    // With the header complete, exactly the announced payload is still missing.
    QCOMPARE(largest.wanted(), handoffMaxPayload);
}

void TestInstanceMessage::readerRefusesBytesAfterTheMessage()
{
    const QByteArray bytes = *encodeHandoff({{}, {u"/a.html"_s}});
    HandoffReader inOneGo;
    QCOMPARE(inOneGo.feed(bytes + bytes), HandoffReader::State::Invalid);
    // The state after Complete is not final: one stray byte in a later call turns the reader
    // Invalid, just as it does within one call.
    HandoffReader later;
    QCOMPARE(later.feed(bytes), HandoffReader::State::Complete);
    QCOMPARE(later.feed("x"), HandoffReader::State::Invalid);
}

// The encoder keeps the same rules as the decoder, so a sender learns of a bad request before
// anything is sent.
void TestInstanceMessage::encodeRefusesWhatCannotBeSent_data()
{
    QTest::addColumn<HandoffRequest>("request");

    QTest::newRow("empty name") << HandoffRequest{{}, {u"/a.html"_s, QString()}};
    QTest::newRow("NUL in a name") << HandoffRequest{{}, {u"/a\0b"_s}};
    QTest::newRow("control character in the token") << HandoffRequest{u"a\tb"_s, {}};
    QTest::newRow("token over its limit") << HandoffRequest{QString(handoffMaxToken + 1, u'a'), {}};
    // Each name takes 4 + 1000 bytes, so 1100 of them with the 6 bytes of token length and count
    // make 1,104,406. The row holds only while handoffMaxPayload is below that.
    QStringList tooMany;
    for (int i = 0; i < 1100; ++i)
        tooMany << QString(1000, u'x');
    QTest::newRow("names over the payload limit") << HandoffRequest{{}, tooMany};
}

void TestInstanceMessage::encodeRefusesWhatCannotBeSent()
{
    QFETCH(HandoffRequest, request);
    QVERIFY(!encodeHandoff(request));
}

// The register is compared before its last step: ~0xCBF43926 is 0x340BC6D9.
void TestInstanceMessage::crcIsTheReflectedCrcWithoutFinalInversion()
{
    // The standard check value of CRC-32 is 0xCBF43926 after the final inversion.
    QCOMPARE(crc32Register("123456789"), ~0xCBF43926u);
    // No bytes leave the register at its starting value, which is also why it can be passed on as
    // the seed of a next call.
    QCOMPARE(crc32Register(""), 0xFFFFFFFFu);
    // Carried across calls, the register gives the CRC of the joined bytes.
    QCOMPARE(crc32Register("6789", crc32Register("12345")), crc32Register("123456789"));
}

void TestInstanceMessage::identityFollowsTheBytes()
{
    QTemporaryDir dir;
    // 307,200 bytes, which has to be at least identitySpan, or first() and last() below would
    // reach outside the array.
    QByteArray program(300 * 1024, '\0');
    for (qsizetype i = 0; i < program.size(); ++i)
        program[i] = char((i * 7919) >> 3);
    const QString a = dir.filePath(u"a"_s), b = dir.filePath(u"b"_s), c = dir.filePath(u"c"_s);
    QVERIFY(writeBytes(a, program));
    QVERIFY(writeBytes(b, program));
    QVERIFY(writeBytes(c, program + "\x5a\x17"));

    const std::optional<ProgramIdentity> first = readProgramIdentity(a);
    QVERIFY(first);
    QCOMPARE(first->size, quint32(program.size()));
    // The first span is run through the register, and its result seeds the run over the last span.
    // The middle of a large file does not enter the CRC.
    QCOMPARE(first->crc, crc32Register(QByteArrayView(program).last(identitySpan),
                                       crc32Register(QByteArrayView(program).first(identitySpan))));
    // Another copy of the same program agrees; a copy with bytes appended does not.
    QCOMPARE(readProgramIdentity(b), first);
    QVERIFY(readProgramIdentity(c) != first);
    // A change in the first bytes (where the build id lives) counts.
    program[0x358] = char(program[0x358] ^ 1);
    QVERIFY(writeBytes(b, program));
    QVERIFY(readProgramIdentity(b) != first);

    // A program of two files (the launcher and its window module): a change in either counts.
    const std::optional<ProgramIdentity> pair = readProgramIdentity(QStringList{a, c});
    QVERIFY(pair && pair != readProgramIdentity(a) && pair != readProgramIdentity(c));
    // File a has 307,200 bytes and c two more: 614,402 in all.
    QCOMPARE(pair->size, quint32(2 * program.size() + 2));
    QVERIFY(readProgramIdentity(QStringList{a, b}) != pair);
    // One unreadable file leaves the whole set without an identity, not with that of the remaining
    // file.
    QVERIFY(!readProgramIdentity(QStringList{a, dir.filePath(u"missing"_s)}));

    // A small file is read whole; an empty one still has an identity; a missing one has none.
    QVERIFY(writeBytes(a, "abc"));
    QCOMPARE(readProgramIdentity(a), programIdentity(3, "abc", {}));
    // The sum adds up byte values: 97 + 98 + 99 = 294.
    QCOMPARE(readProgramIdentity(a)->sum, quint32('a' + 'b' + 'c'));
    QVERIFY(writeBytes(a, {}));
    QVERIFY(readProgramIdentity(a));
    QVERIFY(!readProgramIdentity(dir.filePath(u"missing"_s)));
}

// The identity appears as three eight-digit fields, followed by the user number and a part that
// depends on the data folder. Changing any one of the three inputs has to change the name, and
// equal inputs have to repeat it, or a later start would not find the running copy.
void TestInstanceMessage::socketNameSeparatesUsersProgramsAndDataFolders()
{
    const ProgramIdentity id{1, 2, 3};
    const QString folder = u"/home/u/pelvo"_s;
    QVERIFY(handoffSocketName(id, 1000, folder).startsWith(u"html-pelvo-000000010000000200000003-1000-"_s));
    QCOMPARE(handoffSocketName(id, 1000, folder), handoffSocketName(id, 1000, folder));
    QVERIFY(handoffSocketName(id, 1000, folder) != handoffSocketName(id, 1001, folder));
    QVERIFY(handoffSocketName(id, 1000, folder) != handoffSocketName({1, 2, 4}, 1000, folder));
    QVERIFY(handoffSocketName(id, 1000, folder) != handoffSocketName(id, 1000, u"/home/u/pelvo2"_s));
    // Room left in a socket path (108 bytes) for a runtime folder of a usual length.
    QVERIFY(handoffSocketName(id, 4294967295u, folder).size() <= 64);
}

void TestInstanceMessage::oneDataFolderOneName_data()
{
    QTest::addColumn<QString>("spelling"); // "<d>" stands for the data folder, "<link>" for a link to it

    QTest::newRow("as it is") << u"<d>"_s;
    QTest::newRow("trailing slash") << u"<d>/"_s;
    QTest::newRow("dot segments") << u"<d>/al/../."_s;
    QTest::newRow("through a link") << u"<link>"_s;
    QTest::newRow("relative to the working folder") << u"<rel>"_s;
}

void TestInstanceMessage::oneDataFolderOneName()
{
    QFETCH(QString, spelling);
    QTemporaryDir top;
    const QString data = top.filePath(u"adat"_s);
    QVERIFY(QDir().mkpath(data + u"/al"_s));
    QVERIFY(QFile::link(data, top.filePath(u"link"_s)));
    // Taken from the file system and not from the path text, since the temporary folder may itself
    // lie behind a link.
    const QString canonical = QFileInfo(data).canonicalFilePath();
    const QString cwd = QDir::currentPath();
    // Declared after the temporary folder, so it runs first: the working folder is restored before
    // the folder is removed, also when a check fails and returns early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(cwd); });
    QVERIFY(QDir::setCurrent(top.path()));
    spelling.replace(u"<d>"_s, data)
        .replace(u"<link>"_s, top.filePath(u"link"_s))
        .replace(u"<rel>"_s, u"adat"_s);

    QCOMPARE(canonicalDataFolder(spelling), canonical);
    // A folder not made yet (a first start makes it) keeps its name once it is there.
    const QString later = canonicalDataFolder(spelling + u"/uj/mappa"_s);
    QCOMPARE(later, canonical + u"/uj/mappa"_s);
    QVERIFY(QDir().mkpath(data + u"/uj/mappa"_s));
    QCOMPARE(canonicalDataFolder(spelling + u"/uj/mappa"_s), later);
    // Another folder is another name.
    QVERIFY(canonicalDataFolder(top.path()) != canonical);
}

void TestInstanceMessage::argumentFromWorkingFolder_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected"); // "<cwd>" stands for the working folder

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("relative, there") << u"lap.html"_s << u"<cwd>/lap.html"_s;
    QTest::newRow("relative in a subfolder") << u"al/lap.html"_s << u"<cwd>/al/lap.html"_s;
    QTest::newRow("dot segments cleaned") << u"./al/../lap.html"_s << u"<cwd>/lap.html"_s;
    QTest::newRow("a folder counts as there") << u"al"_s << u"<cwd>/al"_s;
    // Nothing of that name is in the working folder, so the name is handed back unchanged.
    QTest::newRow("relative, not there: left for the program folder") << u"nincs.html"_s << u"nincs.html"_s;
    // The target does not exist either, which shows that an absolute name is not made to depend on
    // existence.
    QTest::newRow("absolute stays") << u"/nincs/ilyen.html"_s << u"/nincs/ilyen.html"_s;
}

void TestInstanceMessage::argumentFromWorkingFolder()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    QTemporaryDir cwd;
    QVERIFY(QDir(cwd.path()).mkdir(u"al"_s));
    QVERIFY(writeBytes(cwd.filePath(u"lap.html"_s), "x"));
    QVERIFY(writeBytes(cwd.filePath(u"al/lap.html"_s), "y"));
    expected.replace(u"<cwd>"_s, cwd.path());
    // The namespace is spelled out because inside the class the test method of the same name hides
    // the free function.
    QCOMPARE(pelvo::argumentFromWorkingFolder(argument, cwd.path()), expected);
}

// Makes a main() with a QCoreApplication, so no display is needed. The .moc file is included after
// it because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestInstanceMessage)
#include "tst_instancemessage.moc"
