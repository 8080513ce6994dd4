/*
 * Turns a filled-in feedback form into the bytes of a mail, and reads the settings that sending it
 * needs. The form's text goes through feedbackBody(), whose result a caller hands to
 * composeMailMessage(), which sets the headers before it and encodes it with quotedPrintable().
 * None of these steps checks the reply address, so checkReplyAddress() has to be called first. No
 * state is kept between calls, and bad input shows in the returned value: a verdict, an empty
 * server or a default.
 */
#include "feedbackmail.h"

#include <QLocale>
#include <QSettings>
#include <QTimeZone>

namespace pelvo {

AddressCheck checkReplyAddress(const QString &address)
{
    // The dot may stand anywhere, even before the "@". This is a check of form, not proof that the
    // mailbox exists.
    if (address.size() <= 1 || !address.contains(QLatin1Char('@')) || !address.contains(QLatin1Char('.')))
        return AddressCheck::Invalid;
    if (address.count(QLatin1Char('@')) > 1) return AddressCheck::Invalid;
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == u'<' || u == u'>') return AddressCheck::Invalid;
        // Line and paragraph separators would not break an SMTP line, but neither belongs in an address.
        if (u == 0x2028 || u == 0x2029 || u == 0x85) return AddressCheck::Invalid;
    }
    // The limits of RFC 5321 (4.5.3.1), in bytes as they go over the wire.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Counted after conversion to UTF-8, since one character can take several bytes: "é" counts as
    // two.
    const qsizetype local = address.left(at).toUtf8().size();
    const qsizetype domain = address.mid(at + 1).toUtf8().size();
    // The total includes the "@": 64 + 1 + 189 = 254 still passes, one byte more is TooLong. An
    // address that is both malformed and too long has already returned Invalid.
    if (local > 64 || domain > 255 || local + 1 + domain > 254) return AddressCheck::TooLong;
    return AddressCheck::Acceptable;
}

namespace {

// A one-line field keeps one line: each line break in it (CR LF counting as one) becomes a blank.
QString oneLine(QString text)
{
    // The pair has to go first: taken singly, CR and LF would leave two blanks where "a\r\nb"
    // should give "a b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const char16_t lineBreak : {u'\r', u'\n', u'\u0085', u'\u2028', u'\u2029'})
        text.replace(QChar(lineBreak), QLatin1Char(' '));
    return text;
}

} // namespace

// Both subjects are plain ASCII, so headerText() passes them on unencoded.
QString feedbackSubject(FeedbackKind kind)
{
    return kind == FeedbackKind::ErrorReport ? QStringLiteral("HTML-pelvo_hibajelentes")
                                             : QStringLiteral("HTML-pelvo_eszrevetel");
}

QString feedbackBody(const FeedbackForm &form)
{
    const bool error = form.kind == FeedbackKind::ErrorReport;
    const QString dashes(55, QLatin1Char('-'));
    // The sender's network address has its place in the first line; nothing is put there.
    const QString senderAddress;
    QString description = form.description;
    // CR LF and lone CR are first reduced to LF, because the finished body has every LF turned
    // into CR LF. A CR LF left in here would come out as CR CR LF.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    description.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines{
        (error ? QStringLiteral("HTML-pelvó hibajelentés a ")
               : QStringLiteral("HTML-pelvó észrevétel küldése a ")) +
            senderAddress + QStringLiteral(" IP címről."),
        QString(),
        dashes,
        error ? QStringLiteral("Hiba keletkezési helye:")
              : QStringLiteral("Témakör, tulajdonság, szolgáltatás:"),
        oneLine(form.topic),
        dashes,
        QString(),
        dashes,
        error ? QStringLiteral("Hibajelenség leírása:")
              : QStringLiteral("Hogy csinálnád másképp, illetve beépítenél a programba?"),
        description,
        dashes,
        QString(),
        dashes,
        QStringLiteral("A küldő e-mail címe, amire a választ várja:"),
        form.replyAddress,
        dashes,
    };
    QString body = lines.join(QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return body;
}

// Every refusal returns a default MailServer, whose empty host makes isValid() false. "[::1]:587"
// gives host "::1" and port 587; the brackets are dropped here and transfer() puts them back for
// the URL.
MailServer parseMailServer(const QString &text)
{
    MailServer server;
    const QString t = text.trimmed();
    QString portText;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) return {};
        server.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            // After the closing bracket only a port may follow, so "[::1]x" is refused.
            if (!rest.startsWith(QLatin1Char(':'))) return {};
            portText = rest.mid(1);
        }
    } else {
        const qsizetype colon = t.lastIndexOf(QLatin1Char(':'));
        // More than one colon without brackets: a bare IPv6 address.
        if (colon >= 0 && t.indexOf(QLatin1Char(':')) == colon) {
            server.host = t.left(colon);
            portText = t.mid(colon + 1);
        } else {
            server.host = t;
        }
    }
    for (const QChar c : std::as_const(server.host))
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('@')) return {};
    // A null portText means that no port was written and 25 stands. In "host:" the port is empty
    // but not null, fails as a number and is refused.
    if (!portText.isNull()) {
        bool ok = false;
        server.port = portText.toInt(&ok);
        if (!ok) return {};
    }
    // The range check comes last: "host:0" and "host:65536" parse as numbers but are refused here.
    return server.isValid() ? server : MailServer{};
}

// Collects output in `line` and writes it out at each line break of the text (hard) or when the
// next piece would not fit (soft). It works byte by byte, so "é" (C3 A9) becomes "=C3=A9".
QByteArray quotedPrintable(const QByteArray &utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(utf8.size() * 3 / 2 + 16);
    QByteArray line;
    const auto flushLine = [&](bool hardBreak) {
        // A blank or tab at the end of a line would be lost on the way: encoded.
        if (hardBreak && !line.isEmpty() && (line.endsWith(' ') || line.endsWith('\t'))) {
            const char last = line.back();
            line.chop(1);
            line += '=';
            line += hex[uchar(last) >> 4];
            line += hex[uchar(last) & 15];
        }
        out += line;
        out += hardBreak ? "\r\n" : "=\r\n";
        line.clear();
    };
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(utf8[i]);
        if (c == '\r' || c == '\n') {
            // Skips the LF of a CR LF pair so that it counts as one break; a lone CR or LF counts
            // as one too.
            if (c == '\r' && i + 1 < n && utf8[i + 1] == '\n') ++i;
            flushLine(true);
            continue;
        }
        QByteArray piece;
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            piece = QByteArray(1, char(c));
        } else {
            piece = QByteArray("=") + hex[c >> 4] + hex[c & 15];
        }
        // 76 characters at most, counting the soft break's "=".
        if (line.size() + piece.size() > 75) flushLine(false);
        line += piece;
    }
    // Text without a final line break gets one; text that ends in one leaves `line` empty here,
    // and nothing is added.
    if (!line.isEmpty()) flushLine(true);
    return out;
}

FeedbackSettings readFeedbackTimeouts(const QString &iniPath)
{
    FeedbackSettings settings;
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) return settings;
    ini.beginGroup(QStringLiteral("Feedback"));
    const auto seconds = [&ini](const QString &key, int fallback) {
        bool ok = false;
        const int value = ini.value(key).toInt(&ok);
        // Values outside 1 to 600 are replaced by the default, not cut to the nearest limit: 600
        // is kept, 601 gives the fallback. A missing key fails the conversion and ends the same
        // way.
        return ok && value > 0 && value <= 600 ? value : fallback;
    };
    settings.connectTimeoutSeconds = seconds(QStringLiteral("ConnectTimeoutSeconds"), 10);
    settings.transferTimeoutSeconds = seconds(QStringLiteral("TransferTimeoutSeconds"), 30);
    return settings;
}

namespace {

// "B?" encoded-word for a header holding anything but printable ASCII.
QByteArray headerText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // CR and LF count as below 32, so a subject holding a line break is encoded too and cannot
    // start another header line.
    for (const char c : utf8)
        if (uchar(c) < 32 || uchar(c) > 126) return "=?UTF-8?B?" + utf8.toBase64() + "?=";
    return utf8;
}

} // namespace

// `from`, `to` and `messageId` go into the headers as given and get their angle brackets here, so
// they must come without brackets and line breaks.
QByteArray composeMailMessage(const QString &from, const QString &to, const QString &subject,
                              const QString &body, const QDateTime &date, const QByteArray &messageId)
{
    // RFC 5322 date in English whatever the locale.
    const QDateTime local = date.toTimeZone(QTimeZone::systemTimeZone());
    const int offsetMinutes = local.offsetFromUtc() / 60;
    // The sign is written apart from the digits, so it is not lost when the hours are 0: -30
    // minutes gives "-0030", and -210 gives "-0330".
    const QByteArray zone = QString::asprintf("%c%02d%02d", offsetMinutes < 0 ? '-' : '+',
                                              qAbs(offsetMinutes) / 60, qAbs(offsetMinutes) % 60)
                                .toLatin1();
    const QByteArray dateText =
        QLocale::c().toString(local, QStringLiteral("ddd, d MMM yyyy HH:mm:ss")).toLatin1() + ' ' + zone;
    QByteArray m;
    m += "From: <" + from.toUtf8() + ">\r\n";
    m += "To: <" + to.toUtf8() + ">\r\n";
    m += "Subject: " + headerText(subject) + "\r\n";
    m += "Date: " + dateText + "\r\n";
    m += "Message-ID: <" + messageId + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n";
    // The empty line ends the headers; whatever follows it is body.
    m += "\r\n";
    m += quotedPrintable(body.toUtf8());
    return m;
}

} // namespace pelvo
