/*
 * Sends error reports and suggestions by mail without blocking the window. A menu action fills and
 * opens the form of its kind; send() turns the submitted form into a complete request and runs the
 * transfer on a thread of its own, whose end comes back to this controller and leads to
 * sendingEnded(). Each kind has its own Sending record: a non-null thread means a transfer is
 * under way, and the shared atomic flag is the one thing both threads touch while it runs.
 */
#include "feedbackcommands.h"

#include "actionregistry.h"
#include "programaddresses.h"
#include "settingsrecord.h"
#include "shell.h"
#include "smtpclient.h"

#include <QDateTime>
#include <QMainWindow>
#include <QThread>
#include <QUuid>

namespace pelvo {

namespace {

QString thanks(FeedbackKind kind)
{
    // The run of spaces pushes the signature to the right on the second line of the message box.
    return kind == FeedbackKind::ErrorReport
               ? QStringLiteral("Köszönöm, hogy hibajelentéseddel elősegítetted a program fejlődését!\r\n") +
                     QString(94, QLatin1Char(' ')) + QStringLiteral("a Készítő")
               : QStringLiteral("Köszönöm, hogy építő jellegű ötleteddel gazdagítod a programot!\r\n") +
                     QString(99, QLatin1Char(' ')) + QStringLiteral("a Készítő");
}

} // namespace

FeedbackCommands::FeedbackCommands(Shell &shell, ActionRegistry &actions, TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_beker(beker),
      m_errorReport(beker,
                    [this](TfBeker &b) { return new FeedbackPage(&b, FeedbackKind::ErrorReport, *this); }),
      m_suggestion(beker,
                   [this](TfBeker &b) { return new FeedbackPage(&b, FeedbackKind::Suggestion, *this); })
{
    actions.add({"aHiba",
                 "&Hibajelentés",
                 "Segítség",
                 {},
                 Tier::NoDocument,
                 "Hibajelentés|A program használata, működése közben felépett hibák jelzése a program "
                 "készítőjének javítás céljából"},
                [this] { openErrorReport(); });
    actions.add({"mOtlet",
                 "É&szrevételek, megjegyzések",
                 "Segítség",
                 {},
                 Tier::NoDocument,
                 "Észrevétel küldése|Van, amit hiányolsz a programból? Van, amit esetleg másképp "
                 "csinálnál? Írd meg a Készítőnek!"},
                [this] { openSuggestion(); });
}

FeedbackCommands::~FeedbackCommands()
{
    // The program is closing during a send: the transfer ends unfinished, and the thread before the
    // controller that owns it.
    for (Sending &s : m_sending) {
        if (!s.thread) continue;
        s.cancel->store(true);
        // Blocks until sendSmtpMail() has returned. The wait must come before the delete, because
        // destroying a QThread that still runs aborts the program.
        s.thread->wait();
        // Its finished handler, which would delete it, dies with this controller.
        delete s.thread;
    }
}

QString FeedbackCommands::noMailServerMessage()
{
    // Names the place where the user can set them, and the keys of the settings file that hold them.
    return QStringLiteral(
        "A jelentés küldéséhez nincs beállítva levelezőkiszolgáló vagy címzett.\r\n"
        "Add meg őket az \"Állomány > Programbeállítások\" ablak \"Egyebek\" lapján "
        "(\"Levelezőkiszolgáló:\", \"Hibabejelentések címe:\"), vagy a html-pelvo.ini állomány "
        "[Addresses] csoportjában (mailServer=kiszolgáló:port, mailbox=cím).");
}

void FeedbackCommands::openErrorReport()
{
    open(m_errorReport.get());
}

void FeedbackCommands::openSuggestion()
{
    open(m_suggestion.get());
}

void FeedbackCommands::open(FeedbackPage *page)
{
    // Runs at each opening, not just when the page is created.
    page->fill();
    m_beker.open(page);
}

FeedbackPage *FeedbackCommands::page(FeedbackKind kind) const
{
    return kind == FeedbackKind::ErrorReport ? m_errorReport.get() : m_suggestion.get();
}

bool FeedbackCommands::isSending(FeedbackKind kind) const
{
    // Stays true after a cancel until the thread has really ended and its finished handler has
    // cleared the pointer.
    return sending(kind).thread != nullptr;
}

FeedbackSettings FeedbackCommands::feedbackSettings() const
{
    // Put together anew for each send, so a changed server, mailbox or timeout counts without a
    // restart. The timeouts come from the settings file, the two addresses from the shell.
    FeedbackSettings settings =
        readFeedbackTimeouts(m_shell.dataFolder() + QStringLiteral("Adatok/html-pelvo.ini"));
    settings.mailServer = m_shell.addresses().mailServer.trimmed();
    settings.mailbox = m_shell.addresses().mailbox.trimmed();
    return settings;
}

QString FeedbackCommands::rememberedReplyAddress() const
{
    return m_shell.settings().replyAddress;
}

void FeedbackCommands::send(const FeedbackForm &form)
{
    Sending &current = sending(form.kind);
    // This also covers a cancelled transfer that is still winding down: a new send of the same
    // kind is ignored until then, while the other kind can go out in parallel.
    if (current.thread) return; // one send at a time
    const FeedbackSettings settings = feedbackSettings();
    const MailServer server = parseMailServer(settings.mailServer);
    // The recipient is held to the same rule as a reply address; an empty mailbox or server
    // setting ends here with the hint where to set them.
    if (!server.isValid() || !isAcceptableReplyAddress(settings.mailbox)) {
        m_beker.ask(MsgKind::Error, noMailServerMessage(), Ok);
        return;
    }

    // Everything is gathered on this thread and copied into the worker's lambda, so the transfer
    // never reads the controller, the form or the settings.
    SmtpRequest request;
    request.server = server;
    request.from = form.replyAddress;
    request.to = settings.mailbox;
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.transferTimeoutSeconds = settings.transferTimeoutSeconds;
    const QByteArray messageId = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@html-pelvo";
    request.message = composeMailMessage(form.replyAddress, settings.mailbox, feedbackSubject(form.kind),
                                         feedbackBody(form), QDateTime::currentDateTime(), messageId);

    // A fresh flag for each send, as the last one may have been left at true. Shared ownership
    // keeps flag and result alive for whichever side finishes last.
    current.cancel = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<SmtpResult>();
    current.thread = QThread::create(
        [request, result, cancel = current.cancel] { *result = sendSmtpMail(request, cancel.get()); });
    // With this controller as context, the handler is queued to its thread rather than run on the
    // worker. The result needs no lock, since it is read only after the worker has finished
    // writing it.
    connect(current.thread, &QThread::finished, this, [this, form, result, cancel = current.cancel] {
        Sending &ended = sending(form.kind);
        ended.thread->deleteLater();
        // Cleared before sendingEnded() puts up its message, so that the form counts as idle while
        // the message is shown and cancelSending() finds nothing to stop.
        ended.thread = nullptr;
        page(form.kind)->setBusy(false);
        // A form closed meanwhile has nothing more to say.
        if (!cancel->load()) sendingEnded(form, *result);
    });
    // Comes before start(), as the connection does, so that a transfer failing at once cannot have
    // its end handled before the form is marked busy.
    page(form.kind)->setBusy(true);
    current.thread->start();
}

// Tells three outcomes apart: sent, mail module not loadable, and any other failure, which is put
// down to the connection. Only success stores the reply address, cut to 255 characters, and closes
// the form here.
void FeedbackCommands::sendingEnded(const FeedbackForm &form, const SmtpResult &result)
{
    if (result.ok) {
        m_beker.ask(MsgKind::Information, thanks(form.kind), Ok);
        // Offered next time, also after a restart: written with the rest of the settings at exit.
        m_shell.settings().replyAddress = form.replyAddress.left(255);
        m_beker.closeDialog();
        return;
    }
    if (result.moduleMissing) {
        // Not the connection's fault: asking the user to check it would send them the wrong way.
        m_beker.ask(MsgKind::Error,
                    QStringLiteral("A jelentés nem ment el: a program levélküldő modulja nem tölthető be. "
                                   "Telepítsd újra a HTML-pelvót!\r\n(%1)")
                        .arg(result.error),
                    Ok);
        return;
    }
    // Yes opens the home page as a simple test of the connection.
    if (m_beker.ask(
            MsgKind::Error,
            QStringLiteral("A jelentés elküldése nem sikerült, valószínűleg jelenleg nincs Internet "
                           "kapcsolatod!\r\nSzeretnéd most ellenőrizni, hogy van-e Internet elérésed?"),
            Yes | No) == Yes)
        m_beker.openHomePage();
}

// Only raises the flag and returns without waiting; the finished handler still tidies up but shows
// no message. With no transfer under way it does nothing.
void FeedbackCommands::cancelSending(FeedbackKind kind)
{
    // Closing the form during a send ends the transfer before the message is complete.
    if (Sending &s = sending(kind); s.thread) s.cancel->store(true);
}

} // namespace pelvo
