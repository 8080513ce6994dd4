#pragma once
// What the dialog window and its pages may use of the program around them.
//
// The dialogs library sits below the application: a page never sees the main window, the document tabs
// or the insertion commands. It reads the current document and writes into it through this interface,
// which the dialog window owns and the application implements with a thin adapter. So a page can be
// built and tried without the main window, and a change in how the application inserts text or keeps
// its tabs never reaches the pages. The calls are worded in the pages' terms; "the current document" is
// the document on the active tab.

#include "feedbackmail.h"
#include "insertion.h"
#include "programaddresses.h"
#include "seams.h"
#include "settingsrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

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
    // The selection of the insertion target (the table's cell editor when it had the focus last).
    virtual QString insertionTargetSelection() const = 0;
    // The current document's folder, ending in '/' (the websites folder for an unnamed document).
    virtual QString documentFolder() const = 0;
    // Hands the current document's whole text (the editor's UTF-8) to `convert`; what it returns replaces
    // the text as one undoable step, nullopt leaves the document as it is. False when nothing changed.
    using WholeTextConversion = std::function<std::optional<QByteArray>(QByteArrayView utf8)>;
    virtual bool convertWholeDocument(const WholeTextConversion &convert) = 0;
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

    // Another tab than the active one holds this file.
    virtual bool bevanToltve(const QString &path) const = 0;
    // Some tab holds this file with changes not yet saved.
    virtual bool hasUnsavedChanges(const QString &path) const = 0;
    // A page a wizard has just written, opened in a tab as an HTML document; `forFurtherWriting` adds the
    // empty body line and puts the caret on it. A tab that still shows the file's old text is replaced.
    virtual void openWrittenPage(const QString &path, bool forFurtherWriting) = 0;
    // Where the feedback forms' mail goes (the settings file).
    virtual FeedbackSettings feedbackSettings() const = 0;
    // A feedback mail was sent: its reply address is offered next time, also after a restart.
    virtual void rememberReplyAddress(const QString &address) = 0;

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
