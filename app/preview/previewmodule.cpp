#include "previewmodule.h"

#include "previewinterface.h"

#include <QCoreApplication>
#include <QPluginLoader>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace pelvo {

namespace {
// The browser engine ends the whole process when it is started as root with its sandbox on: the user
// would lose every unsaved document. Only the user can choose to switch the sandbox off.
bool engineWouldAbort()
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0) return false;
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (!disabled.isEmpty() && disabled != "0") return false;
    return !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--no-sandbox");
#else
    return false;
#endif
}
} // namespace

PreviewModule::PreviewModule()
    : m_path(QCoreApplication::applicationDirPath() + QStringLiteral("/pelvo_preview"))
{
}

PreviewFactory *PreviewModule::factory(Failure *failure, QString *reason)
{
    if (failure) *failure = Failure::None;
    if (m_factory) return m_factory;
    if (engineWouldAbort()) {
        if (failure) *failure = Failure::SandboxAsRoot;
        return nullptr;
    }
    QPluginLoader loader(m_path);
    m_factory = qobject_cast<PreviewFactory *>(loader.instance());
    if (!m_factory) {
        if (failure) *failure = Failure::NotLoadable;
        if (reason)
            *reason = loader.isLoaded() ? QStringLiteral("A modul nem a HTML-pelvó böngészőmodulja.")
                                        : loader.errorString();
    }
    return m_factory;
}

} // namespace pelvo
