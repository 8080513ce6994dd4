// The menu and tool bar layout file: a round trip of everything it keeps, and damaged, truncated or
// foreign files refused whole with a reason.

#include "barlayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// The names a layout may use: first the actions, then the titles of the menus the program fills
// itself, written with their accelerator marks. An action outside the first list, such as
// aFormatC, gets the file refused.
BarLayoutVocabulary vocabulary()
{
    return {{u"aUjHtml"_s, u"aMegnyit"_s, u"aMentes"_s, u"aKivag"_s}, {u"Új&ranyit"_s, u"Dá&tumformák"_s}};
}

// A layout that passes the checks and sets options away from the plain values, so that a reader
// falling back to defaults would be caught.
BarLayout sample()
{
    BarLayout l;
    // '>' opens a menu and carries its title, '<' closes the innermost one, and "-" is accepted
    // without being in the vocabulary. The depth here runs 1, 2, 1, 2, 1, 0, 1, 0, so the list
    // ends balanced.
    l.menu = {u">&Állomány"_s, u"aUjHtml"_s, u">Új&ranyit"_s,    u"<"_s, u"-"_s, u">Mentés ő"_s, u"aMentes"_s,
              u"<"_s,          u"<"_s,       u">Dá&tumformák"_s, u"<"_s};
    l.bar1 = {u"aMegnyit"_s, u"-"_s, u"aMentes"_s};
    l.bar2 = {};
    l.largeIcons = true;
    l.showTips = false;
    l.shortcutTips = true;
    l.menuAnimation = MenuAnimation::Fade;
    l.captions[0] = BarCaptions::All;
    l.captions[1] = BarCaptions::Selected;
    return l;
}

const QByteArray Good =
    "HTML-pelvo layout\nversion 1\n[Menu]\n>&\xc3\x81llom\xc3\xa1ny\n>\xc3\x9aj&ranyit\n<\n"
    "aUjHtml\n<\n[Bar1]\naMentes\n[Bar2]\n[Options]\nlargeIcons=0\nshowTips=1\n"
    "shortcutTips=0\n[End]\n";

// The same layout as written since the animation and caption options came.
const QByteArray Good2 = QByteArray(Good)
                             .replace("version 1", "version 2")
                             .replace("shortcutTips=0\n", "shortcutTips=0\nmenuAnimation=2\nbar1Captions=0\n"
                                                          "bar2Captions=2\n");

} // namespace

class TestBarLayout : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEverything();
    void handWrittenFileWithWindowsLineEnds();
    void firstVersionFileGetsTheNewOptionsDefaults();
    void commentLinesAreSkipped();
    void refusedFiles_data();
    void refusedFiles();
    void layoutsTheProgramCannotUse_data();
    void layoutsTheProgramCannotUse();
    void missingFileIsNoProblemButOversizedFileIsRefused();
};

void TestBarLayout::roundTripKeepsEverything()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kornyezet.dat"_s);
    QString error;
    QVERIFY2(writeBarLayoutFile(path, sample(), &error), qPrintable(error));
    const BarLayoutReading back = readBarLayoutFile(path, vocabulary());
    // Returns with the reader's own message, so the layout is dereferenced only when there is one.
    QVERIFY2(back.layout, qPrintable(back.problem));
    QCOMPARE(*back.layout, sample());
    // The defaults of the options survive too, not only their opposites.
    BarLayout plain = sample();
    plain.largeIcons = false;
    plain.showTips = true;
    plain.shortcutTips = false;
    plain.menuAnimation = MenuAnimation::None;
    plain.captions[0] = plain.captions[1] = BarCaptions::None;
    QCOMPARE(*parseBarLayout(serializeBarLayout(plain), vocabulary()).layout, plain);
}

void TestBarLayout::handWrittenFileWithWindowsLineEnds()
{
    // Good holds no carriage return, so after the replacement each line ends in exactly one
    // "\r\n".
    QByteArray crlf = Good;
    crlf.replace("\n", "\r\n");
    for (const QByteArray &bytes : {Good, crlf}) {
        const BarLayoutReading r = parseBarLayout(bytes, vocabulary());
        QVERIFY2(r.layout, qPrintable(r.problem));
        QCOMPARE(r.layout->menu,
                 (QStringList{u">&Állomány"_s, u">Új&ranyit"_s, u"<"_s, u"aUjHtml"_s, u"<"_s}));
        QCOMPARE(r.layout->bar1, QStringList{u"aMentes"_s});
        QVERIFY(r.layout->bar2.isEmpty());
        QVERIFY(r.layout->showTips);
    }
}

void TestBarLayout::firstVersionFileGetsTheNewOptionsDefaults()
{
    // The three newer options are absent here; in a version 1 file that means defaults, while in a
    // version 2 file a missing one is an error.
    const BarLayoutReading old = parseBarLayout(Good, vocabulary());
    QVERIFY2(old.layout, qPrintable(old.problem));
    QCOMPARE(old.layout->menuAnimation, MenuAnimation::Default);
    QCOMPARE(old.layout->captions[0], BarCaptions::None);
    QCOMPARE(old.layout->captions[1], BarCaptions::None);

    const BarLayoutReading now = parseBarLayout(Good2, vocabulary());
    QVERIFY2(now.layout, qPrintable(now.problem));
    QCOMPARE(now.layout->menu, old.layout->menu);
    // The file stores numbers, 2 for Unfold here and 2 for All below; giving those numbers another
    // meaning would change how saved files are read.
    QCOMPARE(now.layout->menuAnimation, MenuAnimation::Unfold);
    QCOMPARE(now.layout->captions[0], BarCaptions::None);
    QCOMPARE(now.layout->captions[1], BarCaptions::All);
}

void TestBarLayout::commentLinesAreSkipped()
{
    QByteArray commented = Good;
    commented.replace("version 1\n", "version 1\n# the program's own layout\n")
        .replace("aUjHtml\n", "# a note in a menu\naUjHtml\n")
        .replace("showTips=1\n", "showTips=1\n#\n");
    const BarLayoutReading plain = parseBarLayout(Good, vocabulary());
    const BarLayoutReading r = parseBarLayout(commented, vocabulary());
    QVERIFY2(r.layout, qPrintable(r.problem));
    QCOMPARE(*r.layout, *plain.layout);
    // Written back, the comments are gone and the file reads the same.
    QVERIFY(!serializeBarLayout(*r.layout).contains('#'));
}

void TestBarLayout::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    // Works on a copy and changes every place where from occurs, so from should be a text found
    // once in Good.
    const auto replaced = [](const char *from, const char *to) { return QByteArray(Good).replace(from, to); };
    QTest::newRow("empty") << QByteArray() << u"nem elrendezés-állomány"_s;
    QTest::newRow("foreign text") << QByteArray("[General]\nkey=value\n") << u"nem elrendezés-állomány"_s;
    // The length is given because the data holds a zero byte, where a plain C string would end
    // after four characters.
    QTest::newRow("binary stream") << QByteArray("TPF0\0\x01\x02", 7) << u"nem szöveges állomány"_s;
    QTest::newRow("magic only") << QByteArray("HTML-pelvo layout\n") << u"csonka állomány"_s;
    QTest::newRow("newer version") << replaced("version 1", "version 3") << u"ismeretlen változat: 3"_s;
    QTest::newRow("version zero") << replaced("version 1", "version 0") << u"ismeretlen változat: 0"_s;
    QTest::newRow("version not a number") << replaced("version 1", "version x") << u"hibás változatszám"_s;
    QTest::newRow("cut in the menu") << Good.left(Good.indexOf("aUjHtml")) << u"csonka állomány"_s;
    // All sections and options are there; only the end mark tells that the file was cut.
    QTest::newRow("cut before the end mark") << Good.left(Good.indexOf("[End]")) << u"csonka állomány"_s;
    QTest::newRow("text after the end") << Good + "aMentes\n" << u"szöveg a lezáró sor után"_s;
    // Comments are skipped only up to [End].
    QTest::newRow("comment after the end") << Good + "# note\n" << u"szöveg a lezáró sor után"_s;
    QTest::newRow("sections swapped")
        << replaced("[Bar1]\naMentes\n[Bar2]", "[Bar2]\naMentes\n[Bar1]") << u"hibás 9. sor"_s;
    QTest::newRow("empty line") << replaced("aUjHtml\n", "aUjHtml\n\n") << u"hibás 8. sor"_s;
    QTest::newRow("option out of range") << replaced("showTips=1", "showTips=2") << u"hibás 14. sor"_s;
    // The repeat is reported at its own line, before the lack of showTips is noticed.
    QTest::newRow("option twice") << replaced("showTips=1", "largeIcons=1") << u"hibás 14. sor"_s;
    QTest::newRow("unknown option") << replaced("showTips=1", "colour=1") << u"hibás 14. sor"_s;
    QTest::newRow("option missing") << replaced("showTips=1\n", "") << u"hiányzó beállítás"_s;
    const auto replaced2 = [](const char *from, const char *to) {
        return QByteArray(Good2).replace(from, to);
    };
    // The version decides which options are known: the same line is right in a version 2 file.
    QTest::newRow("newer option in a first version file")
        << replaced("shortcutTips=0\n", "shortcutTips=0\nmenuAnimation=1\n") << u"hibás 16. sor"_s;
    QTest::newRow("animation out of range")
        << replaced2("menuAnimation=2", "menuAnimation=5") << u"hibás 16. sor"_s;
    QTest::newRow("captions out of range")
        << replaced2("bar2Captions=2", "bar2Captions=3") << u"hibás 18. sor"_s;
    // A value of +1 converts to a number in range, so the text itself has to be checked, not only
    // the result.
    QTest::newRow("number with a sign")
        << replaced2("bar1Captions=0", "bar1Captions=+1") << u"hibás 17. sor"_s;
    QTest::newRow("newer option missing") << replaced2("menuAnimation=2\n", "") << u"hiányzó beállítás"_s;
    // The byte c1 never occurs in UTF-8, so the text cannot be decoded.
    QTest::newRow("not UTF-8") << replaced("\xc3\x81", "\xc1") << u"nem UTF-8 szöveg"_s;
    QTest::newRow("unknown action") << replaced("aUjHtml", "aFormatC") << u"ismeretlen név: aFormatC"_s;
    QTest::newRow("unknown action on a bar")
        << replaced("[Bar2]\n", "[Bar2]\nrm -rf\n") << u"ismeretlen név: rm -rf"_s;
    // Two menus are opened and one is closed; the next row closes three.
    QTest::newRow("menu left open") << replaced("aUjHtml\n<\n", "aUjHtml\n") << u"nyitva maradt menü"_s;
    QTest::newRow("too many closings")
        << replaced("aUjHtml\n<\n", "aUjHtml\n<\n<\n") << u"több menü zárul, mint nyílik"_s;
}

void TestBarLayout::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const BarLayoutReading r = parseBarLayout(bytes, vocabulary());
    QVERIFY(!r.layout);
    QCOMPARE(r.problem, problem);
}

void TestBarLayout::layoutsTheProgramCannotUse_data()
{
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("problem");
    // The menu Dá&tumformák is missing too, yet only the reopen menu is demanded; Good does
    // without the former as well and is accepted.
    QTest::newRow("no reopen menu") << QStringList{u">&Állomány"_s, u"aUjHtml"_s, u"<"_s}
                                    << u"hiányzik az Újranyit menü"_s;
    QTest::newRow("reopen menu twice")
        << QStringList{u">A"_s, u">Új&ranyit"_s, u"<"_s, u">Új&ranyit"_s, u"<"_s, u"<"_s}
        << u"kétszer szereplő menü: Újranyit"_s;
    // The titles are named as the menu shows them: no accelerator mark, a doubled '&' as one.
    QTest::newRow("menu inside the reopen menu")
        << QStringList{u">A"_s, u">Új&ranyit"_s, u">Fájlok && &mappák"_s, u"<"_s, u"<"_s, u"<"_s}
        << u"menü a program által töltött menüben: Fájlok & mappák"_s;
    QTest::newRow("action inside the reopen menu")
        << QStringList{u">A"_s, u">Új&ranyit"_s, u"aMentes"_s, u"<"_s, u"<"_s}
        << u"elem a program által töltött menüben: aMentes"_s;
    QTest::newRow("entry outside any menu")
        << QStringList{u"aMentes"_s, u">Új&ranyit"_s, u"<"_s} << u"menün kívüli elem: aMentes"_s;
    QTest::newRow("menu without a title")
        << QStringList{u">"_s, u">Új&ranyit"_s, u"<"_s, u"<"_s} << u"névtelen menü"_s;
    // A file line holds one entry: these would not come back as they were written.
    QTest::newRow("tab in a title") << QStringList{u">A\tB"_s, u">Új&ranyit"_s, u"<"_s, u"<"_s}
                                    << u"vezérlőkarakter az elemben: >A\tB"_s;
    // The message leaves out the carriage returns at the end, and the reader has to arrive at the
    // same text.
    QTest::newRow("carriage returns ending a title")
        << QStringList{u">A\r\r"_s, u">Új&ranyit"_s, u"<"_s, u"<"_s} << u"vezérlőkarakter az elemben: >A"_s;
}

void TestBarLayout::layoutsTheProgramCannotUse()
{
    QFETCH(QStringList, menu);
    QFETCH(QString, problem);
    BarLayout l = sample();
    l.menu = menu;
    QCOMPARE(barLayoutProblem(l, vocabulary()), problem);
    // The writer does not judge; the reader refuses the same layout.
    const BarLayoutReading r = parseBarLayout(serializeBarLayout(l), vocabulary());
    QVERIFY(!r.layout);
    // Both ways to the check must give the same words: directly on the layout, and through the
    // written file.
    QCOMPARE(r.problem, problem);
}

void TestBarLayout::missingFileIsNoProblemButOversizedFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kornyezet.dat"_s);
    BarLayoutReading r = readBarLayoutFile(path, vocabulary());
    QVERIFY(!r.layout);
    // A missing file gives neither layout nor problem, which sets it apart from a refused one.
    QVERIFY(r.problem.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Good);
    // With Good before it, this makes the file longer than the limit by the length of Good. The
    // text after [End] is wrong too, so getting the size message shows that the size is checked
    // first.
    file.write(QByteArray(BarLayoutMaxBytes, '#'));
    // Flushes the buffered bytes, so the reader sees the full size.
    file.close();
    r = readBarLayoutFile(path, vocabulary());
    QVERIFY(!r.layout);
    QCOMPARE(r.problem, u"túl nagy állomány"_s);
}

QTEST_GUILESS_MAIN(TestBarLayout)
#include "tst_barlayout.moc"
