#pragma once
// The .tbl table file: seventeen comment lines, the ";:" marker, the settings line, then two lines per
// cell (text, format), column by column. Windows-1250, CR LF.

#include "tablemodel.h"

#include <QByteArray>
#include <QString>

namespace pelvo {

// The settings line of a table, e.g. for a new table
// `Width="100%" Height="100%" Col="4" Row="4" CellPadding="0" CellSpacing="0" Szokoz="1" BR="1" Align=" "
// Border="" BorderColor="" BgColor=""` (one line). Col holds the rows box, Row the columns box. The line
// is as the file holds it: a value that would not read back as it is (holding a quote, '>', a line break,
// a setting's name, a character Windows-1250 cannot hold) has those characters escaped as in a cell line.
QString tableSettingsLine(const TableProperties &properties);

// How one cell text or format goes on its single line, and back. A text without line breaks and without
// characters Windows-1250 cannot hold is written unchanged; otherwise ESC (U+001B) escapes stand for them
// (details in tablefile.cpp). Decoding leaves any text without a valid escape unchanged, so files of the
// plain layout load as they are.
QString encodeTableLine(const QString &text);
QString decodeTableLine(const QString &line);

// The whole file content of a table (Windows-1250 bytes, CR LF).
QByteArray tableFileBytes(const TableModel &model);

// TablaFajlbaIr: write the table to `path` atomically (the old file stays whole on any failure) and clear
// the changed flag. The file name is left alone (save-as sets it). On failure returns false, the flag
// stays set and *errorMessage is the message to show: the save error text when the file cannot be
// created, the system's input/output error text when writing fails after that.
bool tablaFajlbaIr(const QString &path, TableModel &model, QString *errorMessage = nullptr);

struct TableReadResult
{
    enum class Status
    {
        Loaded,       // the table was replaced by the file's
        NoMarker,     // no ";:" line: the table is unchanged, no message
        InvalidCount, // rows or columns not a valid count: cells emptied, settings taken, `message`
        ReadError,    // the file cannot be opened or read: the table is unchanged, `message`
    };
    Status status = Status::ReadError;
    QString message; // the message box text for InvalidCount and ReadError
};

// The reader of "Táblázat betöltése". The file is read into a new model that replaces `model` only when
// the reading got through; counts beyond the size bounds of tablemodel.h, negative or not numbers give
// InvalidCount, missing lines at the end read as empty. After Loaded and InvalidCount the table file name
// is `path`; the changed flag is cleared for every status but ReadError. The cell clipboard is not part of
// the model and survives.
TableReadResult tablaFajlbolOlvas(const QString &path, TableModel &model);
// The same reading of bytes already read from `path` (never ReadError).
TableReadResult readTableBytes(const QByteArray &bytes, const QString &path, TableModel &model);

// The name save-as writes to: the chosen name with ".tbl" appended unless it already ends in exactly
// ".tbl" (letter case counts, so "a.TBL" becomes "a.TBL.tbl").
QString tableSaveAsName(const QString &chosen);

// The question at exit about a changed table: it names the table file when there is one.
QString unsavedTableQuestion(const QString &fileName);

} // namespace pelvo
