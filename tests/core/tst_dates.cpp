// The date forms are Hungarian whatever the system's locale says.

#include "dates.h"

#include <QLocale>
#include <QTest>

using namespace pelvo;

// Checks the six date and time texts of dateForms() and the month names behind the long date.
// forms() makes each row's locale the default, takes the texts and restores the C locale before
// comparing.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void forms_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("forms");
        // Month, day, hour, minute and second are all single digits, so each numeric field shows
        // its leading zero: 03, 05, 09, 07 and 02.
        const QDateTime march(QDate(2026, 3, 5), QTime(9, 7, 2));
        // The order must match the list built in forms(): long date, short date, short time, time,
        // then the short and the long date with the time, two blanks between.
        const QStringList marchForms{QStringLiteral("2026. Március 05."),
                                     QStringLiteral("2026.03.05."),
                                     QStringLiteral("09:07"),
                                     QStringLiteral("09:07:02"),
                                     QStringLiteral("2026.03.05.  09:07"),
                                     QStringLiteral("2026. Március 05.  09:07")};
        QTest::newRow("en_US") << QStringLiteral("en_US") << march << marchForms;
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << march << marchForms;
        QTest::newRow("C") << QStringLiteral("C") << march << marchForms;
        // Hungarian itself as the system locale, with an hour past noon: 17:30 stays in 24-hour
        // form.
        QTest::newRow("hu_HU, december evening")
            << QStringLiteral("hu_HU") << QDateTime(QDate(2026, 12, 14), QTime(17, 30, 6))
            << QStringList{QStringLiteral("2026. December 14."),
                           QStringLiteral("2026.12.14."),
                           QStringLiteral("17:30"),
                           QStringLiteral("17:30:06"),
                           QStringLiteral("2026.12.14.  17:30"),
                           QStringLiteral("2026. December 14.  17:30")};
        // Midnight must read 00:00, neither empty nor 24:00.
        QTest::newRow("midnight, new year")
            << QStringLiteral("en_GB") << QDateTime(QDate(2027, 1, 1), QTime(0, 0))
            << QStringList{QStringLiteral("2027. Január 01."),
                           QStringLiteral("2027.01.01."),
                           QStringLiteral("00:00"),
                           QStringLiteral("00:00:00"),
                           QStringLiteral("2027.01.01.  00:00"),
                           QStringLiteral("2027. Január 01.  00:00")};
    }
    void forms()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, forms);
        QLocale::setDefault(QLocale(locale));
        const DateForms f = dateForms(moment);
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and the row's locale would stay set for the next tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE((QStringList{f.longDate, f.shortDate, f.shortTime, f.time, f.shortDateAndTime,
                              f.longDateAndTime}),
                 forms);
    }

    void monthNames()
    {
        // The name carries its own trailing blank, which separates it from the day in "Március
        // 05.".
        QCOMPARE(hungarianMonthName(8), QStringLiteral("Augusztus "));
        // Months count from 1 to 12; the numbers just outside, 0 and 13, give an empty text.
        QCOMPARE(hungarianMonthName(0), QString());
        QCOMPARE(hungarianMonthName(13), QString());
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
