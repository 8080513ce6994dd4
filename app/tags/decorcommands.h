#pragma once
// The horizontal rule, marquee, blinking text and comment commands, and the body attributes dialog that
// post-editing a body tag opens.

#include "commentpage.h"

#include <QObject>

namespace pelvo {

class ActionRegistry;
class BlinkPage;
class BodyPage;
class Document;
class DocumentTabs;
class EditCommands;
class MarqueePage;
class RulePage;
class Shell;
class TagController;

class DecorCommands : public QObject, private CommentHost
{
    Q_OBJECT
public:
    DecorCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                  TfBeker &beker, TagController &tags);

    // The openers: new mode from the insert commands, modify mode from post-editing (the old tag
    // selected, its values in the tag controller).
    void vonalBe(bool modify);
    void fenyRekBe(bool modify);
    void bodyBe();
    // Blink: a selection is wrapped at once; otherwise the dialog asks for the text.
    void insertBlink();
    // Comment (HTML and XML documents): a selection is wrapped at once; otherwise the dialog.
    void insertComment();

    RulePage &rulePage() const { return *m_rule; }
    MarqueePage &marqueePage() const { return *m_marquee; }
    BlinkPage &blinkPage() const { return *m_blink; }
    CommentPage &commentPage() const { return *m_commentPage; }
    BodyPage &bodyPage() const { return *m_body; }

private:
    void registerActions(ActionRegistry &r);
    // "Tesztnézet" of the body dialog: the sample page beside the document, opened in the browser.
    void bodyTest();
    void writeComment(const Insertion &comment) override;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    TagController &m_tags;
    QAction *m_comment = nullptr;
    LazyPage<RulePage> m_rule;
    LazyPage<MarqueePage> m_marquee;
    LazyPage<BlinkPage> m_blink;
    LazyPage<CommentPage> m_commentPage;
    LazyPage<BodyPage> m_body;
};

} // namespace pelvo
