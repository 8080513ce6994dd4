/*
 * Asks for one line of text and inserts it wrapped as blinking text. The caller puts the starting
 * text in with fill, and confirm closes the dialog, builds the tag and passes it to the editor.
 */
#include "blinkpage.h"

#include "ruletags.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

BlinkPage::BlinkPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pVillog"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eVillog"));
    m_text->setToolTip(QStringLiteral("A villogtatni kívánt szöveg (Lehet akár TAG elem is)"));
    auto *label = new QLabel(QStringLiteral("Megjelenő szöveg:"), this);
    label->setBuddy(m_text);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúrás"), "Panel23");

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(label);
    page->addWidget(m_text);
    page->addStretch(1);
    page->addLayout(buttons);
}

void BlinkPage::fill(const QString &text)
{
    m_text->setText(text);
}

void BlinkPage::focusFirst()
{
    m_text->setFocus();
}

void BlinkPage::confirm()
{
    host().closeDialog();
    // The field is read after the dialog has closed, so closing must not clear it. Empty text is
    // not refused here.
    const Insertion blink = buildBlink(m_text->text());
    context().kodBeszur(blink);
}

} // namespace pelvo
