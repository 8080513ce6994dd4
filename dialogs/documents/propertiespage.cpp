/*
 * Shows a document's size, path and attributes, and writes back only the write protection. The
 * constructor builds the widgets with no file in them, so fill must run with a path before the
 * page has anything to show. The page keeps no path of its own: confirm takes whatever text stands
 * in the name field at that moment. Both confirm and cancel close the dialog through the host,
 * except that a failed change of the protection leaves it open.
 */
#include "propertiespage.h"

#include "colors.h"
#include "fileprotection.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelvo {

PropertiesPage::PropertiesPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pTulaj"));

    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("lFizikaiMEret"));
    m_size->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The download size is not worked out (it would depend on the pictures and the server's packing).
    m_downloadSize = new QLabel(QStringLiteral("-"), this);
    m_downloadSize->setObjectName(QStringLiteral("lLetoltesiMEret"));
    auto *sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Fizikai méret:"), m_size);
    sizes->addRow(QStringLiteral("Letöltési méret:"), m_downloadSize);

    auto *nameGroup = new QGroupBox(QStringLiteral(" Állománynév "), this);
    m_name = new QLineEdit(nameGroup);
    m_name->setObjectName(QStringLiteral("eAllomanyNev"));
    (new QVBoxLayout(nameGroup))->addWidget(m_name);

    auto *attributes = new QGroupBox(QStringLiteral(" Állomány attributumok "), this);
    m_writeProtected = new QCheckBox(QStringLiteral("Í&rásvédett"), attributes);
    m_writeProtected->setObjectName(QStringLiteral("cIrasvedett"));
    m_writeProtected->setToolTip(QStringLiteral("Az állomány írási joga: bejelölve senki sem írhatja, "
                                                "kivéve, ha a mentés idejére feloldod"));
    m_hidden = new QCheckBox(QStringLiteral("R&ejtett"), attributes);
    m_hidden->setObjectName(QStringLiteral("cRejtett"));
    m_archive = new QCheckBox(QStringLiteral("&Archiválandó"), attributes);
    m_archive->setObjectName(QStringLiteral("cArchivalando"));
    // Hiding would mean renaming the file behind its links, and no archive flag exists here.
    const QString reason = QStringLiteral("Linuxon nem állítható: rejtett az az állomány, amelynek neve "
                                          "ponttal kezdődik, archiválandó jelző pedig nincs.");
    // Disabling stops the user, not the code: fill still sets both ticks. The reason is given
    // twice, as the tool tip of each box and of the small label under them.
    for (QCheckBox *box : {m_hidden, m_archive}) {
        box->setEnabled(false);
        box->setToolTip(reason);
    }
    auto *why = new QLabel(QStringLiteral("A rejtett és az archiválandó Linuxon nem állítható."), attributes);
    why->setObjectName(QStringLiteral("lAttributumOk"));
    why->setToolTip(reason);
    QFont small = why->font();
    // The note is scaled from the label's own font, so it follows the desktop setting: 10 points
    // become 8.5, which is why the fractional setter is used.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    why->setFont(small);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_writeProtected);
    boxes->addWidget(m_hidden);
    boxes->addWidget(m_archive);
    auto *attributeLayout = new QVBoxLayout(attributes);
    attributeLayout->addLayout(boxes);
    attributeLayout->addWidget(why);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addLayout(sizes);
    page->addWidget(nameGroup);
    page->addWidget(attributes);
    page->addStretch(1);
    page->addLayout(buttonRow(QStringLiteral("Elment"), "Panel75", "Panel78"));
}

// Takes a snapshot: later changes of the file on the disk are not followed. For a path that names
// no file QFileInfo gives the size 0, and no error is shown.
void PropertiesPage::fill(const QString &path)
{
    const QFileInfo info(path);
    m_size->setText(ezredel(QString::number(info.size())) + QStringLiteral(" bájt"));
    m_name->setText(path);
    // With the cursor at the end a path longer than the field is scrolled to its file name instead
    // of its first folders.
    m_name->setCursorPosition(int(path.size()));
    m_writeProtected->setChecked(isWriteProtected(path));
    m_hidden->setChecked(info.isHidden());
    m_archive->setChecked(false);
}

void PropertiesPage::focusFirst()
{
    m_writeProtected->setFocus();
}

void PropertiesPage::confirm()
{
    // The field can be edited, so the tick goes to the file named now, which need not be the one
    // fill read.
    const QString path = m_name->text();
    QString error;
    // A name that names no file changes nothing, silently; a file whose bits cannot be set is reported.
    if (QFileInfo(path).isFile() && !setWriteProtected(path, m_writeProtected->isChecked(), &error)) {
        host().ask(MsgKind::Error,
                   QStringLiteral("Nem sikerült módosítani az állomány írásvédettségét:\r\n") +
                       QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") + error,
                   Ok);
        // The dialog stays open after the message, with the name and the tick as they were, so the
        // user can correct them or cancel.
        return;
    }
    host().closeDialog();
}

void PropertiesPage::cancel()
{
    host().closeDialog();
}

} // namespace pelvo
