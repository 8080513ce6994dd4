// The program's command: answers --help and --version, hands the files to a running copy when there is
// one, and otherwise loads the windows from the module beside it. It links QtCore only, so a later start
// costs little more than starting a process.

#include "datafolder.h"
#include "instanceclaim.h"
#include "instancemessage.h"
#include "programversion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace {

// --help and --version are answered before anything else: no display, no window, no file.
std::optional<int> answerInformation(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (arg == "--") break;
        if (arg == "--version" || arg == "-v") {
            std::fputs(qUtf8Printable(pelvo::programTitle() + QLatin1Char('\n')), stdout);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs("Használat: html-pelvo [kapcsolók] [állomány...]\n", stdout);
            std::fputs(qUtf8Printable(pelvo::programTitle() +
                                      QStringLiteral(", szerkesztő kézzel írt weblapokhoz.\n")),
                       stdout);
            std::fputs(
                "\n"
                "A megnevezett állományok a szerkesztő lapjain nyílnak meg. Ha a program ugyanazzal\n"
                "az adatmappával már fut, a futó példány nyitja meg őket, és ez az indítás véget ér.\n"
                "A relatív név előbb a munkakönyvtárból, onnan hiányozva a program mappájából nyílik.\n"
                "\n"
                "Kapcsolók:\n"
                "  -h, --help     ez a súgó\n"
                "  -v, --version  a program változata\n"
                "  --             az utána következők mind állománynevek\n"
                "\n"
                "Környezeti változó: PELVO_DATA_DIR, a program adatmappája.\n",
                stdout);
            return 0;
        }
    }
    return std::nullopt;
}

// Qt's own options whose value follows them: the value is not a file name.
bool takesValue(QByteArrayView option)
{
    static const char *const withValue[] = {"-platform",      "-platformpluginpath",
                                            "-platformtheme", "-plugin",
                                            "-style",         "-stylesheet",
                                            "-session",       "-display",
                                            "-geometry",      "-title",
                                            "-name",          "-qwindowgeometry",
                                            "-qwindowtitle",  "-qwindowicon",
                                            "-qmljsdebugger"};
    if (option.startsWith("--")) option = option.sliced(1);
    for (const char *name : withValue)
        if (option == QByteArrayView(name)) return true;
    return false;
}

// The file arguments, each resolved against the working folder when it names something there.
QStringList commandLineFiles(int argc, char **argv)
{
    const QString workingFolder = QDir::currentPath();
    QStringList files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.startsWith('-') && arg.size() > 1) {
            if (takesValue(arg)) ++i;
            continue;
        }
        if (arg.isEmpty()) continue;
        files << pelvo::argumentFromWorkingFolder(QFile::decodeName(argv[i]), workingFolder);
    }
    return files;
}

QString activationToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

// A note the user sees: on stderr, and as a desktop notification where there is a desktop (a start from
// a menu has no terminal). Kept to QtCore: no window of its own.
void tellUser(const QString &text)
{
    std::fprintf(stderr, "html-pelvo: %s\n", qPrintable(text));
    std::fflush(stderr);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return;
    const QString notifier = QStandardPaths::findExecutable(QStringLiteral("notify-send"));
    if (!notifier.isEmpty())
        QProcess::startDetached(
            notifier, {QStringLiteral("--app-name=HTML-pelvó"), QStringLiteral("HTML-pelvó"), text});
}

void noteWait(pelvo::ClaimWait what, long long pid)
{
    const QString process = pid > 0 ? QStringLiteral(" (%1. folyamat)").arg(pid) : QString();
    tellUser(
        what == pelvo::ClaimWait::RunningCopyBusy
            ? QStringLiteral("A már futó HTML-pelvó%1 még nem válaszolt; megvárom, és ott nyílnak meg az "
                             "állományok.")
                  .arg(process)
            : QStringLiteral("A HTML-pelvó egy másik indítása%1 még nem végzett; várok rá.").arg(process));
}

// The waits can be shortened for the tests; a user never needs to.
pelvo::ClaimTiming claimTiming()
{
    pelvo::ClaimTiming timing;
    bool ok = false;
    if (const int ms = qEnvironmentVariableIntValue("PELVO_HANDOFF_NOTE_MS", &ok); ok && ms > 0)
        timing.noteAfterMs = ms;
    if (const int ms = qEnvironmentVariableIntValue("PELVO_HANDOFF_LOCK_MS", &ok); ok && ms > 0)
        timing.lockTimeoutMs = ms;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (const std::optional<int> code = answerInformation(argc, argv)) return *code;

    // A later start hands its files to the running copy and ends here, before any window or file.
    const QStringList files = commandLineFiles(argc, argv);
    // The launcher's bytes as they run (even if the file was replaced since), and the module beside it.
    const QString launcher = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString module = pelvo::programFiles(launcher).value(1);
    const QString dataFolder = pelvo::dataFolderFor(QFileInfo(launcher).absolutePath());
    const pelvo::ClaimTiming timing = claimTiming();
    pelvo::InstanceClaim claim =
        pelvo::claimOrForward({QStringLiteral("/proc/self/exe"), module}, dataFolder,
                              pelvo::HandoffRequest{activationToken(), files}, timing, noteWait);
    if (claim.role == pelvo::InstanceRole::Forwarded) return 0;
    if (claim.role == pelvo::InstanceRole::Blocked) {
        // Running beside a copy that may still come to life would open the data folder twice.
        if (claim.lockFile.isEmpty())
            tellUser(QStringLiteral("Az állományok nevei együtt túl hosszúak ahhoz, hogy a már futó "
                                    "HTML-pelvónak átadjam őket; nyisd meg őket kevesebbenként."));
        else
            tellUser(
                QStringLiteral("A HTML-pelvó egy másik indítása%1 %2 másodperce nem jut tovább, ezért ez "
                               "az indítás nem folytatódhat. Állítsd le azt a folyamatot, majd indítsd "
                               "újra a programot. (Zár: %3)")
                    .arg(claim.lockHolder > 0 ? QStringLiteral(" (%1. folyamat)").arg(claim.lockHolder)
                                              : QString())
                    .arg(qMax(1, timing.lockTimeoutMs / 1000))
                    .arg(claim.lockFile));
        return 1;
    }
    if (!claim.problem.isEmpty())
        std::fprintf(stderr, "html-pelvo: %s; this copy runs on its own\n", qPrintable(claim.problem));

    void *handle = ::dlopen(QFile::encodeName(module).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "html-pelvo: cannot load the program's windows: %s\n", ::dlerror());
        return 1;
    }
    using Entry = int (*)(int &, char **, pelvo::InstanceClaim &, const QStringList &, const QElapsedTimer &);
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "pelvo_gui_main"));
    if (!entry) {
        std::fprintf(stderr, "html-pelvo: %s is not the program's window module\n", qPrintable(module));
        return 1;
    }
    return entry(argc, argv, claim, files, sinceStart);
}
