// The editing aids on large pages, each beside a bare QScintilla editor with the HTML lexer doing the same
// (what the editor component costs alone):
// - the insertion list opening after "<" typed at the end of the page (then closed, the "<" taken back);
// - the accent conversion of the whole page to entities and back, each one undo step, through the real
//   conversion page; the baseline does eighteen plain replacements and puts the text back whole.

#include "benchdata.h"
#include "document.h"
#include "documenttabs.h"
#include "findcontrol.h"
#include "mainwindow.h"
#include "quietwindow.h"
#include "scriptedui.h"
#include "tfbeker.h"
#include "windows1250.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvo;
using bench::Eol;

namespace {

// The letters in the order the conversion replaces them, with their entities.
const char *const Pairs[18][2] = {{"á", "&aacute;"}, {"é", "&eacute;"}, {"í", "&iacute;"}, {"ó", "&oacute;"},
                                  {"ú", "&uacute;"}, {"ö", "&ouml;"},   {"ő", "&#337;"},   {"ü", "&uuml;"},
                                  {"ű", "&#369;"},   {"Á", "&Aacute;"}, {"É", "&Eacute;"}, {"Í", "&Iacute;"},
                                  {"Ó", "&Oacute;"}, {"Ú", "&Uacute;"}, {"Ö", "&Ouml;"},   {"Ő", "&#336;"},
                                  {"Ü", "&Uuml;"},   {"Ű", "&#368;"}};

const QSize WindowSize(1000, 700);

// Runs the event loop in slices of up to 5 ms until the condition holds, and gives up with false
// after 5 seconds. The condition is tested first, so one that already holds costs no event
// processing.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

// Each test runs the same steps on the program's editor (rows with "ours" true) and on the bare
// one. The program's window lives for the whole run, while the bare window is made anew for each
// baseline row.
class BenchAids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertionListAfterLt_data();
    void insertionListAfterLt();
    void accentConversion_data();
    void accentConversion();

private:
    QString page(qsizetype mib);
    Document *open(qsizetype mib);
    QsciScintilla *bare(qsizetype mib);

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TfrmMain> m_window;
    // Owns the window that owns the editor bare() returns, so resetting it makes that pointer
    // invalid.
    std::unique_ptr<QMainWindow> m_baseline;
    // Page size in MiB to the path of the file already written for it.
    QHash<qsizetype, QString> m_paths;
};

void BenchAids::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = bench::startQuietWindow(m_ui, m_dir.path(), WindowSize);
    QVERIFY(m_window);
}

void BenchAids::cleanupTestCase()
{
    // A row that fails returns before its own reset, so a baseline window may still be here.
    m_baseline.reset();
    m_window.reset();
}

QString BenchAids::page(qsizetype mib)
{
    // Written once per size, so the program and the baseline read the same bytes. The file object
    // ends with this block, which flushes and closes the file before a caller opens the path.
    if (!m_paths.contains(mib)) {
        const QString path = m_dir.filePath(QStringLiteral("page-%1.html").arg(mib));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bench::pageBytes(bench::htmlPage(mib * 1024 * 1024), false, Eol::CrLf));
        m_paths.insert(mib, path);
    }
    return m_paths.value(mib);
}

Document *BenchAids::open(qsizetype mib)
{
    DocumentTabs &tabs = m_window->tabs();
    // Tabs of earlier rows are taken out first, so no other large page stays open in the tabs
    // beside the one being measured.
    while (tabs.count() > 0)
        tabs.removeTab(0);
    Document *doc = tabs.ujBetolt(page(mib), 0, NewKind::Open);
    if (!doc) return nullptr;
    // The keys of the test go to the editor, so activation and focus are settled here, before any
    // timing begins.
    m_window->activateWindow();
    doc->setFocus();
    QApplication::processEvents();
    return doc;
}

QsciScintilla *BenchAids::bare(qsizetype mib)
{
    // Replacing the pointer destroys the previous baseline window together with its editor.
    m_baseline = std::make_unique<QMainWindow>();
    auto *editor = new QsciScintilla;
    editor->setLexer(new QsciLexerHTML(editor));
    QFile f(page(mib));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // page() writes the file with the UTF-8 flag false, so the bytes are decoded as Windows-1250
    // here.
    editor->setText(fromWindows1250(f.readAll()));
    m_baseline->setCentralWidget(editor);
    m_baseline->resize(WindowSize);
    m_baseline->show();
    if (!QTest::qWaitForWindowExposed(m_baseline.get())) return nullptr;
    editor->setFocus();
    return editor;
}

void BenchAids::insertionListAfterLt_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<bool>("ours");
    for (int mib : {1, 50}) {
        QTest::addRow("%d MiB", mib) << mib << true;
        QTest::addRow("%d MiB, baseline", mib) << mib << false;
    }
}

void BenchAids::insertionListAfterLt()
{
    QFETCH(int, mib);
    QFETCH(bool, ours);
    QsciScintilla *editor = ours ? open(mib) : bare(mib);
    QVERIFY(editor);
    QStringList entries;
    if (!ours) {
        // The same list, shown from the typed character at once.
        entries = QStringList{QStringLiteral("<HEAD></HEAD>"), QStringLiteral("<Title></Title>"),
                              QStringLiteral("<BODY></BODY>"), QStringLiteral("<HR>")};
        // The separator must be the character the entries are joined with below. The 1 passed to
        // SCI_AUTOCSHOW says that one character of the entry, the "<", is already typed.
        editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSETSEPARATOR, '\n');
        connect(editor, &QsciScintillaBase::SCN_CHARADDED, editor, [editor, entries](int ch) {
            if (ch == '<')
                editor->SendScintilla(QsciScintillaBase::SCI_AUTOCSHOW, 1UL,
                                      entries.join(u'\n').toUtf8().constData());
        });
    }
    // Moving to the end and painting there happen before the timing, so the first pass does not
    // pay for the jump.
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    editor->ensureCursorVisible();
    QApplication::processEvents();
    // Only the last 200 bytes are kept, which spares copying a 50 MiB page. A "<" left behind
    // would shift this window and fail the comparison at the end.
    const QString before = editor->text(int(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) - 200,
                                        int(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
    // Every pass must leave the text as it found it, or the next would start from a different
    // page. Escape closes the list first, so that Backspace only has to delete the "<".
    QBENCHMARK
    {
        QTest::keyClick(editor, '<');
        QVERIFY(waitFor([editor] { return editor->isListActive(); }));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    const int length = int(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    QCOMPARE(editor->text(length - 200, length), before);
    m_baseline.reset();
}

void BenchAids::accentConversion_data()
{
    QTest::addColumn<int>("mib");
    QTest::addColumn<bool>("ours");
    for (int mib : {1, 10}) {
        QTest::addRow("%d MiB", mib) << mib << true;
        QTest::addRow("%d MiB, baseline", mib) << mib << false;
    }
}

void BenchAids::accentConversion()
{
    QFETCH(int, mib);
    QFETCH(bool, ours);
    QsciScintilla *editor = ours ? open(mib) : bare(mib);
    QVERIFY(editor);
    // Taken from the editor, not from the file, so the comparison covers just what the conversions
    // do.
    const QString original = editor->text();
    // Converts the whole page in one direction. For the program it opens the conversion page
    // through its action, picks direction and scope, and only then presses the button that starts
    // the work.
    const auto convert = [this, ours, editor](bool toEntities) {
        if (ours) {
            m_window->actions().find(QStringLiteral("aEkezetAtiras"))->trigger();
            TfBeker &beker = m_window->beker();
            findControl<QRadioButton>(&beker, toEntities ? "rMagyarrolHTMLre" : "rHTMLrolMagyarra")->click();
            findControl<QRadioButton>(&beker, "rTeljesEkezet")->click();
            findControl<QPushButton>(&beker, "Panel51")->click();
            return;
        }
        // Works on a copy of the text, with one full scan per letter, eighteen in all.
        QString text = editor->text();
        for (const auto &pair : Pairs) {
            const QString letter = QString::fromUtf8(pair[0]);
            const QString entity = QString::fromLatin1(pair[1]);
            if (toEntities)
                text.replace(letter, entity);
            else
                text.replace(entity, letter);
        }
        // Replacing the selection deletes and then inserts; the grouping makes the two a single
        // undo step.
        editor->beginUndoAction();
        editor->selectAll();
        editor->replaceSelectedText(text);
        editor->endUndoAction();
    };
    // A pass goes there and back, so each starts from the original text. This holds only for a
    // page with none of the listed entities in it, since the way back would turn those into
    // letters too.
    QBENCHMARK
    {
        convert(true);
        convert(false);
    }
    // Both ways restore the page, and the conversion did change it.
    QCOMPARE(editor->text(), original);
    // The comparison above would also pass if neither direction did anything. Each entity has at
    // least six characters for one letter, so a single converted letter already makes the text
    // longer.
    convert(true);
    QVERIFY(editor->text().size() > original.size());
    m_baseline.reset();
}

int main(int argc, char *argv[])
{
    // Must come before QApplication, which reads the variable when it is constructed. A platform
    // set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application, so its windows are gone before the application is.
    BenchAids bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_aids.moc"
