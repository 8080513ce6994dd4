#pragma once
// The dialog window: one window for every tag dialog, wizard and small settings page. It only navigates:
// each panel is a page class in its own files; the host shows one page at a time over the main window,
// keeps the state the pages share and handles the keys every page has in common. What it and its pages
// need of the program comes through the DialogContext it owns.

#include "dialogcontext.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

class QHBoxLayout;
class QStackedWidget;

namespace pelvo {

class FontPage;
class TfBeker;

// A page of the window built the first time it is asked for: a session opens few of the dialogs, and
// start-up should not pay for building them all.
template <class Page> class LazyPage
{
public:
    // Called where Page is complete; the getters also work where it is only declared.
    template <class Host>
    LazyPage(Host &host, std::function<Page *(std::type_identity_t<Host> &)> make)
        : m_make([&host, make = std::move(make)] {
              Page *page = make(host);
              host.addPage(page);
              return page;
          })
    {
    }

    Page *get() const
    {
        if (!m_page) m_page = m_make();
        return m_page;
    }
    Page *operator->() const { return get(); }
    Page &operator*() const { return *get(); }

private:
    std::function<Page *()> m_make;
    mutable Page *m_page = nullptr;
};

// One panel of the dialog window.
class BekerPage : public QWidget
{
    Q_OBJECT
public:
    explicit BekerPage(TfBeker *host);

    TfBeker &host() const { return *m_host; }
    // The program around the window: settings, questions, the current document, insertion.
    DialogContext &context() const;

    // The window caption for the page's current mode.
    virtual QString caption() const = 0;
    // The window size the opener sets; the host grows it where the page's texts need more room.
    virtual QSize initialSize() const = 0;
    // The anchor of the page's place in the help page (F1).
    virtual int helpNumber() const = 0;
    // A tag dialog opened on an old tag: the host then carries the tag's unknown attributes over.
    virtual bool modifyMode() const { return false; }
    // The page's part of showing the window, before the focus is set.
    virtual void prepareShow() {}
    virtual void focusFirst() = 0;
    // The confirm control's handler (also Enter).
    virtual void confirm() = 0;
    // Whether Enter with the focus on `focus` confirms; false leaves the key to the control (a new line
    // in a memo).
    virtual bool enterConfirms(const QWidget *focus) const;
    // After the window closed: reset what must not survive to the next opening.
    virtual void closed() {}
    // "Mégse": the host's cancel (the selection dropped, the window closed).
    virtual void cancel();

protected:
    // The confirm button and "Mégse" at the bottom right, named as the forms name them: the first runs
    // confirm(), the other cancel().
    QHBoxLayout *buttonRow(const QString &caption, const char *confirmName,
                           const char *cancelName = "Panel17");

private:
    TfBeker *m_host;
};

class TfBeker : public QWidget
{
    Q_OBJECT
public:
    // The window stands over the context's main window.
    explicit TfBeker(std::unique_ptr<DialogContext> context);
    ~TfBeker() override;

    DialogContext &context() const { return *m_context; }
    FontPage &fontPage() const;

    // Shows a page that its opener has filled: caption, size, window-modal over the main window.
    void open(BekerPage *page);
    // The page shown, or null while the window is hidden.
    BekerPage *currentPage() const;
    // The help anchor of the shown page; 0 while hidden.
    int helpNumber() const { return m_helpNumber; }

    // Closes the window (the confirm handlers call this before inserting).
    void closeDialog();
    // "Mégse": close, then drop the active editor's selection.
    void cancelDialog();
    // F1: the wizards' help page at this page's anchor, in a help tab of the main window.
    void showHelp();
    // The program's home page in the desktop's browser.
    void openHomePage();

    // A question asked while the window is shown, so the box stands over it.
    Button ask(MsgKind kind, const QString &text, Buttons buttons);

    // The literal texts of the attributes the tag reader recognised in the post-edited tag.
    QStringList attributumSzovegek;
    // A preview page written by a wizard or the body dialog; deleted when the window closes.
    QString tempPreviewPath;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

public:
    // Takes a page into the window (each dialog's controller creates its own pages).
    void addPage(BekerPage *page);

private:
    void formShow();
    void formClose();
    void deleteTempPreview();
    void moveBelowDocumentArea();
    // Centres a window of `size` over the main window, kept within the available area of its screen.
    void moveOverMainWindow(QSize size);
    bool handleKey(QWidget *receiver, QKeyEvent *event);

    std::unique_ptr<DialogContext> m_context;
    QStackedWidget *m_stack;
    LazyPage<FontPage> m_fontPage;
    int m_helpNumber = 0;
    bool m_closing = false;
};

} // namespace pelvo
