/*
 * Builds the image tag from the dialog's fields and answers the questions the dialog has about a
 * source: is it a web address, is its picture type supported, which file filter fits it. The type
 * check and the filter choice both start from extensionOf(), and the filter choice then searches
 * the descriptions in imageFilters(). The functions keep no state apart from that constant filter
 * list.
 */
#include "imagetag.h"

#include "colors.h"
#include "paths.h"

#include <algorithm>

namespace pelvo {

namespace {

// From the last "." of the file name part, dot included; empty without one.
QString extensionOf(const QString &source)
{
    const qsizetype dot = source.lastIndexOf(u'.');
    const qsizetype sep = std::max(source.lastIndexOf(u'/'), source.lastIndexOf(u'\\'));
    // A dot in a folder name is no extension: in "a.b/pic" the dot is at 1 and the separator at 3.
    if (dot < 0 || dot < sep) return {};
    return source.mid(dot);
}

void attribute(QString &tag, const char16_t *name, const QString &value)
{
    // Skipping empty values here lets buildImageTag() pass every field without testing it.
    if (value.isEmpty()) return;
    tag += u' ';
    tag += QString::fromUtf16(name);
    tag += QStringLiteral("=\"") + value + u'"';
}

} // namespace

QStringList webAddressPrefixes()
{
    return {QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("ftp://"),
            QStringLiteral("www."), QStringLiteral("file://")};
}

bool webcim(const QString &text)
{
    if (!text.contains(u'.')) return false;
    for (const QString &prefix : webAddressPrefixes())
        if (text.size() > prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

bool supportedImageType(const QString &source)
{
    const QString ext = extensionOf(source).toLower();
    if (ext.isEmpty()) return false;
    // A search inside the extension, not a comparison, so "pic.jpg?x=1" with its extension
    // ".jpg?x=1" is still accepted.
    for (const char16_t *known : {u".jpg", u".jpeg", u".gif", u".bmp", u".ico", u".emf", u".wmf", u".png"})
        if (ext.contains(QStringView(known))) return true;
    return false;
}

QString tagReference(const QString &path, const QString &folder)
{
    QString reference = relativeReference(path, folder);
    reference.replace(u'\\', u'/');
    return reference;
}

QString buildImageTag(const ImageValues &values)
{
    QString tag = QStringLiteral("<IMG");
    attribute(tag, u"Name", values.name);
    attribute(tag, u"Src", values.source);
    attribute(tag, u"Width", values.width);
    attribute(tag, u"Height", values.height);
    attribute(tag, u"Border", values.border);
    attribute(tag, u"Alt", values.alt);
    return tag + u'>';
}

bool imageNumbersValid(const QString &width, const QString &height, const QString &border)
{
    for (const QString *field : {&width, &height, &border})
        if (!field->isEmpty() && !isIntegerText(*field)) return false;
    return true;
}

const QList<ImageFilter> &imageFilters()
{
    // The order and the descriptions matter to filterIndexForSource(): the two collective entries
    // must stay first and the JPG entry third, and each later description must name its extension
    // in lower case.
    static const QList<ImageFilter> filters = {
        {QStringLiteral("Ajánlott képállományok (.jpg; .gif; .png)"),
         {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
          QStringLiteral("*.png")}},
        {QStringLiteral("Minden képállomány (.jpg;.gif;.png;.bmp;.ico;.emf;.wmf)"),
         {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"), QStringLiteral("*.png"),
          QStringLiteral("*.bmp"), QStringLiteral("*.ico"), QStringLiteral("*.emf"),
          QStringLiteral("*.wmf")}},
        {QStringLiteral("JPG állomány (.jpg; .jpeg)"), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
        {QStringLiteral("GIF állomány (.gif)"), {QStringLiteral("*.gif")}},
        {QStringLiteral("Speciális hálózati kép (.png)"), {QStringLiteral("*.png")}},
        {QStringLiteral("Ikonállomány (.ico)"), {QStringLiteral("*.ico")}},
        {QStringLiteral("E. metaállomány (.emf)"), {QStringLiteral("*.emf")}},
        {QStringLiteral("Windows Metaállomány (.wmf)"), {QStringLiteral("*.wmf")}},
        {QStringLiteral("Bitképek (.bmp)"), {QStringLiteral("*.bmp")}},
    };
    return filters;
}

int filterIndexForSource(const QString &source)
{
    const QString ext = extensionOf(source).mid(1).toLower();
    const QList<ImageFilter> &filters = imageFilters();
    // Without this return an empty extension would match the last entry at once, since every
    // string contains the empty one.
    if (ext.isEmpty()) return 2;
    int index = int(filters.size()) - 1;
    // Runs from index 8 down: "png" stops at 4, "jpg" reaches 2, and an unknown extension ends at
    // 2 as well. Stopping there keeps the collective entries, which name several extensions, from
    // being picked.
    while (index > 2 && !filters.at(index).description.contains(ext))
        --index;
    return index;
}

QString atiras(const QString &word, const QString &before, const QString &after)
{
    return QStringLiteral("A ") + word +
           QStringLiteral(" elérési útját elővigyázatossági okból átírtam a szabványos formára:\r\n"
                          "Eredetileg ez volt:\r\n") +
           before + QStringLiteral("\r\nAmire módosítottam:\r\n") + after +
           QStringLiteral("\r\n\r\n(A TAG elem megfelelő \"működését\" ez nem befolyásolja)");
}

} // namespace pelvo
