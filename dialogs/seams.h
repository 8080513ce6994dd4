#pragma once
// Everything the program asks the user, and every program it launches, goes through this one interface,
// so tests can answer with a script and record what was asked.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QWidget;

namespace pelvo {

enum class MsgKind
{
    Error,
    Warning,
    Information,
    Confirmation
};

enum Button : unsigned
{
    NoButton = 0,
    Ok = 1,
    Yes = 2,
    No = 4,
    Cancel = 8,
};
using Buttons = unsigned;

struct FileDialogRequest
{
    QString caption;
    QString folder;        // starting folder
    QString proposedName;  // save dialogs: the name in the name field
    QString filters;       // the program's "Text|*.a;*.b|Other|*.*" filter list
    int filterIndex = 1;   // preselected filter, from 1
    bool multiple = false; // open dialogs: several files allowed
};

struct FileDialogAnswer
{
    QStringList files;   // empty when cancelled
    int filterIndex = 1; // the filter chosen, from 1
};

class UserInterface
{
public:
    virtual ~UserInterface() = default;
    // A modal message box with the given buttons; returns the button pressed (Cancel/No/Ok when closed).
    virtual Button message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons) = 0;
    // The same box with its top left corner at `topLeft` (global), near what it asks about.
    virtual Button messageAt(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons,
                             const QPoint &topLeft)
    {
        Q_UNUSED(topLeft);
        return message(parent, kind, text, buttons);
    }
    virtual FileDialogAnswer openFiles(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual FileDialogAnswer saveFile(QWidget *parent, const FileDialogRequest &request) = 0;
    // A folder dialog (caption and starting folder of the request): the folder chosen in `files`.
    virtual FileDialogAnswer chooseFolder(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) = 0;
    // Opens a document or folder with the desktop's associated program.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program with arguments, never through a shell.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
};

// The answer of a message box closed with Escape: the most cautious button it offers (Cancel, No, OK).
Button escapeAnswer(Buttons buttons);

// The real implementation with Qt's dialogs and Hungarian buttons.
class QtUserInterface : public UserInterface
{
public:
    // Unattended, nothing is shown and nothing waits for a user: a message gets its Escape answer and a
    // file, colour or font dialog counts as cancelled. Launches still happen.
    void setUnattended(bool on) { m_unattended = on; }

    Button message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons) override;
    Button messageAt(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons,
                     const QPoint &topLeft) override;
    FileDialogAnswer openFiles(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(QWidget *parent, const FileDialogRequest &request) override;
    FileDialogAnswer chooseFolder(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;

private:
    Button showMessage(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons,
                       const QPoint *topLeft);

    bool m_unattended = false;
};

// "Text|*.a; *.b|All|*.*" -> Qt name filters "Text (*.a *.b)".
QStringList qtNameFilters(const QString &programFilters);

} // namespace pelvo
