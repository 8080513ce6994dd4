#pragma once
// Searching and replacing in one editor, straight on the editor's bytes: no QString is made of the text
// or of a hit, so a search or a replace-all over tens of megabytes stays a single pass.

#include "searchrules.h"

#include <QString>

class QsciScintillaBase;

namespace pelvo {

// Finds `what` in the part of the text `options` names, starting at the caret or the selection, and
// selects it (the caret at its end, or at its start searching backwards). False when there is none (an
// empty text is never found).
bool findInEditor(QsciScintillaBase &editor, const QString &what, const SearchOptions &options);

// Replaces every occurrence in that part of the text as one undo step, and returns how many. A selection
// searched in stays selected, grown or shrunk by the replacements; otherwise the caret (and any
// selection) stays at the same place of the text, moved only by the replacements before it. The first
// line shown stays too. The text is rebuilt once, so the count of hits costs no more than the search.
qsizetype replaceAllInEditor(QsciScintillaBase &editor, const QString &what, const QString &with,
                             const SearchOptions &options);

} // namespace pelvo
