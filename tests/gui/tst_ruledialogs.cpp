// The horizontal rule, marquee, blink and comment dialogs in the real main window: old tags post-edited by
// a double click (values read, tag replaced, unknown attributes kept), the checks that keep a dialog
// open, the colour list of the rule, and the commands that act at once on a selection.

#include "blinkpage.h"
#include "commentpage.h"
#include "decorcommands.h"
#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "findcontrol.h"
#include "marqueepage.h"
#include "rulepage.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// The warnings appear while a tag is being read and do not stop the dialog. Each one says that the
// irregular value was put at the bottom of its list, and the tests then find it there as the
// current item.
const QString AlignWarning =
    u"Az Align igazítási tulajdonságnál megadott érték szabálytalan!\r\n"
    u"Szabványos értékei: \"Left\" (balra), \"Center\" (középre), \"Right\" (jobbra)\r\n\r\n"
    u"Az értéket az igazítási mód listában a legalsó helyre tettem!"_s;
const QString DirectionWarning = u"A Direction mozgatási iránynál megadott érték szabálytalan!\r\n\r\n"
                                 u"Szabványos értékei:\r\n"
                                 u"Left -> jobbról balra ;\r\n"
                                 u"Right -> balról jobbra ;\r\n"
                                 u"Up -> lentről felfelé ;\r\n"
                                 u"Down -> fentről lefelé\r\n\r\n"
                                 u"Az értéket a \"Mozgatás\" listában a legalsó helyre tettem!"_s;
const QString BehaviorWarning = u"A Behavior mozgatási stílusnál megadott érték szabálytalan!\r\n\r\n"
                                u"Szabványos értékei:\r\n"
                                u"Slide -> beúszás;\r\n"
                                u"Scroll -> ismétlődő;\r\n"
                                u"Alternate -> irányt váltó\r\n\r\n"
                                u"Az értéket az \"Animálás végén\"-listában a legalsó helyre tettem!"_s;
// The errors belong to the confirm and keep the dialog open. The rule page has separate texts for
// width and size, while the marquee page uses the one below for its number fields.
const QString WidthError = u"A megadott szélesség érték értvénytelen! Kérlek javítsd ki!"_s;
const QString SizeError = u"A megadott magasság érték értvénytelen! Kérlek javítsd ki!"_s;
const QString NumberError = u"A megadott tulajdonság-értékek között egy vagy több érvénytelen van!"_s;

// Five characters, so the tag under test starts at index 5 and a click at Before.size() + 1 lands
// inside it.
const QString Before = u"<p>\r\n"_s;
// It holds the moving text and the closing tag, so comparing with written + After also proves that
// post-editing changed only the opening tag.
const QString After = u"Hír</marquee>\r\n</p>\r\n"_s;

// Focus is granted only in an active window, so the helper waits for it. A failed QTRY_VERIFY
// returns from this helper only: the test is marked as failed, but the caller runs on.
void focus(QWidget *w)
{
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
}

// Replaces the old tag in `text` with `written`.
QString replaced(const QString &text, const QString &old, const QString &written)
{
    // Works on a copy and changes the first occurrence only, so `old` has to occur in the text.
    return QString(text).replace(text.indexOf(old), old.size(), written);
}

} // namespace

// Every test drives the real window through a TestEnv, which records the messages and supplies the
// answers. The pages belong to main.decor() and are shown in the window returned by main.beker().
// Controls are looked up by object name, so renaming one in a page breaks the tests that use it.
class TestRuleDialogs : public QObject
{
    Q_OBJECT

private slots:
    void postEditRule_data();
    void postEditRule();
    void newRuleChecks_data();
    void newRuleChecks();
    void ruleColourList_data();
    void ruleColourList();
    void foreignItemsLifetime();
    void postEditMarquee_data();
    void postEditMarquee();
    void newMarquee();
    void marqueeChecks();
    void blink_data();
    void blink();
    void staleRemainderNotCarried();
    void comment_data();
    void comment();
};

// The columns from width to colour describe what the page must show after reading the tag. The
// test does not fetch them; QTEST looks them up by name.
void TestRuleDialogs::postEditRule_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("warnings");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("shade3d");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("written"); // confirmed without changes

    // "50%" is split into the number and the percent button. The blank alignment item means that
    // the tag had no Align, so none is written. class=x is not known to the page and returns
    // unchanged behind the attributes the page writes itself.
    QTest::newRow("percent width, noshade, remainder kept")
        << u"<hr width=\"50%\" size=2 noshade class=x>"_s << true << QStringList() << u"50"_s << true
        << u"2"_s << false << u" "_s << u"Nincs"_s << u"<HR Size=\"2\" Width=\"50%\" NOSHADE class=x>"_s;
    // "middle" is not among the standard values, so it brings one warning and is written back
    // exactly as it was read.
    QTest::newRow("foreign alignment warned and kept")
        << u"<hr align=middle>"_s << true << QStringList{AlignWarning} << QString() << false << QString()
        << true << u"middle"_s << u"Nincs"_s << u"<HR Align=\"middle\">"_s;
    // The same tag with the warnings switched off: the value is still kept, only the message is
    // missing.
    QTest::newRow("foreign alignment, warnings off")
        << u"<hr align=middle>"_s << false << QStringList() << QString() << false << QString() << true
        << u"middle"_s << u"Nincs"_s << u"<HR Align=\"middle\">"_s;
    // A known value is normalised through the list: "right" selects "Jobbra" and is written as
    // "Right". The colour name stays a name, and a width without a percent sign stays in pixels.
    QTest::newRow("colour name and pixels")
        << u"<HR ALIGN=right WIDTH=300 COLOR=red>"_s << true << QStringList() << u"300"_s << false
        << QString() << true << u"Jobbra"_s << u"red"_s
        << u"<HR Align=\"Right\" Width=\"300\" Color=\"red\">"_s;
}

// Opens the page by a double click on the tag, checks what was read, then confirms without
// touching a field, so each difference in the document comes from how the page rewrites a tag.
void TestRuleDialogs::postEditRule()
{
    QFETCH(QString, tag);
    QFETCH(bool, warnings);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    // The option has to be set before the double click, because the warnings are given while the
    // tag is read.
    main.settings().setOption(Option::Warnings, warnings ? 1 : 0);
    const QString text = Before + tag + u"\r\n</p>\r\n"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    doubleClick(doc, Before.size() + 1);

    TfBeker &beker = main.beker();
    RulePage *page = &main.decor().rulePage();
    QVERIFY(beker.isVisible());
    QCOMPARE(beker.currentPage(), page);
    QCOMPARE(beker.windowTitle(), u"Vonal tulajdonságainak módosítása"_s);
    QCOMPARE(beker.helpNumber(), 11);
    // The double click selects the whole tag, and this selection is what the confirm replaces.
    QCOMPARE(doc->selectedText(), tag);
    // Taking the texts empties the message list, so the last check of the test sees only what the
    // confirm itself raises.
    QCOMPARE(env.ui.takeTexts(), messages);
    QTEST(findControl<QLineEdit>(page, "eViz")->text(), "width");
    QTEST(findControl<QRadioButton>(page, "rViz2")->isChecked(), "percent");
    QTEST(findControl<QLineEdit>(page, "eMag")->text(), "size");
    QTEST(findControl<QCheckBox>(page, "c3Dvonal")->isChecked(), "shade3d");
    QTEST(findControl<QComboBox>(page, "cIgazit")->currentText(), "align");
    QTEST(findControl<QComboBox>(page, "cVonalSzin")->currentText(), "colour");
    // The focus may arrive only after the window has been activated, so it is waited for and not
    // compared at once.
    QTRY_VERIFY(findControl<QLineEdit>(page, "eViz")->hasFocus());

    QTest::keyClick(findControl<QLineEdit>(page, "eViz"), Qt::Key_Return);
    QVERIFY(!beker.isVisible());
    QCOMPARE(env.text(doc), replaced(text, tag, written));
    QVERIFY(env.ui.messages.isEmpty());
}

// In the first three rows one field is wrong, and `focused` names the field that must get the
// focus. `written` is the result after that field alone is set to 10: width 0 with size 5 ends as
// Size="5" Width="10%".
void TestRuleDialogs::newRuleChecks_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<QString>("written"); // after the error, with the field corrected to 10

    QTest::newRow("width 0") << u"0"_s << u"5"_s << WidthError << QByteArray("eViz")
                             << u"<HR Align=\"Left\" Size=\"5\" Width=\"10%\">"_s;
    QTest::newRow("size 0") << u"100"_s << u"0"_s << SizeError << QByteArray("eMag")
                            << u"<HR Align=\"Left\" Size=\"10\" Width=\"100%\">"_s;
    QTest::newRow("size pasted with a unit") << u"100"_s << u"2px"_s << SizeError << QByteArray("eMag")
                                             << u"<HR Align=\"Left\" Size=\"10\" Width=\"100%\">"_s;
    // An empty width is not an error: the attribute is left out, and the first click already
    // inserts the tag.
    QTest::newRow("empty width: no Width")
        << QString() << u"5"_s << QString() << QByteArray() << u"<HR Align=\"Left\" Size=\"5\">"_s;
}

void TestRuleDialogs::newRuleChecks()
{
    QFETCH(QString, width);
    QFETCH(QString, size);
    QFETCH(QString, error);
    QFETCH(QByteArray, focused);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = u"a\r\nb"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    // In "a\r\nb" the two line end characters take indexes 1 and 2, so 3 is the start of the
    // second line, just before "b".
    doc->setSelectionStartIndex(3);
    env.trigger("Action29");
    RulePage *page = &main.decor().rulePage();
    QCOMPARE(main.beker().currentPage(), page);
    QCOMPARE(main.beker().windowTitle(), u"Vízszintes vonal beszúrása"_s);
    // A new rule starts with a real alignment, "Balra", unlike a tag read without Align, which
    // shows the blank item. That is why each new tag in these rows carries Align="Left".
    QCOMPARE(findControl<QComboBox>(page, "cIgazit")->currentText(), u"Balra"_s);
    QCOMPARE(findControl<QComboBox>(page, "cVonalSzin")->currentText(), u"Nincs"_s);
    findControl<QLineEdit>(page, "eViz")->setText(width);
    findControl<QLineEdit>(page, "eMag")->setText(size);
    auto *insert = findControl<QPushButton>(page, "Panel43");

    QTest::mouseClick(insert, Qt::LeftButton);
    // The first click must be refused with one error, an open window and an unchanged document.
    // Only then is the field corrected and the same button clicked again; in the row without an
    // error the first click has already closed the window.
    if (!error.isEmpty()) {
        QCOMPARE(env.ui.messages.size(), 1);
        QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
        QCOMPARE(env.ui.takeTexts(), QStringList{error});
        QVERIFY(main.beker().isVisible());
        QCOMPARE(env.text(doc), text);
        auto *field = findControl<QLineEdit>(page, focused.constData());
        QTRY_VERIFY(field->hasFocus());
        field->setText(u"10"_s);
        QTest::mouseClick(insert, Qt::LeftButton);
    }
    QVERIFY(!main.beker().isVisible());
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(env.text(doc), u"a\r\n"_s + written + u"b"_s);
    // The caret ends behind the new tag. For the row with the empty width the tag has 26
    // characters, so the caret stands at 3 + 26 = 29.
    QCOMPARE(doc->selectionStartIndex(), 3 + written.size());
}

// A cancelled colour dialog must fall back to what the list stood for before: "Nincs" on a fresh
// list, otherwise the colour read from the tag in its own spelling. A chosen colour replaces it as
// an upper case #RRGGBB code.
void TestRuleDialogs::ruleColourList_data()
{
    QTest::addColumn<QString>("old"); // empty: a new rule on a fresh list
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("colour"); // the list's current text afterwards
    QTest::addColumn<QString>("written");

    QTest::newRow("fresh list, cancelled: Nincs")
        << QString() << false << u"Nincs"_s << u"<HR Align=\"Left\" Size=\"5\" Width=\"100%\">"_s;
    QTest::newRow("fresh list, green chosen")
        << QString() << true << u"#00FF00"_s
        << u"<HR Align=\"Left\" Size=\"5\" Width=\"100%\" Color=\"#00FF00\">"_s;
    QTest::newRow("read code, cancelled")
        << u"<hr color=\"#ff0000\">"_s << false << u"#ff0000"_s << u"<HR Color=\"#ff0000\">"_s;
    // Cancelling must not turn a colour name into "#red".
    QTest::newRow("read name, cancelled")
        << u"<hr color=red>"_s << false << u"red"_s << u"<HR Color=\"red\">"_s;
    QTest::newRow("read name, green chosen")
        << u"<hr color=red>"_s << true << u"#00FF00"_s << u"<HR Color=\"#00FF00\">"_s;
}

// The same action serves both cases: with only a caret it inserts a new rule, with a tag selected
// it reads that tag and replaces it on confirm.
void TestRuleDialogs::ruleColourList()
{
    QFETCH(QString, old);
    QFETCH(bool, choose);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = old.isEmpty() ? u"x"_s : old;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    // With the caret at 0 the new tag goes in front of the "x", hence written + text at the end.
    // In the other case the tag is the whole document and `written` replaces all of it.
    if (old.isEmpty())
        doc->setSelectionStartIndex(0);
    else
        select(doc, 0, old.size());
    env.trigger("Action29");
    RulePage *page = &main.decor().rulePage();
    QVERIFY(main.beker().isVisible());
    auto *colours = findControl<QComboBox>(page, "cVonalSzin");

    // The user picks the second item with the keyboard; a read colour is picked again from "Nincs".
    focus(colours);
    // Going back to the first item makes the Down key a real change of item; a colour that was
    // read is already the current item and could not be picked again.
    colours->setCurrentIndex(0);
    // Queued before the key press, because the colour dialog is asked for while the key is
    // handled. An empty optional stands for a cancelled dialog.
    env.ui.colorAnswers.enqueue(choose ? std::optional<QColor>(QColor(0, 255, 0)) : std::nullopt);
    QTest::keyClick(colours, Qt::Key_Down);
    QTEST(colours->currentText(), "colour");
    // The queue is empty only if the key press really asked for a colour, so a list that ignored
    // the key cannot pass in the cancelled rows.
    QVERIFY(env.ui.colorAnswers.isEmpty());

    QTest::mouseClick(findControl<QPushButton>(page, "Panel43"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc), old.isEmpty() ? written + text : written);
}

// Foreign values are added to the lists as extra items. The item counts show how long they stay:
// in the rule's list beyond the closing of the dialog, in the two marquee lists only while the
// dialog is open.
void TestRuleDialogs::foreignItemsLifetime()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // The foreign values would otherwise bring warnings, which are not the subject here.
    main.settings().setOption(Option::Warnings, 0);
    const QString text = u"<hr align=middle>\r\n<marquee direction=sideways behavior=bounce>Hír</marquee>"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    auto *aligns = findControl<QComboBox>(&main.decor().rulePage(), "cIgazit");
    auto *directions = findControl<QComboBox>(&main.decor().marqueePage(), "cFenyirany");
    auto *behaviours = findControl<QComboBox>(&main.decor().marqueePage(), "cMozgas");

    doubleClick(doc, 1);
    // The five include "middle". The same number is expected at each later opening, since a second
    // reading must find the item and not add a sixth.
    QCOMPARE(aligns->count(), 5);
    QTest::keyClick(aligns, Qt::Key_Escape);
    QVERIFY(!main.beker().isVisible());
    // The next double click is meant for the main window, so the test waits until that is active
    // again after the dialog closes.
    QTRY_VERIFY(main.isActiveWindow());

    // The first line takes 19 characters with its line end, so "marquee" is found at 20 and the
    // click goes to 21, inside the tag name.
    doubleClick(doc, text.indexOf(u"marquee"_s) + 1);
    QVERIFY(main.beker().isVisible());
    // Five items of its own and "sideways" make six; the behaviour list goes from four to five
    // with "bounce". Both fall back once the dialog is closed.
    QCOMPARE(directions->count(), 6);
    QCOMPARE(directions->currentText(), u"sideways"_s);
    QCOMPARE(behaviours->count(), 5);
    QCOMPARE(behaviours->currentText(), u"bounce"_s);
    QTest::keyClick(directions, Qt::Key_Escape);
    QTRY_VERIFY(main.isActiveWindow());

    // The rule keeps its foreign alignment while the program runs; the marquee lists get their own
    // items back; a foreign value read twice stands in the list once.
    QCOMPARE(directions->count(), 5);
    QCOMPARE(behaviours->count(), 4);
    doubleClick(doc, 1);
    QCOMPARE(aligns->count(), 5);
    QCOMPARE(aligns->currentText(), u"middle"_s);
    QTest::keyClick(aligns, Qt::Key_Escape);
    QTRY_VERIFY(main.isActiveWindow());
    // At the end of the text there is no tag to read, so this is a new rule: "middle" is still in
    // the list, but the choice is back at "Balra".
    doc->setSelectionStartIndex(text.size());
    env.trigger("Action29");
    QCOMPARE(aligns->count(), 5);
    QCOMPARE(aligns->currentText(), u"Balra"_s);
}

// As with the rule, direction and behaviour are read by QTEST through their column names.
// `enabledFields` lists the number fields whose attribute occurs in the tag; the remaining ones
// must be closed.
void TestRuleDialogs::postEditMarquee_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("given"); // "Megadottak:" checked
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QStringList>("enabledFields");
    QTest::addColumn<QString>("written"); // confirmed without changes

    // The list names the movement by where it starts and ends, so "left" appears as "jobbról ->
    // balra" and is written back as "Left".
    QTest::newRow("left, amount 3") << u"<marquee direction=left scrollamount=3>"_s << QStringList() << true
                                    << u"jobbról -> balra"_s << u" "_s << QStringList{u"eSeb"_s}
                                    << u"<Marquee Direction=\"Left\" Scrollamount=\"3\">"_s;
    // Taking direction out of the tag leaves "id=m " with its space. This remainder goes behind
    // the written attributes although it came first in the old tag, hence the space before the
    // closing bracket.
    QTest::newRow("foreign direction, remainder kept")
        << u"<marquee id=m direction=sideways>"_s << QStringList{DirectionWarning} << true << u"sideways"_s
        << u" "_s << QStringList() << u"<Marquee Direction=\"sideways\" id=m >"_s;
    // Width keeps its percent sign and Height stays a plain number, so the unit survives the way
    // through the page. Only the behaviour is irregular, and it brings a single warning.
    QTest::newRow("foreign behaviour, sizes with units")
        << u"<MARQUEE BEHAVIOR=bounce WIDTH=\"50%\" HEIGHT=20>"_s << QStringList{BehaviorWarning} << true
        << u" "_s << u"bounce"_s << QStringList{u"eSzel"_s, u"eMagassag"_s}
        << u"<Marquee Behavior=\"bounce\" Width=\"50%\" Height=\"20\">"_s;
    QTest::newRow("no attributes") << u"<marquee>"_s << QStringList() << false << u" "_s << u" "_s
                                   << QStringList() << u"<Marquee>"_s;
}

// Checks the page right after the double click, then confirms it unchanged. Warnings are expected
// although the option is not set here, so the test relies on their being on in a fresh TestEnv.
void TestRuleDialogs::postEditMarquee()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, messages);
    QFETCH(bool, given);
    QFETCH(QStringList, enabledFields);
    QFETCH(QString, written);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = Before + tag + After;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    doubleClick(doc, Before.size() + 2);

    MarqueePage *page = &main.decor().marqueePage();
    QCOMPARE(main.beker().currentPage(), page);
    QCOMPARE(main.beker().windowTitle(), u"Fényreklám tulajdonságainak megváltoztatása"_s);
    QCOMPARE(main.beker().helpNumber(), 9);
    QCOMPARE(doc->selectedText(), tag);
    QCOMPARE(env.ui.takeTexts(), messages);
    // The button for given attributes is chosen when the tag has at least one that the page knows;
    // a bare tag selects "Nincs".
    QCOMPARE(findControl<QRadioButton>(page, "rFenyRekMegadott")->isChecked(), given);
    QCOMPARE(findControl<QRadioButton>(page, "rFenyRekNincs")->isChecked(), !given);
    QTEST(findControl<QComboBox>(page, "cFenyirany")->currentText(), "direction");
    QTEST(findControl<QComboBox>(page, "cMozgas")->currentText(), "behaviour");
    // The lists and check boxes are open either way; a field only with its box.
    QVERIFY(findControl<QComboBox>(page, "cFenyirany")->isEnabled());
    QVERIFY(findControl<QCheckBox>(page, "cFenyReklamSeb")->isEnabled());
    for (const char *name : {"eLeptek", "eSeb", "eSzel", "eMagassag"})
        QCOMPARE(findControl<QLineEdit>(page, name)->isEnabled(),
                 enabledFields.contains(QLatin1String(name)));
    // The moving text can be entered only for a new marquee. Here it already stands between the
    // tags in the document, so the field stays closed and empty.
    auto *moving = findControl<QLineEdit>(page, "eFenyUjsag");
    QVERIFY(!moving->isEnabled());
    QVERIFY(moving->text().isEmpty());
    QTRY_VERIFY(findControl<QComboBox>(page, "cFenyirany")->hasFocus());

    QTest::mouseClick(findControl<QPushButton>(page, "Panel8"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    // The text between the tags is not touched.
    QCOMPARE(env.text(doc), Before + written + After);
    QVERIFY(env.ui.messages.isEmpty());
}

// Opens the page twice in the same window: first with a selection and no attributes, then at the
// caret with attributes filled in. The second pass also shows that the text field starts empty
// again.
void TestRuleDialogs::newMarquee()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = u"Hír\r\nkettő"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    select(doc, 0, text.size());
    env.trigger("Action20");
    MarqueePage *page = &main.decor().marqueePage();
    QCOMPARE(main.beker().windowTitle(), u"Fényreklám Internet Explorer böngészőben"_s);
    auto *moving = findControl<QLineEdit>(page, "eFenyUjsag");
    QVERIFY(moving->isEnabled());
    QTRY_VERIFY(moving->hasFocus());
    // For a new marquee "Nincs" closes the lists and check boxes, while in post-editing they stay
    // open under either choice.
    QVERIFY(findControl<QRadioButton>(page, "rFenyRekNincs")->isChecked());
    QVERIFY(!findControl<QComboBox>(page, "cFenyirany")->isEnabled());
    QVERIFY(!findControl<QCheckBox>(page, "cFenyReklamSeb")->isEnabled());

    // Without attributes the selection, line break and all, goes between the tags.
    QTest::mouseClick(findControl<QPushButton>(page, "Panel8"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QCOMPARE(env.text(doc), u"<Marquee>"_s + text + u"</Marquee>"_s);
    QTRY_VERIFY(main.isActiveWindow());

    // The example: "Hír" moving left, restarting, amount 6, width 80 %.
    doc->setSelectionStartIndex(0);
    env.trigger("Action20");
    QVERIFY(moving->text().isEmpty());
    moving->setText(u"Hír"_s);
    QTest::mouseClick(findControl<QRadioButton>(page, "rFenyRekMegadott"), Qt::LeftButton);
    QVERIFY(findControl<QComboBox>(page, "cFenyirany")->isEnabled());
    // Only the behaviour is chosen here. Direction="Left" in the expected tag comes from the
    // direction list as it stands when the attributes are switched on.
    findControl<QComboBox>(page, "cMozgas")->setCurrentIndex(1);
    auto *amountBox = findControl<QCheckBox>(page, "cFenyReklamSeb");
    auto *amount = findControl<QLineEdit>(page, "eSeb");
    // A number field opens only with its own check box, even after the attributes have been
    // switched on.
    QVERIFY(!amount->isEnabled());
    QTest::mouseClick(amountBox, Qt::LeftButton);
    QVERIFY(amount->isEnabled());
    amount->setText(u"6"_s);
    QTest::mouseClick(findControl<QCheckBox>(page, "cFenyreklamSzel"), Qt::LeftButton);
    // The width's unit buttons open together with its check box. None of them is clicked, so the
    // 80 is written as "80%", the page's preset unit.
    QVERIFY(findControl<QRadioButton>(page, "rP1")->isEnabled());
    findControl<QLineEdit>(page, "eSzel")->setText(u"80"_s);
    QTest::keyClick(moving, Qt::Key_Return);
    QVERIFY(!main.beker().isVisible());
    // Only the beginning is compared, because the marquee from the first pass still follows in the
    // document.
    QVERIFY(env.text(doc).startsWith(
        u"<Marquee Direction=\"Left\" Behavior=\"Scroll\" Scrollamount=\"6\" Width=\"80%\">Hír</Marquee>"_s));
}

// The steps build on one open dialog: no text, then a bad number, then the same bad number under
// "Nincs". Their order matters, as the last step needs the "1a" left in the field by the one
// before.
void TestRuleDialogs::marqueeChecks()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(u"x"_s);
    QVERIFY(doc);
    env.trigger("Action20");
    MarqueePage *page = &main.decor().marqueePage();
    auto *insert = findControl<QPushButton>(page, "Panel8");

    // Nothing happens while the new marquee has no text.
    QTest::mouseClick(insert, Qt::LeftButton);
    QVERIFY(main.beker().isVisible());
    QVERIFY(env.ui.messages.isEmpty());

    // A pasted value that is not a number keeps the window open.
    findControl<QLineEdit>(page, "eFenyUjsag")->setText(u"Hír"_s);
    QTest::mouseClick(findControl<QRadioButton>(page, "rFenyRekMegadott"), Qt::LeftButton);
    QTest::mouseClick(findControl<QCheckBox>(page, "cFenyreklamLeptek"), Qt::LeftButton);
    findControl<QLineEdit>(page, "eLeptek")->setText(u"1a"_s);
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.takeTexts(), QStringList{NumberError});
    QVERIFY(main.beker().isVisible());
    // A refused confirm must not have written part of the tag, so the document is still the single
    // "x".
    QCOMPARE(env.text(doc), u"x"_s);

    // Under "Nincs" the number is not written, so it does not stop the confirm.
    QTest::mouseClick(findControl<QRadioButton>(page, "rFenyRekNincs"), Qt::LeftButton);
    QTest::mouseClick(insert, Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    // The caret was at the start of the document, so the marquee stands before the "x".
    QCOMPARE(env.text(doc), u"<Marquee>Hír</Marquee>x"_s);
}

// `caretBack` is how far the caret stands before the end of the inserted text. It is 8 for the
// empty case, the length of "</Blink>", so that typing continues between the tags.
void TestRuleDialogs::blink_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("caretBack");

    QTest::newRow("selection: at once") << u"Hi"_s << QString() << false << u"<Blink>Hi</Blink>"_s << 0;
    QTest::newRow("typed text") << QString() << u"Hi"_s << true << u"<Blink>Hi</Blink>"_s << 0;
    QTest::newRow("empty: caret between the tags")
        << QString() << QString() << true << u"<Blink></Blink>"_s << 8;
}

void TestRuleDialogs::blink()
{
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    QFETCH(QString, inserted);
    QFETCH(int, caretBack);

    TestEnv env;
    TfrmMain &main = env.start();
    // Without a selection the text is "a  b" with two spaces, and index 2 lies between them.
    const QString text = u"a "_s + selected + u" b"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    select(doc, 2, selected.size());
    env.trigger("Action19");
    // With a selection there is nothing to ask, so the tag is made at once and the window must not
    // appear.
    QCOMPARE(main.beker().isVisible(), shown);
    if (shown) {
        QCOMPARE(main.beker().windowTitle(), u"Villogó szöveg Netscape böngészőben"_s);
        QCOMPARE(main.beker().helpNumber(), 8);
        auto *field = findControl<QLineEdit>(&main.decor().blinkPage(), "eVillog");
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!main.beker().isVisible());
    }
    QCOMPARE(env.text(doc), u"a "_s + inserted + u" b"_s);
    // For the empty tag this is 2 + 15 - 8 = 9, right behind "<Blink>"; for "Hi" it is 2 + 17 =
    // 19, behind the closing tag.
    QCOMPARE(doc->selectionStartIndex(), 2 + inserted.size() - caretBack);
    QVERIFY(env.ui.messages.isEmpty());
}

void TestRuleDialogs::staleRemainderNotCarried()
{
    // A cancelled post-editing leaves the old tag's unknown attributes behind; a new tag made at once
    // must not pick them up.
    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = u"<hr class=x>Hi"_s;
    Document *doc = env.openActive(text);
    QVERIFY(doc);
    doubleClick(doc, 1);
    QVERIFY(main.beker().isVisible());
    // This button cancels the rule page, so the tag stays in the document as it was while its
    // attributes have already been read.
    QTest::mouseClick(findControl<QPushButton>(&main.decor().rulePage(), "Panel17"), Qt::LeftButton);
    QVERIFY(!main.beker().isVisible());
    QTRY_VERIFY(main.isActiveWindow());

    // The old tag takes 12 characters, so the selection is exactly "Hi". With a selection the
    // blink command works without its dialog, which leaves no opening of a page in between to
    // clear the remainder.
    select(doc, 12, 2);
    env.trigger("Action19");
    QCOMPARE(env.text(doc), u"<hr class=x><Blink>Hi</Blink>"_s);
}

// The file name decides the kind of document. HTML and XML behave alike, while in CSS neither a
// selection nor a bare caret may lead to a window or a change. For an empty comment `caretBack` is
// 3, the length of "-->".
void TestRuleDialogs::comment_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("lines"); // typed into the memo, Down between them
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("inserted"); // empty: nothing happens
    QTest::addColumn<int>("caretBack");

    QTest::newRow("selection wrapped at once")
        << u"a.html"_s << u"abc"_s << QStringList() << false << u"<!--abc-->"_s << 0;
    // The memo's lines are joined with \r\n in the document, without a line break after the last
    // one.
    QTest::newRow("two lines") << u"a.html"_s << QString() << QStringList{u"egy"_s, u"kettő"_s} << true
                               << u"<!--egy\r\nkettő-->"_s << 0;
    QTest::newRow("empty memo: caret inside")
        << u"a.html"_s << QString() << QStringList() << true << u"<!---->"_s << 3;
    QTest::newRow("XML, selection") << u"a.xml"_s << u"abc"_s << QStringList() << false << u"<!--abc-->"_s
                                    << 0;
    QTest::newRow("XML without selection: at the caret")
        << u"a.xml"_s << QString() << QStringList{u"x"_s} << true << u"<!--x-->"_s << 0;
    QTest::newRow("XML, empty memo") << u"a.xml"_s << QString() << QStringList() << true << u"<!---->"_s << 3;
    QTest::newRow("CSS: nothing") << u"a.css"_s << QString() << QStringList() << false << QString() << 0;
    QTest::newRow("CSS with a selection: nothing")
        << u"a.css"_s << u"abc"_s << QStringList() << false << QString() << 0;
}

void TestRuleDialogs::comment()
{
    QFETCH(QString, file);
    QFETCH(QString, selected);
    QFETCH(QStringList, lines);
    QFETCH(bool, shown);
    QFETCH(QString, inserted);
    QFETCH(int, caretBack);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString text = u"a "_s + selected + u" b"_s;
    Document *doc = env.openActive(text, file);
    QVERIFY(doc);
    // With nothing selected the length is 0 and this only places the caret between the two spaces.
    select(doc, 2, selected.size());
    // The command itself: in XML and CSS documents the HTML-only action is not offered by the menus.
    main.decor().insertComment();
    QCOMPARE(main.beker().isVisible(), shown);
    if (shown) {
        QCOMPARE(main.beker().windowTitle(), u"Megjegyzés beszúrása a kódba"_s);
        QCOMPARE(main.beker().helpNumber(), 10);
        auto *memo = findControl<QPlainTextEdit>(&main.decor().commentPage(), "mMegj");
        QTRY_VERIFY(memo->hasFocus());
        // An earlier comment must not be offered again, and the lines added below need an empty
        // memo to give the expected text.
        QVERIFY(memo->toPlainText().isEmpty());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Enter confirms; Down on the last line opens a new one.
            if (i > 0) QTest::keyClick(memo, Qt::Key_Down);
            // The text is put in directly because QTest::keyClicks takes Latin-1 only, and the "ő"
            // in the second line is outside it.
            memo->insertPlainText(lines.at(i));
        }
        QTest::keyClick(memo, Qt::Key_Return);
        QVERIFY(!main.beker().isVisible());
    }
    // The CSS rows end here: an unchanged document is the whole expectation, and there is no
    // inserted text from which a caret position could be worked out.
    if (inserted.isEmpty()) {
        QCOMPARE(env.text(doc), text);
        return;
    }
    QCOMPARE(env.text(doc), u"a "_s + inserted + u" b"_s);
    // For the empty comment this is 2 + 7 - 3 = 6, right behind "<!--".
    QCOMPARE(doc->selectionStartIndex(), 2 + inserted.size() - caretBack);
}

QTEST_MAIN(TestRuleDialogs)
#include "tst_ruledialogs.moc"
