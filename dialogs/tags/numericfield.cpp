/*
 * Edits or steps an integer held as text. Key presses other than focus moves and bare modifiers,
 * and left or right clicks, go through prepare() first, so step() finds an integer to work from.
 * Keys that are neither a step, a blank nor a rejected character go on to QLineEdit.
 */
#include "numericfield.h"

#include "colors.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace pelvo {

NumericField::NumericField(QWidget *parent) : QLineEdit(parent)
{
    // A right click steps down, so it must not open the line edit's menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool NumericField::prepare()
{
    if (text().isEmpty()) {
        setText(QStringLiteral("0"));
        selectAll();
        return true;
    }
    if (!isIntegerText(text())) {
        setText(QStringLiteral("0"));
        return false;
    }
    return true;
}

void NumericField::step(qint64 by)
{
    setText(QString::number(szovegSzam(text(), by)));
}

void NumericField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Focus moves and bare modifiers are not edits of this field.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (!prepare()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        event->accept();
        return;
    case Qt::Key_Down:
        step(-1);
        event->accept();
        return;
    case Qt::Key_PageUp:
        step(10);
        event->accept();
        return;
    case Qt::Key_PageDown:
        step(-10);
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Shortcuts such as Ctrl+V and keys without printable text, such as Backspace, skip the digit
    // filter and reach QLineEdit. Pasted text can therefore be a non-integer, which prepare()
    // resets at the next key or click.
    const bool printable = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        const QChar c = typed.at(0);
        if (c == u' ') {
            clear();
            event->accept();
            return;
        }
        if (c < u'0' || c > u'9') {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void NumericField::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first, then the text is replaced. On an empty field
    // prepare() writes "0", and the step starts from there.
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    if (prepare()) step(event->button() == Qt::LeftButton ? 1 : -1);
}

} // namespace pelvo
