/*
 * Builds a link to a file from a file reference and a link text, and inserts it into the document.
 * Showing the page opens the file chooser first, and the choice fills the reference and, without a
 * selection, the link text as well. fill must come before that, because the document folder it
 * stores is where the chooser starts and what references are made relative to. confirm may ask
 * about a file on another drive, then closes the dialog and inserts the tag.
 */
#include "downloadpage.h"

#include "imagetag.h"
#include "linktags.h"
#include "paths.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

DownloadPage::DownloadPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pLetoltes"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("eFajl"));
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("bLetoltesMegnyit"));
    m_browse->setToolTip(QStringLiteral("Tallozás. Az álomány megkeresése"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eFajlSzoveg"));
    m_copyName = new QPushButton(QStringLiteral("Név"), this);
    m_copyName->setObjectName(QStringLiteral("BitBtn10"));
    for (QPushButton *b : {m_browse, m_copyName}) {
        // In a dialog an auto-default button would react to Enter, which this page uses for
        // confirming or browsing.
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Név")) + 20);
    }
    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel19");

    auto *fileLabel = new QLabel(QStringLiteral(" Á&llománynév "), this);
    fileLabel->setBuddy(m_file);
    auto *textLabel = new QLabel(QStringLiteral(" &Megjelenő szöveg: "), this);
    textLabel->setBuddy(m_text);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    grid->addWidget(textLabel, 1, 0);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(m_copyName, 1, 2);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(grid);
    page->addStretch(1);
    page->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, [this] { browse(false); });
    // Enter in an empty file name field browses instead of confirming.
    connect(m_file, &QLineEdit::returnPressed, this, [this] {
        // This works together with enterConfirms, which refuses Enter in exactly this state, so
        // that one key press does not both browse and confirm.
        if (m_file->text().isEmpty()) browse(false);
    });
    connect(m_copyName, &QPushButton::clicked, this, [this] { m_text->setText(m_file->text()); });
}

void DownloadPage::fill(const QString &documentFolder, const QString &selection)
{
    m_documentFolder = documentFolder;
    m_text->setText(selection);
}

QString DownloadPage::linkText() const
{
    return m_text->text();
}

bool DownloadPage::browse(bool immediate)
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Letölthető állomány kiválasztása");
    request.folder = m_documentFolder;
    request.filters = QStringLiteral("Minden állomány (*.*)|*.*");
    const FileDialogAnswer answer = context().ui().openFiles(&host(), request);
    const bool chosen = !answer.files.isEmpty();
    if (chosen) {
        const QString file = answer.files.first();
        m_file->setText(relativeReference(file, m_documentFolder));
        m_file->end(false);
        // A selection has already become the link text in fill and must not be overwritten.
        // Without one, a chosen "docs/setup.zip" gives the link text "setup.zip".
        if (!context().hasSelection()) m_text->setText(QFileInfo(file).fileName());
    }
    // In the immediate variant a cancelled chooser inserts nothing and leaves the focus where it
    // was.
    if (!immediate)
        m_text->setFocus();
    else if (chosen)
        confirm();
    return chosen;
}

void DownloadPage::prepareShow()
{
    browse(false);
}

void DownloadPage::focusFirst()
{
    m_text->setFocus();
}

bool DownloadPage::enterConfirms(const QWidget *focus) const
{
    return focus != m_file || !m_file->text().isEmpty();
}

void DownloadPage::confirm()
{
    const QString file = m_file->text();
    // Without a file there is nothing to link to, so the dialog stays open.
    if (file.isEmpty()) return;
    const QString path = tagReference(file, m_documentFolder);
    // The question comes before the dialog is closed, so any answer but Yes returns to the page
    // with its fields unchanged. Web addresses are not asked about, nor is anything when no
    // document is open.
    if (onOtherDrive(path) && !webcim(file) && context().hasDocument() &&
        host().ask(
            MsgKind::Warning,
            QStringLiteral("A megadott állomány nem a dokumentum meghajtóján van!\r\n"
                           "Mindenképpen ajánlatos ezt elkerülni!\r\n\r\nEnnek ellenére mégis beszúrod?"),
            Yes | No) != Yes)
        return;
    host().closeDialog();
    m_file->setText(path);
    const Insertion built = buildDownloadTag(path, m_text->text());
    context().kodBeszur(built);
}

} // namespace pelvo
