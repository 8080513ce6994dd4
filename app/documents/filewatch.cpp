#include "filewatch.h"

#include "document.h"
#include "documentfile.h"
#include "documenttabs.h"
#include "filecheck.h"
#include "filecommands.h"
#include "programoptions.h"
#include "shell.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>

#include <utility>

namespace pelvo {

namespace {

constexpr int SettleMs = 150;
constexpr int PollMs = 2000;

bool isFilePath(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isAbsolute();
}

} // namespace

FileWatch::FileWatch(Shell &shell, DocumentTabs &tabs, FileCommands &files, const ProgramOptions &options)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_options(options)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::checkNow);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &FileWatch::checkNow);
    m_poll.start();
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::fileReported);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::directoryReported);

    connect(&tabs, &DocumentTabs::documentAdded, this, &FileWatch::track);
    // After the tab change is complete (the current document is the new one).
    connect(tabs.page(), &QTabWidget::currentChanged, this, &FileWatch::scheduleCheck);
    connect(&files, &FileCommands::documentWritten, this, &FileWatch::agree);
    files.setOverwriteCheck([this](Document *doc, const QString &path) { return mayOverwrite(doc, path); });
    shell.mainWindow().installEventFilter(this);
}

bool FileWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The window is active again: the user may come from the program that changed a file, or a modal
    // window that held a question back has closed.
    if (event->type() == QEvent::WindowActivate) scheduleCheck();
    return QObject::eventFilter(watched, event);
}

void FileWatch::track(Document *doc)
{
    connect(doc, &QObject::destroyed, this, [this, doc] {
        m_entries.remove(doc);
        watchFiles();
    });
    if (isFilePath(doc->path())) agree(doc);
}

void FileWatch::agree(Document *doc)
{
    Entry &entry = m_entries[doc];
    entry = Entry{};
    entry.path = doc->path();
    entry.known = FileStamp::take(entry.path);
    watchFiles();
}

void FileWatch::watchFiles()
{
    QSet<QString> wanted;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (!isFilePath(entry.path)) continue;
        // The folder too: a file written elsewhere and renamed over the document's (how editors and git
        // write) ends the watch of the old file, and a deleted file can only be seen coming back there.
        const QFileInfo info(entry.path);
        if (info.exists()) wanted.insert(info.absoluteFilePath());
        if (info.absoluteDir().exists()) wanted.insert(info.absolutePath());
    }
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    QStringList stale;
    for (const QString &path : watched)
        if (!wanted.contains(path)) stale << path;
    if (!stale.isEmpty()) m_watcher.removePaths(stale);
    QStringList fresh;
    for (const QString &path : std::as_const(wanted))
        if (!watched.contains(path)) fresh << path;
    if (!fresh.isEmpty()) m_watcher.addPaths(fresh);
}

void FileWatch::fileReported(const QString &path)
{
    for (Entry &entry : m_entries)
        if (QFileInfo(entry.path).absoluteFilePath() == path) entry.suspect = true;
    m_reported = true;
    scheduleCheck();
}

void FileWatch::directoryReported(const QString &)
{
    // Something in a document's folder: the times tell whether it was the document's file (a folder sees
    // far more writes than its files, so nothing is hashed for it).
    m_reported = true;
    scheduleCheck();
}

void FileWatch::scheduleCheck()
{
    m_settle.start();
}

bool FileWatch::isState(const FileStamp &seen, const QString &path)
{
    FileStamp now;
    return compareWithDisk(seen, path, &now) == DiskChange::None;
}

DiskChange FileWatch::untoldChange(Entry &entry)
{
    if (!entry.suspect && entry.lastLook && FileStamp::stat(entry.path).sameStat(entry.lastLook->first))
        return entry.lastLook->second;
    FileStamp now;
    DiskChange change = compareWithDisk(entry.known, entry.path, &now);
    if (change == DiskChange::None && entry.suspect && now.exists && !entry.known.hash.isEmpty() &&
        now.sameStat(entry.known)) {
        // Written again within the times' resolution: only the content can tell.
        now.hash = contentHash(entry.path);
        if (now.hash != entry.known.hash) change = DiskChange::Changed;
    }
    entry.suspect = false;
    if (change == DiskChange::None)
        entry.known = now; // a touch: nothing to tell now or at the next save
    else if (entry.told && isState(*entry.told, entry.path))
        change = DiskChange::None;
    entry.lastLook = {now, change};
    return change;
}

bool FileWatch::mayAct() const
{
    // Nothing changes under a modal window (a tag dialog holds positions in the text) or an open menu.
    return !m_busy && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           m_shell.mainWindow().isEnabled();
}

bool FileWatch::mayAsk(Document *doc) const
{
    return mayAct() && doc == m_tabs.currentDocument() && m_shell.mainWindow().isActiveWindow();
}

void FileWatch::checkNow()
{
    if (m_busy) return;
    const bool afterReport = std::exchange(m_reported, false);
    QList<QPointer<Document>> changed;
    QList<DiskChange> changes;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        Document *doc = it.key();
        Entry &entry = it.value();
        if (doc->path() != entry.path) {
            // Named anew without a write (the save failed or was not made): the new file is the start.
            entry = Entry{};
            entry.path = doc->path();
            if (isFilePath(entry.path)) entry.known = FileStamp::take(entry.path);
            continue;
        }
        if (!isFilePath(entry.path)) continue;
        const DiskChange change = untoldChange(entry);
        if (change == DiskChange::None) continue;
        changed << doc;
        changes << change;
    }
    watchFiles();
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (changed[i]) act(changed[i], changes[i]);
    emit checked(afterReport);
}

QString FileWatch::displayName(const Entry &entry) const
{
    return QDir::toNativeSeparators(entry.path);
}

void FileWatch::act(Document *doc, DiskChange change)
{
    const auto found = m_entries.find(doc);
    if (found == m_entries.end()) return;
    const QString name = displayName(*found);
    const QString path = found->path;

    // Reloading an unchanged document loses nothing: by the option it needs no question.
    // A file that cannot be read is asked about instead, so its error is shown once, with the question.
    if (change == DiskChange::Changed && !doc->isModified() && m_options.reloadUnchangedWithoutAsking &&
        checkReadableFile(path).ok()) {
        const QPointer<Document> alive(doc);
        if (!mayAct() || reload(doc) || !alive) return;
        // Its error has been shown: not again for this state of the file.
        if (const auto entry = m_entries.find(doc); entry != m_entries.end()) {
            entry->told = FileStamp::take(path);
            entry->lastLook.reset();
        }
        return;
    }
    if (!mayAsk(doc)) return; // asked when its tab is shown and the window is free
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const QPointer<Document> alive(doc);
    // Whatever the answer, this state of the file has been told of.
    found->told = FileStamp::take(path);
    found->lastLook.reset();
    const FileStamp told = *found->told;

    if (change == DiskChange::Deleted) {
        doc->setModified(true);
        m_shell.ask(MsgKind::Information,
                    QStringLiteral("A(z) %1 állományt egy másik program törölte vagy átnevezte.\r\n\r\n"
                                   "A dokumentum szövege megmaradt, és módosultként jelölöm: mentéskor az "
                                   "állomány újra létrejön.")
                        .arg(name),
                    Ok);
        return;
    }
    Button answer;
    if (!doc->isModified()) {
        answer = m_shell.ask(MsgKind::Confirmation,
                             QStringLiteral("A(z) %1 állományt egy másik program módosította.\r\n\r\n"
                                            "Újra betöltöd?")
                                 .arg(name),
                             Yes | No);
    } else {
        answer = m_shell.ask(
            MsgKind::Warning,
            QStringLiteral("A(z) %1 állományt egy másik program módosította, a dokumentumban pedig el nem "
                           "mentett változtatások vannak.\r\n\r\n"
                           "Újra betöltöd az állományt? A mostani szöveget a Visszavonás hozza vissza.\r\n"
                           "\"Nem\" gomb -> A szöveg marad, és a mentés felülírja a másik program "
                           "változtatását.")
                .arg(name),
            Yes | No);
    }
    if (!alive) return;
    if (answer == Yes) {
        reload(doc);
        return;
    }
    // Kept: the user knows of this change, so a save may write over it.
    if (const auto entry = m_entries.find(doc); entry != m_entries.end()) entry->overwriteAllowed = told;
}

bool FileWatch::mayOverwrite(Document *doc, const QString &path)
{
    const auto found = m_entries.find(doc);
    // A new name: saving under it has asked about an existing file already.
    if (found == m_entries.end() || found->path != path) return true;
    FileStamp now;
    if (compareWithDisk(found->known, path, &now) != DiskChange::Changed) return true;
    if (found->overwriteAllowed && isState(*found->overwriteAllowed, path)) return true;
    const FileStamp state = FileStamp::take(path);
    found->told = state;
    found->lastLook.reset();
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const Button answer =
        m_shell.ask(MsgKind::Warning,
                    QStringLiteral("A(z) %1 állományt egy másik program módosította, mióta betöltötted vagy "
                                   "utoljára mentetted.\r\n\r\nFelülírod a másik program változtatását?")
                        .arg(displayName(*found)),
                    Yes | No);
    return answer == Yes;
}

bool FileWatch::reload(Document *doc)
{
    const bool wasBusy = m_busy;
    m_busy = true; // an error box must not let another check in
    const auto done = qScopeGuard([this, wasBusy] { m_busy = wasBusy; });
    const QString path = doc->path();
    QFile file;
    if (const ReadCheck check = openReadableFile(file, path); !check.ok()) {
        m_shell.ask(MsgKind::Error, cannotOpenMessage(path, check), Ok);
        return false;
    }
    TextFormat format;
    QByteArray text;
    bool converted = false;
    const bool read = readDocumentText(
        file,
        [&](const TextFormat &detected, qsizetype expectedSize) {
            format = detected;
            if (expectedSize > 0) text.reserve(expectedSize);
        },
        [&](QByteArrayView piece) { text.append(piece); }, &converted);
    if (!read) {
        m_shell.ask(MsgKind::Error, cannotOpenMessage(path, {ReadProblem::Other, file.errorString()}), Ok);
        return false;
    }
    file.close();

    const long caretLine = doc->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                              doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const long firstLine = doc->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const bool readOnly = doc->isReadOnly();
    if (readOnly) doc->setReadOnly(false);
    doc->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    doc->setFormat(format); // the text's line ends follow a new style within the same step
    doc->SendScintilla(QsciScintillaBase::SCI_TARGETWHOLEDOCUMENT);
    doc->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(text.size()), text.constData());
    doc->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    if (readOnly) doc->setReadOnly(true);
    doc->setModified(false);
    const long lastLine = doc->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    doc->SendScintilla(QsciScintillaBase::SCI_GOTOLINE, qMin(caretLine, lastLine));
    doc->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, firstLine);
    agree(doc);
    m_tabs.change();
    return true;
}

} // namespace pelvo
