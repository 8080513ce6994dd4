#pragma once
// The numeric input field shared by the dialog pages: digits only, a blank empties it, and the arrow
// and page keys or mouse clicks step its value.

#include <QLineEdit>

namespace pelvo {

class NumericField : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericField(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // An empty field becomes "0" (selected, so a typed digit replaces it), a text that is not an integer
    // becomes "0". False in the second case: the key or click has no further effect.
    bool prepare();
    void step(qint64 by);
};

} // namespace pelvo
