/*
 * Four insert commands and the post-editing of rule, marquee and body tags lead from here to
 * dialog pages, which are filled first and then opened in the window's beker. Rule and marquee go
 * through the tag controller, which calls back the openers registered here with a modify flag;
 * blink and comment are handled directly and skip their dialog when text is selected. The body
 * page can also ask for a test, which writes a sample page to disk and hands it to the browser.
 */
#include "decorcommands.h"

#include "blinkpage.h"
#include "bodypage.h"
#include "commentpage.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "mainwindow.h"
#include "marqueepage.h"
#include "paths.h"
#include "rulepage.h"
#include "ruletags.h"
#include "tagcontroller.h"
#include "testview.h"
#include "tfbeker.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace pelvo {

namespace {
// The program's home page, linked from the body test page. Kept here until the INI file of Adatok
// holds it.
const char *const HomePageUrl = "https://html-pelvo.example/";
} // namespace

DecorCommands::DecorCommands(TfrmMain *main)
    : QObject(main), m_main(main), m_rule(main->beker(), [](TfBeker &b) { return new RulePage(&b); }),
      m_marquee(main->beker(), [](TfBeker &b) { return new MarqueePage(&b); }),
      m_blink(main->beker(), [](TfBeker &b) { return new BlinkPage(&b); }),
      m_comment(main->beker(), [](TfBeker &b) { return new CommentPage(&b); }),
      m_body(main->beker(), [this](TfBeker &b) {
          // The signal is connected where the page is made, so whenever the factory runs, the new
          // page's test request already reaches bodyTest().
          auto *page = new BodyPage(&b);
          connect(page, &BodyPage::testRequested, this, &DecorCommands::bodyTest);
          return page;
      })
{
    registerActions();
    TagController &tags = main->tags();
    tags.setOpener(EditableTag::Hr, [this](bool modify) { vonalBe(modify); });
    tags.setOpener(EditableTag::Marquee, [this](bool modify) { fenyRekBe(modify); });
    // A body tag is only ever modified.
    tags.setOpener(EditableTag::Body, [this](bool modify) {
        if (modify) bodyBe();
    });
}

void DecorCommands::registerActions()
{
    ActionRegistry &r = m_main->actions();
    r.add({"Action29", "&Vízszintes vonal", "Beszúrás", {}, 3, ""},
          [this] { m_main->tags().tagModosit(EditableTag::Hr); });
    r.add({"Action20", "Fé&nyreklám (I. Explorer)", "Beszúrás", {}, 3, ""},
          [this] { m_main->tags().tagModosit(EditableTag::Marquee); });
    r.add({"Action19", "V&illogás (Netscape)", "Beszúrás", {}, 3, ""}, [this] { action19Execute(); });
    r.add({"Action28", "&Megjegyzés", "Beszúrás", {}, 3, ""}, [this] { action28Execute(); });
}

// Returns null without a document or for any type but HTML. The test view is switched off only
// after that check, so a refused command leaves it as it was.
Document *DecorCommands::htmlDocument() const
{
    Document *doc = m_main->html();
    if (!doc || doc->typeCode() != TypeHtml) return nullptr;
    // The commands work on a visible editor.
    m_main->testView().switchOffIfShowing();
    return doc;
}

void DecorCommands::vonalBe(bool modify)
{
    // Called for its check and for switching off the test view; the document itself is not needed
    // here.
    if (!htmlDocument()) return;
    if (modify)
        m_rule->fillModify(m_main->tags().tagErtekek(), m_main->edit().kijeloltKod());
    else
        m_rule->fillNew();
    m_main->beker().open(m_rule.get());
}

void DecorCommands::fenyRekBe(bool modify)
{
    if (!htmlDocument()) return;
    // The reverse of vonalBe(): here the selected code goes into a new marquee, while modifying
    // needs the tag's values alone.
    if (modify)
        m_marquee->fillModify(m_main->tags().tagErtekek());
    else
        m_marquee->fillNew(m_main->edit().kijeloltKod());
    m_main->beker().open(m_marquee.get());
}

void DecorCommands::action19Execute()
{
    if (!htmlDocument()) return;
    const QString selection = m_main->edit().kijeloltKod();
    if (!selection.isEmpty()) {
        // A new tag: nothing of a post-edited tag that was cancelled may be carried into it.
        m_main->edit().tagMaradek.clear();
        const Insertion blink = buildBlink(selection);
        m_main->edit().kodBeszur(blink.text, blink.back);
        return;
    }
    m_blink->fill(QString());
    m_main->beker().open(m_blink.get());
}

void DecorCommands::action28Execute()
{
    Document *doc = m_main->html();
    // htmlDocument() would turn XML away, so the check and the switch-off are repeated here for
    // both types.
    if (!doc || (doc->typeCode() != TypeHtml && doc->typeCode() != TypeXml)) return;
    m_main->testView().switchOffIfShowing();
    if (doc->hasSelectedText()) {
        doc->setFocus();
        doc->replaceSelectedText(buildComment(doc->selectedText()).text);
        m_main->tabs().change();
        return;
    }
    m_comment->fill();
    m_main->beker().open(m_comment.get());
}

void DecorCommands::bodyBe()
{
    Document *doc = htmlDocument();
    if (!doc) return;
    m_body->fill(m_main->tags().tagErtekek(), htmlUt(true, doc->path(), m_main->dataFolder()));
    m_main->beker().open(m_body.get());
}

void DecorCommands::bodyTest()
{
    TfBeker &beker = m_main->beker();
    // Folder and name are joined without a separator, so baseFolder() has to end with one.
    const QString path = m_body->attributes().baseFolder() + m_main->settings().tempFileName;
    // Recorded before the picture check, so the path is set even when the test stops early.
    beker.tempPreviewPath = path;
    if (!m_body->attributes().checkImage(MsgKind::Warning)) return;
    // exists() follows a link and is false for one whose target is gone, hence the second test.
    // Document::writeFile() writes through links, so a link left here would have its target
    // overwritten.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) QFile::remove(path);
    // UTF-8 with its mark: every browser then shows the Hungarian texts and finds a picture whose name is
    // not in the Central European code page.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") +
                             bodyTestPage(m_body->values(), QString::fromLatin1(HomePageUrl)).toUtf8();
    QString error;
    if (!Document::writeFile(path, bytes, &error)) {
        beker.ask(MsgKind::Error, QStringLiteral("Be- és kiviteli hiba:\r\n") + error, Ok);
        return;
    }
    m_main->ui().openUrl(QUrl::fromLocalFile(path));
}

} // namespace pelvo
