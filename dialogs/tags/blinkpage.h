#pragma once
// The blinking text page (pVillog): one line of text between <Blink> tags.

#include "tfbeker.h"

class QLineEdit;
class QPushButton;

namespace pelvo {

class BlinkPage : public BekerPage
{
    Q_OBJECT
public:
    explicit BlinkPage(TfBeker *host);

    void fill(const QString &text);

    QString caption() const override { return QStringLiteral("Villogó szöveg Netscape böngészőben"); }
    QSize initialSize() const override { return {303, 147}; }
    int helpNumber() const override { return 8; }
    void focusFirst() override;
    void confirm() override;

private:
    QLineEdit *m_text;
};

} // namespace pelvo
