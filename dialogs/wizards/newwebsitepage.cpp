/*
 * Asks for one name and makes a folder of that name under "Webhelyek" in the data folder.
 * confirm() does the work in a fixed order: check the name, make sure the parent folder is there,
 * look for an existing entry, create the folder, close the dialog and then announce the name
 * through websiteCreated. A refusal on the way shows a message, returns the focus to the name and
 * leaves the dialog open.
 */
#include "newwebsitepage.h"

#include "paths.h"
#include "wizardpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace pelvo {

NewWebsitePage::NewWebsitePage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pUjWebhely"));
    auto *text = new QLabel(QStringLiteral("Webdokumentumjainkat a program külön könyvárakba\n"
                                           "rendszerezi. Ez biztosítja azt, hogy a logikailag\n"
                                           "összetartozó állományok egy helyre kerüljenek\n"
                                           "és a web-es közzétételük (egy webszerverként\n"
                                           "működő gépre felmásoljuk az állományainkat, így\n"
                                           "azok bárhonnan elérhetők a Világból)\n"
                                           "nagyon egyszerű legyen.\n"
                                           "Itt tehát egy könyvtárnevet kell megadnunk."),
                            this);
    text->setObjectName(QStringLiteral("mUjWebhely"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("eUjWebhelyNev"));
    // The limit counts characters, not bytes, so a name with many accented letters can still be
    // too long for the file system. In that case confirm() reports the error from
    // create_directory.
    m_name->setMaxLength(255);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(text);
    page->addWidget(m_name);
    page->addStretch(1);
    page->addLayout(buttonRow(QStringLiteral("Létrehozás"), "Panel53", "Panel54"));
}

void NewWebsitePage::fill()
{
    m_name->clear();
}

void NewWebsitePage::focusFirst()
{
    m_name->setFocus();
}

bool NewWebsitePage::enterConfirms(const QWidget *focus) const
{
    return focus == m_name;
}

void NewWebsitePage::cancel()
{
    host().closeDialog();
}

void NewWebsitePage::confirm()
{
    const QString name = m_name->text();
    // Checked before anything is made: the name must stay one folder inside the websites folder.
    if (!ervenyesWebhelyNev(name)) {
        host().ask(MsgKind::Error, QStringLiteral("A megadott név érvénytelen!"), Ok);
        m_name->setFocus();
        return;
    }
    // The folder may have been removed while the program runs.
    konyvtarVizsgal(context().dataFolder(), QStringLiteral("Webhelyek"));
    // The trailing slash is needed, because the name is appended directly to this path.
    const QString websites = context().dataFolder() + QStringLiteral("Webhelyek/");
    QDir::setCurrent(websites);
    const QString path = websites + name;
    const QFileInfo existing(path);
    // exists() follows a symbolic link and is false when its target is gone, so isSymLink() is
    // asked too; otherwise a broken link would count as a free name.
    if (existing.exists() || existing.isSymLink()) {
        host().ask(MsgKind::Error,
                   QStringLiteral("Ilyen nevű webhely már létezik!\r\nKérlek adj meg egy másik nevet!"), Ok);
        m_name->setFocus();
        return;
    }
    std::error_code error;
    // create_directory makes only the last folder of the path, so the parent has to exist by now.
    // The error_code form reports a failure without throwing.
    if (!std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                           error)) {
        // create_directory also returns false, with no error set, when the folder is already
        // there, for example when it was made after the test above. The reason then has to be
        // given here.
        const QString reason = error ? QString::fromLocal8Bit(error.message())
                                     : QStringLiteral("Ilyen nevű webhely már létezik!");
        host().ask(MsgKind::Error,
                   QStringLiteral("A következő könyvtárat nem sikerült létrehozni:\r\n") +
                       QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") + reason,
                   Ok);
        m_name->setFocus();
        return;
    }
    host().closeDialog();
    // Sent last, so receivers find the folder made and the dialog closed. The name is a local copy
    // and does not depend on the field any more.
    emit websiteCreated(name);
}

} // namespace pelvo
