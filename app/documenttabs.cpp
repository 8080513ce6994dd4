/*
 * Owns the tab widget and opens, finds and removes the documents in it. A tab's page is a plain
 * sheet widget with the editor as its child, and a document is looked up through its sheet, so no
 * separate list has to be kept in step. ujBetolt() builds a document completely before its tab is
 * added, and removeTab() deletes sheet and editor together. Both block the tab widget's signals
 * meanwhile and then call pageChange() themselves, which sets the tool tier and, through change(),
 * the status panels and stateChanged.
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
            // The press ends here, so the tab bar does not handle it as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onRightClick;
};

// A name that is taken, even by a symbolic link leading nowhere: reading it says what is wrong with it.
bool nameTaken(const QFileInfo &info)
{
    // exists() follows a link and is false when its target is gone, so the link itself is asked
    // about too.
    return info.exists() || info.isSymLink();
}
} // namespace

DocumentTabs::DocumentTabs(Shell &shell, ActionRegistry &actions, ReopenMenu &reopen)
    : QObject(&shell.mainWindow()), m_shell(shell), m_actions(actions), m_reopen(reopen)
{
    m_page = new QTabWidget;
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setDocumentMode(true);
    m_page->setToolTip(QStringLiteral("Kattints jobb egérgombbal az aktuális dokumetum bezárásához"));
    m_page->tabBar()->installEventFilter(new TabBarFilter(this, [this] { emit closeRequested(); }));
    connect(&reopen, &ReopenMenu::openRequested, this,
            [this](const QString &path) { ujBetolt(path, 0, NewKind::Open); });
    connect(m_page, &QTabWidget::currentChanged, this, [this] { pageChange(); });
    // A change of the clipboard runs change() as well, so the receivers of stateChanged hear of it
    // without any edit in the document.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { change(); });
    showTabs(false);
}

int DocumentTabs::count() const
{
    return m_page->count();
}

// An index out of range gives null, which currentDocument() and lastDocument() rely on: with no
// tabs both pass -1.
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

Document *DocumentTabs::currentDocument() const
{
    return documentAt(m_page->currentIndex());
}
Document *DocumentTabs::lastDocument() const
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

// "Névtelen 2" counts as unnamed, while "névtelen.html" does not, because of its dot.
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

// The names are joined to the data folder without a separator, so the folder's path must end in
// one.
bool DocumentTabs::isProtected(const QString &path) const
{
    const QString p = path.toLower();
    const QString data = m_shell.dataFolder().toLower();
    return p == data + QStringLiteral("adatok/segit.html") ||
           p.contains(data + QStringLiteral("adatok/html-pelvo.html")) ||
           p.contains(data + QStringLiteral("adatok/olvassel.html"));
}

// Returns null, with no tab added, for a protected path, a template or file that cannot be read or
// written, or a sixth unnamed document. A file that is already open is brought to the front and
// returned, and the caret argument is then ignored.
Document *DocumentTabs::ujBetolt(const QString &path, qint64 caret, NewKind kind)
{
    if (!path.isEmpty() && isProtected(path)) {
        m_shell.ask(MsgKind::Information,
                    QStringLiteral("A kiválasztott állomány a HTML-pelvo program egyik összetevője,\r\n"
                                   "ezért nem nyitható meg!"),
                    Ok);
        return nullptr;
    }

    // Templates: a missing template file is written with the default text first.
    QString scratch;
    if (kind == NewKind::Html || kind == NewKind::Php) {
        const bool html = kind == NewKind::Html;
        // When a path is given it serves as the template itself: a missing file is created here
        // with the default text and then loaded further down like any other file.
        const QString templ = !path.isEmpty()
                                  ? path
                                  : m_shell.dataFolder() + (html ? QStringLiteral("Sablonok/html.html")
                                                                 : QStringLiteral("Sablonok/php.php"));
        scratch = html ? defaultHtmlTemplate() : defaultPhpTemplate();
        if (nameTaken(QFileInfo(templ))) {
            QByteArray bytes;
            if (const ReadCheck check = readWholeFile(templ, &bytes); !check.ok()) {
                m_shell.ask(MsgKind::Error, cannotOpenMessage(templ, check), Ok);
                return nullptr;
            }
            scratch = QString::fromUtf8(decodeToUtf8(bytes, detectFormat(bytes)));
        } else {
            QString error;
            // Only the file gets Windows-1250 bytes; `scratch` keeps the default text for the new
            // document.
            if (!Document::writeFile(templ, toWindows1250(scratch), &error)) {
                m_shell.ask(MsgKind::Error, cannotWriteMessage(templ, error), Ok);
                return nullptr;
            }
        }
    }

    QString name;
    if (!path.isEmpty()) {
        const QString wanted = canonicalDocumentPath(path, QDir::currentPath());
        for (int i = 0; i < m_page->count(); ++i) {
            Document *doc = documentAt(i);
            // An unnamed document's path is just its caption. Without this test it would be
            // resolved against the current folder and could match a real file of that name.
            if (doc && QFileInfo(doc->path()).isAbsolute() &&
                canonicalDocumentPath(doc->path(), QDir::currentPath()) == wanted) {
                m_page->setCurrentIndex(i);
                doc->setFocus();
                // Called directly because currentChanged does not come when the tab found is
                // already the current one.
                pageChange();
                return doc;
            }
        }
        name = path;
    } else {
        // The lowest free number is taken: with "Névtelen 1" and "Névtelen 3" open, n is 2. With 1
        // to 5 all taken n becomes 6, the signal carries false and nothing is opened.
        int n = 1;
        auto taken = [this](const QString &caption) {
            for (int i = 0; i < m_page->count(); ++i)
                if (m_page->tabText(i) == caption) return true;
            return false;
        };
        while (taken(QStringLiteral("Névtelen %1").arg(n)))
            ++n;
        emit newDocumentsAllowed(n <= 5);
        if (n > 5) return nullptr;
        name = QStringLiteral("Névtelen %1").arg(n);
    }

    // The editor has no parent until the layout takes it, so a failed load has to delete it.
    auto *doc = new Document;
    doc->setTypeCode(!path.isEmpty()         ? typeCodeForPath(path)
                     : kind == NewKind::Html ? TypeHtml
                     : kind == NewKind::Php  ? TypePhp
                                             : TypeOther);
    // The lexer goes on while the editor is still empty: QScintilla's setLexer clears the style of
    // every byte and line of the text it finds (SCI_CLEARDOCUMENTSTYLE).
    doc->configure(m_shell.settings());
    const QFileInfo info(name);
    if (!path.isEmpty() && nameTaken(info)) {
        QString error;
        if (!doc->loadFile(name, &error)) {
            delete doc;
            m_shell.ask(MsgKind::Error, error, Ok);
            return nullptr;
        }
    } else {
        // Reached without a path, and also with a path where no file is yet; that document starts
        // with `scratch` and still gets the path as its name.
        doc->setDocumentText(scratch);
    }
    doc->setPath(name);

    if (!path.isEmpty()) {
        const QString data = m_shell.dataFolder();
        // The two working files stay out of the recent list. A path already in a slot keeps its
        // place there and is not moved to the top.
        if (path != data + QStringLiteral("Adatok/beszur.txt") &&
            path != data + QStringLiteral("Adatok/kitolt.txt") && !m_reopen.contains(path))
            m_reopen.updateReopenItem(path);
    }
    // Set after the text is in, because filling the editor may change the mark, and before
    // modificationChanged is connected, so change() does not run for a document that has no tab
    // yet. A document without a path starts as modified.
    doc->setModified(path.isEmpty());

    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(doc);
    // The editor is the sender, so the connection goes with it and the captured pointer is not
    // used after its deletion.
    connect(doc, &Document::focusGained, this, [this, doc] { emit documentFocused(doc); });
    connect(doc, &Document::doubleClicked, this, [this, doc] { emit documentDoubleClicked(doc); });
    connect(doc, &QsciScintilla::cursorPositionChanged, this, [this] { change(); });
    connect(doc, &QsciScintilla::modificationChanged, this, [this] { change(); });
    connect(doc, &QsciScintilla::selectionChanged, this, [this] { change(); });
    // The window's shortcuts win over the editor's own key bindings (Ctrl+Shift+End, Ctrl+Shift+Del...).
    for (QAction *a : m_actions.all()) {
        const QKeySequence key = a->shortcut();
        if (key.isEmpty()) continue;
        const int combined = key[0].toCombined();
        // Asked again until nothing is bound to the key, as more than one command may hold it.
        // Clearing the key that matched, main or alternate, is what lets the loop end. Only the
        // first chord of the action's main shortcut is looked at.
        while (QsciCommand *cmd = doc->standardCommands()->boundTo(combined)) {
            if (cmd->key() == combined)
                cmd->setKey(0);
            else
                cmd->setAlternateKey(0);
        }
    }
    doc->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : std::as_const(m_contextActions)) {
        if (!a) {
            // A null entry stands for a separator. Each editor owns its own separators, while the
            // other actions are shared by all the editors.
            auto *sep = new QAction(doc);
            sep->setSeparator(true);
            doc->addAction(sep);
        } else {
            doc->addAction(a);
        }
    }

    // Emitted before the tab exists: a receiver must use the document passed to it, since
    // currentDocument() does not give it yet.
    emit documentAdded(doc);
    const QString caption = path.isEmpty() ? name : info.fileName();
    // Holds until the function returns. Adding the first tab or switching to the new one would
    // otherwise run pageChange() before the caret and the type are settled; it is called once at
    // the end instead.
    const QSignalBlocker block(m_page);
    m_page->addTab(sheet, caption);
    showTabs(true);

    if (kind == NewKind::Wizard) {
        doc->setTypeCode(TypeHtml);
        // A blank line before the last-but-one line, and the caret placed for further writing.
        // Scintilla counts the empty line after a final line break; the page's own lines do not.
        const int length = doc->length();
        const char last =
            length > 0 ? char(doc->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1)) : 0;
        const bool finalBreak = last == '\n' || last == '\r';
        // Example: three lines that each end in a break make lines() 4, so `lines` is 3 and the
        // insertion goes to the start of line index 1, the second line.
        const int lines = doc->lines() - (finalBreak ? 1 : 0);
        if (lines >= 2) {
            const int pos = int(doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lines - 2));
            doc->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, pos,
                               (QByteArrayLiteral(" ") + lineEndBytes(doc->format().lineEnd)).constData());
        }
        // Replaces the caller's caret, and is worked out after the insertion so that the new line
        // is counted. A final break counts two here whatever the buffer stores: a length of 200
        // with a final break gives 200 - 2 - 18 = 180.
        caret = doc->textLengthChars() - (finalBreak ? 2 : 0) - 18;
    }
    // Shown first: the editor then has its real size, and the layouts of the lines on its screen, which
    // Scintilla keeps per screenful, are made once for that size.
    m_page->setCurrentIndex(m_page->count() - 1);
    // The wizard's subtraction can go below zero on a short text, so the caret is held at the
    // start.
    doc->showCaretAt(qMax<qint64>(0, caret));
    toolFalse(documentTier(doc));
    doc->setFocus();
    pageChange();
    return doc;
}

// A null document is allowed and gives the tier without a document, so callers need no check of
// their own.
Tier documentTier(const Document *doc)
{
    return !doc ? Tier::NoDocument : doc->typeCode() == TypeHtml ? Tier::Html : Tier::AnyDocument;
}

bool DocumentTabs::bevanToltve(const QString &path) const
{
    const QString wanted = canonicalDocumentPath(path, QDir::currentPath());
    for (int i = 0; i < m_page->count(); ++i) {
        // The current tab is passed over: the question is whether another tab has the file. Both
        // paths are made canonical, so different spellings of one file match.
        if (i == m_page->currentIndex()) continue;
        Document *doc = documentAt(i);
        if (doc && canonicalDocumentPath(doc->path(), QDir::currentPath()) == wanted) return true;
    }
    return false;
}

void DocumentTabs::pageChange()
{
    Document *doc = currentDocument();
    if (doc) {
        // The focus is asked for only when the editor is on screen.
        if (doc->isVisible()) doc->setFocus();
        toolFalse(documentTier(doc));
        change();
        m_shell.setStatusPanel(3, doc->path());
    } else {
        toolFalse(Tier::NoDocument);
    }
}

// Does nothing when no tab is open, so the clipboard signal may arrive at any time; the panels are
// then cleared by removeTab().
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
        // The switch to a neighbouring tab would run pageChange() while the removed sheet still
        // exists; it is held back until the sheet is gone.
        const QSignalBlocker block(m_page);
        m_page->removeTab(index);
    }
    // QTabWidget::removeTab() only takes the page out and does not delete it. Deleting the sheet
    // deletes the editor in it too, so pointers to that document are invalid from here on.
    delete sheet;
    pageChange();
    if (m_page->count() == 0) {
        toolFalse(Tier::NoDocument);
        for (int i = 0; i < 4; ++i)
            m_shell.setStatusPanel(i, QString());
    }
}

// Gives each open document the current settings again, with the same call that ujBetolt() makes
// for a new one.
void DocumentTabs::configureAll()
{
    for (int i = 0; i < m_page->count(); ++i)
        if (Document *doc = documentAt(i)) doc->configure(m_shell.settings());
}

} // namespace pelvo
