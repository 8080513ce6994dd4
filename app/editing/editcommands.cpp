/*
 * Carries out the editing and tag actions and gives other features one way to insert code. Tag,
 * heading and size actions build a pair of tags and pass it to beszur(), finished code enters
 * through kodBeszur(), and undo, cut and the like run through editAction(). These paths announce
 * the edit with aboutToEdit before they take the editor from target(), and end with
 * DocumentTabs::change(). Which editor that is depends on m_cellFlag, set and cleared by the focus
 * signals connected in setCellEditor().
 */
#include "editcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "paths.h"
#include "shell.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMimeData>
#include <QTabWidget>

#include <algorithm>

namespace pelvo {

namespace {
struct TagAction
{
    ActionRow row;
    const char *text;
    // How far the caret moves back after an insertion without a selection: the length of the
    // closing tag, so that typing goes on between the tags. For "<Small></Small>" it is 8, the
    // length of "</Small>"; 0 leaves the caret behind the text. Change it together with the text.
    int back;
};

const TagAction TagActions[] = {
    {{"Action2", "&Alsó index", "Formátum", {}, Tier::Html, ""}, "<Sub></Sub>", 6},
    {{"Action3", "&Felső index", "Formátum", {}, Tier::Html, ""}, "<SuP></SuP>", 6},
    {{"Action10", "&Nagyított betűk", "Formátum", {}, Tier::Html, ""}, "<BIG></BIG>", 6},
    {{"Action11", "&Összenyomott betűk", "Formátum", {}, Tier::Html, ""}, "<Small></Small>", 8},
    {{"aEnter", "&Soremelés", "Kinézet", QKeySequence(Qt::CTRL | Qt::Key_Return), Tier::Html,
      "Ctrl+Enter - Soremelés beszúrása"},
     "<BR>",
     0},
    {{"aSzokoz", "&Törhetetlen szóköz", "Kinézet", QKeySequence(Qt::CTRL | Qt::Key_Space), Tier::Html,
      "Ctrl+Space - Törhetetlen szóköz beszúrása "},
     "&nbsp;",
     0},
    {{"aBalra", "&Balra", "Kinézet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_End), Tier::Html,
      "Ctrl+Shift+End - Balra igazított szöveg"},
     "<P Align=\"Left\"></P>",
     4},
    {{"aKozepre", "&Középre", "Kinézet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert), Tier::Html,
      "Ctrl+Shift+Ins - Középre igazítás a Center TAG-el"},
     "<Center></Center>",
     9},
    {{"aKozepre2", "Kö&zépre bekezdéssel", "Kinézet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
      Tier::Html, "Ctrl+Shift+Del - Középre igazítás soremeléssel"},
     "<P Align=\"Center\"></P>",
     4},
    {{"aJobbra", "&Jobbra", "Kinézet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown), Tier::Html,
      "Ctrl+Shift+PgDn - Jobbra igazított szöveg"},
     "<P Align=\"Right\"></P>",
     4},
    {{"aFelkover", "&Félkövér", "Stílus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), Tier::Html,
      "Ctrl+Shift+F - Félkövér betűstílus"},
     "<B></B>",
     4},
    {{"aDolt", "&Dőlt", "Stílus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), Tier::Html,
      "Ctrl+Shift+D - Dőlt betűstílus"},
     "<I></I>",
     4},
    {{"aAlahuzott", "&Aláhúzott", "Stílus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), Tier::Html,
      "Ctrl+Shift+A - Aláhúzott betűstílus"},
     "<U></U>",
     4},
    {{"aAthuzott", "&Áthúzott", "Stílus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), Tier::Html,
      "Ctrl+Shift+S - Áthúzott betűstílus"},
     "<Strike></Strike>",
     9},
};

const char *const HeadingIds[6] = {"Action12", "Action13", "Action14", "Action15", "Action16", "Action17"};
const char *const BiggerIds[6] = {"aNF1", "aNF2", "aNF3", "aNF4", "aNF5", "aNF6"};
const char *const SmallerIds[6] = {"aKF1", "aKF2", "aKF3", "aKF4", "aKF5", "aKF6"};
const char *const Digits[6] = {"&1", "&2", "&3", "&4", "&5", "&6"};
} // namespace

EditCommands::EditCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs)
    : QObject(&shell.mainWindow()), m_actions(actions), m_tabs(tabs)
{
    registerActions();
    connect(&tabs, &DocumentTabs::stateChanged, this, &EditCommands::followDocument);
}

// Sets the buttons from the state of a document editor. Paste depends on the clipboard instead,
// which is looked at only when this runs.
void EditCommands::followDocument(Document *doc)
{
    m_undo->setEnabled(doc->isUndoAvailable());
    m_redo->setEnabled(doc->isRedoAvailable());
    m_cut->setEnabled(doc->hasSelectedText());
    m_copy->setEnabled(doc->hasSelectedText());
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    m_paste->setEnabled(mime && mime->hasText());
}

void EditCommands::followCellEditor()
{
    // Without the focus check, a change in the cell editor made from elsewhere would overwrite the
    // states that belong to the document. Paste is left as followDocument() set it.
    if (!m_cell || !m_cell->hasFocus()) return;
    m_undo->setEnabled(m_cell->isUndoAvailable());
    m_redo->setEnabled(m_cell->isRedoAvailable());
    m_cut->setEnabled(m_cell->hasSelectedText());
    m_copy->setEnabled(m_cell->hasSelectedText());
}

void EditCommands::registerActions()
{
    ActionRegistry &r = m_actions;
    m_undo = r.add({"aVissza", "&Visszavonás", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_Z),
                    Tier::AnyDocument, "Ctrl+Z - Visszavonás"},
                   [this] {
                       editAction([](Document *d) { d->undo(); });
                       // An undo leaves no selection behind in a document editor.
                       if (Document *doc = target()) doc->setSelectionStartIndex(doc->selectionStartIndex());
                   });
    m_redo = r.add({"aMegis", "&Mégis", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                    Tier::AnyDocument, "Ctrl+Shift+Z - Mégis"},
                   [this] { editAction([](Document *d) { d->redo(); }); });
    m_cut = r.add({"aKivag", "&Kivágás", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_X), Tier::AnyDocument,
                   "Ctrl+X - Kivágás"},
                  [this] { editAction([](Document *d) { d->cut(); }); });
    m_copy = r.add({"aMasol", "Má&solás", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_C),
                    Tier::AnyDocument, "Ctrl+C - Másolás"},
                   [this] { editAction([](Document *d) { d->copy(); }); });
    m_paste = r.add({"aBeilleszt", "&Beillesztés", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_V),
                     Tier::AnyDocument, "Ctrl+V - Beillesztés"},
                    [this] {
                        // Asked again at the moment of pasting, since the clipboard may have
                        // changed after followDocument() last set the enabled state.
                        const QMimeData *mime = QApplication::clipboard()->mimeData();
                        if (mime && mime->hasText()) editAction([](Document *d) { d->paste(); });
                    });
    QAction *selectAll =
        r.add({"aMindKijeloli", "M&indet kijelöli", "Szerkesztés", QKeySequence(Qt::CTRL | Qt::Key_A),
               Tier::AnyDocument, "Ctrl+A - Mindet kijelöli"},
              [this] { editAction([](Document *d) { d->selectAll(); }); });
    m_editing = {m_undo, m_redo, m_cut, m_copy, m_paste, selectAll};

    // Capturing t by reference is sound because TagActions is a constant array that lives as long
    // as the program; a local table would leave the handlers with dangling references.
    for (const TagAction &t : TagActions)
        r.add(t.row, [this, &t] { beszur(QString::fromUtf8(t.text), t.back); });

    // The caption is the data: "H2" gives "<H2></H2>", and 5 is the length of "</H2>". Since the
    // caption stays, triggering the action again inserts the level chosen last.
    m_cimsor = r.add({"aCimsor", "H1", "Címsor", {}, Tier::Html, "Címsor"}, [this] {
        if (!m_tabs.currentDocument()) return;
        const QString c = m_cimsor->text();
        beszur(QStringLiteral("<") + c + QStringLiteral("></") + c + QStringLiteral(">"), 5);
    });
    // As with the heading, the caption supplies the value: "+3" gives <Font Size="+3"></Font>, and
    // 7 steps back over "</Font>".
    m_nagyobb =
        r.add({"aFNagyobb",
               "+1",
               "Betűméret",
               {},
               Tier::Always,
               "Az utoljára beállított betűmérethez képest nagyobb betűk"},
              [this] { beszur(QStringLiteral("<Font Size=\"%1\"></Font>").arg(m_nagyobb->text()), 7); });
    m_kisebb =
        r.add({"aFKisebb",
               "-1",
               "Betűméret",
               {},
               Tier::Always,
               "Az utoljára beállított betűmérethez képest kisebb betűk"},
              [this] { beszur(QStringLiteral("<Font Size=\"%1\"></Font>").arg(m_kisebb->text()), 7); });
    for (int i = 0; i < 6; ++i) {
        r.add({HeadingIds[i], Digits[i], "Címsor", {}, Tier::Html, ""},
              [this, i] { setHeadingLevel(i + 1); });
        r.add({BiggerIds[i], Digits[i], "Betűméret", {}, Tier::Always, ""},
              [this, i] { setSizeStep(i + 1); });
        r.add({SmallerIds[i], Digits[i], "Betűméret", {}, Tier::Always, ""},
              [this, i] { setSizeStep(-(i + 1)); });
    }
}

void EditCommands::setHeadingLevel(int level)
{
    // The caption must be set before the trigger, because the action's handler builds the tag from
    // it.
    m_cimsor->setText(QStringLiteral("H%1").arg(level));
    m_cimsor->trigger();
}

void EditCommands::setSizeStep(int step)
{
    QAction *a = step > 0 ? m_nagyobb : m_kisebb;
    // Only the plus sign has to be added: 3 becomes "+3", while -2 already comes out of
    // QString::number() as "-2".
    a->setText(step > 0 ? QStringLiteral("+%1").arg(step) : QString::number(step));
    // Triggering goes through the action's enabled state; the size families are always available.
    a->trigger();
}

Document *EditCommands::target() const
{
    // While the flag is set, a hidden or absent cell editor gives null; there is no falling back
    // to the document, so an insertion meant for a cell cannot land there.
    if (m_cellFlag) return m_cell && m_cell->isVisible() ? m_cell : nullptr;
    Document *doc = m_tabs.currentDocument();
    return doc && doc->isVisible() ? doc : nullptr;
}

Document *EditCommands::htmlTarget() const
{
    // The kind is judged by the current document even when target() then returns the cell editor,
    // so a cell counts as HTML only while the active tab does.
    const Document *doc = m_tabs.currentDocument();
    return doc && doc->typeCode() == TypeHtml ? target() : nullptr;
}

Document *EditCommands::documentToEdit(std::initializer_list<int> kinds)
{
    Document *doc = m_tabs.currentDocument();
    // An empty list accepts every kind. The check precedes the signal, so a document that does not
    // qualify is turned away without an announcement.
    if (!doc || (kinds.size() > 0 && std::find(kinds.begin(), kinds.end(), doc->typeCode()) == kinds.end()))
        return nullptr;
    emit aboutToEdit();
    return doc;
}

Document *EditCommands::htmlDocumentToEdit()
{
    return documentToEdit({TypeHtml});
}

Document *EditCommands::targetToEdit()
{
    // The signal goes first because target() tests visibility, which a listener may change in
    // response.
    emit aboutToEdit();
    return target();
}

Document *EditCommands::htmlTargetToEdit()
{
    // The document returned by the check only serves as a yes or no; the editor comes from
    // target() and may therefore be the cell editor.
    return htmlDocumentToEdit() ? target() : nullptr;
}

// The flag changes only when one of the two kinds of editor gains the focus. Moving to a button or
// another window leaves it alone, so a command started there still reaches the editor used last.
void EditCommands::setCellEditor(Document *cell)
{
    m_cell = cell;
    connect(cell, &Document::focusGained, this, [this] { m_cellFlag = true; });
    connect(&m_tabs, &DocumentTabs::documentFocused, this, [this] { m_cellFlag = false; });
    connect(cell, &QsciScintilla::selectionChanged, this, &EditCommands::followCellEditor);
    connect(cell, &QsciScintilla::textChanged, this, &EditCommands::followCellEditor);
    connect(cell, &Document::focusGained, this, &EditCommands::followCellEditor);
}

void EditCommands::editAction(const std::function<void(Document *)> &op)
{
    // The operation is skipped when there is no target, but the state update below runs either
    // way.
    if (Document *doc = targetToEdit()) op(doc);
    m_tabs.change();
}

void EditCommands::beszur(const QString &text, int back)
{
    Document *t = htmlTargetToEdit();
    if (!t) return;
    t->setFocus();
    const QString sel = t->selectedText();
    QString built = text;
    const int gt = int(text.indexOf(QLatin1Char('>')));
    // A selection is wrapped by placing it behind the first '>': "<B></B>" with "word" selected
    // becomes "<B>word</B>", and the caret then stays at the end. "<BR>" has nothing to enclose
    // and "&nbsp;" has no '>', so these replace the selection.
    if (!sel.isEmpty() && gt >= 0 && text != QLatin1String("<BR>")) {
        built = text.left(gt + 1) + sel + text.mid(gt + 1);
        back = 0;
    }
    t->replaceSelectedText(built);
    // After the replacement the caret stands behind the new text; for "<B></B>" going back 4 puts
    // it between the tags.
    t->setSelectionStartIndex(t->selectionStartIndex() - back);
    m_tabs.change();
}

void EditCommands::kodBeszur(const QString &text, int back)
{
    if (!m_tabs.currentDocument()) {
        // With no current document the remembered tab is brought back first. Its index may be -1
        // or outdated by closed tabs, hence the range check; returning here keeps the tag
        // remainder.
        if (m_rememberedTab < 0 || m_rememberedTab >= m_tabs.count()) return;
        m_tabs.page()->setCurrentIndex(m_rememberedTab);
    }
    QString built = text;
    // The remainder goes in front of the final '>': <Img Src="a"> with the remainder Alt="b"
    // becomes <Img Src="a" Alt="b">. Text that ends in another character takes none of it.
    if (built.endsWith(QLatin1Char('>')) && !m_tagMaradek.isEmpty())
        built.insert(built.size() - 1, QLatin1Char(' ') + m_tagMaradek);
    // Cleared whether or not it was used, and before the target is known, so attributes of one tag
    // cannot turn up in a later insertion.
    m_tagMaradek.clear();
    Document *t = targetToEdit();
    if (!t) return;
    t->setFocus();
    // A selection is replaced here rather than in beszur(), which would wrap it in the code. In
    // this case back has no effect.
    if (t->hasSelectedText()) {
        t->replaceSelectedText(built);
        m_tabs.change();
    } else {
        beszur(built, back);
    }
}

// Reads without announcing an edit. With no document open the result is empty, even while the
// cell-editor flag is set.
QString EditCommands::kijeloltKod() const
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return QString();
    if (m_cellFlag) return m_cell ? m_cell->selectedText() : QString();
    return doc->selectedText();
}

void EditCommands::kodKijelol(qint64 start, qint64 length)
{
    if (Document *t = m_cellFlag ? target() : m_tabs.currentDocument()) {
        // The start is set before the length, which is counted from it.
        t->setSelectionStartIndex(start);
        t->setSelectionLengthIndex(length);
    }
}

} // namespace pelvo
