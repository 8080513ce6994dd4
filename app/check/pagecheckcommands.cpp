/*
 * Runs page checks one at a time on a worker thread and shows their results. A request enters
 * through check(), waits in m_waiting, and startNext() hands a copy of the text to a thread. When
 * the thread ends, finished() stores the messages in m_results, sets the margin marks and
 * refreshes the list, then startNext() takes the next document. Documents, marks and widgets are
 * touched only on the thread that owns this object; the worker sees just the request and a shared
 * message list. Row order, message order and marker handle order agree, which is how jumpTo() gets
 * from a row to a place.
 */
#include "pagecheckcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "filecommands.h"
#include "programoptions.h"
#include "shell.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace pelvo {

namespace {

// The order must match the header labels and the string list each row is built from.
enum Column
{
    LineColumn,
    ColumnColumn,
    KindColumn,
    TextColumn
};

// Holds the row's index into the messages of the shown document, stored in LineColumn and read
// back by jumpTo().
constexpr int MessageRole = Qt::UserRole;

// Gives an empty string when the path is relative or the file is not on disk, so the request then
// names no folder.
QString folderOf(const Document *doc)
{
    const QFileInfo file(doc->path());
    return file.isAbsolute() && file.exists() ? file.absolutePath() : QString();
}

} // namespace

PageCheckCommands::PageCheckCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                     FileCommands &files, const ProgramOptions &options)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_options(options)
{
    m_action = actions.add(
        {"aOldalEllenorzes", "&Oldal ellenőrzése", "Műveletek", QKeySequence(Qt::Key_F6), Tier::Html,
         "Oldal ellenőrzése|A dokumentum hibái (lezáratlan és rosszul egymásba ágyazott elemek, "
         "hiányzó alt, elavult elemek...), a nem létező képek és hivatkozott állományok, a "
         "karakterkészlet"},
        [this] { aOldalEllenorzesExecute(); });

    m_dock = new QDockWidget(QStringLiteral("Oldal ellenőrzése"), &shell.mainWindow());
    m_dock->setObjectName(QStringLiteral("pEllenorzes"));
    m_dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    m_list = new QTreeWidget(m_dock);
    m_list->setObjectName(QStringLiteral("lEllenorzes"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels(
        {QStringLiteral("Sor"), QStringLiteral("Oszlop"), QStringLiteral("Fajta"), QStringLiteral("Üzenet")});
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(LineColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(ColumnColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    m_dock->setWidget(m_list);
    shell.mainWindow().addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    // A check that follows a save fills the list without opening the dock; the command is what
    // shows it.
    m_dock->hide();
    // Enter and a double click (the style may make it a single one) activate a row.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { jumpTo(item); });
    // Every change of the current tab applies its tier.
    connect(&actions, &ActionRegistry::tierApplied, this, [this] { showCurrent(); });
    // The option is read through the reference at each save, so a changed setting counts from the
    // next save on.
    connect(&files, &FileCommands::documentWritten, this, [this](Document *doc) {
        if (m_options.checkPageOnSave && documentTier(doc) == Tier::Html) check(doc);
    });
}

PageCheckCommands::~PageCheckCommands()
{
    // The worker reads only its own copy of the text; it is waited for so that it never outlives us.
    if (m_worker) m_worker->wait();
}

void PageCheckCommands::aOldalEllenorzesExecute()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc || documentTier(doc) != Tier::Html) return;
    m_dock->show();
    m_dock->raise();
    check(doc);
}

void PageCheckCommands::check(Document *doc)
{
    if (!doc) return;
    // An entry exists from the first check until the document is destroyed, so this connects once
    // per document, however often it is checked.
    if (!m_results.contains(doc))
        connect(doc, &QObject::destroyed, this, [this](QObject *gone) { forget(gone); });
    // Only the flag changes here: the messages of the previous check stay listed until new ones
    // replace them.
    m_results[doc].running = true;
    if (!m_waiting.contains(doc)) m_waiting.append(doc);
    if (doc == m_tabs.currentDocument()) showCurrent(true);
    startNext();
}

void PageCheckCommands::startNext()
{
    if (m_worker) return;
    // A document closed while it waited leaves a null pointer in the queue, which must go before
    // the first entry is taken and dereferenced.
    m_waiting.removeIf([](const QPointer<Document> &doc) { return doc.isNull(); });
    if (m_waiting.isEmpty()) return;
    const QPointer<Document> doc = m_waiting.takeFirst();
    // Everything the check needs is read from the document here, before the thread starts, because
    // a widget may not be used from another thread.
    const PageCheckRequest request{doc->text(), folderOf(doc), doc->format().encoding};
    // Shared by the worker's function and the finished handler, so the list lives until both are
    // done with it.
    auto messages = std::make_shared<QList<CheckMessage>>();
    m_worker = QThread::create([request, messages] { *messages = checkPage(request); });
    m_worker->setParent(this);
    m_worker->setObjectName(QStringLiteral("page check"));
    connect(m_worker, &QThread::finished, this, [this, doc, text = request.text, messages] {
        m_worker->deleteLater();
        // Cleared before startNext(), which does nothing while a worker is set. finished() comes
        // before it too, since it may put the document back in the queue.
        m_worker = nullptr;
        finished(doc, text, *messages);
        startNext();
    });
    m_worker->start(QThread::LowPriority);
}

void PageCheckCommands::finished(QPointer<Document> doc, const QString &checkedText,
                                 const QList<CheckMessage> &messages)
{
    if (!doc) return;
    // Typed into meanwhile: the places would be off, so the text as it is now is checked again.
    if (doc->text() != checkedText) {
        // The outdated messages are dropped without a signal, and the result stays marked as
        // running until a check matches the text.
        if (!m_waiting.contains(doc)) m_waiting.append(doc);
        return;
    }
    Result &result = m_results[doc];
    result.messages = messages;
    // Still true when check() was called again during this run: the new messages are shown, but
    // the title goes on saying that a check is under way.
    result.running = m_waiting.contains(doc);
    setMarkers(doc, result);
    if (doc == m_tabs.currentDocument()) showCurrent(true);
    emit checked(doc);
}

void PageCheckCommands::setMarkers(Document *doc, Result &result)
{
    doc->markerDeleteAll(ErrorMarker);
    doc->markerDeleteAll(WarningMarker);
    // The flag is kept on the document itself, so margin and marker shapes are set up once for
    // each document.
    if (!doc->property("pageCheckMarkers").toBool()) {
        doc->setProperty("pageCheckMarkers", true);
        doc->setMarginType(1, QsciScintilla::SymbolMargin);
        doc->markerDefine(QsciScintilla::Circle, ErrorMarker);
        doc->setMarkerBackgroundColor(QColor(200, 0, 0), ErrorMarker);
        doc->setMarkerForegroundColor(QColor(120, 0, 0), ErrorMarker);
        doc->markerDefine(QsciScintilla::Circle, WarningMarker);
        doc->setMarkerBackgroundColor(QColor(240, 170, 0), WarningMarker);
        doc->setMarkerForegroundColor(QColor(150, 100, 0), WarningMarker);
        doc->setMarginMarkerMask(1, (1 << ErrorMarker) | (1 << WarningMarker));
    }
    doc->setMarginWidth(1, result.messages.isEmpty() ? 0 : 14);
    result.markerHandles.clear();
    QHash<qint64, int> handles; // (line, kind) -> handle, one mark of a kind on a line
    for (const CheckMessage &m : result.messages) {
        const int marker = m.kind == CheckKind::Error ? ErrorMarker : WarningMarker;
        const qint64 key = qint64(m.line) * 2 + (marker == ErrorMarker);
        auto it = handles.find(key);
        if (it == handles.end()) it = handles.insert(key, doc->markerAdd(m.line - 1, marker));
        // Appended for every message, also when the mark is shared, so that a message's index
        // finds its handle.
        result.markerHandles.append(it.value());
    }
}

void PageCheckCommands::showCurrent(bool force)
{
    Document *doc = m_tabs.currentDocument();
    // A tier can be applied without a change of tab; rebuilding then would lose the selected row.
    // New results for the same document need `force`.
    if (!force && doc == m_shown) return;
    m_shown = doc;
    m_list->clear();
    const auto it = doc ? m_results.constFind(doc) : m_results.constEnd();
    if (it == m_results.constEnd()) {
        m_dock->setWindowTitle(QStringLiteral("Oldal ellenőrzése"));
        return;
    }
    QList<QTreeWidgetItem *> items;
    int errors = 0;
    for (int i = 0; i < it->messages.size(); ++i) {
        const CheckMessage &m = it->messages[i];
        auto *item = new QTreeWidgetItem(
            {QString::number(m.line), QString::number(m.column), checkKindName(m.kind), m.text});
        item->setData(LineColumn, MessageRole, i);
        item->setTextAlignment(LineColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(ColumnColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(TextColumn, m.text);
        if (m.kind == CheckKind::Error) {
            item->setForeground(KindColumn, QColor(170, 0, 0));
            ++errors;
        }
        items << item;
    }
    m_list->addTopLevelItems(items);
    // Whatever is not an error counts as a warning: 5 messages with 2 errors give 3 warnings.
    const qsizetype warnings = it->messages.size() - errors;
    QString state;
    if (it->running)
        state = QStringLiteral("ellenőrzés folyamatban...");
    else if (it->messages.isEmpty())
        state = QStringLiteral("nincs hiba");
    else
        state = QStringLiteral("%1 hiba, %2 figyelmeztetés").arg(errors).arg(warnings);
    m_dock->setWindowTitle(QStringLiteral("Oldal ellenőrzése: ") + state);
}

void PageCheckCommands::jumpTo(QTreeWidgetItem *item)
{
    Document *doc = m_tabs.currentDocument();
    const auto it = doc ? m_results.constFind(doc) : m_results.constEnd();
    if (!item || it == m_results.constEnd()) return;
    const int index = item->data(LineColumn, MessageRole).toInt();
    if (index < 0 || index >= it->messages.size()) return;
    const CheckMessage &m = it->messages[index];
    // The mark moves with the lines typed in or taken out above it since the check.
    int line = m.line - 1;
    if (index < it->markerHandles.size() && it->markerHandles[index] >= 0) {
        const int marked = doc->markerLine(it->markerHandles[index]);
        if (marked >= 0) line = marked;
    }
    // Lines may have been deleted since the check, so the target is kept within the document.
    line = std::clamp(line, 0, std::max(doc->lines() - 1, 0));
    const long start = doc->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long end = doc->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
    // Columns count characters: Scintilla steps over whole UTF-8 characters.
    long position = doc->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, start, long(m.column - 1));
    // A column that no longer exists on the line puts the caret at the line's end.
    if (position < start || position > end) position = end;
    doc->SendScintilla(QsciScintilla::SCI_GOTOPOS, position);
    doc->setFocus(Qt::OtherFocusReason);
}

QList<CheckMessage> PageCheckCommands::messagesOf(Document *doc) const
{
    // value() adds no entry for an unchecked document; an entry made here would keep check() from
    // connecting to its destruction.
    return m_results.value(doc).messages;
}

// Called while the document is being destroyed, so the pointer serves only as a key and is not
// dereferenced.
void PageCheckCommands::forget(QObject *doc)
{
    m_results.remove(doc);
}

} // namespace pelvo
