/*
 * Builds one mail form in two variants, error report or suggestion, and passes what was typed to a
 * FeedbackHost. Confirming runs from the busy check through the address check to send(); the page
 * then stays open, since closing it after a successful send is left to the host. The kind goes
 * along with each host call about sending, so the two variants can be tracked apart. Until fill()
 * runs, the address field holds a bare @.
 */
#include "feedbackpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

QString FeedbackPage::tooLongAddressMessage()
{
    // The limits appear here as text only. The decision is made by checkReplyAddress(), so the two
    // have to change together.
    return QStringLiteral("A beírt e-mail cím túl hosszú! Egy e-mail cím legfeljebb 254 karakteres lehet, "
                          "ebből a @ előtti rész legfeljebb 64 karakter. Légyszíves javítsd ki!");
}

FeedbackPage::FeedbackPage(TfBeker *host, FeedbackKind kind, FeedbackHost &feedbackHost)
    : BekerPage(host), m_kind(kind), m_feedbackHost(feedbackHost)
{
    const bool error = kind == FeedbackKind::ErrorReport;
    setObjectName(error ? QStringLiteral("pHiba") : QStringLiteral("pOtlet"));
    m_topic = new QLineEdit(this);
    m_topic->setObjectName(error ? QStringLiteral("eHibaHol") : QStringLiteral("eOtletMit"));
    if (error) m_topic->setToolTip(QStringLiteral("A hiba mely műveletnél, illetve menüpontnál lépett fel"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(error ? QStringLiteral("mHiba") : QStringLiteral("mOtletHogyan"));
    // Without this, Tab would be typed into the text and the keyboard could not move on to the
    // address field.
    m_description->setTabChangesFocus(true);
    m_address = new QLineEdit(QStringLiteral("@"), this);
    m_address->setObjectName(error ? QStringLiteral("eHibaCim") : QStringLiteral("eOtletCim"));

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Elküldés"), error ? "Panel74" : "Panel77");
    // buttonRow() returns only the layout, so its button is looked up by the object name passed
    // there. Both names must stay equal for each kind: findChild() gives null for an unknown name,
    // and setBusy() uses m_send unchecked.
    m_send = findChild<QPushButton *>(error ? QStringLiteral("Panel74") : QStringLiteral("Panel77"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(2);
    // Puts a caption above its field. The description alone is added with stretch 1, so it takes
    // the extra height when the window grows.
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

QString FeedbackPage::caption() const
{
    return m_kind == FeedbackKind::ErrorReport ? QStringLiteral("Hibajelentés küldése a program készítőjének")
                                               : QStringLiteral("Észrevétel küldése a program készítőjének");
}

void FeedbackPage::fill()
{
    m_address->setText(m_feedbackHost.rememberedReplyAddress());
}

void FeedbackPage::focusFirst()
{
    m_topic->setFocus();
}

bool FeedbackPage::enterConfirms(const QWidget *focus) const
{
    // Enter has to start a new line in the multi-line description; with any other focus it
    // confirms.
    return focus != m_description;
}

void FeedbackPage::confirm()
{
    // Asks the host rather than the button's state, as Enter can confirm too. A further confirm
    // during a send is dropped without a message.
    if (m_feedbackHost.isSending(m_kind)) return;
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
    // Texts go out as typed, and an empty topic or description is accepted: only the address is
    // checked.
    FeedbackForm form;
    form.kind = m_kind;
    form.topic = m_topic->text();
    form.description = m_description->toPlainText();
    form.replyAddress = m_address->text();
    m_feedbackHost.send(form);
}

void FeedbackPage::setBusy(bool busy)
{
    // Only the button is blocked; the fields stay editable. The idle caption must match the one
    // given to buttonRow().
    m_send->setEnabled(!busy);
    m_send->setText(busy ? QStringLiteral("Küldés...") : QStringLiteral("Elküldés"));
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void FeedbackPage::closed()
{
    // Called without asking isSending() first, so the host has to accept a cancel when nothing is
    // on its way, as after a successful send.
    m_feedbackHost.cancelSending(m_kind);
}

} // namespace pelvo
