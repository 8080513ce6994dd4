/*
 * Builds the Hungarian date and time texts from the numbers of a QDateTime. The short date, long
 * date and short time are put together first, and the longer forms are joined from them.
 */
#include "dates.h"

namespace pelvo {

namespace {
// The trailing blank is part of each name; the long date relies on it to separate month and day.
const char *const MonthNames[12] = {"Január ",     "Február ", "Március ",  "Április ",
                                    "Május ",      "Június ",  "Július ",   "Augusztus ",
                                    "Szeptember ", "Október ", "November ", "December "};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

// The range is tested before indexing, as months count from 1 and the array from 0.
QString hungarianMonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(MonthNames[month - 1]) : QString();
}

DateForms dateForms(const QDateTime &moment)
{
    // Built from the numbers, never from a locale's format: any other system format would shift the parts.
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Zeros pad the year to four digits, so 987 becomes "0987".
    const QString year = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    DateForms f;
    f.shortDate = year + QLatin1Char('.') + twoDigits(d.month()) + QLatin1Char('.') + twoDigits(d.day()) +
                  QLatin1Char('.');
    // No blank is added before the day: "2026. " + "Március " + "05" + "." gives "2026. Március
    // 05."
    f.longDate =
        year + QStringLiteral(". ") + hungarianMonthName(d.month()) + twoDigits(d.day()) + QLatin1Char('.');
    f.shortTime = twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute());
    f.time = f.shortTime + QLatin1Char(':') + twoDigits(t.second());
    f.shortDateAndTime = f.shortDate + QStringLiteral("  ") + f.shortTime;
    f.longDateAndTime = f.longDate + QStringLiteral("  ") + f.shortTime;
    return f;
}

} // namespace pelvo
