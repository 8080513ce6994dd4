/*
 * Lets the user choose a direction and a scope for the accent conversion, then hands the matching
 * conversion function to the host, which applies it to the text. The page itself never touches the
 * document. Selections are converted as QString and whole documents as UTF-8 bytes, so each
 * direction has two functions, and a change in one pair has to be matched in the other.
 */
#include "accentconversionpage.h"

#include "accents.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelvo {

AccentConversionPage::AccentConversionPage(TfBeker *host, AccentConversionHost &conversionHost)
    : BekerPage(host), m_conversionHost(conversionHost)
{
    setObjectName(QStringLiteral("pEkezetatiras"));
    const auto radio = [](const char *name, const QString &text) {
        auto *r = new QRadioButton(text);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    m_toEntities = radio("rMagyarrolHTMLre", QStringLiteral("&Magyar ékezetes betűk -> HTML ékezetek"));
    m_toLetters = radio("rHTMLrolMagyarra", QStringLiteral("&HTML ékezetek -> Magyar ékezetes betűk"));
    m_selection = radio("rKijeloltEkezet", QStringLiteral("&Kijelölt szöveg"));
    m_wholeDocument = radio("rTeljesEkezet", QStringLiteral("&Teljes dokumentum"));
    // One starting choice for each group; nothing here sets them again, so a reopened page shows
    // the last choice.
    m_toEntities->setChecked(true);
    m_selection->setChecked(true);

    auto *direction = new QGroupBox(QStringLiteral(" Mit -> mire? "));
    // The radio buttons were created without a parent. Adding them to this layout makes them
    // children of the group box, which the findChildren call below relies on.
    auto *d = new QVBoxLayout(direction);
    d->addWidget(m_toEntities);
    d->addWidget(m_toLetters);
    auto *scope = new QGroupBox(QStringLiteral(" Művelet hatóköre "));
    auto *s = new QHBoxLayout(scope);
    s->addWidget(m_selection);
    s->addWidget(m_wholeDocument);
    // The two groups are separate choices.
    for (QGroupBox *g : {direction, scope}) {
        auto *group = new QButtonGroup(g);
        for (QRadioButton *r : g->findChildren<QRadioButton *>())
            group->addButton(r);
    }

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(direction);
    page->addWidget(scope);
    page->addStretch(1);
    page->addLayout(buttonRow(QStringLiteral("Indítás"), "Panel51"));
}

void AccentConversionPage::focusFirst()
{
    (m_toEntities->isChecked() ? m_toEntities : m_toLetters)->setFocus();
}

// The direction is copied into a local and captured by value, so the conversions do not refer back
// to the page. The scope, however, is read after closeDialog, so closing must not destroy the
// page.
void AccentConversionPage::confirm()
{
    const bool toEntities = m_toEntities->isChecked();
    host().closeDialog();
    if (m_wholeDocument->isChecked()) {
        // A whole page, perhaps of many megabytes, is converted on the editor's own bytes.
        m_conversionHost.convertWholeDocument([toEntities](QByteArrayView utf8) {
            return toEntities ? hungarianToEntitiesUtf8(utf8) : entitiesToHungarianUtf8(utf8);
        });
        return;
    }
    m_conversionHost.convertSelection([toEntities](const QString &text) {
        return toEntities ? hungarianToEntities(text) : entitiesToHungarian(text);
    });
}

} // namespace pelvo
