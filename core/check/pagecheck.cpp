#include "pagecheck.h"

#include "accents.h"
#include "pagescan.h"
#include "tidytexts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>

namespace pelvo {

namespace {

// ---- tidy ----

struct TidyRun
{
    QList<CheckMessage> messages;
};

Bool TIDY_CALL collectTidyMessage(TidyMessage message)
{
    auto *run = static_cast<TidyRun *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const int line = tidyGetMessageLine(message);
    const int column = tidyGetMessageColumn(message);
    const unsigned code = tidyGetMessageCode(message);
    // Information, accessibility advice and tidy's own summaries are not about mistakes in the page.
    const bool shown = level == TidyWarning || level == TidyError || level == TidyBadDocument;
    if (!run || !shown || line <= 0 || isIgnoredTidyReport(code)) return no;

    QStringList arguments;
    for (TidyIterator it = tidyGetMessageArguments(message); it;) {
        TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
        // Only strings are read: libtidy asserts on a value read as the wrong type.
        arguments << (tidyGetArgType(message, &argument) == tidyFormatType_STRING
                          ? QString::fromUtf8(tidyGetArgValueString(message, &argument))
                          : QString());
    }
    QString text = hungarianTidyText(code, arguments);
    if (text.isEmpty()) text = QString::fromUtf8(tidyGetMessageDefault(message)).trimmed();
    run->messages.append(
        {line, std::max(column, 1), level == TidyWarning ? CheckKind::Warning : CheckKind::Error, text});
    return no; // nothing for tidy's own output
}

// ---- links and pictures ----

// The character references a file name in an attribute is written with: numeric ones, the markup
// characters and the Hungarian letters. Any other stays as written.
QString decodeReferences(QStringView value)
{
    if (!value.contains(u'&')) return value.toString();
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
    static const QHash<QString, char32_t> named = [] {
        QHash<QString, char32_t> h{{QStringLiteral("amp"), U'&'},   {QStringLiteral("quot"), U'"'},
                                   {QStringLiteral("apos"), U'\''}, {QStringLiteral("lt"), U'<'},
                                   {QStringLiteral("gt"), U'>'},    {QStringLiteral("nbsp"), U'\u00A0'}};
        for (const AccentEntity &e : accentEntities()) {
            const QString entity = QString::fromLatin1(e.entity);
            if (!entity.startsWith(QLatin1String("&#"))) h.insert(entity.mid(1).chopped(1), e.character);
        }
        return h;
    }();
    const QString text = value.toString();
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        char32_t c = 0;
        if (name.startsWith(u'#')) {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            c = hex ? name.mid(2).toUInt(nullptr, 16) : name.mid(1).toUInt();
            if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        } else {
            c = named.value(name, 0);
            if (c == 0) continue;
        }
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QString::fromUcs4(&c, 1);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// The file a reference names relative to the document, or empty when it names no local file to look for:
// a page on another site (http:, //host), another scheme (mailto:, javascript:, data:), a place on the
// same page (#anchor), a path from the site's root, or something a program writes in (PHP).
QString localFileOf(QStringView written)
{
    QString ref = decodeReferences(written).trimmed();
    if (ref.isEmpty() || ref.startsWith(u'#') || ref.startsWith(u'/') || ref.startsWith(u'\\')) return {};
    if (ref.contains(QLatin1String("<?")) || ref.contains(QLatin1String("<%")) ||
        ref.contains(QLatin1String("{{")))
        return {};
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(ref).hasMatch()) return {};
    ref.replace(u'\\', u'/'); // as browsers read it
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const qsizetype cut = ref.indexOf(queryOrFragment);
    if (cut >= 0) ref.truncate(cut);
    ref = QUrl::fromPercentEncoding(ref.toUtf8());
    return ref;
}

struct FoundReference
{
    qsizetype offset;
    QStringView written;
};

// url(...) references of a style sheet or a style attribute, comments stepped over.
void collectStyleUrls(QStringView css, qsizetype offset, QList<FoundReference> *out)
{
    qsizetype i = 0;
    const qsizetype n = css.size();
    while (i < n) {
        if (css[i] == u'/' && i + 1 < n && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (i + 4 <= n && css.mid(i, 4).compare(QLatin1String("url("), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !(css[i - 1].isLetterOrNumber() || css[i - 1] == u'-'))) {
            qsizetype p = i + 4;
            while (p < n && css[p].isSpace())
                ++p;
            qsizetype start = p, end;
            if (p < n && (css[p] == u'"' || css[p] == u'\'')) {
                start = p + 1;
                end = css.indexOf(css[p], start);
                if (end < 0) end = n;
            } else {
                end = css.indexOf(u')', p);
                if (end < 0) end = n;
                while (end > start && css[end - 1].isSpace())
                    --end;
            }
            out->append({offset + start, css.mid(start, end - start)});
            i = std::max(end, i + 4);
            continue;
        }
        ++i;
    }
}

// ---- character sets ----

// One name for each set of the labels that mean it to a browser.
QString canonicalCharset(QString name)
{
    name = name.trimmed().toLower();
    static const struct
    {
        const char *canonical;
        std::initializer_list<const char *> labels;
    } Sets[] = {
        {"utf-8", {"utf8", "unicode-1-1-utf-8"}},
        {"windows-1250", {"cp1250", "x-cp1250", "cp-1250", "win-1250"}},
        {"iso-8859-2",
         {"iso8859-2", "iso_8859-2", "iso_8859-2:1987", "latin2", "l2", "iso-ir-101", "csisolatin2"}},
        // Browsers read these as Windows-1252.
        {"windows-1252",
         {"cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1", "us-ascii",
          "ascii"}},
    };
    for (const auto &set : Sets) {
        if (name == QLatin1String(set.canonical)) return name;
        for (const char *label : set.labels)
            if (name == QLatin1String(label)) return QString::fromLatin1(set.canonical);
    }
    return name;
}

bool isKnownCharset(const QString &name)
{
    const QString canonical = canonicalCharset(name);
    return canonical != name.trimmed().toLower() || canonical == QLatin1String("utf-8") ||
           QStringDecoder(canonical.toLatin1().constData()).isValid();
}

struct Declaration
{
    qsizetype offset;
    QString name;
};

QList<Declaration> declaredCharsets(const QList<ScannedTag> &tags)
{
    QList<Declaration> found;
    for (const ScannedTag &tag : tags) {
        if (tag.name != QLatin1String("meta")) continue;
        if (const ScannedAttribute *charset = tag.attribute(QLatin1String("charset"))) {
            if (charset->valueOffset >= 0)
                found.append({charset->valueOffset, charset->value.trimmed().toString()});
            continue;
        }
        const ScannedAttribute *equiv = tag.attribute(QLatin1String("http-equiv"));
        const ScannedAttribute *content = tag.attribute(QLatin1String("content"));
        if (!equiv || !content || content->valueOffset < 0 ||
            equiv->value.trimmed().compare(QLatin1String("content-type"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype at = content->value.indexOf(QLatin1String("charset"), 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        qsizetype p = at + 7;
        const QStringView v = content->value;
        while (p < v.size() && v[p].isSpace())
            ++p;
        if (p >= v.size() || v[p] != u'=') continue;
        ++p;
        while (p < v.size() && (v[p].isSpace() || v[p] == u'"' || v[p] == u'\''))
            ++p;
        qsizetype end = p;
        while (end < v.size() && !v[end].isSpace() && v[end] != u';' && v[end] != u'"' && v[end] != u'\'')
            ++end;
        found.append({content->valueOffset + p, v.mid(p, end - p).toString()});
    }
    return found;
}

CheckMessage messageAt(TextPositions &positions, qsizetype offset, CheckKind kind, const QString &text)
{
    CheckMessage m;
    positions.locate(offset, &m.line, &m.column);
    m.kind = kind;
    m.text = text;
    return m;
}

} // namespace

QString checkKindName(CheckKind kind)
{
    return kind == CheckKind::Error ? QStringLiteral("Hiba") : QStringLiteral("Figyelmeztetés");
}

QList<CheckMessage> tidyMessages(const QString &text)
{
    // tidyCreate reads and sets the library's language from the environment, which is shared by all
    // documents: one run at a time.
    static QMutex mutex;
    QMutexLocker lock(&mutex);

    // tidy counts a lone CR oddly; as LF it ends the same line.
    QByteArray utf8 = text.toUtf8();
    if (utf8.contains('\r')) utf8.replace("\r\n", "\n").replace('\r', '\n');
    if (utf8.size() > qsizetype(UINT_MAX / 2)) utf8.truncate(qsizetype(UINT_MAX / 2));
    TidyRun run;
    TidyDoc doc = tidyCreate();
    tidySetAppData(doc, &run);
    tidySetMessageCallback(doc, collectTidyMessage);
    // Anything tidy would still write about itself lands here, never on stderr.
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);
    tidySetInCharEncoding(doc, "utf8");
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX / 2);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    // Columns as the editor counts them: a tab is one character.
    tidyOptSetInt(doc, TidyTabSize, 1);
    // Only the diagnostics are wanted: nothing of tidy's repairs is ever written back, and reports about
    // what its own output would drop are left out.
    tidyOptSetBool(doc, TidyDropEmptyElems, no);
    tidyOptSetBool(doc, TidyDropEmptyParas, no);
    tidyOptSetBool(doc, TidyMark, no);
    tidyOptSetInt(doc, TidyUseCustomTags, TidyCustomInline);

    TidyBuffer input;
    tidyBufInit(&input);
    static char empty = 0;
    tidyBufAttach(&input, reinterpret_cast<byte *>(utf8.isEmpty() ? &empty : utf8.data()), uint(utf8.size()));
    if (tidyParseBuffer(doc, &input) >= 0) tidyCleanAndRepair(doc);
    tidyBufDetach(&input);
    tidyBufFree(&errors);
    tidyRelease(doc);
    return run.messages;
}

namespace {

QList<CheckMessage> missingFileMessagesOf(QStringView text, const QList<ScannedTag> &tags,
                                          const QString &documentFolder)
{
    QList<CheckMessage> messages;
    if (documentFolder.isEmpty()) return messages;
    QDir folder(documentFolder);
    QList<FoundReference> references;
    for (const ScannedTag &tag : tags) {
        if (tag.name == QLatin1String("base")) {
            const ScannedAttribute *href = tag.attribute(QLatin1String("href"));
            if (!href || href->value.trimmed().isEmpty()) continue;
            const QString local = localFileOf(href->value);
            // Links below a base on another site, or at the site's root, cannot be looked for here.
            if (local.isEmpty()) return messages;
            folder.setPath(QFileInfo(folder.filePath(local + QStringLiteral("x"))).path());
            continue;
        }
        for (const ScannedAttribute &a : tag.attributes) {
            if (a.valueOffset < 0) continue;
            if (a.name == QLatin1String("src") || a.name == QLatin1String("href") ||
                a.name == QLatin1String("background"))
                references.append({a.valueOffset, a.value});
            else if (a.name == QLatin1String("style"))
                collectStyleUrls(a.value, a.valueOffset, &references);
        }
        if (tag.bodyOffset >= 0) collectStyleUrls(tag.body, tag.bodyOffset, &references);
    }
    TextPositions positions(text);
    for (const FoundReference &r : references) {
        const QString local = localFileOf(r.written);
        if (local.isEmpty() || QFileInfo::exists(folder.filePath(local))) continue;
        messages.append(messageAt(positions, r.offset, CheckKind::Error,
                                  QStringLiteral("Nem létező állományra mutat: %1").arg(local)));
    }
    return messages;
}

QList<CheckMessage> charsetMessagesOf(QStringView text, const QList<ScannedTag> &tags,
                                      const QByteArray &saveEncoding)
{
    QList<CheckMessage> messages;
    const QList<Declaration> declared = declaredCharsets(tags);
    const QString saved = canonicalCharset(QString::fromLatin1(saveEncoding));
    TextPositions positions(text);
    if (declared.isEmpty()) {
        // Only a whole page needs one; a part written into other pages (an include) does not.
        for (const ScannedTag &tag : tags) {
            if (!tag.isEnd && (tag.name == QLatin1String("head") || tag.name == QLatin1String("html"))) {
                messages.append(messageAt(
                    positions, tag.offset, CheckKind::Warning,
                    QStringLiteral("Hiányzik a karakterkészlet megadása: a <head> elejére kell egy <meta "
                                   "charset=\"%1\"> (ebben a kódolásban menti a szerkesztő)")
                        .arg(saved)));
                break;
            }
        }
        return messages;
    }
    QString first;
    for (const Declaration &d : declared) {
        const QString name = canonicalCharset(d.name);
        if (!isKnownCharset(d.name)) {
            messages.append(messageAt(positions, d.offset, CheckKind::Error,
                                      QStringLiteral("Ismeretlen karakterkészlet: \"%1\"; a szerkesztő %2 "
                                                     "kódolásban menti az oldalt")
                                          .arg(d.name, saved)));
        } else if (name != saved) {
            messages.append(
                messageAt(positions, d.offset, CheckKind::Error,
                          QStringLiteral("A megadott karakterkészlet (%1) nem az, amelyben a "
                                         "szerkesztő menti az oldalt (%2): a böngésző hibásan "
                                         "mutatja majd az ékezetes betűket; legyen charset=\"%2\"")
                              .arg(d.name, saved)));
        } else if (!first.isEmpty()) {
            messages.append(messageAt(positions, d.offset, CheckKind::Warning,
                                      QStringLiteral("A karakterkészlet többször is meg van adva; elég "
                                                     "egyszer, a <head> elején")));
        }
        if (first.isEmpty()) first = name;
    }
    return messages;
}

// Deeper than any page is written, and as deep as tidy's parser (one level of recursion for each) goes
// quickly and safely: its time grows with the square of the depth, and far deeper it runs out of stack.
constexpr int NestingLimit = 1000;

} // namespace

QList<CheckMessage> missingFileMessages(const QString &text, const QString &documentFolder)
{
    return missingFileMessagesOf(text, scanTags(text), documentFolder);
}

QList<CheckMessage> charsetMessages(const QString &text, const QByteArray &saveEncoding)
{
    return charsetMessagesOf(text, scanTags(text), saveEncoding);
}

QList<CheckMessage> checkPage(const PageCheckRequest &request)
{
    const QList<ScannedTag> tags = scanTags(request.text);
    QList<CheckMessage> all;
    const qsizetype tooDeep = excessiveNesting(tags, NestingLimit);
    if (tooDeep >= 0) {
        TextPositions positions(request.text);
        all << messageAt(positions, tooDeep, CheckKind::Error,
                         QStringLiteral("Itt az elemek már több mint %1 szint mélyen vannak egymásba ágyazva "
                                        "(valószínűleg lezáratlan elemek): a szerkezet ellenőrzése elmaradt")
                             .arg(NestingLimit));
    } else {
        all = tidyMessages(request.text);
    }
    all += charsetMessagesOf(request.text, tags, request.saveEncoding);
    all += missingFileMessagesOf(request.text, tags, request.documentFolder);
    std::stable_sort(all.begin(), all.end(), [](const CheckMessage &a, const CheckMessage &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

} // namespace pelvo
