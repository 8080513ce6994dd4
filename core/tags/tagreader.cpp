#include "tagreader.h"

namespace pelvo {

namespace {

bool isWordChar(QChar c)
{
    // ASCII only: an accented letter ends the word, as does "-" in "font-size".
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'{';
}

// The text after "status=" in an onmouseover handler, skipping the quote that opens it, up to the next quote.
// "status=" must match in letter case, as a script's property name does.
QString statusText(const QString &onmouseover)
{
    const qsizetype at = onmouseover.indexOf(QStringLiteral("status="));
    if (at < 0) return {};
    const qsizetype start = at + 8;
    qsizetype end = start;
    while (end < onmouseover.size() && onmouseover.at(end) != u'"' && onmouseover.at(end) != u'\'')
        ++end;
    return onmouseover.mid(start, end - start);
}

} // namespace

std::optional<EditableTag> editableTag(const QString &word)
{
    const QString name = word.toLower();
    if (name == u"font") return EditableTag::Font;
    if (name == u"img") return EditableTag::Img;
    if (name == u"a") return EditableTag::A;
    if (name == u"hr") return EditableTag::Hr;
    if (name == u"marquee") return EditableTag::Marquee;
    if (name == u"body") return EditableTag::Body;
    return std::nullopt;
}

QStringList attributeNames(EditableTag tag)
{
    switch (tag) {
    case EditableTag::Font:
        return {QStringLiteral("face"), QStringLiteral("size"), QStringLiteral("color")};
    case EditableTag::Img:
        return {QStringLiteral("name"),   QStringLiteral("src"),    QStringLiteral("width"),
                QStringLiteral("height"), QStringLiteral("border"), QStringLiteral("alt")};
    case EditableTag::A:
        return {QStringLiteral("href"), QStringLiteral("onmouseover"), QStringLiteral("target"),
                QStringLiteral("name")};
    case EditableTag::Hr:
        return {QStringLiteral("align"), QStringLiteral("size"), QStringLiteral("width"),
                QStringLiteral("color"), QStringLiteral("noshade")};
    case EditableTag::Marquee:
        return {QStringLiteral("direction"),    QStringLiteral("behavior"), QStringLiteral("scrolldelay"),
                QStringLiteral("scrollamount"), QStringLiteral("width"),    QStringLiteral("height")};
    case EditableTag::Body:
        return {QStringLiteral("bgcolor"),      QStringLiteral("text"),        QStringLiteral("link"),
                QStringLiteral("vlink"),        QStringLiteral("alink"),       QStringLiteral("background"),
                QStringLiteral("leftmargin"),   QStringLiteral("rightmargin"), QStringLiteral("topmargin"),
                QStringLiteral("bottommargin"), QStringLiteral("onload")};
    }
    return {};
}

std::optional<TagSpan> tagAt(const QString &text, qsizetype nameStart)
{
    if (nameStart < 1 || nameStart > text.size() || text.at(nameStart - 1) != u'<') return std::nullopt;
    TagSpan span;
    span.start = nameStart - 1;
    const qsizetype close = text.indexOf(u'>', nameStart);
    const qsizetype textEnd = close < 0 ? text.size() : close;
    span.end = close < 0 ? text.size() : close + 1;
    span.tagText = text.mid(span.start, textEnd - span.start);
    return span;
}

QString tulaj(const QString &tagText, const QString &name, QStringList *recognised)
{
    if (name.toLower() == u"noshade") {
        // The rule dialog reads "noshade" from the tag itself; listing it keeps it out of the remainder.
        if (recognised) recognised->append(name.toUpper());
        return name;
    }

    // A plain substring search: the first occurrence wins even inside another name or a value.
    const qsizetype found = tagText.indexOf(name, 0, Qt::CaseInsensitive);
    if (found < 0) return {};
    const qsizetype afterName = found + name.size();
    const qsizetype equals = tagText.indexOf(u'=', afterName);
    if (equals < 0) return {};

    QString attribute = name + tagText.mid(afterName, equals - afterName) + u'=';
    const qsizetype size = tagText.size();
    qsizetype i = equals + 1;
    while (i < size && tagText.at(i) == u' ')
        attribute += tagText.at(i++);

    std::optional<QChar> quote;
    if (i < size && (tagText.at(i) == u'"' || tagText.at(i) == u'\'')) {
        quote = tagText.at(i++);
        attribute += *quote;
    }

    const qsizetype valueStart = i;
    while (i < size) {
        const QChar c = tagText.at(i);
        if (c == u'>' || (quote ? c == *quote : c == u' ')) break;
        ++i;
    }
    const QString value = tagText.mid(valueStart, i - valueStart);
    attribute += value;
    // The recognised text must match the old tag literally, or the remainder would carry the attribute
    // again: an unterminated value gets no closing quote that was never there.
    if (quote && i < size && tagText.at(i) == *quote) attribute += *quote;

    if (recognised) recognised->append(attribute);
    return value;
}

TagValues readTagValues(EditableTag tag, const QString &tagText)
{
    TagValues result;
    const auto read = [&](const QString &name) { return tulaj(tagText, name, &result.recognised); };

    switch (tag) {
    case EditableTag::Font: {
        result.values << read(QStringLiteral("face")) << read(QStringLiteral("size"));
        QString color = read(QStringLiteral("color"));
        if (color.startsWith(u'#')) color.remove(0, 1);
        result.values << color;
        break;
    }
    case EditableTag::A: {
        result.values << read(QStringLiteral("href"));
        const QString status = statusText(read(QStringLiteral("onmouseover")));
        result.values << status << read(QStringLiteral("target")) << read(QStringLiteral("name"));
        // The link dialog writes the status text with its own onmouseout; the old one must not be carried
        // over as well, or the new tag would hold the attribute twice.
        if (!status.isEmpty()) read(QStringLiteral("onmouseout"));
        break;
    }
    case EditableTag::Body: {
        result.values << read(QStringLiteral("bgcolor")) << read(QStringLiteral("text"));
        // " link" keeps vlink and alink from matching; a link written right after a quote has no blank.
        QString link = read(QStringLiteral(" link"));
        if (link.isEmpty()) link = read(QStringLiteral("\"link"));
        if (link.isEmpty()) link = read(QStringLiteral("'link"));
        result.values << link;
        const QStringList names = attributeNames(tag);
        for (qsizetype i = 3; i < names.size(); ++i)
            result.values << read(names.at(i));
        break;
    }
    case EditableTag::Img:
    case EditableTag::Hr:
    case EditableTag::Marquee:
        for (const QString &name : attributeNames(tag))
            result.values << read(name);
        break;
    }
    return result;
}

QString tagMaradek(QString selection, const QStringList &recognised, bool safe)
{
    if (safe) return {};
    for (const QString &text : recognised) {
        const qsizetype at = selection.indexOf(text, 0, Qt::CaseInsensitive);
        if (at >= 0) selection.remove(at, text.size());
    }

    // The "<" and the tag name.
    qsizetype skip = 0;
    while (skip < selection.size() && selection.at(skip) != u' ' && selection.at(skip) != u'"' &&
           selection.at(skip) != u'\'')
        ++skip;
    selection.remove(0, skip);

    const qsizetype close = selection.indexOf(u'>');
    if (close >= 0) selection.remove(close, 1);

    skip = 0;
    while (skip < selection.size() && (selection.at(skip) == u' ' || selection.at(skip) == u'='))
        ++skip;
    selection.remove(0, skip);
    return selection;
}

std::pair<qsizetype, qsizetype> wordAround(const QString &text, qsizetype caret)
{
    qsizetype start = caret;
    while (start > 0 && isWordChar(text.at(start - 1)))
        --start;
    qsizetype end = start;
    while (end < text.size() && isWordChar(text.at(end)))
        ++end;
    return {start, end};
}

bool isWholeTag(const QString &selection, const QString &name)
{
    const QString lower = selection.toLower();
    const QString opening = u'<' + name.toLower();
    if (!lower.startsWith(opening) || !lower.endsWith(u'>') || lower.size() <= opening.size()) return false;
    const QChar after = lower.at(opening.size());
    if (after != u'>' && after != u'/' && !after.isSpace()) return false;
    const QStringView inner = QStringView(lower).mid(1, lower.size() - 2);
    return !inner.contains(u'<') && !inner.contains(u'>');
}

} // namespace pelvo
