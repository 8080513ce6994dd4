// Printing from the real main window into PDF files, read back with pdftotext and pdfinfo: the whole
// document or the selection, line numbers, copies, the title in the header, colours, a copies field that
// is not a number, stopping a long print, and the preview.

#include "document.h"
#include "findcontrol.h"
#include "printcommands.h"
#include "testenv.h"
#include "tfbeker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace pelvo;
using namespace Qt::StringLiterals;

using Range = QList<int>;

namespace {

// Numbers start at 1 and the last line has no line break. The markup before "sor" is 13 characters
// long, which the column numbers in printed_data() rely on.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"<p class=\"x\">sor%1 szöveg</p>"_s.arg(i);
    return lines.join(u"\r\n"_s);
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // A program that cannot be started and one that runs longer than 30 seconds both give an empty
    // string. The exit code is not looked at.
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(run(u"pdfinfo"_s, {pdf}));
    // -1 stands for output without a page count, so it cannot be mistaken for a real number of
    // pages.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Holds the running program, one open document and a temporary folder for the PDF. The tests check
// doc before anything else, then open the print page, set its fields and click a button. text()
// runs pdftotext anew on each call, so it shows the file as it is at that moment.
struct Printing
{
    TestEnv env;
    QTemporaryDir out;
    Document *doc = nullptr;
    QString pdf;

    explicit Printing(const QString &text, const QString &name = u"lap.html"_s)
    {
        env.start();
        doc = env.openActive(text, name);
        pdf = out.filePath(u"nyomtatas.pdf"_s);
        // Sends the print to a file instead of a printer. The file is not created here, so a test
        // can take its absence as proof that nothing was printed.
        env.main().printing().setOutputFile(pdf);
    }
    QWidget *page() { return &env.main().printing().page(); }
    template <class T> T *control(const char *name) { return findControl<T>(page(), name); }
    void open() { env.trigger("aNyomtatas"); }
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QString text() { return run(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}); }
};

} // namespace

// Each test or data row makes its own Printing object, so the print page settings and the PDF of
// one do not affect another.
class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printed_data();
    void printed();
    void colours_data();
    void colours();
    void lightColoursStayVisible();
    void copiesNotANumber_data();
    void copiesNotANumber();
    void selectionChoiceFollowsTheEditor();
    void longPrintCanBeStopped();
    void previewShowsThePages();
};

void TestPrinting::initTestCase()
{
    // execute() returns a negative number when the program cannot be started or crashes; an
    // ordinary exit code is not negative. A failure in initTestCase() keeps Qt Test from running
    // the other tests.
    if (QProcess::execute(u"pdftotext"_s, {u"-v"_s}) < 0) QFAIL("pdftotext is missing (poppler-utils)");
}

void TestPrinting::printed_data()
{
    QTest::addColumn<Range>("selection"); // line, index, line, index; empty: none
    QTest::addColumn<bool>("lineNumbers");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("pages");

    // Lines and indexes count from 0 and the end is exclusive: from the start of index 2 to the
    // start of index 4 is the third and fourth line, with nothing of the fifth.
    const Range lines3and4{2, 0, 4, 0};
    QTest::newRow("whole document") << Range{} << false << u"1"_s
                                    << QStringList{u"sor1 szöveg"_s, u"sor40 szöveg"_s, u"Próba cím"_s,
                                                   u"1. oldal"_s}
                                    << QStringList{u"2. oldal"_s} << 1;
    // The blank after the number matters: "sor4" alone would also match "sor40".
    QTest::newRow("selection only") << lines3and4 << false << u"1"_s
                                    << QStringList{u"sor3 szöveg"_s, u"sor4 szöveg"_s}
                                    << QStringList{u"sor1 szöveg"_s, u"sor5 szöveg"_s, u"sor40"_s} << 1;
    // Index 13 is the first character after the opening tag, and 13 to 17 covers just "sor3", so
    // neither the markup nor the next word may be printed.
    QTest::newRow("part of a line") << Range{2, 13, 2, 17} << false << u"1"_s << QStringList{u"sor3"_s}
                                    << QStringList{u"szöveg"_s, u"<p"_s} << 1;
    QTest::newRow("line numbers") << Range{} << true << u"1"_s << QStringList{u"40 +<p class"_s}
                                  << QStringList{} << 1;
    // The numbers are those of the document: the selection starts with 3, not with 1.
    QTest::newRow("line numbers of the selection")
        << lines3and4 << true << u"1"_s << QStringList{u"3 +<p class"_s, u"4 +<p class"_s}
        << QStringList{u"1 +<p"_s, u"5 +<p"_s} << 1;
    // Copies are written into the file one after another, so a one-page document gives three
    // pages.
    QTest::newRow("three copies") << Range{} << false << u"3"_s << QStringList{u"sor40 szöveg"_s}
                                  << QStringList{} << 3;
}

void TestPrinting::printed()
{
    QFETCH(Range, selection);
    QFETCH(bool, lineNumbers);
    QFETCH(QString, copies);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(int, pages);

    Printing p(numberedLines(40));
    QVERIFY(p.doc);
    // Selected before the page opens, because opening is what chooses between the whole document
    // and the selection; the check of rNyKijelolt below depends on it.
    if (!selection.isEmpty()) p.doc->setSelection(selection[0], selection[1], selection[2], selection[3]);
    p.open();
    QVERIFY(p.env.main().beker().isVisible());
    QCOMPARE(p.env.main().beker().windowTitle(), u"Aktuális dokumentum nyomtatása"_s);
    p.control<QLineEdit>("eNyCim")->setText(u"Próba cím"_s);
    p.control<QLineEdit>("ePeldany")->setText(copies);
    p.control<QCheckBox>("cNySorok")->setChecked(lineNumbers);
    QCOMPARE(p.control<QRadioButton>("rNyKijelolt")->isChecked(), !selection.isEmpty());
    p.click("Panel57");

    QVERIFY(QFileInfo(p.pdf).size() > 0);
    QVERIFY(!p.env.main().beker().isVisible());
    // "Nyomtat" ends as "Mégse" does: the selection is gone.
    QVERIFY(!p.doc->hasSelectedText());
    const QString text = p.text();
    // Each a pattern: the layout puts blanks of its own between a line number and the line.
    for (const QString &s : present)
        QVERIFY2(text.contains(QRegularExpression(s)), qPrintable(s + u" missing in:\n"_s + text));
    for (const QString &s : absent)
        QVERIFY2(!text.contains(QRegularExpression(s)), qPrintable(s + u" printed in:\n"_s + text));
    if (!lineNumbers) QVERIFY(!QRegularExpression(u"\\b40\\s+<p"_s).match(text).hasMatch());
    QCOMPARE(pageCount(p.pdf), pages);
}

// Renders the first page of the PDF at a low resolution.
static QImage firstPage(Printing &p)
{
    const QString png = p.out.filePath(u"lap"_s);
    // With -singlefile pdftoppm adds only ".png" to the given name and no page number, so the path
    // read below is known in advance. A failure gives a null image, which the caller has to check
    // for.
    if (QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, p.pdf, png}) != 0)
        return {};
    return QImage(png + u".png"_s);
}

void TestPrinting::colours_data()
{
    QTest::addColumn<bool>("colours");
    QTest::newRow("coloured") << true;
    QTest::newRow("black on white") << false;
}

void TestPrinting::colours()
{
    QFETCH(bool, colours);
    Printing p(u"<html><body bgcolor=\"#FFFFFF\"><p>szín</p></body></html>"_s);
    QVERIFY(p.doc);
    p.open();
    p.control<QCheckBox>("cNySzines")->setChecked(colours);
    p.click("Panel57");
    const QString png = p.out.filePath(u"lap"_s);
    QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, p.pdf, png}),
             0);
    const QImage image(png + u".png"_s);
    QVERIFY(!image.isNull());
    bool coloured = false;
    for (int y = 0; y < image.height() && !coloured; ++y)
        for (int x = 0; x < image.width() && !coloured; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The spread between the strongest and the weakest channel tells colour from grey:
            // black, white and the grey edges of letters have almost none, while pure red has 255.
            // The limit of 40 leaves room for small rounding differences.
            coloured =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
        }
    QCOMPARE(coloured, colours);
}

void TestPrinting::lightColoursStayVisible()
{
    // The editor's own colours are made for a dark background: the plain text of a page is light.
    Printing p(
        u"Egy sor sima szöveg a lapon, elég hosszan ahhoz, hogy sok festék kelljen hozzá.\r\n"_s.repeated(
            20));
    QVERIFY(p.doc);
    p.open();
    p.control<QCheckBox>("cNySzines")->setChecked(true);
    p.click("Panel57");
    const QImage image = firstPage(p);
    QVERIFY(!image.isNull());
    // Dark pixels below the header, where the text stands.
    int ink = 0;
    // The top tenth is skipped so that the header, which is printed too, does not count as text.
    for (int y = image.height() / 10; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightnessF() < 0.7) ++ink;
    // A pixel counts as ink below a lightness of 0.7. Text in a light grey of 220 has about 0.86
    // and would add nothing, so twenty lines printed in the editor's own light colours would fail
    // here.
    QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
}

void TestPrinting::copiesNotANumber_data()
{
    QTest::addColumn<QString>("copies");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << u"0"_s;
    QTest::newRow("not a number") << u"x"_s;
}

void TestPrinting::copiesNotANumber()
{
    QFETCH(QString, copies);
    Printing p(numberedLines(3));
    QVERIFY(p.doc);
    p.open();
    p.control<QLineEdit>("ePeldany")->setText(copies);
    p.click("Panel57");
    // The message quotes the field as it was typed, so the empty row expects empty quotes.
    QCOMPARE(p.env.ui.takeTexts(), QStringList{u"A megadott példányszám érvénytelen: \"%1\"\r\nEgy 1 és 999 "
                                               u"közötti egész számot adj meg!"_s.arg(copies)});
    QVERIFY(!QFileInfo::exists(p.pdf));
    // The page stays open after the refusal, so the number can be corrected and printing tried
    // again.
    QVERIFY(p.env.main().beker().isVisible());
    // The preview refuses it the same way.
    p.click("Panel59");
    // One message, not two: the earlier takeTexts() call has already removed the first from the
    // list.
    QCOMPARE(p.env.ui.takeTexts().size(), 1);
}

void TestPrinting::selectionChoiceFollowsTheEditor()
{
    Printing p(numberedLines(3));
    QVERIFY(p.doc);
    p.open();
    QVERIFY(p.control<QRadioButton>("rNyTeljes")->isChecked());
    // Asking for the selection of a document that has none: told so, nothing printed.
    p.control<QRadioButton>("rNyKijelolt")->setChecked(true);
    p.click("Panel57");
    QCOMPARE(p.env.ui.takeTexts(),
             QStringList{u"A dokumentumban nincs kijelölt szöveg!\r\nJelöld ki a nyomtatandó részt, vagy "
                         u"nyomtasd a teljes dokumentumot."_s});
    QVERIFY(!QFileInfo::exists(p.pdf));
    p.click("Panel58");
    QVERIFY(!p.env.main().beker().isVisible());

    // From the start of the first line to the start of the second. The page is opened again
    // because the choice is made at opening.
    p.doc->setSelection(0, 0, 1, 0);
    p.open();
    QVERIFY(p.control<QRadioButton>("rNyKijelolt")->isChecked());
}

void TestPrinting::longPrintCanBeStopped()
{
    Printing p(numberedLines(3000));
    QVERIFY(p.doc);
    int seen = 0;
    // Called for each page with its number and the progress dialog, while click() is still
    // running. It writes to a local variable by reference, so it must not be called after this
    // test has ended.
    p.env.main().printing().setPageObserver([&seen](int pages, QProgressDialog &progress) {
        seen = pages;
        if (pages == 2) progress.cancel(); // the user presses "Mégse" on the second page
    });
    p.open();
    p.click("Panel57");
    // The count stays at 2, which shows that no further page was begun after the cancel.
    QCOMPARE(seen, 2);
    QCOMPARE(p.env.main().statusPanel(3), u"A nyomtatás megszakítva."_s);
    // At most the pages before the stop reach the file.
    if (QFileInfo::exists(p.pdf)) QVERIFY(pageCount(p.pdf) <= 2);

    // Without a stop the same document takes many pages.
    p.env.main().printing().setPageObserver({});
    p.open();
    p.click("Panel57");
    QVERIFY(pageCount(p.pdf) > 20);
}

void TestPrinting::previewShowsThePages()
{
    Printing p(numberedLines(200));
    QVERIFY(p.doc);
    p.open();
    int previewPages = -1;
    QString title;
    // The preview is a modal dialog: looked at and closed as soon as it shows.
    QTimer poll;
    // The click on Panel59 does not return while the dialog is open, so the dialog has to be
    // examined from a timer started beforehand. Until it is the active modal widget the cast gives
    // null and the next tick tries again; reject() then lets the click return.
    connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) previewPages = preview->pageCount();
        title = dialog->windowTitle();
        // Pictures are saved only when the environment variable names a folder; the checks do not
        // depend on them.
        if (qEnvironmentVariableIsSet("PELVO_SCREENSHOTS"))
            dialog->grab().save(qEnvironmentVariable("PELVO_SCREENSHOTS") + u"/preview.png"_s);
        dialog->reject();
    });
    poll.start(50);
    if (qEnvironmentVariableIsSet("PELVO_SCREENSHOTS"))
        p.env.main().beker().grab().save(qEnvironmentVariable("PELVO_SCREENSHOTS") + u"/printpage.png"_s);
    p.click("Panel59");
    poll.stop();
    QCOMPARE(title, u"Nyomtatási kép"_s);
    // -1 would mean that the preview widget was not found. The 200 lines do not fit on one page,
    // so more than one is expected.
    QVERIFY2(previewPages > 1, qPrintable(QString::number(previewPages)));
    // The preview leaves the page open for printing.
    QVERIFY(p.env.main().beker().isVisible());
    // Previewing draws the pages on the screen only; the output file must not appear.
    QVERIFY(!QFileInfo::exists(p.pdf));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
