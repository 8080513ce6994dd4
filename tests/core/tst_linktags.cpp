// The "A" tags: the kind of an old link, targets, the link, e-mail, download, anchor and jump tags, the
// e-mail address check and the anchor names found in a document.

#include "linktags.h"
#include "tagreader.h"

#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks both directions of the "A" tag code: an old tag is read into its values and sorted into a
// LinkKind, and filled-in values are built back into tag text. The builders that can close the tag
// return an Insertion, whose text goes into the document and whose back is how far the caret steps
// back from its end. The remaining tests cover the target list, the parts of a mailto address and
// the search for anchor names. Every check is a plain function call with no shared state or files.
// The declarations let these types stand in test data columns.
Q_DECLARE_METATYPE(pelvo::LinkKind)
Q_DECLARE_METATYPE(pelvo::LinkValues)
Q_DECLARE_METATYPE(pelvo::EmailValues)

namespace {

// Fills the fields by position, to keep each table row on a few lines. For an Anchor or a Jump the
// address holds the bare name, without "#".
LinkValues link(LinkKind kind, const QString &address, const QString &status, const QString &target,
                const QString &text, bool modify)
{
    LinkValues v;
    v.kind = kind;
    v.address = address;
    v.status = status;
    v.target = target;
    v.text = text;
    v.modify = modify;
    return v;
}

// The same for e-mail links. The address is given without "mailto:", which the builder adds.
EmailValues mail(const QString &address, const QString &subject, const QString &status, const QString &text,
                 bool modify)
{
    EmailValues v;
    v.address = address;
    v.subject = subject;
    v.status = status;
    v.text = text;
    v.modify = modify;
    return v;
}

} // namespace

// No members are kept, so the slots do not depend on each other or on their order.
class TestLinkTags : public QObject
{
    Q_OBJECT

private slots:
    void kindOfOldTag_data();
    void kindOfOldTag();
    void targets_data();
    void targets();
    void linkTag_data();
    void linkTag();
    void emailAddress_data();
    void emailAddress();
    void mailtoParts_data();
    void mailtoParts();
    void emailTag_data();
    void emailTag();
    void downloadAndJump();
    void anchors_data();
    void anchors();
    void tableAnchorsFirst();
};

// The tags stop before the closing ">", and the reader has to accept them so. The special kinds
// hold only for tags their own form can express; anything beyond that falls back to Ordinary.
void TestLinkTags::kindOfOldTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<LinkKind>("kind");
    QTest::newRow("anchor") << u"<a name=\"top\""_s << LinkKind::Anchor;
    QTest::newRow("jump") << u"<a href=\"#top\""_s << LinkKind::Jump;
    // A jump has no place for a target, so "#top" with one is Ordinary, while a web address keeps
    // its kind with a target.
    QTest::newRow("jump with a target is a plain link")
        << u"<a href=\"#top\" target=\"_top\""_s << LinkKind::Ordinary;
    QTest::newRow("web address") << u"<a href=\"http://a.hu/x.html\" target=\"_blank\""_s << LinkKind::Web;
    QTest::newRow("e-mail") << u"<a href=\"MAILTO:a@b.hu?subject=Hi\""_s << LinkKind::Email;
    // The scheme alone is not enough: without an "@" the link is not treated as e-mail. The row
    // above shows that the letter case of the scheme does not matter.
    QTest::newRow("mailto without @") << u"<a href=\"mailto:nobody\""_s << LinkKind::Ordinary;
    QTest::newRow("local file") << u"<a href=\"docs/a.html\""_s << LinkKind::Ordinary;
    QTest::newRow("name and href") << u"<a href=\"a.html\" name=\"x\""_s << LinkKind::Ordinary;
    // The same name without the status text would be an Anchor; the extra attribute makes it
    // Ordinary.
    QTest::newRow("status text, no href")
        << u"<a name=\"x\" onmouseover=\"window.status='S';return true\""_s << LinkKind::Ordinary;
    QTest::newRow("nothing at all") << u"<a"_s << LinkKind::Ordinary;
}

void TestLinkTags::kindOfOldTag()
{
    QFETCH(QString, tag);
    // The first four values are passed on in the order in which the reader gives them, so a change
    // of that order breaks this test. at() needs the list to have at least four entries, even for
    // a bare "<a".
    const QStringList v = readTagValues(EditableTag::A, tag).values;
    QTEST(linkKind(v.at(0), v.at(1), v.at(2), v.at(3)), "kind");
}

void TestLinkTags::targets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("written");
    QTest::newRow("_self") << u"_self"_s << 0 << u"_self"_s;
    QTest::newRow("_blank") << u"_blank"_s << 1 << u"_blank"_s;
    QTest::newRow("_top") << u"_top"_s << 2 << u"_top"_s;
    QTest::newRow("_parent") << u"_parent"_s << 3 << u"_parent"_s;
    // Words are looked for inside the text, without their underscore: "blank_self" holds "self"
    // (0) and "blank" (1), and the later index wins. It is then written back as the full keyword
    // "_blank".
    QTest::newRow("the last word in list order decides") << u"blank_self"_s << 1 << u"_blank"_s;
    QTest::newRow("foreign") << u"main"_s << -1 << u"main"_s;
    QTest::newRow("letter case matters") << u"_Blank"_s << -1 << u"_Blank"_s;
}

void TestLinkTags::targets()
{
    QFETCH(QString, target);
    QFETCH(int, index);
    QCOMPARE(targetIndex(target), index);
    // A foreign target is appended after the blank item and written as its own text.
    const int position = index >= 0 ? index : NoTargetIndex + 1;
    QTEST(targetKeyword(position, target), "written");
    // The blank item stands for no target and gives an empty keyword, so no Target attribute
    // should come of it.
    QCOMPARE(targetKeyword(NoTargetIndex, standardTargets().at(NoTargetIndex)), QString());
}

// The expected texts also fix the order of the attributes, Href, the two mouse events, then
// Target, and their letter case.
void TestLinkTags::linkTag_data()
{
    QTest::addColumn<LinkValues>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");

    QTest::newRow("new link with status and target")
        << link(LinkKind::Ordinary, u"docs/a.html"_s, u"A dokumentum"_s, u"_blank"_s, u"Tovább"_s, false)
        << u"<A Href=\"docs/a.html\" onmouseover=\"window.status='A dokumentum';return true\" "
           "onmouseout=\"window.status='';return true\" Target=\"_blank\">Tovább</A>"_s
        << 0;
    // back is 4, the length of "</A>", so the caret lands between the two tags, where the link
    // text is to be typed.
    QTest::newRow("no text: caret before </A>")
        << link(LinkKind::Web, u"http://a.hu"_s, {}, {}, {}, false) << u"<A Href=\"http://a.hu\"></A>"_s << 4;
    // When an old tag is changed, its text and closing tag are already in the document, so only
    // the opening tag is built and the caret stays at its end.
    QTest::newRow("modify: opening tag only")
        << link(LinkKind::Ordinary, u"b.html"_s, {}, u"main"_s, {}, true)
        << u"<A Href=\"b.html\" Target=\"main\">"_s << 0;
    QTest::newRow("anchor renamed") << link(LinkKind::Anchor, u"start"_s, {}, {}, {}, true)
                                    << u"<A Name=\"start\">"_s << 0;
    // The builder puts the "#" before the name.
    QTest::newRow("jump changed") << link(LinkKind::Jump, u"top"_s, {}, {}, {}, true)
                                  << u"<A Href=\"#top\">"_s << 0;
}

void TestLinkTags::linkTag()
{
    QFETCH(LinkValues, values);
    const Insertion built = buildLinkTag(values);
    // QTEST compares with the named column of the current row, so the expected values need no
    // fetching.
    QTEST(built.text, "text");
    QTEST(built.back, "back");
}

// "a.b" fails for want of an "@", "nev@szolgaltato" for want of a dot.
void TestLinkTags::emailAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the initial @") << u"@"_s << false;
    QTest::newRow("no @") << u"a.b"_s << false;
    QTest::newRow("no dot") << u"nev@szolgaltato"_s << false;
    QTest::newRow("both") << u"nev@szolgaltato.hu"_s << true;
    QTest::newRow("a dot alone") << u"."_s << true;
    QTest::newRow("empty") << QString() << false;
}

void TestLinkTags::emailAddress()
{
    QFETCH(QString, address);
    QTEST(emailAddressValid(address), "valid");
}

// The address ends at the "?". The scheme and the word "subject" match in any letter case, while
// the subject itself keeps its own; a query with another key leaves the subject empty.
void TestLinkTags::mailtoParts_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::newRow("with subject") << u"mailto:a@b.hu?subject=Hi"_s << u"a@b.hu"_s << u"Hi"_s;
    QTest::newRow("without subject") << u"mailto:a@b.hu"_s << u"a@b.hu"_s << QString();
    QTest::newRow("upper case") << u"MAILTO:a@b.hu?SUBJECT=Kérdés"_s << u"a@b.hu"_s << u"Kérdés"_s;
    QTest::newRow("other query") << u"mailto:a@b.hu?cc=c@d.hu"_s << u"a@b.hu"_s << QString();
}

void TestLinkTags::mailtoParts()
{
    QFETCH(QString, href);
    const EmailValues v = splitMailto(href);
    QTEST(v.address, "address");
    QTEST(v.subject, "subject");
}

// The subject goes into the address as typed, so "Kérdés" keeps its accents. An empty subject
// leaves out "?subject=" as well, and an empty status leaves out both mouse events.
void TestLinkTags::emailTag_data()
{
    QTest::addColumn<EmailValues>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("back");
    QTest::newRow("subject, default status and text")
        << mail(u"nev@szolgaltato.hu"_s, u"Kérdés"_s, u"E-mail írás"_s, u"Írj!"_s, false)
        << u"<A Href=\"mailto:nev@szolgaltato.hu?subject=Kérdés\" onmouseover=\"window.status='E-mail írás';"
           "return true\" onmouseout=\"window.status='';return true\">Írj!</A>"_s
        << 0;
    QTest::newRow("no subject, status or text")
        << mail(u"a@b.hu"_s, {}, {}, {}, false) << u"<A Href=\"mailto:a@b.hu\"></A>"_s << 4;
    QTest::newRow("modify: opening tag only")
        << mail(u"a@b.hu"_s, u"Hi"_s, {}, {}, true) << u"<A Href=\"mailto:a@b.hu?subject=Hi\">"_s << 0;
}

void TestLinkTags::emailTag()
{
    QFETCH(EmailValues, values);
    const Insertion built = buildEmailTag(values);
    QTEST(built.text, "text");
    QTEST(built.back, "back");
}

// The caret rule is the same as for the other links: 0 with a text, 4 without one.
void TestLinkTags::downloadAndJump()
{
    Insertion d = buildDownloadTag(u"files/a.zip"_s, u"a.zip"_s);
    QCOMPARE(d.text, u"<A Href=\"files/a.zip\">a.zip</A>"_s);
    QCOMPARE(d.back, 0);
    d = buildDownloadTag(u"a.zip"_s, QString());
    QCOMPARE(d.text, u"<A Href=\"a.zip\"></A>"_s);
    QCOMPARE(d.back, 4);

    // An anchor comes back as plain text and not as an Insertion: it is an opening tag only, so
    // there is no place inside it for the caret.
    QCOMPARE(buildAnchorTag(u"top"_s), u"<A Name=\"top\">"_s);
    Insertion j = buildJumpTag(u"top"_s, u"Fel"_s);
    QCOMPARE(j.text, u"<A Href=\"#top\">Fel</A>"_s);
    QCOMPARE(j.back, 0);
    j = buildJumpTag(u"top"_s, QString());
    QCOMPARE(j.back, 4);
}

void TestLinkTags::anchors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // Names come in document order and repeats are kept, so the result has as many entries as
    // there are anchors.
    QTest::newRow("written by the dialog, in order, twice")
        << u"<A Name=\"b\">x\r\n<A Name=\"a\"><A Name=\"b\">"_s << QStringList{u"b"_s, u"a"_s, u"b"_s};
    // The attribute has to be spelled "Name=" exactly, while the tag letter may be in either case,
    // as the next row shows.
    QTest::newRow("lower-case name is not found") << u"<a name=\"x\">"_s << QStringList();
    QTest::newRow("lower-case tag, exact Name=") << u"<a Name=\"x\">"_s << QStringList{u"x"_s};
    QTest::newRow("a link is no anchor") << u"<A Href=\"#x\" Name=\"y\">"_s << QStringList();
    // Only "Href" in this spelling marks a tag as a link; with "href" the tag still counts as an
    // anchor.
    QTest::newRow("lower-case href does not exclude")
        << u"<A href=\"p.html\" Name=\"y\">"_s << QStringList{u"y"_s};
    // Blanks are dropped from a name: "v w" is returned as "vw".
    QTest::newRow("single quotes, unquoted, blanks")
        << u"<A Name='s'><A Name=u><A Name= \"v w\">"_s << QStringList{u"s"_s, u"u"_s, u"vw"_s};
    // The name ends at its closing quote: an attribute after it is no part of the name.
    QTest::newRow("attribute after the name")
        << u"<A Name=\"top\" class=\"x\"><A Name=t2 id=y>"_s << QStringList{u"top"_s, u"t2"_s};
    // With neither a closing quote nor a ">", the name runs to the end of the text.
    QTest::newRow("no closing >") << u"<A Name=\"end"_s << QStringList{u"end"_s};
    // Only the first letter after "<" is looked at, so <abbr> passes as an "A" tag while <B> and
    // <IMG> do not.
    QTest::newRow("other tags ignored")
        << u"<B Name=\"b\"><IMG Name=\"i\"><abbr Name=\"ab\">"_s << QStringList{u"ab"_s};
    // No letter follows the "<", so the search must stop there and not look past the end of the
    // text.
    QTest::newRow("lone < at the end") << u"text <"_s << QStringList();
}

void TestLinkTags::anchors()
{
    QFETCH(QString, text);
    QTEST(anchorNames(text), "names");
}

void TestLinkTags::tableAnchorsFirst()
{
    const QStringList cells = anchorNames(u"<A Name=\"cell\">"_s);
    // The list is in parentheses because the preprocessor would take the comma inside the braces
    // as a separator of macro arguments. The call below has a single name and needs none.
    QCOMPARE(horgonyraUgras(u"<A Name=\"doc\">"_s, cells), (QStringList{u"cell"_s, u"doc"_s}));
    QCOMPARE(horgonyraUgras(u"<A Name=\"doc\">"_s), QStringList{u"doc"_s});
}

// These are text functions only, so a main() without a graphical application is enough.
QTEST_GUILESS_MAIN(TestLinkTags)
#include "tst_linktags.moc"
