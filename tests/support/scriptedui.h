#pragma once
// A UserInterface that answers from a script and records every question, so no test waits on a dialog.
//
// The script is strict: a question, file dialog or chooser the test did not script fails the running test
// function with the question's text, and answers still queued when the ScriptedUi goes away (at the end
// of the test function that owns it) fail it with a list of them.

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
    ScriptedUi() = default;
    ScriptedUi(const ScriptedUi &) = delete;
    ScriptedUi &operator=(const ScriptedUi &) = delete;
    ~ScriptedUi() override;

    // Answers used in order by questions (message boxes offering a choice of buttons); a notice with
    // only OK is recorded and closed without one. An answer a message box does not offer is a failure too.
    // When a queue is empty the question fails the test and still gets the cautious answer (Cancel, No, Ok; a
    // cancelled dialog or chooser), so the program under test carries on as a user closing it would.
    QQueue<Button> answers;
    QQueue<FileDialogAnswer> fileAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<QFont>> fontAnswers;

    QList<AskedMessage> messages;
    QList<FileDialogRequest> fileRequests;
    QList<QFont> fontRequests; // the font each font chooser started at
    QList<QUrl> openedUrls;
    QList<QStringList> startedPrograms; // program first, then its arguments
    bool launchResult = true;

    Button message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons) override;
    FileDialogAnswer openFiles(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(QWidget *parent, const FileDialogRequest &request) override;
    // Answered from fileAnswers as the file dialogs are.
    FileDialogAnswer chooseFolder(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;

    // The texts asked so far, and forget them.
    QStringList takeTexts();

    // The answers still queued, one line each; empty when every scripted answer was used.
    QStringList unusedAnswers() const;
    // Fails the running test function when answers are left, and forgets them. The destructor does this
    // unless the test has already failed (a test stopped by an earlier failure leaves answers anyway).
    void verifyAllAnswered();

private:
    void failUnscripted(const QString &what);
};

} // namespace pelvo
