#pragma once
// The options the settings record has no room for. They live in the INI file beside the record
// (Adatok/html-pelvo.ini), in a group of their own, and are read at start-up.

#include <QString>

namespace pelvo {

struct ProgramOptions
{
    // A document without unsaved changes whose file another program changed is reloaded without a
    // question.
    bool reloadUnchangedWithoutAsking = false;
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
