// Pages with very long lines (minified HTML and scripts): where the caret and the view are after opening,
// restoring and replacing the text, and the position helpers on such a line.

#include "document.h"
#include "documenttabs.h"
#include "listfile.h"
#include "testenv.h"
#include "textcodec.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace pelvo;

class TestLongLines : public QObject
{
    Q_OBJECT

private slots:
    void caretOnOneLinePage_data();
    void caretOnOneLinePage();
    void restoredCaretOnOneLinePage();
    void replacedTextShowsItsStart();
    void linesOnScreenKeepTheirLayouts();
    void positionsAlongOneLine_data();
    void positionsAlongOneLine();
    void longLineBar_data();
    void longLineBar();
    void readOnlyKeepsTheBytes();
};

namespace {

// A minified page of about `chars` characters on one line, with accented letters and a character
// outside the Basic Multilingual Plane now and then (two UTF-16 units, four UTF-8 bytes).
QString oneLinePage(int chars)
{
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>Árvíztűrő</title></head><body>");
    for (int n = 0; page.size() < chars; ++n)
        page +=
            QStringLiteral("<p class=\"hir%1\">Tükörfúrógép ősz %2 \U0001F600 űrlap</p>").arg(n % 7).arg(n);
    return page + QStringLiteral("</body></html>");
}

bool caretInView(Document *doc)
{
    const long pos = doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long x = doc->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos);
    const long y = doc->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos);
    return x >= 0 && x < doc->viewport()->width() && y >= 0 && y < doc->viewport()->height();
}

} // namespace

void TestLongLines::caretOnOneLinePage_data()
{
    QTest::addColumn<qint64>("caret");
    QTest::addColumn<bool>("scrolled");      // the view left the start to show the caret
    QTest::addColumn<bool>("besideAnother"); // another document is open and shown meanwhile

    QTest::newRow("start") << qint64(0) << false << false;
    QTest::newRow("middle") << qint64(150000) << true << false;
    QTest::newRow("beyond the end") << qint64(10000000) << true << false;
    QTest::newRow("middle, beside another document") << qint64(150000) << true << true;
}

void TestLongLines::caretOnOneLinePage()
{
    QFETCH(qint64, caret);
    QFETCH(bool, scrolled);
    QFETCH(bool, besideAnother);

    TestEnv env;
    TfrmMain &main = env.start();
    main.resize(800, 600);
    if (besideAnother) {
        env.trigger("aUjHtml");
        QApplication::processEvents();
    }
    const QString text = oneLinePage(300000);
    const QString path = env.userPath(QStringLiteral("min.html"));
    TestEnv::writeFile(path, text.toUtf8());

    Document *doc = main.tabs().ujBetolt(path, caret, NewKind::Open);
    QVERIFY(doc);
    QApplication::processEvents();
    const qint64 expected = qMin<qint64>(caret, text.size());
    QCOMPARE(doc->selectionStartIndex(), expected);
    QVERIFY(!doc->hasSelectedText());
    QCOMPARE(doc->caretLine(), 1);
    QCOMPARE(doc->caretColumn(), int(expected) + 1);
    QCOMPARE(main.statusPanel(0), QStringLiteral("%1:1").arg(expected + 1));
    QCOMPARE(doc->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET) > 0, scrolled);
    QVERIFY(caretInView(doc));
    QVERIFY(!doc->isModified());
}

void TestLongLines::restoredCaretOnOneLinePage()
{
    TestEnv env;
    const QString text = oneLinePage(300000);
    const QString path = env.userPath(QStringLiteral("min.html"));
    TestEnv::writeFile(path, text.toUtf8());
    // After the character outside the Basic Multilingual Plane of some paragraph: the index counts it twice.
    const qint64 caret = text.indexOf(QStringLiteral("\U0001F600"), 200000) + 2;
    QDir().mkpath(env.dataFolder() + QStringLiteral("Adatok"));
    QVERIFY(writeListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt"),
                          {QString::number(caret) + path}));

    TfrmMain &main = env.start();
    QCOMPARE(main.tabs().count(), 1);
    Document *doc = env.html();
    QCOMPARE(doc->selectionStartIndex(), caret);
    QCOMPARE(doc->caretColumn(), int(caret) + 1);
    QCOMPARE(doc->text(doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                       doc->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) + 6),
             QStringLiteral(" űrla"));
    QVERIFY(caretInView(doc));

    // Closing writes the same position back (the document is unchanged: no question).
    QVERIFY(env.close());
    QCOMPARE(readListFile(env.dataFolder() + QStringLiteral("Adatok/betoltott.txt")),
             QStringList{QString::number(caret) + path});
}

void TestLongLines::replacedTextShowsItsStart()
{
    // A document scrolled to its far end gets a new text: the view and the caret go to its start.
    Document doc;
    doc.resize(400, 300);
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    QString lines;
    for (int n = 0; n < 300; ++n)
        lines += QStringLiteral("%1 ").arg(n).repeated(40) + QLatin1Char('\n');
    doc.setDocumentText(lines);
    doc.showCaretAt(doc.textLengthChars() - 10);
    QVERIFY(doc.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 0);
    QVERIFY(doc.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET) > 0);

    doc.setDocumentText(lines);
    QCOMPARE(doc.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);
    QCOMPARE(doc.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0L);
    QCOMPARE(doc.selectionStartIndex(), 0);
    QVERIFY(caretInView(&doc));
}

void TestLongLines::linesOnScreenKeepTheirLayouts()
{
    // Not only the caret's line: a page of a few long lines would be measured again at every repaint.
    // Setting the wrap mode or the lexer must not take it back.
    TestEnv env;
    TfrmMain &main = env.start();
    env.trigger("aUjHtml");
    main.tabs().configureAll();
    QCOMPARE(env.html()->SendScintilla(QsciScintillaBase::SCI_GETLAYOUTCACHE),
             long(QsciScintillaBase::SC_CACHE_PAGE));
}

void TestLongLines::positionsAlongOneLine_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("UTF-8") << QByteArray("UTF-8");
    QTest::newRow("Windows-1250") << QByteArray("windows-1250");
}

void TestLongLines::positionsAlongOneLine()
{
    QFETCH(QByteArray, encoding);

    // Windows-1250 holds no emoji: that page has accented letters only.
    QString text = oneLinePage(200000);
    if (encoding != "UTF-8") text.replace(QStringLiteral("\U0001F600"), QStringLiteral("é"));
    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("min.html"));
    TestEnv::writeFile(path, encoding == "UTF-8" ? text.toUtf8() : toWindows1250(text));
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    QCOMPARE(doc->format().encoding, encoding);
    QCOMPARE(doc->textLengthChars(), text.size());

    // Every index maps to a byte position and back, at the line's start, deep inside and at its end.
    for (qint64 index : {qint64(0), qint64(1), qint64(text.size() / 3), qint64(text.size() / 2) + 1,
                         qint64(text.size() - 1), qint64(text.size())}) {
        // An index inside a surrogate pair stands for the start of its character.
        const qint64 start = index > 0 && text.at(index - 1).isHighSurrogate() ? index - 1 : index;
        const int pos = doc->positionFromCharIndex(index);
        QCOMPARE(doc->charIndexFromPosition(pos), start);
        doc->showCaretAt(index);
        QCOMPARE(doc->selectionStartIndex(), start);
        QCOMPARE(doc->caretColumn(), int(start) + 1);
        QVERIFY2(caretInView(doc), qPrintable(QString::number(index)));
    }
}

namespace {

QWidget *barAbove(Document *doc)
{
    return doc->parentWidget()->findChild<QWidget *>(QStringLiteral("longLineBar"));
}

} // namespace

void TestLongLines::longLineBar_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("offered");

    const QByteArray word("<b>szo</b> ");
    const auto line = [&word](int bytes) { return word.repeated(bytes / word.size()); };
    QTest::newRow("one long line") << line(150000) << true;
    QTest::newRow("one line under the limit") << line(90000) << false;
    QTest::newRow("short LF lines, long in all") << (line(2000) + '\n').repeated(200) << false;
    QTest::newRow("short CR LF lines, long in all") << (line(2000) + "\r\n").repeated(200) << false;
    QTest::newRow("short CR lines, long in all") << (line(2000) + '\r').repeated(200) << false;
    QTest::newRow("long CR line among short ones")
        << (line(2000) + '\r').repeated(20) + line(150000) + '\r' + line(2000) << true;
    QTest::newRow("long last line without a break")
        << (line(2000) + "\r\n").repeated(20) + line(150000) << true;
    QTest::newRow("long line in pieces read one after another") << (line(2000) + '\n') + line(1500000) + '\n'
                                                                << true;
}

void TestLongLines::longLineBar()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, offered);

    TestEnv env;
    TfrmMain &main = env.start();
    const QString path = env.userPath(QStringLiteral("page.html"));
    TestEnv::writeFile(path, bytes);
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    QWidget *bar = barAbove(doc);
    QCOMPARE(bar != nullptr, offered);
    QVERIFY(!doc->isReadOnly());
    QVERIFY(!doc->isModified());
}

void TestLongLines::readOnlyKeepsTheBytes()
{
    TestEnv env;
    TfrmMain &main = env.start();
    const QByteArray bytes = oneLinePage(200000).toUtf8();
    const QString path = env.userPath(QStringLiteral("min.html"));
    TestEnv::writeFile(path, bytes);
    Document *doc = main.tabs().ujBetolt(path, 0, NewKind::Open);
    QVERIFY(doc);
    QWidget *bar = barAbove(doc);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());

    auto *readOnly = bar->findChild<QPushButton *>(QStringLiteral("longLineReadOnly"));
    QVERIFY(readOnly);
    readOnly->click();
    QVERIFY(doc->isReadOnly());
    doc->setFocus();
    QTest::keyClicks(doc, QStringLiteral("xy"));
    QTest::keyClick(doc, Qt::Key_Delete);
    QVERIFY(!doc->isModified());
    env.trigger("aMentes");
    QCOMPARE(TestEnv::readFile(path), bytes);

    // Editable again on the second click; the bar can be put away.
    readOnly->click();
    QVERIFY(!doc->isReadOnly());
    QTest::keyClick(doc, Qt::Key_X);
    QVERIFY(doc->isModified());
    bar->findChild<QPushButton *>(QStringLiteral("longLineClose"))->click();
    QVERIFY(!bar->isVisible());
    QVERIFY(doc->isVisible());
}

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
