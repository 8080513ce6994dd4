/*
 * Keeps a tab widget, its documents and what surrounds them (status panels, action tier, window
 * colour) in step. A switch of tab ends in pageChange, which applies the tier of the document
 * shown, then runs change for the caret, modified and overwrite panels and the stateChanged
 * signal. Methods that add, activate or remove a tab block the widget's signals while they work
 * and call pageChange themselves afterwards, so it runs once on a settled state. Documents are not
 * listed separately: they are found through the tab pages, and a page without one gives null,
 * which callers must expect.
 */
#include "documenttabs.h"

#include "document.h"
#include "filecheck.h"
#include "listfile.h"
#include "paths.h"
#include "reopenmenu.h"
#include "shell.h"
#include "textcodec.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvo {

namespace {
// Right click anywhere on the tab strip closes the active document.
class TabBarFilter : public QObject
{
public:
    TabBarFilter(QObject *parent, std::function<void()> onRightClick)
        : QObject(parent), m_onRightClick(std::move(onRightClick))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            m_onRightClick();
            // The press is consumed here, so the tab bar never handles it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onRightClick;
};
} // namespace

DocumentTabs::DocumentTabs(Shell &shell, ActionRegistry &actions, ReopenMenu &reopen)
    : QObject(&shell.mainWindow()), m_shell(shell), m_actions(actions), m_reopen(reopen)
{
    m_page = new QTabWidget;
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setDocumentMode(true);
    m_page->setToolTip(QStringLiteral("Kattints jobb egérgombbal az aktuális dokumetum bezárásához"));
    // The filter is a child of this object and is deleted with it.
    m_page->tabBar()->installEventFilter(new TabBarFilter(this, [this] { emit closeRequested(); }));
    connect(&reopen, &ReopenMenu::openRequested, this,
            [this](const QString &path) { ujBetolt(path, 0, NewKind::Open); });
    connect(m_page, &QTabWidget::currentChanged, this, [this] { pageChange(); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { change(); });
    showTabs(false);
}

int DocumentTabs::count() const
{
    return m_page->count();
}

Document *DocumentTabs::documentAt(int index) const
{
    // Null for an index out of range, such as the current index of -1 when there are no tabs. The
    // document is searched for inside the page, so a help page gives null too.
    QWidget *sheet = m_page->widget(index);
    return sheet ? sheet->findChild<Document *>() : nullptr;
}

QWidget *DocumentTabs::sheetOf(const Document *doc) const
{
    for (int i = 0; i < m_page->count(); ++i)
        if (documentAt(i) == doc) return m_page->widget(i);
    return nullptr;
}

Document *DocumentTabs::currentDocument() const
{
    return documentAt(m_page->currentIndex());
}

QString DocumentTabs::currentFolder() const
{
    const Document *doc = currentDocument();
    return htmlUt(doc != nullptr, doc ? doc->path() : QString(), m_shell.dataFolder());
}
QString DocumentTabs::captionAt(int index) const
{
    return m_page->tabText(index);
}

void DocumentTabs::setCaption(Document *doc, const QString &caption)
{
    for (int i = 0; i < m_page->count(); ++i)
        if (documentAt(i) == doc) m_page->setTabText(i, caption);
}

// "Névtelen 3" counts as unnamed, "névtelen.html" does not because of its dot.
bool DocumentTabs::isUnnamedCaption(const QString &caption)
{
    const QString lower = caption.toLower();
    return lower.contains(QStringLiteral("névtelen")) && !lower.contains(QLatin1Char('.'));
}

void DocumentTabs::showTabs(bool on)
{
    m_page->setVisible(on);
    QMainWindow &window = m_shell.mainWindow();
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, on ? QColor(160, 143, 135) : QColor(Qt::black));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
}

// Both sides are lower-cased, so case makes no difference. The data folder is joined without a
// separator and must therefore end in one.
bool DocumentTabs::isProtected(const QString &path) const
{
    const QString p = path.toLower();
    const QString data = m_shell.dataFolder().toLower();
    return p == data + QStringLiteral("adatok/segit.html") ||
           p.contains(data + QStringLiteral("adatok/html-pelvo.html")) ||
           p.contains(data + QStringLiteral("adatok/olvassel.html"));
}

// A PHP document gets AnyDocument, like plain text.
Tier documentTier(const Document *doc)
{
    return !doc ? Tier::NoDocument : doc->typeCode() == TypeHtml ? Tier::Html : Tier::AnyDocument;
}

QList<int> DocumentTabs::tabsHolding(const QString &path) const
{
    QList<int> tabs;
    const QString wanted = canonicalDocumentPath(path, QDir::currentPath());
    for (int i = 0; i < m_page->count(); ++i) {
        const Document *doc = documentAt(i);
        // An unnamed document has its caption as path. Without the absolute test, "Névtelen 3"
        // could be taken for a file of that name in the current directory.
        if (doc && QFileInfo(doc->path()).isAbsolute() &&
            canonicalDocumentPath(doc->path(), QDir::currentPath()) == wanted)
            tabs.append(i);
    }
    return tabs;
}

bool DocumentTabs::bevanToltve(const QString &path) const
{
    const QList<int> tabs = tabsHolding(path);
    return std::any_of(tabs.begin(), tabs.end(), [this](int i) { return i != m_page->currentIndex(); });
}

bool DocumentTabs::hasUnsavedChanges(const QString &path) const
{
    const QList<int> tabs = tabsHolding(path);
    // documentAt cannot be null here, since tabsHolding lists tabs with a document only.
    return std::any_of(tabs.begin(), tabs.end(), [this](int i) { return documentAt(i)->isModified(); });
}

// The tier goes first, so that receivers of stateChanged find it already applied. The path panel
// is filled here and not in change(), so a new path on the same tab needs this call to show.
void DocumentTabs::pageChange()
{
    Document *doc = currentDocument();
    if (doc) {
        if (doc->isVisible()) doc->setFocus();
        toolFalse(documentTier(doc));
        change();
        m_shell.setStatusPanel(3, doc->path());
    } else {
        toolFalse(Tier::NoDocument);
        // A help page has no caret, no changes and no path: the panels of the previous document would
        // describe a document that is not shown.
        if (m_page->count() > 0)
            for (int i = 0; i < 4; ++i)
                m_shell.setStatusPanel(i, QString());
    }
}

void DocumentTabs::addPageTab(QWidget *sheet, const QString &caption)
{
    {
        // The first tab added to an empty widget becomes current by itself, and setCurrentIndex
        // may switch again. The block ends with this scope, before the single pageChange.
        const QSignalBlocker block(m_page);
        m_page->addTab(sheet, caption);
        showTabs(true);
        m_page->setCurrentIndex(m_page->count() - 1);
    }
    pageChange();
}

void DocumentTabs::activate(int index)
{
    {
        const QSignalBlocker block(m_page);
        m_page->setCurrentIndex(index);
    }
    // Runs even when the tab was already active, a case in which currentChanged would not be
    // emitted.
    pageChange();
}

void DocumentTabs::change()
{
    Document *doc = currentDocument();
    if (!doc) return;
    m_shell.setStatusPanel(0, QStringLiteral("%1:%2").arg(doc->caretColumn()).arg(doc->caretLine()));
    m_shell.setStatusPanel(1, doc->isModified() ? QStringLiteral("Módosult") : QString());
    m_shell.setStatusPanel(2, doc->overwriteMode() ? QStringLiteral("Felülír") : QStringLiteral("Beszúr"));
    emit stateChanged(doc);
}

void DocumentTabs::toolFalse(Tier tier)
{
    // Each controller adjusts the actions it registered on the registry's tierApplied.
    m_actions.toolFalse(tier);
}

void DocumentTabs::removeTab(int index)
{
    QWidget *sheet = m_page->widget(index);
    if (!sheet) return;
    if (m_page->count() == 1) {
        showTabs(false);
        for (int i = 0; i < 4; ++i)
            m_shell.setStatusPanel(i, QString());
    }
    {
        const QSignalBlocker block(m_page);
        m_page->removeTab(index);
    }
    // QTabWidget::removeTab takes the page out without deleting it. Deleting it here destroys the
    // document inside as well, so pointers to that document are invalid from now on.
    delete sheet;
    pageChange();
    // With no tabs left, pageChange does not touch the panels, so they are cleared here.
    if (m_page->count() == 0) {
        toolFalse(Tier::NoDocument);
        for (int i = 0; i < 4; ++i)
            m_shell.setStatusPanel(i, QString());
    }
}

void DocumentTabs::configureAll()
{
    for (int i = 0; i < m_page->count(); ++i)
        if (Document *doc = documentAt(i)) doc->configure(m_shell.settings());
}

} // namespace pelvo
