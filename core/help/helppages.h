#pragma once
// The help pages that come with the program: where they lie in the data folder, the caption of the tab
// that shows an address, and what the user is told when one of them is missing.

#include <QString>
#include <QUrl>

namespace pelvo {

enum class HelpPage
{
    Primer,  // "HTML tananyag": an HTML primer (Adatok/segit.html)
    Wizards, // the wizards and dialogs, with an anchor for each dialog's help number (Adatok/html-pelvo.html)
    About,   // "A programról" (Adatok/olvassel.html)
};

// "segit.html", "html-pelvo.html", "olvassel.html".
QString helpPageFileName(HelpPage page);
// The page's file in the data folder (which ends in '/').
QString helpPagePath(const QString &dataFolder, HelpPage page);

// The caption of the help tab showing `address`: "HTML segédlet", "Varázslók bemutatása" (any anchor of
// any copy of the wizards' page), "A programról..."; any other address is its own caption. Letter case is
// ignored, so each page has one tab however its name was typed. The built-in copy of the about page
// (qrc:/help/olvassel.html) shares the about page's caption.
QString helpTabCaption(const QUrl &address, const QString &dataFolder);

// The error text when the primer or the about page cannot be opened (the wizards' page has its own, at
// the dialog window's F1); it asks whether to visit the program's home page.
QString missingHelpPageMessage(HelpPage page, const QString &dataFolder);

} // namespace pelvo
