#pragma once
// The preview module (the browser view of the test view and the help tabs), loaded the first time a
// browser is needed and kept for the rest of the process: unloading the browser engine is not safe.
// The program never links the engine, so a session that shows no page never pays for it.

#include <QString>

namespace pelvo {

class PreviewFactory;

class PreviewModule
{
public:
    PreviewModule();

    // Where the module is looked for (by default beside the executable; the platform's prefix and suffix
    // are added).
    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }

    enum class Failure
    {
        None,
        // Started as root with the engine's sandbox on: the engine would end the whole process (and every
        // unsaved document with it), so it is not even loaded.
        SandboxAsRoot,
        // The module is missing, broken, or not this program's module; `reason` says which.
        NotLoadable,
    };
    // The factory of browser views, loading the module on the first call; null when it cannot be had.
    PreviewFactory *factory(Failure *failure = nullptr, QString *reason = nullptr);
    bool isLoaded() const { return m_factory != nullptr; }

private:
    QString m_path;
    PreviewFactory *m_factory = nullptr;
};

} // namespace pelvo
