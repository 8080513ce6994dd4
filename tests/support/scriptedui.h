#pragma once
// A UserInterface that answers from a script and records every question, so no test waits on a dialog.

#include "seams.h"

#include <QList>
#include <QQueue>

namespace pelvo {

struct AskedMessage
{
    MsgKind kind;
    QString text;
    Buttons buttons;
};

class ScriptedUi : public UserInterface
{
public:
    // Answers used in order; when the queue runs dry, a message gets its most cautious button
    // (Cancel, No, Ok) and a file dialog counts as cancelled. Every such fallback is counted.
    QQueue<Button> answers;
    QQueue<FileDialogAnswer> fileAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<QFont>> fontAnswers;

    QList<AskedMessage> messages;
    QList<FileDialogRequest> fileRequests;
    QList<QUrl> openedUrls;
    QList<QStringList> startedPrograms; // program first, then its arguments
    bool launchResult = true;
    int unscripted = 0;

    Button message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons) override;
    FileDialogAnswer openFiles(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;

    // The texts asked so far, and forget them.
    QStringList takeTexts();
};

} // namespace pelvo
