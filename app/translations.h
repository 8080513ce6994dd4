#pragma once
// Qt's own dialogs and context menus (file, colour and font choosers, line edits, the editor component)
// speak Hungarian like the rest of the program, whatever the system's language.

class QCoreApplication;

namespace pelvo {

// Installs the translators on `app`, once, before any window exists. False when Qt's Hungarian
// catalogue is not installed: its texts then stay English.
bool installHungarianTranslations(QCoreApplication &app);

} // namespace pelvo
