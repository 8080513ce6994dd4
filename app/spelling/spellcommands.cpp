/*
 * Underlines misspelt words in the visible part of the current HTML or PHP page and offers
 * corrections in the context menu. Edits, scrolling, resizing and tab changes all restart one
 * single-shot timer, whose timeout checks the lines on screen. Whether a place is page text
 * depends on what comes before it, so the text is scanned from the nearest remembered resume
 * point, in slices when that is far away. Dictionaries load on their own threads, and their
 * arrival starts the check again. Documents, resume points and the language table are touched on
 * the window's thread only.
 */
#include "spellcommands.h"

#include "accents.h"
#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "pagetext.h"
#include "paths.h"
#include "programoptions.h"
#include "settingsrecord.h"
#include "shell.h"
#include "spellchecker.h"

#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace pelvo {

namespace {
// Checking waits until typing pauses, and a little after scrolling, so neither ever waits for it.
constexpr int TypingDelayMs = 250;
constexpr int ScrollDelayMs = 40;
// The text before the screen is read in slices of this size, one per turn of the event loop.
constexpr qsizetype SliceBytes = 512 * 1024;
constexpr qsizetype ResumeEvery = 64 * 1024;
// A screen of one very long line is checked from its start this far.
constexpr qsizetype MaxScreenBytes = 256 * 1024;
// A resume point this close before an edit may have been decided by the bytes the edit changes ("</script").
constexpr qsizetype EditMargin = 16;
constexpr int MaxSuggestions = 8;

// The view points into Scintilla's own buffer and is good only until the text next changes; copy
// the bytes to keep them longer. An empty or reversed range gives an empty view.
QByteArrayView textBytes(Document *doc, qsizetype from, qsizetype to)
{
    if (to <= from) return {};
    const auto pointer = doc->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                                            static_cast<unsigned long>(from), static_cast<long>(to - from));
    return QByteArrayView(reinterpret_cast<const char *>(pointer), to - from);
}

qsizetype textLength(Document *doc)
{
    return doc->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

// Keeps the list sorted and free of duplicates, which the binary searches in wordsIn() and
// attach() rely on: {10, 20} and {20, 30} give {10, 20, 30}.
void mergePoints(QList<qsizetype> &points, const QList<qsizetype> &more)
{
    if (more.isEmpty()) return;
    points += more;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

// Scintilla clears and fills whichever indicator is current, so it is chosen first. It stays
// current afterwards, and checkVisibleLines() counts on that when it draws.
void clearIndicator(Document *doc, qsizetype from, qsizetype to)
{
    doc->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, SpellCommands::Indicator);
    doc->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(from),
                       static_cast<long>(to - from));
}

// Resizing shows more lines without any scrolling.
class ResizeWatch : public QObject
{
public:
    // As a child of its parent, the watch lives exactly as long as the document it is installed
    // on.
    ResizeWatch(QObject *parent, std::function<void()> resized)
        : QObject(parent), m_resized(std::move(resized))
    {
    }
    // The base class returns false, so the event still reaches the document.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) m_resized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};
} // namespace

// One entry per page language, owned by m_languages. While loader is set the dictionary is still
// being read; afterwards either dictionary is set or missing is true. A missing entry stays in the
// table, so the search for files is not repeated at every check.
struct SpellCommands::Language
{
    std::unique_ptr<SpellDictionary> dictionary;
    QThread *loader = nullptr;
    bool missing = false;
};

SpellCommands::SpellCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                             ProgramOptions &options)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_options(options),
      m_timer(new QTimer(this))
{
    m_switch = actions.add({"aHelyesiras",
                            "&Helyesírás-ellenőrzés",
                            "Műveletek",
                            {},
                            Tier::NoDocument,
                            "Helyesírás-ellenőrzés|A weblap szövegének helyesírás-ellenőrzése (ki/be)"},
                           [this] { setSwitchedOn(m_switch->isChecked()); });
    m_switch->setCheckable(true);
    // The switch shows whether checking really runs, not just the saved option, so it stays off
    // while the Hungarian dictionary is missing.
    connect(&actions, &ActionRegistry::tierApplied, this, [this] { m_switch->setChecked(isActive()); });
    // Starting a running timer begins its wait anew, so a burst of typing ends in one check.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SpellCommands::checkCurrent);
    connect(&tabs, &DocumentTabs::documentAdded, this, &SpellCommands::attach);
    connect(tabs.page(), &QTabWidget::currentChanged, this, [this] { schedule(0); });
}

// A thread must have finished before its QThread is deleted, so a load under way is waited for.
// Its finished handler cannot reach the deleted entry, as calls queued for this object are dropped
// with it.
SpellCommands::~SpellCommands()
{
    for (Language *language : std::as_const(m_languages)) {
        if (language->loader) {
            language->loader->wait();
            delete language->loader;
        }
        delete language;
    }
}

// The option is the user's choice and is saved; the missing flag lasts only until the switch is
// used again or the program ends.
bool SpellCommands::isActive() const
{
    return m_options.spellChecking && !m_hungarianMissing;
}

void SpellCommands::setSwitchedOn(bool on)
{
    m_options.spellChecking = on;
    // Switched on again: look for the missing dictionaries again.
    m_hungarianMissing = false;
    // Without its entry a language is looked up afresh by dictionaryFor(). Entries loaded or still
    // loading stay, and a missing one has no thread running, so it can be deleted at once.
    for (auto it = m_languages.begin(); it != m_languages.end();) {
        if ((*it)->missing) {
            delete *it;
            it = m_languages.erase(it);
        } else {
            ++it;
        }
    }
    m_switch->setChecked(on);
    const QString dataFolder = m_shell.dataFolder();
    konyvtarVizsgal(dataFolder, QStringLiteral("Adatok"));
    QString error;
    if (!m_options.save(SettingsRecord::textsFilePath(dataFolder + QStringLiteral("Adatok/beallitasok.cfg")),
                        &error))
        m_shell.showIoError(error);
    if (on)
        schedule(0);
    else
        clearAll();
}

void SpellCommands::attach(Document *doc)
{
    doc->indicatorDefine(QsciScintilla::SquigglePixmapIndicator, Indicator);
    doc->setIndicatorForegroundColor(QColor(255, 48, 48), Indicator);
    m_documents.insert(doc, {});
    // When destroyed is emitted the Document part is already gone, so doc serves only as a key
    // here. Without the removal, a later document at the same address could start out with the old
    // one's resume points.
    connect(doc, &QObject::destroyed, this, [this, doc] { m_documents.remove(doc); });
    // A document in the background is left alone; the tab change that brings it forward schedules
    // its check.
    const auto scheduleFor = [this, doc](int delay) {
        if (doc == m_tabs.currentDocument()) schedule(delay);
    };
    connect(doc, &QsciScintilla::textChanged, this, [scheduleFor] { scheduleFor(TypingDelayMs); });
    connect(doc, &QsciScintillaBase::SCN_UPDATEUI, this, [scheduleFor](int updated) {
        if (updated & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_H_SCROLL))
            scheduleFor(ScrollDelayMs);
    });
    doc->installEventFilter(new ResizeWatch(doc, [scheduleFor] { scheduleFor(ScrollDelayMs); }));
    // Only the "before" kinds reach us (see Document): the resume points from the edit on are no longer
    // known to be right.
    connect(doc, &QsciScintillaBase::SCN_MODIFIED, this, [this, doc](int position, int type) {
        if (!(type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)))
            return;
        QList<qsizetype> &points = m_documents[doc].resumePoints;
        // What comes before an edit is unaffected by it, so earlier points stay. An edit at 1000
        // drops the points above 984 and keeps one at exactly 984.
        points.erase(std::upper_bound(points.begin(), points.end(), qsizetype(position) - EditMargin),
                     points.end());
    });
    scheduleFor(0);
}

// A delay of 0 still goes through the event loop, so the caller finishes before the check starts.
void SpellCommands::schedule(int delayMs)
{
    if (!isActive()) return;
    m_timer->start(delayMs);
}

bool SpellCommands::checksDocument(const Document *doc) const
{
    return doc && (doc->typeCode() == TypeHtml || doc->typeCode() == TypePhp) && m_documents.contains(doc);
}

// A false from checkVisibleLines() means unfinished work: a dictionary is loading or only a slice
// was read. While any dictionary loads nothing is rescheduled, or the timer would spin idly; the
// loader's finished handler takes over.
void SpellCommands::checkCurrent()
{
    Document *doc = m_tabs.currentDocument();
    if (!doc || !doc->isVisible() || checkVisibleLines(doc)) return;
    const bool loading = std::any_of(m_languages.cbegin(), m_languages.cend(),
                                     [](const Language *language) { return language->loader != nullptr; });
    if (!loading) schedule(0); // the next slice of the text before the screen
}

// One checker serves every language and document, so added and ignored words count in all of them.
SpellChecker &SpellCommands::checker()
{
    if (!m_checker) m_checker = std::make_unique<SpellChecker>(m_shell.dataFolder() + PersonalWordsFile);
    return *m_checker;
}

// Only the first 64 KB are looked at for the page's language. Null means loading or missing;
// callers that must tell these apart pass loading.
SpellDictionary *SpellCommands::dictionaryFor(Document *doc, bool *loading)
{
    const QString language = pageLanguage(textBytes(doc, 0, std::min<qsizetype>(textLength(doc), 64 * 1024)));
    Language *&entry = m_languages[language];
    if (!entry) {
        // The entry must be in the table before startLoading(), which looks it up there.
        entry = new Language;
        startLoading(language);
    }
    if (loading) *loading = entry->loader != nullptr;
    return entry->dictionary.get();
}

void SpellCommands::startLoading(const QString &language)
{
    Language *entry = m_languages.value(language);
    const DictionaryFiles files = findDictionary(language, dictionaryFolders());
    if (!files.isValid()) {
        entry->missing = true;
        if (language == u"hu") reportMissingHungarian(dictionaryFolders().join(QStringLiteral(", ")));
        return;
    }
    // Loading a dictionary takes a quarter of a second: not on the window's thread.
    auto result = std::make_shared<std::unique_ptr<SpellDictionary>>();
    // The thread writes only into the shared result, never into the entry, so the table needs no
    // lock. The shared pointer keeps the result alive for both lambdas.
    entry->loader = QThread::create([files, result] { *result = SpellDictionary::load(files); });
    // With this object as context the handler runs on the window's thread. The entry is still
    // there by then, since setSwitchedOn() deletes only missing ones.
    connect(entry->loader, &QThread::finished, this, [this, entry, result, language] {
        entry->loader->deleteLater();
        // Cleared before the check is scheduled, or checkCurrent() would think the dictionary is
        // still on its way.
        entry->loader = nullptr;
        entry->dictionary = std::move(*result);
        // A null result means the files were found but could not be loaded; that counts as missing
        // too.
        entry->missing = !entry->dictionary;
        if (entry->missing && language == u"hu")
            reportMissingHungarian(findDictionary(language, dictionaryFolders()).dic);
        else
            schedule(0);
    });
    entry->loader->start(QThread::LowPriority);
}

void SpellCommands::reportMissingHungarian(const QString &searched)
{
    // Off for this run; the switch itself stays as the user left it, so installing the package is enough.
    m_hungarianMissing = true;
    // The flag is set and the marks are cleared before the box opens, so no check can start while
    // it waits for an answer.
    m_switch->setChecked(false);
    clearAll();
    m_shell.ask(MsgKind::Warning,
                QStringLiteral("A helyesírás-ellenőrzéshez nem található vagy nem olvasható a magyar szótár "
                               "(hu_HU.aff és hu_HU.dic; keresve: %1).\r\nTelepítse a hunspell-hu csomagot "
                               "(sudo apt-get install hunspell-hu), majd kapcsolja be újra a "
                               "\"Műveletek\" menü \"Helyesírás-ellenőrzés\" pontját. Addig a helyesírás-"
                               "ellenőrzés ki van kapcsolva.")
                    .arg(searched),
                Ok);
}

// Fills words and returns true, or returns false after reading one slice of the text before from;
// the caller then has to come back on a later turn. With sliced false it reads the whole way at
// once, however far, and always returns true, which suits the context menu.
bool SpellCommands::wordsIn(Document *doc, qsizetype from, qsizetype to, bool sliced, QList<PageWord> *words)
{
    QList<qsizetype> &points = m_documents[doc].resumePoints;
    // upper_bound finds the first point beyond from, so the one before it is the nearest at or
    // below. With points 65536 and 131072, a from of 100000 starts at 65536; with none that low
    // the scan starts at 0.
    const auto after = std::upper_bound(points.cbegin(), points.cend(), from);
    const qsizetype start = after == points.cbegin() ? 0 : *(after - 1);
    if (sliced && from - start > SliceBytes) {
        const qsizetype sliceEnd = start + SliceBytes;
        // The third argument lies past the slice, as only the resume points of this scan are used.
        // With from at 2000000 and no points yet, the first turn reads bytes 0 to 524288 and the
        // next goes on from the last point found there.
        const PageScan scan = scanPageText(textBytes(doc, start, sliceEnd), start, sliceEnd + 1, ResumeEvery);
        // Without a new point beyond start, the next turn would read the same slice again, without
        // end.
        const bool advanced = !scan.resumePoints.isEmpty() && scan.resumePoints.last() > start;
        mergePoints(points, scan.resumePoints);
        if (advanced) return false;
        // One block longer than a slice (a script, a comment): read through it now.
    }
    const PageScan scan = scanPageText(textBytes(doc, start, to), start, from, ResumeEvery);
    mergePoints(points, scan.resumePoints);
    *words = scan.words;
    return true;
}

// Returns true when there is nothing left to do, even if nothing was checked, and false when it
// must be called again.
bool SpellCommands::checkVisibleLines(Document *doc)
{
    if (!isActive() || !checksDocument(doc)) return true;
    bool loading = false;
    SpellDictionary *dictionary = dictionaryFor(doc, &loading);
    if (!dictionary) {
        if (loading) return false;
        clearIndicator(doc, 0, textLength(doc)); // no dictionary for the page's language
        emit checked(doc);
        return true;
    }
    const long firstVisible = doc->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = doc->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    // Lines on screen and lines of the text differ when lines wrap or are folded, so both ends are
    // converted.
    const long firstLine = doc->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible);
    const long lastLine =
        doc->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, firstVisible + onScreen);
    const qsizetype from = doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const qsizetype to = std::min<qsizetype>(
        doc->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, lastLine), from + MaxScreenBytes);
    QList<PageWord> words;
    if (!wordsIn(doc, from, to, true, &words)) return false;
    // Old marks are removed only now that the new words are known, so they do not flicker away
    // while slices are read.
    clearIndicator(doc, from, to);
    SpellChecker &spelling = checker();
    // Words ending beyond the range are skipped, so no mark is drawn outside the part just
    // cleared.
    for (const PageWord &word : std::as_const(words))
        if (word.end <= to && !spelling.isCorrect(*dictionary, word.text))
            doc->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE,
                               static_cast<unsigned long>(word.begin),
                               static_cast<long>(word.end - word.begin));
    emit checked(doc);
    return true;
}

void SpellCommands::addContextItems(Document *doc, QMenu *menu, const QPoint &viewportPos)
{
    if (!isActive() || !checksDocument(doc)) return;
    SpellDictionary *dictionary = dictionaryFor(doc);
    if (!dictionary) return;
    long position =
        doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                           static_cast<unsigned long>(viewportPos.x()), static_cast<long>(viewportPos.y()));
    // A negative position means the click was not close to any text; the word at the caret is
    // taken instead, as when the menu is opened from the keyboard.
    if (position < 0) position = doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line =
        doc->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    QList<PageWord> words;
    wordsIn(doc, doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line),
            doc->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line), false, &words);
    // Both ends count, so for a word at 10 to 14 a click or caret right behind its last letter, at
    // 14, still hits it.
    const auto hit = std::find_if(words.cbegin(), words.cend(), [position](const PageWord &w) {
        return w.begin <= position && position <= w.end;
    });
    if (hit == words.cend() || checker().isCorrect(*dictionary, hit->text)) return;

    // The menu's actions run later, so they get copies: the word, its bytes out of the editor's
    // buffer, and a guarded pointer that turns null if the document is closed meanwhile.
    const PageWord word = *hit;
    const QByteArray source = textBytes(doc, word.begin, word.end).toByteArray();
    const QPointer<Document> target(doc);
    const QStringList suggestions = dictionary->suggestions(word.text).mid(0, MaxSuggestions);
    for (const QString &suggestion : suggestions) {
        // A single & in a menu text marks the shortcut letter, so it is doubled for display; the
        // replacement uses the suggestion as it is.
        QAction *replace = menu->addAction(QString(suggestion).replace(u'&', QStringLiteral("&&")));
        connect(replace, &QAction::triggered, this, [this, target, word, source, suggestion] {
            if (target) replaceWord(target, word, source, suggestion);
        });
    }
    if (suggestions.isEmpty()) menu->addAction(QStringLiteral("(nincs javaslat)"))->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&Hozzáadás a szótárhoz")), &QAction::triggered, this,
            [this, text = word.text] {
                QString error;
                if (!checker().addPersonal(text, &error)) m_shell.showIoError(error);
                schedule(0);
            });
    connect(menu->addAction(QStringLiteral("Kiha&gyás")), &QAction::triggered, this,
            [this, text = word.text] {
                checker().ignore(text);
                schedule(0);
            });
}

void SpellCommands::replaceWord(Document *doc, const PageWord &word, const QByteArray &source,
                                const QString &with)
{
    // The text may have changed since the menu opened; then the word is no longer there to replace.
    if (doc->isReadOnly() || word.end > textLength(doc) || textBytes(doc, word.begin, word.end) != source)
        return;
    // The replacement goes ahead only if the document handed out for editing is the one the menu
    // was opened on.
    if (m_edit.documentToEdit({TypeHtml, TypePhp}) != doc) return;
    // A word written with entities gets its correction written with entities.
    const QString text = source.contains('&') ? hungarianToEntities(with) : with;
    doc->beginUndoAction();
    doc->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(word.begin),
                       static_cast<long>(word.end));
    doc->replaceSelectedText(text);
    doc->endUndoAction();
}

void SpellCommands::clearAll()
{
    // Stopped first, so a check already waiting cannot draw the marks again. Resume points are
    // kept, since the text has not changed.
    m_timer->stop();
    for (int i = 0; i < m_tabs.count(); ++i)
        if (Document *doc = m_tabs.documentAt(i)) clearIndicator(doc, 0, textLength(doc));
}

} // namespace pelvo
