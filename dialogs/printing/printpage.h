#pragma once
// The printing page (pNyomtatas): title, copies, line numbers, colours and what to print. The page only
// reads its controls; the printing itself is its host's (the application owns the editors and the
// printer).

#include "tfbeker.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace pelvo {

class NumericField;

struct PrintOptions
{
    QString title;              // eNyCim: printed in every page's header
    int copies = 1;             // ePeldany
    bool lineNumbers = false;   // cNySorok
    bool colours = false;       // cNySzines: the document type's highlighting
    bool selectionOnly = false; // rNyKijelolt
};

class PrintHost
{
public:
    // "Nyomtat": true when something was printed (false: the user cancelled the printer dialog, or
    // nothing could be printed and the user was told why).
    virtual bool print(const PrintOptions &options) = 0;
    // "Előnézet": the preview of what "Nyomtat" would print.
    virtual void preview(const PrintOptions &options) = 0;

protected:
    ~PrintHost() = default;
};

// The copies field as a number: a whole number from 1 to MaxCopies, or nullopt.
std::optional<int> copiesFromText(const QString &text);
constexpr int MaxCopies = 999;

class PrintPage : public BekerPage
{
    Q_OBJECT
public:
    PrintPage(TfBeker *host, PrintHost &printHost);

    // aNyomtatas: the selection choice follows the insertion target's selection; the rest is kept.
    void fill(bool hasSelection);

    QString caption() const override { return QStringLiteral("Aktuális dokumentum nyomtatása"); }
    QSize initialSize() const override { return {314, 216}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // "Nyomtat" (Panel57): prints, then closes as "Mégse" does.
    void confirm() override;
    // "Előnézet" (Panel59).
    void showPreview();

    // The controls read into options; nullopt (after the message) when the copies field is not a number.
    std::optional<PrintOptions> options();

private:
    PrintHost &m_printHost;
    QLineEdit *m_title;
    NumericField *m_copies;
    QCheckBox *m_lineNumbers;
    QCheckBox *m_colours;
    QRadioButton *m_whole;
    QRadioButton *m_selection;
};

} // namespace pelvo
