/*
 * Builds the two anchor dialogs: one places a named anchor, the other links to an anchor that the
 * document already has. Each hands its finished tag to the editor through kodBeszur, after closing
 * the dialog. The jump page has to be filled before it is shown, since its list is the only source
 * of targets. Its list signals also fill in the link text, so changes the code makes to the list
 * run with m_quiet set.
 */
#include "anchorpage.h"

#include "linktags.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

// The callable is kept and called at each confirm with a name, so it must not be empty and
// whatever it captures must outlive the page.
AnchorPage::AnchorPage(TfBeker *host, std::function<QStringList()> anchors)
    : BekerPage(host), m_anchors(std::move(anchors))
{
    setObjectName(QStringLiteral("pHorgony"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("eHorgony"));
    auto *label = new QLabel(QStringLiteral("Név:"), this);
    label->setBuddy(m_name);
    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel3");

    auto *field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_name, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(field);
    page->addStretch(1);
    page->addLayout(buttons);
}

void AnchorPage::setName(const QString &name)
{
    m_name->setText(name);
}

QString AnchorPage::name() const
{
    return m_name->text();
}

void AnchorPage::focusFirst()
{
    m_name->setFocus();
}

void AnchorPage::confirm()
{
    const QString name = m_name->text();
    // Nothing typed is no duplicate, even when the document holds an anchor with an empty name.
    if (name.isEmpty()) return;
    // Case is ignored: with "top" in the document, "Top" is refused too. The dialog stays open for
    // another name.
    if (m_anchors().contains(name, Qt::CaseInsensitive)) {
        host().ask(
            MsgKind::Error,
            QStringLiteral("Ilyen nevet már megadtál ebben a dokumentumban!\r\n"
                           "(A felvett horgonyok megtekintéséhez válaszd a \"Horgonyra ugrás\"-t)\r\n\r\n"
                           "Kérlek válassz másik horgonynevet!"),
            Ok);
        m_name->clear();
        if (host().isVisible()) m_name->setFocus();
        return;
    }
    host().closeDialog();
    context().kodBeszur({buildAnchorTag(name), 0});
}

JumpPage::JumpPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pHorUgras"));
    m_anchors = new QListWidget(this);
    m_anchors->setObjectName(QStringLiteral("lHorgonyok"));
    // The list sorts itself, so the row 0 that prepareShow picks is the first in sort order, not
    // the first in the document.
    m_anchors->setSortingEnabled(true);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eHorgonyszoveg"));
    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúrás"), "Panel29");
    auto *listLabel = new QLabel(QStringLiteral("&A dokumentum horgonyai:"), this);
    listLabel->setBuddy(m_anchors);
    auto *textLabel = new QLabel(QStringLiteral("&Szöveg:"), this);
    textLabel->setBuddy(m_text);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(2);
    page->addWidget(listLabel);
    page->addWidget(m_anchors, 1);
    page->addWidget(textLabel);
    page->addWidget(m_text);
    page->addSpacing(4);
    page->addLayout(buttons);

    connect(m_anchors, &QListWidget::currentRowChanged, this, [this] {
        if (!m_quiet) anchorClicked();
    });
    connect(m_anchors, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });
}

// An empty selection leaves the text of the previous use in the field.
bool JumpPage::fill(const QStringList &anchors, const QString &selection)
{
    m_quiet = true;
    m_anchors->clear();
    m_anchors->addItems(anchors);
    m_quiet = false;
    const bool any = m_anchors->count() > 0;
    m_anchors->setEnabled(any);
    m_text->setEnabled(any);
    if (!selection.isEmpty()) m_text->setText(selection);
    return any;
}

void JumpPage::prepareShow()
{
    if (m_anchors->count() == 0) return;
    // Without the guard, making row 0 current would run anchorClicked and overwrite the link text
    // before the user has chosen anything.
    m_quiet = true;
    m_anchors->setCurrentRow(0);
    m_quiet = false;
}

void JumpPage::focusFirst()
{
    if (m_anchors->count() > 0)
        m_anchors->setFocus();
    else
        m_text->setFocus();
}

void JumpPage::anchorClicked()
{
    QListWidgetItem *item = m_anchors->currentItem();
    if (item && !context().hasSelection()) m_text->setText(item->text());
}

void JumpPage::confirm()
{
    QListWidgetItem *item = m_anchors->currentItem();
    // A row can be current without being selected, so both are checked.
    if (!item || !item->isSelected()) return;
    host().closeDialog();
    // The item and the text are read after closing, so closeDialog must leave the list filled.
    const Insertion built = buildJumpTag(item->text(), m_text->text());
    context().kodBeszur(built);
}

} // namespace pelvo
