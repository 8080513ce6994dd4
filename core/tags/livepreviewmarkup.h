#pragma once
// The live preview's copy of a page: every start tag carries the source line it stands on, so the pane
// can find the element of the caret's line and a click in the pane can find its line. The user's text is
// never changed; only this copy is.

#include <QString>

namespace pelvo {

// The attribute that carries the line.
inline QString sourceLineAttribute()
{
    return QStringLiteral("data-pelvo-line");
}

// `html` with ` data-pelvo-line="N"` (N from 1) after the name of each start tag outside comments,
// declarations, processing instructions and the raw text of script, style, textarea and title.
QString markSourceLines(const QString &html);

} // namespace pelvo
