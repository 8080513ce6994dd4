#pragma once
// The driver of the tests that run the real program and kill it. It is compiled only into the tests' build
// of the window module (with app/main.cpp, under PELVO_TEST_SCRIPT): when the environment variable
// PELVO_TEST_SCRIPT names a script file, main() answers the program's questions from that script and runs
// its commands once start-up is over. The shipped module holds none of this.
//
// One command a line: "answer igen|nem|ok|megse" and "file PATH" (a save dialog's answer) queue answers
// before start-up; "delays PAUSE LONGEST" (ms, recovery timing), "open PATH", "new" (an empty document),
// "tab N", "type TEXT" (\n, \t and \\ escaped), "save" and "quit" act in order afterwards. Every question
// is printed as "question: TEXT" (line breaks as \n), and "script done" when the commands are through.

#include "seams.h"

#include <QQueue>
#include <QStringList>

namespace pelvo {

class TfrmMain;

class TestScript : public QtUserInterface
{
public:
    explicit TestScript(const QString &path);

    Button message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons) override;
    FileDialogAnswer openFiles(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(QWidget *parent, const FileDialogRequest &request) override;

    void run(TfrmMain &window);

private:
    QQueue<Button> m_answers;
    QQueue<QString> m_files;
    QStringList m_commands;
};

} // namespace pelvo
