#pragma once
// The two feedback forms (pHiba: an error report, pOtlet: a suggestion): a few texts and a reply address
// mailed to the report mailbox. The form checks the address and hands what was typed to its host, which
// composes and sends the mail; while it is on its way the form shows itself busy and stays open.

#include "feedbackmail.h"
#include "tfbeker.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelvo {

class FeedbackHost
{
public:
    // The reply address of the last mail sent ("@" before the first), offered in the address field.
    virtual QString rememberedReplyAddress() const = 0;
    // "Elküldés" with an acceptable address: the mail goes out without holding up the window. The host
    // tells the user how it went and closes the form after a successful send.
    virtual void send(const FeedbackForm &form) = 0;
    virtual bool isSending(FeedbackKind kind) const = 0;
    // The form closed: a send still on its way ends before the message is complete, so nothing
    // half-sent arrives, and nothing more is asked about it.
    virtual void cancelSending(FeedbackKind kind) = 0;

protected:
    ~FeedbackHost() = default;
};

class FeedbackPage : public BekerPage
{
    Q_OBJECT
public:
    FeedbackPage(TfBeker *host, FeedbackKind kind, FeedbackHost &feedbackHost);

    // The remembered reply address goes into the address field; the other fields keep what was typed.
    void fill();
    // While a mail is on its way "Elküldés" is unavailable and says so.
    void setBusy(bool busy);

    // The error box of an over-long reply address.
    static QString tooLongAddressMessage();

    QString caption() const override;
    QSize initialSize() const override { return {310, 237}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // "Elküldés": the address check, then the host sends (one send at a time).
    void confirm() override;
    bool enterConfirms(const QWidget *focus) const override;
    void closed() override;

private:
    FeedbackKind m_kind;
    FeedbackHost &m_feedbackHost;
    QLineEdit *m_topic;
    QPlainTextEdit *m_description;
    QLineEdit *m_address;
    QPushButton *m_send;
};

} // namespace pelvo
