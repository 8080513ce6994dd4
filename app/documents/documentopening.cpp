// Opening a file or creating a document in a new tab (ujBetolt), step by step.

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "filecheck.h"
#include "listfile.h"
#include "paths.h"
#include "reopenmenu.h"
#include "shell.h"
#include "textcodec.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelvo {

namespace {

constexpr int MaxUnnamed = 5;

// A name that is taken, even by a symbolic link leading nowhere: reading it says what is wrong with it.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

int typeCodeFor(const QString &path, NewKind kind)
{
    if (!path.isEmpty()) return typeCodeForPath(path);
    switch (kind) {
    case NewKind::Html:
        return TypeHtml;
    case NewKind::Php:
        return TypePhp;
    default:
        return TypeOther;
    }
}

// The window's shortcuts win over the editor's own key bindings (Ctrl+Shift+End, Ctrl+Shift+Del...).
void yieldKeysToWindow(Document *doc, const ActionRegistry &actions)
{
    for (QAction *a : actions.all()) {
        const QKeySequence key = a->shortcut();
        if (key.isEmpty()) continue;
        const int combined = key[0].toCombined();
        while (QsciCommand *cmd = doc->standardCommands()->boundTo(combined)) {
            if (cmd->key() == combined)
                cmd->setKey(0);
            else
                cmd->setAlternateKey(0);
        }
    }
}

// Beyond this the editor's layout of the line after each change takes longer than a keystroke should.
constexpr qsizetype LongLineLimit = 100 * 1024;

// Above a page with a line too long to edit smoothly: says so and offers to keep the page read-only,
// which leaves the line's layout alone. It never changes the text.
QWidget *makeLongLineBar(Document *doc)
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("longLineBar"));
    bar->setFrameStyle(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(255, 243, 196));
    pal.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(pal);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 3, 6, 3);
    auto *message = new QLabel(
        QStringLiteral("A lap egyik sora nagyon hosszú (%1 kB), ezért a gépelés benne lassú lehet.")
            .arg((doc->longestLineBytes() + 1023) / 1024));
    message->setWordWrap(true);
    auto *readOnly = new QPushButton(QStringLiteral("Csak olvasásra"));
    readOnly->setObjectName(QStringLiteral("longLineReadOnly"));
    readOnly->setCheckable(true);
    readOnly->setFocusPolicy(Qt::NoFocus);
    QObject::connect(readOnly, &QPushButton::toggled, doc, [doc](bool on) { doc->setReadOnly(on); });
    auto *close = new QPushButton(QStringLiteral("Bezár"));
    close->setObjectName(QStringLiteral("longLineClose"));
    close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close, &QPushButton::clicked, bar, &QWidget::hide);
    layout->addWidget(message, 1);
    layout->addWidget(readOnly);
    layout->addWidget(close);
    return bar;
}

// A page written by the web page wizard: a blank line before the last-but-one line. Returns the caret
// index placed for further writing.
qint64 prepareWizardPage(Document *doc)
{
    doc->setTypeCode(TypeHtml);
    // Scintilla counts the empty line after a final line break; the page's own lines do not.
    const int length = doc->length();
    const char last = length > 0 ? char(doc->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1)) : 0;
    const bool finalBreak = last == '\n' || last == '\r';
    const int lines = doc->lines() - (finalBreak ? 1 : 0);
    if (lines >= 2) {
        const int pos = int(doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lines - 2));
        doc->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, pos,
                           (QByteArrayLiteral(" ") + lineEndBytes(doc->format().lineEnd)).constData());
    }
    return doc->textLengthChars() - (finalBreak ? 2 : 0) - 18;
}

} // namespace

Document *DocumentTabs::ujBetolt(const QString &path, qint64 caret, NewKind kind)
{
    if (!path.isEmpty() && isProtected(path)) {
        m_shell.ask(MsgKind::Information,
                    QStringLiteral("A kiválasztott állomány a HTML-pelvo program egyik összetevője,\r\n"
                                   "ezért nem nyitható meg!"),
                    Ok);
        return nullptr;
    }
    QString text;
    if ((kind == NewKind::Html || kind == NewKind::Php) && !templateText(path, kind, &text)) return nullptr;

    QString name = path;
    if (!path.isEmpty()) {
        if (Document *open = switchToOpenDocument(path)) return open;
    } else {
        name = nextUnnamedCaption();
        if (name.isEmpty()) return nullptr;
    }

    Document *doc = createDocument(name, typeCodeFor(path, kind), !path.isEmpty(), text);
    if (!doc) return nullptr;
    if (!path.isEmpty()) rememberOpened(path);
    doc->setModified(path.isEmpty());
    QWidget *sheet = makeSheet(doc);
    // The new tab becomes current below, with one pageChange at the end.
    const QSignalBlocker block(m_page);
    m_page->addTab(sheet, path.isEmpty() ? name : QFileInfo(name).fileName());
    showTabs(true);

    if (kind == NewKind::Wizard) caret = prepareWizardPage(doc);
    // Shown first: the editor then has its real size, and the layouts of the lines on its screen, which
    // Scintilla keeps per screenful, are made once for that size.
    m_page->setCurrentIndex(m_page->count() - 1);
    doc->showCaretAt(qMax<qint64>(0, caret));
    toolFalse(documentTier(doc));
    doc->setFocus();
    pageChange();
    return doc;
}

bool DocumentTabs::templateText(const QString &path, NewKind kind, QString *text)
{
    // The template given, or the data folder's; a missing template file is written with the default
    // text first.
    const bool html = kind == NewKind::Html;
    const QString templ = !path.isEmpty()
                              ? path
                              : m_shell.dataFolder() + (html ? QStringLiteral("Sablonok/html.html")
                                                             : QStringLiteral("Sablonok/php.php"));
    *text = html ? defaultHtmlTemplate() : defaultPhpTemplate();
    if (nameTaken(templ)) {
        QByteArray bytes;
        if (const ReadCheck check = readWholeFile(templ, &bytes); !check.ok()) {
            m_shell.ask(MsgKind::Error, cannotOpenMessage(templ, check), Ok);
            return false;
        }
        *text = QString::fromUtf8(decodeToUtf8(bytes, detectFormat(bytes)));
    } else {
        QString error;
        if (!Document::writeFile(templ, toWindows1250(*text), &error)) {
            m_shell.ask(MsgKind::Error, cannotWriteMessage(templ, error), Ok);
            return false;
        }
    }
    return true;
}

Document *DocumentTabs::switchToOpenDocument(const QString &path)
{
    const QList<int> tabs = tabsHolding(path);
    if (tabs.isEmpty()) return nullptr;
    Document *doc = documentAt(tabs.first());
    m_page->setCurrentIndex(tabs.first());
    doc->setFocus();
    pageChange();
    return doc;
}

QString DocumentTabs::nextUnnamedCaption()
{
    const auto taken = [this](const QString &caption) {
        for (int i = 0; i < m_page->count(); ++i)
            if (m_page->tabText(i) == caption) return true;
        return false;
    };
    int n = 1;
    while (taken(QStringLiteral("Névtelen %1").arg(n)))
        ++n;
    // The new-document actions are off while every unnamed caption is in use.
    emit newDocumentsAllowed(n <= MaxUnnamed);
    return n <= MaxUnnamed ? QStringLiteral("Névtelen %1").arg(n) : QString();
}

Document *DocumentTabs::createDocument(const QString &name, int typeCode, bool fromFile, const QString &text)
{
    auto *doc = new Document;
    doc->setTypeCode(typeCode);
    // The lexer goes on while the editor is still empty: QScintilla's setLexer clears the style of
    // every byte and line of the text it finds (SCI_CLEARDOCUMENTSTYLE).
    doc->configure(m_shell.settings());
    if (fromFile && nameTaken(name)) {
        QString error;
        if (!doc->loadFile(name, &error)) {
            delete doc;
            m_shell.ask(MsgKind::Error, error, Ok);
            return nullptr;
        }
    } else {
        doc->setDocumentText(text);
    }
    doc->setPath(name);
    return doc;
}

void DocumentTabs::rememberOpened(const QString &path)
{
    // The two insertion lists are opened for editing often; they stay out of the reopen menu.
    const QString data = m_shell.dataFolder();
    if (path != data + QStringLiteral("Adatok/beszur.txt") &&
        path != data + QStringLiteral("Adatok/kitolt.txt") && !m_reopen.contains(path))
        m_reopen.updateReopenItem(path);
}

// The editing actions as the editor's context menu (a null entry is a separator), after what the features
// add for the place clicked (spelling suggestions).
void DocumentTabs::showContextMenu(Document *doc, const QPoint &viewportPos)
{
    auto *menu = new QMenu(doc);
    menu->setObjectName(QStringLiteral("editorContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit contextMenuOpening(doc, menu, viewportPos);
    if (!menu->isEmpty()) menu->addSeparator();
    for (QAction *a : std::as_const(m_contextActions)) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
    menu->popup(doc->viewport()->mapToGlobal(viewportPos));
}

QWidget *DocumentTabs::makeSheet(Document *doc)
{
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (doc->longestLineBytes() > LongLineLimit) layout->addWidget(makeLongLineBar(doc));
    layout->addWidget(doc);
    connect(doc, &Document::focusGained, this, [this, doc] { emit documentFocused(doc); });
    connect(doc, &Document::doubleClicked, this, [this, doc] { emit documentDoubleClicked(doc); });
    connect(doc, &QsciScintilla::cursorPositionChanged, this, [this] { change(); });
    connect(doc, &QsciScintilla::modificationChanged, this, [this] { change(); });
    connect(doc, &QsciScintilla::selectionChanged, this, [this] { change(); });
    yieldKeysToWindow(doc, m_actions);
    doc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(doc, &QWidget::customContextMenuRequested, this,
            [this, doc](const QPoint &pos) { showContextMenu(doc, pos); });

    emit documentAdded(doc);
    return sheet;
}

} // namespace pelvo
