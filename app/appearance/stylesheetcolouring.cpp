#include "stylesheetcolouring.h"

#include "cssscanner.h"
#include "highlighting.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintillabase.h>

#include <QByteArray>
#include <QList>

#include <cstring>

namespace pelvo {

namespace {

using Sci = QsciScintillaBase;

// A line state's bits above the HTML lexer's own (it uses bits 0-19): where the end of the line stands.
constexpr int StateShift = 20;
constexpr int PlaceBits = 2;
constexpr long StateMask = (1L << (PlaceBits + CssScanner::StateBits)) - 1;
static_assert(StateShift + PlaceBits + CssScanner::StateBits <= 31, "the state fits in a line state");

enum Place : int
{
    Outside = 0,
    OpeningTag = 1, // in "<style ...", before its ">"
    Body = 2,       // style sheet text
};

// Scintilla's PHP "complex variable" style, which QScintilla does not name.
constexpr int PhpComplexVariable = 104;

const CssScanner &cssScanner()
{
    // The CSS highlighter's own lists, so that both know the same names.
    static const CssWords words = [] {
        QsciLexerCSS css;
        const char *lists[8];
        for (int i = 0; i < 8; ++i)
            lists[i] = css.keywords(i + 1);
        return CssWords::fromLists(lists);
    }();
    static const CssScanner scanner(words);
    return scanner;
}

// Server-side and script blocks inside a style block (PHP, ASP): their text is not style sheet text.
bool isServerSide(int style)
{
    switch (style) {
    case QsciLexerHTML::ASPAtStart:
    case QsciLexerHTML::ASPStart:
    case QsciLexerHTML::PHPStart:
    case QsciLexerHTML::ASPXCComment:
        return true;
    default:
        return style >= QsciLexerHTML::JavaScriptStart && style < StyleSheetStyleBase;
    }
}

// A PHP string that goes on past the end of a line: the HTML lexer restarting below it walks back to the
// start of the line where the string began and takes that line's first style as its own state.
bool isPhpString(int style)
{
    return style == QsciLexerHTML::PHPDoubleQuotedString || style == QsciLexerHTML::PHPSingleQuotedString ||
           style == QsciLexerHTML::PHPDoubleQuotedVariable || style == PhpComplexVariable;
}

bool isTagEndStyle(int style)
{
    return style == QsciLexerHTML::Tag || style == QsciLexerHTML::XMLTagEnd;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// "style" (any case) at text[at], followed by a character that ends a tag name.
bool styleNameAt(const char *text, long length, long at)
{
    static const char name[] = "style";
    if (at + 5 > length) return false;
    for (int k = 0; k < 5; ++k)
        if (lower(text[at + k]) != name[k]) return false;
    if (at + 5 == length) return true;
    const char next = text[at + 5];
    return next == ' ' || next == '\t' || next == '>' || next == '/' || next == '\f';
}

// Whether a line's text holds "<style" at all.
bool mayOpenStyleBlock(const char *text, long length)
{
    const char *const end = text + length;
    for (const char *lt = text; (lt = static_cast<const char *>(std::memchr(lt, '<', size_t(end - lt))));
         ++lt)
        if (styleNameAt(text, length, long(lt - text) + 1)) return true;
    return false;
}

} // namespace

void StyleSheetColouring::stylingChanged(long position, long length, bool styles)
{
    if (!m_own) invalidateFrom(position);
    if (m_colouring && styles && length > 0) {
        if (m_changed.from >= m_changed.to) {
            m_changed = {position, position + length};
        } else {
            m_changed.from = qMin(m_changed.from, position);
            m_changed.to = qMax(m_changed.to, position + length);
        }
    }
}

QByteArray StyleSheetColouring::stylesOf(long from, long to) const
{
    if (to <= from) return {};
    QByteArray styled(2 * (to - from) + 2, Qt::Uninitialized);
    m_editor->SendScintilla(Sci::SCI_GETSTYLEDTEXT, from, to, styled.data());
    QByteArray styles(to - from, Qt::Uninitialized);
    for (long i = 0; i < to - from; ++i)
        styles.data()[i] = styled.constData()[2 * i + 1];
    return styles;
}

long StyleSheetColouring::lexTo(long end)
{
    // From the start of the line where the HTML lexer's styling stopped, as Scintilla styles before it
    // paints. Its changes are recorded (and move m_validTo back where it styled again).
    const long endStyled = m_editor->SendScintilla(Sci::SCI_GETENDSTYLED);
    if (endStyled < end) {
        const long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, endStyled);
        m_editor->SendScintilla(Sci::SCI_COLOURISE, m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line),
                                end);
    }
    return m_editor->SendScintilla(Sci::SCI_GETENDSTYLED);
}

StyleSheetColouring::Changed StyleSheetColouring::colourTo(long end, long limit)
{
    m_changed = {};
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    end = qBound(0L, end, length);
    limit = qBound(end, limit, length);
    if (m_validTo >= end && m_editor->SendScintilla(Sci::SCI_GETENDSTYLED) >= end) return m_changed;
    m_colouring = true;

    // The last line is the one after what is painted (Scintilla styles it to see a change carry on):
    // as it looks now, and where its end stands.
    const long lastLine = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, qMax(0L, end - 1));
    const long lastStart = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, lastLine);
    const QByteArray lastBefore = stylesOf(lastStart, end);
    const long lastStateBefore = m_editor->SendScintilla(Sci::SCI_GETLINESTATE, lastLine);

    long htmlStyledTo = lexTo(end);
    const auto colour = [&](long to) {
        m_own = true;
        const long from =
            m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                    m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, qMin(m_validTo, to)));
        m_validTo = colourLines(from, qMin(to, htmlStyledTo));
        m_own = false;
    };
    colour(end);
    // The HTML lexer and the colouring both restyle the last line; when it comes out as it was, it need not
    // be painted again.
    if (m_changed.to > lastStart && stylesOf(lastStart, end) == lastBefore) {
        m_changed.to = lastStart;
        if (m_changed.from >= m_changed.to) m_changed = {};
    }
    if (m_validTo < limit && m_validTo >= end &&
        (((m_editor->SendScintilla(Sci::SCI_GETLINESTATE, lastLine) ^ lastStateBefore) >> StateShift) &
         StateMask)) {
        htmlStyledTo = lexTo(limit);
        colour(limit);
    }
    // Setting styles moves Scintilla's styled end; the HTML lexer's styling reaches as far as before.
    m_editor->SendScintilla(Sci::SCI_STARTSTYLING, htmlStyledTo, 0xff);

    m_colouring = false;
    return m_changed;
}

long StyleSheetColouring::colourLines(long from, long end)
{
    const CssScanner &scanner = cssScanner();
    long line = m_editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, from);
    long state =
        line > 0 ? (m_editor->SendScintilla(Sci::SCI_GETLINESTATE, line - 1) >> StateShift) & StateMask : 0;
    int place = int(state & ((1 << PlaceBits) - 1));
    CssScanner::State css = CssScanner::State(state >> PlaceBits);

    QByteArray styled; // text and HTML styles of a line, as Scintilla gives them: char, style, char ...
    QByteArray text;   // the line's text
    QByteArray html;   // its styles as they are
    QByteArray styles; // its styles with the style sheet colours
    QList<CssKind> kinds;

    long lineStart = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    while (lineStart < end) {
        const long lineEnd = m_editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        const long length = lineEnd - lineStart;
        bool write = false;

        // Most lines of a page lie outside any style block and hold no "<style": one look at the text.
        const bool examine =
            length > 0 &&
            (place != Outside || mayOpenStyleBlock(reinterpret_cast<const char *>(m_editor->SendScintilla(
                                                       Sci::SCI_GETRANGEPOINTER, lineStart, length)),
                                                   length));
        if (examine) {
            styled.resize(2 * length + 2);
            m_editor->SendScintilla(Sci::SCI_GETSTYLEDTEXT, lineStart, lineEnd, styled.data());
            text.resize(length);
            html.resize(length);
            for (long i = 0; i < length; ++i) {
                text.data()[i] = styled.constData()[2 * i];
                html.data()[i] = styled.constData()[2 * i + 1];
            }
            styles = html;
            kinds.resize(length);
            const char *t = text.constData();
            const auto *h = reinterpret_cast<const unsigned char *>(html.constData());
            const auto style = [h](long i) { return int(h[i]); };

            long i = 0;
            while (i < length) {
                if (place == Outside) {
                    long at = i;
                    while (at < length && !(t[at] == '<' && style(at) == QsciLexerHTML::Tag &&
                                            styleNameAt(t, length, at + 1)))
                        ++at;
                    if (at >= length) break;
                    place = OpeningTag;
                    i = at + 6;
                } else if (place == OpeningTag) {
                    long at = i;
                    while (at < length && !(t[at] == '>' && isTagEndStyle(style(at))))
                        ++at;
                    if (at >= length) break;
                    place = at > 0 && t[at - 1] == '/' ? Outside : Body; // "<style/>" holds nothing
                    css = 0;
                    i = at + 1;
                } else {
                    // The block ends at the first "</style", as a browser ends it.
                    long close = i;
                    while (close < length &&
                           !(t[close] == '<' && close + 1 < length && t[close + 1] == '/' &&
                             !isServerSide(style(close)) && styleNameAt(t, length, close + 2)))
                        ++close;
                    // Server-side blocks inside the style sheet keep their own styles; the style sheet goes
                    // on after them.
                    long run = i;
                    while (run < close) {
                        long runEnd = run;
                        while (runEnd < close && !isServerSide(style(runEnd)))
                            ++runEnd;
                        if (runEnd > run) {
                            css =
                                scanner.scan(QByteArrayView(t + run, runEnd - run), css, kinds.data() + run);
                            for (long k = run; k < runEnd; ++k)
                                styles.data()[k] = char(StyleSheetStyleBase + int(kinds.at(k)));
                        }
                        while (runEnd < close && isServerSide(style(runEnd)))
                            ++runEnd;
                        run = runEnd;
                    }
                    if (close < length) place = Outside;
                    i = close + 2;
                }
            }
            // A PHP string running on into the next line: the line keeps the HTML lexer's styles, so that
            // the HTML lexer restarting inside the string starts this line from a style of its own.
            const long next = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1);
            if (next > lineEnd && isPhpString(int(m_editor->SendScintilla(Sci::SCI_GETSTYLEAT, lineEnd))))
                styles = html;
            write = styles != html;
        }
        if (place == Body) css = CssScanner::atLineEnd(css);

        if (write) {
            m_editor->SendScintilla(Sci::SCI_STARTSTYLING, lineStart, 0xff);
            m_editor->SendScintilla(Sci::SCI_SETSTYLINGEX, length, styles.constData());
        }
        const long own = place == Body ? long(place) | (long(css) << PlaceBits) : long(place);
        const long lineState = m_editor->SendScintilla(Sci::SCI_GETLINESTATE, line);
        if (((lineState >> StateShift) & StateMask) != own)
            m_editor->SendScintilla(Sci::SCI_SETLINESTATE, line,
                                    (lineState & ((1L << StateShift) - 1)) | (own << StateShift));

        ++line;
        const long next = m_editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        if (next <= lineStart || next < 0) return end; // the last line
        lineStart = next;
    }
    return lineStart;
}

} // namespace pelvo
