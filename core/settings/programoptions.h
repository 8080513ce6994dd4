#pragma once
// The options the settings record has no room for. They live in the INI file beside the record
// (Adatok/html-pelvo.ini), in a group of their own, and are read at start-up.

#include <QList>
#include <QString>

namespace pelvo {

struct ProgramOptions
{
    // A document without unsaved changes whose file another program changed is reloaded without a
    // question.
    bool reloadUnchangedWithoutAsking = false;
    // The page's text is checked for spelling as it is shown and typed (the switch in "Műveletek").
    bool spellChecking = true;
    // The live preview: the page's own scripts run in it; the pane stands below the document rather than
    // to its right; the document types (type codes) whose documents show it.
    bool livePreviewScripts = true;
    bool livePreviewBelow = false;
    QList<int> livePreviewTypes;
    // Every save of an HTML document is followed by a page check (on a worker: the save never waits).
    bool checkPageOnSave = false;

    // The options of the INI file; a missing, unreadable or damaged file, or a missing key, gives the
    // default of what is missing.
    static ProgramOptions load(const QString &iniPath);
    // Writes this group of the INI file (the file's other groups stay). False and *error on failure.
    bool save(const QString &iniPath, QString *error = nullptr) const;

    bool operator==(const ProgramOptions &) const = default;
};

} // namespace pelvo
