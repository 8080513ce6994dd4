#pragma once
// Web page colours: six-digit RRGGBB codes, the nineteen English names, and system colour values
// (red in the lowest byte).

#include <QString>

namespace pelvo {

// True for one of the nineteen English colour names, any letter case.
bool angolSzin(const QString &text);

// True for exactly six characters, each 0-9 or A-F in either case.
bool isColorCode(const QString &text);

// The system colour value (0x00BBGGRR) of a six-character code; 0 for any other length.
// Characters that are not hexadecimal digits count as 0.
quint32 szintHexabol(const QString &code);

// The upper-case RRGGBB code of a system colour value.
QString szinKod(quint32 value);

// "#" + text, unless the text is an English colour name (written unchanged).
QString colorAttributeValue(const QString &text);

// Digits grouped by thousands with ".": "1234567" -> "1.234.567".
QString ezredel(const QString &digits);

// An optional sign followed by decimal digits only, within qint64.
bool isIntegerText(const QString &text);

// The new value of a numeric field after a stepping key or click, to be written back as the field's text.
// An empty field counts as 0 and is stepped; a text that is not an integer gives 0 and the step has no
// effect. For an integer v and a step d: v + d for d >= 1; for d < 0, v + d only when |d| < v, else v
// unchanged (a step down never goes below 1). A step past the qint64 range leaves v unchanged.
// Keys that do not step only reset an empty or non-integer field to "0" (see isIntegerText).
qint64 szovegSzam(const QString &text, qint64 step);

} // namespace pelvo
