// The feedback mail's pure parts: the reply address check, the body, the message and its encoding, the
// server setting.
#include "feedbackmail.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace pelvo;

// Checks the functions that make a feedback mail, without any network. They follow the mail's
// path: the reply address is checked, feedbackBody() and feedbackSubject() turn the form into
// text, composeMailMessage() adds the headers and encodes the body, and parseMailServer() and
// readFeedbackTimeouts() give the connection's settings. Apart from the settings file, written to
// a temporary folder, the tests work on values in memory and can run in any order.
class TestFeedbackMail : public QObject
{
    Q_OBJECT
private slots:
    void replyAddress_data();
    void replyAddress();
    void replyAddressLength_data();
    void replyAddressLength();
    void lineBreaksInTheTopic_data();
    void lineBreaksInTheTopic();
    void errorReportBody();
    void suggestionBody();
    void message();
    void quotedPrintableLines_data();
    void quotedPrintableLines();
    void mailServer_data();
    void mailServer();
    void settingsFile();
};

void TestFeedbackMail::replyAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the default @") << QStringLiteral("@") << false;
    QTest::newRow("at sign, no point") << QStringLiteral("nev@gep") << false;
    QTest::newRow("point, no at sign") << QStringLiteral("nev.gep.hu") << false;
    QTest::newRow("both") << QStringLiteral("nev@gep.hu") << true;
    // The two signs are enough: nothing has to stand before, between or after them.
    QTest::newRow("shortest with both") << QStringLiteral("@.") << true;
    QTest::newRow("one character") << QStringLiteral(".") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("Hungarian letters") << QStringLiteral("árvíztűrő@példa.hu") << true;
    // What would change the envelope or the headers.
    QTest::newRow("CR LF and a command") << QStringLiteral("a@b.hu\r\nRCPT TO:<x@y.hu>") << false;
    QTest::newRow("LF alone") << QStringLiteral("a@b.hu\nBcc: x@y.hu") << false;
    QTest::newRow("CR alone") << QStringLiteral("a@b.hu\rx") << false;
    // The length is given because the text would otherwise end at the NUL: six characters of
    // address, the NUL and the x make 8.
    QTest::newRow("NUL") << QString::fromUtf16(u"a@b.hu\0x", 8) << false;
    QTest::newRow("tab") << QStringLiteral("a@b.hu\tx") << false;
    // In the envelope the address stands between < and >, so a bracket of its own would close it
    // early and turn the rest into a parameter.
    QTest::newRow("closing bracket") << QStringLiteral("a@b.hu> SIZE=1") << false;
    QTest::newRow("opening bracket") << QStringLiteral("<a@b.hu") << false;
    QTest::newRow("two at signs") << QStringLiteral("a@b.hu@c.hu") << false;
    QTest::newRow("line separator") << QStringLiteral("a@b.hu\u2028x") << false;
}

void TestFeedbackMail::replyAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptableReplyAddress(address), accepted);
}

void TestFeedbackMail::replyAddressLength_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("check");
    const QString local64(64, u'a');
    // Gives a domain of exactly the asked length, the 3 characters of ".hu" included; size must
    // not be below 3.
    const auto domain = [](qsizetype size) { return QString(size - 3, u'd') + QStringLiteral(".hu"); };
    // The results are kept as numbers, so the column needs no enum type of its own.
    const int ok = int(AddressCheck::Acceptable);
    const int tooLong = int(AddressCheck::TooLong);
    QTest::newRow("local part of 64") << local64 + u'@' + domain(10) << ok;
    QTest::newRow("local part of 65") << local64 + QStringLiteral("a@") + domain(10) << tooLong;
    // The limit on the whole address: 64 + 1 + 189 = 254 passes, and one more character in the
    // domain makes 255, which is too long although the local part is still within its own limit.
    QTest::newRow("254 in all") << local64 + u'@' + domain(189) << ok;
    QTest::newRow("255 in all") << local64 + u'@' + domain(190) << tooLong;
    QTest::newRow("domain past 255") << QStringLiteral("a@") + domain(300) << tooLong;
    QTest::newRow("1000 characters") << QStringLiteral("nev@") + domain(996) << tooLong;
    // Bytes on the wire: 32 two-byte letters are 64 bytes, 33 are too many.
    QTest::newRow("64 bytes of accents") << QString(32, u'á') + QStringLiteral("@pelda.hu") << ok;
    QTest::newRow("66 bytes of accents") << QString(33, u'á') + QStringLiteral("@pelda.hu") << tooLong;
    // A broken address is reported as broken, whatever its length.
    QTest::newRow("long without a point")
        << QString(300, u'a') + QStringLiteral("@x") << int(AddressCheck::Invalid);
}

void TestFeedbackMail::replyAddressLength()
{
    QFETCH(QString, address);
    QFETCH(int, check);
    QCOMPARE(int(checkReplyAddress(address)), check);
    // The yes-or-no function must agree with the detailed check: true for Acceptable and false for
    // both other results.
    QCOMPARE(isAcceptableReplyAddress(address), check == int(AddressCheck::Acceptable));
}

void TestFeedbackMail::lineBreaksInTheTopic_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("line");
    QTest::newRow("CR LF") << QStringLiteral("Mentés\r\nmásként") << QStringLiteral("Mentés másként");
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a b");
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a b");
    // A CR LF pair counts as one break and gives one blank, so two pairs give two; blanks are not
    // merged.
    QTest::newRow("two CR LF") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a  b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a b");
}

void TestFeedbackMail::lineBreaksInTheTopic()
{
    QFETCH(QString, topic);
    QFETCH(QString, line);
    // Both kinds of mail put the topic on the same line, so each is tried.
    for (const FeedbackKind kind : {FeedbackKind::ErrorReport, FeedbackKind::Suggestion}) {
        const FeedbackForm form{kind, topic, QStringLiteral("leírás"), QStringLiteral("en@pelda.hu")};
        const QStringList lines = feedbackBody(form).split(QStringLiteral("\r\n"));
        // A one-line description makes 16 lines. A break left in the topic would add a line and
        // push the later ones down.
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines[4], line);
    }
}

static QString dashes()
{
    // 55 dashes; the count is part of the expected body, so it has to match the rule lines of
    // feedbackBody() exactly.
    return QString(55, QLatin1Char('-'));
}

void TestFeedbackMail::errorReportBody()
{
    // The description's three lines, whatever line ends the memo gave them, are kept between the caption
    // and the dash line.
    const FeedbackForm form{FeedbackKind::ErrorReport, QStringLiteral("Mentés másként"),
                            QStringLiteral("első sor\nmásodik sor\r\nharmadik sor"),
                            QStringLiteral("en@pelda.hu")};
    // The three description lines make this 18 lines, two more than with a one-line description.
    // They are joined with CR LF and none follows the last dash line.
    const QStringList expected{
        QStringLiteral("HTML-pelvó hibajelentés a  IP címről."),
        QString(),
        dashes(),
        QStringLiteral("Hiba keletkezési helye:"),
        QStringLiteral("Mentés másként"),
        dashes(),
        QString(),
        dashes(),
        QStringLiteral("Hibajelenség leírása:"),
        QStringLiteral("első sor"),
        QStringLiteral("második sor"),
        QStringLiteral("harmadik sor"),
        dashes(),
        QString(),
        dashes(),
        QStringLiteral("A küldő e-mail címe, amire a választ várja:"),
        QStringLiteral("en@pelda.hu"),
        dashes(),
    };
    QCOMPARE(feedbackBody(form), expected.join(QStringLiteral("\r\n")));
    // The subject is written without accents, which lets it stand in the header as it is, with no
    // encoding.
    QCOMPARE(feedbackSubject(FeedbackKind::ErrorReport), QStringLiteral("HTML-pelvo_hibajelentes"));
}

void TestFeedbackMail::suggestionBody()
{
    const FeedbackForm form{FeedbackKind::Suggestion, QStringLiteral("Táblázat"), QStringLiteral("Több szín"),
                            QStringLiteral("te@pelda.hu")};
    // Only the lines that differ from the error report are looked at: the opening, the two
    // captions and the three fields of the form.
    const QStringList lines = feedbackBody(form).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QStringLiteral("HTML-pelvó észrevétel küldése a  IP címről."));
    QCOMPARE(lines[3], QStringLiteral("Témakör, tulajdonság, szolgáltatás:"));
    QCOMPARE(lines[4], QStringLiteral("Táblázat"));
    QCOMPARE(lines[8], QStringLiteral("Hogy csinálnád másképp, illetve beépítenél a programba?"));
    QCOMPARE(lines[9], QStringLiteral("Több szín"));
    QCOMPARE(lines[14], QStringLiteral("te@pelda.hu"));
    QCOMPARE(feedbackSubject(FeedbackKind::Suggestion), QStringLiteral("HTML-pelvo_eszrevetel"));
}

void TestFeedbackMail::message()
{
    // The middle of the month is chosen on purpose: whatever zone the header is written in, the
    // date stays in December.
    const QDateTime date(QDate(2026, 12, 15), QTime(9, 5, 7), QTimeZone::utc());
    const QByteArray m = composeMailMessage(
        QStringLiteral("en@pelda.hu"), QStringLiteral("jelentes@pelda.hu"),
        QStringLiteral("HTML-pelvo_hibajelentes"), QStringLiteral("ő\r\n.pont"), date, "id-1@html-pelvo");
    // The first empty line parts the headers from the body, which starts 4 bytes later.
    const qsizetype split = m.indexOf("\r\n\r\n");
    QVERIFY(split > 0);
    // Splitting at '\n' leaves a CR at the end of each line but the last, whose line end was cut
    // off with the rest.
    const QList<QByteArray> headers = m.left(split).split('\n');
    // Finds the first line starting with the name, a colon and a blank, and trims the CR off its
    // value. A missing header gives an empty array, which then fails the comparison.
    const auto header = [&headers](const QByteArray &name) {
        for (QByteArray h : headers)
            if (h.startsWith(name + ": ")) return h.mid(name.size() + 2).trimmed();
        return QByteArray();
    };
    QCOMPARE(header("From"), QByteArray("<en@pelda.hu>"));
    QCOMPARE(header("To"), QByteArray("<jelentes@pelda.hu>"));
    QCOMPARE(header("Subject"), QByteArray("HTML-pelvo_hibajelentes"));
    QCOMPARE(header("Message-ID"), QByteArray("<id-1@html-pelvo>"));
    QCOMPARE(header("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
    QCOMPARE(header("Content-Transfer-Encoding"), QByteArray("quoted-printable"));
    QCOMPARE(header("MIME-Version"), QByteArray("1.0"));
    // English day and month names and the zone, whatever the locale.
    QVERIFY2(
        QRegularExpression(
            QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d{1,2} Dec 2026 \\d\\d:\\d\\d:07 [+-]\\d{4}$"))
            .match(QString::fromLatin1(header("Date")))
            .hasMatch(),
        header("Date").constData());
    // Every header line ends in CR LF; the body's "." line is left to the transfer's dot-stuffing.
    for (const QByteArray &h : headers)
        if (&h != &headers.last()) QVERIFY(h.endsWith('\r'));
    QCOMPARE(m.mid(split + 4), QByteArray("=C5=91\r\n.pont\r\n"));
}

void TestFeedbackMail::quotedPrintableLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc\r\n");
    QTest::newRow("equals sign") << QByteArray("a=b") << QByteArray("a=3Db\r\n");
    // Built from UTF-16 and then encoded, so the input bytes do not depend on how the compiler
    // treats narrow literals.
    QTest::newRow("Hungarian") << QString::fromUtf16(u"őű").toUtf8() << QByteArray("=C5=91=C5=B1\r\n");
    // LF, CR and CR LF each count as one line end and come out as CR LF; text without a final line
    // end gets one.
    QTest::newRow("LF and CR line ends") << QByteArray("a\nb\rc\r\nd") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    // A blank or tab at the end of a line could be lost on the way, so it is written as an escape.
    QTest::newRow("blank before a line end") << QByteArray("a \nb\t") << QByteArray("a=20\r\nb=09\r\n");
    QTest::newRow("empty lines kept") << QByteArray("a\n\nb") << QByteArray("a\r\n\r\nb\r\n");
    // A line may have 76 characters with its soft break sign: 75 letters and the "=", then the
    // remaining 25.
    QTest::newRow("long line: soft breaks")
        << QByteArray(100, 'x') << QByteArray(75, 'x') + "=\r\n" + QByteArray(25, 'x') + "\r\n";
    // An escape is never cut by a soft break.
    QTest::newRow("escape at the edge")
        << QByteArray(74, 'x') + QString::fromUtf16(u"ő").toUtf8() << QByteArray(74, 'x') + "=\r\n=C5=91\r\n";
}

void TestFeedbackMail::quotedPrintableLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, encoded);
    const QByteArray out = quotedPrintable(input);
    QCOMPARE(out, encoded);
    for (const QByteArray &line : out.split('\n'))
        QVERIFY(line.size() <= 77); // 76 and the CR
}

void TestFeedbackMail::mailServer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("host alone: port 25")
        << QStringLiteral("mail.pelda.hu") << QStringLiteral("mail.pelda.hu") << 25;
    // Surrounding blanks are dropped before the host and port are taken apart.
    QTest::newRow("host and port") << QStringLiteral(" 127.0.0.1:2525 ") << QStringLiteral("127.0.0.1")
                                   << 2525;
    // The brackets tell the address's own colons from the one before the port, and they are not
    // part of the host.
    QTest::newRow("bracketed IPv6 and port") << QStringLiteral("[::1]:587") << QStringLiteral("::1") << 587;
    // Several colons without brackets mean an address and no port; otherwise the 1 would be taken
    // for the port.
    QTest::newRow("bare IPv6") << QStringLiteral("::1") << QStringLiteral("::1") << 25;
    QTest::newRow("empty") << QString() << QString() << 25;
    // A wrong port spoils the whole setting: the host comes back empty, and port 25 is not used in
    // its place.
    QTest::newRow("port not a number") << QStringLiteral("mail.hu:x") << QString() << 25;
    // Ports end at 65535.
    QTest::newRow("port too large") << QStringLiteral("mail.hu:70000") << QString() << 25;
    QTest::newRow("a path") << QStringLiteral("mail.hu/x") << QString() << 25;
    QTest::newRow("a blank") << QStringLiteral("mail hu") << QString() << 25;
}

void TestFeedbackMail::mailServer()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    const MailServer server = parseMailServer(text);
    QCOMPARE(server.host, host);
    QCOMPARE(server.isValid(), !host.isEmpty());
    // For an invalid server the port is not compared, so the 25 in those rows is only a filler.
    if (server.isValid()) QCOMPARE(server.port, port);
}

void TestFeedbackMail::settingsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("html-pelvo.ini"));
    // Missing: the described time-outs.
    FeedbackSettings s = readFeedbackTimeouts(path);
    QCOMPARE(s.connectTimeoutSeconds, 10);
    QCOMPARE(s.transferTimeoutSeconds, 30);

    QFile file(path);
    // WriteOnly also empties an existing file, so the later opening replaces the content instead
    // of adding to it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Another section comes first, so the keys must be found under their own heading.
    file.write("[RecordTexts]\nfontFace=x\n[Feedback]\nConnectTimeoutSeconds=-3\nTransferTimeoutSeconds=5\n");
    // Closing writes the buffered bytes out; the function reads the file by its path and would
    // otherwise miss them.
    file.close();
    s = readFeedbackTimeouts(path);
    QCOMPARE(s.connectTimeoutSeconds, 10); // an invalid value gives the default
    // The values are judged one by one: the bad one beside it does not throw away the valid 5.
    QCOMPARE(s.transferTimeoutSeconds, 5);

    // Damaged beyond reading: the defaults.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length 14 is given because the bytes contain a NUL, at which the array would otherwise
    // end.
    file.write(QByteArray("\xff\xfe[Feedback\x00\x01=", 14));
    file.close();
    s = readFeedbackTimeouts(path);
    // Back to 30 from the 5 read before, so nothing is held over from the earlier call.
    QCOMPARE(s.transferTimeoutSeconds, 30);
}

QTEST_GUILESS_MAIN(TestFeedbackMail)
#include "tst_feedbackmail.moc"
