/*
 * Builds the "A" tags for links, e-mail links, downloads, anchors and jumps, and reads old ones
 * back. For an old tag, linkKind() sorts the values found, and targetIndex() and splitMailto()
 * turn them into dialog values; the build functions then write the tag again. In modify mode the
 * link and e-mail builders return the opening tag alone, while new tags get text and closing tag
 * from withText(). anchorNames() scans a whole text for the anchors a jump can go to.
 */
#include "linktags.h"

#include "imagetag.h"
#include "paths.h"

namespace pelvo {

namespace {

const QString CloseA = QStringLiteral("</A>");

Insertion withText(const QString &opening, const QString &text)
{
    // The caret offset counts back from the end of the inserted text: 4 characters put it before
    // "</A>".
    return {opening + text + CloseA, text.isEmpty() ? int(CloseA.size()) : 0};
}

// The value after "Name=" in an anchor's tag text: quoted up to its closing quote (or the end), unquoted
// up to the first blank; blanks inside are dropped.
QString anchorValue(const QString &tagText, qsizetype from)
{
    qsizetype i = from;
    while (i < tagText.size() && tagText.at(i) == u' ')
        ++i;
    qsizetype end;
    if (i < tagText.size() && (tagText.at(i) == u'"' || tagText.at(i) == u'\'')) {
        const QChar quote = tagText.at(i++);
        end = tagText.indexOf(quote, i);
    } else {
        end = tagText.indexOf(u' ', i);
    }
    // Covers a missing closing quote, an unquoted value that ends the tag, and a "Name=" with
    // nothing after it, which gives an empty name.
    if (end < 0) end = tagText.size();
    QString value = tagText.mid(i, end - i);
    value.remove(u' ');
    return value;
}

} // namespace

LinkKind linkKind(const QString &href, const QString &status, const QString &target, const QString &name)
{
    // The order of the tests decides. An anchor or jump must have no status and no target, so
    // "#top" with a status text ends up Ordinary, as does a tag whose values are all empty.
    if (href.isEmpty() && status.isEmpty() && target.isEmpty() && !name.isEmpty()) return LinkKind::Anchor;
    if (!href.isEmpty() && status.isEmpty() && target.isEmpty() && href.startsWith(u'#'))
        return LinkKind::Jump;
    // Tested before e-mail, so a web address that happens to hold "mailto:" and "@" stays Web.
    if (webcim(href)) return LinkKind::Web;
    const QString lower = href.toLower();
    if (lower.contains(QStringLiteral("mailto:")) && lower.contains(u'@')) return LinkKind::Email;
    return LinkKind::Ordinary;
}

QStringList standardTargets()
{
    // The positions are fixed by targetKeyword(), targetIndex() and NoTargetIndex; a change of
    // order here must be made there too.
    return {QStringLiteral("Aktuális ablak"), QStringLiteral("Új ablakban"), QStringLiteral("Teljes lap"),
            QStringLiteral("Szülőablakban"), QStringLiteral("  ")};
}

QString targetKeyword(int index, const QString &itemText)
{
    switch (index) {
    case 0:
        return QStringLiteral("_self");
    case 1:
        return QStringLiteral("_blank");
    case 2:
        return QStringLiteral("_top");
    case 3:
        return QStringLiteral("_parent");
    case NoTargetIndex:
        return {};
    default:
        // Positions past the blank item hold a foreign target, whose own text is written; a
        // negative index, meaning no selection, writes nothing.
        return index > NoTargetIndex ? itemText : QString();
    }
}

int targetIndex(const QString &target)
{
    int found = -1;
    const char16_t *const words[] = {u"self", u"blank", u"top", u"parent"};
    for (int i = 0; i < 4; ++i)
        if (target.contains(QStringView(words[i]))) found = i;
    return found;
}

QString statusAttributes(const QString &status)
{
    if (status.isEmpty()) return {};
    // The leading blank lets the result follow the closing quote of Href directly.
    return QStringLiteral(" onmouseover=\"window.status='") + status +
           QStringLiteral("';return true\" onmouseout=\"window.status='';return true\"");
}

Insertion buildLinkTag(const LinkValues &values)
{
    switch (values.kind) {
    // Anchor and Jump return the opening tag alone whatever `modify` says, and ignore status,
    // target and text.
    case LinkKind::Anchor:
        return {buildAnchorTag(values.address), 0};
    case LinkKind::Jump:
        return {QStringLiteral("<A Href=\"#") + values.address + QStringLiteral("\">"), 0};
    case LinkKind::Ordinary:
    case LinkKind::Web:
    case LinkKind::Email:
        break;
    }
    QString opening = QStringLiteral("<A Href=\"") + values.address + u'"' + statusAttributes(values.status);
    if (!values.target.isEmpty()) opening += QStringLiteral(" Target=\"") + values.target + u'"';
    opening += u'>';
    // An old tag keeps its own closing tag and text.
    if (values.modify) return {opening, 0};
    return withText(opening, values.text);
}

bool emailAddressValid(const QString &address)
{
    if (!address.contains(u'.')) return false;
    // Since a dot is already certain here, the length test lets through just one text without "@",
    // the single ".".
    return !(address.size() > 1 && !address.contains(u'@'));
}

EmailValues splitMailto(const QString &href)
{
    // Status, text and modify keep their defaults; the href holds none of them.
    EmailValues values;
    const QString mailto = QStringLiteral("mailto:");
    const qsizetype at = href.indexOf(mailto, 0, Qt::CaseInsensitive);
    const qsizetype start = at < 0 ? 0 : at + mailto.size();
    const qsizetype question = href.indexOf(u'?', start);
    values.address = href.mid(start, question < 0 ? -1 : question - start);
    const QString subject = QStringLiteral("subject=");
    const qsizetype s = href.indexOf(subject, 0, Qt::CaseInsensitive);
    // The subject runs to the end of the href.
    if (s >= 0) values.subject = href.mid(s + subject.size());
    return values;
}

Insertion buildEmailTag(const EmailValues &values)
{
    QString opening = QStringLiteral("<A Href=\"mailto:") + values.address;
    if (!values.subject.isEmpty()) opening += QStringLiteral("?subject=") + values.subject;
    opening += u'"' + statusAttributes(values.status) + u'>';
    if (values.modify) return {opening, 0};
    return withText(opening, values.text);
}

Insertion buildDownloadTag(const QString &path, const QString &text)
{
    return withText(QStringLiteral("<A Href=\"") + path + QStringLiteral("\">"), text);
}

QString buildAnchorTag(const QString &name)
{
    return QStringLiteral("<A Name=\"") + name + QStringLiteral("\">");
}

Insertion buildJumpTag(const QString &name, const QString &text)
{
    return withText(QStringLiteral("<A Href=\"#") + name + QStringLiteral("\">"), text);
}

QStringList anchorNames(const QString &text)
{
    QStringList names;
    const QString nameEq = QStringLiteral("Name=");
    for (qsizetype lt = text.indexOf(u'<'); lt >= 0; lt = text.indexOf(u'<', lt + 1)) {
        if (lt + 1 >= text.size() || (text.at(lt + 1) != u'a' && text.at(lt + 1) != u'A')) continue;
        qsizetype end = text.indexOf(u'>', lt + 1);
        // A tag that is never closed reaches to the end of the text.
        if (end < 0) end = text.size();
        const QString tagText = text.mid(lt + 1, end - lt - 1);
        const qsizetype at = tagText.indexOf(nameEq);
        if (at < 0 || tagText.contains(QStringLiteral("Href="))) continue;
        // For the tag text A Name="x y" the match is at 2, the value is read from 7, and the name
        // becomes "xy".
        names << anchorValue(tagText, at + nameEq.size());
    }
    return names;
}

QStringList horgonyraUgras(const QString &documentText, const QStringList &leadingNames)
{
    return leadingNames + anchorNames(documentText);
}

bool onOtherDrive(const QString &relativePath)
{
    return !childMeghajtoja(relativePath).isEmpty();
}

} // namespace pelvo
