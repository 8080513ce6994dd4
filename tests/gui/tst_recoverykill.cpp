// Nothing typed is lost when the program is killed: the real program types into a Windows-1250 page, a
// UTF-8 page and a new document, is killed with SIGKILL, and the next start brings back exactly that text,
// saved byte for byte in each document's own encoding and line ends. The program is driven by a script
// (PELVO_TEST_SCRIPT, tests/scripted/testscript.h), in the tests' build of its window module.

#include "programprocess.h"
#include "recoveryfile.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

class TestRecoveryKill : public QObject
{
    Q_OBJECT

private slots:
    void killedProgramLosesNothing();
    void unattendedStartLeavesThemUnseen();

private:
    QString writeScript(const QString &name, const QStringList &lines);
    bool run(ProgramProcess &program, const QString &script);
    QStringList keptRecords() const;

    QTemporaryDir m_dir;
    QString m_data;
};

static QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QString TestRecoveryKill::writeScript(const QString &name, const QStringList &lines)
{
    const QString path = m_dir.filePath(name);
    writeFile(path, lines.join(u'\n').toUtf8() + '\n');
    return path;
}

bool TestRecoveryKill::run(ProgramProcess &program, const QString &script)
{
    program.setVariable(u"PELVO_TEST_SCRIPT"_s, script);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return program.run();
}

// The records this copy's folders hold, as "name=text" with the text as kept.
QStringList TestRecoveryKill::keptRecords() const
{
    QStringList out;
    const QString root = m_data + u"Adatok/Helyreallitas"_s;
    for (const QString &folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(root + u'/' + folder);
        for (const QString &rec : dir.entryList({u"*.rec"_s}, QDir::Files)) {
            const auto record = parseRecoveryRecord(readFile(dir.filePath(rec)));
            if (record)
                out << record->name + u'=' +
                           QString::fromUtf8(readFile(dir.filePath(rec.chopped(4) + u".txt"_s)));
        }
    }
    out.sort();
    return out;
}

void TestRecoveryKill::killedProgramLosesNothing()
{
    QVERIFY(m_dir.isValid());
    m_data = m_dir.filePath(u"data/"_s);
    QVERIFY(QDir().mkpath(m_data));
    const QString page1250 = m_dir.filePath(u"regi.html"_s);
    const QString pageUtf8 = m_dir.filePath(u"uj.html"_s);
    const QString saved = m_dir.filePath(u"nevtelen.txt"_s);
    const QByteArray old1250 = toWindows1250(u"<p>árvíztűrő</p>\r\n"_s);
    const QByteArray oldUtf8 = u"<p>tükörfúrógép €</p>\n"_s.toUtf8();
    writeFile(page1250, old1250);
    writeFile(pageUtf8, oldUtf8);

    // Typed at the start of each page (the caret starts there), and into a new document.
    const QString typed1250 = u"Őrült ű\n"_s;
    const QString typedUtf8 = u"€ 😀 ő\n"_s;
    const QString typedNew = u"névtelen ő\nmásodik"_s;
    const QString first = writeScript(
        u"first"_s, {u"delays 100 400"_s, u"open "_s + page1250, u"type Őrült ű\\n"_s, u"open "_s + pageUtf8,
                     u"type € 😀 ő\\n"_s, u"new"_s, u"type névtelen ő\\nmásodik"_s});
    QStringList expected{u"Névtelen 1="_s + QString(typedNew).replace(u'\n', u"\r\n"_s),
                         page1250 + u'=' + QString(typed1250).replace(u'\n', u"\r\n"_s) +
                             u"<p>árvíztűrő</p>\r\n"_s,
                         pageUtf8 + u'=' + typedUtf8 + QString::fromUtf8(oldUtf8)};
    expected.sort();

    ProgramProcess program(m_data, QStringLiteral(PELVO_SCRIPTED_PROGRAM));
    QVERIFY(run(program, first));
    QByteArray output;
    QTRY_VERIFY2_WITH_TIMEOUT((output += program.readAllStandardOutput()).contains("script done"),
                              output.constData(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(keptRecords(), expected, 20000);
    program.kill(); // SIGKILL
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readFile(page1250), old1250);
    QCOMPARE(readFile(pageUtf8), oldUtf8);

    // The next start: one question naming the three, "Igen", then each saved and a clean exit.
    const QString second =
        writeScript(u"second"_s, {u"answer igen"_s, u"file "_s + saved, u"tab 0"_s, u"save"_s, u"tab 1"_s,
                                  u"save"_s, u"tab 2"_s, u"save"_s, u"quit"_s});
    ProgramProcess again(m_data, QStringLiteral(PELVO_SCRIPTED_PROGRAM));
    QVERIFY(run(again, second));
    QVERIFY(again.waitForFinished(60000));
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    const QStringList questions =
        QString::fromUtf8(again.readAllStandardOutput()).split(u'\n').filter(u"question: "_s);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(u'"' + page1250 + u'"') &&
                 questions.first().contains(u'"' + pageUtf8 + u'"') &&
                 questions.first().contains(u"Névtelen 1 (még nem mentett dokumentum)"_s),
             qPrintable(questions.first()));

    QCOMPARE(readFile(page1250), toWindows1250(u"Őrült ű\r\n<p>árvíztűrő</p>\r\n"_s));
    QCOMPARE(readFile(pageUtf8), u"€ 😀 ő\n<p>tükörfúrógép €</p>\n"_s.toUtf8());
    QCOMPARE(readFile(saved), toWindows1250(u"névtelen ő\r\nmásodik"_s));
    // The clean exit left nothing to offer.
    QCOMPARE(QDir(m_data + u"Adatok/Helyreallitas"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

// The benchmark mode answers every question by itself: what a killed copy left must not count as seen
// there, or two such starts would delete it.
void TestRecoveryKill::unattendedStartLeavesThemUnseen()
{
    m_data = m_dir.filePath(u"unattended/"_s);
    const QString folder = m_data + u"Adatok/Helyreallitas/1-killed"_s;
    QVERIFY(QDir().mkpath(folder));
    RecoveryRecord record;
    record.name = u"Névtelen 1"_s;
    record.unnamed = true;
    QVERIFY(RecoveryFolders::writeEntry(folder, u"1"_s, record, "szöveg"));
    for (int start = 0; start < 2; ++start) {
        ProgramProcess program(m_data);
        program.setVariable(u"PELVO_EXIT_WHEN_IDLE"_s, u"1"_s);
        QVERIFY(program.run());
        QVERIFY(program.finish(60000));
        QCOMPARE(program.exitCode(), 0);
    }
    const auto kept = parseRecoveryRecord(readFile(folder + u"/1.rec"_s));
    QVERIFY(kept);
    QCOMPARE(kept->offers, 0);
    QCOMPARE(readFile(folder + u"/1.txt"_s), QByteArray("szöveg"));
}

QTEST_GUILESS_MAIN(TestRecoveryKill)
#include "tst_recoverykill.moc"
