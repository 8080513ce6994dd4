#pragma once
// The interface of the preview module: a browser view that the program loads on the first test view.
// The module links Qt WebEngine; the program itself does not, so it starts without the engine's cost.
// Nothing here needs moc: the program and the module share only these abstract classes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>
#include <functional>
#include <optional>

class QUrl;
class QWidget;

namespace pelvo {

class PreviewView
{
public:
    virtual ~PreviewView() = default;
    // The widget to place on a tab. It owns this object: deleting the widget ends the view.
    virtual QWidget *widget() = 0;
    // Starts loading a local file or any address; `loaded` runs after each completed navigation (also
    // pages reached through links), with false when the page failed to load.
    virtual void load(const QUrl &url) = 0;
    virtual void setLoadFinishedHandler(std::function<void(bool ok)> loaded) = 0;
    // Gives the input focus to the loaded document.
    virtual void focusPage() = 0;
    // Runs a script in the loaded page; `result` gets its value (tests read the page through this).
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
};

// The live preview: the editor's unsaved text shown as a page, served from memory under the document's
// own path so that its relative pictures, style sheets and scripts load from disk beside it. Only files
// inside the given root folders are served; the unsaved text of other open documents comes first.
class LivePreviewView
{
public:
    virtual ~LivePreviewView() = default;
    // The widget to place in the pane. It owns this object: deleting the widget ends the view.
    virtual QWidget *widget() = 0;
    // Loads `html` as the page at `path` (absolute; the file need not exist).
    virtual void showPage(const QString &path, const QString &html, const QStringList &roots) = 0;
    // The same page with new text: only the changed parts of its body are replaced where possible; a
    // changed head or script reloads it, keeping the scroll position.
    virtual void updatePage(const QString &html) = 0;
    // A style sheet the page may link changed: the links to it load it again, without a reload.
    virtual void updateStyleSheet(const QString &path) = 0;
    // Where the unsaved text of open documents comes from (nullopt: read the file from disk).
    virtual void setOpenText(std::function<std::optional<QString>(const QString &path)> text) = 0;
    // Brings the element made from source line `line` (from 1) into view, when it is out of view.
    virtual void revealLine(int line) = 0;
    // Ctrl+click on an element of the page: `clicked` gets its source line (from 1).
    virtual void setLineClickedHandler(std::function<void(int line)> clicked) = 0;
    // With scripts off the page runs none of its own scripts (the preview's own still work).
    virtual void setScriptsEnabled(bool on) = 0;
    // `hung` runs with true when the page has not answered for `afterMs`, and with false once it answers
    // again. stopPage() ends the page's process and loads it again with scripts off.
    virtual void setUnresponsiveHandler(int afterMs, std::function<void(bool hung)> hung) = 0;
    virtual void stopPage() = 0;
    // Runs after each load and update has been painted (the benchmark's clock).
    virtual void setPaintedHandler(std::function<void()> painted) = 0;
    // Runs a script in the preview's own world, which sees the page's document but not its scripts'
    // variables, and works with scripts off; `result` gets its value (tests read the page through this).
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) = 0;
};

class PreviewFactory
{
public:
    virtual ~PreviewFactory() = default;
    virtual PreviewView *createView(QWidget *parent) = 0;
    virtual LivePreviewView *createLiveView(QWidget *parent) = 0;
};

} // namespace pelvo

#define PelvoPreviewFactory_iid "hu.pelvo.PreviewFactory/2"
Q_DECLARE_INTERFACE(pelvo::PreviewFactory, PelvoPreviewFactory_iid)
