#pragma once
// The accent conversion (pEkezetatiras): Hungarian letters to entities or back, in the selection or in the
// whole document.

#include "tfbeker.h"

class QRadioButton;

namespace pelvo {

class AccentConversionPage : public BekerPage
{
    Q_OBJECT
public:
    explicit AccentConversionPage(TfBeker *host);

    QString caption() const override { return QStringLiteral("Magyar -> <-HTML ékezet átfordítás"); }
    QSize initialSize() const override { return {294, 156}; }
    int helpNumber() const override { return 13; }
    void focusFirst() override;
    // "Indítás".
    void confirm() override;

private:
    QRadioButton *m_toEntities;
    QRadioButton *m_toLetters;
    QRadioButton *m_selection;
    QRadioButton *m_wholeDocument;
};

} // namespace pelvo
