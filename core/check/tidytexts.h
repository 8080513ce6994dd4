#pragma once
// The Hungarian texts of tidy's reports, chosen by tidy's message code (never by its English wording).

#include <QString>
#include <QStringList>

namespace pelvo {

// The text of a report of `code` with tidy's arguments in tidy's order; empty when there is no Hungarian
// text for it (or the arguments are not what the text needs): the caller keeps tidy's English then.
QString hungarianTidyText(unsigned code, const QStringList &arguments);

// Reports about what tidy does with its own copy of the text, or about the encoding tidy was handed (the
// check hands it UTF-8 whatever the document is saved in): not about the page, so never shown.
bool isIgnoredTidyReport(unsigned code);

} // namespace pelvo
