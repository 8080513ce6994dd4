#pragma once
// The two feedback forms' mail: the reply address check, the body laid out line by line, and the whole
// message (headers and a quoted-printable UTF-8 body) that goes to the report mailbox.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pelvo {

enum class FeedbackKind
{
    ErrorReport,
    Suggestion
};

// What the form has in its fields.
struct FeedbackForm
{
    FeedbackKind kind = FeedbackKind::ErrorReport;
    QString topic;       // where the error happened / the topic of the suggestion (one line)
    QString description; // several lines
    QString replyAddress;
};

enum class AddressCheck
{
    Acceptable,
    Invalid,
    TooLong, // past what a mail server takes: 64 bytes before the "@", 255 after it, 254 in all (UTF-8)
};
// More than one character, with "@" and ".". Refused besides: what could change the mail's envelope or
// headers (a control character such as CR, LF or NUL, an angle bracket, a second "@"), and an address
// longer than mail servers take.
AddressCheck checkReplyAddress(const QString &address);
inline bool isAcceptableReplyAddress(const QString &address)
{
    return checkReplyAddress(address) == AddressCheck::Acceptable;
}

QString feedbackSubject(FeedbackKind kind);
// The body's lines joined with CR LF (the description keeps its own line breaks, each made CR LF; a line
// break pasted into the one-line topic becomes a blank).
QString feedbackBody(const FeedbackForm &form);

// Where the mail goes: "host", "host:port" or "[v6 address]:port"; port 25 when none is given.
struct MailServer
{
    QString host;
    int port = 25;
    bool isValid() const { return !host.isEmpty() && port > 0 && port < 65536; }
};
MailServer parseMailServer(const QString &text);

// Where the feedback forms' mail goes: the server and mailbox of the settings file's addresses (no server
// is built in), and the time-outs of its [Feedback] group.
struct FeedbackSettings
{
    QString mailServer; // "host" or "host:port"
    QString mailbox;    // the report mailbox
    int connectTimeoutSeconds = 10;
    int transferTimeoutSeconds = 30;
};
// The time-outs of the [Feedback] group (ConnectTimeoutSeconds, TransferTimeoutSeconds); a missing or
// damaged file, or a missing or invalid value, gives the default (10 s, 30 s). Server and mailbox stay empty.
FeedbackSettings readFeedbackTimeouts(const QString &iniPath);

// The message as sent after DATA (before the transfer's own dot-stuffing): From, To, Subject, Date,
// Message-ID and the MIME headers, then the body in quoted-printable UTF-8 with CR LF line ends.
QByteArray composeMailMessage(const QString &from, const QString &to, const QString &subject,
                              const QString &body, const QDateTime &date, const QByteArray &messageId);

// Every line of `text` made CR LF, encoded quoted-printable (lines of at most 76 characters).
QByteArray quotedPrintable(const QByteArray &utf8);

} // namespace pelvo
