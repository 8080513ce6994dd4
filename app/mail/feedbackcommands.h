#pragma once
// The help menu's two feedback forms: an error report and a suggestion mailed to the program's maker.

#include "tfbeker.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class FeedbackPage;

class FeedbackCommands : public QObject
{
    Q_OBJECT
public:
    FeedbackCommands(QObject *parent, ActionRegistry &actions, TfBeker &beker);

    // aHiba / mOtlet: the form with the remembered reply address.
    void openErrorReport();
    void openSuggestion();

private:
    void open(FeedbackPage *page);

    TfBeker &m_beker;
    LazyPage<FeedbackPage> m_errorReport;
    LazyPage<FeedbackPage> m_suggestion;
};

} // namespace pelvo
