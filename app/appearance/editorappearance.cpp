#include "editorappearance.h"

#include "highlighting.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QWidget>

namespace pelvo {

namespace {
const QColor kSilver(192, 192, 192);
const QColor kGutter(160, 143, 135);
using Sci = QsciScintillaBase;
} // namespace

EditorAppearance::EditorAppearance(QsciScintilla *editor) : m_editor(editor), m_styleSheets(editor) {}

void EditorAppearance::setUpGutter()
{
    m_editor->setMarginType(0, QsciScintilla::NumberMargin);
    m_editor->setMarginLineNumbers(0, true);
    m_editor->setMarginWidth(0, 0);
    m_editor->setMarginWidth(1, 0);
    m_editor->setMarginWidth(2, 0);
    m_editor->setMarginsBackgroundColor(kGutter);
}

void EditorAppearance::updateGutterWidth()
{
    if (!m_gutterVisible) {
        if (m_gutterDigits != 0) {
            m_editor->setMarginWidth(0, 0);
            m_gutterDigits = 0;
        }
        return;
    }
    int digits = 1;
    for (int n = m_editor->lines(); n >= 10; n /= 10)
        ++digits;
    digits = qMax(digits, 3);
    if (digits == m_gutterDigits) return;
    m_gutterDigits = digits;
    const QByteArray nines(digits, '9');
    const long textWidth =
        m_editor->SendScintilla(Sci::SCI_TEXTWIDTH, uintptr_t(Sci::STYLE_LINENUMBER), nines.constData());
    m_editor->setMarginWidth(0, int(textWidth) + 2 + 6); // left offset 2, a little room on the right
}

void EditorAppearance::apply(const SettingsRecord &settings, int typeCode)
{
    QsciScintilla *e = m_editor;
    const QColor paper = storedToQColor(settings.editorBackground, e->palette());
    QFont font(settings.fontFace.isEmpty() ? QStringLiteral("Courier New") : settings.fontFace);
    font.setPointSize(settings.fontSize > 0 ? settings.fontSize : 10);
    font.setStyleHint(QFont::TypeWriter);

    const bool colouring = settings.option(Option::Colouring) == 1;
    const LexerKind kind = colouring ? lexerKindForType(typeCode) : LexerKind::None;
    QsciLexer *old = e->lexer();
    m_holdRestyling = true;
    if (kind == LexerKind::None) {
        e->setLexer(nullptr);
        // Every style silver on the background in the editor font.
        const QByteArray family = font.family().toUtf8();
        e->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, kSilver);
        e->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, paper);
        e->SendScintilla(Sci::SCI_STYLESETFONT, uintptr_t(Sci::STYLE_DEFAULT), family.constData());
        e->SendScintilla(Sci::SCI_STYLESETSIZEFRACTIONAL, uintptr_t(Sci::STYLE_DEFAULT),
                         long(font.pointSizeF() * int(Sci::SC_FONT_SIZE_MULTIPLIER)));
        e->SendScintilla(Sci::SCI_STYLECLEARALL);
        e->setFont(font);
        e->setColor(kSilver);
        e->setPaper(paper);
    } else {
        QsciLexer *lx = createLexer(kind, settings, paper, font, e);
        e->setLexer(lx);
        e->SendScintilla(Sci::SCI_SETPROPERTY, "fold", "0"); // nothing shows folds; spare the lexer the work
    }
    m_holdRestyling = false;
    if (old && old != e->lexer()) old->deleteLater();

    // The selection stands out in every set-up (with colouring off Scintilla would draw none at all).
    const SelectionColors selection = selectionColors(colouring, settings, paper, e->palette());
    e->setSelectionForegroundColor(selection.text);
    e->setSelectionBackgroundColor(selection.background);

    m_colourStyleSheets = kind == LexerKind::Html;
    if (m_colourStyleSheets) defineStyleSheetStyles(e, settings, paper, font);
    // A new lexer styles the text again from where Scintilla's styling now stops.
    m_styleSheets.invalidateFrom(e->SendScintilla(Sci::SCI_GETENDSTYLED));

    // A caret that shows on the background.
    e->setCaretForegroundColor(paper.lightness() < 128 ? Qt::white : Qt::black);
    // The right margin line is not shown; its colour is the background's anyway.
    e->setEdgeMode(QsciScintilla::EdgeNone);
    e->setEdgeColor(paper);

    // The gutter (set after the lexer, which resets every style).
    e->setMarginsBackgroundColor(kGutter);
    e->setMarginsForegroundColor(Qt::black);
    e->setMarginsFont(font);
    m_gutterVisible = settings.option(Option::LineNumbers) == 1;
    m_gutterDigits = -1;
    updateGutterWidth();
}

void EditorAppearance::colourStyleSheetsOnScreen(const QRect &painted)
{
    if (!m_colourStyleSheets) return;
    QsciScintilla *e = m_editor;
    // As far as Scintilla styles before painting an area: to the end of the line after it.
    const long firstShown = e->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long lineHeight = qMax(1L, e->SendScintilla(Sci::SCI_TEXTHEIGHT, 0L));
    const auto startOfLineAfter = [e, firstShown](long shownLine) {
        const long line = e->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, firstShown + shownLine);
        const long start = e->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1);
        return start < 0 ? e->SendScintilla(Sci::SCI_GETLENGTH) : start;
    };
    QWidget *view = e->viewport();
    const long areaEnd = startOfLineAfter(painted.bottom() / lineHeight + 1);
    const long screenEnd = startOfLineAfter(view->height() / lineHeight + 1);

    // Scintilla asks for the restyled lines to be painted again; they are painted now. Lines outside the
    // area being painted are asked for below.
    const bool updatesWereDisabled = view->testAttribute(Qt::WA_UpdatesDisabled);
    view->setAttribute(Qt::WA_UpdatesDisabled, true);
    const StyleSheetColouring::Changed changed = m_styleSheets.colourTo(areaEnd, screenEnd);
    view->setAttribute(Qt::WA_UpdatesDisabled, updatesWereDisabled);
    if (changed.from >= changed.to) return;

    const long top = e->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(changed.from));
    const long bottom = e->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(changed.to - 1)) + lineHeight;
    const QRect restyled = QRect(0, int(top), view->width(), int(bottom - top)).intersected(view->rect());
    if (!restyled.isEmpty() && !painted.contains(restyled)) view->update(restyled);
}

} // namespace pelvo
