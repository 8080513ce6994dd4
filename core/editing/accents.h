#pragma once
// Hungarian accented letters and their HTML entities: the nineteen insert actions, the conversion of a
// text in both directions, and the character table's codes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>

namespace pelvo {

struct AccentEntity
{
    char16_t character;
    unsigned char code; // Windows-1250
    const char *entity;
    const char *actionId;
    const char *caption; // the action's caption, UTF-8
};

// á é í ó ú ö ő ü ű, the capitals in the same order, then '<'. ő ű Ő Ű are written as numeric references:
// the named entities &otilde; and &ucirc; are õ and û in every browser.
std::span<const AccentEntity> accentEntities();
// The entry of a Windows-1250 code, or null.
const AccentEntity *accentEntityForCode(int code);

// Every Hungarian accented letter of the text as its entity ('<' stays).
QString hungarianToEntities(QStringView text);
// Every entity of a Hungarian accented letter as the letter, letter case exact ("&AACUTE;" stays); the
// old forms &otilde; &ucirc; &Otilde; &Ucirc; count as ő ű Ő Ű, as pages written with them mean.
// "&lt;" stays.
QString entitiesToHungarian(QStringView text);

// The same on the editor's UTF-8 bytes, without a detour through UTF-16 (a large page converts in one
// pass); nullopt when nothing changes.
std::optional<QByteArray> hungarianToEntitiesUtf8(QByteArrayView utf8);
std::optional<QByteArray> entitiesToHungarianUtf8(QByteArrayView utf8);

// The character of a Windows-1250 code (33..255) for the character table.
QChar characterOfCode(int code);
// What the character table inserts for a code: the accent actions' numeric reference for ő ű Ő Ű,
// otherwise "&#" + code + ";".
QString numericReference(int code);
// The character a browser shows for the reference "&#number;".
QChar characterOfReference(int number);
// The character table warns of these: their reference shows another character in a browser than the
// code page's character of the code (the code is read as a Unicode number).
bool looksDifferentInBrowser(int code);

} // namespace pelvo
