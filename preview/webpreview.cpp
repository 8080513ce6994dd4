#include "webpreview.h"

#include "liveview.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace pelvo {

WebPreviewView::WebPreviewView(QWidget *parent) : QWebEngineView(parent)
{
    // The page is the user's own, shown from a local file: its style sheets, scripts and pictures on the
    // web load as they would in a browser opening that file.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (m_loaded) m_loaded(ok);
    });
}

void WebPreviewView::load(const QUrl &url)
{
    QWebEngineView::load(url);
}

void WebPreviewView::focusPage()
{
    setFocus(Qt::OtherFocusReason);
}

void WebPreviewView::runJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    page()->runJavaScript(script, [result = std::move(result)](const QVariant &value) {
        if (result) result(value);
    });
}

WebPreviewFactory::WebPreviewFactory()
{
    // The live preview's scheme must be known before the engine starts. The engine starts with the first
    // profile, and every profile of the program is made through this module, so registering here, when
    // the module is loaded, is early enough and costs the program's start-up nothing.
    LiveSchemeHandler::registerScheme();
    // The engine renders through a shared OpenGL context that it normally makes before the application
    // object exists. Loaded later, as this module is, it must be asked to make it now, before its first
    // view (Qt warns that this is late; no OpenGL window exists yet, so nothing needs the context before).
    QtWebEngineQuick::initialize();
}

PreviewView *WebPreviewFactory::createView(QWidget *parent)
{
    return new WebPreviewView(parent);
}

LivePreviewView *WebPreviewFactory::createLiveView(QWidget *parent)
{
    if (!m_liveProfile) {
        // A profile of its own: the scheme answers only the live views, their pages never share a process
        // with the test view or help (ending a stuck page ends nothing else), and nothing is kept on disk.
        m_liveProfile = new QWebEngineProfile(this);
        m_liveHandler = new LiveSchemeHandler(this);
        m_liveProfile->installUrlSchemeHandler(LiveSchemeHandler::scheme(), m_liveHandler);
    }
    return new WebLiveView(m_liveProfile, m_liveHandler, parent);
}

} // namespace pelvo
