#include "documenttabs.h"

#include "document.h"
#include "listfile.h"
#include "mainwindow.h"
#include "paths.h"
#include "reopenmenu.h"
#include "tablecommands.h"
#include "textcodec.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onRightClick;
};
} // namespace

DocumentTabs::DocumentTabs(TfrmMain *main) : QObject(main), m_main(main)
{
    m_page = new QTabWidget;
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setDocumentMode(true);
    m_page->setToolTip(QStringLiteral("Kattints jobb egérgombbal az aktuális dokumetum bezárásához"));
    m_page->tabBar()->installEventFilter(new TabBarFilter(this, [this] {
        if (QAction *close = m_main->actions().find(QStringLiteral("aBezar")); close && close->isEnabled())
            close->trigger();
    }));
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
    QWidget *sheet = m_page->widget(index);
    return sheet ? sheet->findChild<Document *>() : nullptr;
}

QWidget *DocumentTabs::sheetOf(const Document *doc) const
{
    for (int i = 0; i < m_page->count(); ++i)
        if (documentAt(i) == doc) return m_page->widget(i);
    return nullptr;
}

Document *DocumentTabs::html() const
{
    return documentAt(m_page->currentIndex());
}
Document *DocumentTabs::html2() const
{
    return documentAt(m_page->count() - 1);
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

bool DocumentTabs::isUnnamedCaption(const QString &caption)
{
    const QString lower = caption.toLower();
    return lower.contains(QStringLiteral("névtelen")) && !lower.contains(QLatin1Char('.'));
}

void DocumentTabs::showTabs(bool on)
{
    m_page->setVisible(on);
    QPalette pal = m_main->palette();
    pal.setColor(QPalette::Window, on ? QColor(160, 143, 135) : QColor(Qt::black));
    m_main->setPalette(pal);
    m_main->setAutoFillBackground(true);
}

bool DocumentTabs::isProtected(const QString &path) const
{
    const QString p = path.toLower();
    const QString data = m_main->dataFolder().toLower();
    return p == data + QStringLiteral("adatok/segit.html") ||
           p.contains(data + QStringLiteral("adatok/html-pelvo.html")) ||
           p.contains(data + QStringLiteral("adatok/olvassel.html"));
}

bool DocumentTabs::bevanToltve(const QString &path) const
{
    const QString wanted = canonicalDocumentPath(path, QDir::currentPath());
    for (int i = 0; i < m_page->count(); ++i) {
        if (i == m_page->currentIndex()) continue;
        Document *doc = documentAt(i);
        if (doc && canonicalDocumentPath(doc->path(), QDir::currentPath()) == wanted) return true;
    }
    return false;
}

void DocumentTabs::pageChange()
{
    Document *doc = html();
    if (doc) {
        if (doc->isVisible()) doc->setFocus();
        toolFalse(doc->typeCode() == TypeHtml ? 3 : 2);
        change();
        m_main->setStatusPanel(3, doc->path());
    } else {
        toolFalse(1);
    }
}

void DocumentTabs::change()
{
    Document *doc = html();
    if (!doc) return;
    m_main->setStatusPanel(0, QStringLiteral("%1:%2").arg(doc->caretColumn()).arg(doc->caretLine()));
    m_main->setStatusPanel(1, doc->isModified() ? QStringLiteral("Módosult") : QString());
    m_main->setStatusPanel(2, doc->overwriteMode() ? QStringLiteral("Felülír") : QStringLiteral("Beszúr"));
    ActionRegistry &reg = m_main->actions();
    auto set = [&reg](const char *id, bool on) {
        if (QAction *a = reg.find(QLatin1String(id))) a->setEnabled(on);
    };
    set("aMentes", doc->isModified());
    set("aVissza", doc->isUndoAvailable());
    set("aMegis", doc->isRedoAvailable());
    set("aKivag", doc->hasSelectedText());
    set("aMasol", doc->hasSelectedText());
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    set("aBeilleszt", mime && mime->hasText());
}

void DocumentTabs::toolFalse(int tier)
{
    m_main->actions().toolFalse(tier);
    if (!html()) {
        for (const char *id : {"aBezar", "aMindBezar"})
            if (QAction *a = m_main->actions().find(QLatin1String(id))) a->setEnabled(true);
    } else if (html()->typeCode() == TypeXml) {
        // Comments belong to XML as much as to HTML.
        if (QAction *a = m_main->actions().find(QStringLiteral("Action28"))) a->setEnabled(true);
    }
    m_main->table().toolFalse();
}

void DocumentTabs::removeTab(int index)
{
    QWidget *sheet = m_page->widget(index);
    if (!sheet) return;
    if (m_page->count() == 1) {
        showTabs(false);
        for (int i = 0; i < 4; ++i)
            m_main->setStatusPanel(i, QString());
    }
    {
        const QSignalBlocker block(m_page);
        m_page->removeTab(index);
    }
    delete sheet;
    pageChange();
    if (m_page->count() == 0) {
        toolFalse(1);
        for (int i = 0; i < 4; ++i)
            m_main->setStatusPanel(i, QString());
    }
}

void DocumentTabs::configureAll()
{
    for (int i = 0; i < m_page->count(); ++i)
        if (Document *doc = documentAt(i)) doc->configure(m_main->settings());
}

} // namespace pelvo
