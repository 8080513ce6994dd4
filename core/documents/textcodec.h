#pragma once
// How a document's bytes are turned into the editor's UTF-8 buffer and back.

#include "windows1250.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace pelvo {

enum class LineEnd
{
    CrLf,
    Lf,
    Cr
};

struct TextFormat
{
    QByteArray encoding = QByteArrayLiteral("windows-1250"); // a name QStringConverter/ICU knows, or "UTF-8"
    bool bom = false;                                        // UTF-8 with byte order mark
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const TextFormat &) const = default;
    bool isUtf8() const;
};

// Decide the format of file bytes: a UTF-8 BOM followed by valid UTF-8, or a character set declared by the
// page (<meta charset>, the http-equiv Content-Type, the XML prolog, in the first 4 KB) that can be
// converted, or valid UTF-8 with non-ASCII bytes means that set; otherwise Windows-1250. A declared set is
// taken only when it is ASCII-compatible and its decoding, through the editor's UTF-8, gives the bytes back
// exactly (a page declared UTF-8 that is not valid UTF-8 is read as Windows-1250, so every byte survives);
// any other declaration counts as none, except that UTF-16 and UTF-32 under any name are read as UTF-8, as
// browsers do. The name is kept lower-cased as declared ("iso-8859-2"). The line end is the one the file uses
// most (CR LF when none, and on a tie).
TextFormat detectFormat(const QByteArray &bytes);

// detectFormat over a file read in pieces, so that a large file never has to be held whole: feed every
// piece in order, then finish() once.
class FormatDetector
{
public:
    void feed(QByteArrayView piece);
    TextFormat finish();
    // After finish(): the length of the editor text the file becomes (decoded, every line end in the
    // format's style), for UTF-8 and Windows-1250; -1 for other sets.
    qsizetype utf8Size() const { return m_utf8Size; }

private:
    void headComplete();
    void checkUtf8(const char *data, qsizetype size);
    void checkRoundTrip(QByteArrayView bytes);

    QByteArray m_head; // the first 4 KB: the byte order mark and the declared set
    bool m_headDone = false;
    qsizetype m_size = 0;
    qsizetype m_crs = 0, m_lfs = 0, m_pairs = 0;
    bool m_lastWasCr = false;
    bool m_utf8Valid = true;
    bool m_high = false;   // a byte above 0x7F
    QByteArray m_utf8Tail; // the start of a character the next piece completes
    qsizetype m_cp1250Extra = 0;
    QByteArray m_declared;
    // The round trip of a declared set other than UTF-8 and Windows-1250: the bytes decoded and encoded
    // again must come back exactly.
    std::optional<QStringDecoder> m_decoder;
    std::optional<QStringEncoder> m_encoder;
    QByteArray m_unmatched; // bytes read that the encoder has not given back yet
    bool m_roundTrips = true;
    qsizetype m_utf8Size = -1;
};

// File bytes -> the editor's UTF-8 in pieces, with every line end turned into the format's style (what
// decodeToUtf8 and convertLineEnds do to a whole file). A character or a CR at the end of a piece may be
// held back until the next one.
class Utf8Decoder
{
public:
    explicit Utf8Decoder(const TextFormat &format);
    QByteArray feed(QByteArrayView piece);
    QByteArray finish();
    // Some line end was not in the format's style.
    bool lineEndsConverted() const { return m_converted; }

private:
    QByteArray withLineEnds(QByteArray utf8, bool last);

    TextFormat m_format;
    std::optional<QStringDecoder> m_decoder; // sets other than UTF-8 and Windows-1250
    bool m_windows1250 = false;
    qsizetype m_bomLeft = 0;
    bool m_heldCr = false;
    bool m_converted = false;
};

// File bytes -> UTF-8 for the editor (BOM dropped, line ends untouched). UTF-8 input is returned without
// a copy; Windows-1250 goes through a direct table, never through a QString. The five bytes Windows-1250
// leaves undefined (0x81 0x83 0x88 0x90 0x98) become the C1 controls of the same number and go back to
// the same bytes.
QByteArray decodeToUtf8(const QByteArray &bytes, const TextFormat &format);

// Editor UTF-8 -> file bytes (BOM added when the format has one, line ends untouched).
// When a character cannot be held by the encoding, returns false and sets *badChar / *badOffset
// (offset in the UTF-8 input); nothing is replaced silently.
bool encodeFromUtf8(const QByteArray &utf8, const TextFormat &format, QByteArray *out,
                    char32_t *badChar = nullptr, qsizetype *badOffset = nullptr);

// The line-end text of a style, and a text with every line end (CR LF, LF, CR) turned into it.
QByteArray lineEndBytes(LineEnd lineEnd);
QByteArray convertLineEnds(const QByteArray &utf8, LineEnd lineEnd);
// The same for a text (returned without a copy when every line end is in the style already).
QString convertLineEnds(const QString &text, LineEnd lineEnd);

} // namespace pelvo
