#pragma once
// The two feedback forms (pHiba: an error report, pOtlet: a suggestion): a few texts and a reply address
// mailed to the report mailbox. The mail is sent on a worker thread; the window stays usable meanwhile,
// and closing the form ends the transfer before the message is complete, so nothing half-sent arrives.

#include "feedbackmail.h"
#include "tfbeker.h"

#include <atomic>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QThread;

namespace pelvo {

struct SmtpResult;

class FeedbackPage : public BekerPage
{
    Q_OBJECT
public:
    FeedbackPage(TfBeker *host, FeedbackKind kind);
    ~FeedbackPage() override;

    // The remembered reply address goes into the address field; the other fields keep what was typed.
    void fill();
    bool isSending() const { return m_sending != nullptr; }

    // The error boxes of an over-long reply address and of a missing mail server or mailbox.
    static QString tooLongAddressMessage();
    static QString noMailServerMessage();

    QString caption() const override;
    QSize initialSize() const override { return {310, 237}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // "Elküldés": the address check, then the mail is sent.
    void confirm() override;
    bool enterConfirms(const QWidget *focus) const override;
    void closed() override;

private:
    void sendingEnded(const SmtpResult &result);
    void setBusy(bool busy);

    FeedbackKind m_kind;
    QLineEdit *m_topic;
    QPlainTextEdit *m_description;
    QLineEdit *m_address;
    QPushButton *m_send;
    QThread *m_sending = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace pelvo
