#include "scriptedui.h"

namespace pelvo {

Button ScriptedUi::message(QWidget *, MsgKind kind, const QString &text, Buttons buttons)
{
    messages.append({kind, text, buttons});
    if (!answers.isEmpty()) return answers.dequeue();
    ++unscripted;
    if (buttons & Cancel) return Cancel;
    if (buttons & No) return No;
    return Ok;
}

FileDialogAnswer ScriptedUi::openFiles(QWidget *, const FileDialogRequest &request)
{
    fileRequests.append(request);
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    ++unscripted;
    return {};
}

FileDialogAnswer ScriptedUi::saveFile(QWidget *, const FileDialogRequest &request)
{
    fileRequests.append(request);
    if (!fileAnswers.isEmpty()) return fileAnswers.dequeue();
    ++unscripted;
    return {};
}

std::optional<QColor> ScriptedUi::chooseColor(QWidget *, const QColor &)
{
    if (!colorAnswers.isEmpty()) return colorAnswers.dequeue();
    ++unscripted;
    return std::nullopt;
}

std::optional<QFont> ScriptedUi::chooseFont(QWidget *, const QFont &)
{
    if (!fontAnswers.isEmpty()) return fontAnswers.dequeue();
    ++unscripted;
    return std::nullopt;
}

bool ScriptedUi::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return launchResult;
}

bool ScriptedUi::startProgram(const QString &program, const QStringList &arguments)
{
    startedPrograms.append(QStringList{program} + arguments);
    return launchResult;
}

QStringList ScriptedUi::takeTexts()
{
    QStringList texts;
    for (const AskedMessage &m : messages)
        texts << m.text;
    messages.clear();
    return texts;
}

} // namespace pelvo
