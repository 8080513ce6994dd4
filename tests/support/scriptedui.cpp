/*
 * Stands in for the user: each request from the program is answered from the front of a queue the
 * test filled beforehand, and questions, file dialogs, font choosers and launches are also
 * recorded for the test to inspect. An empty queue goes through failUnscripted(), which fails the
 * test, after which the caller still returns a harmless answer. At the end verifyAllAnswered()
 * catches the opposite case, answers that nothing asked for.
 */
#include "scriptedui.h"

#include <QTest>

namespace pelvo {

namespace {

// Buttons is a set of bits, so one function names both a single answer and a whole offer, as in
// "Yes|No".
QString buttonNames(Buttons buttons)
{
    QStringList names;
    if (buttons & Ok) names << QStringLiteral("Ok");
    if (buttons & Yes) names << QStringLiteral("Yes");
    if (buttons & No) names << QStringLiteral("No");
    if (buttons & Cancel) names << QStringLiteral("Cancel");
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char('|'));
}

QString describe(const FileDialogAnswer &a)
{
    return a.files.isEmpty() ? QStringLiteral("file dialog: cancelled")
                             : QStringLiteral("file dialog: %1 (filter %2)")
                                   .arg(a.files.join(QStringLiteral(", ")))
                                   .arg(a.filterIndex);
}

} // namespace

ScriptedUi::~ScriptedUi()
{
    if (!QTest::currentTestFailed()) verifyAllAnswered();
}

// qFail() records the failure and returns, so callers must still produce an answer. The position
// reported is this file's, which is why the text has to identify the request.
void ScriptedUi::failUnscripted(const QString &what)
{
    QTest::qFail(qPrintable(QStringLiteral("unscripted %1").arg(what)), __FILE__, __LINE__);
}

Button ScriptedUi::message(QWidget *, MsgKind kind, const QString &text, Buttons buttons)
{
    // Recorded before anything is decided, so notices and unscripted questions appear in the list
    // too. The test below clears the lowest set bit: binary 100 & 011 is 0, one button, while 110
    // & 101 leaves 100, a real choice.
    messages.append({kind, text, buttons});
    // One button (or none) leaves nothing to choose: a notice takes no scripted answer.
    if ((buttons & (buttons - 1)) == 0) return buttons ? Button(buttons) : Ok;
    if (!answers.isEmpty()) {
        // The answer is used up and returned even when it was not offered; the failure is only
        // recorded.
        const Button answer = answers.dequeue();
        if (!(buttons & answer))
            QTest::qFail(qPrintable(QStringLiteral("scripted answer %1 to a question offering %2: «%3»")
                                        .arg(buttonNames(answer), buttonNames(buttons), text)),
                         __FILE__, __LINE__);
        return answer;
    }
    failUnscripted(QStringLiteral("question (%1): «%2»").arg(buttonNames(buttons), text));
    // Yes is never the fallback: a question offering Yes and No gets No.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

FileDialogAnswer ScriptedUi::openFiles(QWidget *, const FileDialogRequest &request)
{
    // Open, save and folder dialogs share one queue, so their answers must be queued in the order
    // the dialogs appear, whatever their kind.
    fileRequests.append(request);
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    failUnscripted(QStringLiteral("open dialog: «%1»").arg(request.caption));
    return {};
}

FileDialogAnswer ScriptedUi::saveFile(QWidget *, const FileDialogRequest &request)
{
    fileRequests.append(request);
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    failUnscripted(QStringLiteral("save dialog: «%1»").arg(request.caption));
    return {};
}

FileDialogAnswer ScriptedUi::chooseFolder(QWidget *, const FileDialogRequest &request)
{
    fileRequests.append(request);
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    failUnscripted(QStringLiteral("folder dialog: «%1»").arg(request.caption));
    return {};
}

std::optional<QColor> ScriptedUi::chooseColor(QWidget *, const QColor &initial)
{
    // A queued nullopt is a scripted cancel. It returns the same value as the fallback below but
    // does not fail the test.
    if (!colorAnswers.isEmpty()) return colorAnswers.dequeue();
    failUnscripted(QStringLiteral("colour chooser (starting at %1)").arg(initial.name()));
    return std::nullopt;
}

std::optional<QFont> ScriptedUi::chooseFont(QWidget *, const QFont &initial)
{
    fontRequests.append(initial);
    if (!fontAnswers.isEmpty()) return fontAnswers.dequeue();
    failUnscripted(QStringLiteral("font chooser (starting at %1)").arg(initial.family()));
    return std::nullopt;
}

bool ScriptedUi::openUrl(const QUrl &url)
{
    // Nothing is launched; the caller gets launchResult, which a test sets to false to play a
    // failed launch.
    openedUrls.append(url);
    return launchResult;
}

bool ScriptedUi::startProgram(const QString &program, const QStringList &arguments)
{
    startedPrograms.append(QStringList{program} + arguments);
    return launchResult;
}

// Clears the whole records, kinds and buttons included, so those must be checked before this call.
QStringList ScriptedUi::takeTexts()
{
    QStringList texts;
    for (const AskedMessage &m : messages)
        texts << m.text;
    messages.clear();
    return texts;
}

// Lists the leftovers queue by queue, not in the order the test added them.
QStringList ScriptedUi::unusedAnswers() const
{
    QStringList left;
    for (Button b : answers)
        left << QStringLiteral("answer: %1").arg(buttonNames(b));
    for (const FileDialogAnswer &a : fileAnswers)
        left << describe(a);
    for (const std::optional<QColor> &c : colorAnswers)
        left << QStringLiteral("colour: %1").arg(c ? c->name() : QStringLiteral("cancelled"));
    for (const std::optional<QFont> &f : fontAnswers)
        left << QStringLiteral("font: %1").arg(f ? f->family() : QStringLiteral("cancelled"));
    return left;
}

void ScriptedUi::verifyAllAnswered()
{
    const QStringList left = unusedAnswers();
    if (left.isEmpty()) return;
    // The list is built before the queues are emptied, and they are emptied before failing, so a
    // later call, such as the destructor's, does not report the same answers again.
    answers.clear();
    fileAnswers.clear();
    colorAnswers.clear();
    fontAnswers.clear();
    QTest::qFail(
        qPrintable(
            QStringLiteral("scripted answers never asked for: %1").arg(left.join(QStringLiteral("; ")))),
        __FILE__, __LINE__);
}

} // namespace pelvo
