/*
 * Keeps a browser pane in step with the current document. sync() runs after each tier change and
 * each use of the action; it compares the document's type with the saved list of types and hides
 * the pane, leaves it alone or calls show(), which makes the view on first need and loads the
 * page. Edits and caret moves arrive through watch() and wait in single-shot timers, so a burst of
 * them costs one call to the view. m_shown decides which document those calls serve, and it is
 * null while the pane is hidden or shows the notice.
 */
#include "livepreview.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "livepreviewmarkup.h"
#include "paths.h"
#include "previewinterface.h"
#include "previewmodule.h"
#include "programoptions.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pelvo {

namespace {
// Typing pauses this long before the page is updated.
constexpr int UpdateDelayMs = 100;
} // namespace

// The pane starts without a parent; wrap() hands it to the splitter. The bar and the notice are
// made inside it, so m_pane has to stay declared before them.
LivePreview::LivePreview(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, PreviewModule &module,
                         ProgramOptions &options)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_module(module), m_options(options),
      m_pane(new QWidget), m_hungBar(new QWidget(m_pane)), m_notice(new QLabel(m_pane)),
      m_updateTimer(new QTimer(this)), m_revealTimer(new QTimer(this)), m_styleTimer(new QTimer(this))
{
    m_action = actions.add({"aEloElonezet", "Élő elő&nézet", "Kinézet", QKeySequence(Qt::CTRL | Qt::Key_F9),
                            Tier::AnyDocument,
                            "Ctrl+F9 - Élő előnézet: az oldal a dokumentum mellett, gépelés közben "
                            "frissítve, mentés nélkül"},
                           [this] { aEloElonezetExecute(); });
    m_action->setCheckable(true);
    // Every tier change unchecks the actions: the pane's state is set again for the current document.
    connect(&actions, &ActionRegistry::tierApplied, this, [this] { sync(); });

    m_pane->setObjectName(QStringLiteral("pEloElonezet"));
    auto *layout = new QVBoxLayout(m_pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_hungBar->setObjectName(QStringLiteral("pEloNemValaszol"));
    // A plain child widget paints no background of its own, so without this the warning colour
    // would not show.
    m_hungBar->setAutoFillBackground(true);
    QPalette warning = m_hungBar->palette();
    warning.setColor(QPalette::Window, QColor(255, 236, 179));
    m_hungBar->setPalette(warning);
    auto *bar = new QHBoxLayout(m_hungBar);
    auto *hungText = new QLabel(QStringLiteral("Az előnézet oldala nem válaszol: valószínűleg egy szkriptje "
                                               "végtelen ciklusban fut."),
                                m_hungBar);
    hungText->setWordWrap(true);
    auto *stop = new QPushButton(QStringLiteral("Leállítás"), m_hungBar);
    stop->setObjectName(QStringLiteral("bLeallitas"));
    stop->setToolTip(QStringLiteral("Az oldal újratöltése szkriptek nélkül"));
    bar->addWidget(hungText, 1);
    bar->addWidget(stop);
    m_hungBar->hide();
    connect(stop, &QPushButton::clicked, this, [this] {
        // Hidden at once, without waiting for the view to report that the page answers again.
        m_hungBar->hide();
        if (m_view) m_view->stopPage();
    });
    layout->addWidget(m_hungBar);
    m_notice->setObjectName(QStringLiteral("lEloUzenet"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->setText(QStringLiteral("Az élő előnézet HTML oldalakat mutat."));
    layout->addWidget(m_notice, 1);
    m_pane->hide();

    for (QTimer *t : {m_updateTimer, m_revealTimer, m_styleTimer})
        t->setSingleShot(true);
    m_updateTimer->setInterval(UpdateDelayMs);
    m_styleTimer->setInterval(UpdateDelayMs);
    m_revealTimer->setInterval(30);
    connect(m_updateTimer, &QTimer::timeout, this, &LivePreview::sendUpdate);
    connect(m_revealTimer, &QTimer::timeout, this, [this] {
        if (m_view && m_shown && m_revealLine >= 0) m_view->revealLine(m_revealLine + 1);
    });
    connect(m_styleTimer, &QTimer::timeout, this, [this] {
        // The list is emptied before the view is called, so a sheet changed from now on starts a
        // new batch.
        const QStringList changed = std::exchange(m_changedStyleSheets, {});
        if (m_view && m_shown)
            for (const QString &path : changed)
                m_view->updateStyleSheet(path);
    });
    // Documents added before this connection are not followed, so this object has to exist before
    // the first one opens.
    connect(&tabs, &DocumentTabs::documentAdded, this, &LivePreview::watch);
}

LivePreview::~LivePreview()
{
    // The handlers capture this object, while the view belongs to its widget in the pane and may
    // live longer. Clearing them keeps a late call from reaching a destroyed controller.
    if (m_view) {
        m_view->setLineClickedHandler({});
        m_view->setUnresponsiveHandler(0, {});
        m_view->setOpenText({});
    }
}

// The splitter takes over both the holder and the pane. Until this has run m_splitter is null,
// which applyOptions() and showPane() allow for.
QWidget *LivePreview::wrap(QWidget *documents)
{
    m_splitter = new QSplitter;
    m_splitter->setObjectName(QStringLiteral("EloElonezetOszto"));
    m_splitter->setChildrenCollapsible(false);
    // The documents sit in a laid-out holder: the tabs are hidden while no document is open, and a splitter
    // would size them only later when they show again, after the first document has scrolled to its caret
    // in a view of no width. A layout sizes a child the moment it is shown.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(documents);
    m_splitter->addWidget(holder);
    m_splitter->addWidget(m_pane);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    applyOptions();
    return m_splitter;
}

void LivePreview::applyOptions()
{
    if (m_splitter) m_splitter->setOrientation(m_options.livePreviewBelow ? Qt::Vertical : Qt::Horizontal);
    // With no view yet nothing is lost: ensureView() and show() read the option again.
    if (m_view) m_view->setScriptsEnabled(m_options.livePreviewScripts);
}

bool LivePreview::isOnFor(const Document *doc) const
{
    return doc && m_options.livePreviewTypes.contains(doc->typeCode());
}

void LivePreview::aEloElonezetExecute()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return;
    // The list has to change before sync(), which reads it to set both the check mark and the
    // pane.
    remember(doc->typeCode(), !isOnFor(doc));
    sync();
}

void LivePreview::remember(int typeCode, bool on)
{
    // Leaving early keeps each type from being appended twice and spares a needless write of the
    // settings.
    if (on == m_options.livePreviewTypes.contains(typeCode)) return;
    if (on)
        m_options.livePreviewTypes.append(typeCode);
    else
        m_options.livePreviewTypes.removeAll(typeCode);
    konyvtarVizsgal(m_shell.dataFolder(), QStringLiteral("Adatok"));
    const QString ini =
        SettingsRecord::textsFilePath(m_shell.dataFolder() + QStringLiteral("Adatok/beallitasok.cfg"));
    QString error;
    // A failed save is reported but not undone: the choice still holds in memory.
    if (!m_options.save(ini, &error)) m_shell.showIoError(error);
}

void LivePreview::sync()
{
    Document *doc = m_tabs.currentDocument();
    const bool on = isOnFor(doc);
    m_action->setChecked(on);
    if (!on) {
        m_pane->hide();
        // Forgetting the document makes the next switch-on load its page afresh; textChanged()
        // drops edits made while the pane is hidden.
        m_shown = nullptr;
        return;
    }
    // A tier change can leave the same document current; loading it again would lose the page's
    // state.
    if (doc == m_shown) return;
    // A style sheet keeps the page in view, so that its edits show there.
    if (doc->typeCode() == TypeCss && m_shown && m_view) {
        showPane();
        return;
    }
    show(doc);
}

void LivePreview::show(Document *doc)
{
    if (doc->typeCode() != TypeHtml) {
        m_shown = nullptr;
        m_notice->show();
        if (m_view) m_view->widget()->hide();
        m_hungBar->hide();
        showPane();
        return;
    }
    if (!ensureView()) {
        // Not retried on every tab change: the box has said why; the action switches it on again.
        m_options.livePreviewTypes.removeAll(doc->typeCode());
        // The type was taken off the list in memory without a save, unlike in remember().
        m_action->setChecked(false);
        m_pane->hide();
        return;
    }
    m_shown = doc;
    m_notice->hide();
    m_hungBar->hide();
    m_view->widget()->show();
    showPane();
    // A page stopped for looping has its scripts off until another page is shown.
    m_view->setScriptsEnabled(m_options.livePreviewScripts);
    m_view->showPage(pagePath(doc), markSourceLines(doc->text()), roots(doc));
    m_revealLine = -1;
    int line = 0, index = 0;
    doc->getCursorPosition(&line, &index);
    if (line > 0) {
        m_revealLine = line;
        m_view->revealLine(line + 1);
    }
}

void LivePreview::showPane()
{
    // isHidden() asks whether the pane itself was hidden, so a pane that is on inside a window not
    // yet shown does not count as hidden.
    if (!m_pane->isHidden()) return;
    m_pane->show();
    // Shown for the first time (or squeezed away): half of the room.
    if (m_splitter && m_splitter->sizes().value(1) < 50) {
        const int room =
            m_splitter->orientation() == Qt::Horizontal ? m_splitter->width() : m_splitter->height();
        // The documents get the odd pixel: a room of 1001 is split into 501 and 500.
        m_splitter->setSizes({room - room / 2, room / 2});
    }
}

bool LivePreview::ensureView()
{
    if (m_view) return true;
    PreviewModule::Failure failure;
    QString reason;
    // factory() sets the failure before anything else, so the variable needs no starting value.
    PreviewFactory *f = m_module.factory(&failure, &reason);
    if (failure == PreviewModule::Failure::SandboxAsRoot) {
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("Az élő előnézet rendszergazdaként (root) nem indítható, mert a "
                                   "böngészőmotor biztonsági elkülönítése (sandbox) így nem működik.\r\n\r\n"
                                   "Indítsd a programot a saját felhasználóddal, vagy kapcsold ki az "
                                   "elkülönítést a QTWEBENGINE_DISABLE_SANDBOX=1 környezeti változóval."),
                    Ok);
    } else if (failure == PreviewModule::Failure::NotLoadable) {
        m_shell.ask(MsgKind::Error,
                    QStringLiteral("Az élő előnézet nem jeleníthető meg, mert a böngészőmodul nem tölthető "
                                   "be:\r\n") +
                        QDir::toNativeSeparators(m_module.path()) + QStringLiteral("\r\n\r\n") + reason,
                    Ok);
    }
    if (!f) return false;
    m_view = f->createLiveView(m_pane);
    QWidget *w = m_view->widget();
    w->setObjectName(QStringLiteral("EloElonezet"));
    w->setStatusTip(QStringLiteral("Élő előnézet: Ctrl+kattintás az oldalon a forrás sorára visz"));
    m_pane->layout()->addWidget(w);
    static_cast<QVBoxLayout *>(m_pane->layout())->setStretchFactor(w, 1);
    // The view dies with its widget. Dropping the pointer turns the null checks elsewhere into the
    // guard, and the next ensureView() makes a new view.
    connect(w, &QObject::destroyed, this, [this] { m_view = nullptr; });
    m_view->setScriptsEnabled(m_options.livePreviewScripts);
    m_view->setLineClickedHandler([this](int line) {
        // Read at the time of the click, since the shown document may have changed or closed after
        // the handler was set.
        Document *doc = m_shown;
        if (!doc || line < 1) return;
        doc->setCursorPosition(line - 1, 0);
        doc->ensureLineVisible(line - 1);
        doc->setFocus(Qt::MouseFocusReason);
    });
    // The time limit is handed over just here, so setUnresponsiveAfter() has to be called before
    // the view is made.
    m_view->setUnresponsiveHandler(m_unresponsiveMs, [this](bool hung) { m_hungBar->setVisible(hung); });
    // The unsaved text of an open document is what the page gets for its file.
    m_view->setOpenText([this](const QString &path) -> std::optional<QString> {
        for (int index : m_tabs.tabsHolding(path)) {
            Document *doc = m_tabs.documentAt(index);
            if (doc && doc->isModified()) return doc->text();
        }
        // An open document without unsaved edits ends here too: its file on disk holds the same
        // text.
        return std::nullopt;
    });
    return true;
}

void LivePreview::watch(Document *doc)
{
    // The connections end when either the document or this object is destroyed, so the captured
    // pointer is not used after the document is gone.
    connect(doc, &QsciScintilla::textChanged, this, [this, doc] { textChanged(doc); });
    connect(doc, &QsciScintilla::cursorPositionChanged, this, [this, doc](int line, int) {
        // Moves within one line are ignored, as the page is followed by line.
        if (doc != m_shown || line == m_revealLine) return;
        m_revealLine = line;
        m_revealTimer->start();
    });
}

void LivePreview::textChanged(Document *doc)
{
    if (!m_view || m_pane->isHidden()) return;
    if (doc == m_shown) {
        // Starting a running timer restarts it: keys at 0, 60 and 120 ms give one update at about
        // 220 ms.
        m_updateTimer->start();
    } else if (doc->typeCode() == TypeCss && !doc->path().isEmpty()) {
        // A sheet edited several times within the delay is listed once. One without a path is left
        // out above, since no page could link it.
        if (!m_changedStyleSheets.contains(doc->path())) m_changedStyleSheets << doc->path();
        m_styleTimer->start();
    }
}

void LivePreview::sendUpdate()
{
    // The text is read when the timer fires, so it belongs to the document shown now, even if
    // another one started the timer.
    if (m_view && m_shown) m_view->updatePage(markSourceLines(m_shown->text()));
}

QString LivePreview::pagePath(const Document *doc) const
{
    const QString folder = htmlUt(true, doc->path(), m_shell.dataFolder());
    // An unnamed document stands in the websites folder, as its first save would put it.
    if (QFileInfo(doc->path()).isAbsolute() &&
        QDir::cleanPath(QFileInfo(doc->path()).absolutePath() + QLatin1Char('/')) == QDir::cleanPath(folder))
        return doc->path();
    return folder + QStringLiteral("nevtelen.html");
}

QStringList LivePreview::roots(const Document *doc) const
{
    const QString folder = QDir::cleanPath(htmlUt(true, doc->path(), m_shell.dataFolder()));
    QStringList result{folder};
    // A page in a website's subfolder may link anything of its website.
    const QString websites = QDir::cleanPath(m_shell.dataFolder() + QStringLiteral("Webhelyek"));
    // The added slash keeps a sibling such as "Webhelyek2" from matching. For
    // "Webhelyek/shop/pages/en" the rest is "shop/pages/en", its first section is "shop", and
    // "Webhelyek/shop" becomes the second root.
    if (folder.startsWith(websites + QLatin1Char('/'))) {
        const QString rest = folder.mid(websites.size() + 1);
        result << websites + QLatin1Char('/') + rest.section(QLatin1Char('/'), 0, 0);
    }
    return result;
}

} // namespace pelvo
