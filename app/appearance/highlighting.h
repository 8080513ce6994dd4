#pragma once
// Syntax colouring of the editors: which QScintilla lexer a type code gets, and how the nine HTML colours
// of the settings are spread over the lexers' styles.

#include "settingsrecord.h"

#include <QColor>

class QFont;
class QObject;
class QPalette;
class QsciLexer;
class QsciScintillaBase;

namespace pelvo {

enum class LexerKind
{
    None,
    Html,
    JavaScript,
    Css,
    Java,
    Xml
};

// The lexer of a type code (10000 and 13000 HTML, which also colours embedded JavaScript and PHP;
// 12000 JavaScript; 14000 CSS; 15000 Java; 16000 XML; anything else none).
LexerKind lexerKindForType(int typeCode);
LexerKind lexerKindOf(const QsciLexer *lexer);

// A stored colour as a QColor; a system colour (byte 3 = 255) comes from the palette
// (number 5, the window background, is the palette's base colour).
QColor storedToQColor(StoredColor color, const QPalette &palette);

// A new lexer of that kind (nullptr for None), coloured from the settings: every style on the given
// paper in the given font; the foreground of each style from the nine HTML colours.
QsciLexer *createLexer(LexerKind kind, const SettingsRecord &settings, const QColor &paper, const QFont &font,
                       QObject *parent);

// The style sheets inside an HTML page are drawn in the styles StyleSheetStyleBase + CssKind, above every
// style number of Scintilla's HTML lexer.
constexpr int StyleSheetStyleBase = 128;

// Sets up those styles in an editor that has the HTML lexer: the CSS highlighter's colours from the nine
// HTML colours, on the given paper in the given font.
void defineStyleSheetStyles(QsciScintillaBase *editor, const SettingsRecord &settings, const QColor &paper,
                            const QFont &font);

// The colours a selection is drawn in. With colouring on: white on the TextAttri colour; with it off: the
// palette's highlight colours. Whichever background would hardly differ from the paper is replaced by one
// that does, so that a selection always shows.
struct SelectionColors
{
    QColor text;
    QColor background;
};
SelectionColors selectionColors(bool colouring, const SettingsRecord &settings, const QColor &paper,
                                const QPalette &palette);

// The HTML colour a style of a lexer kind takes, or -1 when the style keeps a fixed colour of its own
// (*fixed is then set: silver text, red for invalid tokens).
int htmlColorForStyle(LexerKind kind, int style, QColor *fixed = nullptr);

} // namespace pelvo
