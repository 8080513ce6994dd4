/*
 * Shows a page whose text is held in memory and keeps it current as that text changes. A load asks
 * for a URL that carries the view's token; the scheme handler finds the view by it, and the view
 * answers with its own text, a text from the open-text callback or a file under the allowed roots.
 * Later changes go to the injected script, which patches the body or asks for a reload, whose
 * scroll position is put back after loading. Updates and reveals that come during a load wait for
 * its end. A generation counter, raised when the page changes or its process ends, lets late
 * answers be recognised and dropped.
 */
#include "liveview.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTimer>
#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace pelvo {

namespace {

// The preview's own script, in a world of its own: the page's scripts cannot see or call it, and it runs
// even when the page's scripts are off. Its messages go out through the console, marked with a key the
// page cannot read.
const char *const PreviewScript = R"JS(
(function () {
  const KEY = '@KEY@';
  const L = 'data-pelvo-line';
  const report = (kind, value) => console.log(KEY + ':' + kind + ':' + value);
  const painted = () => requestAnimationFrame(() => requestAnimationFrame(() => report('painted', '')));
  const unmarked = (text) => text.replace(/ data-pelvo-line="\d+"/g, '');
  const scriptsOf = (doc) =>
    Array.from(doc.querySelectorAll('script')).map((s) => unmarked(s.outerHTML)).join('\n');
  const sameKind = (a, b) => a.nodeType === b.nodeType && a.nodeName === b.nodeName;
  let last = null;

  // `prev` is the parsed text the live node was built from (null when unknown): where it equals the new
  // text's node, the whole subtree is left alone, so a keystroke costs about the depth of the tree.
  function morph(cur, prev, next) {
    if (prev && prev.isEqualNode(next)) return;
    if (cur.nodeType === 3 || cur.nodeType === 8) {
      if (cur.data !== next.data) cur.data = next.data;
      return;
    }
    if (cur.nodeType !== 1) return;
    for (const a of Array.from(cur.attributes))
      if (!next.hasAttribute(a.name)) cur.removeAttribute(a.name);
    for (const a of Array.from(next.attributes))
      if (cur.getAttribute(a.name) !== a.value) cur.setAttribute(a.name, a.value);
    morphChildren(cur, prev, next);
  }

  // Keeps the children both sides share at the start and the end, replaces only those between.
  function morphChildren(cur, prev, next) {
    const a = Array.from(cur.childNodes), b = Array.from(next.childNodes);
    // The page's own scripts may have changed the live children: then the old text says nothing of them.
    let p = prev ? Array.from(prev.childNodes) : null;
    if (p && (p.length !== a.length || p.some((n, i) => !sameKind(n, a[i])))) p = null;
    let start = 0;
    while (start < a.length && start < b.length && sameKind(a[start], b[start])) start++;
    let endA = a.length, endB = b.length;
    while (endA > start && endB > start && sameKind(a[endA - 1], b[endB - 1])) { endA--; endB--; }
    for (let i = 0; i < start; i++) morph(a[i], p ? p[i] : null, b[i]);
    for (let i = 0; endA + i < a.length; i++) morph(a[endA + i], p ? p[endA + i] : null, b[endB + i]);
    const before = endA < a.length ? a[endA] : null;
    for (let i = start; i < endA; i++) cur.removeChild(a[i]);
    for (let i = start; i < endB; i++) cur.insertBefore(document.importNode(b[i], true), before);
  }

  function parse(html) {
    const doc = new DOMParser().parseFromString(html, 'text/html');
    return { doc: doc, head: unmarked(doc.head.innerHTML), scripts: scriptsOf(doc) };
  }

  document.addEventListener('click', (e) => {
    if (!e.ctrlKey) return;
    let t = e.target;
    if (t && t.nodeType !== 1) t = t.parentElement;
    const el = t ? t.closest('[' + L + ']') : null;
    if (!el) return;
    e.preventDefault();
    e.stopPropagation();
    report('line', el.getAttribute(L));
  }, true);

  window.pelvoLive = {
    painted: painted,
    // 'patched', or 'reload:<scroll>' when only a reload shows the change (head or scripts changed).
    patch(html, shown, scriptsOn) {
      if (shown !== null || last === null) last = parse(shown !== null ? shown : html);
      const next = parse(html);
      const prev = last;
      const reload = next.head !== prev.head || (scriptsOn && next.scripts !== prev.scripts) ||
                     !document.body;
      last = next;
      if (reload) return 'reload:' + Math.round(window.scrollY);
      morph(document.body, prev.doc.body, next.doc.body);
      painted();
      return 'patched';
    },
    reveal(line) {
      let best = null, bestLine = -1;
      for (const el of document.querySelectorAll('body [' + L + '], body[' + L + ']')) {
        const n = parseInt(el.getAttribute(L), 10);
        if (n <= line && n >= bestLine && el.getClientRects().length > 0) { best = el; bestLine = n; }
      }
      if (!best) return -1;
      // An element taller than the view (the body, a long list) counts as in view while it covers
      // part of it: the caret on its opening line must not throw the page to its middle.
      const r = best.getBoundingClientRect(), h = window.innerHeight;
      const tall = r.height > h;
      const seen = tall ? r.bottom > 0 && r.top < h : r.top >= 0 && r.bottom <= h;
      if (!seen) best.scrollIntoView({ block: tall ? 'start' : 'center' });
      return bestLine;
    },
    refreshSheet(path) {
      let n = 0;
      for (const link of document.querySelectorAll('link[rel~="stylesheet" i]')) {
        let u;
        try { u = new URL(link.href); } catch (e) { continue; }
        if (decodeURIComponent(u.pathname) !== path) continue;
        u.search = '?pelvo-live=' + Date.now();
        link.href = u.href;
        n++;
      }
      if (n) painted();
      return n;
    },
  };
})();
)JS";

// A JavaScript string literal of `text`, in one pass (pages run to megabytes).
QString jsonString(const QString &text)
{
    // An eighth of the length is reserved on top for escapes, and two places for the quotes, so an
    // ordinary page grows the string rarely or not at all.
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        // U+2028 and U+2029 count as line ends in JavaScript before ES2019 and would break the
        // literal there, so they are escaped like a newline.
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Style sheets and other texts from the open-text callback pass through here too, so they are read
// as UTF-8 as well.
QByteArray utf8WithMark(const QString &text)
{
    // The mark wins over any character set the page declares: the text is the editor's, not the file's.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void replyWith(QWebEngineUrlRequestJob *job, const QByteArray &mime, const QByteArray &bytes)
{
    // The engine reads the buffer after this function has returned, so it cannot be a local. As a
    // child of the job it is deleted together with it.
    auto *buffer = new QBuffer(job);
    // The bytes go in before opening, since QBuffer ignores setData while it is open.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mime, buffer);
}

QByteArray mimeOf(const QString &path)
{
    // Matching by extension alone never opens the file, so it also works for a text that has no
    // file on disk yet. An unknown extension gives application/octet-stream.
    static const QMimeDatabase db;
    return db.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8();
}

// The canonical form of a path whose file may not exist yet: its folder's canonical path and its name.
QString canonicalOf(const QString &path)
{
    // canonicalFilePath is empty for a missing file, so only the folder is resolved then. If /site
    // links to /srv/site, a missing /site/new.css becomes /srv/site/new.css. With the folder
    // missing too the result is empty, which insideRoots refuses.
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

// Picks the preview script's messages out of the page's console output and hands them to the view.
class LivePage : public QWebEnginePage
{
public:
    LivePage(QWebEngineProfile *profile, WebLiveView *view) : QWebEnginePage(profile, view), m_view(view) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override
    {
        // A message reads nonce:kind:value. After the key is cut off, "line:12" splits at its
        // first colon into "line" and "12"; further colons stay in the value, and an empty kind is
        // dropped.
        const QString key = m_view->nonce() + QLatin1Char(':');
        if (!message.startsWith(key)) return;
        const QString rest = message.mid(key.size());
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon > 0) m_view->previewMessage(rest.left(colon), rest.mid(colon + 1));
    }

private:
    WebLiveView *m_view;
};

} // namespace

void LiveSchemeHandler::registerScheme()
{
    QWebEngineUrlScheme scheme(LiveSchemeHandler::scheme());
    // Path syntax: relative references resolve against the document's folder as they would for a file.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Lets requests made in CORS mode, as those for web fonts and module scripts are, reach this
    // scheme.
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void LiveSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    // Decoding turns %20 back into a space, so that the path can be used as a file name.
    const QString path = job->requestUrl().path(QUrl::FullyDecoded);
    // The search starts after the leading slash. In /t1/home/a.css it finds index 3, which gives
    // the token t1 and the file path /home/a.css with its own slash kept. A path with nothing
    // after the token has no second slash and fails as not found.
    const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
    WebLiveView *view = slash > 0 ? m_views.value(path.mid(1, slash - 1)) : nullptr;
    if (!view) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    view->serve(job, path.mid(slash));
}

WebLiveView::WebLiveView(QWebEngineProfile *profile, LiveSchemeHandler *handler, QWidget *parent)
    : QWebEngineView(parent), m_handler(handler), m_token(QUuid::createUuid().toString(QUuid::Id128)),
      m_nonce(QUuid::createUuid().toString(QUuid::Id128)), m_pingTimer(new QTimer(this))
{
    auto *page = new LivePage(profile, this);
    setPage(page);
    // The token must be known to the handler before the first load, or the page's own request
    // would find no view.
    m_handler->add(m_token, this);
    QWebEngineScript script;
    script.setName(QStringLiteral("pelvo-live"));
    // Running at document creation puts the click listener and pelvoLive in place before the
    // page's content is parsed.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The world must be the one runPreviewScript uses, as pelvoLive is visible only there.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QString::fromUtf8(PreviewScript).replace(QStringLiteral("@KEY@"), m_nonce));
    page->scripts().insert(script);
    connect(this, &QWebEngineView::loadFinished, this, &WebLiveView::loaded);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                // A page ended from outside (or by stopPage) is shown again rather than left blank.
                m_loading = false;
                // The ended process leaves its questions unanswered or answers them late; a new
                // number makes such answers void.
                ++m_generation;
                m_pingOut = false;
                // The reload waits for the event loop, so no navigation starts while the page is
                // still emitting this signal.
                QTimer::singleShot(0, this, [this] { loadMain(); });
            });
    // The timer stands still until setUnresponsiveHandler gives it an interval.
    connect(m_pingTimer, &QTimer::timeout, this, &WebLiveView::ping);
    // A question put to the page before it changed documents may never be answered: the clock starts
    // again with each navigation.
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        // The same step voids a reload request from updatePage that belongs to the document being
        // left.
        ++m_generation;
        m_pingOut = false;
    });
}

WebLiveView::~WebLiveView()
{
    // Unregistering comes first, so a request that arrives during the teardown finds no view. The
    // handler must therefore still be alive here.
    m_handler->remove(m_token);
    // The page goes before the view: its profile outlives both.
    delete page();
}

// With token t1, /home/a.html becomes pelvo-live:/t1/home/a.html. A relative img/b.png then
// resolves to /t1/home/img/b.png, so requests from the page keep the token that leads back to this
// view.
QUrl WebLiveView::urlOf(const QString &path) const
{
    QUrl url;
    url.setScheme(QString::fromLatin1(LiveSchemeHandler::scheme()));
    url.setPath(QLatin1Char('/') + m_token + QDir::fromNativeSeparators(path));
    return url;
}

// Expects a canonical path, since it compares plain text. The slash that ends each root keeps
// /srv/site/ from matching /srv/site2/a.css. Without roots nothing is inside.
bool WebLiveView::insideRoots(const QString &canonical) const
{
    if (canonical.isEmpty()) return false;
    for (const QString &root : m_roots)
        if (canonical.startsWith(root)) return true;
    return false;
}

void WebLiveView::showPage(const QString &path, const QString &html, const QStringList &roots)
{
    m_path = QDir::fromNativeSeparators(path);
    m_html = html;
    m_roots.clear();
    for (const QString &root : roots) {
        const QString canonical = QFileInfo(root).canonicalFilePath();
        // A root that does not exist must be left out: its empty path plus the slash below would
        // be "/", which admits every absolute path.
        if (canonical.isEmpty()) continue;
        m_roots << (canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/'));
    }
    // A scroll position still waiting belongs to the previous page.
    m_restoreScroll.reset();
    loadMain();
}

// Starts the one kind of load that shows the document itself. The text is not passed along: serve
// takes m_html when the request arrives, so a waiting update is already covered and its flag can
// be cleared.
void WebLiveView::loadMain()
{
    if (m_path.isEmpty()) return;
    // Set at once rather than on loadStarted, so that an update or reveal called right after this
    // waits for loaded.
    m_loading = true;
    m_updatePending = false;
    m_pageHoldsShown = false;
    load(urlOf(m_path));
}

void WebLiveView::serve(QWebEngineUrlRequestJob *job, const QString &path)
{
    // The engine has already folded "." and ".." away; one that still stands is refused outright.
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral("."))) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The document is matched by its plain path before any root check, so it needs neither a file
    // on disk nor a place inside the roots.
    if (path == m_path) {
        // Records the text that really goes out, which loaded compares with m_html to see whether
        // a newer one came meanwhile.
        m_shownHtml = m_html;
        m_pageHoldsShown = false;
        replyWith(job, QByteArrayLiteral("text/html"), utf8WithMark(m_html));
        return;
    }
    // Symbolic links are followed before the check, so none leads out of the roots.
    const QString canonical = canonicalOf(path);
    if (!insideRoots(canonical)) {
        job->fail(QFileInfo::exists(path) ? QWebEngineUrlRequestJob::RequestDenied
                                          : QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The callback is asked before the disk, so its text wins over the saved file and can stand in
    // for one that does not exist yet.
    if (m_openText) {
        if (const std::optional<QString> text = m_openText(canonical)) {
            replyWith(job, mimeOf(canonical), utf8WithMark(*text));
            return;
        }
    }
    const QFileInfo info(canonical);
    QFile file(canonical);
    // A folder is never listed: it is as missing as a file that is not there.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    replyWith(job, mimeOf(canonical), file.readAll());
}

void WebLiveView::loaded(bool ok)
{
    // A failed load goes the same way as a good one, so what was waiting is not left waiting.
    Q_UNUSED(ok);
    // Must be cleared before the calls below: with it set, revealLine and updatePage would only
    // queue their work again.
    m_loading = false;
    ++m_generation;
    m_pingOut = false;
    // The old scroll position comes back first, so that a waiting reveal has the last word on what
    // is in view.
    if (m_restoreScroll) {
        runPreviewScript(QStringLiteral("window.scrollTo(0, %1)").arg(*m_restoreScroll));
        m_restoreScroll.reset();
    }
    if (m_revealPending > 0) {
        revealLine(m_revealPending);
        m_revealPending = 0;
    }
    if (m_updatePending || m_html != m_shownHtml) {
        m_updatePending = false;
        updatePage(m_html);
    } else {
        // With nothing to patch, the script is asked for the painted message itself, since patch
        // would otherwise have sent it.
        runPreviewScript(QStringLiteral("window.pelvoLive && pelvoLive.painted()"));
    }
}

void WebLiveView::updatePage(const QString &html)
{
    // Kept before any early return, so whichever load comes next serves the newest text.
    m_html = html;
    if (m_path.isEmpty()) return;
    if (m_loading) {
        m_updatePending = true;
        return;
    }
    // A link followed in the pane: the document's own page comes back with its new text.
    if (url() != urlOf(m_path)) {
        loadMain();
        return;
    }
    const bool scripts = page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
    // The first patch after a load sends both texts, so the script can compare them; later ones
    // send null and it compares with the text it kept. The three values go into one arg call
    // because that fills the places in a single pass: chained calls would also replace a %2
    // standing in the page's own text. A page without the script answers as needing a reload to
    // the top.
    const QString script =
        QStringLiteral("window.pelvoLive ? pelvoLive.patch(%1, %2, %3) : 'reload:0'")
            .arg(jsonString(html), m_pageHoldsShown ? QStringLiteral("null") : jsonString(m_shownHtml),
                 scripts ? QStringLiteral("true") : QStringLiteral("false"));
    // Noted before the answer arrives, so another update in between compares with this text. If a
    // reload follows, serve sets both fields anew.
    m_shownHtml = html;
    m_pageHoldsShown = true;
    const int generation = m_generation;
    runPreviewScript(script, [this, generation](const QVariant &result) {
        const QString answer = result.toString();
        // An answer from an earlier document must not reload the present one, and "patched" needs
        // no further step.
        if (generation != m_generation || !answer.startsWith(QStringLiteral("reload:"))) return;
        // The prefix is 7 characters long, so "reload:340" gives 340, which loaded scrolls to once
        // the page is back.
        m_restoreScroll = answer.mid(7).toInt();
        loadMain();
    });
}

void WebLiveView::updateStyleSheet(const QString &path)
{
    if (m_loading || m_path.isEmpty()) return;
    // The script compares decoded URL paths, so it gets the whole path with the token, such as
    // /t1/srv/site/a.css, not the bare file path.
    runPreviewScript(QStringLiteral("window.pelvoLive && pelvoLive.refreshSheet(%1)")
                         .arg(jsonString(urlOf(canonicalOf(path)).path(QUrl::FullyDecoded))));
}

void WebLiveView::revealLine(int line)
{
    if (m_loading) {
        m_revealPending = line;
        return;
    }
    runPreviewScript(QStringLiteral("window.pelvoLive && pelvoLive.reveal(%1)").arg(line));
}

void WebLiveView::setScriptsEnabled(bool on)
{
    // An unchanged setting returns here, as the reload below would throw away the page's state for
    // nothing.
    if (page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled) == on) return;
    page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, on);
    loadMain();
}

void WebLiveView::setUnresponsiveHandler(int afterMs, std::function<void(bool)> hung)
{
    m_hungAfterMs = afterMs;
    m_hung = std::move(hung);
    // Checking four times per limit reports a hang soon after it is reached: 3000 ms gives a check
    // every 750 ms. The floor keeps a small limit from making the timer spin: 100 ms would give
    // 25, so 50 is used.
    m_pingTimer->start(qMax(50, afterMs / 4));
}

void WebLiveView::ping()
{
    // Only one question is out at a time. While it is unanswered, further ticks just measure how
    // long it has waited, and m_isHung makes the handler hear of a hang once.
    if (m_pingOut) {
        if (!m_isHung && m_pingSent.elapsed() >= m_hungAfterMs) {
            m_isHung = true;
            if (m_hung) m_hung(true);
        }
        return;
    }
    m_pingOut = true;
    m_pingSent.start();
    const int generation = m_generation;
    // The script's value does not matter: that an answer comes at all shows that the page still
    // runs scripts.
    runPreviewScript(QStringLiteral("1"), [this, generation](const QVariant &) {
        if (generation != m_generation) return;
        m_pingOut = false;
        // A navigation leaves this flag set, so the first answer from the new document is what
        // reports the recovery.
        if (m_isHung) {
            m_isHung = false;
            if (m_hung) m_hung(false);
        }
    });
}

void WebLiveView::stopPage()
{
    ++m_generation;
    m_pingOut = false;
    // Turned off before the page comes back, or the same script would run again. It stays off
    // until setScriptsEnabled turns it on.
    page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // A script in an endless loop never lets the page's process take another order: it is ended, and
    // the page comes back without its scripts.
#ifdef Q_OS_UNIX
    const qint64 pid = page()->renderProcessPid();
    // The test for a real process matters, since kill with pid 0 signals the caller's whole
    // process group. Ending the process raises renderProcessTerminated, whose handler reloads;
    // only without a process to end is the load started here.
    if (pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
    } else
#endif
    {
        loadMain();
    }
    // The handler hears of the end of the hang now, not at the next answered ping.
    if (m_isHung) {
        m_isHung = false;
        if (m_hung) m_hung(false);
    }
}

// Runs in the preview script's world, so the given script sees the page's document but not the
// variables of the page's own scripts.
void WebLiveView::runJavaScript(const QString &script, std::function<void(const QVariant &)> result)
{
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [result = std::move(result)](const QVariant &value) {
                              if (result) result(value);
                          });
}

void WebLiveView::runPreviewScript(const QString &script, std::function<void(const QVariant &)> result)
{
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [result = std::move(result)](const QVariant &value) {
                              // The result is optional and defaults to an empty function, and
                              // calling an empty std::function throws.
                              if (result) result(value);
                          });
}

void WebLiveView::previewMessage(const QString &kind, const QString &value)
{
    if (kind == QLatin1String("line")) {
        bool ok = false;
        const int line = value.toInt(&ok);
        // The value comes from an attribute in the document, so one that is not a number is
        // dropped.
        if (ok && m_lineClicked) m_lineClicked(line);
    } else if (kind == QLatin1String("painted")) {
        // The script sends this two animation frames after a patch, a finished load or a refreshed
        // style sheet, to let the change be drawn first.
        if (m_painted) m_painted();
    }
}

} // namespace pelvo
