/*
 * Declares a widget that is a web engine view and a PreviewView at once, and the Qt plugin factory
 * that hands views out through the interface. A caller gets a view from the factory, registers a
 * callback and loads a page.
 */
#pragma once
// The preview module: Qt WebEngine views for the test view, made through the PreviewFactory interface.

#include "previewinterface.h"

#include <QObject>
#include <QWebEngineView>

class QWebEngineProfile;

namespace pelvo {

class LiveSchemeHandler;

class WebPreviewView : public QWebEngineView, public PreviewView
{
public:
    explicit WebPreviewView(QWidget *parent);

    QWidget *widget() override { return this; }
    void load(const QUrl &url) override;
    void setLoadFinishedHandler(std::function<void(bool ok)> loaded) override
    {
        // Replaces the callback set before; an empty function is stored too, so test it before the
        // call.
        m_loaded = std::move(loaded);
    }
    void focusPage() override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override;

private:
    std::function<void(bool)> m_loaded;
};

class WebPreviewFactory : public QObject, public PreviewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelvoPreviewFactory_iid)
    Q_INTERFACES(pelvo::PreviewFactory)
public:
    WebPreviewFactory();
    PreviewView *createView(QWidget *parent) override;
    LivePreviewView *createLiveView(QWidget *parent) override;

private:
    QWebEngineProfile *m_liveProfile = nullptr;
    LiveSchemeHandler *m_liveHandler = nullptr;
};

} // namespace pelvo
