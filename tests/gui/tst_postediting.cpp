// Post-editing in the real main window: a double click (or the hotkey, or Ctrl+1 on a selected whole tag)
// on a font tag opens the font dialog on it and the new tag replaces the old one, keeping the attributes
// the dialog does not know; the colour command and a double click on a colour code run the colour chooser.

#include "document.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "findcontrol.h"
#include "fontpage.h"
#include "mainwindow.h"
#include "scriptedui.h"
#include "tagcontroller.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace pelvo;

namespace {

// Records where the colour chooser starts.
class PresetRecordingUi : public ScriptedUi
{
public:
    // One entry per call in call order, so comparing the whole list checks both the starting
    // colour and how many times the chooser ran. An empty list means it was not asked at all.
    QList<QColor> presets;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override
    {
        // Recorded before the scripted answer is fetched, so a cancelled choice leaves its entry
        // too.
        presets.append(initial);
        return ScriptedUi::chooseColor(parent, initial);
    }
};

// A main window on a temporary data folder with one HTML document, active, the editor focused.
class Window
{
public:
    // A failed step does not stop the constructor; it only leaves "ready" false. A test has to
    // check that first, because doc may still be null and text(), selected() and the other helpers
    // use it unchecked.
    explicit Window(const QString &text)
    {
        main = std::make_unique<TfrmMain>(ui, m_data.path() + QLatin1Char('/'));
        main->show();
        main->formShow(nullptr);
        const QString path = m_data.path() + QStringLiteral("/doc.html");
        QFile file(path);
        // The file is opened without QIODevice::Text, so "\r\n" reaches the disk unchanged, and
        // the text goes out as Windows-1250 bytes. A failed open or a character lost in the
        // conversion shows up below, where the loaded text is compared with the original.
        if (file.open(QIODevice::WriteOnly)) file.write(toWindows1250(text));
        file.close();
        doc = main->tabs().ujBetolt(path, 0, NewKind::Open);
        main->activateWindow();
        // The null test must come first, as the comparison reads the document. Focus is set only
        // once the window is active, since the tests send their keys straight to the editor.
        if (doc && doc->text() == text && QTest::qWaitForWindowActive(main.get())) {
            doc->setFocus();
            ready = true;
        }
    }
    ~Window()
    {
        // Has to come before close(): several tests end with a changed document, and no user is
        // there to answer a question about it.
        main->setAnswerNoToAll(true);
        main->close();
    }

    QString text() const { return doc->text(); }
    TfBeker &beker() const { return main->beker(); }
    // The pelvo:: prefix is needed here and in doubleClick(): inside the class the member of the
    // same name hides the free function.
    void select(qint64 start, qint64 length) const { pelvo::select(doc, start, length); }
    QString selected() const { return doc->selectedText(); }

    void doubleClick(qint64 index) const { pelvo::doubleClick(doc, index); }

    // Declared before main, so it is destroyed after it. The window works with this very object,
    // which is why the tests can queue answers in it and read its records afterwards.
    PresetRecordingUi ui;
    std::unique_ptr<TfrmMain> main;
    Document *doc = nullptr;
    bool ready = false;

private:
    QTemporaryDir m_data;
};

// The answer given when a colour choice is confirmed; in the text it appears as 00FF00.
const QColor Green(0, 255, 0);

} // namespace

// Each test builds its own Window on a fresh temporary folder, so options and text changed in one
// row do not reach the next. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class TestPostEditing : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickOnFontTag();
    void doubleClickOnClosingTag();
    void remainder_data();
    void remainder();
    void selectedWholeTag_data();
    void selectedWholeTag();
    void recognitionOff();
    void hotkey_data();
    void hotkey();
    void tagWithoutEnd();
    void colourCommand_data();
    void colourCommand();
    void colourCodeDoubleClick_data();
    void colourCodeDoubleClick();
    void tagValuesReadWhateverLetterCase();
};

void TestPostEditing::doubleClickOnFontTag()
{
    // The paragraph before the tag keeps its index away from zero and puts a line break in front
    // of it. Both "\r" and "\n" count: the tag starts at 5 and, being 26 characters long, ends
    // before 31.
    const QString text = QStringLiteral("<p>\r\n<font face=\"Arial\" size=3>Hi</font>\r\n");
    Window w(text);
    QVERIFY(w.ready);
    const qint64 tag = text.indexOf(QStringLiteral("<font"));
    const qint64 tagEnd = text.indexOf(QLatin1Char('>'), tag) + 1;

    // Two characters past "<" is the "o" of the name, so the click lands inside the word and not
    // on its edge.
    w.doubleClick(tag + 2);
    QVERIFY(w.beker().isVisible());
    QCOMPARE(w.selected(), text.mid(tag, tagEnd - tag));
    QCOMPARE(w.beker().windowTitle(), QStringLiteral("Formázott szöveg tulajdonságainak módosítása"));
    QCOMPARE(findControl<QComboBox>(&w.beker(), "cFontok")->currentText(), QStringLiteral("Arial"));
    QCOMPARE(findControl<QComboBox>(&w.beker(), "cBetuMeret")->currentText(), QStringLiteral("3"));
    // The tag has no colour, so the field stays empty, and for that reason no Color attribute
    // appears in the tag written below.
    QCOMPARE(findControl<QLineEdit>(&w.beker(), "eFontszin")->text(), QString());

    findControl<QComboBox>(&w.beker(), "cFontok")->setCurrentText(QStringLiteral("Verdana"));
    QTest::mouseClick(findControl<QPushButton>(&w.beker(), "Panel16"), Qt::LeftButton);
    QVERIFY(!w.beker().isVisible());
    const QString written = QStringLiteral("<Font Face=\"Verdana\" Size=\"3\">");
    // Only the opening tag is exchanged; the closing one keeps its lower case. The caret ends
    // right behind the new tag: it starts at 5 and has 30 characters, which gives 35.
    QCOMPARE(w.text(), QString(text).replace(tag, tagEnd - tag, written));
    QCOMPARE(w.doc->selectionStartIndex(), tag + written.size());
    QVERIFY(w.ui.messages.isEmpty());
}

void TestPostEditing::doubleClickOnClosingTag()
{
    const QString text = QStringLiteral("<font size=3>Hi</font>\r\n");
    Window w(text);
    QVERIFY(w.ready);
    const qint64 closing = text.indexOf(QStringLiteral("</font>"));
    w.doubleClick(closing + 3);
    QVERIFY(!w.beker().isVisible());
    // Only the editor's own word selection.
    QCOMPARE(w.selected(), QStringLiteral("font"));
    // The closing tag starts at 15, and "</" takes two characters, so the word begins at 17. A
    // selection starting at 15 would mean that the whole tag had been taken.
    QCOMPARE(w.doc->selectionStartIndex(), closing + 2);
    QCOMPARE(w.text(), text);
}

void TestPostEditing::remainder_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QString>("written");

    QTest::newRow("kept") << QStringLiteral("<font face=\"Arial\" class=\"x\">") << false
                          << QStringLiteral("<Font Face=\"Arial\" class=\"x\">");
    // The same tag as in the row above with the option turned on: the attribute the dialog has no
    // field for is lost.
    QTest::newRow("safe modification drops it") << QStringLiteral("<font face=\"Arial\" class=\"x\">") << true
                                                << QStringLiteral("<Font Face=\"Arial\">");
    // Known attributes come first, quoted and in the dialog's own order, and the rest follows as
    // it was typed. Cutting SIZE=2 from between id=a and style='b' leaves the blanks from both its
    // sides, hence the two blanks there, and the one before ">" stood in front of COLOR.
    QTest::newRow("unknown attributes around known ones")
        << QStringLiteral("<FONT id=a SIZE=2 style='b' COLOR=#00ff00>") << false
        << QStringLiteral("<Font Size=\"2\" Color=\"#00FF00\" id=a  style='b' >");
    QTest::newRow("nothing unknown") << QStringLiteral("<font size=2 color=#00ff00>") << false
                                     << QStringLiteral("<Font Size=\"2\" Color=\"#00FF00\">");
}

void TestPostEditing::remainder()
{
    QFETCH(QString, tag);
    QFETCH(bool, safe);
    QFETCH(QString, written);

    // The leading "x " puts the tag at 2, so index 4 is the "o" of its name in every row, whatever
    // the letter case.
    const QString text = QStringLiteral("x ") + tag + QStringLiteral("Hi</font>");
    Window w(text);
    QVERIFY(w.ready);
    w.main->settings().setOption(Option::SafeTagModification, safe ? 1 : 0);
    w.doubleClick(4);
    QVERIFY(w.beker().isVisible());
    QCOMPARE(w.selected(), tag);
    // Return in the font name field confirms the dialog as its button does. Nothing was edited, so
    // differences between the old and the new tag come from rewriting alone.
    QTest::keyClick(findControl<QComboBox>(&w.beker(), "cFontok"), Qt::Key_Return);
    QVERIFY(!w.beker().isVisible());
    QCOMPARE(w.text(), QStringLiteral("x ") + written + QStringLiteral("Hi</font>"));
    // Used once: the next new tag carries nothing over.
    QVERIFY(w.main->edit().tagMaradek().isEmpty());
}

// The dialog modifies only when the selection is exactly one opening font tag. With text and a
// closing tag in it, or with a different tag, the selection is treated as text to be formatted.
void TestPostEditing::selectedWholeTag_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("modify");
    QTest::newRow("one opening tag") << QStringLiteral("<font size=2>") << true;
    QTest::newRow("tag with its text") << QStringLiteral("<font size=2>Hi</font>") << false;
    QTest::newRow("another tag") << QStringLiteral("<b>") << false;
}

void TestPostEditing::selectedWholeTag()
{
    QFETCH(QString, selection);
    QFETCH(bool, modify);

    const QString text = QStringLiteral("<b><font size=2>Hi</font></b>");
    Window w(text);
    QVERIFY(w.ready);
    // indexOf() takes the first match: "<b>" is found at 0 and both font selections at 3.
    w.select(text.indexOf(selection), selection.size());
    QTest::keyClick(w.doc, Qt::Key_1, Qt::ControlModifier);
    QVERIFY(w.beker().isVisible());
    QCOMPARE(w.beker().fontPage().modifyMode(), modify);
    QCOMPARE(w.selected(), selection);
    // The sample field shows the selected text. A tag being modified has no text of its own to
    // show, so a fixed sample word stands there.
    auto *memo = findControl<QPlainTextEdit>(&w.beker(), "mFont");
    QCOMPARE(memo->toPlainText(), modify ? QStringLiteral("Tesztnézet") : selection);
    if (modify)
        QCOMPARE(findControl<QComboBox>(&w.beker(), "cBetuMeret")->currentText(), QStringLiteral("2"));
    // The new tag replaces the selection either way; a selected text goes inside.
    QTest::mouseClick(findControl<QPushButton>(&w.beker(), "Panel16"), Qt::LeftButton);
    // When nothing is modified, the face, size and colour are the values the dialog starts with,
    // not values read from the selection: "<b>" names none of them, yet gets the same three.
    const QString expected = modify ? QStringLiteral("<Font Size=\"2\">")
                                    : QStringLiteral("<Font Face=\"Arial\" Size=\"2\" Color=\"#FFFFFF\">") +
                                          selection + QStringLiteral("</Font>");
    QCOMPARE(w.text(), QString(text).replace(text.indexOf(selection), selection.size(), expected));
}

void TestPostEditing::recognitionOff()
{
    const QString text = QStringLiteral("<font size=2>Hi</font>");
    Window w(text);
    QVERIFY(w.ready);
    // Set after the document is loaded, so the option must take effect on the next click or key
    // without reopening the file.
    w.main->settings().setOption(Option::TagRecognition, 0);

    w.doubleClick(2);
    QVERIFY(!w.beker().isVisible());
    QCOMPARE(w.selected(), QStringLiteral("font"));

    // The whole selected tag: its name is selected, and that is all.
    w.select(0, 13);
    QTest::keyClick(w.doc, Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!w.beker().isVisible());
    // The 13 characters of "<font size=2>" were selected; the command narrows that to the name,
    // which begins at 1, behind the "<".
    QCOMPARE(w.selected(), QStringLiteral("font"));
    QCOMPARE(w.doc->selectionStartIndex(), 1);
    QCOMPARE(w.text(), text);
}

// With choice 1 the key works whatever modifiers these rows add. With choice 0 the modifiers must
// be exactly Shift and Ctrl: one missing or Alt added and nothing opens.
void TestPostEditing::hotkey_data()
{
    QTest::addColumn<int>("choice"); // option 12: 1 the keypad 5, 0 Shift+Ctrl with it
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");

    const int keypad = Qt::KeypadModifier;
    const int shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    QTest::newRow("keypad 5") << 1 << keypad << true;
    QTest::newRow("keypad 5 with Shift+Ctrl") << 1 << (keypad | shiftCtrl) << true;
    QTest::newRow("keypad 5 with Alt") << 1 << (keypad | int(Qt::AltModifier)) << true;
    QTest::newRow("Shift+Ctrl chosen, bare key") << 0 << keypad << false;
    QTest::newRow("Shift+Ctrl chosen, Shift+Ctrl") << 0 << (keypad | shiftCtrl) << true;
    QTest::newRow("Shift+Ctrl chosen, Ctrl only") << 0 << (keypad | int(Qt::ControlModifier)) << false;
    QTest::newRow("Shift+Ctrl chosen, with Alt too")
        << 0 << (keypad | shiftCtrl | int(Qt::AltModifier)) << false;
}

void TestPostEditing::hotkey()
{
    QFETCH(int, choice);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);

    const QString text = QStringLiteral("Hi\r\n<font face=\"Arial\">x</font>");
    Window w(text);
    QVERIFY(w.ready);
    w.main->settings().setOption(Option::TagHotkeyKeypad5, quint8(choice));
    const qint64 tag = text.indexOf(QStringLiteral("<font"));
    // The caret inside the name.
    w.doc->setSelectionStartIndex(tag + 3);
    // Qt reports the keypad 5 as Key_Clear while Num Lock is off. The keypad flag is part of the
    // modifiers in every row, so the hotkey check must not count it as an extra modifier.
    QTest::keyClick(w.doc, Qt::Key_Clear, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.beker().isVisible(), opens);
    if (opens) {
        QCOMPARE(w.selected(), QStringLiteral("<font face=\"Arial\">"));
        QCOMPARE(findControl<QComboBox>(&w.beker(), "cFontok")->currentText(), QStringLiteral("Arial"));
    } else {
        // A refused key leaves the caret alone as well: the tag must not be selected when the
        // dialog stays closed.
        QVERIFY(!w.doc->hasSelectedText());
    }
    QCOMPARE(w.text(), text);
}

void TestPostEditing::tagWithoutEnd()
{
    // No ">" anywhere after the name: the tag runs to the end of the text.
    const QString text = QStringLiteral("a <font size=5");
    Window w(text);
    QVERIFY(w.ready);
    w.doubleClick(4);
    QVERIFY(w.beker().isVisible());
    QCOMPARE(w.selected(), QStringLiteral("<font size=5"));
    QCOMPARE(findControl<QComboBox>(&w.beker(), "cBetuMeret")->currentText(), QStringLiteral("5"));
    // Confirming also supplies the missing ">". Face and Color stay out, because the tag did not
    // have them.
    QTest::mouseClick(findControl<QPushButton>(&w.beker(), "Panel16"), Qt::LeftButton);
    QCOMPARE(w.text(), QStringLiteral("a <Font Size=\"5\">"));
}

void TestPostEditing::colourCommand_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QColor>("preset"); // invalid: the chooser's own last colour (black at first)
    QTest::addColumn<QString>("written");

    QTest::newRow("code replaced") << QStringLiteral("FF0000") << true << QColor(255, 0, 0)
                                   << QStringLiteral("00FF00");
    QTest::newRow("lower-case code") << QStringLiteral("ff0000") << true << QColor(255, 0, 0)
                                     << QStringLiteral("00FF00");
    // Text that is not a colour code gives the chooser no start colour, so black is expected. The
    // selection is replaced by a whole attribute, not just by six digits, and "hello" is not part
    // of the result.
    QTest::newRow("plain text wrapped")
        << QStringLiteral("hello") << true << QColor(0, 0, 0) << QStringLiteral("Color=\"#00FF00\"");
    QTest::newRow("nothing selected")
        << QString() << true << QColor(0, 0, 0) << QStringLiteral("Color=\"#00FF00\"");
    QTest::newRow("cancelled") << QStringLiteral("FF0000") << false << QColor(255, 0, 0)
                               << QStringLiteral("FF0000");
}

void TestPostEditing::colourCommand()
{
    QFETCH(QString, selection);
    QFETCH(bool, confirm);
    QFETCH(QColor, preset);
    QFETCH(QString, written);

    const QString text = QStringLiteral("a ") + selection + QStringLiteral(" b");
    Window w(text);
    QVERIFY(w.ready);
    w.select(2, selection.size());
    // The answer has to be queued before the key is sent, because the command asks for it while
    // the key is being handled. An empty optional stands for a cancelled chooser.
    w.ui.colorAnswers.enqueue(confirm ? std::optional<QColor>(Green) : std::nullopt);
    QTest::keyClick(w.doc, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(w.ui.presets, QList<QColor>{preset});
    QCOMPARE(w.text(), QStringLiteral("a ") + written + QStringLiteral(" b"));
    // The caret moves behind what was inserted: to 8 after the six digits of a code, to 17 after
    // the 15 characters of the attribute.
    if (confirm) QCOMPARE(w.doc->selectionStartIndex(), 2 + written.size());
    QVERIFY(!w.beker().isVisible());
}

void TestPostEditing::colourCodeDoubleClick_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("after");

    QTest::newRow("six digits, confirmed")
        << QStringLiteral("FF00CC") << true << true << QStringLiteral("00FF00");
    QTest::newRow("lower case") << QStringLiteral("ff00cc") << true << true << QStringLiteral("00FF00");
    QTest::newRow("six digits, cancelled")
        << QStringLiteral("FF00CC") << false << true << QStringLiteral("FF00CC");
    // Only a run of exactly six digits counts as a code. One digit less or more and the chooser is
    // not opened, so the confirm value of these two rows has no effect.
    QTest::newRow("five digits") << QStringLiteral("FF00C") << true << false << QStringLiteral("FF00C");
    QTest::newRow("seven digits") << QStringLiteral("FF00CC0") << true << false << QStringLiteral("FF00CC0");
}

void TestPostEditing::colourCodeDoubleClick()
{
    QFETCH(QString, code);
    QFETCH(bool, confirm);
    QFETCH(bool, asked);
    QFETCH(QString, after);

    const QString before = QStringLiteral("<p>\r\n<font color=\"#");
    const QString text = before + code + QStringLiteral("\">Hi</font>");
    Window w(text);
    QVERIFY(w.ready);
    if (asked) w.ui.colorAnswers.enqueue(confirm ? std::optional<QColor>(Green) : std::nullopt);
    // The click falls on the third digit. It is inside a font tag but not on its name, so the
    // colour chooser must open and not the font dialog.
    w.doubleClick(before.size() + 2);
    // FF, 00 and CC are 255, 0 and 204; the lower-case row must give the same colour.
    QCOMPARE(w.ui.presets, asked ? QList<QColor>{QColor(255, 0, 204)} : QList<QColor>());
    QCOMPARE(w.text(), before + after + QStringLiteral("\">Hi</font>"));
    QVERIFY(!w.beker().isVisible());
    // After a cancel the code remains selected, as the double click left it.
    if (asked && !confirm) QCOMPARE(w.selected(), code);
}

void TestPostEditing::tagValuesReadWhateverLetterCase()
{
    // Names and tag are found in any letter case; values keep theirs. The whole tag is selected for the
    // dialog that opens on it.
    const QString text = QStringLiteral("<hr size=2>\r\n<IMG SRC=\"a.gif\" WIDTH=10>");
    // The hr tag in front has attributes of its own; the values read must come from the tag that
    // was clicked.
    Window w(text);
    QVERIFY(w.ready);
    const qint64 img = text.indexOf(QStringLiteral("<IMG"));
    w.doubleClick(img + 2);
    const QStringList values = w.main->tags().tagErtekek();
    // value() returns an empty string for an index past the end, so a list that is too short fails
    // the comparison instead of crashing the test.
    QCOMPARE(values.value(1), QStringLiteral("a.gif"));
    QCOMPARE(values.value(2), QStringLiteral("10"));
    QCOMPARE(w.text(), text);
}

QTEST_MAIN(TestPostEditing)
#include "tst_postediting.moc"
