/*
 * Loads the two user-editable lists, one of insertable lines and one of completion templates, and
 * matches the text before the caret against them. Loading gives raw lines, comments included, from
 * the file or from the built-in defaults. Those lines are then filtered into entries or grouped
 * into templates, and a template's lines are joined into text with a caret position. The
 * word-length functions measure how much before the caret belongs to the word being typed, and the
 * matching functions compare such a word with list items.
 */
#include "insertionlists.h"

#include "atomicfile.h"
#include "textcodec.h"
#include "windows1250.h"

#include <QDir>
#include <QFileInfo>

namespace pelvo {

namespace {

// The defaults as users have always had them, comment lines included word for word (the keys they name
// are the old ones).
const char *const DefaultInsertionList[] = {
    ";           Ez a HTML-pelvó program kódbeszúrási listáját tartalmazó állomány",
    "",
    ";Az itt felsorolt sorok a programban CTRL+K billentyűkombináció után",
    ";egy listában megjelennek, majd ott kiválasztva a megfelelő sort egyszerűen",
    ";beszúrhatjuk az ENTER gomb lenyomásával.",
    ";A lista tetszőlegesen bővíthető, illetve testre szabható.",
    "",
    ";A beszúrható sorok listája itt következik:",
    "<HEAD></HEAD>",
    "<Title></Title>",
    "<Script Language=\"JavaScript\" Type=\"text/javascript\"></Script>",
    "<STYLE Type=\"text/css\"></Style>",
    "<BODY></BODY>",
    "<Font Face=\"\" Size=\"\"></Font>",
    "<A Href=\"\"></A>",
    "<Center></Center>",
    "<HR>",
    "<IMG Src=\"\" Alt=\"\">",
    "CSS",
    "ColSpan",
    "RowSpan",
    "BackGround",
    "Color",
    "Font",
    "Padding",
    "Position",
    "Self",
    "True",
    "Type",
    "Height",
    "Width",
    "Window",
};

// A line without a mark is a keyword, and the '=' lines below it are its template, with '|' where
// the caret goes. Lines such as ";=<!-- | -->" are still comments, because only the first
// character decides. The text is written out as Windows-1250, so a character outside that code
// page would reach the file as '?'.
const char *const DefaultCompletionList[] = {
    ";    Ez a HTML-pelvó program automatikus kódkiegészítési listáját tartalmazó állomány",
    "",
    ";Ha a programban egy olyan szó után állunk ami szerpel ebben a listában, mint \"célszó\",",
    ";akkor a CTRL+L billentyűkombináció lenyomása után kiegészül a teljes szabványos",
    ";HTML szintaktiának megfelelően.",
    "",
    ";Az állomány felépítését bemutató példa:",
    ";!--",
    ";=<!-- | -->",
    ";Ennek a két sornak a szerepe a következő:",
    ";Ha begépeljük a !- szöveget(\"célszó\") és CTRL+L-t nyomunk, akkor a szöveg kibővül az alábbira:",
    ";<!-- | -->",
    ";Ez a TAG-páros egy HTML megjegyzést helyez el a kódban.",
    ";A nyitó és záró TAG között találhatunk egy | jelet, ami azt határozza meg, hogy a",
    ";beszúrás után hol álljon a kurzor.",
    ";Egy célszóhoz több sor is tartozhat, és minden sort a = (egyenlőség) jel vezet be.",
    "",
    ";A sablonok listája most következik:",
    "!-",
    "=<!-- | -->",
    "!doc",
    "=<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">|",
    "a",
    "=<A Href=\"http://\">|</A>",
    "applet",
    "=<Applet Code=\"|.class\" Width=\"200\" Height=\"200\">",
    "=<Param Name=\"\" Value=\"\">",
    "=<param Name=\"\" Value=\"\">",
    "=</Applet>",
    "frame",
    "=<FRAMESET Rows=\"100%\" Cols=\"40%,60%\">|",
    "=  <FRAME Name=\"menu\" Src=\"http://.html\">",
    "=  <FRAME Name=\"main\" Src=\"http://.html\">",
    "=</FRAMESET>",
    "head",
    "=<HEAD>",
    "=<Title>|</Title>",
    "=<META Name=\"generator\" content=\"HTML-pelvo\">",
    "=<META Name=\"author\" content=\"\">",
    "=<META Name=\"keywords\" content=\"\">",
    "=<META Name=\"description\" content=\"\">",
    "=</HEAD>",
    "img",
    "=<IMG Src=\"|\" Alt=\"\">",
    "link",
    "=<Link Rel=\"StyleSheet\" Href=\"|\" Type=\"text/css\">",
    "script",
    "=<Script Language=\"JavaScript\" Type=\"text/javascript\">",
    "=<!--",
    "=|",
    "=//-->",
    "=</Script>",
    "style",
    "=<Style Type=\"text/css\">",
    "=<!--",
    "=|",
    "=//-->",
    "=</Style>",
    "table",
    "=<Table Align=\"Left\" Border=\"0\" CellSpacing=\"0\" CellPadding=\"0\" Width=\"100%\">",
    "=<tr Align=\"Left\" vAlign=\"Middle\">",
    "=<td>|</td>",
    "=<td></td>",
    "=</tr>",
    "=<tr Align=\"Left\" vAlign=\"Middle\">",
    "=<td></td>",
    "=<td></td>",
    "=</tr>",
    "=</Table>",
    "td",
    "=<td>|</td>",
    "th",
    "=<th>|</th>",
    "tr",
    "=<tr><td>|</td></tr>",
    "ul",
    "=<ul>",
    "=<li>|</li>",
    "=</ul>",
};

// Only the first character counts: a ';' after a blank does not make a comment, and a line holding
// nothing but blanks is an entry.
bool isComment(const QString &line)
{
    return line.isEmpty() || line.startsWith(u';');
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Blanks end a token for both kinds of word; ends adds the characters particular to one of them.
bool endsToken(QChar c, QStringView ends)
{
    return isBlank(c) || ends.contains(c);
}

} // namespace

QString insertionListRelativePath(InsertionListKind kind)
{
    return kind == InsertionListKind::Insertion ? QStringLiteral("Adatok/beszur.txt")
                                                : QStringLiteral("Adatok/kitolt.txt");
}

QStringList defaultInsertionListLines(InsertionListKind kind)
{
    QStringList lines;
    // A generic lambda taking a reference keeps the array type, and with it the length the
    // range-for needs. The two tables differ in length, so they are different types.
    const auto add = [&lines](const auto &table) {
        for (const char *line : table)
            lines << QString::fromUtf8(line);
    };
    if (kind == InsertionListKind::Insertion)
        add(DefaultInsertionList);
    else
        add(DefaultCompletionList);
    return lines;
}

// CR LF follows the last line too. Loading these bytes again gives no extra empty line, because
// the splitting adds a last line only when text is left after the final line end.
QByteArray defaultInsertionListBytes(InsertionListKind kind)
{
    QByteArray bytes;
    for (const QString &line : defaultInsertionListLines(kind))
        bytes += toWindows1250(line) + QByteArrayLiteral("\r\n");
    return bytes;
}

// Order and repeated entries are kept.
QStringList listEntries(const QStringList &lines)
{
    QStringList entries;
    for (const QString &line : lines)
        if (!isComment(line)) entries << line;
    return entries;
}

// Returns usable lines in each failure case: a missing file is created from the defaults, and an
// unreadable one is replaced by them in memory only. The outcome tells the caller which of these
// happened.
InsertionListLoad loadInsertionList(const QString &dataFolder, InsertionListKind kind)
{
    InsertionListLoad load;
    // The two parts are joined as they are, so dataFolder has to end with a separator.
    const QString path = dataFolder + insertionListRelativePath(kind);
    const ReadCheck check = checkReadableFile(path);
    if (check.problem == ReadProblem::Missing) {
        // The lines are filled before the write is tried, so the list works even if the file
        // cannot be created.
        load.lines = defaultInsertionListLines(kind);
        // The write needs the list's folder to exist, and a fresh data folder may not have it yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        load.outcome = writeFileAtomically(path, defaultInsertionListBytes(kind), &load.writeError)
                           ? InsertionListLoad::Outcome::WrittenAnew
                           : InsertionListLoad::Outcome::NotWritten;
        return load;
    }
    QByteArray bytes;
    load.check = check.ok() ? readWholeFile(path, &bytes) : check;
    // Covers both a failed check and a read that failed after a good check. Nothing is written
    // here, so a file that exists but cannot be read keeps the user's content.
    if (!load.check.ok()) {
        load.outcome = InsertionListLoad::Outcome::Unreadable;
        load.lines = defaultInsertionListLines(kind);
        return load;
    }
    // Decoded the way the editor decodes it, so the list holds what the user sees in the file's tab.
    const QString text = QString::fromUtf8(decodeToUtf8(bytes, detectFormat(bytes)));
    qsizetype start = 0;
    // Splits at CR LF, LF or CR alike. In "a\r\nb" the CR at index 1 ends "a", its LF is skipped
    // so that it does not count as an empty line, and start becomes 3.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        load.lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // Takes a last line that has no line end. Text that ends with a line end has start at its size
    // and adds nothing.
    if (start < text.size()) load.lines << text.mid(start);
    return load;
}

// Comments are skipped even between the lines of a template and do not end it. A keyword that
// occurs twice gives two templates, in file order.
QList<CompletionTemplate> parseCompletionTemplates(const QStringList &lines)
{
    QList<CompletionTemplate> templates;
    for (const QString &line : lines) {
        if (isComment(line)) continue;
        if (line.startsWith(u'=')) {
            // A '=' line before the first keyword belongs to nothing and is dropped. Only the
            // first '=' is removed, so a line of just "=" adds an empty line to the template.
            if (!templates.isEmpty()) templates.last().lines << line.mid(1);
        } else {
            templates.append({line, {}});
        }
    }
    return templates;
}

QStringList autoInsertKeywords(const QStringList &lines)
{
    QStringList keywords;
    // The last line is not looked at: no template line could follow it. Writing i + 1 on the left
    // also makes an empty list end the loop at once.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!isComment(lines[i]) && !lines[i].startsWith(u'=')) keywords << lines[i];
    return keywords;
}

// Lines are joined before '|' is searched for, so the caret position includes the line breaks.
// "<ul>", "<li>|</li>" and "</ul>" joined with CR LF give 4 + 2 + 4 = 10.
ExpandedTemplate expandTemplate(const QStringList &lines, const QString &lineBreak)
{
    ExpandedTemplate expanded;
    expanded.text = lines.join(lineBreak);
    // Only the first '|' marks the caret; later ones stay in the text. Without one the caret goes
    // to the end.
    const qsizetype bar = expanded.text.indexOf(u'|');
    if (bar < 0) {
        expanded.caret = expanded.text.size();
    } else {
        expanded.text.remove(bar, 1);
        expanded.caret = bar;
    }
    return expanded;
}

// Scans back from the caret and returns the number of characters passed; 0 means that the caret
// stands right behind an end character or at the line's start.
qsizetype insertionWordLength(QStringView lineBeforeCaret)
{
    qsizetype start = lineBeforeCaret.size();
    while (start > 0) {
        const QChar c = lineBeforeCaret.at(start - 1);
        if (endsToken(c, InsertionTokenEnds) || c == u'>' || c == u'"' || c == u'=') break;
        --start;
        // Unlike the ends tested above, '<' is taken into the word before the scan stops, so that
        // a tag can be matched together with its bracket, as in "<HEAD></HEAD>".
        if (c == u'<') break;
    }
    return lineBeforeCaret.size() - start;
}

// Has no rule of its own for '<', '"' or '=', unlike insertionWordLength; whether they end the
// word depends on CompletionTokenEnds. Directly behind a '>' the length is 0.
qsizetype completionWordLength(QStringView lineBeforeCaret)
{
    qsizetype start = lineBeforeCaret.size();
    while (start > 0) {
        const QChar c = lineBeforeCaret.at(start - 1);
        if (endsToken(c, CompletionTokenEnds) || c == u'>') break;
        --start;
    }
    return lineBeforeCaret.size() - start;
}

bool endOfWordAccepts(QStringView word, QStringView item)
{
    // A lone '<' counts as nothing typed yet, otherwise it would accept each tag in the list. The
    // comparison itself uses the whole word: "<H" accepts "<HEAD></HEAD>", "<h" does not.
    const QStringView typed = word.startsWith(u'<') ? word.mid(1) : word;
    return !typed.isEmpty() && item.startsWith(word, Qt::CaseSensitive);
}

// Ignores case, unlike endOfWordAccepts: in the default insertion list "co" finds "ColSpan" and
// "Color". An empty word is the beginning of any entry and so filters nothing out.
QStringList entriesStartingWith(const QStringList &entries, QStringView word)
{
    QStringList found;
    for (const QString &entry : entries)
        if (entry.startsWith(word, Qt::CaseInsensitive)) found << entry;
    return found;
}

} // namespace pelvo
