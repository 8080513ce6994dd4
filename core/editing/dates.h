#pragma once
// The date and time forms the date actions insert, in the Hungarian form whatever the system's locale:
// year.month.day. with a four-digit year and two-digit month and day, and hours:minutes:seconds.

#include <QDateTime>
#include <QString>

namespace pelvo {

struct DateForms
{
    QString longDate;         // 2026. Március 05.
    QString shortDate;        // 2026.03.05.
    QString shortTime;        // 09:07
    QString time;             // 09:07:02
    QString shortDateAndTime; // 2026.03.05.  09:07
    QString longDateAndTime;  // 2026. Március 05.  09:07
};

DateForms dateForms(const QDateTime &moment);

// "Január " ... "December " (with the trailing blank); empty outside 1..12.
QString hungarianMonthName(int month);

} // namespace pelvo
