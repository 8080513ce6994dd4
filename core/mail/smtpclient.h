#pragma once
// Sends one message to one recipient over SMTP (libcurl): STARTTLS when the server offers it, no login.
// Blocking: run it off the user-interface thread.

#include "feedbackmail.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace pelvo {

struct SmtpRequest
{
    MailServer server;
    QString from;       // envelope sender
    QString to;         // the one recipient
    QByteArray message; // headers and body with CR LF line ends, not dot-stuffed (the transfer does it)
    int connectTimeoutSeconds = 10;
    int transferTimeoutSeconds = 30;
};

struct SmtpResult
{
    bool ok = false;
    QString error; // why not, in the words of libcurl or the server
};

// Sends the message. While it runs, `cancelled` set to true ends the transfer before the message's end
// reaches the server, so nothing is delivered half-way.
SmtpResult sendSmtpMail(const SmtpRequest &request, const std::atomic<bool> *cancelled = nullptr);

} // namespace pelvo
