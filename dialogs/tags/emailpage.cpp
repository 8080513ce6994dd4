/*
 * Creates or modifies an e-mail link from an address, a subject, a link text and a status-bar
 * text. fill sets the mode, which decides the caption, whether the link text can be edited and
 * what is passed to the tag builder. prepareShow then empties the link text, and confirm checks
 * the address before it closes the dialog and inserts the tag.
 */
#include "emailpage.h"

#include "colorfield.h"
#include "linktags.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

EmailPage::EmailPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pEmail"));
    // The field starts with a bare "@"; focusFirst puts the caret in front of it, so the user can
    // type the part before the sign at once.
    m_address = new QLineEdit(QStringLiteral("@"), this);
    m_address->setObjectName(QStringLiteral("eEmailCim"));
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("eEmailTargy"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eEmailSzoveg"));
    m_status = new QLineEdit(this);
    m_status->setObjectName(QStringLiteral("eEmailAllapotsor"));
    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúrás"), "Panel21");

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(2);
    const std::pair<const char16_t *, QLineEdit *> rows[] = {
        {u" E-mail &cím: ", m_address},
        {u"Levél &tárgya: ", m_subject},
        {u" &Megjelenő szöveg vagy Html TAG: ", m_text},
        {u" Á&llapotsor szövege rámutatáskor: ", m_status},
    };
    for (const auto &[caption, field] : rows) {
        auto *label = new QLabel(QString::fromUtf16(caption), this);
        label->setBuddy(field);
        page->addWidget(label);
        page->addWidget(field);
    }
    page->addStretch(1);
    page->addLayout(buttons);
}

QString EmailPage::caption() const
{
    return m_modify ? QStringLiteral("E-mail hivatkozás módosítása")
                    : QStringLiteral("E-mail hivatkozás elhelyezése");
}

void EmailPage::fill(bool modify, const QString &href, const QString &status)
{
    m_modify = modify;
    // The grey left by an earlier modify call is taken back here, as the page object can be filled
    // again in the other mode.
    setFieldBase(m_text, normalFieldColor());
    m_status->setText(QStringLiteral("E-mail írás"));
    if (modify) {
        setFieldBase(m_text, Qt::gray);
        // An existing link keeps its own content, so the link text is emptied, greyed and
        // disabled, while address and subject are split out of the old href.
        m_text->clear();
        m_status->setText(status);
        const EmailValues old = splitMailto(href);
        m_address->setText(old.address);
        m_subject->setText(old.subject);
    }
    m_text->setEnabled(!modify);
}

void EmailPage::prepareShow()
{
    m_text->clear();
}

void EmailPage::focusFirst()
{
    m_address->setFocus();
    m_address->home(false);
}

void EmailPage::confirm()
{
    // A rejected address leaves the dialog open with everything typed still in place, and the
    // focus returns to the field to correct.
    if (!emailAddressValid(m_address->text())) {
        host().ask(MsgKind::Error, QStringLiteral("A beírt e-mail cím érvénytelen! Légyszíves javítsd ki!"),
                   Ok);
        m_address->setFocus();
        return;
    }
    host().closeDialog();
    EmailValues values;
    values.address = m_address->text();
    values.subject = m_subject->text();
    values.status = m_status->text();
    values.text = m_text->text();
    values.modify = m_modify;
    const Insertion built = buildEmailTag(values);
    context().kodBeszur(built);
}

} // namespace pelvo
