#pragma once
// Sample documents for the benchmarks: Hungarian HTML of a chosen size, the same text on every run
// so that numbers from different days can be compared.

#include <QByteArray>
#include <QString>

namespace pelvo::bench {

enum class Eol
{
    CrLf,
    Lf,
    None // minified: the whole page on one line, without the indentation after each break
};

// An HTML page of at least `chars` characters (a little more: the page is closed properly).
// Mostly short lines of accented prose and markup, with an occasional very long line.
QString htmlPage(qsizetype chars, quint32 seed = 1);

// The page as file bytes: Windows-1250 or UTF-8 (without BOM), lines ended by `eol`.
QByteArray pageBytes(const QString &page, bool utf8, Eol eol);

// "40 KiB", "8 MiB": for data tags.
QString sizeLabel(qsizetype bytes);

// A data folder under `base` whose settings start the program with no tips window and no document, so a
// benchmark opens only what it measures. Returns the folder (ending in '/'), or empty when it cannot be made.
QString makeQuietDataFolder(const QString &base);

} // namespace pelvo::bench
