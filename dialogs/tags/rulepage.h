#pragma once
// The horizontal rule page (pVonal): width with its unit, thickness, alignment, colour and the 3D look.

#include "ruletags.h"
#include "tfbeker.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace pelvo {

class NumericField;

class RulePage : public BekerPage
{
    Q_OBJECT
public:
    explicit RulePage(TfBeker *host);

    // New mode: the fields keep what they held last; alignment "Balra", no colour.
    void fillNew();
    // Modify mode from the reader's values (align, size, width, color, noshade) and the selected old tag.
    // A non-standard alignment is warned about (when warnings are on) and kept in the list.
    void fillModify(const QStringList &tagValues, const QString &oldTag);

    QString caption() const override;
    QSize initialSize() const override { return {294, 157}; }
    int helpNumber() const override { return 11; }
    bool modifyMode() const override { return m_modify; }
    void focusFirst() override;
    void confirm() override;

private:
    void buildControls();
    void selectAlign(const QString &align);
    void colorChosen(int index);
    RuleValues values() const;

    NumericField *m_width;
    QRadioButton *m_percent;
    QRadioButton *m_pixels;
    NumericField *m_size;
    QCheckBox *m_3d;
    QComboBox *m_align;
    QComboBox *m_color;
    bool m_modify = false;
};

} // namespace pelvo
