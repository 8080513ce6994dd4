// The settings record Adatok/beallitasok.cfg: byte layout, defaults, reading and writing.

#include "settingsrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace pelvo;

namespace {

// A record in which every field has a value of its own, none of them a default.
SettingsRecord distinctRecord()
{
    SettingsRecord r;
    // Four different bytes, stored as D4 C3 B2 A1, so a wrong byte order cannot go unnoticed.
    r.reserved = 0xA1B2C3D4;
    r.editorBackground = storedRgb(1, 2, 3);
    r.editorFontColor = storedRgb(4, 5, 6) | 0xff000000u; // a system colour keeps byte 3
    r.fontFace = QStringLiteral("Lucida Console");
    r.fontSize = 0x1234;
    // Options are numbered from 1 but stored from index 0. They get the values 101 to 120, so a
    // shift by one place shows.
    for (int n = 1; n <= 20; ++n)
        r.options[size_t(n - 1)] = quint8(100 + n);
    r.bar1Visible = false;
    r.bar2Visible = true;
    r.autoPanelVisible = true;
    r.statusBarVisible = false;
    r.imageEditor = QStringLiteral("/usr/bin/gimp");
    r.reopenMax = 7;
    // The channels run over 10 to 18, 20 to 28 and 30 to 38, so neither two colours nor two
    // channels can be mixed up unseen.
    for (int i = 0; i < HtmlColorCount; ++i)
        r.htmlColors[size_t(i)] = storedRgb(10 + i, 20 + i, 30 + i);
    // Above 32767, so treating the field as signed would show.
    r.undoCount = 0xBEEF;
    r.left = 100;
    r.top = -50;
    r.width = 800;
    r.height = 600;
    r.tipCounter = 42;
    r.startupMode = 2;
    r.tempFileName = QStringLiteral("temp.htm");
    // Well above 46, the smallest height that reading lets through, so it comes back unchanged.
    r.tablePanelHeight = 0x01020304;
    r.replyAddress = QStringLiteral("valaki@pelda.hu");
    return r;
}

// Does not check the length: the caller must make sure that four bytes exist from the offset on.
quint32 le32(const QByteArray &b, int off)
{
    return qFromLittleEndian<quint32>(b.constData() + off);
}
// The same for two bytes, low byte first.
quint16 le16(const QByteArray &b, int off)
{
    return qFromLittleEndian<quint16>(b.constData() + off);
}

// The short string at an offset: length byte, then that many bytes.
QByteArray shortStringBytes(const QByteArray &b, int off)
{
    // The cast keeps a length above 127 from turning negative where char is signed; 255 would
    // otherwise be read as -1.
    return b.mid(off + 1, quint8(b.at(off)));
}

// Opening for writing only empties an existing file first, so the file holds just these bytes
// afterwards. A short write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with content that is not empty.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Deterministic filler bytes (a small linear congruential generator).
QByteArray garbage(int size, quint32 seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes on every run. The
        // top byte is taken because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        b[i] = char(seed >> 24);
    }
    return b;
}

} // namespace

// The tests work at two levels: toBytes and fromBytes on a byte array of fixed size, and save and
// load on files, where a second file keeps texts the record cannot hold. Each test starts from
// defaults() or from distinctRecord() and changes only what it is about. Slots without a _data
// partner run once, the others once for each row.
class TestSettingsRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void fieldOffsets_data();
    void fieldOffsets();
    void roundTripThroughBytes();
    void undefinedBytesAreZero();
    void undoCountModulo();
    void tablePanelHeightMinimum_data();
    void tablePanelHeightMinimum();
    void autoPanelByte();
    void shortStringText_data();
    void shortStringText();
    void shortStringReadStopsAtLength();
    void fromBytesTooShort();
    void loadFallsBackToDefaults_data();
    void loadFallsBackToDefaults();
    void loadLongerFileReadsRecordZero();
    void loadGarbageNeverCrashes_data();
    void loadGarbageNeverCrashes();
    void saveAndLoad();
    void saveReplacesLongerFile();
    void saveFailure_data();
    void saveFailure();
    void wholeTextsSurviveSaveAndLoad_data();
    void wholeTextsSurviveSaveAndLoad();
    void newerRecordWinsOverWholeText();
    void textsFileOnlyWhileNeeded();
    void textsFileWriteFailure();

private:
    // One folder for the whole test object, removed when it is destroyed. Files stay there between
    // tests, so each test uses names of its own.
    QTemporaryDir m_dir;
};

// The values are spelled out as literals and not taken from the record, so a changed default has
// to be changed here too.
void TestSettingsRecord::defaults()
{
    const SettingsRecord d = SettingsRecord::defaults();
    QCOMPARE(d.reserved, 0u);
    QCOMPARE(d.editorBackground, storedRgb(0, 0, 0));
    QCOMPARE(d.editorFontColor, storedRgb(192, 192, 192));
    QCOMPARE(d.fontFace, QStringLiteral("Courier New"));
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(d.fontSize, quint16(10));
    const int options[20] = {1, 0, 1, 0, 1, 3, 3, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    // The message names the option by its number, since a plain check in a loop would not tell
    // which one failed.
    for (int n = 1; n <= 20; ++n)
        QVERIFY2(d.options[size_t(n - 1)] == options[n - 1], qPrintable(QStringLiteral("option %1").arg(n)));
    QVERIFY(d.bar1Visible);
    QVERIFY(d.bar2Visible);
    QVERIFY(!d.autoPanelVisible);
    QVERIFY(d.statusBarVisible);
    QCOMPARE(d.imageEditor, QStringLiteral("pbrush.exe"));
    QCOMPARE(d.reopenMax, quint8(3));
    QCOMPARE(d.htmlColors[AndAttri], storedRgb(201, 130, 50));
    QCOMPARE(d.htmlColors[CommentAttri], storedRgb(173, 173, 173));
    QCOMPARE(d.htmlColors[IdentifierAttri], storedRgb(243, 251, 254));
    QCOMPARE(d.htmlColors[KeyAttri], storedRgb(166, 202, 240));
    QCOMPARE(d.htmlColors[SpaceAttri], storedRgb(166, 202, 240));
    QCOMPARE(d.htmlColors[SymbolAttri], storedRgb(166, 202, 240));
    QCOMPARE(d.htmlColors[TextAttri], storedRgb(192, 192, 192));
    QCOMPARE(d.htmlColors[UndefKeyAttri], storedRgb(255, 0, 0));
    QCOMPARE(d.htmlColors[ValueAttri], storedRgb(11, 210, 20));
    QCOMPARE(d.undoCount, quint16(5000));
    QCOMPARE(d.left, 0); // 0: the window stays maximised, its bounds are not restored
    QCOMPARE(d.width, 712);
    QCOMPARE(d.height, 440);
    QCOMPARE(d.tipCounter, quint8(0));
    QCOMPARE(d.startupMode, quint8(0));
    QCOMPARE(d.tempFileName, QStringLiteral("html-pelvo_temp(törölheted).html"));
    QCOMPARE(d.tablePanelHeight, 148);
    QCOMPARE(d.replyAddress, QStringLiteral("@"));
}

// Fixes the layout byte by byte, so that files already written stay readable. Moving a field
// breaks its own row and, as a rule, the rows after it.
void TestSettingsRecord::fieldOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    // Puts the low byte first: 0x1234 in two bytes becomes 34 12.
    auto le = [](quint32 v, int size) {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    };
    // One length byte, then the text: Lucida Console gives 0E and 14 letters. The unused rest of
    // the field is not part of the expectation.
    auto shortString = [](const QByteArray &text) { return char(text.size()) + text; };

    QTest::newRow("reserved") << 0 << le(0xA1B2C3D4, 4);
    // The length is given because the last byte is zero; a plain C string would end before it.
    QTest::newRow("background") << 4 << QByteArray("\x01\x02\x03\x00", 4);
    QTest::newRow("font colour, system byte 3") << 8 << QByteArray("\x04\x05\x06\xff", 4);
    QTest::newRow("font face") << 12 << shortString("Lucida Console");
    QTest::newRow("font size") << 268 << le(0x1234, 2);
    // Option 1 lies at 270, right after the two bytes of the font size, and option 20 at 289,
    // right before the first bar flag.
    for (int n = 1; n <= 20; ++n)
        QTest::addRow("option %d", n) << 269 + n << QByteArray(1, char(100 + n));
    QTest::newRow("bar1") << 290 << QByteArray(1, '\0');
    QTest::newRow("bar2") << 291 << QByteArray(1, '\1');
    QTest::newRow("auto panel") << 292 << QByteArray(1, '\1');
    QTest::newRow("status bar") << 293 << QByteArray(1, '\0');
    QTest::newRow("image editor") << 294 << shortString("/usr/bin/gimp");
    QTest::newRow("reopen max") << 550 << QByteArray(1, '\7');
    const char *colorNames[HtmlColorCount] = {"AndAttri",  "CommentAttri",  "IdentifierAttri",
                                              "KeyAttri",  "SpaceAttri",    "SymbolAttri",
                                              "TextAttri", "UndefKeyAttri", "ValueAttri"};
    // Four bytes for each colour from 552 on: the last one, index 8, starts at 584 and ends just
    // before the undo count at 588.
    for (int i = 0; i < HtmlColorCount; ++i) {
        const char rgb0[4] = {char(10 + i), char(20 + i), char(30 + i), 0};
        QTest::addRow("%s", colorNames[i]) << 552 + 4 * i << QByteArray(rgb0, 4);
    }
    QTest::newRow("undo count") << 588 << le(0xBEEF, 2);
    QTest::newRow("left") << 592 << le(100, 4);
    // Two's complement: -50 is 0xFFFFFFCE, stored as CE FF FF FF.
    QTest::newRow("top, negative") << 596 << le(quint32(-50), 4);
    QTest::newRow("width") << 600 << le(800, 4);
    QTest::newRow("height") << 604 << le(600, 4);
    QTest::newRow("tip counter") << 608 << QByteArray(1, char(42));
    QTest::newRow("startup mode") << 609 << QByteArray(1, '\2');
    QTest::newRow("temp file name") << 610 << shortString("temp.htm");
    QTest::newRow("table panel height") << 868 << le(0x01020304, 4);
    QTest::newRow("reply address") << 872 << shortString("valaki@pelda.hu");
    // The reply address takes 256 bytes from 872 on, so 1127 is the last byte of a record of 1128.
    QTest::newRow("last byte of reply address") << 1127 << QByteArray(1, '\0');
}

void TestSettingsRecord::fieldOffsets()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    const QByteArray bytes = distinctRecord().toBytes();
    QCOMPARE(bytes.size(), SettingsRecord::Size);
    // Compared as spaced hex, so that a failure prints readable bytes.
    QCOMPARE(bytes.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

// The records are compared first and then their bytes, so a field that the comparison of records
// left out would still be noticed if its bytes differ.
void TestSettingsRecord::roundTripThroughBytes()
{
    const SettingsRecord r = distinctRecord();
    const auto back = SettingsRecord::fromBytes(r.toBytes());
    QVERIFY(back.has_value());
    QVERIFY(*back == r);
    QCOMPARE(back->toBytes(), r.toBytes());

    // The default temp file name contains ö, so this also takes an accented letter through the
    // stored form.
    const SettingsRecord d = SettingsRecord::defaults();
    const auto backDefaults = SettingsRecord::fromBytes(d.toBytes());
    QVERIFY(backDefaults.has_value());
    QVERIFY(*backDefaults == d);
}

void TestSettingsRecord::undefinedBytesAreZero()
{
    // Alignment bytes and the unused tails of the short strings are written as zero.
    const QByteArray bytes = distinctRecord().toBytes();
    // Fills the gap between the byte at 550 and the colours, which start at 552.
    QCOMPARE(bytes.at(551), '\0');
    // These two bytes bring the first window bound to 592, a multiple of four.
    QCOMPARE(bytes.mid(590, 2), QByteArray(2, '\0'));
    // The temp file name ends at 865, and the table panel height starts at 868.
    QCOMPARE(bytes.mid(866, 2), QByteArray(2, '\0'));
    // 12 for the field, 1 for the length byte and 14 letters make 27, so 241 bytes up to the font
    // size must be zero.
    const int fontFaceEnd = 12 + 1 + int(qstrlen("Lucida Console"));
    QCOMPARE(bytes.mid(fontFaceEnd, 268 - fontFaceEnd), QByteArray(268 - fontFaceEnd, '\0'));
}

void TestSettingsRecord::undoCountModulo()
{
    // The value in effect is kept modulo 65536: 70000 is written as 4464 and read back as 4464.
    SettingsRecord r = SettingsRecord::defaults();
    // The cast already does the reduction, 70000 - 65536 = 4464; writing and reading must then
    // leave it alone.
    r.undoCount = quint16(70000);
    const QByteArray bytes = r.toBytes();
    QCOMPARE(le16(bytes, 588), quint16(4464));
    QCOMPARE(SettingsRecord::fromBytes(bytes)->undoCount, quint16(4464));
}

// Heights below 46 are raised to 46 on reading. The rows 45, 46 and 47 surround the limit, and a
// negative height is treated like one that is too small.
void TestSettingsRecord::tablePanelHeightMinimum_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<qint32>("read");
    QTest::newRow("20 reads as 46") << 20 << 46;
    QTest::newRow("0") << 0 << 46;
    QTest::newRow("negative") << -300 << 46;
    QTest::newRow("45") << 45 << 46;
    QTest::newRow("46 stays") << 46 << 46;
    QTest::newRow("47 stays") << 47 << 47;
    QTest::newRow("default 148") << 148 << 148;
}

void TestSettingsRecord::tablePanelHeightMinimum()
{
    QFETCH(qint32, stored);
    QFETCH(qint32, read);
    QByteArray bytes = SettingsRecord::defaults().toBytes();
    // The number is put straight into the bytes, so the test does not depend on whether writing
    // would let a small height through.
    qToLittleEndian<qint32>(stored, bytes.data() + 868);
    // The optional is used unchecked because the array is a full record, and only a short one
    // gives no value.
    QCOMPARE(SettingsRecord::fromBytes(bytes)->tablePanelHeight, read);

    // Through the file as well.
    const QString path = m_dir.filePath(QStringLiteral("height.cfg"));
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(SettingsRecord::load(path).tablePanelHeight, read);
}

void TestSettingsRecord::autoPanelByte()
{
    // The panel is hidden by default, so changing the single byte at 292 must be enough to show
    // it.
    QByteArray bytes = SettingsRecord::defaults().toBytes();
    QCOMPARE(bytes.at(292), '\0');
    QVERIFY(!SettingsRecord::fromBytes(bytes)->autoPanelVisible);
    bytes[292] = 1;
    QVERIFY(SettingsRecord::fromBytes(bytes)->autoPanelVisible);
}

// The stored bytes are Windows-1250: ő is F5, ö is F6 and ű is FB. What the code page lacks
// becomes a question mark, and the read text shows that mark, since bytes alone cannot bring the
// letter back.
void TestSettingsRecord::shortStringText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // the bytes after the length byte
    QTest::addColumn<QString>("readBack");

    QTest::newRow("empty") << QString() << QByteArray() << QString();
    // A hex escape runs on as long as hex digits follow, so an accented letter before a to f would
    // need a split literal. Here r, l and the dot end it.
    QTest::newRow("Hungarian ő ű") << QStringLiteral("tőrölheted_ű.html")
                                   << QByteArray("t\xf5r\xf6lheted_\xfb.html")
                                   << QStringLiteral("tőrölheted_ű.html");
    QTest::newRow("Hungarian capitals")
        << QStringLiteral("ÁÉÍÓÖŐÚÜŰ") << QByteArray("\xc1\xc9\xcd\xd3\xd6\xd5\xda\xdc\xdb")
        << QStringLiteral("ÁÉÍÓÖŐÚÜŰ");
    QTest::newRow("default temp name") << QStringLiteral("html-pelvo_temp(törölheted).html")
                                       << QByteArray("html-pelvo_temp(t\xf6r\xf6lheted).html")
                                       << QStringLiteral("html-pelvo_temp(törölheted).html");
    QTest::newRow("euro and quotes") << QStringLiteral("€„”") << QByteArray("\x80\x84\x94")
                                     << QStringLiteral("€„”");
    QTest::newRow("not in Windows-1250")
        << QStringLiteral("a中b") << QByteArray("a?b") << QStringLiteral("a?b");
    // The emoji is two UTF-16 units but becomes a single question mark, so the conversion goes by
    // characters.
    QTest::newRow("emoji is one character")
        << QStringLiteral("x😀y") << QByteArray("x?y") << QStringLiteral("x?y");
    // The length is one byte, so 255 is the most a field can hold; longer text is cut.
    QTest::newRow("exactly 255") << QString(255, u'a') << QByteArray(255, 'a') << QString(255, u'a');
    QTest::newRow("256 cut to 255") << QString(256, u'b') << QByteArray(255, 'b') << QString(255, u'b');
    // ő takes one byte in Windows-1250, so 255 letters fit, where UTF-8 would need two bytes each.
    QTest::newRow("1000 Hungarian cut to 255")
        << QString(1000, u'ő') << QByteArray(255, '\xf5') << QString(255, u'ő');
}

void TestSettingsRecord::shortStringText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);

    // Every one of the four short strings behaves alike.
    const struct
    {
        int offset;
        QString SettingsRecord::*field;
    } strings[] = {{12, &SettingsRecord::fontFace},
                   {294, &SettingsRecord::imageEditor},
                   {610, &SettingsRecord::tempFileName},
                   {872, &SettingsRecord::replyAddress}};
    // Each round starts from the defaults again, so one field at a time carries the test text.
    for (const auto &s : strings) {
        SettingsRecord r = SettingsRecord::defaults();
        r.*s.field = text;
        const QByteArray bytes = r.toBytes();
        // The reply address is the last field, so text running over its end would show as a longer
        // record.
        QCOMPARE(bytes.size(), SettingsRecord::Size);
        QCOMPARE(quint8(bytes.at(s.offset)), quint8(stored.size()));
        QCOMPARE(shortStringBytes(bytes, s.offset).toHex(' '), stored.toHex(' '));
        const auto back = SettingsRecord::fromBytes(bytes);
        // The brackets matter: the optional has to be dereferenced before the member pointer is
        // applied to the record.
        QCOMPARE((*back).*s.field, readBack);
        // The neighbouring field is untouched by a long text.
        QCOMPARE(back->fontSize, quint16(10));
        // Each check watches the field behind one string: the font size at 268, the reopen limit
        // at 550 and the panel height at 868.
        QCOMPARE(back->reopenMax, quint8(3));
        QCOMPARE(back->tablePanelHeight, 148);
    }
}

void TestSettingsRecord::shortStringReadStopsAtLength()
{
    // Bytes after the length are undefined and never read.
    QByteArray bytes = SettingsRecord::defaults().toBytes();
    // The length is now 3, while all 255 text bytes from 295 to 549 are filled, so reading on
    // would give more than three letters.
    bytes[294] = 3;
    for (int i = 295; i < 550; ++i)
        bytes[i] = 'Z';
    QCOMPARE(SettingsRecord::fromBytes(bytes)->imageEditor, QStringLiteral("ZZZ"));
    // The largest length takes exactly the bytes up to 549; the reopen limit at 550 must stay 3
    // and not become part of the text.
    bytes[294] = char(255);
    QCOMPARE(SettingsRecord::fromBytes(bytes)->imageEditor, QString(255, u'Z'));
    QCOMPARE(SettingsRecord::fromBytes(bytes)->reopenMax, quint8(3));
}

void TestSettingsRecord::fromBytesTooShort()
{
    QVERIFY(!SettingsRecord::fromBytes(QByteArray()).has_value());
    // One byte short is already refused, and no fields are taken from the part that is there.
    QVERIFY(!SettingsRecord::fromBytes(SettingsRecord::defaults().toBytes().left(1127)).has_value());
    // Bytes after the first 1128 do not matter, so later additions to a file do not make the
    // record unreadable.
    QVERIFY(SettingsRecord::fromBytes(SettingsRecord::defaults().toBytes() + "x").has_value());
}

// The kind column tells how the path is prepared; the content counts only for the kind file. The
// 1127 bytes of a real record show that a cut file gives pure defaults and not a mixture.
void TestSettingsRecord::loadFallsBackToDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    const QByteArray record = distinctRecord().toBytes();
    QTest::newRow("missing file") << QStringLiteral("missing") << QByteArray();
    QTest::newRow("empty file") << QStringLiteral("file") << QByteArray();
    QTest::newRow("one byte") << QStringLiteral("file") << QByteArray(1, '\x7f');
    QTest::newRow("1127 bytes of a real record") << QStringLiteral("file") << record.left(1127);
    QTest::newRow("garbage 3 bytes") << QStringLiteral("file") << garbage(3, 1);
    QTest::newRow("garbage 561 bytes") << QStringLiteral("file") << garbage(561, 2);
    QTest::newRow("garbage 1127 bytes") << QStringLiteral("file") << garbage(1127, 3);
    QTest::newRow("a folder of that name") << QStringLiteral("folder") << QByteArray();
    QTest::newRow("inside a missing folder") << QStringLiteral("nofolder") << QByteArray();
    QTest::newRow("no file name") << QStringLiteral("noname") << QByteArray();
}

void TestSettingsRecord::loadFallsBackToDefaults()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    // The row name is part of the path, so a folder made for one row cannot stand in the way of
    // another.
    const QString path =
        m_dir.filePath(QStringLiteral("fallback_%1.cfg").arg(QString::fromUtf8(QTest::currentDataTag())));
    QFile::remove(path);
    if (kind == u"file")
        QVERIFY(writeBytes(path, content));
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    QString loadPath = path;
    // Nothing creates this folder, so the file cannot exist. The other branch passes an empty
    // path.
    if (kind == u"nofolder")
        loadPath = m_dir.filePath(QStringLiteral("nincs/beallitasok.cfg"));
    else if (kind == u"noname")
        loadPath.clear();
    QVERIFY(SettingsRecord::load(loadPath) == SettingsRecord::defaults());
}

void TestSettingsRecord::loadLongerFileReadsRecordZero()
{
    const SettingsRecord r = distinctRecord();
    const QString path = m_dir.filePath(QStringLiteral("longer.cfg"));
    // A second record and some odd trailing bytes are ignored.
    QVERIFY(writeBytes(path, r.toBytes() + SettingsRecord::defaults().toBytes() + garbage(17, 9)));
    QVERIFY(SettingsRecord::load(path) == r);
    // A single extra byte is the smallest excess, and it must not lead to the defaults.
    QVERIFY(writeBytes(path, r.toBytes() + "x"));
    QVERIFY(SettingsRecord::load(path) == r);
}

// Every content here has at least 1128 bytes, so it is taken as a record and does not fall back to
// the defaults. The row of 0xff bytes gives the greatest string lengths and a height of -1; the
// zero row gives empty strings and a height of 0.
void TestSettingsRecord::loadGarbageNeverCrashes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("1128 garbage") << garbage(1128, 11);
    QTest::newRow("1129 garbage") << garbage(1129, 12);
    QTest::newRow("3001 garbage") << garbage(3001, 13);
    QTest::newRow("1128 x 0xff") << QByteArray(1128, '\xff');
    QTest::newRow("1128 zero") << QByteArray(1128, '\0');
}

void TestSettingsRecord::loadGarbageNeverCrashes()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("garbage.cfg"));
    QVERIFY(writeBytes(path, content));
    const SettingsRecord r = SettingsRecord::load(path);
    QVERIFY(r.fontFace.size() <= 255);
    // Both -1 and 0 must have been raised by now.
    QVERIFY(r.tablePanelHeight >= 46);
    // Whatever was read writes back as exactly one record that reads the same.
    const QByteArray again = r.toBytes();
    QCOMPARE(again.size(), SettingsRecord::Size);
    // The record is compared and not the file content, because reading changes it: a height of 0
    // would be written back as 46.
    QVERIFY(*SettingsRecord::fromBytes(again) == r);
    QCOMPARE(le32(again, 0), le32(content, 0)); // reserved, written back as read
}

void TestSettingsRecord::saveAndLoad()
{
    const QString path = m_dir.filePath(QStringLiteral("Adatok_beallitasok.cfg"));
    SettingsRecord r = distinctRecord();
    // ő exists in Windows-1250, so this text fits in the record itself and loads unchanged.
    r.tempFileName = QStringLiteral("átmeneti_ő.html");
    QString error;
    QVERIFY2(r.save(path, &error), qPrintable(error));
    // The file is exactly one record, with nothing before or after it.
    QCOMPARE(QFileInfo(path).size(), qint64(SettingsRecord::Size));
    QCOMPARE(readBytes(path), r.toBytes());
    QVERIFY(SettingsRecord::load(path) == r);
}

void TestSettingsRecord::saveReplacesLongerFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replace.cfg"));
    // Longer than a record on purpose: if saving only overwrote the start, 5000 - 1128 = 3872 old
    // bytes would remain.
    QVERIFY(writeBytes(path, garbage(5000, 21)));
    QVERIFY(SettingsRecord::defaults().save(path));
    QCOMPARE(readBytes(path), SettingsRecord::defaults().toBytes());
}

// Three ways in which the target cannot be written, each relative to the shared folder. They
// depend on the kind of path and not on file permissions.
void TestSettingsRecord::saveFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("parent is a regular file") << QStringLiteral("plainfile/beallitasok.cfg");
    QTest::newRow("missing folder") << QStringLiteral("nincsilyen/beallitasok.cfg");
    QTest::newRow("target is a folder") << QStringLiteral("afolder");
}

void TestSettingsRecord::saveFailure()
{
    QFETCH(QString, relativePath);
    // The slot runs once for each row, so the file and the folder are prepared every time;
    // repeating this does no harm.
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("plainfile")), "old"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("afolder"))));
    QString error;
    QVERIFY(!SettingsRecord::defaults().save(m_dir.filePath(relativePath), &error));
    QVERIFY(!error.isEmpty());
    // A failed save must leave what stands in its way as it was, both the plain file and the
    // folder.
    QCOMPARE(readBytes(m_dir.filePath(QStringLiteral("plainfile"))), QByteArray("old"));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("afolder"))).isDir());
}

namespace {

// The four short strings, by the name a row uses.
const struct
{
    const char *name;
    QString SettingsRecord::*field;
} ShortStrings[] = {{"font face", &SettingsRecord::fontFace},
                    {"image editor", &SettingsRecord::imageEditor},
                    {"temp file name", &SettingsRecord::tempFileName},
                    {"reply address", &SettingsRecord::replyAddress}};

} // namespace

// Four fields times six texts give 24 rows. Each row name begins with the name of its field, from
// which the test finds the field again.
void TestSettingsRecord::wholeTextsSurviveSaveAndLoad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    // The limit counts characters and not UTF-16 units: 254 letters and one emoji are 255
    // characters in 256 units, so the emoji stays whole and only the x is dropped.
    const QString longCyrillic = QString(300, u'ж');
    const struct
    {
        const char *tag;
        QString text;
        QString readBack;
    } texts[] = {
        {"Cyrillic folder", QStringLiteral("/opt/Редактор/bin/edit"),
         QStringLiteral("/opt/Редактор/bin/edit")},
        {"CJK and Hungarian", QStringLiteral("Noto Sans 日本語 ő"), QStringLiteral("Noto Sans 日本語 ő")},
        {"emoji", QStringLiteral("temp😀.html"), QStringLiteral("temp😀.html")},
        {"comma, at sign, quotes", QStringLiteral("@δ, \"x\";y=z"), QStringLiteral("@δ, \"x\";y=z")},
        {"300 letters cut to 255", longCyrillic, longCyrillic.left(255)},
        {"emoji at the cut", QString(254, u'ж') + QStringLiteral("😀x"),
         QString(254, u'ж') + QStringLiteral("😀")},
    };
    for (const auto &f : ShortStrings)
        for (const auto &t : texts)
            QTest::addRow("%s, %s", f.name, t.tag) << t.text << t.readBack;
}

// A text Windows-1250 cannot hold comes back whole, while the record itself keeps its layout.
void TestSettingsRecord::wholeTextsSurviveSaveAndLoad()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    // The field is found by the start of the row name, so no name in ShortStrings may begin with
    // another. The check after the loop stops a null member pointer from being used.
    QString SettingsRecord::*field = nullptr;
    for (const auto &f : ShortStrings)
        if (tag.startsWith(QLatin1String(f.name))) field = f.field;
    QVERIFY(field);

    // A folder for each row, because the texts file lies beside the record and a text kept by one
    // row must not reach the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beallitasok.cfg"));
    SettingsRecord r = distinctRecord();
    r.*field = text;
    QString error;
    QVERIFY2(r.save(path, &error), qPrintable(error));
    QCOMPARE(readBytes(path), r.toBytes()); // the record as ever: '?' for what it cannot hold

    // Everything but the tested field must come back as saved, so a text kept for one field cannot
    // slip into another.
    SettingsRecord expected = r;
    expected.*field = readBack;
    const SettingsRecord back = SettingsRecord::load(path);
    QCOMPARE(back.*field, readBack);
    QVERIFY(back == expected);
}

void TestSettingsRecord::newerRecordWinsOverWholeText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beallitasok.cfg"));
    SettingsRecord r = distinctRecord();
    r.imageEditor = QStringLiteral("/opt/Редактор/edit");
    r.replyAddress = QStringLiteral("δ@pelda.hu");
    QVERIFY(r.save(path));

    // Another copy rewrites the record without the texts file: its own values count.
    SettingsRecord other = r;
    other.imageEditor = QStringLiteral("/usr/bin/gimp");
    other.replyAddress = QStringLiteral("ε@pelda.hu"); // the same '?' form, but not this text
    // Written as plain bytes and not through save(), which would bring the texts file up to date
    // as well.
    QVERIFY(writeBytes(path, other.toBytes()));
    const SettingsRecord back = SettingsRecord::load(path);
    // A kept text counts only while its question mark form equals what the record holds. The path
    // kept earlier would be stored with eight question marks, which is not this text, so the
    // record wins.
    QCOMPARE(back.imageEditor, QStringLiteral("/usr/bin/gimp"));
    QCOMPARE(back.replyAddress, QStringLiteral("δ@pelda.hu")); // indistinguishable: the kept text is best
    QCOMPARE(back.fontFace, r.fontFace);
}

void TestSettingsRecord::textsFileOnlyWhileNeeded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beallitasok.cfg"));
    const QString texts = SettingsRecord::textsFilePath(path);
    // The texts file lies in the same folder as the record.
    QCOMPARE(QFileInfo(texts).dir(), QFileInfo(path).dir());

    // Texts that fit make no texts file.
    QVERIFY(distinctRecord().save(path));
    QVERIFY(!QFileInfo::exists(texts));

    // Other settings in the same file are left alone.
    {
        // The inner block ends the life of this QSettings before the next save, so its value is
        // written to disk by then.
        QSettings other(texts, QSettings::IniFormat);
        other.setValue(QStringLiteral("Mail/server"), QStringLiteral("smtp.pelda.hu"));
    }
    SettingsRecord r = distinctRecord();
    r.tempFileName = QStringLiteral("темп.html");
    QVERIFY(r.save(path));
    QCOMPARE(SettingsRecord::load(path).tempFileName, QStringLiteral("темп.html"));

    // Back to a text that fits: the whole text is forgotten, so a later '?' form is taken as it is.
    r.tempFileName = QStringLiteral("????.html");
    // This is exactly the form in which the Cyrillic name was stored: four letters, four question
    // marks. Had the old text been left behind, loading would bring it back in place of the new
    // one.
    QVERIFY(r.save(path));
    QCOMPARE(SettingsRecord::load(path).tempFileName, QStringLiteral("????.html"));
    QSettings check(texts, QSettings::IniFormat);
    QCOMPARE(check.value(QStringLiteral("Mail/server")).toString(), QStringLiteral("smtp.pelda.hu"));
    // The entry of the other setting is the only key left, so the kept text was removed and not
    // merely emptied.
    QCOMPARE(check.allKeys(), QStringList{QStringLiteral("Mail/server")});
}

void TestSettingsRecord::textsFileWriteFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beallitasok.cfg"));
    QVERIFY(QDir().mkpath(SettingsRecord::textsFilePath(path))); // a folder where the file belongs
    // Nothing to keep there: no failure.
    QVERIFY(distinctRecord().save(path));
    SettingsRecord r = distinctRecord();
    r.imageEditor = QStringLiteral("/opt/Редактор/edit");
    QString error;
    // Now a text has to go where only a folder is, so the save as a whole reports failure: the
    // record alone would lose the Cyrillic part. The error text must be filled in as well.
    QVERIFY(!r.save(path, &error));
    QVERIFY(!error.isEmpty());
}

// Files and settings need no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
