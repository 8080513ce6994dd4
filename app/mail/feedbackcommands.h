#pragma once
// The help menu's two feedback forms: an error report and a suggestion mailed to the program's maker. The
// forms show and check what was typed; the mail is composed and sent here, on a worker thread per form, so
// the window stays usable while the server answers.

#include "feedbackpage.h"

#include <QObject>
#include <array>
#include <atomic>
#include <memory>

class QThread;

namespace pelvo {

class ActionRegistry;
class Shell;
struct SmtpResult;

class FeedbackCommands : public QObject, private FeedbackHost
{
    Q_OBJECT
public:
    FeedbackCommands(Shell &shell, ActionRegistry &actions, TfBeker &beker);
    ~FeedbackCommands() override;

    // aHiba / mOtlet: the form with the remembered reply address.
    void openErrorReport();
    void openSuggestion();

    bool isSending(FeedbackKind kind) const override;
    // Where the mail goes (the settings file's addresses and time-outs).
    FeedbackSettings feedbackSettings() const;

    // The error box shown when no mail server or report mailbox is set.
    static QString noMailServerMessage();

private:
    struct Sending
    {
        QThread *thread = nullptr;
        std::shared_ptr<std::atomic<bool>> cancel;
    };

    void open(FeedbackPage *page);
    FeedbackPage *page(FeedbackKind kind) const;
    Sending &sending(FeedbackKind kind) { return m_sending[kind == FeedbackKind::ErrorReport ? 0 : 1]; }
    const Sending &sending(FeedbackKind kind) const
    {
        return m_sending[kind == FeedbackKind::ErrorReport ? 0 : 1];
    }
    void sendingEnded(const FeedbackForm &form, const SmtpResult &result);

    QString rememberedReplyAddress() const override;
    void send(const FeedbackForm &form) override;
    void cancelSending(FeedbackKind kind) override;

    Shell &m_shell;
    TfBeker &m_beker;
    LazyPage<FeedbackPage> m_errorReport;
    LazyPage<FeedbackPage> m_suggestion;
    std::array<Sending, 2> m_sending;
};

} // namespace pelvo
