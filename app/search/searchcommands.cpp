/*
 * Runs the search, replace, go-to-line and tips actions and does the text work behind the search
 * window. An action opens the window, which calls back through SearchHost to find, replace or jump
 * in the document current at that moment. Each such call fetches the document anew and does
 * nothing when there is none, so the window may stay open while tabs change. Hits travel as the
 * editor's selection: a find leaves the occurrence selected, and a replacement acts on whatever is
 * selected then.
 */
#include "searchcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documentsearch.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "shell.h"

#include <QMainWindow>
#include <QScreen>

namespace pelvo {

namespace {
using Sci = QsciScintillaBase;
// How far the question box keeps from the screen's right edge, so it stays readable.
constexpr int QuestionRoom = 270;
} // namespace

// Both histories are kept by reference and passed on to the window, so the lists must outlive this
// object.
SearchCommands::SearchCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                               QStringList &searched, QStringList &jumpedTo)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_searched(searched),
      m_jumpedTo(jumpedTo)
{
    registerActions(actions);
}

SearchCommands::~SearchCommands() = default;

void SearchCommands::registerActions(ActionRegistry &r)
{
    r.add({"aKeres", "Ke&resés", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_F), Tier::AnyDocument,
           "Keresés|Ctrl+F - Szöveg keresése a dokumentumban"},
          [this] { aKeresExecute(); });
    // The action is kept because searched() later rewrites its hints.
    m_findAgain = r.add({"aTovabbKereses", "&Továbbkeresés", "Szerkesztés", QKeySequence(Qt::Key_F3),
                         Tier::AnyDocument, "F3 - A legutóbb keresett szövegre újból rákeresünk."},
                        [this] { aTovabbKeresesExecute(); });
    r.add({"aCsere", "&Csere", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_R), Tier::AnyDocument,
           "Csere|Ctrl+R - Szöveg cseréje a dokumentumban"},
          [this] { aCsereExecute(); });
    r.add({"aUgras", "&Ugrás", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_U), Tier::AnyDocument,
           "Ugrás|Ctrl+U - Ugrás a megadott sorszámú sorra"},
          [this] { aUgrasExecute(); });
    r.add({"aTippek", "&Hasznos tippek,trükkök", "Súgó", QKeySequence(), Tier::NoDocument,
           "Tippek|Hasznos tippek és információk a program használatáról"},
          [this] { aTippekExecute(); });
}

TfrmKeres &SearchCommands::window()
{
    // Few sessions search at all; start-up does not build the window.
    if (!m_window) m_window = new TfrmKeres(*this, m_searched, m_jumpedTo);
    return *m_window;
}

// Every operation that may change the text takes its document from here; plain questions such as
// hasSelection() go to the tabs, so that asking does not announce an edit.
Document *SearchCommands::document() const
{
    return m_edit.documentToEdit();
}

void SearchCommands::openSearch(TfrmKeres::Mode mode)
{
    if (!document()) return;
    window().openSearch(mode, m_edit.kijeloltKod());
}

void SearchCommands::aKeresExecute()
{
    openSearch(TfrmKeres::Mode::Search);
}

void SearchCommands::aCsereExecute()
{
    openSearch(TfrmKeres::Mode::Replace);
}

void SearchCommands::aUgrasExecute()
{
    if (!document()) return;
    window().openGoTo();
}

void SearchCommands::aTovabbKeresesExecute()
{
    if (!document()) return;
    window().findAgain();
}

void SearchCommands::aTippekExecute()
{
    window().openTips();
}

QWidget *SearchCommands::mainWindow() const
{
    return &m_shell.mainWindow();
}

Button SearchCommands::ask(MsgKind kind, const QString &text, Buttons buttons)
{
    return m_shell.ask(kind, text, buttons);
}

SettingsRecord &SearchCommands::settings()
{
    return m_shell.settings();
}

bool SearchCommands::hasSelection() const
{
    const Document *doc = m_tabs.currentDocument();
    return doc && doc->hasSelectedText();
}

// False means either no document or no hit; the window cannot tell the two apart.
bool SearchCommands::find(const QString &what, const SearchOptions &options)
{
    Document *doc = document();
    return doc && findInEditor(*doc, what, options);
}

// Without a selection nothing is inserted, so the occurrence has to be found, and thereby
// selected, first.
void SearchCommands::replaceSelection(const QString &with)
{
    Document *doc = document();
    if (doc && doc->hasSelectedText()) doc->replaceSelectedText(with);
}

void SearchCommands::replaceAll(const QString &what, const QString &with, const SearchOptions &options,
                                bool confirmEach)
{
    Document *doc = document();
    if (!doc) return;
    if (confirmEach)
        replaceAsking(*doc, what, with, options);
    else
        replaceAllInEditor(*doc, what, with, options);
}

// Each round asks about the occurrence that the last find selected, acts on the answer and finds
// the next. Yes replaces, No leaves it and goes on, and any other answer ends the loop.
void SearchCommands::replaceAsking(Document &doc, const QString &what, const QString &with,
                                   const SearchOptions &options)
{
    const bool inSelection = options.scope == SearchScope::Selection;
    // The selection's ends; its end moves with every replacement inside it.
    const long selectionStart = doc.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    // Both ends must be read before the first find, which puts the hit in place of the user's
    // selection.
    long selectionEnd = doc.SendScintilla(Sci::SCI_GETSELECTIONEND);
    // Leaving here is harmless to the undo history, as no undo action has been opened yet.
    if (!findInEditor(doc, what, options)) return;
    // Later searches go on from the caret, which stands past each occurrence dealt with.
    SearchOptions later = options;
    // The selection is now the hit itself, so keeping the Selection scope would search only inside
    // that hit. The loop checks the old bounds instead.
    later.scope = SearchScope::FromCaret;
    const long replacementLength = long(with.toUtf8().size());
    // All the replacements of one "Mindent" are taken back together.
    doc.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    // Leave this loop only by break: a return would skip SCI_ENDUNDOACTION and leave the undo
    // group open.
    for (;;) {
        const Button answer =
            m_shell.ui().messageAt(&m_shell.mainWindow(), MsgKind::Confirmation, replaceQuestion(with),
                                   Yes | No | Cancel, questionPlace(doc));
        if (answer != Yes && answer != No) break;
        if (answer == Yes) {
            // Start and length are taken before the replacement, which does away with the selected
            // hit.
            const long start = doc.SendScintilla(Sci::SCI_GETSELECTIONSTART);
            const long found = doc.SendScintilla(Sci::SCI_GETSELECTIONEND) - start;
            doc.replaceSelectedText(with);
            // Lengths are in bytes, like the positions. With a selection of 100 to 200, replacing
            // a 2-byte hit by 4 bytes moves the end to 202. The start never moves, as replacements
            // lie after it.
            selectionEnd += replacementLength - found;
            // Searching backwards goes on before the replacement, or a replacement holding the searched
            // text would be found again and again.
            if (options.backwards) doc.SendScintilla(Sci::SCI_GOTOPOS, uintptr_t(start));
        }
        if (!findInEditor(doc, what, later)) break;
        // A hit that only partly leaves the selection ends the loop too: with the end at 202, one
        // at 201 to 203 is not offered.
        if (inSelection && (doc.SendScintilla(Sci::SCI_GETSELECTIONEND) > selectionEnd ||
                            doc.SendScintilla(Sci::SCI_GETSELECTIONSTART) < selectionStart))
            break;
    }
    doc.SendScintilla(Sci::SCI_ENDUNDOACTION);
}

QPoint SearchCommands::questionPlace(Document &doc) const
{
    const long caret = doc.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const QPoint inEditor(int(doc.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, caret)),
                          int(doc.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, caret)));
    // Scintilla gives the caret's point relative to the editor's viewport, while the box needs
    // screen coordinates.
    QPoint at = doc.viewport()->mapToGlobal(inEditor);
    if (const QScreen *screen = doc.screen()) {
        const QRect area = screen->geometry();
        // The screen's own x is added because global coordinates span all screens: on one starting
        // at 1920 and 1280 wide, the box stands at 2930 at most.
        at.setX(std::min(at.x(), area.x() + area.width() - QuestionRoom));
    }
    at.setY(at.y() - 10);
    return at;
}

void SearchCommands::goToLine(qint64 line)
{
    Document *doc = document();
    if (!doc) return;
    // The window is activated first, since keyboard focus takes effect only in the active window.
    m_shell.mainWindow().activateWindow();
    doc->setFocus();
    qint64 index = 0;
    if (line > 1) {
        const long lines = doc->SendScintilla(Sci::SCI_GETLINECOUNT);
        // Lines past the end take the caret to the end of the text.
        index = line - 1 < lines ? doc->charIndexFromPosition(int(
                                       doc->SendScintilla(Sci::SCI_POSITIONFROMLINE, uintptr_t(line - 1))))
                                 : doc->textLengthChars();
    }
    doc->setSelectionStartIndex(index);
}

void SearchCommands::searched(const QString &what)
{
    const QString hint = findAgainHint(what);
    m_findAgain->setToolTip(hint);
    m_findAgain->setStatusTip(hint);
}

void SearchCommands::windowClosed()
{
    m_shell.mainWindow().activateWindow();
    if (Document *doc = m_tabs.currentDocument()) doc->setFocus();
}

} // namespace pelvo
