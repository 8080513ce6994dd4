#include "webpreview.h"

#include <QWebEnginePage>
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
    // The engine renders through a shared OpenGL context that it normally makes before the application
    // object exists. Loaded later, as this module is, it must be asked to make it now, before its first
    // view (Qt warns that this is late; no OpenGL window exists yet, so nothing needs the context before).
    QtWebEngineQuick::initialize();
}

PreviewView *WebPreviewFactory::createView(QWidget *parent)
{
    return new WebPreviewView(parent);
}

} // namespace pelvo
