// The help tabs with the real browser module: one tab per page, tier 1 while one is active, closing and
// exiting with one open, the missing-file questions, F1 of the dialogs at their anchors in the page the
// program ships, the default pages written into the data folder, and the about box.

#include "aboutbox.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "helpcommands.h"
#include "helppages.h"
#include "listfile.h"
#include "pagescript.h"
#include "previewinterface.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>

using namespace pelvo;

namespace {

const int LoadWait = 60000; // the first page also starts the browser engine

QString helpPath(TestEnv &env, HelpPage page)
{
    return helpPagePath(env.dataFolder(), page);
}

QStringList captions(TfrmMain &main)
{
    QStringList list;
    for (int i = 0; i < main.tabs().count(); ++i)
        list << main.tabs().captionAt(i);
    return list;
}

QVariant evaluate(PreviewView *view, const QString &script)
{
    return evaluateInPage(view, script, LoadWait);
}

// Waits until the help tab's page reports a completed load of `url` (the location the page itself
// reports, anchor included).
bool waitForLocation(PreviewView *view, const QUrl &url)
{
    return QTest::qWaitFor(
        [&] { return QUrl(evaluate(view, QStringLiteral("location.href")).toString()) == url; }, LoadWait);
}

// Writes the `[Addresses]` group naming `homePage` (a local page, so no test depends on the network).
void setHomePage(TestEnv &env, const QString &homePage)
{
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    TestEnv::writeFile(env.dataFolder() + QStringLiteral("Adatok/html-pelvo.ini"),
                       "[Addresses]\nhomePage=" + homePage.toUtf8() + "\n");
}

bool isHelpTier(TestEnv &env)
{
    // Tier 1 (the settings among them) and the close commands on; everything that needs a document off.
    for (const char *on : {"aMegnyit", "aUjHtml", "Action24", "aProgramrol", "aBezar", "aWTunder", "Action7"})
        if (!env.enabled(on)) return false;
    for (const char *off : {"aMentes", "aMentesMaskent", "aKivag", "aBeilleszt", "aKeres", "aTeszt",
                            "aFelkover", "Action18", "aTulajdonsagok"})
        if (env.enabled(off)) return false;
    return true;
}

// The three help pages as the reader sees them: tags dropped, entities decoded, blanks joined.
QString helpPagesText()
{
    QString text;
    for (HelpPage page : {HelpPage::Primer, HelpPage::Wizards, HelpPage::About}) {
        QFile file(QStringLiteral(":/help/") + helpPageFileName(page));
        if (!file.open(QIODevice::ReadOnly)) return {};
        text += QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll())).toPlainText() + u'\n';
    }
    return text.simplified();
}

// A shortcut as the help pages write it (the key names a Hungarian keyboard shows).
QString shortcutAsWritten(const QKeySequence &keys)
{
    QString text = keys.toString(QKeySequence::PortableText);
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("Space"), QStringLiteral("Szóköz")},
        {QStringLiteral("Ins"), QStringLiteral("Insert")},
        {QStringLiteral("Del"), QStringLiteral("Delete")},
        {QStringLiteral("PgDown"), QStringLiteral("Page Down")},
        {QStringLiteral("PgUp"), QStringLiteral("Page Up")},
        {QStringLiteral("Return"), QStringLiteral("Enter")},
    };
    for (const auto &[qt, written] : names)
        text.replace(QRegularExpression(QStringLiteral("\\b") + qt + QStringLiteral("$")), written);
    return text;
}

void collectUndescribed(const QMenu *menu, const ActionRegistry &registry, const QString &help,
                        QStringList *missing)
{
    const auto described = [&help](const QString &text) { return help.contains(text, Qt::CaseInsensitive); };
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (const QMenu *sub = action->menu()) {
            const QString title = sub->title().remove(u'&');
            if (!described(title)) missing->append(QStringLiteral("menu ") + title);
            collectUndescribed(sub, registry, help, missing);
            continue;
        }
        // The reopen entries and the test programs are the user's files, not commands of the program.
        if (!registry.all().contains(action)) continue;
        const QString caption = action->text().remove(u'&').remove(QStringLiteral("...")).trimmed();
        if (!described(caption)) missing->append(action->objectName() + QStringLiteral(" ") + caption);
        if (!action->shortcut().isEmpty() && !described(shortcutAsWritten(action->shortcut())))
            missing->append(caption + QStringLiteral(": ") + shortcutAsWritten(action->shortcut()));
    }
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void defaultPagesWrittenWhenMissing();
    void helpTabOpenedTwiceIsOneTab();
    void onlyTierOneWhileAHelpTabIsActive();
    void closingAHelpTabAsksNothing();
    void exitWithAHelpTabOpen();
    void homePageCommand_data();
    void homePageCommand();
    void missingPageQuestions_data();
    void missingPageQuestions();
    void f1OpensTheDialogsAnchor_data();
    void f1OpensTheDialogsAnchor();
    void f1StepsTheWindowBelowThePage();
    void f1WithoutThePage_data();
    void f1WithoutThePage();
    void closingTheDialogReturnsToItsDocument_data();
    void closingTheDialogReturnsToItsDocument();
    void aboutBox();
    void helpPagesDescribeEveryMenu();
};

void TestHelp::defaultPagesWrittenWhenMissing()
{
    TestEnv env;
    // The user's own primer stays as it is.
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    TestEnv::writeFile(helpPath(env, HelpPage::Primer), "<p>sajat</p>");
    env.start();
    QCOMPARE(TestEnv::readFile(helpPath(env, HelpPage::Primer)), QByteArray("<p>sajat</p>"));
    for (HelpPage page : {HelpPage::Wizards, HelpPage::About}) {
        QFile bundled(QStringLiteral(":/help/") + helpPageFileName(page));
        QVERIFY(bundled.open(QIODevice::ReadOnly));
        const QByteArray expected = bundled.readAll();
        QVERIFY(expected.contains("charset=\"utf-8\""));
        QCOMPARE(TestEnv::readFile(helpPath(env, page)), expected);
    }
}

void TestHelp::helpTabOpenedTwiceIsOneTab()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(QStringLiteral("<p></p>"));
    QVERIFY(doc);
    QSignalSpy loaded(&main.help(), &HelpCommands::pageLoaded);

    env.trigger("Action24");
    QCOMPARE(captions(main), (QStringList{QStringLiteral("doc.html"), QStringLiteral("HTML segédlet")}));
    QCOMPARE(main.tabs().page()->currentIndex(), 1);
    QVERIFY(main.help().isHelpTab(1));
    QCOMPARE(main.help().address(1), QUrl::fromLocalFile(helpPath(env, HelpPage::Primer)));
    QVERIFY(loaded.wait(LoadWait) || !loaded.isEmpty());
    QCOMPARE(loaded.first().at(1).toBool(), true);
    QCOMPARE(evaluate(main.help().view(1), QStringLiteral("document.title")).toString(),
             QStringLiteral("HTML segédlet – HTML-pelvó"));

    // Back to the document, then the same page again: its tab only becomes active.
    main.tabs().activate(0);
    QCOMPARE(env.html(), doc);
    PreviewView *view = main.help().view(1);
    env.trigger("Action24");
    QCOMPARE(main.tabs().count(), 2);
    QCOMPARE(main.tabs().page()->currentIndex(), 1);
    QCOMPARE(main.help().view(1), view);
    // Another page gets a tab of its own.
    env.trigger("aProgramrol");
    QCOMPARE(captions(main), (QStringList{QStringLiteral("doc.html"), QStringLiteral("HTML segédlet"),
                                          QStringLiteral("A programról...")}));
    // A document named like a help tab is not mistaken for it.
    TestEnv::writeFile(env.userPath(QStringLiteral("A programról...")), "szoveg");
    QVERIFY(main.tabs().ujBetolt(env.userPath(QStringLiteral("A programról...")), 0, NewKind::Open));
    env.trigger("aProgramrol");
    QCOMPARE(main.tabs().count(), 4);
    QCOMPARE(main.tabs().page()->currentIndex(), 2);
    QVERIFY(env.ui.messages.isEmpty());
}

void TestHelp::onlyTierOneWhileAHelpTabIsActive()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(QStringLiteral("<p></p>"));
    QVERIFY(doc);
    doc->setModified(true);
    QVERIFY(env.enabled("aMentes"));
    QCOMPARE(main.statusPanel(1), QStringLiteral("Módosult"));

    env.trigger("Action24");
    QVERIFY(!env.html());
    QVERIFY(isHelpTier(env));
    // The panels spoke of the document, which is not shown.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(main.statusPanel(i), QString());

    // Ctrl+Tab from the document's tab reaches the help tab and back.
    main.tabs().activate(0);
    QVERIFY(env.enabled("aTeszt"));
    QVERIFY(env.enabled("aMentes"));
    QCOMPARE(main.statusPanel(3), doc->path());
    QTest::keyClick(doc, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(main.tabs().page()->currentIndex(), 1);
    QVERIFY(isHelpTier(env));
    main.tabs().page()->setCurrentIndex(0);
    QVERIFY(env.enabled("aTeszt"));

    // A tier 1 command still works from the help tab.
    main.tabs().activate(1);
    env.trigger("aUjHtml");
    QCOMPARE(main.tabs().count(), 3);
    QVERIFY(env.html());
    QVERIFY(env.enabled("aFelkover"));
}

void TestHelp::closingAHelpTabAsksNothing()
{
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("Action24");
    QCOMPARE(main.tabs().count(), 1);
    QVERIFY(isHelpTier(env));
    env.trigger("aBezar");
    QCOMPARE(main.tabs().count(), 0);
    QVERIFY(env.ui.messages.isEmpty());
    QVERIFY(!main.tabs().page()->isVisible());
    QVERIFY(env.enabled("aMegnyit"));

    // "Mind bezárja" with a changed document among help tabs asks once, for the document.
    env.trigger("aProgramrol");
    env.trigger("aUjHtml");
    env.trigger("Action24");
    QCOMPARE(main.tabs().count(), 3);
    env.ui.answers.enqueue(No);
    env.trigger("aMindBezar");
    QCOMPARE(main.tabs().count(), 0);
    QCOMPARE(env.ui.takeTexts().size(), 1);

    // A right click on the tab strip closes the active help tab too.
    env.trigger("Action24");
    QTest::mouseClick(main.tabs().page()->tabBar(), Qt::RightButton);
    QCOMPARE(main.tabs().count(), 0);
    QVERIFY(env.ui.messages.isEmpty());
}

void TestHelp::exitWithAHelpTabOpen()
{
    TestEnv env;
    TfrmMain &main = env.start();
    Document *doc = env.openActive(QStringLiteral("<p></p>"));
    QVERIFY(doc);
    doc->setSelectionStartIndex(3);
    env.trigger("Action24");
    env.trigger("aProgramrol");
    QCOMPARE(main.tabs().count(), 3);
    QVERIFY(env.close());
    QVERIFY(env.ui.messages.isEmpty());

    // The restore list and the reopen list hold the document only.
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt")),
             QStringList{QStringLiteral("3") + env.userPath(QStringLiteral("doc.html"))});
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/hasznaltak.txt")),
             QStringList{env.userPath(QStringLiteral("doc.html"))});
    // The next start restores it, without any help tab.
    TfrmMain &again = env.start();
    QCOMPARE(captions(again), QStringList{QStringLiteral("doc.html")});
    QVERIFY(env.ui.messages.isEmpty());
}

void TestHelp::homePageCommand_data()
{
    QTest::addColumn<QString>("homePage"); // "local" names a page of the test's own folder
    QTest::addColumn<bool>("aboutPageThere");
    QTest::newRow("none set") << QString() << true;
    QTest::newRow("none set, about page missing") << QString() << false;
    // Earlier versions wrote this placeholder into the settings; it only shows a browser error.
    QTest::newRow("old placeholder") << QStringLiteral("https://html-pelvo.example/") << true;
    QTest::newRow("set") << QStringLiteral("local") << true;
}

// "A program honlapja" opens the configured home page; while none is set, the "A programról" page that
// comes with the program (written again when the data folder lost it).
void TestHelp::homePageCommand()
{
    QFETCH(QString, homePage);
    QFETCH(bool, aboutPageThere);
    TestEnv env;
    const QString local = env.userPath(QStringLiteral("honlap.html"));
    TestEnv::writeFile(local, "<html><head><title>Honlap</title></head></html>");
    if (!homePage.isEmpty())
        setHomePage(env, homePage == QStringLiteral("local")
                             ? QString::fromUtf8(QUrl::fromLocalFile(local).toEncoded())
                             : homePage);
    TfrmMain &main = env.start();
    if (!aboutPageThere) QVERIFY(QFile::remove(helpPath(env, HelpPage::About)));
    QSignalSpy loaded(&main.help(), &HelpCommands::pageLoaded);

    env.trigger("Action27");
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(main.tabs().count(), 1);
    if (homePage == QStringLiteral("local")) {
        QCOMPARE(main.help().address(0), QUrl::fromLocalFile(local));
        return;
    }
    QCOMPARE(captions(main), QStringList{QStringLiteral("A programról...")});
    QCOMPARE(main.help().address(0), QUrl::fromLocalFile(helpPath(env, HelpPage::About)));
    QVERIFY(loaded.wait(LoadWait) || !loaded.isEmpty());
    QCOMPARE(loaded.first().at(1).toBool(), true);
    QCOMPARE(evaluate(main.help().view(0), QStringLiteral("document.title")).toString(),
             QStringLiteral("A programról – HTML-pelvó"));
    // The about page and the home page command share one tab.
    env.trigger("aProgramrol");
    QCOMPARE(main.tabs().count(), 1);
}

void TestHelp::missingPageQuestions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("homePageSet");
    const QString primer = QStringLiteral(
        "A programhoz mellékelt HTML tananyag állomány nem található!\r\n"
        "Az állománynak a következő helyen kellene lennie \"segit.html\" néven: \r\n%1Adatok/\r\n\r\n"
        "A segédlet letöltéséhez ellátogatsz most a program honlapjára?");
    const QString about = QStringLiteral(
        "A programot bemutató állomány nem található!\r\n\r\n"
        "Az állománynak a következő helyen kellene lennie \"olvassel.html\" néven: \r\n%1Adatok/\r\n\r\n"
        "Az állomány letöltéséhez ellátogatsz most a program honlapjára?");
    QTest::newRow("primer, visit") << "Action24" << int(HelpPage::Primer) << int(Yes) << primer << true;
    QTest::newRow("primer, stay") << "Action24" << int(HelpPage::Primer) << int(No) << primer << true;
    QTest::newRow("about, visit") << "aProgramrol" << int(HelpPage::About) << int(Yes) << about << true;
    QTest::newRow("about, stay") << "aProgramrol" << int(HelpPage::About) << int(No) << about << true;
    // Without a home page "Igen" opens the about page that comes with the program.
    QTest::newRow("primer, no home page")
        << "Action24" << int(HelpPage::Primer) << int(Yes) << primer << false;
    QTest::newRow("about, no home page")
        << "aProgramrol" << int(HelpPage::About) << int(Yes) << about << false;
}

void TestHelp::missingPageQuestions()
{
    QFETCH(QString, action);
    QFETCH(int, page);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QFETCH(bool, homePageSet);

    TestEnv env;
    const QString home = env.userPath(QStringLiteral("honlap.html"));
    TestEnv::writeFile(home, "<html><head><title>Honlap</title></head></html>");
    if (homePageSet) setHomePage(env, QString::fromUtf8(QUrl::fromLocalFile(home).toEncoded()));
    TfrmMain &main = env.start();
    QVERIFY(QFile::remove(helpPath(env, HelpPage(page))));
    env.ui.answers.enqueue(Button(answer));
    env.trigger(action.toLatin1().constData());

    QCOMPARE(env.ui.messages.size(), 1);
    QCOMPARE(env.ui.messages.first().kind, MsgKind::Error);
    QCOMPARE(env.ui.messages.first().buttons, Buttons(Yes | No));
    QCOMPARE(env.ui.messages.first().text, expected.arg(env.dataFolder()));
    if (answer == Yes && !homePageSet) {
        QCOMPARE(captions(main), QStringList{QStringLiteral("A programról...")});
        QCOMPARE(main.help().address(0), QUrl::fromLocalFile(helpPath(env, HelpPage::About)));
        QVERIFY(QFileInfo::exists(helpPath(env, HelpPage::About)));
        return;
    }
    if (answer == Yes) {
        // "A program honlapja": the home page in a help tab of its own.
        QCOMPARE(captions(main), QStringList{QDir::toNativeSeparators(home)});
        QCOMPARE(main.help().address(0), QUrl::fromLocalFile(home));
    } else {
        QCOMPARE(main.tabs().count(), 0);
    }
    QVERIFY(!QFileInfo::exists(helpPath(env, HelpPage(page))));
}

void TestHelp::f1OpensTheDialogsAnchor_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("anchor");
    const QList<std::pair<const char *, QString>> rows = {
        {"Action22", QStringLiteral("1")},    {"Action18", QStringLiteral("3")},
        {"aHivatkozas", QStringLiteral("4")}, {"Action20", QStringLiteral("9")},
        {"Action29", QStringLiteral("11")},   {"aKarakter", QStringLiteral("12")},
        {"aEmail", QStringLiteral("0")},      {"Action7", QStringLiteral("0")},
    };
    for (const auto &[action, anchor] : rows)
        QTest::newRow(action) << QString::fromLatin1(action) << anchor;
}

// F1 in a dialog shows the wizards' page at the dialog's anchor, and that anchor is a place in the page
// the program ships; the dialog stays open over it.
void TestHelp::f1OpensTheDialogsAnchor()
{
    QFETCH(QString, action);
    QFETCH(QString, anchor);

    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(env.openActive(QStringLiteral("<p></p>")));
    env.trigger(action.toLatin1().constData());
    TfBeker &beker = main.beker();
    QVERIFY(beker.isVisible());
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &beker ? focus : &beker, Qt::Key_F1);

    QVERIFY(beker.isVisible());
    QCOMPARE(captions(main),
             (QStringList{QStringLiteral("doc.html"), QStringLiteral("Varázslók bemutatása")}));
    QUrl expected = QUrl::fromLocalFile(helpPath(env, HelpPage::Wizards));
    expected.setFragment(anchor);
    QCOMPARE(main.help().address(1), expected);
    PreviewView *view = main.help().view(1);
    QVERIFY(view);
    QVERIFY(waitForLocation(view, expected));
    QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('%1') !== null").arg(anchor)).toBool(),
             true);
    QVERIFY(env.ui.messages.isEmpty());
}

// The help page opens behind the dialog window: the window steps down below the document area, so the
// page shows while the dialog stays open.
void TestHelp::f1StepsTheWindowBelowThePage()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.setGeometry(10, 10, 600, 260);
    QVERIFY(env.openActive(QStringLiteral("<p></p>")));
    env.trigger("Action29");
    TfBeker &beker = main.beker();
    QVERIFY(beker.isVisible());
    const QWidget *area = main.centralWidget();
    const int areaBottom = area->mapToGlobal(QPoint(0, area->height())).y();
    QVERIFY(beker.frameGeometry().top() < areaBottom);
    QTest::keyClick(&beker, Qt::Key_F1);
    QCOMPARE(main.tabs().count(), 2);
    QVERIFY(beker.isVisible());
    QVERIFY2(beker.frameGeometry().top() >= areaBottom,
             qPrintable(QStringLiteral("%1 < %2").arg(beker.frameGeometry().top()).arg(areaBottom)));
}

void TestHelp::f1WithoutThePage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("homePageSet");
    QTest::newRow("visit the home page") << int(Yes) << true;
    QTest::newRow("stay") << int(No) << true;
    QTest::newRow("no home page: the about page") << int(Yes) << false;
}

void TestHelp::f1WithoutThePage()
{
    QFETCH(int, answer);
    QFETCH(bool, homePageSet);
    TestEnv env;
    const QString home = env.userPath(QStringLiteral("honlap.html"));
    TestEnv::writeFile(home, "<html></html>");
    if (homePageSet) setHomePage(env, QString::fromUtf8(QUrl::fromLocalFile(home).toEncoded()));
    TfrmMain &main = env.start();
    QVERIFY(QFile::remove(helpPath(env, HelpPage::Wizards)));
    QVERIFY(env.openActive(QStringLiteral("<p></p>")));
    env.trigger("Action29");
    QVERIFY(main.beker().isVisible());
    env.ui.answers.enqueue(Button(answer));
    QTest::keyClick(&main.beker(), Qt::Key_F1);
    QCOMPARE(env.ui.messages.size(), 1);
    QVERIFY(env.ui.messages.first().text.startsWith(
        QStringLiteral("A programot bemutató állomány nem található!")));
    QVERIFY(main.beker().isVisible());
    if (answer == Yes) {
        QCOMPARE(main.tabs().count(), 2);
        QCOMPARE(main.help().address(1),
                 QUrl::fromLocalFile(homePageSet ? home : helpPath(env, HelpPage::About)));
    } else {
        QCOMPARE(main.tabs().count(), 1);
    }
    QVERIFY(env.ui.openedUrls.isEmpty());
}

void TestHelp::closingTheDialogReturnsToItsDocument_data()
{
    QTest::addColumn<QByteArray>("closeWith"); // a button of the rule page, or "Escape"
    QTest::addColumn<bool>("inserted");
    QTest::newRow("Escape") << QByteArray("Escape") << false;
    QTest::newRow("Mégse") << QByteArray("Panel17") << false;
    QTest::newRow("Beszúr") << QByteArray("Panel43") << true;
}

// The help tab F1 opened behind the dialog stays, but closing the dialog brings back the document it was
// opened over, with the focus in its editor.
void TestHelp::closingTheDialogReturnsToItsDocument()
{
    QFETCH(QByteArray, closeWith);
    QFETCH(bool, inserted);
    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(env.openActive(QStringLiteral("<p></p>")));
    Document *doc = main.currentDocument();
    env.trigger("Action29");
    TfBeker &beker = main.beker();
    QVERIFY(beker.isVisible());
    QTest::keyClick(&beker, Qt::Key_F1);
    QCOMPARE(main.tabs().page()->currentIndex(), 1);
    QVERIFY(!main.currentDocument());

    if (closeWith == "Escape")
        QTest::keyClick(&beker, Qt::Key_Escape);
    else
        findControl<QPushButton>(&beker, closeWith.constData())->click();
    QVERIFY(!beker.isVisible());
    QCOMPARE(captions(main),
             (QStringList{QStringLiteral("doc.html"), QStringLiteral("Varázslók bemutatása")}));
    QCOMPARE(main.tabs().page()->currentIndex(), 0);
    QCOMPARE(main.currentDocument(), doc);
    QCOMPARE(doc->text().contains(QStringLiteral("<HR")), inserted);
    QTRY_VERIFY(doc->hasFocus());
    // The actions follow the document again, not the help tab.
    QVERIFY(env.enabled("Action29"));
}

void TestHelp::aboutBox()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(env.enabled("aNevjegy"));
    env.trigger("aNevjegy");
    TfrmNevjegy *box = main.help().aboutBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isModal());
    QCOMPARE(box->windowTitle(), QStringLiteral("Névjegy"));
    QCOMPARE(findControl<QLabel>(box, "lVer")->text(), QStringLiteral("HTML-pelvó 1.5"));
    QCOMPARE(findControl<QLabel>(box, "lEn")->text().count(QLatin1Char('\n')), 1);
    QTest::mouseClick(findControl<QPushButton>(box, "pTablazatNezet"), Qt::LeftButton);
    QVERIFY(!box->isVisible());
}

// Every menu, command and shortcut of the default layout, and every setting of the addresses' group, is
// named somewhere in the help pages, so a command added without its help text is caught here.
void TestHelp::helpPagesDescribeEveryMenu()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QString help = helpPagesText();
    QVERIFY(!help.isEmpty());
    QStringList missing;
    for (QAction *top : main.menuBar()->actions())
        if (const QMenu *menu = top->menu()) {
            const QString title = menu->title().remove(u'&');
            if (!help.contains(title, Qt::CaseInsensitive)) missing << QStringLiteral("menu ") + title;
            collectUndescribed(menu, main.actions(), help, &missing);
        }
    for (const char *key : {"homePage", "mailServer", "mailbox", "imageSearch", "webSearch"})
        if (!help.contains(QLatin1String(key))) missing << QStringLiteral("setting ") + QLatin1String(key);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
