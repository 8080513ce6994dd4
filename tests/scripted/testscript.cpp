/*
 * Sorts a script file into queued button answers, queued file names and a command list, then plays
 * the commands against the main window. The whole file is read in the constructor, before run()
 * starts. While a command runs, the program can come back through message() and saveFile(), which
 * draw on the two queues. An answer is therefore matched by the order of the questions, not by
 * where it stands among the commands.
 */
#include "testscript.h"

#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "mainwindow.h"
#include "recoverycommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QTabWidget>

#include <cstdio>

namespace pelvo {

namespace {

// A backslash takes the next character with it: n gives a line feed, t a tab, and any other
// character stands for itself, so a doubled backslash gives one. A backslash that ends the text is
// kept as it is.
QString unescaped(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
    }
    return out;
}

// The flush after each line matters because output to a pipe is buffered: a line still in the
// buffer would be lost when the process is killed.
void print(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

TestScript::TestScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the test script %s", qPrintable(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QString command = line.section(u' ', 0, 0);
        // Takes everything after the first space, so paths and texts may contain spaces
        // themselves.
        const QString argument = line.section(u' ', 1);
        if (command == u"answer") {
            const QString a = argument.toLower();
            // Any word other than igen, nem and ok counts as Cancel, megse among them.
            m_answers.enqueue(a == u"igen" ? Yes : a == u"nem" ? No : a == u"ok" ? Ok : Cancel);
        } else if (command == u"file") {
            m_files.enqueue(argument);
        } else if (!command.isEmpty()) {
            m_commands << line;
        }
    }
}

Button TestScript::message(QWidget *, MsgKind, const QString &text, Buttons buttons)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    print(QStringLiteral("question: ") + shown);
    // An answer the question does not offer stays at the head of the queue. With igen queued, a
    // question offering only Ok and Cancel gets the escape answer, and igen waits for one that
    // offers Yes.
    if (m_answers.isEmpty() || !(buttons & m_answers.head())) return escapeAnswer(buttons);
    return m_answers.dequeue();
}

FileDialogAnswer TestScript::openFiles(QWidget *, const FileDialogRequest &)
{
    return {};
}

FileDialogAnswer TestScript::saveFile(QWidget *, const FileDialogRequest &)
{
    // With no path left, the answer holds no files.
    if (m_files.isEmpty()) return {};
    return {{m_files.dequeue()}, 10};
}

void TestScript::run(TfrmMain &window)
{
    DocumentTabs &tabs = window.tabs();
    for (const QString &line : std::as_const(m_commands)) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == u"delays") {
            // For "delays 100 500" the argument is "100 500", which splits into 100 and 500.
            // toInt() makes 0 of anything that is not a number.
            window.recovery().setDelays(argument.section(u' ', 0, 0).toInt(),
                                        argument.section(u' ', 1).toInt());
        } else if (command == u"open") {
            tabs.ujBetolt(argument, 0, NewKind::Open);
        } else if (command == u"new") {
            tabs.ujBetolt(QString(), 0, NewKind::Text);
        } else if (command == u"tab") {
            tabs.page()->setCurrentIndex(argument.toInt());
        } else if (command == u"type") {
            if (Document *doc = tabs.currentDocument()) doc->replaceSelectedText(unescaped(argument));
        } else if (command == u"save") {
            window.files().aMentesExecute();
        } else if (command == u"quit") {
            // A window other than the main one (a tool window left open) must not keep the program up.
            if (window.close()) QCoreApplication::quit();
        } else {
            print(QStringLiteral("unknown command: ") + line);
        }
    }
    print(QStringLiteral("script done"));
}

} // namespace pelvo
