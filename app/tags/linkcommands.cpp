/*
 * Each opener first asks EditCommands for an HTML document to edit and gives up without one, then
 * fills its page and has TfBeker show it. The image and link commands take a detour through
 * TagController::tagModosit, which comes back through the openers set in the constructor and says
 * whether an existing tag is being modified. In that mode the old values are read from the
 * controller, which must have stored them before the opener runs. Downloads and anchors can finish
 * from the selected text without showing their page.
 */
#include "linkcommands.h"

#include "actionregistry.h"
#include "anchorpage.h"
#include "document.h"
#include "documenttabs.h"
#include "downloadpage.h"
#include "editcommands.h"
#include "emailpage.h"
#include "imagepage.h"
#include "linkpage.h"
#include "linktags.h"
#include "shell.h"
#include "tagcontroller.h"
#include "tfbeker.h"

#include <QMainWindow>

namespace pelvo {

// The main window is the Qt parent and so deletes this object. The pages are given as factories;
// the anchor page's factory also captures this object, so that the page can ask anchorList() for
// the names itself.
LinkCommands::LinkCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                           TfBeker &beker, TagController &tags)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker), m_tags(tags),
      m_image(beker, [](TfBeker &b) { return new ImagePage(&b); }),
      m_link(beker, [](TfBeker &b) { return new LinkPage(&b); }),
      m_email(beker, [](TfBeker &b) { return new EmailPage(&b); }),
      m_download(beker, [](TfBeker &b) { return new DownloadPage(&b); }),
      m_anchor(beker, [this](TfBeker &b) { return new AnchorPage(&b, [this] { return anchorList(); }); }),
      m_jump(beker, [](TfBeker &b) { return new JumpPage(&b); })
{
    registerActions(actions);
    // The controller keeps these callbacks and they capture this object, so it has to live as long
    // as tag commands can run.
    tags.setOpener(EditableTag::Img, [this](bool modify) { kepBe(modify); });
    tags.setOpener(EditableTag::A, [this](bool modify) { hivBe(modify); });
}

void LinkCommands::registerActions(ActionRegistry &r)
{
    // Goes through tagModosit instead of calling kepBe directly, so that a selected whole img tag
    // is opened for modifying instead of being treated as new.
    r.add({"Action18", "&Kép", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_3), Tier::Html, ""},
          [this] { m_tags.tagModosit(EditableTag::Img); });
    r.add({"aHivatkozas", "&Hivatkozás", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_4), Tier::Html, ""},
          [this] { m_tags.tagModosit(EditableTag::A); });
    r.add({"aEmail", "&E-mail hivatkozás", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_7), Tier::Html, ""},
          [this] { email(false); });
    r.add(
        {"aLetoltes", "&Letölthető állomány", "Beszúrás", QKeySequence(Qt::CTRL | Qt::Key_6), Tier::Html, ""},
        [this] { aLetoltesExecute(); });
    r.add({"Action23", "&Elhelyezés", "Beszúrás", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), Tier::Html,
           ""},
          [this] { placeAnchor(); });
    r.add({"Action33", "&Ugrás horgonyra", "Beszúrás", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U),
           Tier::Html, ""},
          [this] { jumpToAnchor(); });
}

void LinkCommands::setImageEditorSetup(std::function<void()> setup)
{
    m_image->setEditorSetup(std::move(setup));
}

QString LinkCommands::documentFolder() const
{
    return m_tabs.currentFolder();
}

void LinkCommands::kepBe(bool modify)
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    const QStringList values = modify ? m_tags.tagErtekek() : QStringList();
    // When fill() returns false no dialog follows: the selection length is set to 0 and the
    // command ends there.
    if (!m_image->fill(modify, values, documentFolder(), doc->selectedText())) {
        doc->setSelectionLengthIndex(0);
        return;
    }
    m_beker.open(m_image.get());
}

void LinkCommands::hivBe(bool modify)
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    const QStringList values = modify ? m_tags.tagErtekek() : QStringList();
    // An address that the link page recognises as e-mail belongs to the other dialog. Values 0 and
    // 1 are passed on as href and status; value() gives an empty string for an index the list does
    // not have.
    if (m_link->fill(modify, values, documentFolder(), doc->selectedText()) == LinkKind::Email) {
        email(true, values.value(0), values.value(1));
        return;
    }
    m_beker.open(m_link.get());
}

void LinkCommands::email(bool modify, const QString &href, const QString &status)
{
    if (!m_edit.htmlDocumentToEdit()) return;
    m_email->fill(modify, href, status);
    m_beker.open(m_email.get());
}

void LinkCommands::aLetoltesExecute()
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    m_download->fill(documentFolder(), doc->selectedText());
    // A selected text is the link text: only the file is asked for, and the link goes in at once.
    if (!m_download->linkText().isEmpty()) {
        m_download->browse(true);
        return;
    }
    m_beker.open(m_download.get());
}

void LinkCommands::placeAnchor()
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    // confirm() is tried straight away, with an empty name too when nothing is selected. The name
    // still being empty afterwards is the sign that the dialog has to ask for it.
    m_anchor->setName(doc->selectedText());
    m_anchor->confirm();
    if (m_anchor->name().isEmpty()) m_beker.open(m_anchor.get());
}

void LinkCommands::jumpToAnchor()
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    if (m_jump->fill(anchorList(), doc->selectedText()))
        m_beker.open(m_jump.get());
    else
        m_shell.ask(MsgKind::Warning,
                    QStringLiteral("Az oldaladon jelenleg nincs egyetlen horgony sem, nincs hova ugrani!"),
                    Ok);
}

QStringList LinkCommands::anchorList() const
{
    const Document *doc = m_tabs.currentDocument();
    // Works without a document (empty text) and before setTableAnchors was called (empty list);
    // calling an unset std::function would throw.
    return horgonyraUgras(doc ? doc->text() : QString(), m_tableAnchors ? m_tableAnchors() : QStringList());
}

} // namespace pelvo
