/*
 * A line edit for colours that shows its colour as its own background, with helpers that convert
 * between QColor and a number holding red in the lowest byte. Changed text recolours the field
 * once it has six characters; showTextColor does so for other lengths. Keys, input methods, drops
 * and the context menu each pass through an override, so that the length limit of the Font kind
 * holds for them all.
 */
#include "colorfield.h"

#include "colors.h"

#include <QKeyEvent>

namespace pelvo {

namespace {
constexpr quint32 NormalFieldValue = 0xB4A9B0;
constexpr int FontTypingLimit = 7;
} // namespace

QColor colorFromSystemValue(quint32 value)
{
    // 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the lowest 24 are ignored.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

quint32 systemValueFromColor(const QColor &color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor normalFieldColor()
{
    return colorFromSystemValue(NormalFieldValue);
}

void setFieldBase(QWidget *field, const QColor &color)
{
    QPalette p = field->palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    field->setPalette(p);
}

ColorField::ColorField(Kind kind, QWidget *parent) : QLineEdit(parent), m_kind(kind)
{
    setBackground(normalFieldColor());
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A half-typed code keeps the last colour: "FF00" changes nothing until two more
        // characters follow.
        if (text.size() == 6) setBackground(colorFromSystemValue(szintHexabol(text)));
    });
}

void ColorField::showTextColor()
{
    if (text().isEmpty())
        setBackground(normalFieldColor());
    else
        setBackground(colorFromSystemValue(szintHexabol(text())));
}

void ColorField::setBackground(const QColor &color)
{
    m_background = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    // Keep the text readable on dark colours.
    p.setColor(QPalette::Text, color.lightness() < 128 ? Qt::white : Qt::black);
    setPalette(p);
}

QColor ColorField::background() const
{
    return m_background;
}

// Lets the edit happen, then takes it back as a whole if the text grew and is now over the limit.
// Going from 7 to 8 characters is undone, while a 9-character text set by code can still be
// shortened to 8.
template <typename Edit> void ColorField::limited(Edit edit)
{
    if (m_kind != Kind::Font) {
        edit();
        return;
    }
    const QString before = text();
    const int cursor = cursorPosition();
    edit();
    if (text().size() > FontTypingLimit && text().size() > before.size()) {
        setText(before);
        setCursorPosition(cursor);
    }
}

void ColorField::keyPressEvent(QKeyEvent *event)
{
    if (m_kind == Kind::Font && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Accepting the key keeps Enter from reaching the dialog, where it could confirm the page.
        event->accept();
        emit mixerRequested();
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && typed.at(0) == u' ') {
        clear();
        // Space empties the field instead of being typed. The colour is reset by hand because the
        // text handler ignores empty text.
        setBackground(normalFieldColor());
        event->accept();
        return;
    }
    if (printable && m_kind == Kind::Code) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        // The base class saw only the upper-case copy, so its verdict is carried back; otherwise a
        // key it refused would not travel on to the parent.
        event->setAccepted(upper.isAccepted());
        return;
    }
    limited([&] { QLineEdit::keyPressEvent(event); });
}

void ColorField::inputMethodEvent(QInputMethodEvent *event)
{
    limited([&] { QLineEdit::inputMethodEvent(event); });
}

void ColorField::dropEvent(QDropEvent *event)
{
    limited([&] { QLineEdit::dropEvent(event); });
}

void ColorField::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's paste runs inside this call.
    limited([&] { QLineEdit::contextMenuEvent(event); });
}

} // namespace pelvo
