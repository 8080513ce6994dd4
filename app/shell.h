#pragma once
// What the controllers need of the main window itself: the window as dialog parent and dock host, the
// questions through the seam, the settings record, the data folder and the status bar. Controllers take
// this and the peer controllers they use; none of them sees the main window's own class.

#include "seams.h"

#include <QString>

class QMainWindow;

namespace pelvo {

struct ProgramAddresses;
struct SettingsRecord;

class Shell
{
public:
    virtual QMainWindow &mainWindow() = 0;
    virtual UserInterface &ui() const = 0;
    // A message box through the seam (answered at once in the no-questions benchmark mode).
    virtual Button ask(MsgKind kind, const QString &text, Buttons buttons) = 0;
    // The run time's input/output error box.
    virtual void showIoError(const QString &detail) = 0;
    virtual SettingsRecord &settings() = 0;
    virtual const SettingsRecord &settings() const = 0;
    // The home page, feedback mail and image search addresses of Adatok/html-pelvo.ini.
    virtual const ProgramAddresses &addresses() const = 0;
    // Ends with a separator.
    virtual const QString &dataFolder() const = 0;
    // Status bar panels 0..3.
    virtual void setStatusPanel(int panel, const QString &text) = 0;

protected:
    ~Shell() = default;
};

} // namespace pelvo
