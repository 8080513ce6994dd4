// The settings dialog in the real main window: colour schemes shown in the editors at once and taken
// back by "Mégse", the checks that keep the dialog open before anything is applied, the option numbers
// written on confirming, the defaults, and the addresses kept in the INI file; the temporary name changed
// with no document open, the program browses offering every file and taking only programs, and the font
// chooser starting from the face the editor shows.

#include "actionregistry.h"
#include "completioncommands.h"
#include "document.h"
#include "externaltools.h"
#include "findcontrol.h"
#include "programaddresses.h"
#include "settingscommands.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Compared character for character with what the dialog reports, "\r\n" included, so rewording the
// message in the program means changing it here too.
const QString TempNameError = u"A tesztnézethez megadott átmeneti-állománynév érvénytelen!\r\n(Van benne nem "
                              u"megengedett karakter, illetve kiterjesztés)\r\n\r\nJavítsd ki légyszíves!"_s;
// Expected just ahead of TempNameError in the refused rows, where a document is open while the
// name is being changed.
const QString CloseFirst = u"Mielőtt megváltoztatod az átmeneti állomány nevét,\r\nzárj be minden, -a "
                           u"programban- megnyitott dokumentumot!"_s;

// Bundles what a test needs to drive the dialog. It owns nothing: the references point into the
// test's TestEnv, which has to outlive it. It is filled by position, so reordering the fields
// breaks the brace lists in the tests.
struct Dialog
{
    TestEnv &env;
    TfrmMain &main;
    // Stays null when a test opens the dialog without a document.
    Document *doc = nullptr;
    QWidget *page() const { return &main.settingsCommands().page(); }
    // Presses a button by its object name with a real mouse event. In these tests "Panel25"
    // confirms, "Panel12" cancels and "Panel32" loads the defaults.
    void click(const char *name)
    {
        QTest::mouseClick(findControl<QPushButton>(page(), name), Qt::LeftButton);
    }
    bool open() const { return main.beker().isVisible(); }
};

// The background the editor paints behind text (BGR, as Scintilla keeps it).
long paperOf(Document *doc)
{
    // Asks the editor control, not the settings record, so a colour that was stored but never
    // reached the editor is noticed.
    return doc->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT);
}

// Starts the window, opens a small document and then the dialog, in that order, so that the dialog
// has an editor to show its changes in. It checks nothing itself, because QVERIFY can only return
// from a void function; callers verify `d.doc` and `d.open()`.
Dialog openDialog(TestEnv &env)
{
    TfrmMain &main = env.start();
    Dialog d{env, main, env.openActive(u"<p>x</p>"_s)};
    // The trigger returns while the dialog is still open, which lets a test go on clicking in it.
    env.trigger("Action7");
    return d;
}

} // namespace

// The class has no fields: each test builds its own TestEnv, so no state passes from one to the
// next through it. Qt Test runs a slot once for each row that its "_data" partner adds.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void schemeShownThenCancelled();
    void invalidTempNameRefused_data();
    void invalidTempNameRefused();
    void confirmWritesOptions();
    void colouringOffGivesBlack();
    void defaultsThenCancel();
    void addressesSaved();
    void restoredListIsUsedAtOnce_data();
    void restoredListIsUsedAtOnce();
    void temporaryNameChangedWithoutDocuments();
    void programBrowsesTakeOnlyPrograms_data();
    void programBrowsesTakeOnlyPrograms();
    void fontChooserStartsFromTheShownFont();
};

// Picking a scheme writes into the live settings and repaints the editor while the dialog is still
// open, so cancelling has to undo both. The record and the painted background are therefore
// checked separately.
void TestSettingsDialog::schemeShownThenCancelled()
{
    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.doc && d.open());
    QCOMPARE(d.main.beker().windowTitle(), u"A program beállításainak módosítása"_s);
    // A copy, not a reference: the live record changes as soon as a scheme is picked.
    const SettingsRecord before = d.main.settings();
    const long darkPaper = paperOf(d.doc);
    auto *scheme = findControl<QComboBox>(d.page(), "cSablon");
    QCOMPARE(scheme->currentIndex(), 2);
    scheme->setFocus();
    // Moves from entry 2 to entry 1 as a user would. Calling setCurrentIndex would not emit the
    // combo box's activated signal, which only user input does.
    QTest::keyClick(scheme, Qt::Key_Up); // "Világos"
    QCOMPARE(scheme->currentText(), u"Világos"_s);
    QCOMPARE(d.main.settings().htmlColors[KeyAttri], storedRgb(0, 0, 255));
    QVERIFY(isSystemColor(d.main.settings().editorBackground));
    QVERIFY(paperOf(d.doc) != darkPaper);

    d.click("Panel12");
    QVERIFY(!d.open());
    QCOMPARE(d.main.settings().htmlColors, before.htmlColors);
    QCOMPARE(d.main.settings().editorBackground, before.editorBackground);
    QCOMPARE(paperOf(d.doc), darkPaper);

    // Opened again, the blank scheme is chosen, so "Sötét" applies anew.
    env.trigger("Action7");
    // The box is back at entry 2 although entry 1 was picked last time. The pointer from the first
    // opening is used again, so the page's controls must survive the closing of the dialog.
    QCOMPARE(scheme->currentIndex(), 2);
    d.click("Panel12");
}

void TestSettingsDialog::invalidTempNameRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");

    // An extension is refused in all three modes, so the check must not depend on whether the
    // temporary file is in use.
    QTest::newRow("extension, temporary file mode") << 0 << u"lap.tmp"_s << true;
    QTest::newRow("extension, ask to save mode") << 1 << u"lap.tmp"_s << true;
    QTest::newRow("extension, save automatically mode") << 2 << u"lap.tmp"_s << true;
    QTest::newRow("forbidden character, temporary file mode") << 0 << u"a<b"_s << true;
    QTest::newRow("plain name") << 0 << u"probalap"_s << false;
}

void TestSettingsDialog::invalidTempNameRefused()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(bool, refused);

    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.doc && d.open());
    const SettingsRecord before = d.main.settings();
    findControl<QComboBox>(d.page(), "cBeallit1")->setCurrentIndex(mode);
    findControl<QLineEdit>(d.page(), "eTempNev")->setText(name);
    // A valid change beside the name under test. It must not be stored when the name is refused,
    // and must be stored when the name is accepted.
    findControl<QLineEdit>(d.page(), "eUndo")->setText(u"123"_s);
    d.click("Panel25");
    if (refused) {
        QVERIFY(d.open());
        // The dialog turns to the tab that holds the faulty field.
        QCOMPARE(findControl<QTabWidget>(d.page(), "pC1")->currentIndex(), 2);
        QCOMPARE(env.ui.takeTexts(), (QStringList{CloseFirst, TempNameError}));
        // Comparing the whole record shows that the checks ran before anything was applied, the
        // undo count of 123 included.
        QCOMPARE(d.main.settings(), before);
        d.click("Panel12");
    } else {
        QVERIFY(!d.open());
        // The user types the bare name and the program adds the extension: "probalap" is stored as
        // "probalap.html".
        QCOMPARE(d.main.settings().tempFileName, name + u".html"_s);
        QCOMPARE(d.main.settings().undoCount, 123);
    }
}

// Confirms three times on one open dialog: twice with a bad number, which must keep it open, then
// with good values, whose stored option numbers are checked.
void TestSettingsDialog::confirmWritesOptions()
{
    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.doc && d.open());
    findControl<QLineEdit>(d.page(), "eUndo")->setText(u"0"_s);
    findControl<QLineEdit>(d.page(), "eFiledb")->setText(u"x"_s);
    d.click("Panel25");
    QVERIFY(d.open());
    QCOMPARE(env.ui.takeTexts(), QStringList{u"'x' is not a valid integer value"_s});
    // The other field still holds "x", yet only the undo message is expected: the undo count is
    // checked first and the checks stop at the first failure.
    findControl<QLineEdit>(d.page(), "eUndo")->setText(u"1a"_s);
    d.click("Panel25");
    QCOMPARE(env.ui.takeTexts(), QStringList{u"A megadott visszavonás darabszám értéke érvénytelen!"_s});
    QCOMPARE(findControl<QTabWidget>(d.page(), "pC1")->currentIndex(), 1);

    findControl<QLineEdit>(d.page(), "eUndo")->setText(u"0"_s);
    findControl<QLineEdit>(d.page(), "eFiledb")->setText(u"7"_s);
    findControl<QCheckBox>(d.page(), "cSorszam")->setChecked(true);
    d.click("Panel25");
    QVERIFY(!d.open());
    const SettingsRecord &s = d.main.settings();
    // Zero is a valid undo count and is stored as it stands, not replaced by a default.
    QCOMPARE(s.undoCount, 0);
    QCOMPARE(s.reopenMax, 7);
    QCOMPARE(s.option(Option::Reserved6), 21);
    QCOMPARE(s.option(Option::Reserved7), 21);
    // Option numbers start at 1 and the array at 0, so options 15 to 20 are read from elements 14
    // to 19.
    for (int o = 15; o <= 20; ++o)
        QCOMPARE(s.options[size_t(o - 1)], 0);
    QCOMPARE(s.option(Option::LineNumbers), 1);
    QCOMPARE(s.option(Option::TestMethod), 1);
    // The line number margin has to appear in the document already open, without loading it again.
    QVERIFY(d.doc->marginWidth(0) > 0);
}

void TestSettingsDialog::colouringOffGivesBlack()
{
    TestEnv env;
    TfrmMain &main = env.start();
    // White is set before the document opens, so the black found at the end can only come from
    // confirming. This is why the test does not use openDialog, which leaves no room between the
    // start and the opening.
    main.settings().editorBackground = storedRgb(255, 255, 255);
    Dialog d{env, main, env.openActive(u"<p>x</p>"_s)};
    env.trigger("Action7");
    // Clicks near the left edge, on the box itself. The default position is the middle of the
    // widget, which on a wide check box can lie beyond the area that reacts.
    QTest::mouseClick(findControl<QCheckBox>(d.page(), "cSzinek"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!findControl<QWidget>(d.page(), "gBox25")->isVisible());
    d.click("Panel25");
    QCOMPARE(main.settings().option(Option::Colouring), 0);
    QCOMPARE(main.settings().editorBackground, storedRgb(0, 0, 0));
    QCOMPARE(paperOf(d.doc), 0L);
}

// Loading the defaults fills the fields and shows the colours at once, but it is only a preview:
// cancelling must bring back the unusual values set here.
void TestSettingsDialog::defaultsThenCancel()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.settings().htmlColors[CommentAttri] = storedRgb(1, 2, 3);
    main.settings().undoCount = 77;
    Dialog d{env, main, env.openActive(u"<p>x</p>"_s)};
    env.trigger("Action7");
    SettingsRecord expected = main.settings();
    // The one field that may differ after cancelling: it is expected to be 1 whatever it held
    // before.
    expected.tipCounter = 1;
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    env.ui.answers << Yes;
    d.click("Panel32");
    QCOMPARE(findControl<QLineEdit>(d.page(), "eUndo")->text(), u"5000"_s);
    QCOMPARE(findControl<QLineEdit>(d.page(), "eFiledb")->text(), u"5"_s);
    QCOMPARE(main.settings().htmlColors[CommentAttri], storedRgb(173, 173, 173)); // shown at once
    d.click("Panel12");
    QCOMPARE(main.settings(), expected);
}

void TestSettingsDialog::addressesSaved()
{
    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.doc && d.open());
    QCOMPARE(findControl<QLineEdit>(d.page(), "eHonlap")->text(), ProgramAddresses::defaults().homePage);
    // The spaces at both ends are deliberate: they must be gone from the address in use and from
    // the one in the file.
    findControl<QLineEdit>(d.page(), "eKepkereso")->setText(u" https://kepek.example/ "_s);
    findControl<QLineEdit>(d.page(), "eKereso")->setText(u"https://kereso.example/"_s);
    d.click("Panel25");
    QVERIFY(!d.open());
    QCOMPARE(d.main.addresses().imageSearch, u"https://kepek.example/"_s);
    // Reading the file back while the program still runs shows that confirming writes it, rather
    // than closing the program.
    const ProgramAddresses saved = ProgramAddresses::load(env.dataFolder() + u"Adatok/html-pelvo.ini"_s);
    QCOMPARE(saved.imageSearch, u"https://kepek.example/"_s);
    QCOMPARE(saved.webSearch, u"https://kereso.example/"_s);
    // "Keresés az Interneten" opens the site at once.
    env.trigger("aInternet");
    QCOMPARE(env.ui.openedUrls, QList<QUrl>{QUrl(u"https://kereso.example/"_s)});
}

void TestSettingsDialog::restoredListIsUsedAtOnce_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");
    QTest::newRow("insertion list") << "Panel49"_ba << int(InsertionListKind::Insertion) << u"beszur.txt"_s
                                    << u"Biztosan visszaállítod az eredeti beszúrási listát?"_s;
    QTest::newRow("abbreviations") << "Panel50"_ba << int(InsertionListKind::AutoCompletion)
                                   << u"kitolt.txt"_s
                                   << u"Biztosan visszaállítod az eredeti automatikus-kiegészítés listát?"_s;
}

// Puts a one-line list in use, then presses the restore button twice, answering first no and then
// yes. Both the file and the lists in memory are checked after each answer.
void TestSettingsDialog::restoredListIsUsedAtOnce()
{
    QFETCH(QByteArray, button);
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, question);
    const auto listKind = InsertionListKind(kind);
    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.doc && d.open());
    // A list the user cut down to one line, in use.
    const QString path = env.dataFolder() + u"Adatok/"_s + file;
    TestEnv::writeFile(path, "<Egy>\r\n");
    CompletionCommands &lists = d.main.completion();
    // Loads the shortened file into memory. Without this the lists could still hold the defaults
    // from the start, and the last check would prove nothing.
    lists.synBetolt(listKind);
    // In use: the full insertion list; the "table" abbreviation expanding.
    const auto defaultsInUse = [&] {
        if (listKind == InsertionListKind::Insertion) return lists.insertionEntries().size() > 1;
        d.doc->setText(u"table"_s);
        d.doc->setSelectionStartIndex(5);
        return lists.expand(d.doc);
    };
    QVERIFY(!defaultsInUse());

    // "Nem" leaves the file and the lists alone.
    env.ui.answers << No;
    d.click(button.constData());
    QCOMPARE(env.ui.takeTexts(), QStringList{question});
    QCOMPARE(TestEnv::readFile(path), QByteArray("<Egy>\r\n"));
    QVERIFY(!defaultsInUse());

    env.ui.answers << Yes;
    d.click(button.constData());
    QCOMPARE(env.ui.takeTexts(), QStringList{question});
    // The default is written back and read into the lists without a restart.
    QCOMPARE(TestEnv::readFile(path), defaultInsertionListBytes(listKind));
    QVERIFY2(defaultsInUse(), "the lists still hold the removed file's entries");
}

void TestSettingsDialog::temporaryNameChangedWithoutDocuments()
{
    TestEnv env;
    TfrmMain &main = env.start();
    QVERIFY(!env.html());
    // The name may only change while no document is open: the dialog must open then.
    QVERIFY(env.enabled("Action7"));
    env.trigger("Action7");
    // Built after the trigger and without a document, so `doc` is null here and must not be used.
    Dialog d{env, main};
    QVERIFY(d.open());
    findControl<QTabWidget>(d.page(), "pC1")->setCurrentIndex(2);
    auto *method = findControl<QComboBox>(d.page(), "cBeallit1");
    auto *name = findControl<QLineEdit>(d.page(), "eTempNev");
    QVERIFY(!name->isVisible());
    // Choosing the temporary file mode again opens the name for editing.
    method->setFocus();
    // Down and then Up leaves the same entry selected, but each key is a real change. Selecting
    // the current entry again would not signal a change.
    QTest::keyClick(method, Qt::Key_Down);
    QTest::keyClick(method, Qt::Key_Up);
    QCOMPARE(method->currentIndex(), 0);
    QVERIFY(name->isVisible() && name->isEnabled() && !name->isReadOnly());
    name->selectAll();
    QTest::keyClicks(name, u"sajat_proba"_s);
    d.click("Panel25");
    QVERIFY(!d.open());
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(main.settings().tempFileName, u"sajat_proba.html"_s);
    // The stored number is one more than the position in the box: entry 0 is kept as 1.
    QCOMPARE(main.settings().option(Option::TestMethod), 1);
    // The action's status tip names the temporary file, so it has to be refreshed on confirming.
    QVERIFY2(main.actions().find(u"aTeszt"_s)->statusTip().contains(u"sajat_proba"_s),
             qPrintable(main.actions().find(u"aTeszt"_s)->statusTip()));
}

// Each of the two browse buttons gets a program and a plain file. The rows differ only in the
// execute permission, as name and content are the same.
void TestSettingsDialog::programBrowsesTakeOnlyPrograms_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("executable");
    QTest::newRow("image editor, a program") << "BitBtn17"_ba
                                             << "eKepPrg"_ba << true;
    QTest::newRow("image editor, a plain file") << "BitBtn17"_ba
                                                << "eKepPrg"_ba << false;
    QTest::newRow("program list, a program") << "pBongeszoAd"_ba
                                             << "mBongeszok"_ba << true;
    QTest::newRow("program list, a plain file") << "pBongeszoAd"_ba
                                                << "mBongeszok"_ba << false;
}

void TestSettingsDialog::programBrowsesTakeOnlyPrograms()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, field);
    QFETCH(bool, executable);
    TestEnv env;
    Dialog d = openDialog(env);
    QVERIFY(d.open());
    findControl<QTabWidget>(d.page(), "pC1")->setCurrentIndex(2);
    // Programs here have no ".exe".
    const QString program = env.userPath(u"szerkeszto"_s);
    TestEnv::writeFile(program, "#!/bin/sh\n");
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(program, permissions));

    // The answer must be waiting before the click, since the browse dialog is replaced by this
    // queue.
    env.ui.fileAnswers.enqueue({{program}, 1});
    d.click(button.constData());
    QCOMPARE(env.ui.fileRequests.size(), 1);
    // The dialog lists the program: a pattern of its filters matches the name.
    const QStringList filters = env.ui.fileRequests.first().filters.split(u'|');
    bool listed = false;
    // The filter text alternates descriptions and patterns, separated by "|", so the patterns sit
    // at the odd positions. "A|*.x;*.y|B|*" gives "*.x;*.y" at 1 and "*" at 3, and each is split
    // again at ";".
    for (qsizetype i = 1; i < filters.size(); i += 2)
        for (const QString &pattern : filters[i].split(u';'))
            listed = listed || QDir::match(pattern, u"szerkeszto"_s);
    QVERIFY2(listed, qPrintable(filters.join(u'|')));

    QWidget *target = findControl<QWidget>(d.page(), field.constData());
    // One target is a single line and the other a multi-line list, so the text is read according
    // to the type found.
    const auto *line = qobject_cast<QLineEdit *>(target);
    const QString text = line ? line->text() : qobject_cast<QPlainTextEdit *>(target)->toPlainText();
    QCOMPARE(text.contains(program), executable);
    // A refused file must give exactly one message, and an accepted one none.
    QCOMPARE(env.ui.takeTexts(), executable ? QStringList{} : QStringList{notAProgramMessage(program)});
    d.click("Panel12");
}

void TestSettingsDialog::fontChooserStartsFromTheShownFont()
{
    TestEnv env;
    TfrmMain &main = env.start();
    main.settings().setOption(Option::Warnings, 0);
    // A face this system lacks is drawn in a substitute.
    main.settings().fontFace = u"Nincs Ilyen Betukeszlet"_s;
    main.settings().fontSize = 11;
    const QString shownFamily = QFontInfo(QFont(main.settings().fontFace, 11)).family();
    // Guards the premise: if the system did have this face, the test would pass without trying the
    // substitute.
    QVERIFY(shownFamily != main.settings().fontFace);
    Dialog d{env, main, env.openActive(u"<p>x</p>"_s)};
    env.trigger("Action7");
    QVERIFY(d.open());

    // An empty answer stands for cancelling the chooser. The request is still recorded, so its
    // starting font can be examined.
    env.ui.fontAnswers.enqueue(std::nullopt);
    d.click("p11");
    QCOMPARE(env.ui.fontRequests.size(), 1);
    const QFont start = env.ui.fontRequests.first();
    QCOMPARE(start.family(), shownFamily);
    QCOMPARE(start.pointSize(), 11);

    // OK without a change gives the chooser's starting font: the editor keeps the face it showed.
    env.ui.fontAnswers.enqueue(start);
    d.click("p11");
    d.click("Panel25");
    QVERIFY(!d.open());
    // Compares the faces as drawn, not the stored names: the missing name and its substitute both
    // resolve to the family the editor showed.
    QCOMPARE(QFontInfo(QFont(main.settings().fontFace, main.settings().fontSize)).family(), shownFamily);
    QCOMPARE(main.settings().fontSize, 11);
}

// Supplies main() with a QApplication, which widgets need. The include below is required because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
