#pragma once
// The live preview's browser view: the editor's text served from memory through a URL scheme of our own,
// patched in place as the text changes, with the preview's own scripts in a world the page cannot reach.

#include "previewinterface.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

class QTimer;
class QWebEngineProfile;

namespace pelvo {

class WebLiveView;

// Serves every live view of one profile: the first path segment names the view, the rest is a file path.
class LiveSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    static QByteArray scheme() { return QByteArrayLiteral("pelvo-live"); }
    // Must run before the browser engine starts (before the first profile exists).
    static void registerScheme();

    void requestStarted(QWebEngineUrlRequestJob *job) override;
    void add(const QString &token, WebLiveView *view) { m_views.insert(token, view); }
    void remove(const QString &token) { m_views.remove(token); }

private:
    QHash<QString, QPointer<WebLiveView>> m_views;
};

class WebLiveView : public QWebEngineView, public LivePreviewView
{
public:
    WebLiveView(QWebEngineProfile *profile, LiveSchemeHandler *handler, QWidget *parent);
    ~WebLiveView() override;

    QWidget *widget() override { return this; }
    void showPage(const QString &path, const QString &html, const QStringList &roots) override;
    void updatePage(const QString &html) override;
    void updateStyleSheet(const QString &path) override;
    void setOpenText(std::function<std::optional<QString>(const QString &path)> text) override
    {
        m_openText = std::move(text);
    }
    void revealLine(int line) override;
    void setLineClickedHandler(std::function<void(int line)> clicked) override
    {
        m_lineClicked = std::move(clicked);
    }
    void setScriptsEnabled(bool on) override;
    void setUnresponsiveHandler(int afterMs, std::function<void(bool hung)> hung) override;
    void stopPage() override;
    void setPaintedHandler(std::function<void()> painted) override { m_painted = std::move(painted); }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> result) override;

    // Answers one request of this view's page; `path` is the absolute file path it names.
    void serve(QWebEngineUrlRequestJob *job, const QString &path);
    // A message of the preview's own script (the page's console messages are ignored).
    void previewMessage(const QString &kind, const QString &value);
    const QString &nonce() const { return m_nonce; }

private:
    QUrl urlOf(const QString &path) const;
    void loadMain();
    void loaded(bool ok);
    void runPreviewScript(const QString &script, std::function<void(const QVariant &)> result = {});
    bool insideRoots(const QString &path) const;
    void ping();

    LiveSchemeHandler *m_handler;
    QString m_token;
    QString m_nonce;
    QString m_path;
    QString m_html;
    QStringList m_roots; // canonical, each ending in '/'
    // The text the page was built from, and whether the preview script already holds it.
    QString m_shownHtml;
    bool m_pageHoldsShown = false;
    bool m_loading = false;
    bool m_updatePending = false;
    int m_revealPending = 0;
    std::optional<int> m_restoreScroll;
    std::function<std::optional<QString>(const QString &)> m_openText;
    std::function<void(int)> m_lineClicked;
    std::function<void(bool)> m_hung;
    std::function<void()> m_painted;
    QTimer *m_pingTimer;
    int m_hungAfterMs = 3000;
    bool m_pingOut = false;
    bool m_isHung = false;
    QElapsedTimer m_pingSent;
    // Bumped when the page's process is ended, so answers of the old one are not taken for the new.
    int m_generation = 0;
};

} // namespace pelvo
