/*
 * Converts the program's settings between a struct and a binary record of fixed layout, and loads
 * and saves that record as a file. Its short strings hold only Windows-1250 text, so a text with
 * other letters is also kept whole in an INI file in the same folder. Loading reads the record
 * first and then puts back those whole texts that still match it; saving writes the record first
 * and the INI file after it. A record that cannot be opened or is too short gives the default
 * settings, without an error.
 */
#include "settingsrecord.h"

#include "atomicfile.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace pelvo {

namespace {

// Byte offsets of the record.
enum Offset : int
{
    // The fields do not fill the record without gaps: bytes 551, 590 to 591 and 866 to 867 belong
    // to none, and the four-byte fields after them start at multiples of four. These offsets are
    // the file format, so moving one makes existing records unreadable.
    OffReserved = 0,
    OffBackground = 4,
    OffFontColor = 8,
    OffFontFace = 12,
    OffFontSize = 268,
    OffOptions = 270,
    OffBar1 = 290,
    OffBar2 = 291,
    OffAutoPanel = 292,
    OffStatusBar = 293,
    OffImageEditor = 294,
    OffReopenMax = 550,
    OffHtmlColors = 552,
    OffUndoCount = 588,
    OffLeft = 592,
    OffTop = 596,
    OffWidth = 600,
    OffHeight = 604,
    OffTipCounter = 608,
    OffStartupMode = 609,
    OffTempFileName = 610,
    OffTablePanelHeight = 868,
    OffReplyAddress = 872,
};

constexpr int ShortStringSize = 256; // length byte + 255 character bytes
constexpr int MinTablePanelHeight = 46;

// Little-endian fields, assembled byte by byte (no pointer arithmetic on the array's data).
quint8 u8At(const QByteArray &b, int off)
{
    return quint8(b.at(off));
}
quint32 leAt(const QByteArray &b, int off, int size)
{
    quint32 v = 0;
    // Starts at the highest byte, so each step shifts the earlier ones up: the bytes 0x88 0x13
    // give 0x13, then 0x1388, which is 5000.
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | u8At(b, off + i);
    return v;
}
quint16 u16At(const QByteArray &b, int off)
{
    return quint16(leAt(b, off, 2));
}
quint32 u32At(const QByteArray &b, int off)
{
    return leAt(b, off, 4);
}
qint32 i32At(const QByteArray &b, int off)
{
    return qint32(leAt(b, off, 4));
}

// A short string holds 255 bytes; Windows-1250 gives every character (a surrogate pair included) one.
QString cutToShortString(const QString &text)
{
    // Here count runs over characters and end over UTF-16 units, so the result can be longer than
    // 255 units. After 254 plain letters a surrogate pair still fits as the 255th character and
    // end becomes 256. A lone surrogate counts as one character.
    qsizetype end = 0;
    for (int count = 0; end < text.size() && count < ShortStringSize - 1; ++count)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

QString shortStringAt(const QByteArray &b, int off)
{
    const int len = u8At(b, off); // at most 255 by construction
    return fromWindows1250(b.mid(off + 1, len));
}

void putLe(QByteArray &b, int off, quint32 v, int size)
{
    // The inverse of leAt, lowest byte first: 5000 is written as 0x88 0x13. Bits above the given
    // size are dropped.
    for (int i = 0; i < size; ++i)
        b[off + i] = char(v >> (8 * i) & 0xff);
}
void putU8(QByteArray &b, int off, quint8 v)
{
    putLe(b, off, v, 1);
}
void putU16(QByteArray &b, int off, quint16 v)
{
    putLe(b, off, v, 2);
}
void putU32(QByteArray &b, int off, quint32 v)
{
    putLe(b, off, v, 4);
}
void putI32(QByteArray &b, int off, qint32 v)
{
    putLe(b, off, quint32(v), 4);
}

void putShortString(QByteArray &b, int off, const QString &text)
{
    // The text is cut before it is encoded, so that its size fits the length byte. The replacement
    // below overwrites as many bytes as it inserts; the array keeps its length and the later
    // offsets stay right.
    const QByteArray bytes = toWindows1250(cutToShortString(text));
    putU8(b, off, quint8(bytes.size()));
    b.replace(off + 1, bytes.size(), bytes);
}

// The record's short strings by their key in the texts file.
struct ShortStringField
{
    QLatin1StringView key;
    QString SettingsRecord::*member;
};
// The keys are names in the INI file: a changed key no longer finds the whole text stored under
// the old one.
constexpr ShortStringField ShortStringFields[] = {
    {QLatin1StringView("fontFace"), &SettingsRecord::fontFace},
    {QLatin1StringView("imageEditor"), &SettingsRecord::imageEditor},
    {QLatin1StringView("tempFileName"), &SettingsRecord::tempFileName},
    {QLatin1StringView("replyAddress"), &SettingsRecord::replyAddress},
};
constexpr QLatin1StringView TextsGroup("RecordTexts");

// What the record gives back for a text: its letters outside Windows-1250 turned into '?'.
QString asStored(const QString &text)
{
    // Takes the same path as writing and reading the record, so its result can be compared with a
    // text that came from there.
    return fromWindows1250(toWindows1250(cutToShortString(text)));
}

void takeWholeTexts(SettingsRecord &r, const QString &textsPath)
{
    if (!QFileInfo(textsPath).isFile()) return;
    QSettings texts(textsPath, QSettings::IniFormat);
    texts.beginGroup(TextsGroup);
    for (const ShortStringField &f : ShortStringFields) {
        // The record in r must have been read already, as its text decides: if the file has "Ωx"
        // and the record "?x", the two match and "Ωx" is put back; if the record has "abc", the
        // stored text is ignored.
        const QString whole = texts.value(f.key).toString();
        // A record written since without this text (by hand, or by an older copy) wins.
        if (!whole.isEmpty() && asStored(whole) == r.*f.member) r.*f.member = cutToShortString(whole);
    }
}

bool keepWholeTexts(const SettingsRecord &r, const QString &textsPath, QString *error)
{
    // Tells whether at least one text would lose letters in the record. If none would, an INI file
    // is not created just for this.
    bool needed = false;
    for (const ShortStringField &f : ShortStringFields)
        needed = needed || !fitsWindows1250(cutToShortString(r.*f.member));
    // An existing file is opened even when nothing is needed, because it may still hold a whole
    // text from an earlier save that has to be removed. Other groups in it are left alone.
    if (!needed && !QFileInfo(textsPath).isFile()) return true;
    QSettings texts(textsPath, QSettings::IniFormat);
    texts.beginGroup(TextsGroup);
    for (const ShortStringField &f : ShortStringFields) {
        const QString whole = cutToShortString(r.*f.member);
        if (fitsWindows1250(whole))
            texts.remove(f.key);
        else
            texts.setValue(f.key, whole);
    }
    texts.endGroup();
    texts.sync();
    if (texts.status() == QSettings::NoError) return true;
    if (error) *error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(textsPath));
    return false;
}

} // namespace

SettingsRecord SettingsRecord::defaults()
{
    SettingsRecord r;
    r.reserved = 0;
    r.editorBackground = storedRgb(0, 0, 0);
    r.editorFontColor = storedRgb(192, 192, 192);
    r.fontFace = QStringLiteral("Courier New");
    r.fontSize = 10;
    r.options = {1, 0, 1, 0, 1, 3, 3, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    r.bar1Visible = true;
    r.bar2Visible = true;
    r.autoPanelVisible = false;
    r.statusBarVisible = true;
    r.imageEditor = QStringLiteral("pbrush.exe");
    r.reopenMax = 3;
    // The background, the font colour and these colours equal scheme 0 in colourschemes.cpp, with
    // SpaceAttri added; a change to one place does not reach the other.
    r.htmlColors[AndAttri] = storedRgb(201, 130, 50);
    r.htmlColors[CommentAttri] = storedRgb(173, 173, 173);
    r.htmlColors[IdentifierAttri] = storedRgb(243, 251, 254);
    r.htmlColors[KeyAttri] = storedRgb(166, 202, 240);
    r.htmlColors[SpaceAttri] = storedRgb(166, 202, 240);
    r.htmlColors[SymbolAttri] = storedRgb(166, 202, 240);
    r.htmlColors[TextAttri] = storedRgb(192, 192, 192);
    r.htmlColors[UndefKeyAttri] = storedRgb(255, 0, 0);
    r.htmlColors[ValueAttri] = storedRgb(11, 210, 20);
    r.undoCount = 5000;
    r.left = 0; // not restored: the window stays maximised
    r.top = 0;
    r.width = 712;
    r.height = 440;
    r.tipCounter = 0;
    r.startupMode = 0;
    r.tempFileName = QStringLiteral("html-pelvo_temp(törölheted).html");
    r.tablePanelHeight = 148;
    r.replyAddress = QStringLiteral("@");
    return r;
}

std::optional<SettingsRecord> SettingsRecord::fromBytes(const QByteArray &bytes)
{
    // This one check covers all the fixed offsets read below. Bytes beyond Size are ignored.
    if (bytes.size() < Size) return std::nullopt;
    SettingsRecord r;
    r.reserved = u32At(bytes, OffReserved);
    r.editorBackground = u32At(bytes, OffBackground);
    r.editorFontColor = u32At(bytes, OffFontColor);
    r.fontFace = shortStringAt(bytes, OffFontFace);
    r.fontSize = u16At(bytes, OffFontSize);
    for (size_t i = 0; i < r.options.size(); ++i)
        r.options[i] = u8At(bytes, OffOptions + int(i));
    r.bar1Visible = u8At(bytes, OffBar1) != 0;
    r.bar2Visible = u8At(bytes, OffBar2) != 0;
    r.autoPanelVisible = u8At(bytes, OffAutoPanel) != 0;
    r.statusBarVisible = u8At(bytes, OffStatusBar) != 0;
    r.imageEditor = shortStringAt(bytes, OffImageEditor);
    r.reopenMax = u8At(bytes, OffReopenMax);
    for (size_t i = 0; i < r.htmlColors.size(); ++i)
        r.htmlColors[i] = u32At(bytes, OffHtmlColors + 4 * int(i));
    r.undoCount = u16At(bytes, OffUndoCount);
    r.left = i32At(bytes, OffLeft);
    r.top = i32At(bytes, OffTop);
    r.width = i32At(bytes, OffWidth);
    r.height = i32At(bytes, OffHeight);
    r.tipCounter = u8At(bytes, OffTipCounter);
    r.startupMode = u8At(bytes, OffStartupMode);
    r.tempFileName = shortStringAt(bytes, OffTempFileName);
    // The only number corrected on reading: a stored 0 or negative height becomes 46. The others
    // are taken as they stand, and toBytes writes the height without this limit.
    r.tablePanelHeight = std::max(i32At(bytes, OffTablePanelHeight), qint32(MinTablePanelHeight));
    r.replyAddress = shortStringAt(bytes, OffReplyAddress);
    return r;
}

QByteArray SettingsRecord::toBytes() const
{
    // Starting from zeros gives the gaps between fields and the unused tails of short strings a
    // fixed content, so equal settings give equal bytes.
    QByteArray b(Size, '\0');
    putU32(b, OffReserved, reserved);
    putU32(b, OffBackground, editorBackground);
    putU32(b, OffFontColor, editorFontColor);
    putShortString(b, OffFontFace, fontFace);
    putU16(b, OffFontSize, fontSize);
    for (size_t i = 0; i < options.size(); ++i)
        putU8(b, OffOptions + int(i), options[i]);
    putU8(b, OffBar1, bar1Visible ? 1 : 0);
    putU8(b, OffBar2, bar2Visible ? 1 : 0);
    putU8(b, OffAutoPanel, autoPanelVisible ? 1 : 0);
    putU8(b, OffStatusBar, statusBarVisible ? 1 : 0);
    putShortString(b, OffImageEditor, imageEditor);
    putU8(b, OffReopenMax, reopenMax);
    for (size_t i = 0; i < htmlColors.size(); ++i)
        putU32(b, OffHtmlColors + 4 * int(i), htmlColors[i]);
    putU16(b, OffUndoCount, undoCount);
    putI32(b, OffLeft, left);
    putI32(b, OffTop, top);
    putI32(b, OffWidth, width);
    putI32(b, OffHeight, height);
    putU8(b, OffTipCounter, tipCounter);
    putU8(b, OffStartupMode, startupMode);
    putShortString(b, OffTempFileName, tempFileName);
    putI32(b, OffTablePanelHeight, tablePanelHeight);
    putShortString(b, OffReplyAddress, replyAddress);
    Q_ASSERT(b.size() == Size);
    return b;
}

SettingsRecord SettingsRecord::load(const QString &path)
{
    if (path.isEmpty()) return defaults();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return defaults();
    // Record 0 only; a longer file (more records, trailing bytes) is read no further.
    QByteArray bytes;
    // A single read may return less than was asked for, so reading goes on until the record is
    // full. If the file ends early, fromBytes refuses the short array and the defaults are used.
    while (bytes.size() < Size) {
        const QByteArray chunk = file.read(Size - bytes.size());
        if (chunk.isEmpty()) break; // end of file or read error
        bytes += chunk;
    }
    auto record = fromBytes(bytes);
    if (!record) return defaults();
    takeWholeTexts(*record, textsFilePath(path));
    return *record;
}

bool SettingsRecord::save(const QString &path, QString *error) const
{
    // The INI file is touched only after the record has been written. If that second step fails
    // the result is false although the new record is already on disk.
    return writeFileAtomically(path, toBytes(), error) && keepWholeTexts(*this, textsFilePath(path), error);
}

QString SettingsRecord::textsFilePath(const QString &recordPath)
{
    // Only the folder of the record's path is used, so records in the same folder share one INI
    // file.
    return QFileInfo(recordPath).dir().filePath(QStringLiteral("html-pelvo.ini"));
}

} // namespace pelvo
