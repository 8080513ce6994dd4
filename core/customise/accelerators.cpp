/*
 * Finds the key that an '&' marks in a caption, and places such a mark in plain text. Captions
 * that must not clash are built one after another with the same `taken` string, because each call
 * avoids the keys in it and adds its own.
 */
#include "accelerators.h"

namespace pelvo {

QChar acceleratorKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        const QChar next = caption[i + 1];
        if (next == QLatin1Char('&')) {
            // Steps over the second half of the pair, so in "A&&&B" the third '&' is the mark and
            // B the key.
            ++i;
            continue;
        }
        return next.isPrint() ? next.toUpper() : QChar();
    }
    return QChar();
}

QString withFreeAccelerator(const QString &plain, QString &taken)
{
    const auto isFree = [&taken](QChar c) { return c.isLetterOrNumber() && !taken.contains(c.toUpper()); };
    const auto firstWhere = [&plain](auto wanted) {
        for (qsizetype i = 0; i < plain.size(); ++i)
            if (wanted(plain[i])) return i;
        return qsizetype(-1);
    };
    qsizetype at = firstWhere([](QChar c) { return c.isLetterOrNumber(); });
    // "Mentés" with `taken` "M" loses its first letter and gets 'e': the caption is "M&entés" and
    // `taken` becomes "ME".
    if (at >= 0 && !isFree(plain[at]))
        at = firstWhere([&](QChar c) { return c.unicode() < 128 && isFree(c); });
    if (at < 0) at = firstWhere(isFree);

    QString caption;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at) caption += QLatin1Char('&');
        caption += plain[i];
        if (plain[i] == QLatin1Char('&')) caption += QLatin1Char('&');
    }
    if (at >= 0) taken += plain[at].toUpper();
    return caption;
}

} // namespace pelvo
