/*
 * Turns a selection, double click or hotkey into the right tag dialog or the colour chooser. All
 * routes to post-editing meet in utolagSzerkesztes, which expects the tag name or colour code to
 * be selected already; tagModosit and the event filter therefore select it first. For a tag, the
 * values read from the text are stored in m_tagErtekek before openTagDialog runs, because the
 * openers take no values and fetch them from there. The font dialog is handled here, while the
 * other kinds go to whichever opener was registered.
 */
#include "tagcontroller.h"

#include "colorfield.h"
#include "colors.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "fontpage.h"
#include "paths.h"
#include "shell.h"
#include "tfbeker.h"

#include <QKeyEvent>
#include <QMainWindow>

namespace pelvo {

namespace {

// By EditableTag.
const char *const TagNames[] = {"font", "img", "a", "hr", "marquee", "body"};

} // namespace

TagController::TagController(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                             TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker)
{
    registerActions(actions);
    // Only documents added from now on get the hotkey filter, so the controller has to exist
    // before the first tab is opened.
    connect(&tabs, &DocumentTabs::documentAdded, this,
            [this](Document *doc) { doc->installEventFilter(this); });
    connect(&tabs, &DocumentTabs::documentDoubleClicked, this, [this] { utolagSzerkesztes(); });
}

// An editor outside the tabs does not report through DocumentTabs, so its own double click signal
// is connected here.
void TagController::attachEditor(Document *editor)
{
    editor->installEventFilter(this);
    connect(editor, &Document::doubleClicked, this, [this] { utolagSzerkesztes(); });
}

void TagController::registerActions(ActionRegistry &r)
{
    r.add({"Action22", "&Formázott szöveg", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_1), Tier::Html, ""},
          [this] { tagModosit(EditableTag::Font); });
    r.add({"aSzin", "&Színérték", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_2), Tier::Html, ""},
          [this] { szinek(std::nullopt); });
}

void TagController::tagModosit(EditableTag tag)
{
    Document *doc = m_edit.htmlTargetToEdit();
    if (!doc) return;
    // The enum value is the index into TagNames, so the table must keep the order of EditableTag.
    const QString tagName = QString::fromLatin1(TagNames[int(tag)]);
    // With a selected img tag starting at index 40, the three characters from 41 become the
    // selection. The "<" at 40 is then just before the word, as utolagSzerkesztes requires.
    if (isWholeTag(doc->selectedText(), tagName)) {
        // The same as a double click on the tag's name.
        m_edit.kodKijelol(doc->selectionStartIndex() + 1, tagName.size());
        utolagSzerkesztes();
        return;
    }
    openTagDialog(tag, false);
}

void TagController::utolagSzerkesztes()
{
    if (m_shell.settings().option(Option::TagRecognition) != 1) return;
    Document *doc = m_edit.target();
    if (!doc) return;
    const QString text = doc->programText();
    const qint64 start = doc->selectionStartIndex();
    QString word = doc->selectedText();
    // Cleared before the word is examined, so that the texts of the previous tag do not remain
    // when this call finds no tag.
    m_beker.attributumSzovegek.clear();
    // The range check comes first because start - 1 is used as an index; a word at the very
    // beginning of the text has nothing before it.
    const bool afterLt = start > 0 && start <= text.size() && text.at(start - 1) == u'<';
    // A word that does not follow "<" is kept only if it has six characters, the length of a
    // colour code. "font" in running text is dropped here, and none of the names in TagNames is
    // six letters long.
    if (!afterLt && word.size() != 6) word.clear();
    word = word.toUpper();

    if (isColorCode(word)) {
        // szinek collapses the selection when it is given a code, so the six characters are
        // selected again afterwards, even if the chooser was cancelled. Only a chosen colour is
        // then inserted.
        const QString code = szinek(word);
        doc->setFocus();
        m_edit.kodKijelol(start, 6);
        if (!code.isEmpty()) m_edit.kodBeszur(code, 0);
        return;
    }

    const std::optional<EditableTag> tag = editableTag(word);
    if (!tag) return;
    const std::optional<TagSpan> span = tagAt(text, start);
    if (!span) return;
    TagValues read = readTagValues(*tag, span->tagText);
    // Both results must be stored before openTagDialog is called, as the dialogs are filled from
    // them.
    m_beker.attributumSzovegek = read.recognised;
    m_tagErtekek = read.values;
    // Without a ">" the tag runs to the end of the text.
    m_edit.kodKijelol(span->start, span->end - span->start);
    openTagDialog(*tag, true);
}

void TagController::openTagDialog(EditableTag tag, bool modify)
{
    switch (tag) {
    case EditableTag::Font:
        // Modify mode overwrites m_font, so the edited tag's values also become the last used font
        // settings. In new mode the dialog starts from whatever m_font held before.
        if (modify) {
            m_font.face = m_tagErtekek.value(0);
            m_font.size = m_tagErtekek.value(1);
            m_font.color = m_tagErtekek.value(2);
        }
        fontBe(modify);
        return;
    case EditableTag::Img:
    case EditableTag::A:
    case EditableTag::Hr:
    case EditableTag::Marquee:
    case EditableTag::Body:
        // A kind without a registered opener is silently ignored.
        if (const auto it = m_openers.find(tag); it != m_openers.end()) it->second(modify);
        return;
    }
}

void TagController::fontBe(bool modify)
{
    Document *doc = m_edit.htmlTarget();
    if (!doc) return;
    FontPage &page = m_beker.fontPage();
    page.fill(m_font, modify, doc->selectedText());
    m_beker.open(&page);
}

QString TagController::szinek(const std::optional<QString> &code)
{
    Document *doc = m_edit.htmlTargetToEdit();
    if (!doc) return {};
    QString start;
    if (code) {
        start = *code;
        doc->setSelectionLengthIndex(0);
    } else {
        start = doc->selectedText();
    }
    start = start.toUpper();
    const bool valid = isColorCode(start);
    // Only a valid code changes the chooser's starting colour; with any other selection it starts
    // from the colour kept in m_chooserColor.
    if (valid) m_chooserColor = colorFromSystemValue(szintHexabol(start));
    const std::optional<QColor> chosen = m_shell.ui().chooseColor(&m_shell.mainWindow(), m_chooserColor);
    if (!chosen) return {};
    m_chooserColor = *chosen;
    doc->setFocus();
    const QString result = szinKod(systemValueFromColor(*chosen));
    // A selected valid code is replaced by the bare new code, since its attribute is already
    // around it. Otherwise the whole Color="#..." attribute is inserted. When the caller passed a
    // code, it does the inserting itself.
    if (!code) m_edit.kodBeszur(valid ? result : QStringLiteral("Color=\"#") + result + QLatin1Char('"'), 0);
    return result;
}

bool TagController::isHotkey(const QKeyEvent *event) const
{
    // The keypad 5 without Num Lock.
    if (event->key() != Qt::Key_Clear) return false;
    if (m_shell.settings().option(Option::TagHotkeyKeypad5) == 1) return true;
    // The keypad flag is masked out because the comparison is exact: Shift and Ctrl must be held
    // and no other modifier.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    return held == (Qt::ShiftModifier | Qt::ControlModifier);
}

bool TagController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isHotkey(static_cast<QKeyEvent *>(event))) {
        auto *doc = qobject_cast<Document *>(watched);
        // The filter may sit on many editors, but only the current document or the active
        // insertion target reacts.
        if (doc && (doc == m_tabs.currentDocument() || doc == m_edit.target())) {
            // A word never spans a line break: the caret's line is all that is looked at, and its start
            // is placed through the document's one position conversion.
            using Sci = QsciScintillaBase;
            const long line =
                doc->SendScintilla(Sci::SCI_LINEFROMPOSITION, doc->SendScintilla(Sci::SCI_GETSELECTIONSTART));
            const long lineStart = doc->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
            const long lineEnd = doc->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
            // Scintilla positions count bytes, while the selection calls here count characters. If
            // the line starts at character 100 and the selection at 107, wordAround gets offset 7;
            // a result of 5 to 9 selects four characters from 105.
            const qint64 lineIndex = doc->charIndexFromPosition(int(lineStart));
            const auto [start, end] =
                wordAround(doc->text(int(lineStart), int(lineEnd)), doc->selectionStartIndex() - lineIndex);
            m_edit.kodKijelol(lineIndex + start, end - start);
            utolagSzerkesztes();
            // Returning true consumes the key press, so the editor does not act on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelvo
