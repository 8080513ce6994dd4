#pragma once
// The colour input field of the dialog pages: a six-digit code (shown as the field's background) or an
// English colour name. A blank empties it and gives back the normal field colour.

#include <QColor>
#include <QLineEdit>

namespace pelvo {

// The background of an empty colour field (system colour value 0xB4A9B0).
QColor normalFieldColor();
// Paints a field's background in every state (grey marks a field that does not apply).
void setFieldBase(QWidget *field, const QColor &color);
// A colour of the system colour value form (red in the lowest byte).
QColor colorFromSystemValue(quint32 value);
quint32 systemValueFromColor(const QColor &color);

class ColorField : public QLineEdit
{
    Q_OBJECT
public:
    enum class Kind
    {
        Code, // typed letters become upper case (body and page wizard fields)
        Font, // typed as is, at most 7 characters typed; Enter asks for the colour mixer
    };
    explicit ColorField(Kind kind, QWidget *parent = nullptr);

    // The background for the current text: the code's colour for six characters, black for any other
    // text, the normal field colour when empty.
    void showTextColor();
    void setBackground(const QColor &color);
    QColor background() const;

signals:
    void mixerRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs an edit by the user; an edit that makes the text longer than the typing limit is undone.
    // Text set by the program may be longer: a loaded value is kept as it is.
    template <typename Edit> void limited(Edit edit);

    Kind m_kind;
    QColor m_background;
};

} // namespace pelvo
