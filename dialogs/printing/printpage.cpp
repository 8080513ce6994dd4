/*
 * Collects the print settings from its controls into a PrintOptions value and hands it to a
 * PrintHost, which does the printing and the preview. Both actions go through options(), so an
 * invalid number of copies stops either of them with the same message before the host is called.
 * Printing closes the page when the host reports success, while a preview leaves it open. The
 * controls themselves hold the state, and fill() changes only the range choice among them.
 */
#include "printpage.h"

#include "numericfield.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelvo {

// Blanks around the number are accepted. Whatever toInt() rejects, such as an empty text or a
// number too big for an int, ends as nullopt just like a value out of range: " 12 " gives 12 and
// "999" gives 999, but "0" and "1000" give nullopt.
std::optional<int> copiesFromText(const QString &text)
{
    bool ok = false;
    const int copies = text.trimmed().toInt(&ok);
    if (!ok || copies < 1 || copies > MaxCopies) return std::nullopt;
    return copies;
}

PrintPage::PrintPage(TfBeker *host, PrintHost &printHost) : BekerPage(host), m_printHost(printHost)
{
    setObjectName(QStringLiteral("pNyomtatas"));

    auto *general = new QGroupBox(QStringLiteral(" Általános beállítások  "), this);
    m_title = new QLineEdit(general);
    m_title->setObjectName(QStringLiteral("eNyCim"));
    m_copies = new NumericField(general);
    m_copies->setObjectName(QStringLiteral("ePeldany"));
    m_copies->setText(QStringLiteral("1"));
    // Three characters are just enough for MaxCopies, so a limit of four digits would need a
    // longer field too. An empty text or 0 still fits, which is why options() checks the value.
    m_copies->setMaxLength(3);
    auto *titleLabel = new QLabel(QStringLiteral("&Cím:"), general);
    titleLabel->setBuddy(m_title);
    auto *copiesLabel = new QLabel(QStringLiteral("&Példányszám:"), general);
    // The form row below receives a layout instead of the field itself, so the buddy that lets the
    // caption's shortcut reach the field is set by hand.
    copiesLabel->setBuddy(m_copies);
    m_lineNumbers = new QCheckBox(QStringLiteral("&Sorok számozása látszik"), general);
    m_lineNumbers->setObjectName(QStringLiteral("cNySorok"));
    m_colours = new QCheckBox(QStringLiteral("&Nyomtatás színkiemeléssel"), general);
    m_colours->setObjectName(QStringLiteral("cNySzines"));
    auto *form = new QFormLayout;
    form->addRow(titleLabel, m_title);
    auto *copiesRow = new QHBoxLayout;
    copiesRow->addWidget(m_copies);
    // The stretch takes the rest of the row, keeping the number field at its own width.
    copiesRow->addStretch(1);
    form->addRow(copiesLabel, copiesRow);
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(form);
    generalLayout->addWidget(m_lineNumbers);
    generalLayout->addWidget(m_colours);

    auto *range = new QGroupBox(QStringLiteral("A nyomtatási terület beállítása "), this);
    // Radio buttons with the same parent exclude each other, so checking one clears the other.
    // fill() and options() rely on this: the first checks a single button, the second reads only
    // m_selection.
    m_whole = new QRadioButton(QStringLiteral("&Teljes dokumetum"), range);
    m_whole->setObjectName(QStringLiteral("rNyTeljes"));
    m_selection = new QRadioButton(QStringLiteral("&Kijelölt szöveg"), range);
    m_selection->setObjectName(QStringLiteral("rNyKijelolt"));
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(m_whole);
    rangeLayout->addWidget(m_selection);
    m_whole->setChecked(true);

    auto *printButton = new QPushButton(QStringLiteral("Nyomtat"), this);
    printButton->setObjectName(QStringLiteral("Panel57"));
    auto *previewButton = new QPushButton(QStringLiteral("Előnézet"), this);
    previewButton->setObjectName(QStringLiteral("Panel59"));
    auto *cancelButton = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton->setObjectName(QStringLiteral("Panel58"));
    connect(printButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { showPreview(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(previewButton);
    buttons->addWidget(cancelButton);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(general);
    page->addWidget(range);
    page->addStretch(1);
    page->addLayout(buttons);
}

// Replaces the range chosen earlier. Neither button is disabled, so the user can still pick the
// selection after a false here, and the host then gets selectionOnly as true.
void PrintPage::fill(bool hasSelection)
{
    (hasSelection ? m_selection : m_whole)->setChecked(true);
}

void PrintPage::focusFirst()
{
    m_title->setFocus();
}

std::optional<PrintOptions> PrintPage::options()
{
    const std::optional<int> copies = copiesFromText(m_copies->text());
    if (!copies) {
        // The arg() call applies to the last literal alone, before the texts are joined, so a %1
        // in the quoted field text would be shown as it is and not replaced.
        host().ask(MsgKind::Error,
                   QStringLiteral("A megadott példányszám érvénytelen: \"") + m_copies->text() +
                       QStringLiteral("\"\r\nEgy 1 és %1 közötti egész számot adj meg!").arg(MaxCopies),
                   Ok);
        m_copies->setFocus();
        return std::nullopt;
    }
    PrintOptions o;
    o.title = m_title->text();
    o.copies = *copies;
    o.lineNumbers = m_lineNumbers->isChecked();
    o.colours = m_colours->isChecked();
    o.selectionOnly = m_selection->isChecked();
    return o;
}

void PrintPage::confirm()
{
    const std::optional<PrintOptions> o = options();
    // options() has already shown the message and put the focus in the copies field.
    if (!o) return;
    // A printer dialog the user cancelled leaves the page open to change the options or give up.
    if (m_printHost.print(*o)) cancel();
}

void PrintPage::showPreview()
{
    // The host is reached only with valid options. The page stays open, so printing can follow
    // with the same settings.
    if (const std::optional<PrintOptions> o = options()) m_printHost.preview(*o);
}

} // namespace pelvo
