/*
 * Inserts and modifies rules, marquees, blinking text, comments and the body tag, each with its
 * own page shown by TfBeker. Rule and marquee commands go through TagController::tagModosit, which
 * comes back through the openers set in the constructor and tells them whether an existing tag is
 * modified. Blink and comment have no such detour: they wrap a selection at once and open their
 * page only when nothing is selected. For the body tag there is also a preview, written to a
 * temporary file and opened as a local URL.
 */
#include "decorcommands.h"

#include "programaddresses.h"

#include "actionregistry.h"
#include "blinkpage.h"
#include "bodypage.h"
#include "commentpage.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "marqueepage.h"
#include "paths.h"
#include "rulepage.h"
#include "ruletags.h"
#include "settingsrecord.h"
#include "shell.h"
#include "tagcontroller.h"
#include "tfbeker.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

namespace pelvo {

// The pages are handed over as factories. The body page's test signal is connected inside its
// factory, so the connection comes with the page itself.
DecorCommands::DecorCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                             TfBeker &beker, TagController &tags)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker), m_tags(tags),
      m_rule(beker, [](TfBeker &b) { return new RulePage(&b); }),
      m_marquee(beker, [](TfBeker &b) { return new MarqueePage(&b); }),
      m_blink(beker, [](TfBeker &b) { return new BlinkPage(&b); }),
      m_commentPage(beker, [this](TfBeker &b) { return new CommentPage(&b, *this); }),
      m_body(beker, [this](TfBeker &b) {
          auto *page = new BodyPage(&b);
          connect(page, &BodyPage::testRequested, this, &DecorCommands::bodyTest);
          return page;
      })
{
    // Has to come before the tierApplied connection below, whose handler uses m_comment without a
    // null check.
    registerActions(actions);
    // Comments belong to XML as much as to HTML.
    connect(&actions, &ActionRegistry::tierApplied, this, [this] {
        // The comment action is registered for the HTML tier, so it is switched on again for XML
        // after each tier pass rather than once.
        if (const Document *doc = m_tabs.currentDocument(); doc && doc->typeCode() == TypeXml)
            m_comment->setEnabled(true);
    });
    // The openers capture a bare this, so this object must stay alive as long as the controller
    // can call them.
    tags.setOpener(EditableTag::Hr, [this](bool modify) { vonalBe(modify); });
    tags.setOpener(EditableTag::Marquee, [this](bool modify) { fenyRekBe(modify); });
    // A body tag is only ever modified.
    tags.setOpener(EditableTag::Body, [this](bool modify) {
        if (modify) bodyBe();
    });
}

void DecorCommands::registerActions(ActionRegistry &r)
{
    // Going through tagModosit lets one menu item serve both cases: a selected whole hr tag is
    // opened for modification, anything else starts a new one.
    r.add({"Action29", "&Vízszintes vonal", "Beszúrás", {}, Tier::Html, ""},
          [this] { m_tags.tagModosit(EditableTag::Hr); });
    r.add({"Action20", "Fé&nyreklám (I. Explorer)", "Beszúrás", {}, Tier::Html, ""},
          [this] { m_tags.tagModosit(EditableTag::Marquee); });
    r.add({"Action19", "V&illogás (Netscape)", "Beszúrás", {}, Tier::Html, ""}, [this] { insertBlink(); });
    m_comment =
        r.add({"Action28", "&Megjegyzés", "Beszúrás", {}, Tier::Html, ""}, [this] { insertComment(); });
}

void DecorCommands::vonalBe(bool modify)
{
    if (!m_edit.htmlDocumentToEdit()) return;
    if (modify)
        m_rule->fillModify(m_tags.tagErtekek(), m_edit.kijeloltKod());
    else
        m_rule->fillNew();
    m_beker.open(m_rule.get());
}

void DecorCommands::fenyRekBe(bool modify)
{
    if (!m_edit.htmlDocumentToEdit()) return;
    if (modify)
        m_marquee->fillModify(m_tags.tagErtekek());
    else
        m_marquee->fillNew(m_edit.kijeloltKod());
    m_beker.open(m_marquee.get());
}

void DecorCommands::insertBlink()
{
    if (!m_edit.htmlDocumentToEdit()) return;
    const QString selection = m_edit.kijeloltKod();
    if (!selection.isEmpty()) {
        // A new tag: nothing of a post-edited tag that was cancelled may be carried into it.
        m_edit.clearTagMaradek();
        const Insertion blink = buildBlink(selection);
        m_edit.kodBeszur(blink.text, blink.back);
        return;
    }
    m_blink->fill(QString());
    m_beker.open(m_blink.get());
}

void DecorCommands::insertComment()
{
    Document *doc = m_edit.documentToEdit({TypeHtml, TypeXml});
    if (!doc) return;
    if (doc->hasSelectedText()) {
        // This writes straight into the document instead of through kodBeszur, hence the explicit
        // focus and the change() call. The back offset of the built comment is not used, as the
        // text is already inside.
        doc->setFocus();
        doc->replaceSelectedText(buildComment(doc->selectedText()).text);
        m_tabs.change();
        return;
    }
    m_commentPage->fill();
    m_beker.open(m_commentPage.get());
}

void DecorCommands::writeComment(const Insertion &comment)
{
    Document *doc = m_tabs.currentDocument();
    // The caret insertion only writes into HTML documents; an XML document gets the comment here.
    if (!doc || doc->typeCode() != TypeXml || doc->hasSelectedText()) {
        m_edit.kodBeszur(comment.text, comment.back);
        return;
    }
    m_edit.clearTagMaradek();
    doc->setFocus();
    doc->replaceSelectedText(comment.text);
    // Moves the caret back into the inserted comment: if it stands at 29 after the insertion and
    // back is 4, it ends at 25.
    doc->setSelectionStartIndex(doc->selectionStartIndex() - comment.back);
    m_tabs.change();
}

void DecorCommands::bodyBe()
{
    Document *doc = m_edit.htmlDocumentToEdit();
    if (!doc) return;
    // The folder is worked out from the document's path on each opening, so the page must be
    // filled here before bodyTest can ask it for its base folder.
    m_body->fill(m_tags.tagErtekek(), htmlUt(true, doc->path(), m_shell.dataFolder()));
    m_beker.open(m_body.get());
}

void DecorCommands::bodyTest()
{
    TfBeker &beker = m_beker;
    const QString path = m_body->attributes().baseFolder() + m_shell.settings().tempFileName;
    // Recorded before the image check and the write, so the path is known even if either of them
    // ends the test.
    beker.tempPreviewPath = path;
    if (!m_body->attributes().checkImage(MsgKind::Warning)) return;
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too.
    // remove() deletes the link itself, not its target, before the page is written under that
    // name.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) QFile::remove(path);
    // UTF-8 with its mark: every browser then shows the Hungarian texts and finds a picture whose name is
    // not in the Central European code page.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") +
                             bodyTestPage(m_body->values(), m_shell.addresses().homePage).toUtf8();
    QString error;
    // On a failed write the error text is shown and the browser is not started, so no half-written
    // page is displayed.
    if (!Document::writeFile(path, bytes, &error)) {
        beker.ask(MsgKind::Error, QStringLiteral("Be- és kiviteli hiba:\r\n") + error, Ok);
        return;
    }
    m_shell.ui().openUrl(QUrl::fromLocalFile(path));
}

} // namespace pelvo
