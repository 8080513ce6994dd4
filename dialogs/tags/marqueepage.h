#pragma once
// The marquee page (pFenyUjsag): the moving text and, when "Megadottak:" is chosen, direction,
// behaviour, scroll delay and amount, width and height.

#include "ruletags.h"
#include "tfbeker.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelvo {

class NumericField;

class MarqueePage : public BekerPage
{
    Q_OBJECT
public:
    explicit MarqueePage(TfBeker *host);

    // New mode: the selected text becomes the moving text; no attributes.
    void fillNew(const QString &selection);
    // Modify mode from the reader's values (direction, behavior, scrolldelay, scrollamount, width,
    // height). Non-standard direction and behaviour values are warned about and kept in their lists
    // until the window closes.
    void fillModify(const QStringList &tagValues);

    QString caption() const override;
    QSize initialSize() const override { return {385, 251}; }
    int helpNumber() const override { return 9; }
    bool modifyMode() const override { return m_modify; }
    void focusFirst() override;
    void confirm() override;
    void closed() override;

private:
    // One number field with its check box and, for width and height, its unit buttons.
    struct Number
    {
        QCheckBox *check;
        NumericField *field;
        QRadioButton *percent = nullptr;
        QRadioButton *pixels = nullptr;
    };

    void buildControls();
    Number makeNumber(QWidget *parent, const char *check, const char *field, const QString &initial,
                      const char *percent = nullptr, const char *pixels = nullptr);
    void noAttributes();    // "Nincs"
    void givenAttributes(); // "Megadottak:"
    void numberChecked(const Number &number);
    void selectLoaded(QComboBox *list, int noneIndex, const QStringList &keywords, const QString &value);
    MarqueeValues values() const;

    QLineEdit *m_text;
    QRadioButton *m_none;
    QRadioButton *m_given;
    QComboBox *m_direction;
    QComboBox *m_behavior;
    Number m_delay, m_amount, m_width, m_height;
    bool m_modify = false;
};

} // namespace pelvo
