#include "feedbackpage.h"

#include "smtpclient.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QUuid>
#include <QVBoxLayout>

namespace pelvo {

namespace {

QString thanks(FeedbackKind kind)
{
    return kind == FeedbackKind::ErrorReport
               ? QStringLiteral("Köszönöm, hogy hibajelentéseddel elősegítetted a program fejlődését!\r\n") +
                     QString(94, QLatin1Char(' ')) + QStringLiteral("a Készítő")
               : QStringLiteral("Köszönöm, hogy építő jellegű ötleteddel gazdagítod a programot!\r\n") +
                     QString(99, QLatin1Char(' ')) + QStringLiteral("a Készítő");
}

} // namespace

QString FeedbackPage::tooLongAddressMessage()
{
    return QStringLiteral("A beírt e-mail cím túl hosszú! Egy e-mail cím legfeljebb 254 karakteres lehet, "
                          "ebből a @ előtti rész legfeljebb 64 karakter. Légyszíves javítsd ki!");
}

QString FeedbackPage::noMailServerMessage()
{
    // Names the place where the user can set them, and the keys of the settings file that hold them.
    return QStringLiteral(
        "A jelentés küldéséhez nincs beállítva levelezőkiszolgáló vagy címzett.\r\n"
        "Add meg őket az \"Állomány > Programbeállítások\" ablak \"Egyebek\" lapján "
        "(\"Levelezőkiszolgáló:\", \"Hibabejelentések címe:\"), vagy a html-pelvo.ini állomány "
        "[Addresses] csoportjában (mailServer=kiszolgáló:port, mailbox=cím).");
}

FeedbackPage::FeedbackPage(TfBeker *host, FeedbackKind kind) : BekerPage(host), m_kind(kind)
{
    const bool error = kind == FeedbackKind::ErrorReport;
    setObjectName(error ? QStringLiteral("pHiba") : QStringLiteral("pOtlet"));
    m_topic = new QLineEdit(this);
    m_topic->setObjectName(error ? QStringLiteral("eHibaHol") : QStringLiteral("eOtletMit"));
    if (error) m_topic->setToolTip(QStringLiteral("A hiba mely műveletnél, illetve menüpontnál lépett fel"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(error ? QStringLiteral("mHiba") : QStringLiteral("mOtletHogyan"));
    m_description->setTabChangesFocus(true);
    m_address = new QLineEdit(QStringLiteral("@"), this);
    m_address->setObjectName(error ? QStringLiteral("eHibaCim") : QStringLiteral("eOtletCim"));

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Elküldés"), error ? "Panel74" : "Panel77");
    m_send = findChild<QPushButton *>(error ? QStringLiteral("Panel74") : QStringLiteral("Panel77"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(2);
    const auto addRow = [this, page](const QString &caption, QWidget *field, int stretch) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        page->addWidget(label);
        page->addWidget(field, stretch);
    };
    addRow(error ? QStringLiteral("A hiba keletlezési helye:")
                 : QStringLiteral("Témakör, tulajdonság, szolgáltatás:"),
           m_topic, 0);
    addRow(error ? QStringLiteral("Hibajelenség, részletes hibaüzenet:")
                 : QStringLiteral("Hogy csinálnád másképp, illetve beépítenél a programba?"),
           m_description, 1);
    addRow(QStringLiteral("Levélcím, amire a visszajelzést kapod:"), m_address, 0);
    page->addLayout(buttons);
}

FeedbackPage::~FeedbackPage()
{
    // The program is closing during a send: the transfer ends unfinished, and the thread before its page.
    if (m_sending) {
        m_cancel->store(true);
        m_sending->wait();
        // Its finished handler, which would delete it, dies with this page.
        delete m_sending;
    }
}

QString FeedbackPage::caption() const
{
    return m_kind == FeedbackKind::ErrorReport ? QStringLiteral("Hibajelentés küldése a program készítőjének")
                                               : QStringLiteral("Észrevétel küldése a program készítőjének");
}

void FeedbackPage::fill()
{
    m_address->setText(context().settings().replyAddress);
}

void FeedbackPage::focusFirst()
{
    m_topic->setFocus();
}

bool FeedbackPage::enterConfirms(const QWidget *focus) const
{
    return focus != m_description;
}

void FeedbackPage::confirm()
{
    if (m_sending) return; // one send at a time
    switch (checkReplyAddress(m_address->text())) {
    case AddressCheck::Acceptable:
        break;
    case AddressCheck::Invalid:
        host().ask(MsgKind::Error, QStringLiteral("A beírt e-mail cím érvénytelen! Légyszíves javítsd ki!"),
                   Ok);
        m_address->setFocus();
        return;
    case AddressCheck::TooLong:
        host().ask(MsgKind::Error, tooLongAddressMessage(), Ok);
        m_address->setFocus();
        return;
    }
    const FeedbackSettings settings = context().feedbackSettings();
    const MailServer server = parseMailServer(settings.mailServer);
    if (!server.isValid() || !isAcceptableReplyAddress(settings.mailbox)) {
        host().ask(MsgKind::Error, noMailServerMessage(), Ok);
        return;
    }

    FeedbackForm form;
    form.kind = m_kind;
    form.topic = m_topic->text();
    form.description = m_description->toPlainText();
    form.replyAddress = m_address->text();
    SmtpRequest request;
    request.server = server;
    request.from = form.replyAddress;
    request.to = settings.mailbox;
    request.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    request.transferTimeoutSeconds = settings.transferTimeoutSeconds;
    const QByteArray messageId = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@html-pelvo";
    request.message = composeMailMessage(form.replyAddress, settings.mailbox, feedbackSubject(m_kind),
                                         feedbackBody(form), QDateTime::currentDateTime(), messageId);

    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<SmtpResult>();
    m_sending = QThread::create(
        [request, result, cancel = m_cancel] { *result = sendSmtpMail(request, cancel.get()); });
    connect(m_sending, &QThread::finished, this, [this, result, cancel = m_cancel] {
        m_sending->deleteLater();
        m_sending = nullptr;
        setBusy(false);
        // A form closed meanwhile has nothing more to say.
        if (!cancel->load()) sendingEnded(*result);
    });
    setBusy(true);
    m_sending->start();
}

void FeedbackPage::sendingEnded(const SmtpResult &result)
{
    if (result.ok) {
        const QString address = m_address->text();
        host().ask(MsgKind::Information, thanks(m_kind), Ok);
        context().rememberReplyAddress(address);
        host().closeDialog();
        return;
    }
    if (host().ask(
            MsgKind::Error,
            QStringLiteral("A jelentés elküldése nem sikerült, valószínűleg jelenleg nincs Internet "
                           "kapcsolatod!\r\nSzeretnéd most ellenőrizni, hogy van-e Internet elérésed?"),
            Yes | No) == Yes)
        host().openHomePage();
}

void FeedbackPage::setBusy(bool busy)
{
    m_send->setEnabled(!busy);
    m_send->setText(busy ? QStringLiteral("Küldés...") : QStringLiteral("Elküldés"));
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void FeedbackPage::closed()
{
    // Closing the form during a send ends the transfer before the message is complete.
    if (m_sending) m_cancel->store(true);
}

} // namespace pelvo
