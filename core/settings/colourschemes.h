#pragma once
// The two colour schemes of the settings dialog: the editor background and font colour and the eight
// highlighter colours the dialog edits (SpaceAttri is not one of them).

#include "settingsrecord.h"

#include <array>

namespace pelvo {

// The colours the settings dialog edits, in the order of its list.
inline constexpr std::array<HtmlColor, 8> EditableHtmlColors{
    AndAttri, CommentAttri, IdentifierAttri, KeyAttri, SymbolAttri, TextAttri, UndefKeyAttri, ValueAttri};

struct ColourScheme
{
    StoredColor background;
    StoredColor font;
    std::array<StoredColor, 8> colours; // in the order of EditableHtmlColors
};

// The system's window colour, as the record names it.
inline constexpr StoredColor SystemWindowColour = 0xff000005;

// "Sötét" (0) and "Világos" (1).
const ColourScheme &colourScheme(int index);
// The scheme's colours into the record (the background and font colour too).
void applyColourScheme(SettingsRecord &settings, const ColourScheme &scheme);

} // namespace pelvo
