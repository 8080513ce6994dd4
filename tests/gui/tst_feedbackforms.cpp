// The feedback forms in the real window, sending to a real mail server on 127.0.0.1 (aiosmtpd), or to
// servers that refuse, never answer or reject the message.
#include "feedbackcommands.h"
#include "findcontrol.h"
#include "settingsrecord.h"
#include "smtpclient.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

// Compared as a whole with the box's text, so the CR LF between the two questions counts as much
// as the letters.
const QString ErrorBoxText =
    u"A jelentés elküldése nem sikerült, valószínűleg jelenleg nincs Internet kapcsolatod!\r\n"
    u"Szeretnéd most ellenőrizni, hogy van-e Internet elérésed?"_s;
const QString InvalidAddressText = u"A beírt e-mail cím érvénytelen! Légyszíves javítsd ki!"_s;

// The test mail server (tests/support/smtp_server.py) in one of its modes.
class MailServerProcess
{
public:
    // True only when the script has printed a line that reads as a number; that number becomes
    // port, which stays 0 until then. Callers check the result before they write the port into the
    // settings.
    bool start(const QString &mode)
    {
        const QString python =
            QFileInfo::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
        // The script gets the folder m_out as its last argument. What it leaves there is all that
        // file(), delivered() and connections() look at.
        m_process.start(python,
                        {QStringLiteral(PELVO_FIXTURES "/../support/smtp_server.py"), mode, m_out.path()});
        if (!m_process.waitForStarted(10000)) return false;
        // One read may bring only part of a line, so the loop waits until a line end has arrived.
        // The 15 seconds apply to each wait, not to the whole loop.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(15000)) return false;
        bool ok = false;
        port = m_process.readLine().trimmed().toInt(&ok);
        return ok;
    }
    // Closes the script's input and gives it 5 seconds to end by itself before it is killed. The
    // last wait collects a killed process, so that m_process is not destroyed while running. The
    // folder goes only after this body, when the script no longer writes into it. With start() not
    // called there is no process and the steps do nothing.
    ~MailServerProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(2000);
    }
    QByteArray file(const QString &name) const { return TestEnv::readFile(m_out.filePath(name)); }
    int delivered() const { return int(QDir(m_out.path()).entryList({u"*.eml"_s}).size()); }
    // Counts line ends, so each connection must be one finished line in the script's file.
    int connections() const { return int(file(u"connections"_s).count('\n')); }

    int port = 0;

private:
    QProcess m_process;
    QTemporaryDir m_out;
};

// A port on which nothing listens.
int closedPort()
{
    QTcpServer probe;
    // Without a port number the system picks a free one, which serverPort() then tells.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // free again once the probe goes
}

void writeFeedbackSettings(TestEnv &env, int port, int timeoutSeconds = 30)
{
    QDir().mkpath(env.dataFolder() + u"Adatok"_s);
    TestEnv::writeFile(env.dataFolder() + u"Adatok/html-pelvo.ini"_s,
                       QStringLiteral("[Addresses]\nmailServer=127.0.0.1:%1\nmailbox=jelentes@pelda.hu\n"
                                      "[Feedback]\nConnectTimeoutSeconds=%2\nTransferTimeoutSeconds=%2\n")
                           .arg(port)
                           .arg(timeoutSeconds)
                           .toUtf8());
}

// Typed key by key, as an input method delivers letters outside Latin-1 (keyClicks takes Latin-1 only).
void typeText(QWidget *widget, const QString &text)
{
    // Each QChar is one press and release whose text carries the letter; the key code is left
    // unknown. A character outside the basic plane would arrive as two events, but the texts used
    // here have none.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Gives the tests one set of calls for both forms: Form{env} means the error report, Form{env,
// false} the suggestion. It keeps no control pointers; each call looks the control up again by the
// name that belongs to the chosen form.
struct Form
{
    TestEnv &env;
    bool error = true;
    QWidget *page() const { return findControl<QWidget>(&env.main().beker(), error ? "pHiba" : "pOtlet"); }
    bool sending() const
    {
        // Asks about this form's kind only, so a send going on in the other form is not seen here.
        return env.main().feedback().isSending(error ? FeedbackKind::ErrorReport : FeedbackKind::Suggestion);
    }
    QLineEdit *topic() const { return findControl<QLineEdit>(page(), error ? "eHibaHol" : "eOtletMit"); }
    QPlainTextEdit *memo() const
    {
        return findControl<QPlainTextEdit>(page(), error ? "mHiba" : "mOtletHogyan");
    }
    QLineEdit *address() const { return findControl<QLineEdit>(page(), error ? "eHibaCim" : "eOtletCim"); }
    QPushButton *send() const { return findControl<QPushButton>(page(), error ? "Panel74" : "Panel77"); }
    void open() const { env.trigger(error ? "aHiba" : "mOtlet"); }
    // Typed as a user types: the memo's lines with Enter between them.
    void fill(const QString &topicText, const QStringList &lines, const QString &addressText) const
    {
        // The topic is typed at the caret without selecting what is there, so fill() expects an
        // empty topic and memo.
        topic()->setFocus();
        typeText(topic(), topicText);
        memo()->setFocus();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Enter goes before every line but the first: three lines give two Enters, one line
            // gives none.
            if (i > 0) QTest::keyClick(memo(), Qt::Key_Return);
            typeText(memo(), lines[i]);
        }
        // The field already holds "@" or a remembered address. Selecting it lets the first typed
        // letter replace it; otherwise the new address would be added to the old text.
        address()->selectAll();
        typeText(address(), addressText);
    }
};

} // namespace

// Each test builds its own TestEnv. Where mail is to arrive, the order is fixed: the server first,
// since its port goes into the settings, then the settings file, then env.start(). A slot ending
// in _data supplies the rows for the slot of the same name, which runs once for each row.
class TestFeedbackForms : public QObject
{
    Q_OBJECT
private slots:
    void errorReportDeliveredAndAddressRemembered();
    void invalidAddressRefused_data();
    void invalidAddressRefused();
    void failedSend_data();
    void failedSend();
    void closingWhileSending();
    void noServerConfigured();
    void mailModuleMissing_data();
    void mailModuleMissing();
    void lineBreakPastedIntoTheTopic();
    void addressEditedWhileSending();
};

void TestFeedbackForms::errorReportDeliveredAndAddressRemembered()
{
    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    TestEnv env;
    writeFeedbackSettings(env, server.port);
    env.start();
    Form form{env};
    form.open();
    QVERIFY(env.main().beker().isVisible());
    QCOMPARE(env.main().beker().windowTitle(), u"Hibajelentés küldése a program készítőjének"_s);
    QCOMPARE(form.address()->text(), u"@"_s);

    // Three lines, one of them a lone "." (the end of a mail unless the transfer stuffs it).
    form.fill(u"Fájl › Mentés"_s, {u"Árvíztűrő tükörfúrógép"_s, u"."_s, u"..és vége"_s}, u"küldő@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    // The form closes by itself after a successful send, so its disappearance is the sign that the
    // mail is through and the thanks have been shown.
    QTRY_VERIFY_WITH_TIMEOUT(!env.main().beker().isVisible(), 20000);
    QCOMPARE(env.ui.takeTexts(),
             QStringList{u"Köszönöm, hogy hibajelentéseddel elősegítetted a program fejlődését!\r\n"_s +
                         QString(94, u' ') + u"a Készítő"_s});

    QCOMPARE(server.delivered(), 1);
    // The envelope has the typed address as sender and the mailbox from the settings as recipient,
    // one on each line. The sender's letters outside ASCII must come through as UTF-8.
    QCOMPARE(server.file(u"1.env"_s), "küldő@pelda.hu\njelentes@pelda.hu\n"_ba);
    const QString dashes(55, u'-');
    // The dots are expected just as typed. In the transfer a line that begins with a dot gets one
    // more, "." going as ".." and "..és vége" as "...és vége", and the receiver takes it off
    // again.
    const QStringList body{u"HTML-pelvó hibajelentés a  IP címről."_s,
                           QString(),
                           dashes,
                           u"Hiba keletkezési helye:"_s,
                           u"Fájl › Mentés"_s,
                           dashes,
                           QString(),
                           dashes,
                           u"Hibajelenség leírása:"_s,
                           u"Árvíztűrő tükörfúrógép"_s,
                           u"."_s,
                           u"..és vége"_s,
                           dashes,
                           QString(),
                           dashes,
                           u"A küldő e-mail címe, amire a választ várja:"_s,
                           u"küldő@pelda.hu"_s,
                           dashes};
    // The whole body is compared, with CR LF after the last line too, so a lost, doubled or extra
    // line fails here.
    QCOMPARE(QString::fromUtf8(server.file(u"1.txt"_s)), body.join(u"\r\n"_s) + u"\r\n"_s);
    const QByteArray raw = server.file(u"1.eml"_s);
    // The CR LF in front ties the name to the start of a header line, and the one behind shows
    // that nothing follows the value. Date and Message-ID differ from run to run, so only their
    // presence is checked.
    QVERIFY(raw.contains("\r\nSubject: HTML-pelvo_hibajelentes\r\n"));
    QVERIFY(raw.contains("\r\nContent-Type: text/plain; charset=UTF-8\r\n"));
    QVERIFY(raw.contains("\r\nDate: "));
    QVERIFY(raw.contains("\r\nMessage-ID: <"));

    // The address is offered by the other form too, also after a restart.
    QVERIFY(env.close());
    // The same TestEnv is started again, so the new window finds the data folder the first one
    // left.
    env.start();
    Form suggestion{env, false};
    suggestion.open();
    QCOMPARE(suggestion.address()->text(), u"küldő@pelda.hu"_s);
    QCOMPARE(env.main().beker().windowTitle(), u"Észrevétel küldése a program készítőjének"_s);
}

void TestFeedbackForms::invalidAddressRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("the default @") << u"@"_s << InvalidAddressText;
    QTest::newRow("no point") << u"nev@gep"_s << InvalidAddressText;
    QTest::newRow("no at sign") << u"nev.gep.hu"_s << InvalidAddressText;
    // Sent as it is, the part after the line end would reach the server as a command line of its
    // own.
    QTest::newRow("CR LF and a second recipient")
        << u"a@b.hu\r\nRCPT TO:<masik@pelda.hu>"_s << InvalidAddressText;
    QTest::newRow("NUL") << QString::fromUtf16(u"a@b.hu\0x", 8) << InvalidAddressText;
    QTest::newRow("angle brackets") << u"a@b.hu> SIZE=99"_s << InvalidAddressText;
    QTest::newRow("two at signs") << u"a@b.hu@c.hu"_s << InvalidAddressText;
    // Over-long: told at once what is wrong, not after a failed send as a missing Internet connection.
    QTest::newRow("1000 characters") << u"nev@"_s + QString(993, u'd') + u".hu"_s
                                     << FeedbackPage::tooLongAddressMessage();
    // One more than the 64 characters a local part may have. The whole is only 65 + 9 = 74 long,
    // so the local part alone must cause the refusal.
    QTest::newRow("local part of 65")
        << QString(65, u'a') + u"@pelda.hu"_s << FeedbackPage::tooLongAddressMessage();
    // 64 + 1 + 187 + 3 = 255. The local part is just within its limit, so here the whole length
    // must cause the refusal.
    QTest::newRow("255 in all") << QString(64, u'a') + u'@' + QString(187, u'd') + u".hu"_s
                                << FeedbackPage::tooLongAddressMessage();
}

void TestFeedbackForms::invalidAddressRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    TestEnv env;
    writeFeedbackSettings(env, server.port);
    env.start();
    Form form{env, false};
    form.open();
    form.topic()->setText(u"Téma"_s);
    form.address()->setText(address); // pasted: a line end cannot be typed into the field
    QTest::mouseClick(form.send(), Qt::LeftButton);
    // Read right after the click without waiting: the address is checked inside the click, before
    // any sending begins.
    QCOMPARE(env.ui.takeTexts(), QStringList{message});
    QVERIFY(env.main().beker().isVisible());
    // Waited for, since the focus may come back to the field only after some events have been
    // handled.
    QTRY_VERIFY(form.address()->hasFocus());
    QVERIFY(!form.sending());
    // No connection at all shows that the form itself refused the address, not the server.
    QCOMPARE(server.connections(), 0);
}

void TestFeedbackForms::failedSend_data()
{
    QTest::addColumn<QString>("mode"); // empty: nothing listens on the port
    QTest::addColumn<int>("answer");
    // The answer is for the question about the Internet connection; only Yes is expected to open
    // an address in the browser.
    QTest::newRow("connection refused, No") << QString() << int(No);
    QTest::newRow("never answers, No") << u"silent"_s << int(No);
    QTest::newRow("data rejected, Yes") << u"reject-data"_s << int(Yes);
}

void TestFeedbackForms::failedSend()
{
    QFETCH(QString, mode);
    QFETCH(int, answer);
    MailServerProcess server;
    // With an empty mode the server object stays unstarted, and closedPort() supplies the port
    // instead.
    if (!mode.isEmpty()) QVERIFY(server.start(mode));
    TestEnv env;
    // Two seconds for each time-out lets the silent server's row fail well within the 20 seconds
    // waited below.
    writeFeedbackSettings(env, mode.isEmpty() ? closedPort() : server.port, 2);
    env.start();
    Form form{env};
    form.open();
    form.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);

    // The window keeps working while the mail is on its way.
    int ticks = 0;
    QTimer tick;
    // Counts only the ticks that come while the form is sending. The timer is declared after ticks
    // and form, so it is destroyed before what the lambda refers to.
    QObject::connect(&tick, &QTimer::timeout, [&] { ticks += form.sending() ? 1 : 0; });
    tick.start(50);
    // Queued before the click, so that the answer is ready whenever the box appears.
    env.ui.answers.enqueue(Button(answer));
    QTest::mouseClick(form.send(), Qt::LeftButton);
    // No events are handled between the click and these checks, so the click itself must mark the
    // form as sending and disable the button.
    QVERIFY(form.sending());
    QVERIFY(!form.send()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!env.ui.messages.isEmpty(), 20000);
    QCOMPARE(env.ui.takeTexts(), QStringList{ErrorBoxText});
    // Two seconds of silence at 50 ms a tick would give about 40, so 10 leaves room for a slow
    // machine. The other rows may fail too quickly to count ticks.
    if (mode == u"silent"_s) QVERIFY2(ticks >= 10, "the event loop stood still while sending");

    // Everything typed is still there for another try; nothing is remembered.
    QVERIFY(env.main().beker().isVisible());
    QCOMPARE(form.topic()->text(), u"Hely"_s);
    QCOMPARE(form.memo()->toPlainText(), u"Leírás"_s);
    QCOMPARE(form.address()->text(), u"en@pelda.hu"_s);
    QVERIFY(form.send()->isEnabled());
    // Still the default, although a valid address was typed: only a delivered mail makes the
    // program remember it.
    QCOMPARE(env.main().settings().replyAddress, u"@"_s);
    QCOMPARE(env.ui.openedUrls.size(), answer == Yes ? 1 : 0);
}

void TestFeedbackForms::closingWhileSending()
{
    MailServerProcess server;
    QVERIFY(server.start(u"silent"_s));
    TestEnv env;
    // The 30 seconds are longer than the 10 allowed for the transfer to stop and for the program
    // to close, so neither can pass merely because a time-out ran out.
    writeFeedbackSettings(env, server.port, 30);
    env.start();
    Form form{env};
    form.open();
    form.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);

    // Enter twice (or a second click) while sending sends once.
    form.address()->setFocus();
    QTest::keyClick(form.address(), Qt::Key_Return);
    // The first Enter has already begun the send, so this one must change nothing; the connection
    // count is checked here and again after the form is closed.
    QTest::keyClick(form.address(), Qt::Key_Return);
    QVERIFY(form.sending());
    QTRY_COMPARE_WITH_TIMEOUT(server.connections(), 1, 10000);

    // Escape closes the form; the transfer ends unfinished and nothing is asked (the script has no answer).
    QTest::keyClick(form.address(), Qt::Key_Escape);
    QVERIFY(!env.main().beker().isVisible());
    // The form is hidden at once, but the transfer may need a moment to stop, so this is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(!form.sending(), 10000);
    QVERIFY(env.ui.messages.isEmpty());
    QCOMPARE(server.connections(), 1);

    // The program closing during a send does not wait for the server's time-out, nor crash.
    form.open();
    QCOMPARE(form.topic()->text(), u"Hely"_s); // the texts stay; the address is the remembered one
    // No mail has been delivered, so the reopened form offers "@" again, and sending would be
    // refused without a valid address.
    form.address()->setText(u"en@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    QVERIFY(form.sending());
    QElapsedTimer closing;
    closing.start();
    QVERIFY(env.close());
    QVERIFY2(closing.elapsed() < 10000, "closing waited for the mail server");
}

void TestFeedbackForms::noServerConfigured()
{
    TestEnv env;
    env.start();
    Form form{env};
    form.open();
    form.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    const QStringList texts = env.ui.takeTexts();
    // Exactly one box, and without a wait: the missing server is noticed within the click.
    QCOMPARE(texts, QStringList{FeedbackCommands::noMailServerMessage()});
    QVERIFY(!form.sending());
    QVERIFY(env.main().beker().isVisible());
    // The box names the group and keys the program reads, and the settings page where they are set.
    const QString text = texts[0];
    QVERIFY2(text.contains(u"[Addresses]"_s) && !text.contains(u"[Feedback]"_s), qPrintable(text));
    QVERIFY2(text.contains(u"mailServer="_s) && text.contains(u"mailbox="_s), qPrintable(text));
    QVERIFY2(text.contains(u"\"Egyebek\""_s), qPrintable(text));
    findControl<QPushButton>(form.page(), "Panel17")->click();
    QVERIFY(env.openActive(u"<HTML></HTML>\r\n"_s));
    env.trigger("Action7");
    QWidget *settings = findControl<QWidget>(&env.main().beker(), "pBeallitasok");
    auto *tabs = settings->findChild<QTabWidget *>();
    QVERIFY(tabs);
    int other = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == u"Egyebek"_s) other = i;
    // Keeps tabs->widget() from being called with -1, which would give a null page.
    QVERIFY(other >= 0);
    QStringList labels;
    for (const QLabel *label : tabs->widget(other)->findChildren<QLabel *>())
        labels << label->text();
    // Each label must stand on the settings page and, in quotation marks, in the message. Renaming
    // it in only one of the two fails the test.
    for (const QString &label : {u"Levelezőkiszolgáló:"_s, u"Hibabejelentések címe:"_s}) {
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u" | "_s)));
        QVERIFY2(text.contains(u'"' + label + u'"'), qPrintable(label));
    }
    findControl<QPushButton>(settings, "Panel12")->click();

    // Followed by the letter: the keys it names in the group it names make the form send.
    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    // Only the [Addresses] group is written, without time-outs, to show that the keys named in the
    // message are enough. The window is still running, so the mail delivered later also shows that
    // closing it kept these keys.
    TestEnv::writeFile(
        env.dataFolder() + u"Adatok/html-pelvo.ini"_s,
        u"[Addresses]\nmailServer=127.0.0.1:%1\nmailbox=jelentes@pelda.hu\n"_s.arg(server.port).toUtf8());
    QVERIFY(env.close());
    env.start();
    Form again{env};
    again.open();
    again.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);
    QTest::mouseClick(again.send(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!env.main().beker().isVisible(), 20000);
    QCOMPARE(server.delivered(), 1);
}

void TestFeedbackForms::mailModuleMissing_data()
{
    QTest::addColumn<QByteArray>("bytes");     // what lies where the module is looked for (null: nothing)
    QTest::addColumn<QString>("otherLibrary"); // or, when given, a real library that is not the module
    // A null array means that no file is written at all; the test tells the rows apart with
    // isNull().
    QTest::newRow("no file") << QByteArray() << QString();
    // The literal is split because a \x escape takes every hex digit that follows, and the E of
    // ELF would become part of it.
    QTest::newRow("not a library") << QByteArray("\x7f"
                                                 "ELF and no more")
                                   << QString();
    // A real library that can be loaded, so the program must notice that it is not the mail module
    // by something other than a failed load.
    QTest::newRow("another library") << QByteArray()
                                     << QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                            u"/libQt6Core.so.6"_s;
}

void TestFeedbackForms::mailModuleMissing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, otherLibrary);
    QTemporaryDir folder;
    if (!bytes.isNull()) TestEnv::writeFile(folder.filePath(u"libpelvo_mail.so"_s), bytes);
    // The path is given without "lib" and ".so", while the file written above has both.
    setMailModulePath(otherLibrary.isEmpty() ? folder.filePath(u"pelvo_mail"_s) : otherLibrary);
    // The module path outlives this test, so it must be reset even when a check returns early;
    // otherwise the tests after it would look for the module in the wrong place.
    const auto restore = qScopeGuard([] { setMailModulePath({}); });

    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    TestEnv env;
    writeFeedbackSettings(env, server.port);
    env.start();
    Form form{env};
    form.open();
    form.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!env.ui.messages.isEmpty(), 20000);

    // One box that says what is wrong and how to mend it, not the question about the Internet connection.
    const QStringList texts = env.ui.takeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(u"levélküldő modulja nem tölthető be"_s), qPrintable(texts[0]));
    QVERIFY2(texts[0].contains(u"Telepítsd újra"_s), qPrintable(texts[0]));
    QVERIFY(env.ui.openedUrls.isEmpty());
    QCOMPARE(server.connections(), 0);
    // The box can appear before the send is marked as finished, so the end is waited for.
    QTRY_VERIFY(!form.sending());
    QVERIFY(form.send()->isEnabled());
    QCOMPARE(form.memo()->toPlainText(), u"Leírás"_s);

    // With the module back in place the same form sends what it holds.
    setMailModulePath({});
    // Neither the window nor the form is opened anew, so the earlier failure to load must not be
    // remembered.
    QTest::mouseClick(form.send(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!env.main().beker().isVisible(), 20000);
    QCOMPARE(server.delivered(), 1);
}

void TestFeedbackForms::lineBreakPastedIntoTheTopic()
{
    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    TestEnv env;
    writeFeedbackSettings(env, server.port);
    env.start();
    Form form{env, false};
    form.open();
    form.topic()->setText(u"Táblázat\r\nszínek"_s); // pasted from a two-line text
    form.memo()->setPlainText(u"Több szín"_s);
    form.address()->setText(u"en@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!env.main().beker().isVisible(), 20000);
    QCOMPARE(server.delivered(), 1);
    const QStringList lines = QString::fromUtf8(server.file(u"1.txt"_s)).split(u"\r\n"_s);
    // Counted from 0, the body starts with the opening line, an empty line and dashes, so the
    // heading is 3 and the topic 4. The pasted CR LF must have become one space: had it stayed, 4
    // would be "Táblázat" and 5 "színek". value() gives an empty text past the end, so a short
    // body fails the comparison instead of crashing.
    QCOMPARE(lines.value(3), u"Témakör, tulajdonság, szolgáltatás:"_s);
    QCOMPARE(lines.value(4), u"Táblázat színek"_s);
    QCOMPARE(lines.value(5), QString(55, u'-'));
}

void TestFeedbackForms::addressEditedWhileSending()
{
    MailServerProcess server;
    QVERIFY(server.start(u"deliver"_s));
    TestEnv env;
    writeFeedbackSettings(env, server.port);
    env.start();
    Form form{env};
    form.open();
    form.fill(u"Hely"_s, {u"Leírás"_s}, u"en@pelda.hu"_s);
    QTest::mouseClick(form.send(), Qt::LeftButton);
    // The field stays editable while the mail is on its way; what is offered next time is the address the
    // mail was sent with, not an unchecked text typed since.
    form.address()->setText(u"nem cím"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!env.main().beker().isVisible(), 20000);
    // The envelope and the remembered address must both come from the text taken at the click, not
    // from the field as it stands when the mail has gone.
    QCOMPARE(server.file(u"1.env"_s), "en@pelda.hu\njelentes@pelda.hu\n"_ba);
    QCOMPARE(env.main().settings().replyAddress, u"en@pelda.hu"_s);
}

// Makes the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestFeedbackForms)
#include "tst_feedbackforms.moc"
