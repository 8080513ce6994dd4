// Recovery of unsaved work in the real main window: what is typed is kept aside, a save, an undo back to
// the saved text, a close answered "Nem" and a clean exit take it away again, and what a copy that ended
// without closing left behind is offered at the next start ("Igen" brings it back, "Nem" keeps it for one
// more start). The timing-independent parts; tst_recoverykill kills the real program.

#include "document.h"
#include "documenttabs.h"
#include "paths.h"
#include "recoverycommands.h"
#include "recoveryfile.h"
#include "tablecommands.h"
#include "tablefile.h"
#include "tablepanel.h"
#include "testenv.h"
#include "textcodec.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

namespace {

const QString Page = u"<p>régi szöveg</p>\r\n"_s;

QString recoveryRoot(const TestEnv &env)
{
    return env.dataFolder() + u"Adatok/Helyreallitas"_s;
}

// The records in a folder, read back: name -> record.
QMap<QString, RecoveryRecord> recordsIn(const QString &folder)
{
    QMap<QString, RecoveryRecord> out;
    for (const QString &name : QDir(folder).entryList({u"*.rec"_s}, QDir::Files)) {
        const std::optional<RecoveryRecord> r = parseRecoveryRecord(TestEnv::readFile(folder + u'/' + name));
        if (r) out.insert(r->name, *r);
    }
    return out;
}

QByteArray keptText(const QString &folder, const QString &name)
{
    for (const QString &rec : QDir(folder).entryList({u"*.rec"_s}, QDir::Files)) {
        const std::optional<RecoveryRecord> r = parseRecoveryRecord(TestEnv::readFile(folder + u'/' + rec));
        if (r && r->name == name) return TestEnv::readFile(folder + u'/' + rec.chopped(4) + u".txt"_s);
    }
    return {};
}

// A folder as a killed copy leaves it: its lock names a process that has ended.
QString abandonedFolder(const TestEnv &env, const QString &name)
{
    const QString folder = recoveryRoot(env) + u'/' + name;
    if (!QDir().mkpath(folder)) return {};
    const QString lockPath = folder + u"/lock"_s;
    QByteArray content;
    {
        QLockFile lock(lockPath);
        if (!lock.tryLock(0)) return {};
        content = TestEnv::readFile(lockPath);
        lock.unlock();
    }
    QProcess ended;
    ended.start(u"true"_s, {});
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    TestEnv::writeFile(lockPath, QByteArray::number(pid) + content.mid(content.indexOf('\n')));
    return folder;
}

// Typed as key presses, one character each (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

Document *startWithKeptDocument(TestEnv &env, const QString &name)
{
    env.start();
    env.main().recovery().setDelays(20, 200);
    Document *doc = env.openActive(Page, name);
    if (!doc) return nullptr;
    typeText(doc, u"új ő"_s);
    return doc;
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void typedTextIsKeptWithWhatBringsItBack();
    void keptTextGoes_data();
    void keptTextGoes();
    void cleanExitRemovesEverything();
    void changedTableIsKept();
    void yesBringsEverythingBack();
    void noKeepsThemForOneMoreStart();
};

void TestRecovery::typedTextIsKeptWithWhatBringsItBack()
{
    TestEnv env;
    Document *doc = startWithKeptDocument(env, u"lap.html"_s);
    QVERIFY(doc);
    const QString own = env.main().recovery().ownFolder();
    QVERIFY(own.startsWith(recoveryRoot(env)));
    const QString path = env.userPath(u"lap.html"_s);
    QTRY_COMPARE(keptText(own, path), (u"új ő"_s + Page).toUtf8());
    const RecoveryRecord record = recordsIn(own).value(path);
    QVERIFY(!record.unnamed);
    QCOMPARE(record.typeCode, int(TypeHtml));
    QCOMPARE(record.format.encoding, QByteArrayLiteral("windows-1250"));
    QVERIFY(record.format.lineEnd == LineEnd::CrLf);
    QCOMPARE(record.caret, 4);

    // An unnamed document is kept under its caption; an untouched new one is not kept at all.
    env.trigger("aUjUres");
    env.trigger("aUjUres");
    QTest::keyClicks(env.html(), u"b"_s);
    QTRY_COMPARE(keptText(own, u"Névtelen 2"_s), QByteArray("b"));
    QVERIFY(recordsIn(own).value(u"Névtelen 2"_s).unnamed);
    QCOMPARE(recordsIn(own).size(), 2);
}

void TestRecovery::keptTextGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << u"save"_s;
    QTest::newRow("undone back to the saved text") << u"undo"_s;
    QTest::newRow("closed, answered Nem") << u"close"_s;
}

void TestRecovery::keptTextGoes()
{
    QFETCH(QString, how);
    TestEnv env;
    Document *doc = startWithKeptDocument(env, u"lap.html"_s);
    QVERIFY(doc);
    const QString own = env.main().recovery().ownFolder();
    QTRY_COMPARE(recordsIn(own).size(), 1);
    if (how == u"save") {
        env.trigger("aMentes");
    } else if (how == u"undo") {
        while (doc->isModified())
            doc->undo();
    } else {
        env.ui.answers.enqueue(No);
        env.trigger("aBezar");
        QCOMPARE(env.main().tabs().count(), 0);
    }
    env.main().recovery().flush();
    QCOMPARE(QDir(own).entryList({u"*.rec"_s, u"*.txt"_s}, QDir::Files), QStringList());
}

void TestRecovery::cleanExitRemovesEverything()
{
    TestEnv env;
    QVERIFY(startWithKeptDocument(env, u"lap.html"_s));
    env.trigger("aUjUres");
    QTest::keyClicks(env.html(), u"x"_s);
    const QString own = env.main().recovery().ownFolder();
    QTRY_COMPARE(recordsIn(own).size(), 2);
    env.ui.answers << No << No;
    QVERIFY(env.close());
    QVERIFY(!QFileInfo::exists(own));
    // Nothing is offered at the next start.
    env.ui.messages.clear();
    env.start();
    QCOMPARE(env.ui.messages.size(), 0);
}

void TestRecovery::changedTableIsKept()
{
    TestEnv env;
    env.start();
    env.main().recovery().setDelays(20, 200);
    QVERIFY(env.openActive(Page));
    env.trigger("aUjTabla");
    TablePanel &panel = env.main().table().panel();
    typeText(panel.cellEditor(), u"cella ő"_s);
    QVERIFY(panel.model().isChanged());
    const QString own = env.main().recovery().ownFolder();
    // The table is looked at once a second.
    QTRY_VERIFY_WITH_TIMEOUT(recordsIn(own).contains(QString()), 5000);
    const RecoveryRecord record = recordsIn(own).value(QString());
    QVERIFY(record.kind == RecoveryKind::Table);
    TableModel back;
    readTableBytes(keptText(own, QString()), QString(), back);
    QCOMPARE(back.text(0, 0), u"cella ő"_s);

    // Saved, it goes.
    env.ui.fileAnswers.enqueue({{env.userPath(u"t.tbl"_s)}, 1});
    QVERIFY(env.main().table().aTablaMentesExecute());
    QTRY_VERIFY_WITH_TIMEOUT(recordsIn(own).isEmpty(), 5000);
}

void TestRecovery::yesBringsEverythingBack()
{
    TestEnv env;
    const QString folder = abandonedFolder(env, u"1-killed"_s);
    QVERIFY(!folder.isEmpty());
    // On the disk the page still holds its old text.
    const QString named = env.userPath(u"lap.html"_s);
    TestEnv::writeFile(named, toWindows1250(Page));

    RecoveryRecord page;
    page.name = named;
    page.typeCode = TypeHtml;
    page.caret = 6;
    const QString pageText = u"<p>új ő</p>\r\n<p>x</p>\r\n"_s;
    QVERIFY(RecoveryFolders::writeEntry(folder, u"1"_s, page, pageText.toUtf8()));
    RecoveryRecord unnamed;
    unnamed.name = u"Névtelen 4"_s;
    unnamed.unnamed = true;
    unnamed.format = {QByteArrayLiteral("UTF-8"), false, LineEnd::Lf};
    QVERIFY(RecoveryFolders::writeEntry(folder, u"2"_s, unnamed, "€ 😀\n"));
    RecoveryRecord table;
    table.kind = RecoveryKind::Table;
    TableModel model;
    model.setText(1, 2, u"cella"_s);
    QVERIFY(RecoveryFolders::writeEntry(folder, u"3"_s, table, tableFileBytes(model)));

    env.ui.answers.enqueue(Yes);
    TfrmMain &main = env.start();
    QCOMPARE(env.ui.messages.size(), 1);
    const QString asked = env.ui.messages.first().text;
    QVERIFY2(asked.contains(u'"' + named + u'"'), qPrintable(asked));
    QVERIFY2(asked.contains(u"Névtelen 4 (még nem mentett dokumentum)"_s), qPrintable(asked));
    QVERIFY2(asked.contains(u"a táblázattervező még nem mentett táblázata"_s), qPrintable(asked));
    QCOMPARE(env.ui.messages.first().buttons, Yes | No);

    DocumentTabs &tabs = main.tabs();
    QCOMPARE(tabs.count(), 2);
    Document *doc = tabs.documentAt(0);
    QCOMPARE(doc->path(), named);
    QCOMPARE(tabs.captionAt(0), u"lap.html"_s);
    QCOMPARE(doc->programText(), pageText);
    QVERIFY(doc->isModified());
    QCOMPARE(doc->selectionStartIndex(), 6);
    QCOMPARE(TestEnv::readFile(named), toWindows1250(Page)); // untouched until saved

    Document *fresh = tabs.documentAt(1);
    QCOMPARE(tabs.captionAt(1), u"Névtelen 1"_s);
    QCOMPARE(fresh->text(), u"€ 😀\n"_s);
    QVERIFY(fresh->format().isUtf8() && fresh->format().lineEnd == LineEnd::Lf);
    QVERIFY(fresh->isModified());

    TablePanel &panel = main.table().panel();
    QVERIFY(main.table().dock()->isVisible());
    QCOMPARE(panel.model().text(1, 2), u"cella"_s);
    QVERIFY(panel.model().isChanged());

    // The abandoned folder is gone; this copy keeps the three texts now.
    QVERIFY(!QFileInfo::exists(folder));
    const QString own = main.recovery().ownFolder();
    QCOMPARE(recordsIn(own).size(), 3);
    QCOMPARE(keptText(own, named), pageText.toUtf8());

    // Saved, the page is written in its own encoding and line ends.
    tabs.page()->setCurrentIndex(0);
    env.trigger("aMentes");
    QCOMPARE(TestEnv::readFile(named), toWindows1250(pageText));
}

void TestRecovery::noKeepsThemForOneMoreStart()
{
    TestEnv env;
    const QString folder = abandonedFolder(env, u"1-killed"_s);
    QVERIFY(!folder.isEmpty());
    RecoveryRecord unnamed;
    unnamed.name = u"Névtelen 1"_s;
    unnamed.unnamed = true;
    QVERIFY(RecoveryFolders::writeEntry(folder, u"7"_s, unnamed, "szöveg"));

    env.ui.answers.enqueue(No);
    env.start();
    QCOMPARE(env.main().tabs().count(), 0);
    QCOMPARE(env.ui.messages.size(), 2);
    QVERIFY(!env.ui.messages.at(0).text.contains(u"utoljára"_s));
    // The notice says where the text is.
    const AskedMessage notice = env.ui.messages.at(1);
    QCOMPARE(notice.buttons, unsigned(Ok));
    const QString textPath = QDir::toNativeSeparators(folder + u"/7.txt"_s);
    QVERIFY2(notice.text.contains(textPath), qPrintable(notice.text));
    QCOMPARE(TestEnv::readFile(folder + u"/7.txt"_s), QByteArray("szöveg"));

    // The next start offers it once more, for the last time; "Nem" again removes it.
    env.ui.messages.clear();
    env.ui.answers.enqueue(No);
    env.start();
    QCOMPARE(env.ui.messages.size(), 1);
    QVERIFY(env.ui.messages.at(0).text.contains(
        u"Névtelen 1 (még nem mentett dokumentum) (utoljára ajánlom fel)"_s));
    QVERIFY(!QFileInfo::exists(folder));
    env.ui.messages.clear();
    env.start();
    QCOMPARE(env.ui.messages.size(), 0);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
