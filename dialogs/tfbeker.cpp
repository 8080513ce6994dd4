#include "tfbeker.h"

#include "fontpage.h"
#include "tagreader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace pelvo {

BekerPage::BekerPage(TfBeker *host) : QWidget(host), m_host(host) {}

DialogContext &BekerPage::context() const
{
    return m_host->context();
}

bool BekerPage::enterConfirms(const QWidget *) const
{
    return true;
}

void BekerPage::cancel()
{
    m_host->cancelDialog();
}

QHBoxLayout *BekerPage::buttonRow(const QString &caption, const char *confirmName, const char *cancelName)
{
    auto *confirmButton = new QPushButton(caption, this);
    confirmButton->setObjectName(QLatin1String(confirmName));
    auto *cancelButton = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton->setObjectName(QLatin1String(cancelName));
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(confirmButton);
    row->addWidget(cancelButton);
    return row;
}

TfBeker::TfBeker(std::unique_ptr<DialogContext> context)
    : QWidget(context->mainWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_context(std::move(context)), m_fontPage(*this, [](TfBeker &host) { return new FontPage(&host); })
{
    setObjectName(QStringLiteral("fBeker"));
    // Stays above the main window and blocks it while shown, without a nested event loop.
    setWindowModality(Qt::WindowModal);
    setToolTip(QStringLiteral("Üss F1 gombot a részletesebb segítségért"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
}

FontPage &TfBeker::fontPage() const
{
    return *m_fontPage;
}

TfBeker::~TfBeker()
{
    qApp->removeEventFilter(this);
}

void TfBeker::addPage(BekerPage *page)
{
    // A hidden page must not make the window of a smaller one grow.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_stack->addWidget(page);
}

BekerPage *TfBeker::currentPage() const
{
    return isVisible() ? static_cast<BekerPage *>(m_stack->currentWidget()) : nullptr;
}

void TfBeker::open(BekerPage *page)
{
    m_stack->setCurrentWidget(page);
    setWindowTitle(page->caption());
    // The sizes were made for another platform's fonts: grow where a text would be clipped.
    const QSize size = page->initialSize().expandedTo(page->minimumSizeHint());
    setFixedSize(size);
    moveOverMainWindow(size);
    show();
    activateWindow();
    formShow();
}

void TfBeker::moveOverMainWindow(QSize size)
{
    // A window's move() places its frame.
    const QWidget *main = m_context->mainWindow();
    const QRect over = main->frameGeometry();
    const QPoint at(over.x() + over.width() / 2 - size.width() / 2,
                    over.y() + over.height() / 2 - size.height() / 2);
    // Centred over a small main window near an edge, a large page would stand partly off the screen: the
    // whole window, its frame too (the main window's frame until this one has one), stays on the screen
    // the main window is on, its title bar first where the screen is too small.
    const QScreen *screen = main->screen();
    if (!screen) {
        move(at);
        return;
    }
    const bool framed = testAttribute(Qt::WA_WState_Created) && frameGeometry() != geometry();
    const QWidget *frameOf = framed ? static_cast<const QWidget *>(this) : main;
    QRect frame(at, size + frameOf->frameGeometry().size() - frameOf->geometry().size());
    const QRect room = screen->availableGeometry();
    frame.moveLeft(qMax(room.left(), qMin(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(qMax(room.top(), qMin(frame.top(), room.bottom() + 1 - frame.height())));
    move(frame.topLeft());
}

void TfBeker::formShow()
{
    BekerPage *page = currentPage();
    // Only an old tag being modified has attributes to carry over.
    QString remainder;
    if (m_context->hasSelection() && page->modifyMode())
        remainder = tagMaradek(m_context->selectedText(), attributumSzovegek,
                               m_context->settings().option(Option::SafeTagModification) == 1);
    m_context->setTagMaradek(remainder);
    tempPreviewPath.clear();
    page->prepareShow();
    page->focusFirst();
    m_helpNumber = page->helpNumber();
    m_context->rememberFocus();
}

void TfBeker::closeDialog()
{
    if (m_closing || !isVisible()) return;
    m_closing = true;
    BekerPage *page = currentPage();
    hide();
    formClose();
    page->closed();
    m_closing = false;
}

void TfBeker::formClose()
{
    m_helpNumber = 0;
    deleteTempPreview();
    m_context->restoreFocus();
}

void TfBeker::cancelDialog()
{
    closeDialog();
    m_context->dropSelection();
}

void TfBeker::deleteTempPreview()
{
    if (!tempPreviewPath.isEmpty() && QFileInfo::exists(tempPreviewPath)) QFile::remove(tempPreviewPath);
}

void TfBeker::showHelp()
{
    const QString file = m_context->dataFolder() + QStringLiteral("Adatok/html-pelvo.html");
    if (QFileInfo::exists(file)) {
        moveBelowDocumentArea();
        QUrl url = QUrl::fromLocalFile(file);
        url.setFragment(QString::number(m_helpNumber));
        m_context->showHelpPage(url);
    } else {
        const QString text =
            QStringLiteral(
                "A programot bemutató állomány nem található!\r\n"
                "Az állománynak a következő helyen kellene lennie \"html-pelvo.html\" néven: \r\n") +
            QDir::toNativeSeparators(m_context->dataFolder() + QStringLiteral("Adatok/")) +
            QStringLiteral("\r\n\r\nAz állomány letöltéséhez ellátogatsz most a program honlapjára?");
        if (ask(MsgKind::Error, text, Yes | No) == Yes) m_context->showHomePage();
    }
    // The help tab opened behind the window; the focus stays with the dialog.
    raise();
    activateWindow();
}

void TfBeker::moveBelowDocumentArea()
{
    // The help page opens in the main window's document area: the window steps down so its top edge
    // lies at the area's bottom, as far as the screen allows.
    const auto *main = qobject_cast<const QMainWindow *>(m_context->mainWindow());
    const QWidget *area = main ? main->centralWidget() : nullptr;
    if (!area || !area->isVisible()) return;
    int top = area->mapToGlobal(QPoint(0, area->height())).y();
    if (const QScreen *screen = this->screen())
        top = qMax(screen->availableGeometry().top(),
                   qMin(top, screen->availableGeometry().bottom() - frameGeometry().height()));
    move(x(), top);
}

void TfBeker::openHomePage()
{
    m_context->ui().openUrl(QUrl(m_context->addresses().homePage));
}

Button TfBeker::ask(MsgKind kind, const QString &text, Buttons buttons)
{
    if (!isVisible()) return m_context->ask(kind, text, buttons);
    return m_context->ui().message(this, kind, text, buttons);
}

bool TfBeker::handleKey(QWidget *receiver, QKeyEvent *event)
{
    BekerPage *page = currentPage();
    if (!page) return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        deleteTempPreview();
        cancelDialog();
        return true;
    case Qt::Key_F1:
        showHelp();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms the page wherever the focus is, also on one of its other buttons; only a control
        // the page names keeps the key (a new line in a memo).
        if (!page->enterConfirms(receiver)) return false;
        page->confirm();
        return true;
    default:
        return false;
    }
}

bool TfBeker::eventFilter(QObject *watched, QEvent *event)
{
    // Every key of the window is seen here before the focused control gets it.
    // The first receiver is the focused control; a key it leaves comes here again for its parents.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() == this && handleKey(receiver, static_cast<QKeyEvent *>(event))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfBeker::showEvent(QShowEvent *event)
{
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void TfBeker::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void TfBeker::closeEvent(QCloseEvent *event)
{
    // The title bar's close button closes like a confirm does: through closeDialog().
    event->ignore();
    closeDialog();
}

} // namespace pelvo
