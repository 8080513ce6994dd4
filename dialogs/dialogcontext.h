#pragma once
// What the dialog window and its pages may use of the program around them.
//
// The dialogs library sits below the application: a page never sees the main window, the document tabs
// or the insertion commands. It reads the current document and writes into it through this interface,
// which the dialog window owns and the application implements with a thin adapter. So a page can be
// built and tried without the main window, and a change in how the application inserts text or keeps
// its tabs never reaches the pages. The calls are worded in the pages' terms; "the current document" is
// the document on the active tab.

#include "insertion.h"
#include "programaddresses.h"
#include "seams.h"
#include "settingsrecord.h"

#include <QString>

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
    // The current document's type code (TypeHtml ...); 0 without a document.
    virtual int documentType() const = 0;
    virtual bool hasSelection() const = 0;
    virtual QString selectedText() const = 0;
    // Removes the current document's selection; the caret stays at its start.
    virtual void dropSelection() = 0;

    // The attributes of the old tag that the dialog does not handle; the next kodBeszur writes them back.
    virtual void setTagMaradek(const QString &remainder) = 0;
    // The insertion primitive: replaces the insertion target's selection with the code, or inserts it at
    // the caret (HTML documents only) and moves the caret back.
    virtual void kodBeszur(const Insertion &code) = 0;
    // Writes the code at the caret of the current document whatever its type and moves the caret back;
    // the tag remainder is dropped.
    virtual void insertAtCaret(const Insertion &code) = 0;

    // The dialog window was shown: remember the active tab, so that closing can come back to it.
    virtual void rememberFocus() = 0;
    // The dialog window closed: the main window comes to the front with the remembered tab active and
    // the focus in its editor.
    virtual void restoreFocus() = 0;
};

} // namespace pelvo
