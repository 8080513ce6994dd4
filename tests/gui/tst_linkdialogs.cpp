// The link, e-mail link, download link, anchor and jump dialogs in the real main window: post-editing
// "a" tags of each kind, new links with their checks, the openers that act at once on a selection, and
// the error of each dialog.

#include "anchorpage.h"
#include "document.h"
#include "documenttabs.h"
#include "emailpage.h"
#include "findcontrol.h"
#include "linkcommands.h"
#include "linkpage.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Runs the link dialogs from opening to the text they write, with a Fixture supplying the program,
// one document and two files to link to. A test places the caret or a selection, opens a dialog by
// key, action or double click, fills its fields by control name, confirms, and compares the whole
// document. Message boxes and file dialogs go through env.ui: file answers are queued before the
// step that asks for them, and messages are collected for comparison. In the data tables the
// expected tag, messages and caret position describe one complete run.
const QString Duplicate = u"Ilyen nevet már megadtál ebben a dokumentumban!\r\n"
                          "(A felvett horgonyok megtekintéséhez válaszd a \"Horgonyra ugrás\"-t)\r\n\r\n"
                          "Kérlek válassz másik horgonynevet!"_s;
const QString InvalidEmail = u"A beírt e-mail cím érvénytelen! Légyszíves javítsd ki!"_s;
// Expected when a tag is opened whose target is not one of the list's own entries.
const QString ForeignTarget = u"Nem szabványos a hivatkozás célpontjának megnevezése!\r\n"
                              "(A gyanús megnevezést a célpont-lista aljára helyeztem)"_s;
// The attributes that carry a status bar text, with %1 standing for that text. The leading space
// lets a row append this directly behind the closing quote of Href.
const QString Status =
    u" onmouseover=\"window.status='%1';return true\" onmouseout=\"window.status='';return true\""_s;

// A main window with one HTML document in the user folder, which also holds docs/a.html and files/a.zip.
class Fixture
{
public:
    // A failed check inside a constructor could not end the test method that is running, so the
    // outcome is only stored in `ready`. Tests must verify it before they touch `doc`, which is
    // null when the document did not open.
    explicit Fixture(const QString &text)
    {
        main = &env.start();
        QDir().mkpath(env.userPath(u"docs"_s));
        QDir().mkpath(env.userPath(u"files"_s));
        TestEnv::writeFile(env.userPath(u"docs/a.html"_s), "<html></html>");
        TestEnv::writeFile(env.userPath(u"files/a.zip"_s), "PK");
        doc = env.openActive(text);
        ready = doc != nullptr;
    }

    QString text() const { return doc->text(); }
    TfBeker &beker() const { return main->beker(); }
    template <typename T>
    T *control(const char *name, const std::source_location &where = std::source_location::current()) const
    {
        // Several pages name their cancel control alike; the shown page's own comes first.
        QWidget *root = &beker();
        // The page is only preferred: if none is shown, or it has no such control, the search
        // covers the whole dialog window.
        if (BekerPage *page = beker().currentPage())
            if (page->findChild<T *>(QLatin1String(name))) root = page;
        // `where` is a default argument, so it is evaluated at the call and names the line of the
        // test. The helpers below take it too and pass it on; otherwise it would name a line
        // inside Fixture.
        return findControl<T>(root, name, where);
    }
    QLineEdit *field(const char *name,
                     const std::source_location &where = std::source_location::current()) const
    {
        return control<QLineEdit>(name, where);
    }
    void click(const char *name, const std::source_location &where = std::source_location::current()) const
    {
        QTest::mouseClick(control<QPushButton>(name, where), Qt::LeftButton);
    }
    // Selects the last occurrence of `part`.
    void select(const QString &part) const
    {
        // The last occurrence matters where the text also stands in an attribute: in «<a
        // name="x"><p>x</p>» this picks the "x" of the paragraph. The part must occur, since a
        // miss would give index -1.
        doc->setSelectionStartIndex(text().lastIndexOf(part));
        doc->setSelectionLengthIndex(part.size());
    }

    // The namespace is spelled out because the member of the same name hides the free function.
    void doubleClick(qint64 index) const { pelvo::doubleClick(doc, index); }

    TestEnv env;
    // Points to the window that env.start() returns by reference; the fixture does not delete it.
    TfrmMain *main = nullptr;
    Document *doc = nullptr;
    bool ready = false;
};

using Edits = QList<QPair<QByteArray, QString>>;

} // namespace

// Most tests come as a pair, where the _data method fills a table and the other method runs once
// per row with a new Fixture, so rows cannot influence one another.
class TestLinkDialogs : public QObject
{
    Q_OBJECT

private slots:
    void postEdit_data();
    void postEdit();
    void newLink_data();
    void newLink();
    void browseForAddress();
    void fieldsBackAfterAnchor();
    void emailLink_data();
    void emailLink();
    void downloadLink_data();
    void downloadLink();
    void anchor_data();
    void anchor();
    void jump();
    void jumpWithoutAnchors();
};

void TestLinkDialogs::postEdit_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("caption");
    // The first of each pair is a control's object name, looked up through Fixture::field, so only
    // line edits can be listed here and in `edits`.
    QTest::addColumn<Edits>("shown"); // fields and what they hold when the dialog opens
    QTest::addColumn<Edits>("edits"); // fields changed before confirming
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written");

    // Only the status text is edited. The tag is written anew with Href and the two mouse handlers
    // first, and the class attribute, which has no field here, follows unchanged. The link text
    // field is empty because only the opening tag is being changed.
    QTest::newRow("link with status text, remainder kept")
        << u"<a href=\"docs/a.html\" onmouseover=\"window.status='Régi';return true\" class=\"x\">"_s
        << "pHivatkozas"_ba << u"Hivatkozás tulajdonságainak módosítása"_s
        << Edits{{"eLinkCim", u"docs/a.html"_s}, {"eLinkAllapotsor", u"Régi"_s}, {"eLinkSzoveg", QString()}}
        << Edits{{"eLinkAllapotsor", u"Új"_s}} << QStringList()
        << u"<A Href=\"docs/a.html\""_s + Status.arg(u"Új"_s) + u" class=\"x\">"_s;
    // A tag with a name instead of an address uses the same page and the same field, but is
    // written back as Name.
    QTest::newRow("anchor renamed") << u"<a name=\"top\">"_s << "pHivatkozas"_ba
                                    << u"Horgonynév megváltoztatása"_s << Edits{{"eLinkCim", u"top"_s}}
                                    << Edits{{"eLinkCim", u"start"_s}} << QStringList()
                                    << u"<A Name=\"start\">"_s;
    // The field shows the address without its "#", and confirming puts it back. Even without an
    // edit the tag is rewritten in the dialog's own letter case.
    QTest::newRow("jump kept") << u"<a href=\"#top\">"_s << "pHivatkozas"_ba
                               << u"A horgony címének megváltoztatása"_s << Edits{{"eLinkCim", u"top"_s}}
                               << Edits() << QStringList() << u"<A Href=\"#top\">"_s;
    // The message comes while the dialog opens, not on confirming. The unknown target must still
    // survive an unedited confirmation.
    QTest::newRow("foreign target appended and written back")
        << u"<a href=\"http://example.org/\" target=\"main\">"_s << "pHivatkozas"_ba
        << u"Hivatkozás tulajdonságainak módosítása"_s << Edits{{"eLinkCim", u"http://example.org/"_s}}
        << Edits() << QStringList{ForeignTarget} << u"<A Href=\"http://example.org/\" Target=\"main\">"_s;
    // The address is split at "?subject=" into two fields and joined again. The status field stays
    // empty, unlike in a new e-mail link, so no mouse handlers are added to an existing tag that
    // had none.
    QTest::newRow("e-mail link") << u"<a href=\"mailto:nev@szolgaltato.hu?subject=Hi\">"_s << "pEmail"_ba
                                 << u"E-mail hivatkozás módosítása"_s
                                 << Edits{{"eEmailCim", u"nev@szolgaltato.hu"_s},
                                          {"eEmailTargy", u"Hi"_s},
                                          {"eEmailAllapotsor", QString()}}
                                 << Edits{{"eEmailTargy", u"Kérdés"_s}} << QStringList()
                                 << u"<A Href=\"mailto:nev@szolgaltato.hu?subject=Kérdés\">"_s;
}

void TestLinkDialogs::postEdit()
{
    QFETCH(QString, tag);
    QFETCH(QByteArray, page);
    QFETCH(QString, caption);
    QFETCH(Edits, shown);
    QFETCH(Edits, edits);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);

    // The tag gets a line of its own between other text, so that a replacement reaching too far on
    // either side would show.
    const QString text = u"<p>\r\n"_s + tag + u"Tovább</a>\r\n</p>"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    // One past the "<", which puts the double click inside the tag: "<p>" and the line break take
    // 5 characters, so the index is 6.
    f.doubleClick(text.indexOf(u"<a"_s) + 1);
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().currentPage()->objectName().toLatin1(), page);
    QCOMPARE(f.beker().windowTitle(), caption);
    // The whole tag is selected on opening, and this selection is what confirming replaces.
    QCOMPARE(f.doc->selectedText(), tag);
    for (const auto &[name, value] : shown)
        QCOMPARE(f.field(name.constData())->text(), value);
    // Taking the texts also empties the list, so the check after confirming sees only messages
    // that confirming itself caused.
    QCOMPARE(f.env.ui.takeTexts(), messages);
    for (const auto &[name, value] : edits)
        f.field(name.constData())->setText(value);

    // Enter is sent to the address field, whose name depends on the page that was opened.
    QTest::keyClick(f.field(page == "pEmail" ? "eEmailCim" : "eLinkCim"), Qt::Key_Return);
    QVERIFY(!f.beker().isVisible());
    QVERIFY(f.env.ui.messages.isEmpty());
    // The tag occurs once in the text, so this replaces exactly the part that was selected.
    QCOMPARE(f.text(), QString(text).replace(tag, written));
}

void TestLinkDialogs::newLink_data()
{
    QTest::addColumn<QString>("selection"); // selected in «<p>Tovább</p>»; empty: the caret after <p>
    QTest::addColumn<QString>("address");   // under the user folder when it starts with "docs/"
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written"); // empty: the dialog stays open
    QTest::addColumn<int>("caretBack");

    // The full path put into the field is written relative to the user folder. Target index 1
    // becomes "_blank", and with a link text the caret ends behind "</A>".
    QTest::newRow("local file with status and target")
        << u"Tovább"_s << u"docs/a.html"_s << u"A dokumentum"_s << 1 << QStringList()
        << u"<A Href=\"docs/a.html\""_s + Status.arg(u"A dokumentum"_s) + u" Target=\"_blank\">Tovább</A>"_s
        << 0;
    QTest::newRow("missing local file")
        << u"Tovább"_s << u"nincs.html"_s << QString() << 1
        << QStringList{u"A választott állomány nem található!"_s} << QString() << 0;
    // An address that starts with "javascript:" is not looked up as a file. Without a link text
    // the caret goes 4 characters back, to stand before "</A>", where the text can be typed.
    QTest::newRow("script call without a file")
        << QString() << u"javascript:void(0)"_s << QString() << 0 << QStringList()
        << u"<A Href=\"javascript:void(0)\" Target=\"_self\"></A>"_s << 4;
    // Target index 4 leaves the Target attribute out altogether, while index 0 in the row above
    // writes "_self".
    QTest::newRow("web address, no target") << QString() << u"http://example.org"_s << QString() << 4
                                            << QStringList() << u"<A Href=\"http://example.org\"></A>"_s << 4;
    // An empty address gets the same message as a missing file, and the dialog stays open.
    QTest::newRow("empty address") << QString() << QString() << QString() << 1
                                   << QStringList{u"A választott állomány nem található!"_s} << QString()
                                   << 0;
}

void TestLinkDialogs::newLink()
{
    QFETCH(QString, selection);
    QFETCH(QString, address);
    QFETCH(QString, status);
    QFETCH(int, target);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    QFETCH(int, caretBack);

    const QString text = u"<p>Tovább</p>"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    // Index 3 is right behind "<p>", which is also where the selected word starts, so both cases
    // share the same insertion point below.
    if (selection.isEmpty())
        f.doc->setSelectionStartIndex(3);
    else
        f.select(selection);
    QTest::keyClick(f.doc, Qt::Key_4, Qt::ControlModifier);
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().windowTitle(), u"Hivatkozás készítése"_s);
    QCOMPARE(f.beker().helpNumber(), 4);
    // The selection is offered as the link text; without one the field is empty.
    QCOMPARE(f.field("eLinkSzoveg")->text(), selection);
    QCOMPARE(f.control<QComboBox>("cLinkCelpont")->currentText(), u"Új ablakban"_s);
    QTRY_VERIFY(f.field("eLinkCim")->hasFocus());

    // A chosen file arrives as a full path.
    f.field("eLinkCim")->setText(address.startsWith(u"docs/"_s) ? f.env.userPath(address) : address);
    f.field("eLinkAllapotsor")->setText(status);
    f.control<QComboBox>("cLinkCelpont")->setCurrentIndex(target);
    f.click("Panel1");
    QCOMPARE(f.env.ui.takeTexts(), messages);
    // A refused address must leave the dialog open, and an accepted one must close it.
    QCOMPARE(f.beker().isVisible(), written.isEmpty());
    if (written.isEmpty()) {
        QCOMPARE(f.text(), text);
        return;
    }
    // With an empty selection this replaces zero characters, which makes it a plain insertion at
    // 3.
    QCOMPARE(f.text(), QString(text).replace(3, selection.size(), written));
    // For the web address row the tag pair has 33 characters, so the caret is expected at 3 + 33 -
    // 4 = 32, just before "</A>".
    QCOMPARE(f.doc->selectionStartIndex(), 3 + written.size() - caretBack);
}

void TestLinkDialogs::browseForAddress()
{
    // The braces are needed: with QString() in their place the line would declare a function
    // instead of a fixture.
    Fixture f(QString{});
    QVERIFY(f.ready);
    f.env.trigger("aHivatkozas");
    // The click below asks for the file before it returns, so the answer has to be waiting
    // already.
    f.env.ui.fileAnswers.enqueue({{f.env.userPath(u"docs/a.html"_s)}, 1});
    f.click("BitBtn11");
    QCOMPARE(f.env.ui.fileRequests.size(), 1);
    const FileDialogRequest request = f.env.ui.fileRequests.first();
    QCOMPARE(request.caption, u"Állomány, mint a hivatkozás célpontjának megadása"_s);
    // Both paths are cleaned first, so a trailing separator makes no difference.
    QCOMPARE(QDir::cleanPath(request.folder), QDir::cleanPath(f.env.userPath(QString())));
    QCOMPARE(request.filters, u"Webdokumentumok (.html, .htm)|*.html; *.htm|Szöveges állományok (.txt)|*.txt|"
                              "Minden állomány (*.*)|*.*"_s);
    // The chosen full path is shortened to one relative to the user folder, and the focus moves on
    // to the link text.
    QCOMPARE(f.field("eLinkCim")->text(), u"docs/a.html"_s);
    QTRY_VERIFY(f.field("eLinkSzoveg")->hasFocus());

    // This button copies the address into the link text field.
    f.click("BitBtn8");
    QCOMPARE(f.field("eLinkSzoveg")->text(), u"docs/a.html"_s);
    // This one replaces the whole address with the start of a web address, so the file chosen
    // before is gone.
    f.click("BitBtn12");
    QCOMPARE(f.field("eLinkCim")->text(), u"http://"_s);
}

// Link and anchor editing share one page. Editing an anchor disables the fields that make no sense
// for a name and changes the group title, and the page must be restored when a new link is opened
// afterwards.
void TestLinkDialogs::fieldsBackAfterAnchor()
{
    const QString text = u"<a name=\"top\">x"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.doubleClick(1);
    QVERIFY(f.beker().isVisible());
    QVERIFY(!f.field("eLinkAllapotsor")->isEnabled());
    QVERIFY(!f.control<QComboBox>("cLinkCelpont")->isEnabled());
    QVERIFY(!f.control<QPushButton>("BitBtn11")->isEnabled());
    QCOMPARE(f.control<QGroupBox>("gHivCim")->title(), u" Név: "_s);
    // Escape leaves the dialog without confirming, so restoring the fields cannot depend on a
    // confirmation.
    QTest::keyClick(f.field("eLinkCim"), Qt::Key_Escape);
    QVERIFY(!f.beker().isVisible());

    // Moves the caret behind the tag that the double click worked on, so that the command starts a
    // new link.
    f.doc->setSelectionStartIndex(text.size());
    f.env.trigger("aHivatkozas");
    QCOMPARE(f.beker().windowTitle(), u"Hivatkozás készítése"_s);
    QVERIFY(f.field("eLinkAllapotsor")->isEnabled());
    QVERIFY(f.control<QComboBox>("cLinkCelpont")->isEnabled());
    QVERIFY(f.control<QPushButton>("BitBtn11")->isEnabled());
    QVERIFY(f.field("eLinkSzoveg")->isEnabled());
    QCOMPARE(f.control<QGroupBox>("gHivCim")->title(), u" &Cím: "_s);
}

void TestLinkDialogs::emailLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written"); // empty: the dialog stays open
    QTest::addColumn<int>("caretBack");

    // The status text is not set by the test; the default one found in the field is written. The
    // subject goes into the address behind "?subject=".
    QTest::newRow("subject, default status and text")
        << u"nev@szolgaltato.hu"_s << u"Kérdés"_s << u"Írj!"_s << QStringList()
        << u"<A Href=\"mailto:nev@szolgaltato.hu?subject=Kérdés\""_s + Status.arg(u"E-mail írás"_s) +
               u">Írj!</A>"_s
        << 0;
    // An empty subject leaves no "?subject=" behind, and the missing link text puts the caret
    // before "</A>".
    QTest::newRow("no text: caret before </A>")
        << u"a@b.hu"_s << QString() << QString() << QStringList()
        << u"<A Href=\"mailto:a@b.hu\""_s + Status.arg(u"E-mail írás"_s) + u"></A>"_s << 4;
    // Confirming the untouched initial value has to be refused just like an address without "@".
    QTest::newRow("the initial @") << u"@"_s << QString() << QString() << QStringList{InvalidEmail}
                                   << QString() << 0;
    QTest::newRow("no @") << u"a.b"_s << QString() << QString() << QStringList{InvalidEmail} << QString()
                          << 0;
}

void TestLinkDialogs::emailLink()
{
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, linkText);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    QFETCH(int, caretBack);

    Fixture f(u"<p></p>"_s);
    QVERIFY(f.ready);
    f.doc->setSelectionStartIndex(3);
    f.env.trigger("aEmail");
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().windowTitle(), u"E-mail hivatkozás elhelyezése"_s);
    QCOMPARE(f.beker().helpNumber(), 0);
    QCOMPARE(f.field("eEmailCim")->text(), u"@"_s);
    QCOMPARE(f.field("eEmailAllapotsor")->text(), u"E-mail írás"_s);
    QTRY_VERIFY(f.field("eEmailCim")->hasFocus());
    // The cursor stands before the "@", so typing starts with the part of the address in front of
    // it.
    QCOMPARE(f.field("eEmailCim")->cursorPosition(), 0);

    // Replaces the whole field, including the "@" it starts with; the rows therefore give complete
    // addresses.
    f.field("eEmailCim")->setText(address);
    f.field("eEmailTargy")->setText(subject);
    f.field("eEmailSzoveg")->setText(linkText);
    f.click("Panel21");
    QCOMPARE(f.env.ui.takeTexts(), messages);
    QCOMPARE(f.beker().isVisible(), written.isEmpty());
    if (written.isEmpty()) {
        // After the message the focus returns to the address, ready for correction.
        QTRY_VERIFY(f.field("eEmailCim")->hasFocus());
        return;
    }
    QCOMPARE(f.text(), u"<p>"_s + written + u"</p>"_s);
    QCOMPARE(f.doc->selectionStartIndex(), 3 + written.size() - caretBack);
}

void TestLinkDialogs::downloadLink_data()
{
    QTest::addColumn<bool>("selected"); // «Letöltés» selected before the command
    QTest::addColumn<bool>("chosen");   // a file chosen in the open dialog
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("written");

    // With a selection the link text is already known, so the file dialog alone is enough and the
    // link dialog never appears.
    QTest::newRow("selection, file chosen: inserted at once")
        << true << true << false << u"<p><A Href=\"files/a.zip\">Letöltés</A></p>"_s;
    // Cancelling must keep the selected word, not wrap it in an empty link or delete it.
    QTest::newRow("selection, browse cancelled: nothing") << true << false << false << u"<p>Letöltés</p>"_s;
    // Without a selection the file name serves as link text, and the link goes in before the word
    // that follows the caret.
    QTest::newRow("no selection: the dialog browses when shown")
        << false << true << true << u"<p><A Href=\"files/a.zip\">a.zip</A>Letöltés</p>"_s;
}

void TestLinkDialogs::downloadLink()
{
    QFETCH(bool, selected);
    QFETCH(bool, chosen);
    QFETCH(bool, shown);
    QFETCH(QString, written);

    Fixture f(u"<p>Letöltés</p>"_s);
    QVERIFY(f.ready);
    if (selected)
        f.select(u"Letöltés"_s);
    else
        f.doc->setSelectionStartIndex(3);
    // One answer is queued in every row, and the check below expects exactly one request, so the
    // dialog must not browse a second time when it is shown.
    f.env.ui.fileAnswers.enqueue(chosen ? FileDialogAnswer{{f.env.userPath(u"files/a.zip"_s)}, 1}
                                        : FileDialogAnswer{}); // cancelled
    f.env.trigger("aLetoltes");
    QCOMPARE(f.env.ui.fileRequests.size(), 1);
    QCOMPARE(f.env.ui.fileRequests.first().caption, u"Letölthető állomány kiválasztása"_s);
    QCOMPARE(f.env.ui.fileRequests.first().filters, u"Minden állomány (*.*)|*.*"_s);
    QCOMPARE(f.beker().isVisible(), shown);
    if (shown) {
        QCOMPARE(f.beker().windowTitle(), u"Letölthető állomány elhelyezése"_s);
        QCOMPARE(f.beker().helpNumber(), 5);
        QCOMPARE(f.field("eFajl")->text(), u"files/a.zip"_s);
        QCOMPARE(f.field("eFajlSzoveg")->text(), u"a.zip"_s);
        QTRY_VERIFY(f.field("eFajlSzoveg")->hasFocus());
        f.click("Panel19");
        // Panel19 confirms the values as they were filled in, without any typing.
        QVERIFY(!f.beker().isVisible());
    }
    QCOMPARE(f.text(), written);
}

void TestLinkDialogs::anchor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection"); // empty: nothing selected, the caret at the end
    QTest::addColumn<QString>("typed");     // typed into the shown dialog
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written");

    // The selected word becomes the name and is itself replaced by the tag; it does not remain as
    // text behind it.
    QTest::newRow("selected name: at once")
        << u"<p>top</p>"_s << u"top"_s << QString() << QStringList() << u"<p><A Name=\"top\"></p>"_s;
    // Names are compared without regard to case, so "Top" clashes with "top". Only then does the
    // dialog open, and the name typed there still replaces the selected word.
    QTest::newRow("selected name taken, in another case")
        << u"<A Name=\"top\"><p>Top</p>"_s << u"Top"_s << u"teteje"_s << QStringList{Duplicate}
        << u"<A Name=\"top\"><p><A Name=\"teteje\"></p>"_s;
    // Only the spelling "Name=" is found when existing anchors are collected, so the same name is
    // accepted here a second time.
    QTest::newRow("lower-case name= is not seen")
        << u"<a name=\"x\"><p>x</p>"_s << u"x"_s << QString() << QStringList()
        << u"<a name=\"x\"><p><A Name=\"x\"></p>"_s;
    // An existing name in single quotes is recognised too. "A" is refused because of it, then "b"
    // is accepted.
    QTest::newRow("typed name taken, then a free one")
        << u"<A Name='a'>"_s << QString() << u"A|b"_s << QStringList{Duplicate}
        << u"<A Name='a'><A Name=\"b\">"_s;
}

void TestLinkDialogs::anchor()
{
    QFETCH(QString, text);
    QFETCH(QString, selection);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);

    Fixture f(text);
    QVERIFY(f.ready);
    if (selection.isEmpty())
        f.doc->setSelectionStartIndex(text.size());
    else
        f.select(selection);
    f.env.trigger("Action23");
    // A row with something to type is one where the dialog must open; in the others the command
    // finishes at once.
    QCOMPARE(f.beker().isVisible(), !typed.isEmpty());
    if (!typed.isEmpty()) {
        QCOMPARE(f.beker().windowTitle(), u"Horgony elhelyezése"_s);
        QLineEdit *name = f.field("eHorgony");
        QTRY_VERIFY(name->hasFocus());
        QVERIFY(name->text().isEmpty());
        // Each attempt typed and confirmed with Enter; a taken name empties the field.
        for (const QString &attempt : typed.split(u'|')) {
            // keyClicks adds to what the field holds, so if the refused "A" were not cleared, the
            // second attempt would read "Ab".
            QTest::keyClicks(name, attempt);
            QTest::keyClick(name, Qt::Key_Return);
        }
        // The last attempt in a row has to be a free name, or the dialog would still be open here.
        QVERIFY(!f.beker().isVisible());
    }
    QCOMPARE(f.env.ui.takeTexts(), messages);
    QCOMPARE(f.text(), written);
}

void TestLinkDialogs::jump()
{
    // The anchors stand in the order b, a, so the list checks below prove that it is sorted by
    // name and not by position.
    const QString text = u"<A Name=\"b\">\r\n<A Name=\"a\">\r\n<p>Fel</p>"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.doc->setSelectionStartIndex(text.indexOf(u"Fel"_s));
    QTest::keyClick(f.doc, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().windowTitle(), u"Horgonyra ugrás"_s);
    auto *list = f.control<QListWidget>("lHorgonyok");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"a"_s);
    QCOMPARE(list->item(1)->text(), u"b"_s);
    QCOMPARE(list->currentRow(), 0);
    QTRY_VERIFY(list->hasFocus());
    // The first row is current from the start, but that alone does not fill in the link text.
    QVERIFY(f.field("eHorgonyszoveg")->text().isEmpty());

    // Choosing an anchor with nothing selected in the editor names the link after it.
    QTest::keyClick(list, Qt::Key_Down);
    // Moving down from "a" selects "b", and the text follows the choice.
    QCOMPARE(f.field("eHorgonyszoveg")->text(), u"b"_s);
    f.click("Panel29");
    QVERIFY(!f.beker().isVisible());
    const QString link = u"<A Href=\"#b\">b</A>"_s;
    // Nothing was selected, so the link is inserted before "Fel" and the word stays.
    QCOMPARE(f.text(), QString(text).insert(text.indexOf(u"Fel"_s), link));
}

void TestLinkDialogs::jumpWithoutAnchors()
{
    // Neither tag counts as an anchor: the first has "name" in lower case, and in the second Name
    // does not come directly after "<A".
    const QString text = u"<a name=\"x\"><A Href=\"#y\" Name=\"z\">"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.env.trigger("Action33");
    QVERIFY(!f.beker().isVisible());
    QCOMPARE(f.env.ui.messages.size(), 1);
    // The kind must be read before takeTexts, which empties the list.
    QCOMPARE(f.env.ui.messages.first().kind, MsgKind::Warning);
    QCOMPARE(f.env.ui.takeTexts(),
             QStringList{u"Az oldaladon jelenleg nincs egyetlen horgony sem, nincs hova ugrani!"_s});
    // The command ends with the warning and leaves the document as it was.
    QCOMPARE(f.text(), text);
}

QTEST_MAIN(TestLinkDialogs)
#include "tst_linkdialogs.moc"
