#pragma once
// The horizontal rule, marquee, blinking text and comment commands, and the body attributes dialog that
// post-editing a body tag opens.

#include "tfbeker.h"

#include <QObject>

namespace pelvo {

class BlinkPage;
class BodyPage;
class CommentPage;
class Document;
class MarqueePage;
class RulePage;
class TfrmMain;

class DecorCommands : public QObject
{
    Q_OBJECT
public:
    explicit DecorCommands(TfrmMain *main);

    // The openers: new mode from the insert commands, modify mode from post-editing (the old tag
    // selected, its values in the tag controller).
    void vonalBe(bool modify);
    void fenyRekBe(bool modify);
    void bodyBe();
    // Blink: a selection is wrapped at once; otherwise the dialog asks for the text.
    void action19Execute();
    // Comment (HTML and XML documents): a selection is wrapped at once; otherwise the dialog.
    void action28Execute();

    RulePage &rulePage() const { return *m_rule; }
    MarqueePage &marqueePage() const { return *m_marquee; }
    BlinkPage &blinkPage() const { return *m_blink; }
    CommentPage &commentPage() const { return *m_comment; }
    BodyPage &bodyPage() const { return *m_body; }

private:
    void registerActions();
    Document *htmlDocument() const;
    // "Tesztnézet" of the body dialog: the sample page beside the document, opened in the browser.
    void bodyTest();

    TfrmMain *m_main;
    LazyPage<RulePage> m_rule;
    LazyPage<MarqueePage> m_marquee;
    LazyPage<BlinkPage> m_blink;
    LazyPage<CommentPage> m_comment;
    LazyPage<BodyPage> m_body;
};

} // namespace pelvo
