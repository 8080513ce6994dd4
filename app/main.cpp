#include "datafolder.h"
#include "mainwindow.h"
#include "seams.h"
#include "searchcommands.h"
#include "splash.h"
#include "translations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("html-pelvo"));
    QApplication::setApplicationDisplayName(QStringLiteral("HTML-pelvó 1.5"));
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
    window.openArgument(QApplication::arguments().value(1));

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
