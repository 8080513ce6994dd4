// The program's command: answers --help and --version, hands the files to a running copy when there is
// one, and otherwise loads the windows from the module beside it. It links QtCore only, so a later start
// costs little more than starting a process.

#include "instanceclaim.h"
#include "instancemessage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
            std::fputs("HTML-pelvó 1.5\n", stdout);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(
                "Használat: html-pelvo [kapcsolók] [állomány...]\n"
                "HTML-pelvó 1.5, szerkesztő kézzel írt weblapokhoz.\n"
                "\n"
                "A megnevezett állományok a szerkesztő lapjain nyílnak meg. Ha a program már fut,\n"
                "a futó példány nyitja meg őket, és ez az indítás azonnal véget ér.\n"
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
    pelvo::InstanceClaim claim = pelvo::claimOrForward({QStringLiteral("/proc/self/exe"), module},
                                                       pelvo::HandoffRequest{activationToken(), files});
    if (claim.role == pelvo::InstanceRole::Forwarded) return 0;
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
