// The least a Qt editor does to show a file: one main window, one QScintilla editor with the HTML lexer,
// the whole file decoded into a QString and handed to setText. The whole-process comparison times it
// beside the program on the same files, so the figures say what our own work on top of that costs.
//
// The benchmark protocol is the program's: with PELVO_EXIT_WHEN_IDLE=1 it prints "idle after N ms" (from
// the start of main) once the event queue is idle after start-up, then quits. When a file was named it
// first prints "opened N bytes", so a run that read nothing does not pass for fast.

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QStringDecoder>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);

    QMainWindow window;
    auto *editor = new QsciScintilla;
    editor->setUtf8(true);
    editor->setLexer(new QsciLexerHTML(editor));
    window.setCentralWidget(editor);

    if (const QString path = QApplication::arguments().value(1); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "baseline: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        // UTF-8 when the bytes are, otherwise the local 8-bit set of a Hungarian Windows (fromLocal8Bit
        // there); the text then matches the file and every byte is decoded, as in the program.
        QString text;
        if (QByteArrayView(bytes).isValidUtf8()) {
            text = QString::fromUtf8(bytes);
        } else {
            QStringDecoder decoder("windows-1250");
            text = decoder.decode(bytes);
        }
        editor->setText(text);
        std::printf("opened %lld bytes\n", static_cast<long long>(bytes.size()));
    }
    window.showMaximized();

    if (qEnvironmentVariableIntValue("PELVO_EXIT_WHEN_IDLE") == 1) {
        QTimer::singleShot(0, &window, [&sinceStart] {
            std::printf("idle after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
