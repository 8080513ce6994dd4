/*
 * Splits an old body tag's values into dialog fields, checks the margins and writes the fields out
 * again as a start tag or a sample page. Colours lose their "#" on loading and regain it on
 * writing, so the fields in between hold bare codes or names. The tag builder does not check
 * margins itself; a caller that wants only whole numbers has to ask invalidMargin first.
 */
#include "bodytag.h"

#include "colors.h"

namespace pelvo {

namespace {

void append(QString &tag, const char *name, const QString &value)
{
    // Skipping empty values is what drops unset fields from the tag. The leading space lets each
    // attribute follow "<BODY" or the one before it directly.
    if (!value.isEmpty())
        tag += QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString withoutHash(const QString &value)
{
    return value.startsWith(u'#') ? value.mid(1) : value;
}

QString hashed(const QString &color)
{
    // A lone "#" would no longer be empty, and append would write it as a colour.
    return color.isEmpty() ? QString() : QLatin1Char('#') + color;
}

QString named(const QString &color)
{
    // Empty is caught here because colorAttributeValue would return "#" for it. "red" stays "red"
    // and "FF0000" becomes "#FF0000", whereas hashed would also give "#red".
    return color.isEmpty() ? QString() : colorAttributeValue(color);
}

} // namespace

BodyValues loadBody(const QStringList &tagValues)
{
    QStringList v;
    // value() returns an empty string past the end of a short list, so the fixed positions read
    // below exist for any input.
    for (qsizetype i = 0; i < 11; ++i)
        v.append(withoutHash(tagValues.value(i)));
    BodyValues b;
    b.bgColor = v.at(0);
    b.text = v.at(1);
    b.link = v.at(2);
    b.vlink = v.at(3);
    b.alink = v.at(4);
    b.image = v.at(5);
    b.leftMargin = v.at(6);
    b.rightMargin = v.at(7);
    b.topMargin = v.at(8);
    b.bottomMargin = v.at(9);
    b.onLoad = v.at(10);
    // When the old tag had both a picture and a colour, that colour is replaced and not kept.
    // Without a picture, useImage keeps its default of false.
    if (!b.image.isEmpty()) {
        b.useImage = true;
        b.bgColor = QStringLiteral("000000");
    }
    return b;
}

BodyMargin invalidMargin(const BodyValues &values)
{
    // An empty margin is valid because the tag simply omits it. "10" and "-5" pass; "10px" and
    // "10%" do not.
    const auto bad = [](const QString &margin) { return !margin.isEmpty() && !isIntegerText(margin); };
    if (bad(values.leftMargin)) return BodyMargin::Left;
    if (bad(values.topMargin)) return BodyMargin::Top;
    if (bad(values.rightMargin)) return BodyMargin::Right;
    if (bad(values.bottomMargin)) return BodyMargin::Bottom;
    return BodyMargin::None;
}

QString marginError(BodyMargin margin)
{
    switch (margin) {
    case BodyMargin::Left:
        return QStringLiteral("A bal margó értéke érvénytelen! Javítsd ki légyszíves!");
    case BodyMargin::Top:
        return QStringLiteral("A fenti margó értéke érvénytelen! Javítsd ki légyszíves!");
    case BodyMargin::Right:
        return QStringLiteral("A jobb margó értéke érvénytelen! Javítsd ki légyszíves!");
    case BodyMargin::Bottom:
        return QStringLiteral("A lenti margó értéke érvénytelen! Javítsd ki légyszíves!");
    // None leaves the switch for the empty text below. With no default branch, a compiler can warn
    // when a new margin is added without a message.
    case BodyMargin::None:
        break;
    }
    return {};
}

QString buildBodyTag(const BodyValues &values)
{
    QString tag = QStringLiteral("<BODY");
    // The picture choice alone decides here: with an empty picture the tag gets no background
    // attribute at all, not the colour.
    if (values.useImage)
        append(tag, "BackGround", values.image);
    else
        append(tag, "BgColor", named(values.bgColor));
    append(tag, "Text", named(values.text));
    append(tag, "Link", named(values.link));
    append(tag, "VLink", named(values.vlink));
    append(tag, "ALink", named(values.alink));
    append(tag, "LeftMargin", values.leftMargin);
    append(tag, "RightMargin", values.rightMargin);
    append(tag, "TopMargin", values.topMargin);
    append(tag, "BottomMargin", values.bottomMargin);
    append(tag, "onLoad", values.onLoad);
    return tag + QLatin1Char('>');
}

QString bodyTestPage(const BodyValues &values, const QString &homePage)
{
    QString tag = QStringLiteral("<BODY");
    // Unlike buildBodyTag, an empty picture falls back to the background colour, so the sample
    // page still shows one.
    if (values.useImage && !values.image.isEmpty())
        append(tag, "BackGround", values.image);
    else
        append(tag, "BgColor", hashed(values.bgColor));
    append(tag, "Text", hashed(values.text));
    append(tag, "Link", hashed(values.link));
    append(tag, "VLink", hashed(values.vlink));
    append(tag, "ALink", hashed(values.alink));
    tag += QLatin1Char('>');

    const QStringList lines = {
        QStringLiteral("<HTML>"),
        QLatin1Char(' ') + tag,
        QStringLiteral("  <BR>Ez itt a sima szöveg színe<BR>"),
        QStringLiteral("  <BR><A Href=\"") + homePage +
            QStringLiteral("\" Target=\"Blank\">Én egy hivatkozás(link) vagyok, ha rámkattintasz a színem "
                           "megváltozik, mert már \"meglátogatott\" leszek!</A>"),
        QStringLiteral(" </BODY>"),
        QStringLiteral("</HTML>"),
    };
    // join puts line ends only between the lines, so the last one is added separately.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace pelvo
