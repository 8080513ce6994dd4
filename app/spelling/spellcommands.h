#pragma once
// Spelling in the editor: red squiggles under the wrong words of the page's human text on the lines on
// screen, checked again a moment after typing or scrolling stops; the context menu's suggestions,
// "Hozzáadás a szótárhoz" and "Kihagyás"; the switch aHelyesiras in "Műveletek".

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QPoint;
class QThread;
class QTimer;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class Shell;
class SpellChecker;
class SpellDictionary;
struct PageWord;
struct ProgramOptions;

class SpellCommands : public QObject
{
    Q_OBJECT
public:
    // The editor indicator of the squiggles.
    static constexpr int Indicator = 20;

    SpellCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                  ProgramOptions &options);
    ~SpellCommands() override;

    // Checking is on: the switch is on and the Hungarian dictionary was not found missing in this run.
    bool isActive() const;
    // The menu switch: kept in the [Options] group of Adatok/html-pelvo.ini at once.
    void setSwitchedOn(bool on);

    // Checks the lines on screen of `doc` now. False when it could not finish yet: the dictionary is still
    // loading, or the text before the screen is being read in slices (the rest follows on the event loop).
    bool checkVisibleLines(Document *doc);
    // The spelling items for the word at `viewportPos` (or, off any text, at the caret) at the top of the
    // editor's context menu: suggestions, add to the personal list, ignore. Nothing for a correct word.
    void addContextItems(Document *doc, QMenu *menu, const QPoint &viewportPos);

signals:
    // The lines on screen of `doc` were checked and their squiggles drawn.
    void checked(pelvo::Document *doc);

private:
    struct Language;
    struct DocumentState
    {
        QList<qsizetype> resumePoints; // sorted byte positions where the page is in plain text
    };

    void attach(Document *doc);
    void schedule(int delayMs);
    void checkCurrent();
    bool checksDocument(const Document *doc) const;
    // The dictionary of the page's language; null while it loads (*loading) or when there is none.
    SpellDictionary *dictionaryFor(Document *doc, bool *loading = nullptr);
    void startLoading(const QString &language);
    void reportMissingHungarian(const QString &searched);
    // The words of [from, to) of the text, read from the nearest resume point before `from`. With
    // `sliced`, false when the text before `from` is long: a slice of it is read and the call must be
    // repeated.
    bool wordsIn(Document *doc, qsizetype from, qsizetype to, bool sliced, QList<PageWord> *words);
    void clearAll();
    void replaceWord(Document *doc, const PageWord &word, const QByteArray &source, const QString &with);
    SpellChecker &checker();

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    ProgramOptions &m_options;
    QAction *m_switch = nullptr;
    QTimer *m_timer;
    bool m_hungarianMissing = false;
    std::unique_ptr<SpellChecker> m_checker;
    QHash<QString, Language *> m_languages;
    QHash<const Document *, DocumentState> m_documents;
};

} // namespace pelvo
