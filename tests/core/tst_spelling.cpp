// The spelling's view of a page: which text is a reader's (and so checked), how entities decode, where each
// word lies in the editor's bytes, and the checker with its dictionaries and the user's own words.

#include "pagetext.h"
#include "spellchecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using namespace Qt::StringLiterals;

// Feeds small pages to the page scanner and compares the words it returns, both as checked text
// and as the bytes they came from. The scanner is then restarted from its own resume points, which
// must lead to the same words as one pass over the page. The page's language picks a dictionary,
// which is found in a folder by its file name, loaded and asked about single words. On top of that
// sits the checker, which adds the user's own words and keeps them in a file between runs. Some
// tests use the dictionaries installed on the system, others write theirs into a temporary folder.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void extraction_data();
    void extraction();
    void language_data();
    void language();
    void hungarianDictionary_data();
    void hungarianDictionary();
    void eightBitDictionary();
    void personalWords();
    void dictionaryLookup();
};

void TestSpelling::extraction_data()
{
    QTest::addColumn<QByteArray>("page");
    // Each word as "checked text=its source bytes".
    QTest::addColumn<QStringList>("words");

    QTest::newRow("element content") << "<p>Szép <b>nap</b> van</p>"_ba
                                     << QStringList{u"Szép=Szép"_s, u"nap=nap"_s, u"van=van"_s};
    // Decimal 337 and hexadecimal 151 are the same letter, ő. The checked text holds the decoded
    // letter while the source range keeps the whole entity.
    QTest::newRow("named and numeric entities")
        << "<p>k&aacute;v&eacute; &#337;r &#x151;z &Odblac;rs</p>"_ba
        << QStringList{u"kávé=k&aacute;v&eacute;"_s, u"őr=&#337;r"_s, u"őz=&#x151;z"_s, u"Őrs=&Odblac;rs"_s};
    // A soft hyphen is dropped from the checked text but stays inside the range: "szótag" has six
    // letters and covers twelve bytes of the page.
    QTest::newRow("non-breaking space separates, soft hyphen joins")
        << "<p>két&nbsp;szó&shy;tag</p>"_ba << QStringList{u"két=két"_s, u"szótag=szó&shy;tag"_s};
    // Covers the three ways to write a value: in double quotes, in single quotes and without
    // quotes.
    QTest::newRow("alt, title and placeholder; no other attribute")
        << "<img src=\"kep.jpg\" alt=\"Piros alma\" class=\"doboz\" width=\"10\"><a href=\"x\" title='Cím'>"
           "<input placeholder=N&eacute;v value=\"hiba\">"_ba
        << QStringList{u"Piros=Piros"_s, u"alma=alma"_s, u"Cím=Cím"_s, u"Név=N&eacute;v"_s};
    // The upper-case script at the end holds "a<b", which must not be taken for the start of a
    // tag.
    QTest::newRow("scripts, styles, comments and PHP are not text")
        << "<script>var szoveg = \"hiba\";</script><STYLE>p { color: red }</STYLE><!-- megjegyzés -->"
           "<?php echo \"hello\"; ?><div class=\"doboz\" id=\"fo\">Látható</div><SCRIPT type=x>if (a<b) c</SCRIPT>"_ba
        << QStringList{u"Látható=Látható"_s};
    QTest::newRow("a '>' inside a quoted value does not end the tag")
        << "<a title=\"nagyobb > kisebb\">szöveg</a>"_ba
        << QStringList{u"nagyobb=nagyobb"_s, u"kisebb=kisebb"_s, u"szöveg=szöveg"_s};
    // The quotes in the PHP block do not close the attribute value, so the word after the block is
    // still found.
    QTest::newRow("PHP inside a value, with a quote")
        << "<img alt=\"Kép <?php echo \"a\" ?> vége\">"_ba << QStringList{u"Kép=Kép"_s, u"vége=vége"_s};
    QTest::newRow("PHP left open runs to the end")
        << "<p>eleje</p><?php echo 'nincs vége';"_ba << QStringList{u"eleje=eleje"_s};
    // A '<' followed by a blank opens no tag; otherwise the rest of the sentence would vanish into
    // it.
    QTest::newRow("a lone '<' is text")
        << "<p>ha a < b akkor</p>"_ba << QStringList{u"ha=ha"_s, u"a=a"_s, u"b=b"_s, u"akkor=akkor"_s};
    // A word in capitals such as HTML and one with digits such as 2024-ben are left out, while a
    // hyphen inside a word keeps it whole.
    QTest::newRow("addresses, file names, numbers and abbreviations are skipped")
        << "<p>Írjon: info@pelda.hu www.pelda.hu http://x.hu index.html 2024-ben HTML e-mail</p>"_ba
        << QStringList{u"Írjon=Írjon"_s, u"e-mail=e-mail"_s};
    // The curly apostrophe is checked as a plain one, the form the dictionary test looks up, and
    // the range still covers the curly one.
    QTest::newRow("typographic apostrophe") << "<p lang=en>don’t</p>"_ba << QStringList{u"don't=don’t"_s};
    QTest::newRow("doctype and end tags")
        << "<!DOCTYPE html><html lang=\"hu\"><title>Cím</title></html>"_ba << QStringList{u"Cím=Cím"_s};
    // The name of an unknown entity is read as an ordinary word. A number in the surrogate range
    // stands for no character, so it yields no word and merely separates its neighbours.
    QTest::newRow("unknown entity is no letter")
        << "<p>a&nincs;b &#xD800;c</p>"_ba << QStringList{u"a=a"_s, u"nincs=nincs"_s, u"b=b"_s, u"c=c"_s};
}

// Writes words in the notation of the data rows. Positions are byte offsets with an exclusive end,
// so the piece is cut from the raw bytes first and decoded afterwards; counting in characters
// would slip after the first accented letter.
static QStringList described(const QList<PageWord> &words, const QByteArray &page)
{
    QStringList list;
    for (const PageWord &w : words)
        list << w.text + u'=' + QString::fromUtf8(page.mid(w.begin, w.end - w.begin));
    return list;
}

void TestSpelling::extraction()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, words);

    // This pass over the whole page is the reference for the partial scans below.
    const PageScan whole = scanPageText(page, 0, 0, 1);
    QCOMPARE(described(whole.words, page), words);

    // A scan from any resume point finds what the whole scan found from there on: the editor checks the
    // lines on screen from the nearest point before them.
    for (const qsizetype point : whole.resumePoints) {
        QList<PageWord> expected;
        for (const PageWord &w : whole.words)
            if (w.begin >= point) expected << w;
        // The slice starts at the resume point, and passing the point as well tells the scan where
        // in the page the slice lies.
        QCOMPARE(scanPageText(QByteArrayView(page).sliced(point), point).words, expected);
    }
    // Collecting from a later place leaves the words before it out, not the state that leads to it.
    if (!whole.words.isEmpty()) {
        // The scan still starts at byte 0, so it knows whether the last word stands in a tag or in
        // text, but it returns that word alone.
        const qsizetype from = whole.words.last().begin;
        const PageScan tail = scanPageText(page, 0, from);
        QCOMPARE(tail.words, QList<PageWord>{whole.words.last()});
    }
}

void TestSpelling::language_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("language");

    // Hungarian is the answer whenever the page names no language.
    QTest::newRow("none") << "<p>szöveg</p>"_ba << u"hu"_s;
    QTest::newRow("html without lang") << "<!DOCTYPE html>\n<html>\n<body>"_ba << u"hu"_s;
    QTest::newRow("english") << "<html lang=\"en\">"_ba << u"en"_s;
    // The region is cut off and case ignored, so en-GB gives "en".
    QTest::newRow("region and case") << "<HTML LANG='en-GB' dir=ltr>"_ba << u"en"_s;
    // A plain lang wins even when xml:lang comes first in the tag.
    QTest::newRow("lang before xml:lang") << "<html xml:lang=\"de\" lang=\"en-US\">"_ba << u"en"_s;
    QTest::newRow("xml:lang alone") << "<html xmlns=\"x\" xml:lang=\"de\">"_ba << u"de"_s;
    // The element name must match in full, and a lang on an inner element does not count for the
    // page.
    QTest::newRow("not the html element") << "<htmlx lang=en><p lang=en>"_ba << u"hu"_s;
    QTest::newRow("hungarian") << "<?php $x; ?>\n<html lang=\"hu-HU\">"_ba << u"hu"_s;
}

void TestSpelling::language()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, language);
    QCOMPARE(pageLanguage(page), language);
}

// Returns null when no dictionary for the language is found, so callers check the pointer before
// using it.
static std::unique_ptr<SpellDictionary> systemDictionary(const QString &language)
{
    return SpellDictionary::load(findDictionary(language, dictionaryFolders()));
}

void TestSpelling::hungarianDictionary_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("suggested"); // one of the suggestions for a wrong word

    QTest::newRow("accented word") << u"hu"_s << u"tükörfúrógép"_s << true << QString();
    QTest::newRow("ő and ű") << u"hu"_s << u"árvíztűrő"_s << true << QString();
    QTest::newRow("capital at a sentence start") << u"hu"_s << u"Kávé"_s << true << QString();
    QTest::newRow("wrong accent-free word") << u"hu"_s << u"almma"_s << false << u"alma"_s;
    QTest::newRow("wrong accented word") << u"hu"_s << u"kávvé"_s << false << u"kávé"_s;
    // The same word is right in the English row below, which proves that the language really
    // chooses the dictionary.
    QTest::newRow("english word in hungarian") << u"hu"_s << u"because"_s << false << QString();
    QTest::newRow("english") << u"en"_s << u"because"_s << true << QString();
    QTest::newRow("english apostrophe") << u"en"_s << u"don't"_s << true << QString();
}

void TestSpelling::hungarianDictionary()
{
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(bool, correct);
    QFETCH(QString, suggested);

    const std::unique_ptr<SpellDictionary> dictionary = systemDictionary(language);
    QVERIFY2(dictionary, "the hunspell-hu and hunspell-en-us dictionaries are installed by scripts/deps.sh");
    QCOMPARE(dictionary->isCorrect(word), correct);
    QCOMPARE(dictionary->isCorrect(word), correct); // the remembered answer
    // Looks for one expected suggestion and leaves the rest of the list open, as that depends on
    // the installed dictionary.
    if (!suggested.isEmpty()) QVERIFY(dictionary->suggestions(word).contains(suggested));
}

// Older Hungarian dictionaries are ISO-8859-2: words go to Hunspell and suggestions come back in it.
void TestSpelling::eightBitDictionary()
{
    QTemporaryDir dir;
    // The file object is local to the lambda, so it is closed and its bytes are on disk before the
    // dictionary is looked up.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Byte f5 is ő and fb is ű in this code page. The literal is split after \xfc because the
    // letters that follow would be read as further hexadecimal digits.
    write("hu_HU.aff", "SET ISO8859-2\nTRY \xe1\xe9\xf5\xf6\xfb\xfc"
                       "abdekmnorv\n");
    // The first line is the number of words; the two after it are kávé and bőrönd.
    write("hu_HU.dic", "2\nk\xe1v\xe9\nb\xf5r\xf6nd\n");
    const DictionaryFiles files = findDictionary(u"hu"_s, {dir.path()});
    QCOMPARE(files.dic, dir.filePath(u"hu_HU.dic"_s));
    const std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::load(files);
    QVERIFY(dictionary);
    QVERIFY(dictionary->isCorrect(u"kávé"_s));
    QVERIFY(dictionary->isCorrect(u"bőrönd"_s));
    // Differs from the stored word by one letter, ö (f6) for ő (f5), so a conversion that confuses
    // the two would be noticed.
    QVERIFY(!dictionary->isCorrect(u"börönd"_s));
    QVERIFY(!dictionary->isCorrect(u"日本"_s)); // not in the code page: wrong, not "?" checked
    QVERIFY(dictionary->suggestions(u"bőröd"_s).contains(u"bőrönd"_s));
}

void TestSpelling::personalWords()
{
    QTemporaryDir dir;
    // The folder Adatok does not exist yet, so adding the first word has to create it.
    const QString path = dir.filePath(u"Adatok/sajatszavak.txt"_s);
    const std::unique_ptr<SpellDictionary> dictionary = systemDictionary(u"hu"_s);
    QVERIFY(dictionary);
    {
        // The block ends this checker's life before the file is read and a second checker opens
        // it.
        SpellChecker checker(path);
        QVERIFY(!checker.isCorrect(*dictionary, u"pelvóság"_s));
        QString error;
        QVERIFY2(checker.addPersonal(u"pelvóság"_s, &error), qPrintable(error));
        QVERIFY(checker.isCorrect(*dictionary, u"pelvóság"_s));
        // A word added in lower case is accepted with a capital too, as at the start of a
        // sentence.
        QVERIFY(checker.isCorrect(*dictionary, u"Pelvóság"_s));
        checker.ignore(u"htmlezés"_s);
        QVERIFY(checker.isCorrect(*dictionary, u"htmlezés"_s));
        // Personal words add to the dictionary and do not loosen it: a misspelling is still wrong.
        QVERIFY(!checker.isCorrect(*dictionary, u"kávvé"_s));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "pelv\xc3\xb3s\xc3\xa1g\n"_ba); // UTF-8, one word a line
    // The next run knows the added word, not the ignored one.
    SpellChecker next(path);
    QVERIFY(next.isCorrect(*dictionary, u"pelvóság"_s));
    QVERIFY(!next.isCorrect(*dictionary, u"htmlezés"_s));
}

void TestSpelling::dictionaryLookup()
{
    QTemporaryDir dir;
    // Empty files will do, because the lookup goes by file names and does not need the contents.
    for (const char *name : {"en_GB.aff", "en_GB.dic", "de_AT.aff", "de_AT.dic", "fr_FR.aff"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The language alone is asked for, and a file with a region in its name answers: en_GB for
    // "en", de_AT for "de".
    QCOMPARE(findDictionary(u"en"_s, {dir.path()}).aff, dir.filePath(u"en_GB.aff"_s));
    QCOMPARE(findDictionary(u"de"_s, {dir.path()}).dic, dir.filePath(u"de_AT.dic"_s));
    QVERIFY(!findDictionary(u"fr"_s, {dir.path()}).isValid()); // no .dic beside it
    QVERIFY(!findDictionary(u"hu"_s, {dir.path()}).isValid());
    // Loading from a lookup that found nothing gives null, which systemDictionary() passes on to
    // its callers.
    QVERIFY(!SpellDictionary::load(findDictionary(u"hu"_s, {dir.path()})));
}

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
