/*
 * Offers two kinds of help while HTML is typed: a list of insertions that opens at the caret, and
 * keywords that expand into templates, typed or picked from a side panel. Both are read from list
 * files into memory at start-up and again when such a file is saved. Every new editor is watched
 * through an event filter and its character notifications, but the keys and the list work only in
 * the HTML document followed last. The work that depends on a key's effect is put off with timers
 * until the editor has handled that key.
 */
#include "completioncommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "filecommands.h"
#include "paths.h"
#include "settingsrecord.h"
#include "shell.h"

#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pelvo {

namespace {

using Sci = QsciScintillaBase;

// The list's own colour, and how tall it grows.
const QColor ListBackground(176, 169, 180);
constexpr int ListLines = 5;
// A minimum in pixels; the list may be wider.
constexpr int ListWidth = 262;

// The text of the caret's line before the caret, and the caret's byte position.
QString lineBeforeCaret(const Document *editor, long *caret = nullptr)
{
    const long pos = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
    const long start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    if (caret) *caret = pos;
    // Both ends are byte positions and the caret's is exclusive: with a line starting at 100 and
    // the caret at 107, bytes 100 to 106 are read.
    return editor->text(int(start), int(pos));
}

// The word the insertion list matches, ending at the caret.
QString wordBeforeCaret(const Document *editor)
{
    const QString before = lineBeforeCaret(editor);
    return before.right(insertionWordLength(before));
}

// The item chosen in the open insertion list.
QString chosenListItem(const Document *editor)
{
    // With a null buffer Scintilla only reports the length; the second call copies the text.
    const long length =
        editor->SendScintilla(Sci::SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void *>(nullptr));
    // Room for the terminating zero Scintilla writes.
    QByteArray text(length + 1, '\0');
    editor->SendScintilla(Sci::SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void *>(text.data()));
    text.truncate(length);
    return QString::fromUtf8(text);
}

bool isControlKey(const QKeyEvent *key, int code)
{
    // The keypad flag is ignored, but any other extra modifier fails the test: Ctrl+Shift+Q is not
    // Ctrl+Q.
    return key->key() == code && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

CompletionCommands::CompletionCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs,
                                       EditCommands &edit, FileCommands &files)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit)
{
    registerActions(actions);
    connect(&tabs, &DocumentTabs::documentAdded, this, &CompletionCommands::watch);
    // HtmlEnter, and a tab becoming current.
    connect(&tabs, &DocumentTabs::documentFocused, this, &CompletionCommands::follow);
    connect(&tabs, &DocumentTabs::stateChanged, this, &CompletionCommands::follow);
    connect(&files, &FileCommands::saved, this, &CompletionCommands::reloadAfterSave);
    // The check mark is derived again from the panel itself after a tier has been applied.
    // isVisibleTo asks about the panel relative to the main window, so the answer does not depend
    // on the window being shown.
    connect(&actions, &ActionRegistry::tierApplied, this,
            [this] { m_toggle->setChecked(m_dock && m_dock->isVisibleTo(&m_shell.mainWindow())); });
}

void CompletionCommands::registerActions(ActionRegistry &r)
{
    m_toggle = r.add({"aAutoBeszuras",
                      "&Auto-beszúrás",
                      "Műveletek",
                      {},
                      Tier::Html,
                      "Autobeszúrás|Az autobeszúrási panel megjelenésének ki/be kapcsolása"},
                     [this] { aAutoBeszurasExecute(); });
    m_toggle->setCheckable(true);
}

QString CompletionCommands::listPath(InsertionListKind kind) const
{
    return m_shell.dataFolder() + insertionListRelativePath(kind);
}

void CompletionCommands::startUp()
{
    synBetolt(InsertionListKind::Insertion);
    synBetolt(InsertionListKind::AutoCompletion);
    // The action is a toggle; it opens the panel here because none has been built yet.
    if (m_shell.settings().autoPanelVisible) aAutoBeszurasExecute();
}

void CompletionCommands::collectSettings(SettingsRecord &settings) const
{
    // A panel that was never built is saved as not visible. A main window already hidden does not
    // turn a shown panel into a hidden one.
    settings.autoPanelVisible = m_dock && m_dock->isVisibleTo(&m_shell.mainWindow());
}

void CompletionCommands::synBetolt(InsertionListKind kind)
{
    const InsertionListLoad load = loadInsertionList(m_shell.dataFolder(), kind);
    if (kind == InsertionListKind::Insertion)
        m_entries = listEntries(load.lines);
    else
        m_templates = parseCompletionTemplates(load.lines);

    // A file that cannot be read or written is named once a run; the defaults serve meanwhile.
    bool &reported = m_unreadableReported[int(kind)];
    QString problem;
    if (load.outcome == InsertionListLoad::Outcome::Unreadable)
        problem = cannotOpenMessage(listPath(kind), load.check);
    else if (load.outcome == InsertionListLoad::Outcome::NotWritten)
        problem = cannotWriteMessage(listPath(kind), load.writeError);
    // A successful load does not clear the flag, so a later failure of the same list stays silent
    // until restoreDefault resets it.
    if (problem.isEmpty() || reported) return;
    reported = true;
    m_shell.ask(MsgKind::Error,
                problem +
                    QStringLiteral("\r\n\r\nAddig a program a beépített alapértelmezett listát használja."),
                Ok);
}

// ---- the lists in the editor ----

void CompletionCommands::watch(Document *doc)
{
    doc->installEventFilter(this);
    // Scintilla's list: lines are separated by line feeds (items hold blanks), no type suffixes, matched
    // regardless of letter case, in the file's order.
    doc->SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, '\n');
    // The default type separator is a question mark, which would cut an item holding one;
    // character 1 takes its place.
    doc->SendScintilla(Sci::SCI_AUTOCSETTYPESEPARATOR, 1);
    doc->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1);
    doc->SendScintilla(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    doc->SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, ListLines);
    // Each narrowing shows the list anew at the caret: deleting back to there must not close it.
    doc->SendScintilla(Sci::SCI_AUTOCSETCANCELATSTART, 0L);
    // These characters accept the chosen item and are then typed after it. eventFilter closes the
    // list first when the typed word does not fit the item.
    doc->SendScintilla(Sci::SCI_AUTOCSETFILLUPS, 0UL, QByteArray("()[]. ").constData());
    // The tab may be closed before a timer fires; the guarded pointer is then null and the work is
    // dropped.
    QPointer<Document> guarded(doc);
    connect(doc, &QsciScintillaBase::SCN_CHARADDED, this, [this, guarded](int ch) {
        if (!guarded || !isActiveFor(guarded)) return;
        if (ch == '<') {
            // The list opens by itself a moment after "<" is typed, unless typing has gone past the tag's
            // word meanwhile ("< " typed at once is a comparison).
            QTimer::singleShot(1, this, [this, guarded] {
                if (guarded && wordBeforeCaret(guarded).startsWith(u'<')) showInsertionList(guarded);
            });
        } else if (guarded->isListActive()) {
            QTimer::singleShot(0, this, [this, guarded] {
                if (guarded) refilter(guarded);
            });
        }
    });
}

void CompletionCommands::follow(Document *doc)
{
    // Other kinds of document do not replace the attached one, so the last HTML document stays
    // attached while a text tab is used.
    if (doc && doc->typeCode() == TypeHtml) m_attached = doc;
}

bool CompletionCommands::isActiveFor(const Document *doc) const
{
    // The type is tested again here, beside the identity, so an attached document that is no
    // longer HTML gets no help.
    return doc && doc == m_attached && doc->typeCode() == TypeHtml;
}

bool CompletionCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse presses arrive at the viewport, not at the list widget. The press is consumed before
    // it can move the selection, so the selected keyword is edited, not the one under the pointer.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        editPanelKeyword();
        return true;
    }
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertPanelKeyword();
            return true;
        }
    }
    auto *doc = qobject_cast<Document *>(watched);
    if (doc && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ours = isControlKey(key, Qt::Key_Q) || isControlKey(key, Qt::Key_W);
        if (ours && isActiveFor(doc)) {
            // Accepting the override makes Qt send the combination as an ordinary key press
            // instead of firing a shortcut with the same keys. The work is done when that press
            // arrives, so it happens once.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (key->key() == Qt::Key_Q)
                showInsertionList(doc);
            else
                expand(doc);
            return true;
        }
        // An end-of-token character takes the chosen item only when the typed word really begins it;
        // otherwise the list closes and the character is typed as it is.
        if (event->type() == QEvent::KeyPress && doc->isListActive() && key->text().size() == 1 &&
            QStringView(InsertionTokenEnds).contains(key->text().front()) &&
            !endOfWordAccepts(wordBeforeCaret(doc), chosenListItem(doc)))
            doc->cancelList();
        // The list narrows while the word is typed, and widens again when it is shortened.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Backspace && doc->isListActive()) {
            // Deleting raises no character notification, so Backspace is handled here. The delay
            // lets the editor remove the character before the word is read again.
            QPointer<Document> guarded(doc);
            QTimer::singleShot(0, this, [this, guarded] {
                if (guarded) refilter(guarded);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void CompletionCommands::showInsertionList(Document *editor)
{
    if (!editor) return;
    const QString word = wordBeforeCaret(editor);
    const QStringList items = entriesStartingWith(m_entries, word);
    // No entry begins with the word any more, so a list still open from the previous character is
    // closed.
    if (items.isEmpty()) {
        editor->cancelList();
        return;
    }
    // Scintilla wants the length of the typed word in bytes, not characters: "<é" is two
    // characters but three bytes in UTF-8.
    editor->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(word.toUtf8().size()),
                          items.join(u'\n').toUtf8().constData());
    // Done after each showing, so that a list widget created by this very call gets the colour and
    // width too.
    for (QListWidget *list : editor->findChildren<QListWidget *>()) {
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, ListBackground);
        list->setPalette(pal);
        list->setMinimumWidth(ListWidth);
    }
}

void CompletionCommands::refilter(Document *editor)
{
    // Runs from a timer, by which time the list may have been closed by an accepted item or
    // Escape; it must not open again then.
    if (editor->isListActive()) showInsertionList(editor);
}

bool CompletionCommands::expand(Document *editor)
{
    if (!editor) return false;
    const QString before = lineBeforeCaret(editor);
    const qsizetype length = completionWordLength(before);
    // With a word length of 5 and "x table" before the caret, the keyword is "table". A length of
    // 0 stops before any lookup.
    return length > 0 && expandKeyword(editor, before.right(length), length);
}

bool CompletionCommands::expandKeyword(Document *editor, const QString &keyword, qsizetype length)
{
    // Keywords are compared with their letter case, unlike the entries of the insertion list.
    const auto found = std::find_if(m_templates.cbegin(), m_templates.cend(),
                                    [&keyword](const CompletionTemplate &t) { return t.keyword == keyword; });
    // A keyword without template lines expands to nothing: the word stays.
    if (found == m_templates.cend() || found->lines.isEmpty()) return false;
    long caret = 0;
    // The keyword must really stand before the caret, since the replacement counts back from
    // there; otherwise other text would be overwritten.
    if (!lineBeforeCaret(editor, &caret).endsWith(keyword)) return false;
    // The caret's byte position is turned into a character index first, because the length counts
    // characters. With the caret at index 25 and a keyword of 5, the start is 20; a template caret
    // of 7 then ends at 27.
    const qint64 start = editor->charIndexFromPosition(int(caret)) - length;
    const ExpandedTemplate expanded = expandTemplate(found->lines, QStringLiteral("\r\n"));
    editor->beginUndoAction();
    editor->setSelectionStartIndex(start);
    editor->setSelectionLengthIndex(length);
    editor->replaceSelectedText(expanded.text);
    editor->endUndoAction();
    // Program positions count a line break as two, as the joined template does.
    editor->setSelectionStartIndex(start + expanded.caret);
    m_tabs.change();
    return true;
}

// ---- the auto-insert panel ----

void CompletionCommands::buildPanel()
{
    // The panel is built once and afterwards only hidden and shown, so its connections and filters
    // are not doubled.
    if (m_dock) return;
    QMainWindow &window = m_shell.mainWindow();
    m_dock = new QDockWidget(&window);
    m_dock->setObjectName(QStringLiteral("pAuto"));
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget replaces the title bar, so the panel shows none.
    m_dock->setTitleBarWidget(new QWidget(m_dock));
    auto *content = new QWidget;
    content->setFixedWidth(64);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *hide = new QPushButton(QStringLiteral("Elrejt"));
    hide->setObjectName(QStringLiteral("pAutoBezar"));
    hide->setToolTip(QStringLiteral("Elrejti az auto beszúrási ablakot"));
    connect(hide, &QPushButton::clicked, this, &CompletionCommands::pAutoBezarClick);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lAuto"));
    m_list->setToolTip(
        QStringLiteral("Duplakattintással tudjuk beszúrni az adott elem szabványos szintaktikáját, "
                       "jobb egérgombbal pedig szerkeszthetjük azt"));
    // A double click or Enter inserts (not the platform's activation, which may be a single click); the
    // right button edits the selected keyword's template as soon as it goes down.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { insertPanelKeyword(); });
    // Both need the filter: Enter goes to the list itself, the right mouse button to its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(hide);
    layout->addWidget(m_list, 1);
    m_dock->setWidget(content);
    window.addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->hide();
}

void CompletionCommands::fillPanel()
{
    // Needs the panel from buildPanel. The keywords are read from the file again, so each opening
    // shows its present content.
    m_list->clear();
    m_list->addItems(
        autoInsertKeywords(loadInsertionList(m_shell.dataFolder(), InsertionListKind::AutoCompletion).lines));
}

void CompletionCommands::aAutoBeszurasExecute()
{
    const bool visible = m_dock && m_dock->isVisibleTo(&m_shell.mainWindow());
    if (visible) {
        pAutoBezarClick();
        return;
    }
    // Without the list file the panel stays closed, and the last line takes back the check mark
    // that the click has already set.
    if (QFileInfo::exists(listPath(InsertionListKind::AutoCompletion))) {
        buildPanel();
        fillPanel();
        m_dock->show();
        // Selecting the first row gives Enter a keyword at once; an empty list leaves no current
        // item, which insertPanelKeyword tolerates.
        m_list->setCurrentRow(0);
    }
    m_toggle->setChecked(m_dock && m_dock->isVisibleTo(&m_shell.mainWindow()));
}

void CompletionCommands::pAutoBezarClick()
{
    if (m_dock) m_dock->hide();
    m_toggle->setChecked(false);
}

void CompletionCommands::insertPanelKeyword()
{
    const QListWidgetItem *item = m_list ? m_list->currentItem() : nullptr;
    if (!item || !m_edit.documentToEdit()) return;
    Document *editor = m_edit.htmlTarget();
    if (!editor) return;
    const QString keyword = item->text();
    editor->setFocus();
    // The outer undo group joins the keyword and its expansion, so a single undo removes both.
    editor->beginUndoAction();
    // Moving back 0 leaves the caret right after the keyword, where expandKeyword looks for it. If
    // there is no template, the plain keyword remains.
    m_edit.kodBeszur(keyword, 0);
    expandKeyword(editor, keyword, keyword.size());
    editor->endUndoAction();
}

void CompletionCommands::editPanelKeyword()
{
    const QListWidgetItem *item = m_list->currentItem();
    const QString path = listPath(InsertionListKind::AutoCompletion);
    if (!QFileInfo::exists(path)) return;
    Document *doc = m_tabs.ujBetolt(path, 0, NewKind::Text);
    if (!doc) return;
    const int lines = doc->lines();
    // The last line is the fallback when nothing is selected or no line matches; for that reason
    // the loop need not compare it.
    int target = lines - 1;
    for (int i = 0; item && i + 1 < lines; ++i) {
        QString line = doc->text(i);
        // The line text carries its line end, so "table\r\n" is cut to "table" before the exact
        // comparison.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (line == item->text()) {
            target = i;
            break;
        }
    }
    doc->setCursorPosition(target, 0);
    doc->ensureLineVisible(target);
    m_tabs.change();
}

void CompletionCommands::reloadAfterSave(const QString &path)
{
    const auto same = [&path](const QString &list) { return path.compare(list, Qt::CaseInsensitive) == 0; };
    if (same(listPath(InsertionListKind::Insertion))) synBetolt(InsertionListKind::Insertion);
    if (!same(listPath(InsertionListKind::AutoCompletion))) return;
    synBetolt(InsertionListKind::AutoCompletion);
    // A hidden panel needs no refill, because opening it fills it anew.
    if (!m_dock || !m_dock->isVisibleTo(&m_shell.mainWindow())) return;
    const int row = m_list->currentRow();
    // The text is copied before fillPanel, which deletes the items.
    const QString text = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    fillPanel();
    // The selection is kept only if the same keyword is still in the same row. If "table" moves
    // from row 3 to row 4, the first row is selected.
    const bool sameEntry = row >= 0 && row < m_list->count() && m_list->item(row)->text() == text;
    m_list->setCurrentRow(sameEntry ? row : 0);
}

// ---- the settings page's buttons ----

void CompletionCommands::openListFile(InsertionListKind kind)
{
    const QString path = listPath(kind);
    if (QFileInfo::exists(path)) m_tabs.ujBetolt(path, 0, NewKind::Text);
}

void CompletionCommands::restoreDefault(InsertionListKind kind)
{
    const QString path = listPath(kind);
    // The link test also catches a link whose target is missing, which isFile denies. A folder of
    // that name is left alone.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) QFile::remove(path);
    // Clearing the flag before the reload lets a new failure be reported, even if this list was
    // already named in this run.
    m_unreadableReported[int(kind)] = false;
    synBetolt(kind);
}

} // namespace pelvo
