// The image dialog in the real main window: post-editing an image tag, choosing a picture in the folder
// and file lists with its live preview (also of a file that is no picture), the internet page, the
// preview menu and the errors of each step.

#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "imagepage.h"
#include "linkcommands.h"
#include "testenv.h"
#include "textcodec.h"
#include "tfbeker.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Drives the image window through its real controls, found by object name, and checks the tag that
// ends up in the document. Each test builds a fresh Fixture, stops if it is not ready, writes its
// pictures and then opens the window, by a double click on a tag or by the insert action.
// Messages, opened addresses and started programs are recorded by the environment's user
// interface. Reading the messages with takeTexts also empties the record, so each check covers
// what happened since the previous one.
const QString Unsupported = u"A kijelölt képállomány kinézete, illetve formátuma nem támogatott!"_s;

// A main window with one HTML document in the user folder; pictures are written beside it.
class Fixture
{
public:
    // A constructor cannot end the test through QVERIFY, so failure is left in `ready`, which the
    // tests check before they use `doc`.
    explicit Fixture(const QString &text) : m_text(text)
    {
        main = &env.start();
        doc = env.openActive(text);
        ready = doc != nullptr;
    }

    // cleanPath drops a trailing slash, so callers can append "/pics" and compare the result
    // exactly.
    QString folder() const { return QDir::cleanPath(env.userPath(QString())); }
    QString text() const { return doc->text(); }
    TfBeker &beker() const { return main->beker(); }
    ImagePage &page() const { return main->links().imagePage(); }

    // A file of these bytes under the user folder, its folders made; by default a 12 x 8 PNG.
    QString picture(const QString &relative, const QByteArray &bytes = png()) const
    {
        const QString path = env.userPath(relative);
        // mkpath makes all the missing parents, so "images/logo.png" needs no preparation.
        QDir().mkpath(QFileInfo(path).absolutePath());
        TestEnv::writeFile(path, bytes);
        return path;
    }

    // Static, so the data function can use the bytes without starting a main window. The sides
    // differ, 12 and 8, so that swapped width and height would be noticed.
    static QByteArray png()
    {
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // `index` is a character position in the document's text. The qualified name is needed because
    // this method hides the free function of the same name.
    void doubleClick(qint64 index) const { pelvo::doubleClick(doc, index); }

    // A click on an entry of the file list, as the user chooses a picture.
    bool clickFile(const QString &name) const
    {
        // Returns false when the list has no entry of exactly this name. The rectangle of an item
        // is in viewport coordinates, so the click goes to the viewport and not to the list
        // itself.
        auto *files = findControl<QListWidget>(&beker(), "fKep");
        const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) return false;
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(found.first()).center());
        return true;
    }

    // A double click on a folder of the folder list opens it.
    bool openFolder(const QString &name) const
    {
        // True means that the entry was found and double-clicked; the caller still has to wait for
        // the folder to change. Names are compared without the blanks around them.
        auto *folders = findControl<QListWidget>(&beker(), "dKep");
        for (int i = 0; i < folders->count(); ++i) {
            QListWidgetItem *item = folders->item(i);
            if (item->text().trimmed() != name) continue;
            const QPoint at = folders->visualItemRect(item).center();
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
            // Leaves the loop at once, since opening a folder may refill the list being walked.
            return true;
        }
        return false;
    }

    void insert() const { QTest::mouseClick(findControl<QPushButton>(&beker(), "Panel4"), Qt::LeftButton); }

    TestEnv env;
    TfrmMain *main = nullptr;
    // Belongs to the environment, like `main`, and is null when the document could not be opened.
    Document *doc = nullptr;
    bool ready = false;

private:
    QString m_text;
};

} // namespace

// Tests with a matching _data function run once per row, with a new window each time. Both ways
// into the dialog are covered: changing an existing tag and inserting a new one.
class TestImageDialog : public QObject
{
    Q_OBJECT

private slots:
    void postEdit_data();
    void postEdit();
    void missingSource();
    void unsupportedFormat();
    void preview_data();
    void preview();
    void invalidNumbers();
    void internetPage_data();
    void internetPage();
    void previewMenu();
    void cancelKeepsText();
};

void TestImageDialog::postEdit_data()
{
    QTest::addColumn<QString>("tag");
    // Tab expected to be in front: 0 for a picture in the folder lists, 1 for an internet address.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("width"); // as the field shows it
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written");

    // The message is expected because the path changes. The leading zeros of 007 go already in the
    // field, and `class`, which the window does not handle, is written back as it was.
    QTest::newRow("backslashes rewritten, remainder kept")
        << u"<img src=\"pics\\a.png\" width=007 class=\"x\">"_s << 0 << u"7"_s
        << QStringList{u"A kép elérési útját elővigyázatossági okból átírtam a szabványos formára:\r\n"
                       "Eredetileg ez volt:\r\npics\\a.png\r\nAmire módosítottam:\r\npics/a.png\r\n\r\n"
                       "(A TAG elem megfelelő \"működését\" ez nem befolyásolja)"_s}
        << u"<IMG Src=\"pics/a.png\" Width=\"7\" class=\"x\">"_s;
    // Attributes stay in their order, and bare or single-quoted values come back in double quotes.
    // The width is absent, so its field is empty and no Width is written.
    QTest::newRow("names and tag in capitals, values keep theirs")
        << u"<IMG NAME=\"Logo\" SRC=\"pics/a.png\" HEIGHT=5 BORDER=1 ALT='Kép'>"_s << 0 << QString()
        << QStringList() << u"<IMG Name=\"Logo\" Src=\"pics/a.png\" Height=\"5\" Border=\"1\" Alt=\"Kép\">"_s;
    // The percentage passes here because the picture is on the internet page; invalidNumbers shows
    // it refused for a local file.
    QTest::newRow("web address keeps a percentage")
        << u"<img src=\"http://example.org/a.gif\" width=\"50%\">"_s << 1 << u"50%"_s << QStringList()
        << u"<IMG Src=\"http://example.org/a.gif\" Width=\"50%\">"_s;
}

void TestImageDialog::postEdit()
{
    QFETCH(QString, tag);
    QFETCH(int, page);
    QFETCH(QString, width);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);

    const QString text = u"<p>\r\n"_s + tag + u"\r\n</p>"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.picture(u"pics/a.png"_s);
    // The search starts behind "<p>", so it finds the "<" of the tag at index 5; adding 2 puts the
    // double click on the "m" of "img".
    f.doubleClick(text.indexOf(u'<', 3) + 2);
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().windowTitle(), u"Kép tulajdonságainak módosítása"_s);
    QCOMPARE(f.beker().currentPage(), &f.page());
    QCOMPARE(f.beker().helpNumber(), 3);
    QCOMPARE(findControl<QTabWidget>(&f.beker(), "pLapok")->currentIndex(), page);
    QCOMPARE(findControl<QLineEdit>(&f.beker(), "eWidth")->text(), width);
    QVERIFY(findControl<QGroupBox>(&f.beker(), "gBeallit")->isEnabled());
    if (page == 0) {
        // The picture is shown where it lies, selected in its folder.
        QCOMPARE(f.page().folder(), f.folder() + u"/pics"_s);
        QCOMPARE(findControl<QListWidget>(&f.beker(), "fKep")->currentItem()->text(), u"a.png"_s);
        QVERIFY(findControl<QScrollArea>(&f.beker(), "sScroll")->isVisible());
        // The image keeps the size of the file even where the tag gives another, as the width of 7
        // in the first row does.
        QCOMPARE(findControl<ImagePreview>(&f.beker(), "iSeged")->image().size(), QSize(12, 8));
    } else {
        QCOMPARE(findControl<QComboBox>(&f.beker(), "cIntKep")->currentText(), u"http://example.org/a.gif"_s);
        QVERIFY(!findControl<QScrollArea>(&f.beker(), "sScroll")->isVisible());
    }

    f.insert();
    QVERIFY(!f.beker().isVisible());
    // Covers the opening and the insertion together, so a message repeated on insertion would
    // fail.
    QCOMPARE(f.env.ui.takeTexts(), messages);
    // Works on a copy, since replace() changes its string. The paragraph around the tag must come
    // back untouched.
    QCOMPARE(f.text(), QString(text).replace(tag, written));
}

void TestImageDialog::missingSource()
{
    const QString text = u"x <img src=\"missing.gif\" alt=\"A\"> y"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.picture(u"images/logo.png"_s);
    // Index 4 is the "m" of "img", inside the tag.
    f.doubleClick(4);
    QCOMPARE(f.env.ui.takeTexts(),
             QStringList{u"A kijelölt kép forrása nem található a megadott, következő elérési úton:\r\n"_s +
                         QDir::toNativeSeparators(f.folder() + u"/missing.gif"_s)});
    // A missing file is reported but does not stop the window: it opens in the document's folder
    // with no source and the settings disabled.
    QVERIFY(f.beker().isVisible());
    QVERIFY(f.page().source().isEmpty());
    QVERIFY(!findControl<QGroupBox>(&f.beker(), "gBeallit")->isEnabled());
    QCOMPARE(f.page().folder(), f.folder());

    // Nothing to insert until a picture is chosen.
    f.insert();
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.text(), text);

    // Chosen below the document's folder: written relative, with "/".
    QVERIFY(f.openFolder(u"images"_s));
    // Waits, because the folder may change only after the double click has been handled.
    QTRY_COMPARE(f.page().folder(), f.folder() + u"/images"_s);
    QVERIFY(f.clickFile(u"logo.png"_s));
    QCOMPARE(f.page().source(), f.folder() + u"/images/logo.png"_s);
    QVERIFY(findControl<QGroupBox>(&f.beker(), "gBeallit")->isEnabled());
    f.insert();
    QVERIFY(!f.beker().isVisible());
    // Nothing was taken since the first message, so this also shows that the refused insertion
    // above was silent.
    QVERIFY(f.env.ui.messages.isEmpty());
    // Size and border come from choosing the picture, while Alt is carried over from the old tag.
    QCOMPARE(f.text(),
             u"x <IMG Src=\"images/logo.png\" Width=\"12\" Height=\"8\" Border=\"0\" Alt=\"A\"> y"_s);
}

void TestImageDialog::unsupportedFormat()
{
    const QString text = u"<img src=\"a.tif\">"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    // The file has to exist, or the missing-source message would come first. The _ba literal keeps
    // the zero byte, which a plain C string would lose.
    f.picture(u"a.tif"_s, "II*\0"_ba);
    f.doubleClick(2);
    // The name is given as it stands in the tag; a file chosen from the list is reported with its
    // full path, as preview() expects.
    QCOMPARE(f.env.ui.takeTexts(), QStringList{Unsupported + u"\r\n( a.tif )"_s});
    // Unlike a missing file, an unsupported one keeps the window from opening, and the tag does
    // not stay selected.
    QVERIFY(!f.beker().isVisible());
    QVERIFY(!f.doc->hasSelectedText());
    QCOMPARE(f.text(), text);
}

void TestImageDialog::preview_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");

    const QByteArray png = Fixture::png();
    QTest::newRow("real PNG") << u"kep.png"_s << png << true;
    // The length is given because of the zero byte inside: 4 bytes, the 7 letters of "garbage" and
    // 3 more make 14.
    QTest::newRow("garbage named .jpg")
        << u"kep.jpg"_s << QByteArray("\xff\xd8\xff\xe0garbage\x00\x01\x02", 14) << false;
    QTest::newRow("empty .gif") << u"kep.gif"_s << QByteArray("") << false;
    // The first 40 bytes hold the PNG signature and header, 33 bytes together, but no pixel data,
    // so the size is there and the picture is not.
    QTest::newRow("truncated PNG") << u"kep.png"_s << png.left(40) << false;
    // Expected to decode, so the content decides and not the extension.
    QTest::newRow("PNG bytes named .jpg") << u"kep.jpg"_s << png << true;
}

void TestImageDialog::preview()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);

    Fixture f(u"<p>Hello</p>"_s);
    QVERIFY(f.ready);
    f.picture(name, bytes);
    // Set before the action, so that the window opens in the document's folder, where the picture
    // was written.
    f.main->settings().setOption(Option::BrowseFromDocumentFolder, 1);
    // Index 3 lies between "<p>" and "Hello", which is where the tag is expected at the end.
    f.doc->setSelectionStartIndex(3);
    f.env.trigger("Action18");
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.beker().windowTitle(), u"Kép beszúrása"_s);
    QCOMPARE(f.page().folder(), f.folder());
    // The settings stay disabled until a file is chosen.
    QVERIFY(!findControl<QGroupBox>(&f.beker(), "gBeallit")->isEnabled());

    QVERIFY(f.clickFile(name));
    auto *preview = findControl<ImagePreview>(&f.beker(), "iSeged");
    if (decoded) {
        // Checked after the click on the file, because choosing it is what loads the preview and
        // fills the size fields.
        QVERIFY(f.env.ui.messages.isEmpty());
        QCOMPARE(preview->image().size(), QSize(12, 8));
        QCOMPARE(preview->size(), QSize(12, 8));
        QCOMPARE(findControl<QLineEdit>(&f.beker(), "eWidth")->text(), u"12"_s);
        QCOMPARE(findControl<QLineEdit>(&f.beker(), "eHeight")->text(), u"8"_s);
    } else {
        QCOMPARE(f.env.ui.takeTexts(),
                 QStringList{Unsupported + u"\r\n( "_s + f.folder() + u'/' + name + u" )"_s});
        QVERIFY(preview->image().isNull());
        // A size of 0 would hide the picture in the page: none is written.
        QVERIFY(findControl<QLineEdit>(&f.beker(), "eWidth")->text().isEmpty());
        QVERIFY(findControl<QLineEdit>(&f.beker(), "eHeight")->text().isEmpty());
    }
    // The file is still the user's choice.
    f.insert();
    QVERIFY(!f.beker().isVisible());
    const QString size = decoded ? u" Width=\"12\" Height=\"8\""_s : QString();
    // An undecoded file gives a tag without Width and Height, for example <IMG Src="kep.gif"
    // Border="0">.
    QCOMPARE(f.text(), u"<p><IMG Src=\""_s + name + u'"' + size + u" Border=\"0\">Hello</p>"_s);
}

void TestImageDialog::invalidNumbers()
{
    const QString text = u"<img src=\"b.png\" width=\"50%\">"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.picture(u"b.png"_s);
    f.doubleClick(2);
    QVERIFY(f.beker().isVisible());
    // The percentage is shown unchanged when the window opens; it is refused only on insertion.
    QCOMPARE(findControl<QLineEdit>(&f.beker(), "eWidth")->text(), u"50%"_s);
    f.insert();
    QCOMPARE(f.env.ui.takeTexts(),
             QStringList{u"Egy vagy több kép tulajdonság-érték nem szabályos!\r\nJavítsd ki légyszíves!"_s});
    // A refused value leaves the window open and the document as it was, so the user can correct
    // the field and insert again.
    QVERIFY(f.beker().isVisible());
    QCOMPARE(f.text(), text);

    findControl<QLineEdit>(&f.beker(), "eWidth")->setText(u"50"_s);
    f.insert();
    QVERIFY(!f.beker().isVisible());
    // Only the attributes that the tag already had are written: no Height or Border is added,
    // unlike when a picture is chosen from the list.
    QCOMPARE(f.text(), u"<IMG Src=\"b.png\" Width=\"50\">"_s);
}

void TestImageDialog::internetPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written"); // empty: the window stays open

    QTest::newRow("prefix only")
        << u"http://"_s << QStringList{u"A megadott cím formátuma érvénytelen!\r\nJavítsd ki légyszíves!"_s}
        << QString();
    // An address without a scheme is accepted and written exactly as typed.
    QTest::newRow("address") << u"www.example.org/a.gif"_s << QStringList()
                             << u"<IMG Src=\"www.example.org/a.gif\">"_s;
}

void TestImageDialog::internetPage()
{
    QFETCH(QString, address);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);

    // The document starts empty, so its final text is the written tag alone, or nothing when the
    // address is refused.
    Fixture f(QString{});
    QVERIFY(f.ready);
    f.env.trigger("Action18");
    QVERIFY(f.beker().isVisible());
    findControl<QTabWidget>(&f.beker(), "pLapok")->setCurrentIndex(1);
    QVERIFY(!findControl<QScrollArea>(&f.beker(), "sScroll")->isVisible());
    auto *box = findControl<QComboBox>(&f.beker(), "cIntKep");
    // Waits for the focus, since the Return key sent below goes to this field.
    QTRY_VERIFY(box->lineEdit()->hasFocus());
    box->setCurrentText(address);

    // The browser button checks the address the same way, and opens it through the desktop.
    QTest::mouseClick(findControl<QPushButton>(&f.beker(), "Panel52"), Qt::LeftButton);
    if (written.isEmpty())
        QCOMPARE(f.env.ui.takeTexts(), QStringList{u"A megadott internetes hivatkozás érvénytelen!"_s});
    else
        QCOMPARE(f.env.ui.openedUrls, QList<QUrl>{QUrl(u"http://"_s + address)});

    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(f.env.ui.takeTexts(), messages);
    QCOMPARE(f.beker().isVisible(), written.isEmpty());
    // Serves the refused row too: `written` is empty there and so is the document.
    QCOMPARE(f.text(), written);
}

void TestImageDialog::previewMenu()
{
    Fixture f(QString{});
    QVERIFY(f.ready);
    const QString picture = f.picture(u"kep.png"_s);
    f.env.trigger("Action18");
    QVERIFY(f.clickFile(u"kep.png"_s));
    auto *preview = findControl<ImagePreview>(&f.beker(), "iSeged");
    auto *menu = findControl<QMenu>(&f.beker(), "pSeged");
    auto *width = findControl<QLineEdit>(&f.beker(), "eWidth");
    auto *height = findControl<QLineEdit>(&f.beker(), "eHeight");
    // Finds a menu item by its exact text. The cast gives both returns the same type, which the
    // lambda needs to have its result type deduced.
    auto item = [menu](const QString &text) {
        for (QAction *a : menu->actions())
            if (a->text() == text) return a;
        return static_cast<QAction *>(nullptr);
    };

    QTest::mouseClick(preview, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    // Closed again so that the open popup does not hold the mouse and keyboard; the items below
    // are triggered directly and need no open menu.
    menu->hide();

    // One step changes both sides by 5 pixels: 12 x 8 grows to 17 x 13, and two steps back lead
    // through 12 x 8 to 7 x 3. A third would give 2 x -2 and must change nothing.
    item(u"Nagyítás"_s)->trigger();
    QCOMPARE(preview->size(), QSize(17, 13));
    QCOMPARE(width->text(), u"17"_s);
    QCOMPARE(height->text(), u"13"_s);
    item(u"Kicsinyítés"_s)->trigger();
    item(u"Kicsinyítés"_s)->trigger();
    QCOMPARE(preview->size(), QSize(7, 3));
    // Not below 5 pixels on either side.
    item(u"Kicsinyítés"_s)->trigger();
    QCOMPARE(preview->size(), QSize(7, 3));
    // Returns to the size of the file, whatever steps came before, and fills both fields with it.
    item(u"Eredeti méret"_s)->trigger();
    QCOMPARE(width->text(), u"12"_s);
    QCOMPARE(height->text(), u"8"_s);

    // A typed size resizes the preview and is written in its plain form; a huge one is not drawn huge.
    width->setText(u"0040"_s);
    QCOMPARE(width->text(), u"40"_s);
    QCOMPARE(preview->width(), 40);
    width->setText(u"999999999999"_s);
    // Bounds the widget only; the test does not say what the field then holds.
    QVERIFY(preview->width() <= 8192);

    // The image editor gets the picture's full path as one argument, never through a shell.
    f.main->settings().imageEditor = u"/usr/bin/kepszerkeszto"_s;
    item(u"Szerkesztés"_s)->trigger();
    // One started program is one list: the program first, then its arguments. The path is expected
    // with the system's own separators.
    const QList<QStringList> started{{u"/usr/bin/kepszerkeszto"_s, QDir::toNativeSeparators(picture)}};
    QCOMPARE(f.env.ui.startedPrograms, started);

    f.main->settings().imageEditor.clear();
    // Queued before the trigger, because the question is asked and answered while the action runs.
    f.env.ui.answers.enqueue(No);
    item(u"Szerkesztés"_s)->trigger();
    // Read before takeTexts, which empties the record.
    QCOMPARE(f.env.ui.messages.size(), 1);
    QCOMPARE(f.env.ui.messages.first().kind, MsgKind::Confirmation);
    QCOMPARE(
        f.env.ui.takeTexts(),
        QStringList{
            u"Nem adtál még meg képszerkesztő programot!\r\n\r\nSzeretnéd most beállítani ezt a szolgáltatást?"_s});
    QVERIFY(f.beker().isVisible());

    bool setUp = false;
    // Stands in for the settings window; the flag shows that the callback was reached.
    f.main->links().setImageEditorSetup([&setUp] { setUp = true; });
    f.env.ui.answers.enqueue(Yes);
    item(u"Szerkesztés"_s)->trigger();
    // With Yes the image window closes and the setup is called, but no editor starts: the count
    // stays at the one from before.
    QVERIFY(!f.beker().isVisible());
    QVERIFY(setUp);
    QCOMPARE(f.env.ui.startedPrograms.size(), 1);
}

void TestImageDialog::cancelKeepsText()
{
    const QString text = u"<img src=\"a.png\">"_s;
    Fixture f(text);
    QVERIFY(f.ready);
    f.picture(u"a.png"_s);
    f.doubleClick(2);
    QVERIFY(f.beker().isVisible());
    // The double click selects the whole tag, which marks what an insertion would replace.
    QCOMPARE(f.doc->selectedText(), text);
    QTest::mouseClick(findControl<QPushButton>(&f.beker(), "Panel5"), Qt::LeftButton);
    QVERIFY(!f.beker().isVisible());
    QVERIFY(!f.doc->hasSelectedText());
    // Cancelling must not even normalise the tag: it stays "<img src", where an insertion would
    // write "<IMG Src".
    QCOMPARE(f.text(), text);
}

QTEST_MAIN(TestImageDialog)
#include "tst_imagedialog.moc"
