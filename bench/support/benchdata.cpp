/*
 * Generates repeatable benchmark input and formats it for use. A page is built as text from random
 * words, sentences and markup lines, all drawn from one generator started with the caller's seed.
 * Line ends and encoding are chosen afterwards, in a separate step, so one page can be measured in
 * several byte forms. The remaining functions name sizes and save a settings file, and share no
 * state with the page code.
 */
#include "benchdata.h"

#include "settingsrecord.h"

#include <QDir>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QStringList>

namespace pelvo::bench {

namespace {

// Every word fits in Windows-1250, so one page serves both encodings.
const char *const Words[] = {
    "a",        "az",         "és",        "hogy",      "nem",          "egy",
    "ez",       "is",         "meg",       "de",        "ha",           "csak",
    "már",      "még",        "mint",      "vagy",      "árvíztűrő",    "tükörfúrógép",
    "weblap",   "hivatkozás", "táblázat",  "betűtípus", "előnézet",     "szerkesztő",
    "böngésző", "kép",        "oldal",     "szöveg",    "Magyarország", "ősz",
    "könyvtár", "állomány",   "mentés",    "űrlap",     "gyümölcs",     "ünnep",
    "Érd",      "Őrség",      "Újpest",    "ÁRVÍZTŰRŐ", "TÜKÖRFÚRÓGÉP", "időjárás",
    "főoldal",  "letöltés",   "kérdőív",   "üzenet",    "felhasználó",  "beállítás",
    "keresés",  "csere",      "nyomtatás", "dátum",
};

// The generator is the only state, and each draw moves it on. Adding, removing or reordering a
// draw therefore changes the text that follows it, and earlier measurements no longer compare.
class Writer
{
public:
    explicit Writer(quint32 seed) : m_random(seed) {}

    QString word() { return QString::fromUtf8(Words[m_random.bounded(int(std::size(Words)))]); }

    QString sentence(int words)
    {
        QString s = word();
        // Indexing the first character needs a non-empty word, so the table must hold no empty
        // string. A count below 2 still gives one word and the full stop.
        s[0] = s[0].toUpper();
        for (int i = 1; i < words; ++i)
            s += QLatin1Char(' ') + word();
        return s + QLatin1Char('.');
    }

    // One line of body markup, 40 to 120 characters, now and then a long one.
    QString line()
    {
        // Values 0 to 6 get one line in twelve each. The other five, 7 to 11, fall to the default,
        // so about 5 lines in 12 are plain sentences.
        switch (m_random.bounded(12)) {
        case 0:
            return QStringLiteral("<P ALIGN=\"Center\"><B>%1</B></P>").arg(sentence(4));
        case 1:
            return QStringLiteral("<A HREF=\"%1/%2.html\" TARGET=\"_blank\">%3</A><BR>")
                .arg(word(), word(), sentence(3));
        case 2:
            // The colour is padded to six hex digits: 255 becomes 0000ff. Chained arg calls work
            // here because no word contains a percent sign that a later call would replace.
            return QStringLiteral("<FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#%1\">%2</FONT>")
                .arg(m_random.bounded(0x1000000), 6, 16, QLatin1Char('0'))
                .arg(sentence(5));
        case 3:
            return QStringLiteral("<TR><TD WIDTH=\"120\">%1</TD><TD ALIGN=\"Right\">%2</TD></TR>")
                .arg(word(), QString::number(m_random.bounded(100000)));
        case 4:
            return QStringLiteral("<IMG SRC=\"kepek/%1.gif\" WIDTH=\"%2\" HEIGHT=\"%3\" ALT=\"%4\">")
                .arg(word())
                .arg(m_random.bounded(16, 640))
                .arg(m_random.bounded(16, 480))
                .arg(word());
        case 5:
            // One draw in twenty here, so about one line in 240, is the long one; otherwise the
            // line is empty.
            if (m_random.bounded(20) == 0) {
                QString longLine;
                while (longLine.size() < 2000)
                    longLine += sentence(8) + QLatin1Char(' ');
                return longLine;
            }
            return QString();
        case 6:
            return QStringLiteral("<!-- %1 -->").arg(sentence(6));
        default:
            return sentence(m_random.bounded(6, 16));
        }
    }

private:
    QRandomGenerator m_random;
};

} // namespace

QString htmlPage(qsizetype chars, quint32 seed)
{
    Writer w(seed);
    QString page =
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML>\n <HEAD>\n"
                       "  <TITLE>%1</TITLE>\n </HEAD>\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">\n")
            .arg(w.sentence(3));
    page.reserve(chars + 4096);
    // The header counts towards the length, and the last line is added whole. The reserve above
    // leaves room for that overshoot and the closing tags.
    while (page.size() < chars)
        page += w.line() + QLatin1Char('\n');
    page += QStringLiteral("</BODY>\n</HTML>\n");
    return page;
}

QByteArray pageBytes(const QString &page, bool utf8, Eol eol)
{
    QString text = page;
    // Expects bare LF in the page, as htmlPage writes it; an existing CR LF would gain a second
    // CR.
    if (eol == Eol::CrLf) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (eol == Eol::None) text.replace(QRegularExpression(QStringLiteral("\n *")), QString());
    if (utf8) return text.toUtf8();
    QStringEncoder encoder("windows-1250");
    QByteArray bytes = encoder.encode(text);
    // Checked after encoding, because only then is it known whether a character had no place in
    // the code page.
    if (!encoder.isValid() || encoder.hasError()) qFatal("benchdata: this Qt cannot encode Windows-1250");
    return bytes;
}

QString sizeLabel(qsizetype bytes)
{
    // Only exact multiples get the larger unit, so no label is rounded: 1572864 gives 1536 KiB and
    // 1536 gives 1536 B.
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 B").arg(bytes);
}

QString makeQuietDataFolder(const QString &base)
{
    const QString data = base + QStringLiteral("/data/");
    if (!QDir().mkpath(data + QStringLiteral("Adatok"))) return QString();
    SettingsRecord settings = SettingsRecord::defaults();
    settings.setOption(Option::TipsAtStart, 0);
    settings.startupMode = 4;
    return settings.save(data + QStringLiteral("Adatok/beallitasok.cfg")) ? data : QString();
}

} // namespace pelvo::bench
