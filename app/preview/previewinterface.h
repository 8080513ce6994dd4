#pragma once
// The interface of the preview module: a browser view that the program loads on the first test view.
// The module links Qt WebEngine; the program itself does not, so it starts without the engine's cost.
// Nothing here needs moc: the program and the module share only these abstract classes.

#include <QString>
#include <QVariant>
#include <QtPlugin>
#include <functional>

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

class PreviewFactory
{
public:
    virtual ~PreviewFactory() = default;
    virtual PreviewView *createView(QWidget *parent) = 0;
};

} // namespace pelvo

#define PelvoPreviewFactory_iid "hu.pelvo.PreviewFactory/1"
Q_DECLARE_INTERFACE(pelvo::PreviewFactory, PelvoPreviewFactory_iid)
