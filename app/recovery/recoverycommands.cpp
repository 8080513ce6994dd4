#include "recoverycommands.h"

#include "document.h"
#include "documenttabs.h"
#include "shell.h"
#include "tablecommands.h"
#include "tablefile.h"
#include "tablepanel.h"

#include <QDir>
#include <QTimer>

#include <cstring>

namespace pelvo {

namespace {

QString entryName(const RecoveryRecord &record)
{
    if (record.kind == RecoveryKind::Table)
        return record.name.isEmpty() ? QStringLiteral("a táblázattervező még nem mentett táblázata")
                                     : QStringLiteral("a táblázattervező táblázata (\"%1\")")
                                           .arg(QDir::toNativeSeparators(record.name));
    if (record.unnamed) return record.name + QStringLiteral(" (még nem mentett dokumentum)");
    return QLatin1Char('"') + QDir::toNativeSeparators(record.name) + QLatin1Char('"');
}

} // namespace

// Copied in the two parts on either side of Scintilla's gap: asking for the whole buffer at once would
// first move the gap to the end, which shifts half the text on every keep while the user types in the
// middle.
void recoveryTextSnapshot(const Document *doc, QByteArray &out)
{
    const long length = doc->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    out.resize(length);
    if (length == 0) return;
    if constexpr (sizeof(long) >= sizeof(void *)) {
        const long gap = qBound(0L, doc->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), length);
        const auto part = [doc, &out](long from, long size) {
            if (size <= 0) return;
            const auto *p = reinterpret_cast<const char *>(
                doc->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, uintptr_t(from), size));
            std::memcpy(out.data() + from, p, size_t(size));
        };
        part(0, gap);
        part(gap, length - gap);
    } else {
        const auto *p = static_cast<const char *>(
            doc->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        std::memcpy(out.data(), p, size_t(length));
    }
}

RecoveryCommands::RecoveryCommands(Shell &shell, DocumentTabs &tabs, TableCommands &table)
    : QObject(&tabs), m_shell(shell), m_tabs(tabs), m_table(table),
      m_folders(shell.dataFolder() + QStringLiteral("Adatok/Helyreallitas"))
{
    QString error;
    if (!m_folders.open(&error)) qWarning("recovery is off: %s", qPrintable(error));
    m_writer = new QObject;
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("recovery writer"));
    m_thread.start(QThread::LowPriority);

    connect(&tabs, &DocumentTabs::documentAdded, this, [this](Document *doc) { track(doc); });
    m_tablePoll = new QTimer(this);
    m_tablePoll->setInterval(1000);
    connect(m_tablePoll, &QTimer::timeout, this, [this] { pollTable(); });
    m_tablePoll->start();
}

RecoveryCommands::~RecoveryCommands()
{
    waitForWrites();
    m_thread.quit();
    m_thread.wait();
}

void RecoveryCommands::setDelays(int pauseMs, int longestMs)
{
    m_pauseMs = pauseMs;
    m_longestMs = longestMs;
    for (Tracked &t : m_tracked) {
        t.pause->setInterval(m_pauseMs);
        t.longest->setInterval(m_longestMs);
    }
}

void RecoveryCommands::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_writer, std::move(work), Qt::QueuedConnection);
}

void RecoveryCommands::waitForWrites()
{
    if (m_thread.isRunning())
        QMetaObject::invokeMethod(
            m_writer, [] {}, Qt::BlockingQueuedConnection);
}

void RecoveryCommands::track(Document *doc)
{
    // Only what is typed from now on is kept: a new document from a template is changed but holds
    // nothing that the template would not give again.
    connect(doc, &QsciScintilla::textChanged, this, [this, doc] {
        edited(doc);
        prepareBuffer(doc);
    });
    connect(doc, &QsciScintilla::modificationChanged, this, [this, doc](bool modified) {
        if (!modified) drop(doc);
    });
    connect(doc, &QObject::destroyed, this, [this, doc] { untrack(doc); });
}

RecoveryCommands::Tracked &RecoveryCommands::trackedFor(QObject *key)
{
    auto it = m_tracked.find(key);
    if (it != m_tracked.end()) return *it;
    Tracked t;
    t.id = QString::number(m_nextId++);
    t.pause = new QTimer(this);
    t.pause->setSingleShot(true);
    t.pause->setInterval(m_pauseMs);
    t.longest = new QTimer(this);
    t.longest->setSingleShot(true);
    t.longest->setInterval(m_longestMs);
    connect(t.pause, &QTimer::timeout, this, [this, key] { keep(key); });
    connect(t.longest, &QTimer::timeout, this, [this, key] { keep(key); });
    return *m_tracked.insert(key, t);
}

void RecoveryCommands::edited(QObject *key)
{
    if (!m_enabled || m_closed || !m_folders.isOpen()) return;
    Tracked &t = trackedFor(key);
    t.pause->start(); // again at every keystroke: the text is kept once typing pauses
    if (!t.longest->isActive()) t.longest->start();
}

void RecoveryCommands::prepareBuffer(Document *doc)
{
    auto it = m_tracked.find(doc);
    if (it == m_tracked.end() || it->preparing) return;
    const qsizetype length = doc->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Below a few megabytes the snapshot's own allocation costs nothing worth avoiding.
    if (length < 4 * 1024 * 1024 || it->buffer.capacity() >= length) return;
    // A large buffer is made on the writer and its pages touched there, so that their page faults (on a
    // virtual machine most of the cost of copying 50 MB) never hold up typing.
    it->preparing = true;
    const qsizetype size = length + length / 8;
    post([this, doc, size] {
        QByteArray buffer(size, '\0');
        buffer.resize(0); // the memory stays
        QMetaObject::invokeMethod(
            this,
            [this, doc, buffer] {
                auto t = m_tracked.find(doc);
                if (t == m_tracked.end()) return;
                t->preparing = false;
                if (t->buffer.capacity() < buffer.capacity()) t->buffer = buffer;
            },
            Qt::QueuedConnection);
    });
}

RecoveryRecord RecoveryCommands::documentRecord(Document *doc) const
{
    RecoveryRecord record;
    record.name = doc->path();
    for (int i = 0; i < m_tabs.count(); ++i)
        if (m_tabs.documentAt(i) == doc) record.unnamed = DocumentTabs::isUnnamedCaption(m_tabs.captionAt(i));
    record.typeCode = doc->typeCode();
    record.format = doc->format();
    record.caret = doc->selectionStartIndex();
    return record;
}

void RecoveryCommands::keep(QObject *key, bool now)
{
    auto it = m_tracked.find(key);
    if (it == m_tracked.end() || m_closed) return;
    it->pause->stop();
    it->longest->stop();
    const QString folder = m_folders.ownFolder();
    const QString id = it->id;
    if (key == &m_table) {
        if (!m_table.isPanelBuilt() || !m_table.panel().model().isChanged()) {
            drop(key);
            return;
        }
        // The copy shares the cells with the designer's model; the file bytes are made on the writer.
        const TableModel model = m_table.panel().model();
        RecoveryRecord record;
        record.kind = RecoveryKind::Table;
        record.name = model.fileName();
        record.unnamed = record.name.isEmpty();
        post([folder, id, record, model] {
            QString error;
            if (!RecoveryFolders::writeEntry(folder, id, record, tableFileBytes(model), &error))
                qWarning("cannot keep the table for recovery: %s", qPrintable(error));
        });
    } else {
        auto *doc = static_cast<Document *>(key);
        if (!doc->isModified()) {
            drop(key);
            return;
        }
        // The last write of this text still going on, or a large text's buffer not made yet: a moment
        // later, rather than a second copy of the text (or fresh memory) made while the user types.
        if (!now && (it->writing || it->preparing)) {
            it->pause->start();
            return;
        }
        const RecoveryRecord record = documentRecord(doc);
        recoveryTextSnapshot(doc, it->buffer);
        it->writing = true;
        post([this, key, folder, id, record, text = it->buffer]() mutable {
            QString error;
            if (!RecoveryFolders::writeEntry(folder, id, record, text, &error))
                qWarning("cannot keep %s for recovery: %s", qPrintable(record.name), qPrintable(error));
            text = QByteArray(); // the buffer is the document's alone again before it hears so
            QMetaObject::invokeMethod(
                this,
                [this, key] {
                    auto t = m_tracked.find(key);
                    if (t != m_tracked.end()) t->writing = false;
                },
                Qt::QueuedConnection);
        });
    }
    it->kept = true;
}

void RecoveryCommands::drop(QObject *key)
{
    auto it = m_tracked.find(key);
    if (it == m_tracked.end()) return;
    it->pause->stop();
    it->longest->stop();
    it->buffer = QByteArray(); // a saved text needs no copy beside it
    if (!it->kept) return;
    it->kept = false;
    const QString folder = m_folders.ownFolder();
    const QString id = it->id;
    post([folder, id] { RecoveryFolders::removeEntry(folder, id); });
}

void RecoveryCommands::untrack(QObject *key)
{
    drop(key);
    auto it = m_tracked.find(key);
    if (it == m_tracked.end()) return;
    delete it->pause;
    delete it->longest;
    m_tracked.erase(it);
}

void RecoveryCommands::pollTable()
{
    // The designer's model has no change signal; its edit counter is read once a second instead.
    if (!m_table.isPanelBuilt()) return;
    const TableModel &model = m_table.panel().model();
    if (!model.isChanged()) {
        drop(&m_table);
    } else if (model.revision() != m_tableRevision) {
        edited(&m_table);
    }
    m_tableRevision = model.revision();
}

void RecoveryCommands::flush()
{
    waitForWrites();
    const QList<QObject *> keys = m_tracked.keys();
    for (QObject *key : keys) {
        auto it = m_tracked.find(key);
        if (it != m_tracked.end() && (it->pause->isActive() || it->longest->isActive())) keep(key, true);
    }
    waitForWrites();
}

void RecoveryCommands::cleanExit()
{
    m_closed = true;
    for (Tracked &t : m_tracked) {
        t.pause->stop();
        t.longest->stop();
    }
    waitForWrites();
    m_folders.removeOwnFolder();
}

QString RecoveryCommands::question(const QList<RecoveryEntry> &entries) const
{
    QString text =
        QStringLiteral("A program legutóbb nem a szokásos módon ért véget, de a következő, még nem "
                       "mentett munkák szövegét megőriztem:");
    bool last = false;
    for (const RecoveryEntry &e : entries) {
        text += QStringLiteral("\r\n") + entryName(e.record);
        if (e.record.offers > 0) {
            text += QStringLiteral(" (utoljára ajánlom fel)");
            last = true;
        }
    }
    text += QStringLiteral("\r\n\r\nSzeretnéd visszaállítani őket? A lemezen lévő állományok a mentésig "
                           "változatlanok maradnak.");
    if (last)
        text +=
            QStringLiteral("\r\n\r\nA Nem gomb után az utoljára felajánlott szövegeket törlöm, a többit a "
                           "következő indításkor még egyszer felajánlom.");
    return text;
}

bool RecoveryCommands::restoreEntry(const RecoveryEntry &entry, QList<Document *> &restored)
{
    QByteArray text;
    if (!RecoveryFolders::readText(entry, &text)) return false;
    const RecoveryRecord &record = entry.record;
    if (record.kind == RecoveryKind::Table) {
        // The designer holds one table: a second one waits for the next start.
        if (m_table.isPanelBuilt() && m_table.panel().model().isChanged()) return false;
        m_table.restoreTable(text, record.name);
        m_tableRevision = m_table.panel().model().revision();
        edited(&m_table);
        keep(&m_table, true);
        return true;
    }
    // A named document opens at its path (the file itself is not changed); should it not open, or should
    // another recovered text already hold that path, the text comes back as a new unnamed document.
    Document *doc = record.unnamed ? nullptr : m_tabs.ujBetolt(record.name, 0, NewKind::Open);
    if (doc && restored.contains(doc)) doc = nullptr;
    if (!doc) doc = m_tabs.ujBetolt(QString(), 0, NewKind::Text);
    if (!doc) return false;
    doc->setDocumentText(QString());
    if (doc->typeCode() != record.typeCode) {
        doc->setTypeCode(record.typeCode);
        doc->configure(m_shell.settings()); // the highlighter goes on while the editor is empty
    }
    doc->setFormat(record.format);
    doc->setDocumentText(QString::fromUtf8(text));
    doc->setModified(true);
    doc->showCaretAt(record.caret);
    restored.append(doc);
    // Kept in this copy's folder at once, before the abandoned copy goes.
    edited(doc);
    keep(doc, true);
    return true;
}

void RecoveryCommands::offerAbandoned()
{
    if (!m_enabled || !m_folders.isOpen()) return;
    const QList<RecoveryEntry> entries = m_folders.claimAbandoned();
    if (entries.isEmpty()) return;
    const Button answer = m_shell.ask(MsgKind::Confirmation, question(entries), Yes | No);
    if (answer == Yes) {
        QList<Document *> restored;
        for (const RecoveryEntry &e : entries) {
            if (!restoreEntry(e, restored)) continue;
            waitForWrites();
            RecoveryFolders::removeEntry(e.folder, e.id);
        }
        m_tabs.pageChange();
    } else {
        QStringList kept;
        for (RecoveryEntry e : entries) {
            if (e.record.offers > 0) {
                RecoveryFolders::removeEntry(e.folder, e.id);
                continue;
            }
            ++e.record.offers;
            RecoveryFolders::writeRecord(e);
            kept << entryName(e.record) + QStringLiteral(":\r\n    ") +
                        QDir::toNativeSeparators(e.textPath());
        }
        if (!kept.isEmpty())
            m_shell.ask(
                MsgKind::Information,
                QStringLiteral("A megőrzött szövegeket a következő indításkor még egyszer felajánlom. "
                               "Addig itt találod őket:\r\n") +
                    kept.join(QStringLiteral("\r\n")),
                Ok);
    }
    m_folders.releaseClaimed();
}

} // namespace pelvo
