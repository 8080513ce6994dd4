#include "datafolder.h"
#include "instancemessage.h"
#include "mainwindow.h"
#include "seams.h"
#include "searchcommands.h"
#include "singleinstance.h"
#include "splash.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <cstring>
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
    pelvo::InstanceClaim claim = pelvo::claimOrForward(QStringLiteral("/proc/self/exe"),
                                                       pelvo::HandoffRequest{activationToken(), files});
    if (claim.role == pelvo::InstanceRole::Forwarded) return 0;
    if (!claim.problem.isEmpty())
        std::fprintf(stderr, "html-pelvo: %s; this copy runs on its own\n", qPrintable(claim.problem));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("html-pelvo"));
    QApplication::setApplicationDisplayName(QStringLiteral("HTML-pelvó 1.5"));
    // Wayland matches the window to the installed desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.html_pelvo.HtmlPelvo"));
    pelvo::installHungarianTranslations(app);
    QPalette tip = QToolTip::palette();
    tip.setColor(QPalette::ToolTipBase, QColor(199, 199, 201));
    QToolTip::setPalette(tip);

    const QString dataFolder = pelvo::resolveDataFolder();
    auto *splash =
        new pelvo::Splash(!QFileInfo::exists(dataFolder + QStringLiteral("Adatok/beallitasok.cfg")));
    splash->show();
    QApplication::processEvents();

    // Benchmark mode: report the time to an idle event queue, then leave through the normal close. No
    // question may wait for a user, from the first one at start-up (a restored file gone missing) on.
    const bool exitWhenIdle = qEnvironmentVariableIntValue("PELVO_EXIT_WHEN_IDLE") == 1;
    pelvo::QtUserInterface ui;
    ui.setUnattended(exitWhenIdle);
    pelvo::TfrmMain window(ui, dataFolder);
    window.setAnswerNoToAll(exitWhenIdle);
    window.showMaximized();
    window.formShow(splash);
    for (const QString &file : files)
        window.openArgument(file);

    // From here on later starts are served (they waited in the socket's queue until now).
    pelvo::HandoffServer server;
    if (claim.role == pelvo::InstanceRole::Running && server.listen(claim))
        new pelvo::HandoffReceiver(window, server);

    if (!exitWhenIdle && window.settings().option(pelvo::Option::TipsAtStart) == 1)
        QTimer::singleShot(1, &window, [&window] { window.search().aTippekExecute(); });
    if (exitWhenIdle) {
        QTimer::singleShot(0, &window, [&] {
            std::printf("idle after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            if (!window.close()) QApplication::exit(1);
        });
    }
    return app.exec();
}
