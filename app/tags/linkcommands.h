#pragma once
// The image, link, e-mail link, download link, anchor and jump commands: their actions, the openers that
// fill and show their pages of the dialog window, and the post-editing of "img" and "a" tags.

#include "tfbeker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelvo {

class ActionRegistry;
class AnchorPage;
class Document;
class DocumentTabs;
class DownloadPage;
class EditCommands;
class EmailPage;
class ImagePage;
class JumpPage;
class LinkPage;
class Shell;
class TagController;

class LinkCommands : public QObject
{
    Q_OBJECT
public:
    LinkCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                 TfBeker &beker, TagController &tags);

    // The image dialog (KepBe) and the link dialog (HivBe): new mode from their commands, modify mode from
    // post-editing with the old tag selected and its values in the tag controller.
    void kepBe(bool modify);
    void hivBe(bool modify);
    // The e-mail dialog; modify mode takes the old tag's href and status text.
    void email(bool modify, const QString &href = QString(), const QString &status = QString());
    void aLetoltesExecute();
    // An anchor: a selected text becomes its name at once; otherwise the dialog asks for it.
    void placeAnchor();
    // A link to one of the anchors of the page (and of the designed table), chosen in the dialog.
    void jumpToAnchor();

    // The anchor names of the current document, after those the table editor supplies.
    QStringList anchorList() const;
    // The table editor hands in the anchor names of its cells here.
    void setTableAnchors(std::function<QStringList()> names) { m_tableAnchors = std::move(names); }
    // What the image page's "Szerkesztés" runs when no image editor is set and the user wants one now
    // (the settings dialog on its program page).
    void setImageEditorSetup(std::function<void()> setup);

    ImagePage &imagePage() const { return *m_image; }
    LinkPage &linkPage() const { return *m_link; }
    EmailPage &emailPage() const { return *m_email; }
    DownloadPage &downloadPage() const { return *m_download; }
    AnchorPage &anchorPage() const { return *m_anchor; }
    JumpPage &jumpPage() const { return *m_jump; }

private:
    void registerActions(ActionRegistry &r);
    QString documentFolder() const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    TagController &m_tags;
    LazyPage<ImagePage> m_image;
    LazyPage<LinkPage> m_link;
    LazyPage<EmailPage> m_email;
    LazyPage<DownloadPage> m_download;
    LazyPage<AnchorPage> m_anchor;
    LazyPage<JumpPage> m_jump;
    std::function<QStringList()> m_tableAnchors;
};

} // namespace pelvo
