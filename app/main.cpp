#include "datafolder.h"
#include "mainwindow.h"
#include "programversion.h"
#include "seams.h"
#include "searchcommands.h"
#include "singleinstance.h"
#include "splash.h"
#include "translations.h"
#ifdef PELVO_TEST_SCRIPT
#include "testscript.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <memory>

// The windows of the program, in a module that the launcher (launcher.cpp) loads once it knows this
// process is the running copy or runs on its own: a later start that only hands its files over never
// loads the libraries behind them.
extern "C" Q_DECL_EXPORT int pelvo_gui_main(int &argc, char **argv, pelvo::InstanceClaim &claim,
                                            const QStringList &files, const QElapsedTimer &sinceStart)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("html-pelvo"));
    QApplication::setApplicationDisplayName(pelvo::programTitle());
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
    pelvo::QtUserInterface qtUi;
    qtUi.setUnattended(exitWhenIdle);
    std::unique_ptr<pelvo::UserInterface> scripted;
#ifdef PELVO_TEST_SCRIPT
    // Only the tests' build of this module (tests/scripted/) is driven by a script; the program is not.
    const QString script = qEnvironmentVariable("PELVO_TEST_SCRIPT");
    if (!script.isEmpty()) scripted = std::make_unique<pelvo::TestScript>(script);
#endif
    pelvo::UserInterface &ui = scripted ? static_cast<pelvo::UserInterface &>(*scripted) : qtUi;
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

    // Nobody reads the tips in the benchmark mode or a scripted run.
    if (!exitWhenIdle && !scripted && window.settings().option(pelvo::Option::TipsAtStart) == 1)
        QTimer::singleShot(1, &window, [&window] { window.search().aTippekExecute(); });
#ifdef PELVO_TEST_SCRIPT
    if (scripted)
        QTimer::singleShot(0, &window, [&] { static_cast<pelvo::TestScript &>(*scripted).run(window); });
#endif
    if (exitWhenIdle) {
        QTimer::singleShot(0, &window, [&] {
            std::printf("idle after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            if (!window.close()) QApplication::exit(1);
        });
    }
    return app.exec();
}
