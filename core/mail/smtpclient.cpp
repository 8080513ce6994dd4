#include "smtpclient.h"

#include <QCoreApplication>
#include <QLibrary>

#include <mutex>

namespace pelvo {

namespace {

using SendFunction = void (*)(const SmtpRequest *, const std::atomic<bool> *, SmtpResult *);

struct ModuleState
{
    std::mutex mutex;
    QString path; // empty: beside the executable
    QString loadedPath;
    SendFunction send = nullptr;
};

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

QString defaultPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pelvo_mail");
}

// The module's entry, loading it on the first call; null with `reason` when it cannot be had. A failure
// is not remembered, so a module put in place later is found by the next mail.
SendFunction sendFunction(QString *reason)
{
    ModuleState &state = moduleState();
    const std::lock_guard lock(state.mutex);
    const QString path = state.path.isEmpty() ? defaultPath() : state.path;
    if (state.send && state.loadedPath == path) return state.send;
    QLibrary library(path); // never unloaded: a thread may still be in it
    const auto send = reinterpret_cast<SendFunction>(library.resolve("pelvoSendSmtpMail"));
    if (!send) {
        *reason = library.errorString();
        return nullptr;
    }
    state.send = send;
    state.loadedPath = path;
    return send;
}

} // namespace

void setMailModulePath(const QString &path)
{
    ModuleState &state = moduleState();
    const std::lock_guard lock(state.mutex);
    state.path = path;
}

SmtpResult sendSmtpMail(const SmtpRequest &request, const std::atomic<bool> *cancelled)
{
    SmtpResult result;
    QString reason;
    const SendFunction send = sendFunction(&reason);
    if (!send) {
        result.error = reason;
        result.moduleMissing = true;
        return result;
    }
    send(&request, cancelled, &result);
    return result;
}

} // namespace pelvo
