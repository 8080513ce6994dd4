#pragma once
// The binary settings record Adatok/beallitasok.cfg: exactly one 1128-byte little-endian record.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace pelvo {

// A colour as stored: byte 0 red, 1 green, 2 blue, 3 zero; byte 3 == 255 names a system colour by byte 0.
using StoredColor = quint32;
constexpr StoredColor storedRgb(int r, int g, int b)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}
constexpr int storedRed(StoredColor c)
{
    return int(c & 0xff);
}
constexpr int storedGreen(StoredColor c)
{
    return int(c >> 8 & 0xff);
}
constexpr int storedBlue(StoredColor c)
{
    return int(c >> 16 & 0xff);
}
constexpr bool isSystemColor(StoredColor c)
{
    return (c >> 24) == 0xff;
}

// Index of the nine HTML highlighter colours (offsets 552..584, in this order).
enum HtmlColor
{
    AndAttri,
    CommentAttri,
    IdentifierAttri,
    KeyAttri,
    SpaceAttri,
    SymbolAttri,
    TextAttri,
    UndefKeyAttri,
    ValueAttri,
    HtmlColorCount
};

// The option bytes by number (option 1 is the first byte). The numbers are stored in users' files.
enum class Option
{
    TestMethod = 1,           // 1 temporary file, 2 ask to save first, 3 save automatically first
    LongLineWrap,             // stored and shown only
    Warnings,                 // show the warning and confirmation boxes
    LineNumbers,              // the gutter with line numbers
    Colouring,                // syntax colouring
    Reserved6,                // not read
    Reserved7,                // not read
    GroupedUndo,              // stored and shown only
    TagRecognition,           // post-editing of a selected tag name or colour code
    TipsAtStart,              // the tips window at start-up
    BrowseFromDocumentFolder, // browse dialogs start in the current document's folder
    TagHotkeyKeypad5,         // 1 the keypad 5 key, 0 Shift+Ctrl+5
    TableView,                // 1 when the table view switch shows "Tábla"
    SafeTagModification,      // drop the attributes of an edited tag that its dialog does not handle
};

struct SettingsRecord
{
    static constexpr int Size = 1128;

    quint32 reserved = 0;                                 // offset 0, written back as read
    StoredColor editorBackground = 0;                     // 4
    StoredColor editorFontColor = 0;                      // 8
    QString fontFace;                                     // 12, short string
    quint16 fontSize = 10;                                // 268
    std::array<quint8, 20> options{};                     // 270..289; options[0] is option 1
    bool bar1Visible = true;                              // 290
    bool bar2Visible = true;                              // 291
    bool autoPanelVisible = false;                        // 292
    bool statusBarVisible = true;                         // 293
    QString imageEditor;                                  // 294, short string
    quint8 reopenMax = 3;                                 // 550
    std::array<StoredColor, HtmlColorCount> htmlColors{}; // 552..584
    quint16 undoCount = 5000;                             // 588
    qint32 left = 0, top = 0, width = 712, height = 440;  // 592..604; left 0 = was maximised
    quint8 tipCounter = 0;                                // 608
    quint8 startupMode = 0;                               // 609
    QString tempFileName;                                 // 610, short string
    qint32 tablePanelHeight = 148;                        // 868
    QString replyAddress;                                 // 872, short string

    quint8 option(Option o) const { return options[size_t(int(o) - 1)]; }
    void setOption(Option o, quint8 v) { options[size_t(int(o) - 1)] = v; }

    // The defaults of a first start.
    static SettingsRecord defaults();
    // Parse one record; nullopt when fewer than Size bytes are given (extra bytes are ignored).
    // The table panel height is raised to at least 46 on reading.
    static std::optional<SettingsRecord> fromBytes(const QByteArray &bytes);
    // Exactly Size bytes; short strings are Windows-1250, cut to 255 bytes; undefined bytes are zero.
    QByteArray toBytes() const;

    // Read the file: the record, or the defaults when the file is missing, unreadable or short. A short
    // string the record could hold only with '?' for some letters is taken whole from the texts file
    // beside it, as long as that text still gives the record's own bytes.
    static SettingsRecord load(const QString &path);
    // Replace the file atomically with this one record, and keep in the texts file beside it the whole
    // text of each short string that Windows-1250 cannot hold (the entry of one that fits is removed).
    // Returns false and sets *error on failure.
    bool save(const QString &path, QString *error = nullptr) const;
    // The texts file beside the record file: an INI file shared with other settings, this record's
    // strings in its own group.
    static QString textsFilePath(const QString &recordPath);

    bool operator==(const SettingsRecord &) const = default;
};

} // namespace pelvo
