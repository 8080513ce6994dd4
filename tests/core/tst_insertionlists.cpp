// The two list files: their default bytes, reading a file a user edited, a file that cannot be read, and
// the words the lists match before the caret.

#include "insertionlists.h"
#include "windows1250.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pelvo;

// Checks the two list files from disk to caret. The loading tests each make a temporary data
// folder, prepare what stands at the list's path (nothing, edited bytes, a FIFO or a folder), call
// loadInsertionList() and compare the outcome, the lines and what is on disk afterwards. The other
// tests pass lines or words straight to the parsing, expanding and matching functions, often using
// the default lists as input. InsertionListKind is made a metatype, at global scope, so that the
// tables can hold it in a column.
Q_DECLARE_METATYPE(pelvo::InsertionListKind)

class TestInsertionLists : public QObject
{
    Q_OBJECT

private:
    // Creates the parent folder first, because QFile does not create folders and a new temporary
    // folder has no Adatok in it. The file is opened without the Text flag, so the line breaks
    // reach the disk as given.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // that must tell the two apart need a check of their own.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void missingFileIsWrittenWithTheDefault_data()
    {
        QTest::addColumn<InsertionListKind>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("start");
        // The expected bytes are split into two literals after "k\xF3" because a hex escape takes
        // in all hex digits that follow: the "d" of the next letters would otherwise become part
        // of it.
        QTest::addColumn<QByteArray>("end");
        // The first line's "ó" is byte F3 in Windows-1250.
        QTest::newRow("beszur") << InsertionListKind::Insertion << 32
                                << QByteArray(";           Ez a HTML-pelv\xF3 program k\xF3"
                                              "dbesz\xFAr\xE1si")
                                << QByteArray("Width\r\nWindow\r\n");
        QTest::newRow("kitolt") << InsertionListKind::AutoCompletion << 79
                                << QByteArray(";    Ez a HTML-pelv\xF3 program automatikus")
                                << QByteArray("=<ul>\r\n=<li>|</li>\r\n=</ul>\r\n");
    }
    // Loading has to create the folder, write the default bytes and return the same content as
    // lines, all in one call.
    void missingFileIsWrittenWithTheDefault()
    {
        QFETCH(InsertionListKind, kind);
        QFETCH(int, lines);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        // The Adatok folder does not exist yet.
        const InsertionListLoad load = loadInsertionList(data, kind);
        QCOMPARE(load.outcome, InsertionListLoad::Outcome::WrittenAnew);
        QCOMPARE(load.lines.size(), lines);
        const QByteArray bytes = readFile(data + insertionListRelativePath(kind));
        QCOMPARE(bytes, defaultInsertionListBytes(kind));
        // As many breaks as lines means the last line ends with one too: 32 lines and 32 CRLFs for
        // the insertion list.
        QCOMPARE(bytes.count("\r\n"), lines);
        QCOMPARE(bytes.count('\n'), lines); // no bare LF
        QVERIFY2(bytes.startsWith(start), bytes.left(60).constData());
        QVERIFY(bytes.endsWith(end));
    }

    void defaultBytesMatchTheFilesUsersHave_data()
    {
        QTest::addColumn<InsertionListKind>("kind");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("beszur") << InsertionListKind::Insertion << QStringLiteral("beszur.txt");
        QTest::newRow("kitolt") << InsertionListKind::AutoCompletion << QStringLiteral("kitolt.txt");
    }
    void defaultBytesMatchTheFilesUsersHave()
    {
        QFETCH(InsertionListKind, kind);
        QFETCH(QString, fixture);
        const QByteArray expected = readFile(QStringLiteral(PELVO_FIXTURES "/core/") + fixture);
        // Without this a fixture that cannot be read would look like an empty file and be reported
        // as a difference in content.
        QVERIFY(!expected.isEmpty());
        const QByteArray actual = defaultInsertionListBytes(kind);
        // Looks for the first differing line so that the failure names it, counted from 1, instead
        // of showing two long byte arrays.
        if (actual != expected) {
            const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
            for (qsizetype i = 0; i < qMin(a.size(), e.size()); ++i)
                QVERIFY2(a[i] == e[i], qPrintable(QStringLiteral("line %1 differs").arg(i + 1)));
        }
        // Still needed after the loop, which stops at the shorter of the two: extra lines at the
        // end are caught only here.
        QCOMPARE(actual, expected);
    }

    // Indexes count from 0 and include comment and blank lines, so adding a line near the top of a
    // default list shifts the ones used here.
    void defaultCommentLinesStandAsWritten()
    {
        // The old keys in the comments are part of the content users have.
        const QStringList kitolt = defaultInsertionListLines(InsertionListKind::AutoCompletion);
        QCOMPARE(kitolt.at(2),
                 QStringLiteral(";Ha a programban egy olyan szó után állunk ami szerpel ebben a "
                                "listában, mint \"célszó\","));
        QCOMPARE(kitolt.at(8), QStringLiteral(";=<!-- | -->"));
        QCOMPARE(kitolt.at(1), QString());
        const QStringList beszur = defaultInsertionListLines(InsertionListKind::Insertion);
        QCOMPARE(beszur.at(2),
                 QStringLiteral(";Az itt felsorolt sorok a programban CTRL+K billentyűkombináció után"));
        // The insertion list has 32 lines but 24 entries; the comment lines at its top are not
        // offered, so the first entry is the HEAD pair.
        QCOMPARE(listEntries(beszur).size(), 24);
        QCOMPARE(listEntries(beszur).first(), QStringLiteral("<HEAD></HEAD>"));
    }

    // The same four lines are stored in five ways, differing in encoding and line break. The blank
    // third line must survive, while a break at the very end must not add a fifth line.
    void editedFileIsReadAsItStands_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList expected{QStringLiteral(";megjegyzés"), QStringLiteral("<Árvíztűrő>"), QString(),
                                   QStringLiteral("<P>")};
        QTest::newRow("windows-1250 crlf")
            << QByteArray(";megjegyz\xE9s\r\n<\xC1rv\xEDzt\xFBr\xF5>\r\n\r\n<P>\r\n") << expected;
        QTest::newRow("lf, no final break")
            << QByteArray(";megjegyz\xE9s\n<\xC1rv\xEDzt\xFBr\xF5>\n\n<P>") << expected;
        QTest::newRow("cr") << QByteArray(";megjegyz\xE9s\r<\xC1rv\xEDzt\xFBr\xF5>\r\r<P>\r") << expected;
        QTest::newRow("utf-8 with bom")
            << (QByteArray("\xEF\xBB\xBF") + expected.join(u'\n').toUtf8()) << expected;
        // With no BOM to go by, UTF-8 has to be recognised from the bytes; read as Windows-1250,
        // each accented letter would turn into two characters.
        QTest::newRow("utf-8 without bom")
            << (expected.join(QStringLiteral("\r\n")).toUtf8() + "\r\n") << expected;
    }
    void editedFileIsReadAsItStands()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        const QString path = data + insertionListRelativePath(InsertionListKind::Insertion);
        writeFile(path, bytes);
        const InsertionListLoad load = loadInsertionList(data, InsertionListKind::Insertion);
        QCOMPARE(load.outcome, InsertionListLoad::Outcome::Read);
        QCOMPARE(load.lines, lines);
        QCOMPARE(readFile(path), bytes); // never rewritten
    }

    void unreadableFileKeepsTheDefaultAndIsLeftAlone()
    {
        // A FIFO would block a plain read for ever; it is reported, never replaced by the default.
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        const QString path = data + insertionListRelativePath(InsertionListKind::AutoCompletion);
        // mkfifo() does not create missing folders, so Adatok must exist before the next call.
        QVERIFY(QDir().mkpath(data + QStringLiteral("Adatok")));
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const InsertionListLoad load = loadInsertionList(data, InsertionListKind::AutoCompletion);
        QCOMPARE(load.outcome, InsertionListLoad::Outcome::Unreadable);
        QCOMPARE(load.check.problem, ReadProblem::NotRegular);
        // The caller still gets a usable list when the file is unreadable; only the outcome and
        // the check tell that it did not come from disk.
        QCOMPARE(load.lines, defaultInsertionListLines(InsertionListKind::AutoCompletion));
        // Existing without being a regular file shows that the FIFO is still in place. QFileInfo
        // is built after the load, so it cannot answer from an earlier look at the disk.
        QVERIFY(QFileInfo(path).isFile() == false && QFileInfo::exists(path));
    }

    // mkpath() gets the list's full path here, file name included, so a folder stands exactly
    // where the file should be.
    void aFolderInThePlaceOfTheFileIsNotOverwritten()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(data + insertionListRelativePath(InsertionListKind::Insertion)));
        const InsertionListLoad load = loadInsertionList(data, InsertionListKind::Insertion);
        QCOMPARE(load.outcome, InsertionListLoad::Outcome::Unreadable);
        QCOMPARE(load.check.problem, ReadProblem::Folder);
        // The same 24 entries as in the default list, so the defaults are served even though
        // nothing could be written.
        QCOMPARE(listEntries(load.lines).size(), 24);
    }

    // A plain line starts a keyword and each "=" line after it adds a template line to it. Here
    // ";comment" is skipped and "=orphan" has no keyword to belong to, which leaves a, empty, ul
    // and last: four templates with 1, 0, 2 and 0 lines.
    void templatesAndPanelKeywords()
    {
        const QStringList lines{
            QStringLiteral(";comment"),  QStringLiteral("=orphan"),     QStringLiteral("a"),
            QStringLiteral("=<A>|</A>"), QStringLiteral("empty"),       QStringLiteral("ul"),
            QStringLiteral("=<ul>"),     QStringLiteral("=<li>|</li>"), QStringLiteral("last")};
        const QList<CompletionTemplate> t = parseCompletionTemplates(lines);
        QCOMPARE(t.size(), 4);
        QCOMPARE(t[0].keyword, QStringLiteral("a"));
        QCOMPARE(t[0].lines, QStringList{QStringLiteral("<A>|</A>")});
        QVERIFY(t[1].lines.isEmpty());
        QCOMPARE(t[2].lines.size(), 2);
        // The panel leaves out the file's last line.
        QCOMPARE(autoInsertKeywords(lines),
                 (QStringList{QStringLiteral("a"), QStringLiteral("empty"), QStringLiteral("ul")}));
        const QStringList defaults = defaultInsertionListLines(InsertionListKind::AutoCompletion);
        // The default list ends with a template line, "=</ul>", so leaving out the last line costs
        // it no keyword, and "ul" is still there.
        QCOMPARE(autoInsertKeywords(defaults).size(), 15);
        QCOMPARE(autoInsertKeywords(defaults).last(), QStringLiteral("ul"));
    }

    // The first "|" marks the caret and is removed; the caret is an offset into the joined text.
    // Without a bar it goes to the end.
    void expandTemplate_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("a") << QStringList{QStringLiteral("<A Href=\"http://\">|</A>")}
                           << QStringLiteral("<A Href=\"http://\"></A>") << 18;
        // The added line breaks count towards the caret: 4 for <ul>, 2 for CRLF and 4 for <li>
        // make 10.
        QTest::newRow("lines") << QStringList{QStringLiteral("<ul>"), QStringLiteral("<li>|</li>"),
                                              QStringLiteral("</ul>")}
                               << QStringLiteral("<ul>\r\n<li></li>\r\n</ul>") << 10;
        QTest::newRow("no bar") << QStringList{QStringLiteral("<HR>")} << QStringLiteral("<HR>") << 4;
        QTest::newRow("second bar stays")
            << QStringList{QStringLiteral("|a|b")} << QStringLiteral("a|b") << 0;
        QTest::newRow("nothing") << QStringList{} << QString() << 0;
    }
    void expandTemplate()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // The namespace is spelt out because the test slot of the same name hides the function
        // inside this class.
        const ExpandedTemplate e = pelvo::expandTemplate(lines, QStringLiteral("\r\n"));
        QCOMPARE(e.text, text);
        QCOMPARE(e.caret, caret);
    }

    // A word reaches back from the caret to the nearest separator: a blank, a tab, ">", "(" or "."
    // in these rows. "<" also starts a new word but belongs to it, so "<td><" gives only the last
    // "<", and "!" is an ordinary character.
    void wordBeforeCaret_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("insertionWord");
        QTest::addColumn<QString>("completionWord");
        QTest::newRow("lt") << QStringLiteral("szöveg <") << QStringLiteral("<") << QStringLiteral("<");
        QTest::newRow("lt typed on") << QStringLiteral("x <He") << QStringLiteral("<He")
                                     << QStringLiteral("<He");
        QTest::newRow("after tag") << QStringLiteral("<td><") << QStringLiteral("<") << QStringLiteral("<");
        QTest::newRow("keyword after a tag")
            << QStringLiteral("<li>a") << QStringLiteral("a") << QStringLiteral("a");
        QTest::newRow("keyword after a closing tag")
            << QStringLiteral("x</td>img") << QStringLiteral("img") << QStringLiteral("img");
        QTest::newRow("attribute") << QStringLiteral("<td Col") << QStringLiteral("Col")
                                   << QStringLiteral("Col");
        QTest::newRow("token end") << QStringLiteral("f(table") << QStringLiteral("table")
                                   << QStringLiteral("table");
        QTest::newRow("dot") << QStringLiteral("a.img") << QStringLiteral("img") << QStringLiteral("img");
        QTest::newRow("line start") << QStringLiteral("!doc") << QStringLiteral("!doc")
                                    << QStringLiteral("!doc");
        QTest::newRow("after blank") << QStringLiteral("x ") << QString() << QString();
        QTest::newRow("tab") << QStringLiteral("\tul") << QStringLiteral("ul") << QStringLiteral("ul");
    }
    void wordBeforeCaret()
    {
        QFETCH(QString, line);
        QFETCH(QString, insertionWord);
        QFETCH(QString, completionWord);
        // Both functions return a length, not the word, so right() cuts the word from the end of
        // the line, where the caret stands. A length of 0 gives an empty string, as after a blank.
        QCOMPARE(line.right(insertionWordLength(line)), insertionWord);
        QCOMPARE(line.right(completionWordLength(line)), completionWord);
    }

    // The typed word must be the beginning of the item in exactly the same letter case, and must
    // be more than nothing or a bare "<". Those two begin many items, so ending the word there
    // must not pick one.
    void endOfWordAccepts_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("accepts");
        QTest::newRow("bare <") << QStringLiteral("<") << QStringLiteral("<HEAD></HEAD>") << false;
        QTest::newRow("nothing typed") << QString() << QStringLiteral("Width") << false;
        QTest::newRow("other letter case")
            << QStringLiteral("<b") << QStringLiteral("<BODY></BODY>") << false;
        QTest::newRow("lower-case attribute") << QStringLiteral("wid") << QStringLiteral("Width") << false;
        QTest::newRow("typed as listed") << QStringLiteral("<HR") << QStringLiteral("<HR>") << true;
        QTest::newRow("whole item") << QStringLiteral("<HR>") << QStringLiteral("<HR>") << true;
        QTest::newRow("attribute as listed") << QStringLiteral("Wid") << QStringLiteral("Width") << true;
        QTest::newRow("not its beginning") << QStringLiteral("<HX") << QStringLiteral("<HR>") << false;
    }
    void endOfWordAccepts()
    {
        QFETCH(QString, word);
        QFETCH(QString, item);
        QTEST(pelvo::endOfWordAccepts(word, item), "accepts");
    }

    // Narrowing ignores letter case, unlike endOfWordAccepts(): "<h" still lists <HEAD></HEAD> and
    // <HR>, but ending the word there would not accept either of them.
    void entriesNarrowIgnoringCase()
    {
        const QStringList entries = listEntries(defaultInsertionListLines(InsertionListKind::Insertion));
        QCOMPARE(entriesStartingWith(entries, u"<").size(), 10);
        QCOMPARE(entriesStartingWith(entries, u"<h"),
                 (QStringList{QStringLiteral("<HEAD></HEAD>"), QStringLiteral("<HR>")}));
        QCOMPARE(entriesStartingWith(entries, u"Col"),
                 (QStringList{QStringLiteral("ColSpan"), QStringLiteral("Color")}));
        QVERIFY(entriesStartingWith(entries, u"<x").isEmpty());
        // An empty beginning matches every entry, so the full list is offered before anything is
        // typed.
        QCOMPARE(entriesStartingWith(entries, u"").size(), 24);
    }
};

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(TestInsertionLists)
#include "tst_insertionlists.moc"
