#pragma once
// Windows-1250, the program's own code page: a direct table both ways, never through ICU. The five bytes
// the code page leaves undefined (0x81 0x83 0x88 0x90 0x98) map to the C1 controls of the same number,
// so every byte survives a round trip.

#include <QByteArray>
#include <QString>

namespace pelvo {

// Any byte above 0x7F: the text is not plain ASCII.
bool hasHighByte(const QByteArray &bytes);

// How many bytes longer Windows-1250 text becomes in UTF-8.
qsizetype windows1250Utf8Extra(const char *data, qsizetype size);
// Windows-1250 bytes -> UTF-8 (pure ASCII is returned shared, without a copy).
QByteArray windows1250ToUtf8(const QByteArray &bytes);
// UTF-8 -> Windows-1250; false with the first character it cannot hold and its offset in the input.
bool utf8ToWindows1250(const QByteArray &utf8, QByteArray *out, char32_t *badChar, qsizetype *badOffset);

// Windows-1250 bytes <-> QString, for the program's own list and settings files.
QString fromWindows1250(const QByteArray &bytes);
QByteArray toWindows1250(const QString &text); // characters it cannot hold become '?'
// Every character of the text has a byte in Windows-1250 (toWindows1250 loses nothing).
bool fitsWindows1250(QStringView text);

} // namespace pelvo
