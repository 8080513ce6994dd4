/*
 * Recognises colour names and codes, converts codes to numbers and back, and checks, groups and
 * steps whole numbers held as text. A code is six hexadecimal digits without "#", and its first
 * pair is the lowest byte of the number, an order that szintHexabol and szinKod must share. Bad
 * input gives a plain result such as 0, so callers that must tell it apart have to use the checks
 * first.
 */
#include "colors.h"

#include <QStringList>
#include <QtNumeric>

namespace pelvo {

namespace {

// -1 for a character that is not a hexadecimal digit.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Two hexadecimal characters of a code as one byte; a non-digit counts as 0.
quint32 hexByte(const QString &code, qsizetype at)
{
    // Reads two characters without a bounds check, so the caller must ensure that at + 1 lies
    // inside the code.
    const int high = hexValue(code.at(at));
    const int low = hexValue(code.at(at + 1));
    return quint32(qMax(high, 0) * 16 + qMax(low, 0));
}

} // namespace

bool angolSzin(const QString &text)
{
    static const QStringList names = {
        QStringLiteral("white"),  QStringLiteral("cyan"),   QStringLiteral("silver"),
        QStringLiteral("gray"),   QStringLiteral("black"),  QStringLiteral("aqua"),
        QStringLiteral("blue"),   QStringLiteral("teal"),   QStringLiteral("navy"),
        QStringLiteral("red"),    QStringLiteral("orange"), QStringLiteral("lime"),
        QStringLiteral("green"),  QStringLiteral("brown"),  QStringLiteral("magenta"),
        QStringLiteral("yellow"), QStringLiteral("olive"),  QStringLiteral("maroon"),
        QStringLiteral("purple"),
    };
    // The list is in lower case, so the text is lowered to match "Red" as well; surrounding blanks
    // are not removed.
    return names.contains(text.toLower());
}

bool isColorCode(const QString &text)
{
    // A code still carrying its "#" has seven characters and fails here.
    if (text.size() != 6) return false;
    for (QChar c : text)
        if (hexValue(c) < 0) return false;
    return true;
}

quint32 szintHexabol(const QString &code)
{
    if (code.size() != 6) return 0;
    // "FF8000" gives 0x0080FF: FF stays lowest, 80 moves up 8 bits and 00 moves up 16. A wrong
    // length returns 0, the same as "000000".
    return hexByte(code, 0) | hexByte(code, 2) << 8 | hexByte(code, 4) << 16;
}

QString szinKod(quint32 value)
{
    const auto byte = [value](int shift) {
        // Padding to two digits keeps the code six long: 10 becomes "0A", not "A". Bits above the
        // lowest 24 are ignored.
        return QStringLiteral("%1").arg((value >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return byte(0) + byte(8) + byte(16);
}

QString colorAttributeValue(const QString &text)
{
    // Whatever is not a listed name gets the "#", without a test that it is a code.
    return angolSzin(text) ? text : QStringLiteral("#") + text;
}

QString ezredel(const QString &digits)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes where a multiple of three digits remains: "1234567" becomes "1.234.567". The
        // test of i keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    return grouped;
}

bool isIntegerText(const QString &text)
{
    bool ok = false;
    // toLongLong() would also accept surrounding blanks; a field value must be digits only.
    const qsizetype first = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    // Refuses an empty text and a sign on its own.
    if (text.size() == first) return false;
    for (qsizetype i = first; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9') return false;
    // Only digits are left by now, so this conversion can fail only when the number does not fit
    // 64 bits.
    text.toLongLong(&ok);
    return ok;
}

qint64 szovegSzam(const QString &text, qint64 step)
{
    // An empty field counts as 0, so a step of 5 gives 5. The inner call's text is not empty, so
    // it goes no deeper.
    if (text.isEmpty()) return szovegSzam(QStringLiteral("0"), step);
    if (!isIntegerText(text)) return 0;
    const qint64 v = text.toLongLong();
    qint64 stepped = v;
    if (step >= 1) {
        // A sum beyond the 64-bit range leaves the value unchanged.
        if (qAddOverflow(v, step, &stepped)) return v;
        return stepped;
    }
    // |step| < v, written so that neither side can overflow.
    if (step < 0 && v > 0 && step > -v) return v + step;
    // Reached with a step of 0 or a decrease that would not leave a positive number: 10 with step
    // -3 gave 7 above, but 3 with step -3 stays 3.
    return v;
}

} // namespace pelvo
