// A minified page: the whole page on one line of megabytes. Opening it up to the first painted screen,
// then scrolling, moving the caret to the end of the line and typing, and moving the caret between the
// lines of a page made of a few long lines, in the real main window and, for
// comparison, in a bare QScintilla editor with the HTML lexer (what the editor component costs alone).
// The component lays out a line whole, so every figure here grows with the length of the line.
//
// Rows of 50 MiB take minutes; they are added when PELVO_BENCH_HUGE=1.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "mainwindow.h"
#include "quietwindow.h"
#include "scriptedui.h"
#include "settingsrecord.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvo;
using bench::Eol;

// Compares the program's main window with a bare QScintilla editor on the same one-line pages.
// initTestCase starts one main window for the whole run and writes the pages; the _data methods
// turn them into rows, with a flag that picks the editor. Each row gets its editor from open() and
// gives it back through close() with the same flag, so one page at a time is being measured. The
// checks after the timed blocks confirm that the action did what its row claims.
class BenchLongLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openToFirstPaint_data();
    void openToFirstPaint();
    void afterOpening_data();
    void afterOpening();
    void caretDownAmongLongLines_data();
    void caretDownAmongLongLines();

private:
    void sizesAndEditors(bool withCaretRow);
    // Opens the page in the chosen editor and paints it once; returns the editor.
    QsciScintilla *open(const QString &path, bool program, qint64 caret);
    void close(bool program);

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
    // Owns the bare editor too, as the window's central widget; it is null except while a baseline
    // row runs.
    std::unique_ptr<QMainWindow> m_baseline;
    // Keyed by the size asked for, not the bytes written; the map's order makes rows run from the
    // smallest page up.
    QMap<qsizetype, QString> m_pages;
    QString m_manyLongLines;
};

// Shared by both windows, so that neither editor paints a larger area than the other.
static const QSize WindowSize(1200, 800);

void BenchLongLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = bench::startQuietWindow(m_ui, m_dir.path(), WindowSize);
    QVERIFY(m_window);
    m_window->setAnswerNoToAll(true);

    QList<qsizetype> sizes{1024 * 1024, 5 * 1024 * 1024};
    // Unset or any value other than 1 leaves the largest page out.
    if (qEnvironmentVariableIntValue("PELVO_BENCH_HUGE") == 1) sizes << 50 * 1024 * 1024;
    for (qsizetype size : sizes) {
        const QString path = m_dir.filePath(QStringLiteral("oneline-%1.html").arg(size));
        QFile f(path);
        const QByteArray bytes = bench::pageBytes(bench::htmlPage(size), true, Eol::None);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        // A single line break in the generated page would turn these rows into a different
        // measurement.
        QVERIFY(!bytes.contains('\n'));
        m_pages.insert(size, path);
    }

    // 5 MiB in twenty lines of about 256 KiB, broken between two tags: every line on the screen is long.
    QByteArray bytes = bench::pageBytes(bench::htmlPage(5 * 1024 * 1024), true, Eol::None);
    // The break goes between the two brackets, so the pair just split cannot match again. With a
    // match at 262150, the line feed lands at 262151 and the next search starts at 524294. The
    // loop ends when no pair is left and indexOf gives -1.
    for (qsizetype at = bytes.indexOf("><", 256 * 1024); at > 0; at = bytes.indexOf("><", at + 256 * 1024))
        bytes.insert(at + 1, '\n');
    m_manyLongLines = m_dir.filePath(QStringLiteral("twenty-lines.html"));
    QFile f(m_manyLongLines);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

void BenchLongLine::cleanupTestCase()
{
    // A baseline row that failed a check has returned before close(), so its window may still
    // exist here.
    m_baseline.reset();
    m_window.reset();
}

void BenchLongLine::sizesAndEditors(bool withCaretRow)
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("program");
    QTest::addColumn<qint64>("caret");
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        const QString size = bench::sizeLabel(it.key());
        QTest::addRow("%s, program", qPrintable(size)) << it.value() << true << qint64(0);
        QTest::addRow("%s, baseline", qPrintable(size)) << it.value() << false << qint64(0);
        if (withCaretRow)
            QTest::addRow("%s, program, caret restored in the middle", qPrintable(size))
                << it.value() << true << qint64(it.key() / 2);
    }
}

// Returns null when the file cannot be read or the bare window is never exposed. The caller does
// not own the editor, and the caret is used for the program only.
QsciScintilla *BenchLongLine::open(const QString &path, bool program, qint64 caret)
{
    QsciScintilla *editor = nullptr;
    if (program) {
        editor = m_window->tabs().ujBetolt(path, caret, NewKind::Open);
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return nullptr;
        m_baseline = std::make_unique<QMainWindow>();
        editor = new QsciScintilla;
        editor->setUtf8(true);
        // setLexer does not take ownership, so the lexer is made a child of the editor and dies
        // with it.
        editor->setLexer(new QsciLexerHTML(editor));
        m_baseline->setCentralWidget(editor);
        editor->setText(QString::fromUtf8(f.readAll()));
        m_baseline->resize(WindowSize);
        m_baseline->show();
        if (!QTest::qWaitForWindowExposed(m_baseline.get())) return nullptr;
    }
    // repaint() paints before it returns, where update() would only queue the work, so the layout
    // of the long line falls inside the time the caller measures.
    if (editor) editor->viewport()->repaint();
    return editor;
}

// The program's branch removes the current tab, so the page from open() must still be the current
// one. The editor pointer must not be used afterwards.
void BenchLongLine::close(bool program)
{
    if (program)
        m_window->tabs().removeTab(m_window->tabs().page()->currentIndex());
    else
        m_baseline.reset();
}

void BenchLongLine::openToFirstPaint_data()
{
    sizesAndEditors(true);
}

void BenchLongLine::openToFirstPaint()
{
    QFETCH(QString, path);
    QFETCH(bool, program);
    QFETCH(qint64, caret);

    QsciScintilla *editor = nullptr;
    // One pass only: a repeat would open the page again with the earlier one not yet closed.
    QBENCHMARK_ONCE
    {
        editor = open(path, program, caret);
    }
    QVERIFY(editor);
    // Shows that the caret really was restored, for example to 524288 in the 1 MiB page. The cast
    // holds because the program's branch of open() returns a Document.
    if (program) QCOMPARE(static_cast<Document *>(editor)->selectionStartIndex(), caret);
    close(program);
}

void BenchLongLine::afterOpening_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("action");
    for (const char *action : {"scroll right", "caret to the end", "keystroke"}) {
        for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
            const QString size = bench::sizeLabel(it.key());
            for (bool program : {true, false})
                QTest::addRow("%s, %s, %s", action, qPrintable(size), program ? "program" : "baseline")
                    << it.value() << program << QString::fromLatin1(action);
        }
    }
}

void BenchLongLine::afterOpening()
{
    QFETCH(QString, path);
    QFETCH(bool, program);
    QFETCH(QString, action);

    QsciScintilla *editor = open(path, program, 0);
    QVERIFY(editor);
    editor->setFocus();
    // Events left over from opening and focusing are handled here, or the first timed pass would
    // pay for them.
    QApplication::processEvents();
    const int length = editor->length();
    // The body may run many times, so each pass must find new work. Scrolling goes another 100
    // columns right, and the caret alternates: at position 0 it presses End, anywhere else Home.
    // Typing adds one more letter each time.
    QBENCHMARK
    {
        if (action == QLatin1String("scroll right"))
            editor->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 100UL, 0L);
        else if (action == QLatin1String("caret to the end"))
            QTest::keyClick(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) == 0
                                        ? Qt::Key_End
                                        : Qt::Key_Home);
        else
            QTest::keyClick(editor, Qt::Key_A);
        QApplication::processEvents();
        editor->viewport()->repaint();
    }
    // Scrolling and caret keys must not change the text; a different length means a key was taken
    // as input.
    if (action != QLatin1String("keystroke")) QCOMPARE(editor->length(), length);
    close(program);
}

void BenchLongLine::caretDownAmongLongLines_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("5 MiB in twenty lines, program") << true;
    QTest::newRow("5 MiB in twenty lines, baseline") << false;
}

void BenchLongLine::caretDownAmongLongLines()
{
    QFETCH(bool, program);

    QsciScintilla *editor = open(m_manyLongLines, program, 0);
    QVERIFY(editor);
    editor->setFocus();
    QApplication::processEvents();
    // Alternating Down and Up keeps the caret between the first two lines however many passes run,
    // so it never stops at the last line with nothing to do.
    bool down = true;
    QBENCHMARK
    {
        QTest::keyClick(editor, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
        QApplication::processEvents();
        editor->viewport()->repaint();
    }
    close(program);
}

int main(int argc, char *argv[])
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin;
    // a value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, so any widgets it still holds are destroyed first.
    BenchLongLine bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_longline.moc"
