#pragma once
// Menu accelerators: the letter after a single '&' in a caption ("Me&ntés" answers Alt+N).

#include <QChar>
#include <QString>

namespace pelvo {

// The upper-case character a caption's accelerator answers to, as Qt reads it, or a null QChar when the
// caption has none ("&&" is a literal ampersand, not an accelerator).
QChar acceleratorKey(const QString &caption);

// A caption for the plain text `plain` (its own '&' doubled) whose accelerator is its first letter or digit
// when `taken` does not hold it, else its first free ASCII letter or digit (reachable on any keyboard),
// else any free letter; without a free one the caption has no accelerator. The chosen key joins `taken`.
QString withFreeAccelerator(const QString &plain, QString &taken);

} // namespace pelvo
