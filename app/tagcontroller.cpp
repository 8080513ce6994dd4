/*
 * Finds the tag or colour code at the selection and opens the matching dialog or the colour
 * chooser for it. A double click, the hotkey and tagModosit on a selected whole tag all lead to
 * utolagSzerkesztes, which reads the tag's values into m_tagErtekek, selects the tag and calls
 * openTagDialog with modify true. With no whole tag selected, tagModosit opens the dialog for a
 * new one. Font tags are handled here, the other kinds go to the functions in m_openers. The
 * selection carries the state between these steps, so it has to be right before utolagSzerkesztes
 * is called.
 */
#include "tagcontroller.h"

#include "colorfield.h"
#include "colors.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "fontpage.h"
#include "mainwindow.h"
#include "paths.h"
#include "testview.h"
#include "tfbeker.h"

#include <QKeyEvent>

namespace pelvo {

namespace {

// The editor a tag command works on, only while an HTML document is current: the table cell editor while
// it is the insertion target, else that document.
Document *htmlDocument(const TfrmMain *main)
{
    Document *doc = main->html();
    if (!doc || doc->typeCode() != TypeHtml) return nullptr;
    return main->edit().cellEditorFlag() ? main->edit().target() : doc;
}

// By EditableTag.
const char *const TagNames[] = {"font", "img", "a", "hr", "marquee", "body"};

} // namespace

TagController::TagController(TfrmMain *main) : QObject(main), m_main(main)
{
    registerActions();
    connect(&main->tabs(), &DocumentTabs::documentAdded, this,
            [this](Document *doc) { doc->installEventFilter(this); });
    connect(&main->tabs(), &DocumentTabs::documentDoubleClicked, this, [this] { utolagSzerkesztes(); });
}

void TagController::registerActions()
{
    ActionRegistry &r = m_main->actions();
    r.add({"Action22", "&Formázott szöveg", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_1), 3, ""},
          [this] { tagModosit(EditableTag::Font); });
    r.add({"aSzin", "&Színérték", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_2), 3, ""},
          [this] { szinek(std::nullopt); });
}

void TagController::tagModosit(EditableTag tag)
{
    Document *doc = htmlDocument(m_main);
    if (!doc) return;
    m_main->testView().switchOffIfShowing();
    const QString tagName = QString::fromLatin1(TagNames[int(tag)]);
    if (isWholeTag(doc->selectedText(), tagName)) {
        // The same as a double click on the tag's name.
        m_main->edit().kodKijelol(doc->selectionStartIndex() + 1, tagName.size());
        // The name is now selected with "<" just before it, which utolagSzerkesztes requires: for
        // an hr tag starting at index 10 the selection begins at 11 and the character at 10 is
        // "<".
        utolagSzerkesztes();
        return;
    }
    openTagDialog(tag, false);
}

void TagController::utolagSzerkesztes()
{
    if (m_main->settings().option(9) != 1) return;
    Document *doc = m_main->edit().cellEditorFlag() ? m_main->edit().target() : m_main->html();
    if (!doc) return;
    const QString text = doc->programText();
    const qint64 start = doc->selectionStartIndex();
    QString word = doc->selectedText();
    // Cleared ahead of the later returns, so that texts recognised in an earlier tag do not linger
    // when this call finds none.
    m_main->beker().attributumSzovegek.clear();
    const bool afterLt = start > 0 && start <= text.size() && text.at(start - 1) == u'<';
    // A word counts only as a tag name right after "<" or as a possible six-digit colour. In
    // #ff8000 the word ff8000 passes by its length; "font" in running text is dropped.
    if (!afterLt && word.size() != 6) word.clear();
    word = word.toUpper();

    if (isColorCode(word)) {
        const QString code = szinek(word);
        doc->setFocus();
        // szinek collapsed the selection, so the six digits are selected again, for the
        // replacement or, after a cancelled chooser, just as they were.
        m_main->edit().kodKijelol(start, 6);
        if (!code.isEmpty()) m_main->edit().kodBeszur(code, 0);
        return;
    }

    const std::optional<EditableTag> tag = editableTag(word);
    if (!tag) return;
    const std::optional<TagSpan> span = tagAt(text, start);
    if (!span) return;
    TagValues read = readTagValues(*tag, span->tagText);
    m_main->beker().attributumSzovegek = read.recognised;
    // Stored before openTagDialog, because the openers receive only the modify flag and have to
    // fetch the values.
    m_tagErtekek = read.values;
    // Without a ">" the tag runs to the end of the text.
    m_main->edit().kodKijelol(span->start, span->end - span->start);
    openTagDialog(*tag, true);
}

void TagController::openTagDialog(EditableTag tag, bool modify)
{
    switch (tag) {
    case EditableTag::Font:
        // For a new tag m_font is left alone, so the page starts from the values it already holds.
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
        // A tag kind with no registered opener is silently ignored.
        if (const auto it = m_openers.find(tag); it != m_openers.end()) it->second(modify);
        return;
    }
}

void TagController::fontBe(bool modify)
{
    Document *doc = htmlDocument(m_main);
    if (!doc) return;
    FontPage &page = m_main->beker().fontPage();
    page.fill(m_font, modify, doc->selectedText());
    m_main->beker().open(&page);
}

// With a code, the caller replaces the text using the returned value; without one, the selection
// is the starting colour and the result is inserted here. An empty result means there was no HTML
// document or the chooser was cancelled.
QString TagController::szinek(const std::optional<QString> &code)
{
    Document *doc = htmlDocument(m_main);
    if (!doc) return {};
    m_main->testView().switchOffIfShowing();
    QString start;
    if (code) {
        start = *code;
        doc->setSelectionLengthIndex(0);
    } else {
        start = doc->selectedText();
    }
    start = start.toUpper();
    const bool valid = isColorCode(start);
    // An invalid start leaves m_chooserColor as it was, so the chooser reopens on the colour used
    // before.
    if (valid) m_chooserColor = colorFromSystemValue(szintHexabol(start));
    const std::optional<QColor> chosen = m_main->ui().chooseColor(m_main, m_chooserColor);
    if (!chosen) return {};
    m_chooserColor = *chosen;
    doc->setFocus();
    const QString result = szinKod(systemValueFromColor(*chosen));
    // A selected valid code is exchanged for the bare new code; otherwise the whole Color
    // attribute is written, with quotes and "#".
    if (!code)
        m_main->edit().kodBeszur(valid ? result : QStringLiteral("Color=\"#") + result + QLatin1Char('"'), 0);
    return result;
}

bool TagController::isHotkey(const QKeyEvent *event) const
{
    // The keypad 5 without Num Lock.
    if (event->key() != Qt::Key_Clear) return false;
    if (m_main->settings().option(12) == 1) return true;
    // Qt flags keypad keys with KeypadModifier, so it is masked out first. The comparison is
    // exact: Shift+Ctrl matches, Shift+Ctrl+Alt does not.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    return held == (Qt::ShiftModifier | Qt::ControlModifier);
}

bool TagController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isHotkey(static_cast<QKeyEvent *>(event))) {
        auto *doc = qobject_cast<Document *>(watched);
        if (doc && (doc == m_main->html() || doc == m_main->edit().target())) {
            // The key is consumed even if the word turns out to be no tag or colour, so the editor
            // does not act on it as well.
            const auto [start, end] = wordAround(doc->programText(), doc->selectionStartIndex());
            m_main->edit().kodKijelol(start, end - start);
            utolagSzerkesztes();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelvo
