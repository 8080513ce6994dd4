/*
 * Builds the HTML of the web page, frame page and download page wizards as lists of lines from
 * plain value structs, and turns such a list into Windows-1250 bytes. The builders share the
 * escaping and line-end helpers above them and change none of their input. writtenPage() adds the
 * final line end of every list element and replaces characters the encoding lacks with numeric
 * references. The name and folder tests decide which websites the program accepts.
 */
#include "wizardpages.h"

#include "colors.h"
#include "paths.h"
#include "windows1250.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace pelvo {

namespace {

// Covers 0x00-0x1F, and 0x7F-0x9F, which is DEL with the C1 controls.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

QString withoutScheme(const QString &address)
{
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    return scheme >= 0 ? address.mid(scheme + 3) : address;
}

// The generator line of the pages (not of the samples): the home page in a comment after it. A "--" in
// the address would end the comment early.
QString generatorLine(const QString &homePage)
{
    const QString line = QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo\">");
    if (homePage.isEmpty()) return line;
    QString address = homePage;
    // Pairs are replaced from the left, so "---" becomes "%2D%2D-". The single hyphen left over
    // cannot join the closing mark, because a space follows the address.
    address.replace(QStringLiteral("--"), QStringLiteral("%2D%2D"));
    return line + QStringLiteral(" <!-- ") + address + QStringLiteral(" -->");
}

// Element text of the download table: < > & escaped like an attribute value.
QString escapeText(const QString &text)
{
    return escapeAttribute(text);
}

QString joinLines(const QString &text)
{
    QString result = text;
    // The pairs must go first: if a lone CR were replaced before them, each CR LF would turn into
    // two line ends. "a\r\nb\rc" passes through "a\nb\nc" and ends with CR LF at both places.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

bool ervenyesWebhelyNev(const QString &name)
{
    // The length is counted in UTF-16 units, not in bytes.
    if (!ervenyesFajlNev(name) || name.size() > 255) return false;
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name == QLatin1String(".") || name.contains(QStringLiteral(".."))) return false;
    return std::none_of(name.begin(), name.end(), isControl);
}

bool safePageName(const QString &name)
{
    return ervenyesWebhelyNev(name);
}

bool isWebsiteFolder(const QFileInfo &entry)
{
    // isDir() follows symbolic links, so a link to a folder has to be turned away by its own test.
    // Names with a leading dot are left out of the listing too.
    if (entry.isSymLink() || !entry.isDir() || entry.fileName().startsWith(QLatin1Char('.'))) return false;
    // The owner bits stand for the read-only attribute: root may write anywhere, but a folder made
    // read-only is still not a website.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if ((entry.permissions() & owner) != owner) return false;
    // The owner bits say nothing about the current user, who may not be the owner; these calls ask
    // about that user's access.
    return entry.isReadable() && entry.isWritable() && entry.isExecutable();
}

QString escapeAttribute(const QString &text)
{
    // \G ties the match to the offset given to match(). Without it, the bare & in "A & B &lt;"
    // would find the later reference and stay unescaped.
    static const QRegularExpression reference(
        QStringLiteral("\\G&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '&':
            // An & that already starts a reference is kept, so "&amp;" does not become "&amp;amp;"
            // and escaping a text twice changes nothing more. The form alone is tested, not
            // whether the name exists: "a&b" gets "&amp;", while "a&b;" stays as it is.
            if (reference.match(text, i).hasMatch())
                out += c;
            else
                out += QStringLiteral("&amp;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray writtenPage(const QStringList &lines)
{
    QString text;
    // Counts two more characters per line for the CR LF, so the text is built in one allocation.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    // The usual case ends here; the walk over single characters is needed just when something does
    // not fit.
    if (fitsWindows1250(text)) return toWindows1250(text);
    QString referenced;
    referenced.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is read as one code point, so U+1F600 gives one reference, "&#128512;",
        // not two halves. A surrogate without its partner is taken as a single unit.
        const char32_t code =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                : text.at(i).unicode();
        const qsizetype width = code > 0xFFFF ? 2 : 1;
        const QStringView one(text.constData() + i, width);
        if (fitsWindows1250(one))
            referenced += one;
        else
            referenced += QStringLiteral("&#%1;").arg(quint32(code));
        // Moves past both halves of a pair; a step of one would handle the low surrogate a second
        // time.
        i += width;
    }
    // What did not fit is now an ASCII reference, so no '?' has to be substituted here.
    return toWindows1250(referenced);
}

// ---- Web page wizard ----

QStringList defaultRecommendedLines()
{
    return {QStringLiteral("<META Name=\"Robots\" Content=\"ALL\">"),
            QStringLiteral("<META Name=\"Distribution\" Content=\"Global\">"),
            QStringLiteral("<META Name=\"Rating\" Content=\"General\">"),
            QStringLiteral("<META Name=\"Classification\" Content=\"Internet\">"),
            QStringLiteral("<META Name=\"Revisit-after\" Content=\"15 days\">"),
            QStringLiteral("<META Name=\"Resource-type\" Content=\"document\">")};
}

QStringList webPageLines(const WebPageValues &v, bool sample)
{
    QStringList lines{QStringLiteral("<HTML>"), QStringLiteral(" <HEAD>")};
    // A switched-on option with an empty text writes no line; the description and keywords follow
    // the same rule.
    if (v.titleOn && !v.title.isEmpty())
        lines << QStringLiteral("  <TITLE>") + v.title + QStringLiteral("</TITLE>");
    // Hungarian declares both language and character set, English the language alone, and the
    // third choice just the character set the user gave.
    if (v.charsetOn) {
        switch (v.language) {
        case PageLanguage::Hungarian:
            lines << QStringLiteral("  <META HTTP-EQUIV=\"Content-Language\" Content=\"hu\">")
                  << QStringLiteral(
                         "  <META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; Charset=iso-8859-2\">");
            break;
        case PageLanguage::English:
            lines << QStringLiteral("  <META HTTP-EQUIV=\"Content-Language\" Content=\"en-us\">");
            break;
        case PageLanguage::Other:
            lines << QStringLiteral("  <META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; Charset=") +
                         escapeAttribute(v.charset) + QStringLiteral("\">");
            break;
        }
    }
    if (!sample)
        lines << generatorLine(v.homePage);
    else if (v.homePage.isEmpty())
        lines << QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo\">");
    else
        lines << QStringLiteral("  <META Name=\"Generator\" Content=\"HTML-pelvo -> web:") +
                     escapeAttribute(withoutScheme(v.homePage)) + QStringLiteral("\">");
    // Search engines read only the Name/Content form of a description.
    if (v.descriptionOn && !v.description.isEmpty())
        lines << QStringLiteral("  <META Name=\"Description\" Content=\"") +
                     escapeAttribute(joinLines(v.description)) + QStringLiteral("\">");
    if (v.keywordsOn && !v.keywords.isEmpty())
        lines << QStringLiteral("  <META Name=\"Keywords\" Content=\"") + escapeAttribute(v.keywords) +
                     QStringLiteral("\">");
    if (v.recommendedOn)
        for (const QString &line : v.recommended)
            if (!line.isEmpty()) lines << QStringLiteral("  ") + line;
    lines << QStringLiteral(" </HEAD>");

    // Works on a copy, since the loop below escapes the fields in place through pointers and the
    // caller's values must stay as typed.
    BodyValues body = v.body;
    for (QString *value : {&body.bgColor, &body.image, &body.text, &body.link, &body.vlink, &body.alink,
                           &body.leftMargin, &body.rightMargin, &body.topMargin, &body.bottomMargin})
        *value = escapeAttribute(*value);
    // Emptied for pages and samples alike, so the value in v.body.onLoad does not reach the tag.
    body.onLoad.clear();
    lines << QLatin1Char(' ') + buildBodyTag(body);
    // The sample body has plain text and a link to show the chosen colours on; "#" keeps the link
    // usable when there is no home page.
    if (sample)
        lines << QStringLiteral("  <BR>Ez itt a sima szöveg színe<BR>")
              << QStringLiteral("  <BR><A Href=\"") +
                     (v.homePage.isEmpty() ? QStringLiteral("#") : escapeAttribute(v.homePage)) +
                     QStringLiteral("\" Target=\"Blank\">Én egy hivatkozás(link) vagyok, ha rámkattintasz a "
                                    "színem megváltozik, mert már \"meglátogatott\" leszek!</A>");
    lines << QStringLiteral(" </BODY>") << QStringLiteral("</HTML>");
    return lines;
}

// ---- Frame page wizard ----

bool layoutHasC(int layout)
{
    // These are the layouts for which framePageLines() writes a third frame; 1 and 2 use A and B
    // alone.
    return layout >= 3 && layout <= 8;
}

QString normalizedPercent(const QString &size)
{
    bool ok = false;
    const qint64 value = size.toLongLong(&ok);
    // Text that is no whole number, is empty or overflows 64 bits falls back to "50". So "abc"
    // gives "50" and "250" gives "100", while "40" is returned as typed.
    if (!ok || !isIntegerText(size)) return QStringLiteral("50");
    if (value > 100) return QStringLiteral("100");
    return size;
}

PercentProblem percentProblem(int layout, const QString &a, const QString &b, const QString &c)
{
    // toLongLong() yields 0 for text that is not a number, so such a size adds nothing to the sum.
    const auto sum = [](const QString &x, const QString &y) { return x.toLongLong() + y.toLongLong(); };
    // The pair tested is the one that shares a frameset: B and C are nested in 5 and 8, A and B in
    // 6 and 7. The outer split of those layouts needs no test, because framePageLines() computes
    // its other part. Layouts 3 and 4 are not tested.
    switch (layout) {
    case 1:
    case 2:
        return sum(a, b) == 100 ? PercentProblem::None : PercentProblem::AB;
    case 5:
    case 8:
        return sum(b, c) == 100 ? PercentProblem::None : PercentProblem::BC;
    case 6:
    case 7:
        // The same sum as for layouts 1 and 2, but a separate result, since the message must name
        // the two fields when C is shown as well.
        return sum(a, b) == 100 ? PercentProblem::None : PercentProblem::AAndB;
    default:
        return PercentProblem::None;
    }
}

QString percentProblemMessage(PercentProblem problem)
{
    switch (problem) {
    case PercentProblem::AB:
        return QStringLiteral("A százalék összértékeknek 100%-nak kell lennie!");
    case PercentProblem::BC:
        return QStringLiteral("A \"B\" és \"C\" százalék összértékeknek 100%-nak kell lennie!");
    case PercentProblem::AAndB:
        return QStringLiteral("Az \"A\" és \"B\" százalék összértékeknek 100%-nak kell lennie!");
    case PercentProblem::None:
        break;
    }
    return QString();
}

QStringList defaultNoFrameLines()
{
    return {QStringLiteral("Az Ön böngészője nem támogatja a keretek használatát, így ez az oldal nem "
                           "megfelelően látható.<BR>"),
            QStringLiteral("Javaslom, hogy töltsön le az egy újabb böngészőt, mert számos oldal igényli a "
                           "keretek támogatását!<BR>"),
            QStringLiteral("Ajánlott böngészők letöltéséhez kattintson az alábbi linkekre:<BR>"),
            QStringLiteral("<A Href=\"https://www.mozilla.org/firefox/\">Netscape böngésző</A><BR>"),
            QStringLiteral("<A Href=\"https://www.microsoft.com/edge\">Microsoft Internet Explorer "
                           "böngésző</A>")};
}

QStringList framePageLines(const FramePageValues &v)
{
    const QString u = v.percent ? QStringLiteral("%") : QString();
    const QString a = escapeAttribute(v.a), b = escapeAttribute(v.b), c = escapeAttribute(v.c);
    QString rest = QStringLiteral("*");
    if (v.percent) {
        // The outer set is split between A and the nested pair, so A = 30 leaves 70 for the pair.
        // In 6 and 7 the outer partner is C. Without percentages the "*" stays and the browser
        // gives the pair the remaining space.
        if (v.layout == 5 || v.layout == 8) rest = QString::number(100 - v.a.toLongLong());
        if (v.layout == 6 || v.layout == 7) rest = QString::number(100 - v.c.toLongLong());
    }
    // Ends with the '>' that set() leaves off. An outer set is closed with t and so carries the
    // border, spacing and scrolling attributes; a nested one gets a bare '>'.
    const QString t =
        QStringLiteral(" FrameBorder=\"") + (v.border ? u'1' : u'0') + QStringLiteral("\" FrameSpacing=\"") +
        (v.spacing ? u'1' : u'0') + QStringLiteral("\" Border=\"1\" Scrolling=") +
        (v.scrollingOff ? QStringLiteral("\"No\"") : QStringLiteral("\"Auto\"")) + QLatin1Char('>');
    const auto frame = [](const QString &path, const QString &name) {
        // An empty path still writes a frame, because frames fill the set in order and a missing
        // one would shift those after it.
        if (path.isEmpty()) return QStringLiteral("<FRAME>");
        return QStringLiteral("<FRAME Name=\"") + escapeAttribute(name) + QStringLiteral("\" Src=\"") +
               escapeAttribute(path) + QStringLiteral("\">");
    };
    const QString fa = frame(v.fileA, v.nameA), fb = frame(v.fileB, v.nameB), fc = frame(v.fileC, v.nameC);
    const auto set = [](const char *kind, const QStringList &sizes) {
        return QStringLiteral("<FRAMESET ") + QLatin1String(kind) + QStringLiteral("=\"") +
               sizes.join(QLatin1Char(',')) + QLatin1Char('"');
    };
    const QString close = QStringLiteral("</FRAMESET>");

    QStringList lines{QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 //EN\">"),
                      QStringLiteral("<HTML>")};
    switch (v.layout) {
    case 1:
    case 2:
        lines << set(v.layout == 1 ? "Cols" : "Rows", {a + u, b + u}) + t << fa << fb;
        break;
    case 3:
    case 4:
        lines << set(v.layout == 3 ? "Cols" : "Rows", {a + u, b + u, c + u}) + t << fa << fb << fc;
        break;
    // With percentages and A = 30, B = 40, C = 60 this writes Rows="30%,70%", frame A on top, then
    // Cols="40%,60%" with B and C side by side below.
    case 5:
        lines << set("Rows", {a + u, rest + u}) + t << fa << set("Cols", {b + u, c + u}) + QLatin1Char('>')
              << fb << fc << close;
        break;
    // The nested pair comes first here, so the computed share stands before C. C gets a one-row
    // set of its own, which has to be closed separately.
    case 6:
        lines << set("Cols", {rest + u, c + u}) + t << set("Rows", {a + u, b + u}) + QLatin1Char('>') << fa
              << fb << close << QStringLiteral("<FRAMESET Rows=\"100%\">") << fc << close;
        break;
    case 7:
        lines << set("Rows", {rest + u, c + u}) + t << set("Cols", {a + u, b + u}) + QLatin1Char('>') << fa
              << fb << close << fc;
        break;
    case 8:
        lines << set("Cols", {a + u, rest + u}) + t << fa << set("Rows", {b + u, c + u}) + QLatin1Char('>')
              << fb << fc << close;
        break;
    default:
        break;
    }
    // An empty list or a single empty line means no text was given. The test also guarantees that
    // last() below has an element to work on.
    if (!v.noFrame.join(QString()).isEmpty() || v.noFrame.size() > 1) {
        lines << QStringLiteral("<NOFRAME>");
        QStringList text = v.noFrame;
        text.last() += QStringLiteral("</NOFRAME>");
        lines << text;
    }
    // Closes the outer set; nested ones were closed within their case.
    lines << close << QStringLiteral("</HTML>");
    return lines;
}

// ---- Download page wizard ----

QString downloadName(const QString &path)
{
    // A missing separator gives -1, so with neither present the cut starts at 0 and the whole text
    // is the name. "a\b/c.zip" gives "c.zip".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString downloadDate(const QDateTime &time)
{
    // Fixed-width fields from year down to second make the text sort in local clock order, which
    // sortedDownloads() relies on when it uses it as a key.
    return time.toLocalTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
}

bool downloadListLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QList<DownloadFile> sortedDownloads(const QList<DownloadFile> &files, DownloadSort sort, bool ascending)
{
    // The given order is kept and `ascending` has no effect.
    if (sort == DownloadSort::Unsorted) return files;
    QList<DownloadFile> rows;
    if (sort == DownloadSort::Size) {
        rows = files;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const DownloadFile &x, const DownloadFile &y) { return x.size < y.size; });
    } else {
        // Each text key is made once, not at every comparison.
        QList<std::pair<QString, qsizetype>> keys;
        keys.reserve(files.size());
        for (qsizetype i = 0; i < files.size(); ++i)
            keys.append({sort == DownloadSort::Name ? downloadName(files.at(i).path).toCaseFolded()
                                                    : downloadDate(files.at(i).modified),
                         i});
        // Stable, so names differing just in letter case, or times within the same second, keep
        // their given order.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
        rows.reserve(files.size());
        for (const auto &key : std::as_const(keys))
            rows.append(files.at(key.second));
    }
    // Reversing turns ties around too: equal rows come out in the opposite of their given order
    // when descending.
    if (!ascending) std::reverse(rows.begin(), rows.end());
    return rows;
}

QStringList downloadPageLines(const DownloadPageValues &v)
{
    QStringList names;
    names.reserve(v.files.size());
    // Taken from v.files directly, so the names in the description and keywords keep the given
    // order whatever the table is sorted by.
    for (const DownloadFile &file : v.files)
        names << escapeAttribute(downloadName(file.path));
    const QString joined = names.join(QLatin1Char(','));

    // Some elements hold several lines with CR LF inside, so positions in the returned list are
    // not line numbers of the page.
    QStringList lines{
        QStringLiteral("<HTML>\r\n <HEAD>"), QStringLiteral("  <TITLE>Letöltések</TITLE>"),
        QStringLiteral("  <META HTTP-EQUIV=\"Content-Language\" Content=\"hu\">"),
        QStringLiteral("  <META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; Charset=iso-8859-2\">"),
        generatorLine(v.homePage),
        // Search engines read only the Name/Content form of a description.
        QStringLiteral("  <META Name=\"Description\" Content=\"") + joined + QStringLiteral("\">"),
        QStringLiteral("  <META Name=\"Keywords\" Content=\"") + joined + QStringLiteral("\">"),
        QStringLiteral(" </HEAD>\r\n <BODY>")};
    if (!v.before.isEmpty()) lines << joinLines(v.before);
    // This element ends with its own CR LF, so writtenPage() leaves an empty line after it.
    lines << QStringLiteral(" <Center><H2>Letöltések</H2></Center><BR><Table Align=\"Center\" Border=\"1\" "
                            "CellSpacing=\"0\" CellPadding=\"0\" Width=\"520\" BgColor=\"#CFE2F1\">\r\n");
    QString heading =
        QStringLiteral("<tr BgColor=\"#9BA9EC\" Align=\"Center\"><td Width=\"250\"><B>Állománynév</B></td>");
    if (v.showSize) heading += QStringLiteral("<td><B>Méret (byte)</B></td>");
    if (v.showDate) heading += QStringLiteral("<td><B>Módosítva</B></td>");
    lines << heading + QStringLiteral("</tr>");
    for (const DownloadFile &file : sortedDownloads(v.files, v.sort, v.ascending)) {
        // An unsorted list shows the path as given, a sorted one the bare file name that sorting
        // by name compares. The link uses the full path in both cases.
        const QString text = v.sort == DownloadSort::Unsorted ? file.path : downloadName(file.path);
        QString row = QStringLiteral("<tr><td><A Href=\"") + escapeAttribute(file.path) +
                      QStringLiteral("\">") + escapeText(text) + QStringLiteral("</a></td>");
        if (v.showSize)
            row += QStringLiteral("<td>") + ezredel(QString::number(file.size)) + QStringLiteral("</td>");
        if (v.showDate) row += QStringLiteral("<td>") + downloadDate(file.modified) + QStringLiteral("</td>");
        lines << row + QStringLiteral("</tr>");
    }
    // Everything after the rows is gathered in one element: the closing text, then the optional
    // back link, then the end of the page. It has no final CR LF, as writtenPage() adds that.
    QString last = QStringLiteral(" </Table>\r\n ");
    if (!v.after.isEmpty()) last += joinLines(v.after) + QStringLiteral("\r\n");
    if (v.backOn)
        last += QStringLiteral("<BR><BR><CENTER><A Href=\"") + escapeAttribute(v.backPage) +
                QStringLiteral("\" Target=\"_self\"><H4>Vissza</H4></a></CENTER>\r\n");
    last += QStringLiteral(" </BODY>\r\n</HTML>");
    lines << last;
    return lines;
}

} // namespace pelvo
