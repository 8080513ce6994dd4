// Colouring HTML pages on screen: a keystroke inside a style block, a page scrolled down, and the end of a
// page shown right after an edit at its top (everything in between is coloured). Pages with and without
// style blocks show what the style sheet colouring adds to Scintilla's own HTML styling.

#include "benchdata.h"
#include "document.h"
#include "settingsrecord.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

using namespace pelvo;

namespace {

constexpr qsizetype PageChars = 8 * 1024 * 1024;

// A style block of the kind hand-written pages keep in their head and, now and then, in the body.
QString styleBlock(int n)
{
    return QStringLiteral(
               "<style type=\"text/css\">\n"
               "/* block %1: layout */\n"
               "body, td { font-family: Verdana, Arial, sans-serif; font-size: 12px; }\n"
               "#fejlec%1 { background: #336699 url(\"kepek/fejlec.gif\") no-repeat; height: 80px; }\n"
               ".menu%1 a:hover, .menu%1 a:focus { color: #FFCC00 !important; }\n"
               "div.doboz > p::first-line { text-transform: uppercase; }\n"
               "input[type=\"text\"] { border: 1px solid #999; padding: 2px 4px; }\n"
               "@media screen and (max-width: 600px) {\n"
               "  .oldalsav%1 { display: none; }\n"
               "  table.lista td { padding: 0; margin: 0 auto; }\n"
               "}\n"
               "</style>")
        .arg(n);
}

// The benchmark page with a style block after every `every` lines (0: none).
QString pageWithStyles(int every)
{
    const QString page = bench::htmlPage(PageChars);
    if (every == 0) return page;
    const QStringList lines = page.split(QLatin1Char('\n'));
    QString out;
    out.reserve(page.size() + page.size() / 8);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) out += QLatin1Char('\n');
        out += lines[i];
        if (i % every == every - 1) out += QLatin1Char('\n') + styleBlock(i / every);
    }
    return out;
}

} // namespace

class BenchStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void keystrokeInStyleBlock();
    void pageDown_data();
    void pageDown();
    void endAfterEditAtTop_data();
    void endAfterEditAtTop();

private:
    void open(Document &doc, const QString &text);
    static void addPageRows();
};

void BenchStyleSheets::open(Document &doc, const QString &text)
{
    doc.setTypeCode(10000);
    doc.setDocumentText(text);
    doc.configure(SettingsRecord::defaults());
    doc.resize(900, 700);
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QApplication::processEvents();
}

void BenchStyleSheets::addPageRows()
{
    QTest::addColumn<int>("every");
    QTest::newRow("8 MiB, no style blocks") << 0;
    QTest::newRow("8 MiB, a style block every 200 lines") << 200;
}

void BenchStyleSheets::keystrokeInStyleBlock()
{
    Document doc;
    open(doc, pageWithStyles(200));
    // In the middle of the page, inside a declaration of a style block.
    const QString text = doc.text();
    const qsizetype at = text.indexOf(QStringLiteral("display: none"), text.size() / 2);
    QVERIFY(at > 0);
    // The buffer holds the text as text() gives it, so a QString index is the program's index.
    doc.setSelectionStartIndex(at);
    doc.ensureCursorVisible();
    QApplication::processEvents();
    // The first key press of a window pays for things made once (input method, fonts): not timed.
    QTest::keyClick(&doc, Qt::Key_A);
    QApplication::processEvents();
    const qint64 before = doc.textLengthChars();

    int typed = 0;
    QBENCHMARK
    {
        QTest::keyClick(&doc, Qt::Key_A);
        QApplication::processEvents();
        ++typed;
    }
    QCOMPARE(doc.textLengthChars(), before + typed);
}

void BenchStyleSheets::pageDown_data()
{
    addPageRows();
}

void BenchStyleSheets::pageDown()
{
    QFETCH(int, every);
    Document doc;
    open(doc, pageWithStyles(every));
    const int lines = doc.lines();
    QBENCHMARK
    {
        doc.SendScintilla(QsciScintillaBase::SCI_PAGEDOWN);
        QApplication::processEvents();
        if (doc.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > lines - 200)
            doc.SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    }
}

void BenchStyleSheets::endAfterEditAtTop_data()
{
    addPageRows();
}

void BenchStyleSheets::endAfterEditAtTop()
{
    QFETCH(int, every);
    Document doc;
    open(doc, pageWithStyles(every));
    QBENCHMARK
    {
        // An edit at the top leaves everything below to be styled again; showing the end styles it all.
        doc.SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        QApplication::processEvents();
        QTest::keyClick(&doc, Qt::Key_Space);
        QTest::keyClick(&doc, Qt::Key_Backspace);
        doc.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QApplication::processEvents();
    }
    QCOMPARE(doc.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED),
             doc.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchStyleSheets bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_stylesheets.moc"
