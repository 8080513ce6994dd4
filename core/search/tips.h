#pragma once
// The tips of use shown by the tips window: a text of tips, each a run of non-empty lines after an empty
// line, its first line the title. The text begins with an empty line.

#include <QString>
#include <QStringList>

namespace pelvo {

// The program's own tips (24 of them).
const QString &tipsText();

// How many tips a text holds: its empty lines.
int tipCount(const QString &text);
// The number of the tip to show for `number`: past the last gives the first, 0 the last.
int wrapTipNumber(int number, int count);
// The lines of tip `number` (from 1): those after the text's number-th empty line up to the next empty
// line or the end; the first is the title. Empty for a number outside the text.
QStringList tipLines(const QString &text, int number);

} // namespace pelvo
