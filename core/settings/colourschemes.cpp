/*
 * Keeps two fixed colour sets and copies a chosen one into a settings record. The colours are
 * matched to EditableHtmlColors by position alone, so a change of order there needs the same
 * change in both table rows.
 */
#include "colourschemes.h"

namespace pelvo {

namespace {
const ColourScheme Schemes[] = {
    {storedRgb(0, 0, 0),
     storedRgb(192, 192, 192),
     {storedRgb(201, 130, 50), storedRgb(173, 173, 173), storedRgb(243, 251, 254), storedRgb(166, 202, 240),
      storedRgb(166, 202, 240), storedRgb(192, 192, 192), storedRgb(255, 0, 0), storedRgb(11, 210, 20)}},
    {SystemWindowColour,
     storedRgb(0, 0, 0),
     {storedRgb(0, 128, 0), storedRgb(100, 100, 100), storedRgb(13, 106, 142), storedRgb(0, 0, 255),
      storedRgb(0, 0, 255), storedRgb(0, 0, 0), storedRgb(255, 0, 0), storedRgb(5, 120, 11)}},
};
} // namespace

const ColourScheme &colourScheme(int index)
{
    // An index other than 1, a negative one included, gives the first scheme, so the table is not
    // read out of bounds.
    return Schemes[index == 1 ? 1 : 0];
}

void applyColourScheme(SettingsRecord &settings, const ColourScheme &scheme)
{
    settings.editorBackground = scheme.background;
    settings.editorFontColor = scheme.font;
    // The slot is EditableHtmlColors[i], not i; SpaceAttri is not in that list and keeps its old
    // colour.
    for (size_t i = 0; i < EditableHtmlColors.size(); ++i)
        settings.htmlColors[size_t(EditableHtmlColors[i])] = scheme.colours[i];
}

} // namespace pelvo
