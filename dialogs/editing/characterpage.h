#pragma once
// The character table (pKarakter): the code page's characters 33..255 in a grid, inserted as a numeric
// reference, or the same codes in the Wingdings symbol font, inserted as a font tag around the character.

#include "tfbeker.h"

class QLabel;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace pelvo {

class CharacterPage : public BekerPage
{
    Q_OBJECT
public:
    explicit CharacterPage(TfBeker *host);

    QString caption() const override { return QStringLiteral("Speciális karakter beszúrása"); }
    QSize initialSize() const override { return {363, 257}; }
    int helpNumber() const override { return 12; }
    void focusFirst() override;
    void confirm() override;

    // The family the symbol grid is drawn in: Wingdings when the system has it (or Wine's copy of it can
    // be loaded), otherwise the plain font, which shows the letters of the codes.
    static QString symbolFontFamily();

private:
    QTableWidget *makeGrid(const char *name, const QFont &font);
    void cellChosen(QTableWidget *grid, int row, int column);
    bool symbolGridShown() const;

    QRadioButton *m_ascii;
    QRadioButton *m_symbols;
    QStackedWidget *m_grids;
    QTableWidget *m_asciiGrid;
    QTableWidget *m_symbolGrid;
    QStackedWidget *m_previews;
    QLabel *m_asciiPreview;
    QLabel *m_symbolPreview;
    QLabel *m_warning;
    int m_asciiCode = 'a';
    int m_symbolCode = 0; // none chosen yet
};

} // namespace pelvo
