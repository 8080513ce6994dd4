#pragma once
// What the dialog window and every one of its pages may use of the program around them.
//
// The dialogs library sits below the application: a page never sees the main window, the document tabs
// or the insertion commands. It reads the current document and writes into it through this interface,
// which the dialog window owns and the application implements with a thin adapter. So a page can be
// built and tried without the main window, and a change in how the application inserts text or keeps
// its tabs never reaches the pages. The calls are worded in the pages' terms; "the current document" is
// the document on the active tab. What only one feature needs (the wizards' written pages, the feedback
// mail, the accent conversion) comes through that feature's own host from its controller, not from here.

#include "insertion.h"
#include "programaddresses.h"
#include "seams.h"
#include "settingsrecord.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace pelvo {

class DialogContext
{
public:
    virtual ~DialogContext() = default;

    // The window the dialog window stands over and is centred on.
    virtual QWidget *mainWindow() const = 0;
    // Every question and launched program goes through this seam.
    virtual UserInterface &ui() const = 0;
    // A question while the dialog window is hidden, asked over the main window.
    virtual Button ask(MsgKind kind, const QString &text, Buttons buttons) = 0;
    virtual const SettingsRecord &settings() const = 0;
    // The program's home page, the feedback mail addresses and the image search site.
    virtual const ProgramAddresses &addresses() const = 0;
    // The program's data folder, ending in '/'.
    virtual QString dataFolder() const = 0;
    // "Figyelmeztető ablakok megjelenítése": warnings and confirmations are shown.
    bool warningsOn() const { return settings().option(Option::Warnings) == 1; }

    virtual bool hasDocument() const = 0;
    virtual bool hasSelection() const = 0;
    virtual QString selectedText() const = 0;
    // Removes the current document's selection; the caret stays at its start.
    virtual void dropSelection() = 0;

    // The attributes of the old tag that the dialog does not handle; the next kodBeszur writes them back.
    virtual void setTagMaradek(const QString &remainder) = 0;
    // The insertion primitive: replaces the insertion target's selection with the code, or inserts it at
    // the caret (HTML documents only) and moves the caret back.
    virtual void kodBeszur(const Insertion &code) = 0;

    // Shows a help page in a tab of the main window (F1 opens the wizards' page at a dialog's anchor).
    virtual void showHelpPage(const QUrl &address) = 0;
    // "A program honlapja": the home page, or the built-in "A programról" page while none is set.
    virtual void showHomePage() = 0;

    // The dialog window was shown: remember the active tab, so that closing can come back to it.
    virtual void rememberFocus() = 0;
    // The dialog window closed: the main window comes to the front with the remembered tab active and
    // the focus in its editor.
    virtual void restoreFocus() = 0;
};

} // namespace pelvo
