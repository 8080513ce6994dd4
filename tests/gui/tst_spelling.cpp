// Spelling in the editor: squiggles under the wrong words of the text a reader sees, the context menu's
// suggestion replacing a word as one undo step, the personal word list and "Kihagyás", the menu switch
// kept across starts, and the one message when the Hungarian dictionary is missing.

#include "document.h"
#include "documenttabs.h"
#include "programoptions.h"
#include "settingsrecord.h"
#include "spellcommands.h"
#include "testenv.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Checks spelling through the editor: a page is opened, the program's own check marks words with a
// Scintilla indicator, and the tests read those marks back as source text. Suggestions and word
// list commands are triggered from the context menu of a right click sent to the viewport.
// Checking runs after the event loop gets control, so the tests wait for the `checked` signal or
// poll with the QTRY macros before they compare marks. The data folder of a TestEnv outlives its
// start() calls, which lets a second start show what was kept.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void squiggles_data();
    void squiggles();
    void suggestionReplacesAsOneUndoStep_data();
    void suggestionReplacesAsOneUndoStep();
    void addAndIgnore_data();
    void addAndIgnore();
    void typingAndScrollingAreChecked();
    void switchIsKept();
    void missingDictionaryIsReportedOnce();
};

namespace {

// The source text under each squiggle, in order.
QStringList squiggledWords(Document *doc)
{
    // Scintilla counts positions in bytes of UTF-8, so the ranges are cut from the encoded text
    // and decoded afterwards.
    const QByteArray bytes = doc->text().toUtf8();
    QStringList found;
    // Walks the text from run to run, marked or not. In "<p>Egy almma van.</p>" the runs are 0 to
    // 7 without a mark, 7 to 12 with one, then the rest.
    for (long pos = 0; pos < bytes.size();) {
        const long end =
            doc->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, SpellCommands::Indicator, pos);
        if (doc->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, SpellCommands::Indicator, pos))
            found << QString::fromUtf8(bytes.mid(pos, end - pos));
        // An end that does not move forward would repeat the same position for ever.
        if (end <= pos) break;
        pos = end;
    }
    return found;
}

// Opens `page` and waits until its lines on screen were checked.
Document *openChecked(TestEnv &env, const QString &page, const QString &name = u"doc.html"_s)
{
    // The spy is connected before the document opens. wait() then runs the event loop and needs a
    // signal emitted during the wait; after 10 seconds without one the caller gets null.
    QSignalSpy checked(&env.main().spelling(), &SpellCommands::checked);
    Document *doc = env.openActive(page, name);
    if (!doc || !checked.wait(10000)) return nullptr;
    return doc;
}

// A right click on the first occurrence of `source`: the editor's context menu, open.
QMenu *rightClick(Document *doc, const QString &source)
{
    // One byte past the start of the word, so the click falls inside it and not on its edge. The
    // search is case-sensitive and takes the first match, so the marked word must come before
    // other copies of it in the page.
    const long pos = long(doc->text().toUtf8().indexOf(source.toUtf8())) + 1;
    // The position goes in the second argument, the first is unused by these messages. The 3
    // pixels move the point from the top edge of the line into it.
    const QPoint at(int(doc->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                    int(doc->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, doc->viewport()->mapToGlobal(at));
    // sendEvent() delivers at once, so the menu can be looked up right after it.
    QApplication::sendEvent(doc->viewport(), &click);
    return doc->findChild<QMenu *>(u"editorContextMenu"_s);
}

// Finds an entry by its visible caption, without the & of its shortcut key; null if the menu has
// none. text() returns a copy, so the action keeps its shortcut.
QAction *item(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text().remove(u'&') == text) return a;
    return nullptr;
}

// Separators appear as "-", so that a test can check where a group ends.
QStringList captions(QMenu *menu)
{
    QStringList list;
    for (QAction *a : menu->actions())
        list << (a->isSeparator() ? u"-"_s : a->text().remove(u'&'));
    return list;
}

} // namespace

void TestSpelling::squiggles_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("wrong");

    QTest::newRow("content and alt; not comments, scripts, attributes")
        << u"<html><body>\n<p>Szép almma <!-- kávvé --></p>\n<img src=\"almma.png\" alt=\"kávvé\">\n"
           "<script>almma = 1;</script><?php echo 'kávvé'; ?>\n</body></html>"_s
        << QStringList{u"almma"_s, u"kávvé"_s};
    // The words are judged after decoding, so k&aacute;v&eacute; passes as kávé, but the range
    // must be given in the source, entities included.
    QTest::newRow("entities: the mark covers the source")
        << u"<p>k&aacute;vv&eacute; &#337;r&ouml;m k&aacute;v&eacute;</p>"_s
        << QStringList{u"k&aacute;vv&eacute;"_s};
    // The lang attribute picks the dictionary: "because" is correct here, and the Hungarian word
    // kávé becomes an error.
    QTest::newRow("english page") << u"<html lang=\"en\"><p>because almma kávé</p>"_s
                                  << QStringList{u"almma"_s, u"kávé"_s};
    QTest::newRow("no dictionary for the language: nothing marked")
        << u"<html lang=\"xx\"><p>almma</p>"_s << QStringList();
}

void TestSpelling::squiggles()
{
    QFETCH(QString, page);
    QFETCH(QStringList, wrong);

    TestEnv env;
    env.start();
    Document *doc = openChecked(env, page);
    QVERIFY(doc);
    // The order and number count as well: almma occurs again in src and in the script, yet it is
    // expected once.
    QCOMPARE(squiggledWords(doc), wrong);

    // Pictures are saved on request, when the variable names a folder, and for the first row
    // alone.
    if (qEnvironmentVariableIsSet("PELVO_SCREENSHOTS") &&
        qstrcmp(QTest::currentDataTag(), "content and alt; not comments, scripts, attributes") == 0) {
        const QString folder = qEnvironmentVariable("PELVO_SCREENSHOTS");
        env.main().resize(900, 420);
        QTest::qWait(50);
        env.main().grab().save(folder + u"/spelling-squiggles.png"_s);
        QMenu *menu = rightClick(doc, u"almma"_s);
        QVERIFY(menu);
        // The menu has to be on screen before it is grabbed, so that its final size is in the
        // picture.
        QTRY_VERIFY(menu->isVisible());
        menu->grab().save(folder + u"/spelling-menu.png"_s);
        menu->close();
    }
}

void TestSpelling::suggestionReplacesAsOneUndoStep_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("corrected");

    QTest::newRow("plain") << u"<p>Egy almma van.</p>"_s << u"almma"_s << u"alma"_s
                           << u"<p>Egy alma van.</p>"_s;
    // The correction must be written the way the word was: the suggestion reads kávé in the menu,
    // but goes into the text as k&aacute;v&eacute;.
    QTest::newRow("written with entities, corrected with entities")
        << u"<p>Egy k&aacute;vv&eacute; van.</p>"_s << u"k&aacute;vv&eacute;"_s << u"kávé"_s
        << u"<p>Egy k&aacute;v&eacute; van.</p>"_s;
    QTest::newRow("in an alt value") << u"<img alt=\"kávvé\" src=\"a.png\">"_s << u"kávvé"_s << u"kávé"_s
                                     << u"<img alt=\"kávé\" src=\"a.png\">"_s;
}

void TestSpelling::suggestionReplacesAsOneUndoStep()
{
    QFETCH(QString, page);
    QFETCH(QString, wrong);
    QFETCH(QString, suggestion);
    QFETCH(QString, corrected);

    TestEnv env;
    env.start();
    Document *doc = openChecked(env, page);
    QVERIFY(doc);
    QCOMPARE(squiggledWords(doc), QStringList{wrong});

    QMenu *menu = rightClick(doc, wrong);
    QVERIFY(menu);
    // The spelling items come first, then the editing actions.
    const QStringList shown = captions(menu);
    QVERIFY2(shown.contains(suggestion), qPrintable(shown.join(u", ")));
    const qsizetype ignore = shown.indexOf(u"Kihagyás"_s);
    // This also covers a missing "Kihagyás": its index would be -1 and the comparison would fail
    // before mid() is used.
    QVERIFY(shown.indexOf(suggestion) < ignore);
    // The three captions around "Kihagyás": adding stands right before it, and a separator right
    // after it closes the spelling group.
    QCOMPARE(shown.mid(ignore - 1, 3), (QStringList{u"Hozzáadás a szótárhoz"_s, u"Kihagyás"_s, u"-"_s}));
    QVERIFY(shown.indexOf(u"Kivágás"_s) > ignore);
    // Triggering the action does not go through the menu, so the menu is closed by hand.
    item(menu, suggestion)->trigger();
    menu->close();

    QCOMPARE(doc->text(), corrected);
    QVERIFY(doc->isModified());
    // The text changes at once, the marks after the next check, hence the polling.
    QTRY_COMPARE(squiggledWords(doc), QStringList());
    // A single undo must bring back the whole page and the unmodified state. If deleting and
    // inserting were separate steps, the text would be left without the word.
    doc->undo();
    QCOMPARE(doc->text(), page);
    QVERIFY(!doc->isModified());
    doc->redo();
    QCOMPARE(doc->text(), corrected);
}

void TestSpelling::addAndIgnore_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("personalList");

    // The word is stored as it was clicked, in UTF-8 with a line feed: \xc3\xb3 is the letter ó.
    QTest::newRow("add") << u"Hozzáadás a szótárhoz"_s << "pelv\xc3\xb3zik\n"_ba;
    QTest::newRow("ignore") << u"Kihagyás"_s << QByteArray();
}

void TestSpelling::addAndIgnore()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, personalList);

    TestEnv env;
    env.start();
    Document *doc = openChecked(env, u"<p>Ez pelvózik.</p>\n<p>Pelvózik almma.</p>"_s);
    QVERIFY(doc);
    // The two forms differ in their first letter alone. The right click below finds the lower-case
    // one, which is also the first in the text.
    QCOMPARE(squiggledWords(doc), (QStringList{u"pelvózik"_s, u"Pelvózik"_s, u"almma"_s}));

    QMenu *menu = rightClick(doc, u"pelvózik"_s);
    QVERIFY(menu);
    item(menu, command)->trigger();
    menu->close();
    // Every occurrence, also the capitalised one at the start of a sentence; the text is unchanged.
    QTRY_COMPARE(squiggledWords(doc), QStringList{u"almma"_s});
    QVERIFY(!doc->isModified());
    QCOMPARE(TestEnv::readFile(env.dataFolder() + u"Adatok/sajatszavak.txt"_s), personalList);

    // The list is read at the next start; an ignored word is marked again.
    env.start();
    doc = openChecked(env, u"<p>Pelvózik.</p>"_s, u"masik.html"_s);
    QVERIFY(doc);
    // An added word is accepted in its capitalised form after the restart too, though the list
    // holds it in lower case.
    QCOMPARE(squiggledWords(doc), personalList.isEmpty() ? QStringList{u"Pelvózik"_s} : QStringList());
}

void TestSpelling::typingAndScrollingAreChecked()
{
    QString page;
    // 3000 lines with one error in each, far more than fit the window, so the number of marks
    // tells how many lines were checked.
    for (int i = 0; i < 3000; ++i)
        page += u"<p>Sor %1: szép almma</p>\n"_s.arg(i);
    TestEnv env;
    env.start();
    Document *doc = openChecked(env, page);
    QVERIFY(doc);
    const int onScreen = int(squiggledWords(doc).size());
    QVERIFY(onScreen > 0);
    QVERIFY(onScreen < 200); // the lines on screen only

    // The end of the page, after an edit at its start: the text before the screen is read again.
    doc->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0UL, 0L);
    QTest::keyClicks(doc, u"<p>Ez kvrrt</p>"_s);
    QTRY_VERIFY(squiggledWords(doc).contains(u"kvrrt"_s));
    doc->setFirstVisibleLine(2990);
    const long endLine = doc->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2995UL);
    // The offset skips "<p>Sor 2995: szép ", 19 bytes for 18 characters since é takes two, and so
    // lands on the first letter of almma.
    QTRY_VERIFY(doc->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, SpellCommands::Indicator,
                                   endLine + long(u"<p>Sor 2995: szép "_s.toUtf8().size())) != 0);
}

void TestSpelling::switchIsKept()
{
    TestEnv env;
    env.start();
    Document *doc = openChecked(env, u"<p>almma</p>"_s);
    QVERIFY(doc);
    QAction *toggle = env.main().actions().find(u"aHelyesiras"_s);
    QVERIFY(toggle->isChecked());
    QCOMPARE(squiggledWords(doc), QStringList{u"almma"_s});

    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    QCOMPARE(squiggledWords(doc), QStringList());
    const QString ini = SettingsRecord::textsFilePath(env.dataFolder() + u"Adatok/beallitasok.cfg"_s);
    // The choice is saved when the switch is used, without waiting for the program to close.
    QVERIFY(!ProgramOptions::load(ini).spellChecking);
    // Off means off: nothing is marked however the editor asks.
    QVERIFY(env.main().spelling().checkVisibleLines(doc));
    QCOMPARE(squiggledWords(doc), QStringList());

    env.start();
    QVERIFY(!env.main().actions().find(u"aHelyesiras"_s)->isChecked());
    doc = env.openActive(u"<p>almma</p>"_s, u"masik.html"_s);
    QVERIFY(doc);
    QVERIFY(env.main().spelling().checkVisibleLines(doc));
    QCOMPARE(squiggledWords(doc), QStringList());

    // The action is looked up anew, as the one found earlier belongs to the window before the
    // restart.
    toggle = env.main().actions().find(u"aHelyesiras"_s);
    QSignalSpy checked(&env.main().spelling(), &SpellCommands::checked);
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QTRY_COMPARE(squiggledWords(doc), QStringList{u"almma"_s});
    QVERIFY(ProgramOptions::load(ini).spellChecking);
}

void TestSpelling::missingDictionaryIsReportedOnce()
{
    QTemporaryDir empty;
    // Set before the program starts, so that its first check already looks in the empty folder.
    qputenv("PELVO_DICTIONARY_PATH", empty.path().toLocal8Bit());
    // A failed check leaves the function early; the guard clears the variable even then, and the
    // tests run afterwards find the dictionary again.
    const auto restore = qScopeGuard([] { qunsetenv("PELVO_DICTIONARY_PATH"); });

    TestEnv env;
    env.start();
    QVERIFY(env.openActive(u"<p>almma</p>"_s));
    QTRY_COMPARE(env.ui.messages.size(), 1);
    const AskedMessage &message = env.ui.messages.first();
    QCOMPARE(message.kind, MsgKind::Warning);
    QVERIFY2(message.text.contains(u"hunspell-hu"_s), qPrintable(message.text));
    // The message names both the package to install and the folder that was searched.
    QVERIFY(message.text.contains(empty.path()));
    QAction *toggle = env.main().actions().find(u"aHelyesiras"_s);
    // The switch on the menu goes off for this run, while the saved option, compared further down,
    // stays on.
    QVERIFY(!toggle->isChecked());

    // Another page, another tab: no second message, nothing marked.
    Document *second = env.openActive(u"<p>kávvé</p>"_s, u"masodik.html"_s);
    QVERIFY(second);
    QVERIFY(env.main().spelling().checkVisibleLines(second));
    QCOMPARE(squiggledWords(second), QStringList());
    QCOMPARE(env.ui.messages.size(), 1);
    // The user's switch is not turned off in the settings: installing the package is enough.
    const QString ini = SettingsRecord::textsFilePath(env.dataFolder() + u"Adatok/beallitasok.cfg"_s);
    QVERIFY(ProgramOptions::load(ini).spellChecking);

    // Switched on again once the dictionary is there.
    qunsetenv("PELVO_DICTIONARY_PATH");
    // The variable is cleared first, since switching on makes the program look for the dictionary
    // again; the page in front is then checked.
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QTRY_COMPARE(squiggledWords(second), QStringList{u"kávvé"_s});
    QCOMPARE(env.ui.messages.size(), 1);
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
