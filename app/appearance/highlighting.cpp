/*
 * Maps the style numbers of the QScintilla lexers to slots in the user's table of HTML colours,
 * and builds lexers and selection colours from the result. A type code becomes a lexer kind,
 * createLexer makes that lexer, and htmlColorForStyle sends a style through its language's map to
 * a slot or to a fixed silver or red. Stored colours are resolved at that moment, so a change of
 * settings or palette shows only once lexer and styles are set up again. Style blocks inside HTML
 * reuse the CSS map through defineStyleSheetStyles, which must run after the lexer is set.
 */
#include "highlighting.h"

#include "cssscanner.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <Qsci/qsciscintillabase.h>

namespace pelvo {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);

// Sentinels for the styles that keep a colour of their own.
constexpr int FixedSilver = -2;
// Both are negative so that they cannot be taken for a slot in htmlColors, and neither is -1,
// which is what htmlColorForStyle returns once it has replaced them with a real colour.
constexpr int FixedRed = -3;

// The style sheet kinds share the CSS lexer's colour rule through its style numbers.
static_assert(int(CssKind::Tag) == QsciLexerCSS::Tag && int(CssKind::Operator) == QsciLexerCSS::Operator &&
              int(CssKind::Css1Property) == QsciLexerCSS::CSS1Property &&
              int(CssKind::UnknownProperty) == QsciLexerCSS::UnknownProperty &&
              int(CssKind::Value) == QsciLexerCSS::Value && int(CssKind::Comment) == QsciLexerCSS::Comment &&
              int(CssKind::IdSelector) == QsciLexerCSS::IDSelector &&
              int(CssKind::Important) == QsciLexerCSS::Important &&
              int(CssKind::AtRule) == QsciLexerCSS::AtRule &&
              int(CssKind::SingleQuotedString) == QsciLexerCSS::SingleQuotedString &&
              int(CssKind::Css2Property) == QsciLexerCSS::CSS2Property &&
              int(CssKind::Attribute) == QsciLexerCSS::Attribute &&
              int(CssKind::Css3Property) == QsciLexerCSS::CSS3Property &&
              int(CssKind::PseudoElement) == QsciLexerCSS::PseudoElement &&
              int(CssKind::ExtendedProperty) == QsciLexerCSS::ExtendedCSSProperty &&
              int(CssKind::ExtendedPseudoElement) == QsciLexerCSS::ExtendedPseudoElement &&
              int(CssKind::GroupRule) == QsciLexerCSS::MediaRule);
// defineStyleSheetStyles writes styles from the base up to this sum, and Scintilla has no style
// above STYLE_MAX.
static_assert(StyleSheetStyleBase + int(CssKind::GroupRule) <= QsciScintillaBase::STYLE_MAX);

// Names of HTML elements and attributes that came after HTML 4. The HTML lexer's word lists take a word
// beginning with "^" as every name with that prefix.
const char Html5Names[] =
    " article aside audio bdi canvas datalist details dialog embed figcaption figure footer header hgroup"
    " main mark meter nav output picture portal progress rp rt ruby search section slot source svg math"
    " template time track video wbr"
    " allow allowfullscreen as async autocapitalize autocomplete autofocus autoplay blocking contenteditable"
    " controls crossorigin decoding default dirname download draggable enterkeyhint fetchpriority"
    " formaction formenctype formmethod formnovalidate formtarget high imagesizes imagesrcset inert"
    " inputmode integrity is itemid itemprop itemref itemscope itemtype kind list loading loop low"
    " manifest max min minlength muted nomodule nonce novalidate open optimum pattern ping placeholder"
    " playsinline popover popovertarget popovertargetaction poster preload referrerpolicy required"
    " reversed role sandbox sizes spellcheck srcdoc srclang srcset step translate wrap"
    " onabort onafterprint onanimationend onanimationiteration onanimationstart onauxclick onbeforeinput"
    " onbeforeprint onbeforetoggle onbeforeunload oncancel oncanplay oncanplaythrough onclose oncontextmenu"
    " oncopy oncuechange oncut ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop"
    " ondurationchange onemptied onended onerror onfocusin onfocusout onhashchange oninput oninvalid"
    " onlanguagechange onloadeddata onloadedmetadata onloadstart onmessage onmouseenter onmouseleave"
    " onoffline ononline onpagehide onpageshow onpaste onpause onplay onplaying onpointercancel"
    " onpointerdown onpointerenter onpointerleave onpointermove onpointerout onpointerover onpointerup"
    " onpopstate onprogress onratechange onresize onscroll onseeked onseeking onslotchange onstalled"
    " onstorage onsuspend ontimeupdate ontoggle ontouchcancel ontouchend ontouchmove ontouchstart"
    " ontransitionend onvolumechange onwaiting onwheel"
    " ^data- ^aria-";

// The HTML lexer with today's element and attribute names beside those of HTML 4.
class HtmlLexer : public QsciLexerHTML
{
public:
    using QsciLexerHTML::QsciLexerHTML;

    // Only set 1, the element and attribute names, is extended; the sets for embedded script
    // languages pass through. The joined list is static because the caller gets a bare pointer
    // into it, which must outlive the call. Html5Names begins with a space, which keeps its first
    // word apart from the last word of the inherited list.
    const char *keywords(int set) const override
    {
        if (set != 1) return QsciLexerHTML::keywords(set);
        static const QByteArray names = QByteArray(QsciLexerHTML::keywords(1)) + Html5Names;
        return names.constData();
    }
};

// Works in stages: markup and SGML styles first, then the number ranges of JavaScript, VBScript
// and Python, and PHP last. A style that no stage claims ends as plain text colour, so a new style
// number needs a case here only if it should look different.
int htmlStyle(int style)
{
    switch (style) {
    case QsciLexerHTML::Default:
    case QsciLexerHTML::CDATA:
    case QsciLexerHTML::SGMLBlockDefault:
        return TextAttri;
    case QsciLexerHTML::Tag:
    case QsciLexerHTML::XMLTagEnd:
    case QsciLexerHTML::XMLStart:
    case QsciLexerHTML::XMLEnd:
    case QsciLexerHTML::Script:
    case QsciLexerHTML::ASPAtStart:
    case QsciLexerHTML::ASPStart:
    case QsciLexerHTML::PHPStart:
    case QsciLexerHTML::SGMLDefault:
    case QsciLexerHTML::SGMLCommand:
        return KeyAttri;
    // The lexer gives this style to names missing from its keyword list, so without the names
    // HtmlLexer adds, a section element would be coloured as undefined. Unknown attributes are not
    // singled out like this: they share the colour of known ones below.
    case QsciLexerHTML::UnknownTag:
    case QsciLexerHTML::SGMLError:
        return UndefKeyAttri;
    case QsciLexerHTML::Attribute:
    case QsciLexerHTML::UnknownAttribute:
    case QsciLexerHTML::SGMLParameter:
        return IdentifierAttri;
    case QsciLexerHTML::HTMLNumber:
    case QsciLexerHTML::HTMLDoubleQuotedString:
    case QsciLexerHTML::HTMLSingleQuotedString:
    case QsciLexerHTML::HTMLValue:
    case QsciLexerHTML::SGMLDoubleQuotedString:
    case QsciLexerHTML::SGMLSingleQuotedString:
        return ValueAttri;
    case QsciLexerHTML::OtherInTag:
    case QsciLexerHTML::SGMLSpecial:
        return SymbolAttri;
    case QsciLexerHTML::HTMLComment:
    case QsciLexerHTML::ASPXCComment:
    case QsciLexerHTML::SGMLComment:
    case QsciLexerHTML::SGMLParameterComment:
        return CommentAttri;
    case QsciLexerHTML::Entity:
    case QsciLexerHTML::SGMLEntity:
        return AndAttri;
    default:
        break;
    }
    // Embedded JavaScript (and the same styles again inside ASP).
    if ((style >= QsciLexerHTML::JavaScriptStart && style <= QsciLexerHTML::JavaScriptRegex) ||
        (style >= QsciLexerHTML::ASPJavaScriptStart && style <= QsciLexerHTML::ASPJavaScriptRegex)) {
        // The ASP styles repeat the plain ones in the same order at a higher offset, so moving
        // them down lets one switch serve both. An ASP keyword, 62, becomes 62 - 55 + 40 = 47, the
        // plain JavaScript keyword. Testing the lower bound alone is enough, because the condition
        // above has already limited the style to the two ranges.
        const int js = style >= QsciLexerHTML::ASPJavaScriptStart
                           ? style - QsciLexerHTML::ASPJavaScriptStart + QsciLexerHTML::JavaScriptStart
                           : style;
        switch (js) {
        case QsciLexerHTML::JavaScriptStart:
        case QsciLexerHTML::JavaScriptKeyword:
        case QsciLexerHTML::JavaScriptSymbol:
            return KeyAttri;
        case QsciLexerHTML::JavaScriptComment:
        case QsciLexerHTML::JavaScriptCommentLine:
        case QsciLexerHTML::JavaScriptCommentDoc:
            return CommentAttri;
        case QsciLexerHTML::JavaScriptNumber:
        case QsciLexerHTML::JavaScriptDoubleQuotedString:
        case QsciLexerHTML::JavaScriptSingleQuotedString:
        case QsciLexerHTML::JavaScriptUnclosedString:
        case QsciLexerHTML::JavaScriptRegex:
            return ValueAttri;
        case QsciLexerHTML::JavaScriptWord:
            return IdentifierAttri;
        default:
            return TextAttri;
        }
    }
    // VBScript (in HTML and ASP).
    if ((style >= QsciLexerHTML::VBScriptStart && style <= QsciLexerHTML::VBScriptUnclosedString) ||
        (style >= QsciLexerHTML::ASPVBScriptStart && style <= QsciLexerHTML::ASPVBScriptUnclosedString)) {
        // The same shift as for JavaScript: an ASP keyword, 84, becomes 84 - 80 + 70 = 74, the
        // plain VBScript keyword.
        const int vb = style >= QsciLexerHTML::ASPVBScriptStart
                           ? style - QsciLexerHTML::ASPVBScriptStart + QsciLexerHTML::VBScriptStart
                           : style;
        switch (vb) {
        case QsciLexerHTML::VBScriptStart:
        case QsciLexerHTML::VBScriptKeyword:
            return KeyAttri;
        case QsciLexerHTML::VBScriptComment:
            return CommentAttri;
        case QsciLexerHTML::VBScriptNumber:
        case QsciLexerHTML::VBScriptString:
        case QsciLexerHTML::VBScriptUnclosedString:
            return ValueAttri;
        case QsciLexerHTML::VBScriptIdentifier:
            return IdentifierAttri;
        default:
            return TextAttri;
        }
    }
    // Python (in HTML and ASP).
    if ((style >= QsciLexerHTML::PythonStart && style <= QsciLexerHTML::PythonIdentifier) ||
        (style >= QsciLexerHTML::ASPPythonStart && style <= QsciLexerHTML::ASPPythonIdentifier)) {
        // Again the ASP range is moved onto the plain one: keyword 111 becomes 111 - 105 + 90 =
        // 96.
        const int py = style >= QsciLexerHTML::ASPPythonStart
                           ? style - QsciLexerHTML::ASPPythonStart + QsciLexerHTML::PythonStart
                           : style;
        switch (py) {
        case QsciLexerHTML::PythonStart:
        case QsciLexerHTML::PythonKeyword:
        case QsciLexerHTML::PythonOperator:
            return KeyAttri;
        case QsciLexerHTML::PythonComment:
            return CommentAttri;
        case QsciLexerHTML::PythonNumber:
        case QsciLexerHTML::PythonDoubleQuotedString:
        case QsciLexerHTML::PythonSingleQuotedString:
        case QsciLexerHTML::PythonTripleSingleQuotedString:
        case QsciLexerHTML::PythonTripleDoubleQuotedString:
            return ValueAttri;
        case QsciLexerHTML::PythonClassName:
        case QsciLexerHTML::PythonFunctionMethodName:
        case QsciLexerHTML::PythonIdentifier:
            return IdentifierAttri;
        default:
            return TextAttri;
        }
    }
    // Embedded PHP: the PHP row of HighLighterfrissit.
    switch (style) {
    case QsciLexerHTML::PHPDefault: // PHP names that are not keywords
    case QsciLexerHTML::PHPVariable:
    case QsciLexerHTML::PHPDoubleQuotedVariable:
        return IdentifierAttri;
    case QsciLexerHTML::PHPDoubleQuotedString:
    case QsciLexerHTML::PHPSingleQuotedString:
    case QsciLexerHTML::PHPNumber:
        return ValueAttri;
    case QsciLexerHTML::PHPKeyword:
    case QsciLexerHTML::PHPOperator:
        return KeyAttri;
    case QsciLexerHTML::PHPComment:
    case QsciLexerHTML::PHPCommentLine:
        return CommentAttri;
    default:
        return TextAttri;
    }
}

// The XML lexer uses the HTML lexer's style numbers but gets a map of its own. XML has no fixed
// vocabulary, so known and unknown tags look alike, and attribute names take the text colour
// instead of the identifier colour they have in HTML.
int xmlStyle(int style)
{
    switch (style) {
    case QsciLexerHTML::Default:
    case QsciLexerHTML::Attribute:
    case QsciLexerHTML::UnknownAttribute:
    case QsciLexerHTML::CDATA:
        return TextAttri;
    case QsciLexerHTML::Tag:
    case QsciLexerHTML::UnknownTag:
    case QsciLexerHTML::OtherInTag:
    case QsciLexerHTML::XMLTagEnd:
    case QsciLexerHTML::XMLStart:
    case QsciLexerHTML::XMLEnd:
        return SymbolAttri;
    case QsciLexerHTML::HTMLNumber:
    case QsciLexerHTML::HTMLDoubleQuotedString:
    case QsciLexerHTML::HTMLSingleQuotedString:
    case QsciLexerHTML::HTMLValue:
    case QsciLexerHTML::Entity:
        return ValueAttri;
    case QsciLexerHTML::HTMLComment:
        return CommentAttri;
    default:
        break;
    }
    // The range covers strings, comments and entities inside a document type as well, so they turn
    // silver too, unlike in HTML, where htmlStyle gives them value, comment and entity colours.
    if (style >= QsciLexerHTML::SGMLDefault && style <= QsciLexerHTML::SGMLBlockDefault)
        return FixedSilver; // document types
    return TextAttri;
}

// JavaScript and Java share the C++ style numbers; inactive styles (+64) look like the active ones.
int cppStyle(int style, bool java)
{
    // The mask drops the inactive bit: an inactive keyword is 64 + 5 = 69, and 69 & 63 gives 5,
    // the active keyword. Without it, code in inactive sections would fall to the default case.
    switch (style & 0x3F) {
    case QsciLexerCPP::Default:
    case QsciLexerCPP::Keyword:
    case QsciLexerCPP::PreProcessor:
    case QsciLexerCPP::Operator:
        return KeyAttri;
    case QsciLexerCPP::Comment:
    case QsciLexerCPP::CommentLine:
    case QsciLexerCPP::CommentDoc:
    case QsciLexerCPP::CommentLineDoc:
    case QsciLexerCPP::CommentDocKeyword:
    case QsciLexerCPP::CommentDocKeywordError:
    case QsciLexerCPP::PreProcessorComment:
    case QsciLexerCPP::PreProcessorCommentLineDoc:
    case QsciLexerCPP::TaskMarker:
        return CommentAttri;
    case QsciLexerCPP::Number:
    case QsciLexerCPP::DoubleQuotedString:
    case QsciLexerCPP::SingleQuotedString:
    case QsciLexerCPP::UUID:
    case QsciLexerCPP::VerbatimString:
    case QsciLexerCPP::Regex:
    case QsciLexerCPP::RawString:
    case QsciLexerCPP::TripleQuotedVerbatimString:
    case QsciLexerCPP::HashQuotedString:
    case QsciLexerCPP::UserLiteral:
    case QsciLexerCPP::EscapeSequence:
        return ValueAttri;
    case QsciLexerCPP::UnclosedString:
        return java ? FixedRed : ValueAttri; // Java: invalid tokens stay red
    case QsciLexerCPP::Identifier:
    case QsciLexerCPP::GlobalClass:
        return IdentifierAttri;
    case QsciLexerCPP::KeywordSet2:
        return java ? KeyAttri : TextAttri; // JavaScript: non-reserved words take the text colour
    default:
        return TextAttri;
    }
}

// Called with two kinds of number: the styles of the CSS lexer for a style sheet file, and CssKind
// values for style blocks in HTML. The static_asserts at the top keep the two numberings equal, so
// a change here recolours both alike.
int cssStyle(int style)
{
    switch (style) {
    case QsciLexerCSS::Default:
        return FixedSilver; // CSS text stays silver
    case QsciLexerCSS::Tag:
    case QsciLexerCSS::ClassSelector:
    case QsciLexerCSS::PseudoClass:
    case QsciLexerCSS::Operator:
    case QsciLexerCSS::IDSelector:
    case QsciLexerCSS::Important:
    case QsciLexerCSS::AtRule:
    case QsciLexerCSS::Attribute:
    case QsciLexerCSS::PseudoElement:
    case QsciLexerCSS::ExtendedPseudoClass:
    case QsciLexerCSS::ExtendedPseudoElement:
    case QsciLexerCSS::MediaRule:
        return KeyAttri;
    case QsciLexerCSS::UnknownPseudoClass:
    case QsciLexerCSS::UnknownProperty:
        return FixedRed; // undefined properties stay red
    case QsciLexerCSS::CSS1Property:
    case QsciLexerCSS::CSS2Property:
    case QsciLexerCSS::CSS3Property:
    case QsciLexerCSS::ExtendedCSSProperty:
        return TextAttri;
    case QsciLexerCSS::Value:
    case QsciLexerCSS::DoubleQuotedString:
    case QsciLexerCSS::SingleQuotedString:
    case QsciLexerCSS::Variable:
        return ValueAttri;
    case QsciLexerCSS::Comment:
        return CommentAttri;
    default:
        return TextAttri;
    }
}

} // namespace

// Two codes lead to the HTML lexer. A code not listed gives None, for which createLexer returns
// null and the editor shows its text without highlighting.
LexerKind lexerKindForType(int typeCode)
{
    switch (typeCode) {
    case 10000:
    case 13000:
        return LexerKind::Html;
    case 12000:
        return LexerKind::JavaScript;
    case 14000:
        return LexerKind::Css;
    case 15000:
        return LexerKind::Java;
    case 16000:
        return LexerKind::Xml;
    default:
        return LexerKind::None;
    }
}

// Goes by the language name because HtmlLexer inherits "HTML" from its base, so it needs no case
// of its own. A cast would depend on the order of tests, as the XML lexer is itself derived from
// the HTML one.
LexerKind lexerKindOf(const QsciLexer *lexer)
{
    if (!lexer) return LexerKind::None;
    // Held as a QByteArray so that the comparisons below compare text; with plain char pointers
    // they would compare addresses.
    const QByteArray language = lexer->language();
    if (language == "HTML") return LexerKind::Html;
    if (language == "XML") return LexerKind::Xml;
    if (language == "JavaScript") return LexerKind::JavaScript;
    if (language == "CSS") return LexerKind::Css;
    if (language == "Java") return LexerKind::Java;
    return LexerKind::None;
}

QColor storedToQColor(StoredColor color, const QPalette &palette)
{
    // In a system colour the red byte holds the number of the system colour, not an amount of red:
    // 8 gives the palette's text colour, 15 its button colour. Numbers without a case fall back to
    // the window background, like 5.
    if (isSystemColor(color)) {
        switch (storedRed(color)) {
        case 8: // COLOR_WINDOWTEXT
            return palette.color(QPalette::Text);
        case 15: // COLOR_BTNFACE
            return palette.color(QPalette::Button);
        case 4: // COLOR_MENU
            return palette.color(QPalette::Window);
        case 5: // COLOR_WINDOW
        default:
            return palette.color(QPalette::Base);
        }
    }
    return QColor(storedRed(color), storedGreen(color), storedBlue(color));
}

// Returns a slot for htmlColors, or -1 with the colour in *fixed. Callers must test the sign
// before indexing, since -1 cast to size_t is a huge index. When a slot is returned *fixed is left
// as it was, and a caller that needs no fixed colour may pass null.
int htmlColorForStyle(LexerKind kind, int style, QColor *fixed)
{
    int c = TextAttri;
    switch (kind) {
    case LexerKind::Html:
        c = htmlStyle(style);
        break;
    case LexerKind::Xml:
        c = xmlStyle(style);
        break;
    case LexerKind::JavaScript:
        c = cppStyle(style, false);
        break;
    case LexerKind::Java:
        c = cppStyle(style, true);
        break;
    case LexerKind::Css:
        c = cssStyle(style);
        break;
    // None keeps the TextAttri set above, so the function has an answer for a kind without a
    // lexer.
    case LexerKind::None:
        break;
    }
    if (c == FixedSilver || c == FixedRed) {
        if (fixed) *fixed = c == FixedSilver ? kSilver : kRed;
        return -1;
    }
    return c;
}

// The lexer becomes a child of parent, which deletes it in the end. Replacing a lexer while the
// parent lives on leaves the old one to the caller, as EditorAppearance::apply does with
// deleteLater. Null comes back only for None.
QsciLexer *createLexer(LexerKind kind, const SettingsRecord &settings, const QColor &paper, const QFont &font,
                       QObject *parent)
{
    QsciLexer *lexer = nullptr;
    switch (kind) {
    case LexerKind::None:
        return nullptr;
    case LexerKind::Html:
        lexer = new HtmlLexer(parent);
        break;
    case LexerKind::JavaScript:
        lexer = new QsciLexerJavaScript(parent);
        break;
    case LexerKind::Css:
        lexer = new QsciLexerCSS(parent);
        break;
    case LexerKind::Java:
        lexer = new QsciLexerJava(parent);
        break;
    case LexerKind::Xml:
        lexer = new QsciLexerXML(parent);
        break;
    }
    // Slots that hold system colours are resolved against the application's palette here, whereas
    // the paper arrives already resolved by the caller.
    const QPalette palette = QGuiApplication::palette();
    lexer->setDefaultPaper(paper);
    lexer->setDefaultColor(kSilver);
    lexer->setDefaultFont(font);
    // Style -1 means all styles of the lexer. QScintilla's lexers bring different papers and fonts
    // for some styles, for instance for embedded scripts, and these two calls replace them with
    // the one paper and font of the settings.
    lexer->setPaper(paper, -1);
    lexer->setFont(font, -1);
    // 127 is the highest number the maps above deal with: the PHP operator style in HTML, and 64 +
    // 63 for inactive styles in the C++ family.
    for (int style = 0; style < 128; ++style) {
        // An empty description marks a number the lexer does not use.
        if (lexer->description(style).isEmpty()) continue;
        QColor fixed;
        const int c = htmlColorForStyle(kind, style, &fixed);
        lexer->setColor(c < 0 ? fixed : storedToQColor(settings.htmlColors[size_t(c)], palette), style);
    }
    return lexer;
}

// Sets the styles directly in Scintilla, because the HTML lexer does not know these numbers and
// would not set them up itself. Setting a lexer resets every style, so this has to be called again
// after each such change. The font must have its size in points: for one sized in pixels
// pointSizeF() is -1.
void defineStyleSheetStyles(QsciScintillaBase *editor, const SettingsRecord &settings, const QColor &paper,
                            const QFont &font)
{
    const QPalette palette = QGuiApplication::palette();
    // Kept in a variable for the whole loop, since the calls below take a pointer into it.
    const QByteArray family = font.family().toUtf8();
    // The loop includes GroupRule and stops there, so a kind numbered above it would get no colour
    // or font. A kind added at the end needs this bound and the STYLE_MAX assertion moved along
    // with it.
    for (int kind = 0; kind <= int(CssKind::GroupRule); ++kind) {
        const unsigned long style = StyleSheetStyleBase + kind;
        QColor fixed;
        const int c = htmlColorForStyle(LexerKind::Css, kind, &fixed);
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style,
                              c < 0 ? fixed : storedToQColor(settings.htmlColors[size_t(c)], palette));
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, style, paper);
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, style, family.constData());
        // Scintilla takes the size in hundredths of a point, so a 10.5 point font is sent as 1050
        // and keeps its half point.
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, style,
                              long(font.pointSizeF() * int(QsciScintillaBase::SC_FONT_SIZE_MULTIPLIER)));
        // These three are sent even when false, so that a call with a plain font clears what an
        // earlier font had switched on.
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, style, long(font.bold()));
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, style, long(font.italic()));
        editor->SendScintilla(QsciScintillaBase::SCI_STYLESETUNDERLINE, style, long(font.underline()));
    }
}

namespace {

// Far enough apart that a stretch filled with one shows on the other at a glance.
bool standsOut(const QColor &a, const QColor &b)
{
    // Compares the squared distance in RGB with 80 squared, 6400, which saves the square root.
    // Against black, a grey of 46 gives 3 * 2116 = 6348 and is too close, while 47 gives 6627 and
    // stands out.
    const int dr = a.red() - b.red();
    const int dg = a.green() - b.green();
    const int db = a.blue() - b.blue();
    return dr * dr + dg * dg + db * db >= 80 * 80;
}

} // namespace

// Settles the background first and the text second, because the text is judged against the
// background finally chosen. With colouring on, the user's text colour becomes the background
// under white text; with it off, both colours come from the palette.
SelectionColors selectionColors(bool colouring, const SettingsRecord &settings, const QColor &paper,
                                const QPalette &palette)
{
    SelectionColors colors;
    if (colouring) {
        colors.text = Qt::white;
        colors.background = storedToQColor(settings.htmlColors[TextAttri], palette);
    } else {
        colors.text = palette.color(QPalette::HighlightedText);
        colors.background = palette.color(QPalette::Highlight);
    }
    // A text colour close to the paper would make the selection invisible. With white paper and a
    // text colour of (230, 230, 230) the squared distance is 3 * 625 = 1875, below 6400, so the
    // palette's highlight is tried. If that is too close as well, the lightness of the paper
    // decides between a light blue for dark paper and a dark blue for light paper.
    if (!standsOut(colors.background, paper)) {
        const QColor highlight = palette.color(QPalette::Highlight);
        const bool darkPaper = paper.lightness() < 128;
        colors.background = standsOut(highlight, paper) ? highlight
                            : darkPaper                 ? QColor(160, 190, 240)
                                                        : QColor(30, 60, 140);
    }
    // White on a background of (220, 220, 220) has a squared distance of 3 * 1225 = 3675, so it is
    // replaced, and the background's lightness of 220 picks black. On silver the distance is 11907
    // and white stays.
    if (!standsOut(colors.text, colors.background))
        colors.text = colors.background.lightness() < 128 ? Qt::white : Qt::black;
    return colors;
}

} // namespace pelvo
