// The keys the dialog window handles for every page, in the real main window: Enter confirms the shown
// page wherever the focus is, also on one of the page's other buttons (which must not run), and Escape
// cancels without running the focused button.

#include "document.h"
#include "findcontrol.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// One anchor for the jump page, a body tag for the body page; the other pages insert at the caret.
const QString Text = u"<HTML>\r\n<BODY>\r\n<A Name=\"top\"></A>\r\n</BODY>\r\n</HTML>\r\n"_s;
// The opener of the body page: a double click on the tag's name.
const QByteArray PostEditBody = "body";

using Edits = QList<QPair<QByteArray, QString>>;

struct Scenario
{
    QByteArray opener;   // an action id, or PostEditBody
    QByteArray confirm;  // the page's confirm button
    Edits edits;         // what makes the page's input valid
    QString browsedFile; // the file the page's opening browse gets (user folder); empty: none
};

// What a run left behind: the document, the window and everything the user was asked or shown.
struct Outcome
{
    QString text;
    qint64 caret = -1;
    bool selection = false;
    bool shown = false;
    QStringList messages;
    QList<QUrl> openedUrls;
    qsizetype fileRequests = 0;

    bool operator==(const Outcome &) const = default;
};

char *toString(const Outcome &o)
{
    QStringList urls;
    for (const QUrl &url : o.openedUrls)
        urls << url.toString();
    return QTest::toString(u"text «%1», caret %2, selection %3, shown %4, messages [%5], urls [%6], "
                           "file requests %7"_s.arg(o.text)
                               .arg(o.caret)
                               .arg(o.selection)
                               .arg(o.shown)
                               .arg(o.messages.join(u" | "_s), urls.join(u' '))
                               .arg(o.fileRequests));
}

void setValue(QWidget *w, const QString &value)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(value);
    else if (auto *box = qobject_cast<QComboBox *>(w))
        box->setCurrentText(value);
    else if (auto *tabs = qobject_cast<QTabWidget *>(w))
        tabs->setCurrentIndex(value.toInt());
    else
        QTest::qFail(qPrintable(u"cannot set a %1"_s.arg(QLatin1String(w->metaObject()->className()))),
                     __FILE__, __LINE__);
}

// Opens the scenario's page on Text in a fresh main window, makes its input valid, then runs `act` on
// the shown page.
Outcome run(const Scenario &s, const std::function<void(BekerPage *)> &act)
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(Text);
    if (!doc) {
        QTest::qFail("document not opened", __FILE__, __LINE__);
        return {};
    }
    if (!s.browsedFile.isEmpty()) {
        TestEnv::writeFile(env.userPath(s.browsedFile), "PK");
        env.ui.fileAnswers.enqueue({{env.userPath(s.browsedFile)}, 1});
    }
    if (s.opener == PostEditBody)
        doubleClick(doc, Text.indexOf(u"<BODY"_s) + 2);
    else
        env.trigger(s.opener.constData());
    BekerPage *page = main.beker().currentPage();
    if (!page) {
        QTest::qFail(qPrintable(u"no page shown by %1"_s.arg(QLatin1String(s.opener))), __FILE__, __LINE__);
        return {};
    }
    for (const auto &[name, value] : s.edits) {
        setValue(findControl<QWidget>(page, name), value);
    }
    act(page);

    Outcome o;
    o.text = doc->text();
    o.caret = doc->selectionStartIndex();
    o.selection = doc->hasSelectedText();
    o.shown = main.beker().isVisible();
    o.messages = env.ui.takeTexts();
    o.openedUrls = env.ui.openedUrls;
    o.fileRequests = env.ui.fileRequests.size();
    return o;
}

QPushButton *button(BekerPage *page, const QByteArray &name,
                    const std::source_location &where = std::source_location::current())
{
    return findControl<QPushButton>(page, name, where);
}

// Puts the keyboard focus on a button of the page, as Tab would.
QPushButton *focusButton(BekerPage *page, const QByteArray &name)
{
    QPushButton *b = button(page, name);
    b->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([b] { return b->hasFocus(); }))
        QTest::qFail(qPrintable(u"button %1 got no focus"_s.arg(QLatin1String(name))), __FILE__, __LINE__);
    return b;
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterOnButtonConfirms_data() { pagesAndButtons(); }
    void enterOnButtonConfirms();
    void escapeOnButtonCancels_data() { pagesAndButtons(); }
    void escapeOnButtonCancels();

private:
    // Every page with each of its buttons other than the confirm button.
    static void pagesAndButtons();
};

void TestDialogKeys::pagesAndButtons()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("confirm");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("browsedFile");
    QTest::addColumn<QByteArray>("focused"); // a button other than the confirm button

    struct Page
    {
        const char *name;
        Scenario scenario;
        QList<QByteArray> buttons;
    };
    const Page pages[] = {
        {"pFont", {"Action22", "Panel16", {}, {}}, {"BitBtn7", "Panel17"}},
        {"pKepBeker",
         {"Action18", "Panel4", {{"pLapok", u"1"_s}, {"cIntKep", u"www.example.org/a.gif"_s}}, {}},
         {"Panel52", "Panel47", "Panel5"}},
        {"pHivatkozas",
         {"aHivatkozas", "Panel1", {{"eLinkCim", u"http://www.example.org/"_s}}, {}},
         {"BitBtn11", "BitBtn12", "BitBtn8", "Panel17"}},
        {"pLetoltes", {"aLetoltes", "Panel19", {}, u"a.zip"_s}, {"bLetoltesMegnyit", "BitBtn10", "Panel17"}},
        {"pEmail", {"aEmail", "Panel21", {{"eEmailCim", u"info@example.org"_s}}, {}}, {"Panel17"}},
        {"pHorgony", {"Action23", "Panel3", {{"eHorgony", u"uj"_s}}, {}}, {"Panel17"}},
        {"pHorUgras", {"Action33", "Panel29", {}, {}}, {"Panel17"}},
        {"pVonal", {"Action29", "Panel43", {}, {}}, {"Panel17"}},
        {"pFenyUjsag", {"Action20", "Panel8", {{"eFenyUjsag", u"Hír"_s}}, {}}, {"Panel17"}},
        {"pVillog", {"Action19", "Panel23", {{"eVillog", u"Hír"_s}}, {}}, {"Panel17"}},
        {"pMegjegyzes", {"Action28", "Panel34", {{"mMegj", u"Jegyzet"_s}}, {}}, {"Panel17"}},
        {"pTunder body",
         {PostEditBody, "pBodyModosit", {{"eBalMargo", u"10"_s}}, {}},
         {"pBodyTeszt", "BitBtn1", "BitBtn6", "Panel13"}},
    };
    for (const Page &p : pages)
        for (const QByteArray &b : p.buttons)
            QTest::addRow("%s, %s", p.name, b.constData())
                << p.scenario.opener << p.scenario.confirm << p.scenario.edits << p.scenario.browsedFile << b;
}

void TestDialogKeys::enterOnButtonConfirms()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, confirm);
    QFETCH(Edits, edits);
    QFETCH(QString, browsedFile);
    QFETCH(QByteArray, focused);
    const Scenario s{opener, confirm, edits, browsedFile};

    const Outcome clicked =
        run(s, [&](BekerPage *page) { QTest::mouseClick(button(page, confirm), Qt::LeftButton); });
    // The scenario is a valid confirm that writes something.
    QVERIFY(!clicked.shown);
    QVERIFY(clicked.text != Text);

    const Outcome entered = run(s, [&](BekerPage *page) {
        QPushButton *b = focusButton(page, focused);
        QTest::keyClick(b, Qt::Key_Return);
    });
    QCOMPARE(entered, clicked);
}

void TestDialogKeys::escapeOnButtonCancels()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, confirm);
    QFETCH(Edits, edits);
    QFETCH(QString, browsedFile);
    QFETCH(QByteArray, focused);
    const Scenario s{opener, confirm, edits, browsedFile};

    const Outcome escaped = run(s, [&](BekerPage *page) {
        QPushButton *b = focusButton(page, focused);
        QTest::keyClick(b, Qt::Key_Escape);
    });
    QVERIFY(!escaped.shown);
    QCOMPARE(escaped.text, Text);
    // The post-edited tag was selected; cancelling drops the selection.
    QVERIFY(!escaped.selection);
    QVERIFY(escaped.messages.isEmpty());
    QVERIFY(escaped.openedUrls.isEmpty());
    QCOMPARE(escaped.fileRequests, browsedFile.isEmpty() ? 0 : 1);
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
