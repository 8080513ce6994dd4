// Every command that edits the document makes the test view give way before its edit lands, because
// each gets its editor from the one place that announces the edit: a table over the editing actions of
// the registry, and the actions that leave the document alone and so keep the view.

#include "actionregistry.h"
#include "document.h"
#include "documenttabs.h"
#include "testenv.h"
#include "testview.h"
#include "tfbeker.h"
#include "websitecommands.h"
#include "websitelisting.h"

#include <QApplication>
#include <QClipboard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <iterator>
#include <memory>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

const int LoadWait = 60000; // the first page also starts the browser engine
const QString Page = u"<html><body>szöveg</body></html>\r\n"_s;
const qint64 Caret = 12; // before "szöveg"

// The actions that edit the current document, or open the dialog or window whose result goes into it.
const char *const EditingIds[] = {
    "aVissza",       "aMegis",        "aKivag",      "aMasol",         "aBeilleszt", "aMindKijeloli",
    "Action2",       "Action3",       "Action10",    "Action11",       "aEnter",     "aSzokoz",
    "aBalra",        "aKozepre",      "aKozepre2",   "aJobbra",        "aFelkover",  "aDolt",
    "aAlahuzott",    "aAthuzott",     "aCimsor",     "aFNagyobb",      "aFKisebb",   "Action12",
    "Action13",      "Action14",      "Action15",    "Action16",       "Action17",   "aNF1",
    "aNF2",          "aNF3",          "aNF4",        "aNF5",           "aNF6",       "aKF1",
    "aKF2",          "aKF3",          "aKF4",        "aKF5",           "aKF6",       "aDatum",
    "aEkezetAtiras", "aJavaScriptek", "aKeres",      "aTovabbKereses", "aCsere",     "aUgras",
    "aNyomtatas",    "Action22",      "aSzin",       "Action29",       "Action20",   "Action19",
    "Action28",      "Action18",      "aHivatkozas", "aEmail",         "aLetoltes",  "Action23",
    "Action33",      "Action46",
};
// Whole families of the registry: every special character and every date form inserts.
const char *const EditingCategories[] = {"Különleges karakterek", "Dátumok"};
// Actions that only show something beside the document or act outside it.
const char *const KeepingIds[] = {"aTippek",  "aAutoBeszuras", "aUjWebhely",
                                  "aWTunder", "Action34",      "aFuttat"};
// Cut and copy need a selection (any other action would take the selection as its input).
const QSet<QString> NeedSelection = {u"aKivag"_s, u"aMasol"_s};
// The wizards list the websites before they show: the listing is waited for.
const QSet<QString> ListWebsites = {u"Action46"_s, u"aWTunder"_s};

} // namespace

class TestEditTarget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void actionSwitchesTheViewOffBeforeItsEdit_data();
    void actionSwitchesTheViewOffBeforeItsEdit();

private:
    void switchViewOn();
    void switchViewOff();
    void closeWindowsBesideTheMain();

    std::unique_ptr<TestEnv> m_env;
    Document *m_doc = nullptr;
    bool m_editedWhileShowing = false;
};

void TestEditTarget::initTestCase()
{
    // One window for every row: the browser engine starts once.
    m_env = std::make_unique<TestEnv>();
    m_env->start();
    m_doc = m_env->openActive(Page, u"a.html"_s);
    QVERIFY(m_doc);
    connect(m_doc, &QsciScintilla::textChanged, this, [this] {
        if (m_env->main().testView().isShowing(m_doc)) m_editedWhileShowing = true;
    });
}

void TestEditTarget::cleanupTestCase()
{
    if (m_doc) m_doc->setModified(false);
    m_env.reset();
}

void TestEditTarget::switchViewOn()
{
    TestView &view = m_env->main().testView();
    QTRY_VERIFY_WITH_TIMEOUT(m_env->enabled("aTeszt"), LoadWait);
    m_env->trigger("aTeszt");
    QVERIFY(view.isShowing(m_doc));
    // F9 comes back once the page has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(m_env->enabled("aTeszt"), LoadWait);
    QVERIFY(view.isShowing(m_doc));
    QVERIFY(m_doc->isHidden());
}

void TestEditTarget::switchViewOff()
{
    if (!m_env->main().testView().isShowing(m_doc)) return;
    QTRY_VERIFY_WITH_TIMEOUT(m_env->enabled("aTeszt"), LoadWait);
    m_env->trigger("aTeszt");
    QVERIFY(!m_env->main().testView().isShowing(m_doc));
}

void TestEditTarget::closeWindowsBesideTheMain()
{
    m_env->main().beker().closeDialog();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &m_env->main() && w->isVisible() && w->isWindow()) w->hide();
}

void TestEditTarget::actionSwitchesTheViewOffBeforeItsEdit_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("edits");
    QSet<QString> ids;
    for (const char *id : EditingIds)
        ids.insert(QString::fromLatin1(id));
    for (const QAction *a : m_env->main().actions().all())
        for (const char *category : EditingCategories)
            if (m_env->main().actions().category(a) == QString::fromUtf8(category))
                ids.insert(a->objectName());
    QStringList sorted = ids.values();
    sorted.sort();
    QVERIFY2(sorted.size() > int(std::size(EditingIds)), "the families are missing from the registry");
    for (const QString &id : std::as_const(sorted)) {
        QVERIFY2(m_env->main().actions().find(id), qPrintable(id));
        QTest::newRow(qPrintable(id)) << id << true;
    }
    for (const char *id : KeepingIds) {
        QVERIFY2(m_env->main().actions().find(QString::fromLatin1(id)), id);
        QTest::newRow(id) << QString::fromLatin1(id) << false;
    }
}

void TestEditTarget::actionSwitchesTheViewOffBeforeItsEdit()
{
    QFETCH(QString, id);
    QFETCH(bool, edits);
    TfrmMain &main = m_env->main();
    TestView &view = main.testView();
    QCOMPARE(main.tabs().currentDocument(), m_doc);

    // Every editing action available: undo and redo, a selection for cut and copy, text to paste.
    switchViewOff();
    m_doc->setText(Page);
    m_doc->setSelectionStartIndex(Caret);
    m_doc->insert(u"y"_s);
    m_doc->insert(u"x"_s);
    m_doc->undo();
    if (NeedSelection.contains(id)) select(m_doc, Caret, 6);
    QApplication::clipboard()->setText(u"vágólap"_s);
    main.tabs().change();
    // The colour chooser and the download dialog's file choice come up at once: cancelled.
    if (id == u"aSzin"_s) m_env->ui.colorAnswers << std::nullopt;
    if (id == u"aLetoltes"_s) m_env->ui.fileAnswers << FileDialogAnswer{};
    switchViewOn();

    QSignalSpy listed(&main.websites().listing(), &WebsiteListing::finished);
    m_editedWhileShowing = false;
    QVERIFY2(m_env->enabled(id.toLatin1().constData()), "the action is available");
    m_env->trigger(id.toLatin1().constData());
    if (edits) {
        QVERIFY(!view.isShowing(m_doc));
        QVERIFY(m_doc->isVisible());
        QVERIFY(!m_editedWhileShowing);
    } else {
        QVERIFY(view.isShowing(m_doc));
        QVERIFY(m_doc->isHidden());
    }

    if (ListWebsites.contains(id)) QTRY_COMPARE(listed.count(), 1);
    closeWindowsBesideTheMain();
    m_env->ui.verifyAllAnswered();
    m_env->ui.takeTexts();
    QVERIFY(!m_editedWhileShowing);
}

QTEST_MAIN(TestEditTarget)
#include "tst_edittarget.moc"
