#pragma once
// How a document's bytes are turned into the editor's UTF-8 buffer and back.

#include <QByteArray>
#include <QString>

namespace pelvo {

enum class LineEnd { CrLf, Lf, Cr };

struct TextFormat {
    QByteArray encoding = QByteArrayLiteral("windows-1250"); // a name QStringConverter/ICU knows, or "UTF-8"
    bool bom = false;                                          // UTF-8 with byte order mark
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const TextFormat &) const = default;
    bool isUtf8() const;
};

// Decide the format of file bytes: a UTF-8 BOM, or a character set declared by the page (<meta charset>,
// the http-equiv Content-Type, the XML prolog, in the first 4 KB) that can be converted, or valid UTF-8
// with non-ASCII bytes means that set; otherwise Windows-1250. A declared set is taken only when its
// decoding gives the bytes back exactly (a page declared UTF-8 that is not valid UTF-8 is read as
// Windows-1250, so every byte survives); the name is kept lower-cased as declared ("iso-8859-2").
// The line end is the one the file uses most (CR LF when none, and on a tie).
TextFormat detectFormat(const QByteArray &bytes);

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

// Windows-1250 bytes <-> QString, for the program's own list and settings files.
QString fromWindows1250(const QByteArray &bytes);
QByteArray toWindows1250(const QString &text); // characters it cannot hold become '?'

} // namespace pelvo
