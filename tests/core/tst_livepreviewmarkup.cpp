// The live preview's copy of a page: each start tag marked with its source line, the text otherwise as typed.

#include "livepreviewmarkup.h"

#include <QTest>

using namespace pelvo;

// Each row holds a source and the same text with the marks put in, and markSourceLines() must turn
// the first into the second exactly, so a lost or added character fails just as a wrong line does.
class TestLivePreviewMarkup : public QObject
{
    Q_OBJECT
private slots:
    void marksEachStartTagWithItsLine_data();
    void marksEachStartTagWithItsLine();
};

void TestLivePreviewMarkup::marksEachStartTagWithItsLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marked");
    // The inner %1 takes the line number, and the result then replaces a place marker in the
    // expected text: a.arg(3) gives the attribute with the value 3.
    const QString a = QStringLiteral(" data-pelvo-line=\"%1\"");
    QTest::newRow("lines by CR LF, LF and lone CR")
        << QStringLiteral("<p>a\r\n<b>b</b>\n<i>c</i>\r<u>d</u>")
        << QStringLiteral("<p%1>a\r\n<b%2>b</b>\n<i%3>c</i>\r<u%4>d</u>")
               .arg(a.arg(1), a.arg(2), a.arg(3), a.arg(4));
    QTest::newRow("attributes keep their place, quoted > is no end")
        << QStringLiteral("<A HREF=\"x>y\" title='<b>'>t</A><br/>")
        << QStringLiteral("<A%1 HREF=\"x>y\" title='<b>'>t</A><br%1/>").arg(a.arg(1));
    QTest::newRow("a quoted value over two lines")
        << QStringLiteral("<img alt=\"a\nb\"><p>")
        << QStringLiteral("<img%1 alt=\"a\nb\"><p%2>").arg(a.arg(1), a.arg(2));
    QTest::newRow("comments, declarations and PHP are left alone")
        << QStringLiteral("<!DOCTYPE html><!-- <p>\n --><?php echo '<b>'; ?>\n<p>")
        << QStringLiteral("<!DOCTYPE html><!-- <p>\n --><?php echo '<b>'; ?>\n<p%1>").arg(a.arg(3));
    QTest::newRow("raw text of script, style, textarea and title")
        << QStringLiteral("<script>if (a<b) x='<p>';</script><style>p>b{}</style><textarea><i></textarea>"
                          "<title><b></title><p>")
        << QStringLiteral(
               "<script%1>if (a<b) x='<p>';</script><style%1>p>b{}</style><textarea%1><i></textarea>"
               "<title%1><b></title><p%1>")
               .arg(a.arg(1));
    // A < before a blank opens nothing, while a tag cut off by the end of the text is marked all
    // the same.
    QTest::newRow("a lone < and an unfinished tag")
        << QStringLiteral("a < b\n<p class=\"x") << QStringLiteral("a < b\n<p%1 class=\"x").arg(a.arg(2));
}

void TestLivePreviewMarkup::marksEachStartTagWithItsLine()
{
    QFETCH(QString, source);
    QFETCH(QString, marked);
    QCOMPARE(markSourceLines(source), marked);
}

QTEST_APPLESS_MAIN(TestLivePreviewMarkup)
#include "tst_livepreviewmarkup.moc"
