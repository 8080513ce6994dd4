#include "feedbackcommands.h"

#include "actionregistry.h"
#include "feedbackpage.h"

namespace pelvo {

FeedbackCommands::FeedbackCommands(QObject *parent, ActionRegistry &actions, TfBeker &beker)
    : QObject(parent), m_beker(beker),
      m_errorReport(beker, [](TfBeker &b) { return new FeedbackPage(&b, FeedbackKind::ErrorReport); }),
      m_suggestion(beker, [](TfBeker &b) { return new FeedbackPage(&b, FeedbackKind::Suggestion); })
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
    page->fill();
    m_beker.open(page);
}

} // namespace pelvo
