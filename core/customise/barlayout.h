#pragma once
// The user's arrangement of the main menu and the two tool bars, kept in Adatok/kornyezet.dat as a
// versioned UTF-8 text of our own:
//
//   HTML-pelvo layout
//   version 2
//   [Menu]        menu entries: ">Title" opens a submenu, "<" closes it, "-" a separator, else an action id
//   [Bar1]        upper tool bar: action ids and "-"
//   [Bar2]        lower tool bar
//   [Options]     largeIcons=0|1, showTips=0|1, shortcutTips=0|1, and since version 2
//                 menuAnimation=0..4 (MenuAnimation), bar1Captions=0..2, bar2Captions=0..2 (BarCaptions)
//   [End]         nothing may follow; a file without it was cut short
//
// A line starting with "#" before [End] is a comment (the program's own default layout has some); the
// writer writes none.
//
// Reading is strict: anything unexpected rejects the whole file, so a damaged or foreign file can never
// leave a half-built menu behind. A version 1 file (before the animation and caption options) is still read,
// with those options at their defaults.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelvo {

// How menus open, in the order of the dialog's list.
enum class MenuAnimation
{
    None,    // "Nincs"
    Default, // "Alapérték": what the desktop does
    Unfold,  // "Sarokról nő"
    Slide,   // "Felülről nő"
    Fade,    // "Átlátszó"
};

// Which buttons of a tool bar show their caption beside the icon (buttons without an icon always show it).
enum class BarCaptions
{
    None,     // "Egyik sem"
    Selected, // "Kiválasztott": the file buttons (new, open, save, close)
    All,      // "Mindegyik"
};

struct BarLayout
{
    QStringList menu; // the entries of ActionRegistry::fillMenuBar
    QStringList bar1;
    QStringList bar2;
    bool largeIcons = false;
    bool showTips = true;
    bool shortcutTips = false;
    MenuAnimation menuAnimation = MenuAnimation::Default;
    BarCaptions captions[2] = {BarCaptions::None, BarCaptions::None}; // upper and lower bar

    bool operator==(const BarLayout &) const = default;
};

// The submenu that the reopen menu fills: every layout keeps it. The entry opens it in a menu layout; the
// title (the entry without its ">") names the menu itself.
inline constexpr char ReopenMenuEntry[] = ">Új&ranyit";
inline QString reopenMenuTitle()
{
    return QString::fromUtf8(ReopenMenuEntry + 1);
}

// What a layout may name: the registered action ids and the submenus that the program fills itself
// (they must stay empty in the layout and may appear only once).
struct BarLayoutVocabulary
{
    QSet<QString> actionIds;
    QSet<QString> filledMenus;
};

struct BarLayoutReading
{
    std::optional<BarLayout> layout;
    QString problem; // a short Hungarian reason when the file is refused
};

// Files larger than this are not layouts of ours and are not read whole.
inline constexpr qint64 BarLayoutMaxBytes = 256 * 1024;

BarLayoutReading parseBarLayout(const QByteArray &bytes, const BarLayoutVocabulary &vocabulary);
// Why `layout` could not be used with `vocabulary`, or an empty string when it can.
QString barLayoutProblem(const BarLayout &layout, const BarLayoutVocabulary &vocabulary);
QByteArray serializeBarLayout(const BarLayout &layout);

// Reads a layout file; a missing file gives no layout and no problem.
BarLayoutReading readBarLayoutFile(const QString &path, const BarLayoutVocabulary &vocabulary);
// Writes it through a temporary file. False and *error on failure.
bool writeBarLayoutFile(const QString &path, const BarLayout &layout, QString *error = nullptr);

} // namespace pelvo
