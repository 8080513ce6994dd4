/*
 * Shows a one-field form whose text buildBlink() turns into an insertion for the main window's
 * editor. The insert button runs confirm(), while the cancel button hands over to the host. fill()
 * replaces the field's text and focusFirst() gives the field the keyboard.
 */
#include "blinkpage.h"

#include "editcommands.h"
#include "mainwindow.h"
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

    m_insert = new QPushButton(QStringLiteral("Beszúrás"), this);
    m_insert->setObjectName(QStringLiteral("Panel23"));
    m_cancel = new QPushButton(QStringLiteral("Mégse"), this);
    m_cancel->setObjectName(QStringLiteral("Panel17"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_insert);
    buttons->addWidget(m_cancel);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(label);
    page->addWidget(m_text);
    page->addStretch(1);
    page->addLayout(buttons);

    connect(m_insert, &QPushButton::clicked, this, &BlinkPage::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { this->host().panel17Click(); });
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
    // The dialog is closed before the field is read, so closeDialog() must leave this page and
    // m_text alive.
    host().closeDialog();
    // An empty field is not stopped here: buildBlink() then gets an empty string.
    const Insertion blink = buildBlink(m_text->text());
    host().main().edit().kodBeszur(blink.text, blink.back);
}

} // namespace pelvo
