#pragma once
// Sends one message to one recipient over SMTP (libcurl): STARTTLS when the server offers it, no login.
// Blocking: run it off the user-interface thread. The sending itself is in a module beside the program
// (pelvo_mail), loaded on the first mail, so a session that sends none never loads libcurl.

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
    QString error; // why not, in the words of libcurl or the server, or why the module did not load
    bool moduleMissing = false; // the sending module could not be loaded: nothing was tried
};

// Where the sending module is looked for: by default beside the executable (the platform's prefix and
// suffix are added). A module once loaded stays loaded; a change of path loads the one named next time.
void setMailModulePath(const QString &path);

// Sends the message. While it runs, `cancelled` set to true ends the transfer before the message's end
// reaches the server, so nothing is delivered half-way.
SmtpResult sendSmtpMail(const SmtpRequest &request, const std::atomic<bool> *cancelled = nullptr);

} // namespace pelvo
