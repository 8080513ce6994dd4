#pragma once
// The "A" tags of the link, e-mail link, download link, anchor and jump dialogs, the kind of an old
// link tag, and the anchor names that stand in a document.

#include "insertion.h"

#include <QString>
#include <QStringList>

namespace pelvo {

// What a link dialog edits. A new link is always Ordinary.
enum class LinkKind
{
    Ordinary,
    Web,
    Anchor,
    Jump,
    Email
};

// The kind of an old "a" tag from the values the tag reader found.
LinkKind linkKind(const QString &href, const QString &status, const QString &target, const QString &name);

// The target list: "Aktuális ablak", "Új ablakban", "Teljes lap", "Szülőablakban" and a blank item.
QStringList standardTargets();
constexpr int NoTargetIndex = 4;
// The target written for a list position: "_self", "_blank", "_top", "_parent"; nothing for the blank
// item; a foreign target appended after it as its own text.
QString targetKeyword(int index, const QString &itemText);
// The list position of an old tag's target: the last of "self", "blank", "top", "parent" that it contains
// decides; -1 for a foreign target.
int targetIndex(const QString &target);

// " onmouseover=\"window.status='…';return true\" onmouseout=\"window.status='';return true\"", or nothing
// for an empty status text.
QString statusAttributes(const QString &status);

struct LinkValues
{
    LinkKind kind = LinkKind::Ordinary;
    QString address; // the path or address; the name for Anchor and Jump
    QString status;
    QString target; // as targetKeyword() gives it; empty for none
    QString text;   // the link text (new mode only)
    bool modify = false;
};
// Ordinary and Web: "<A Href=..." with status and target, then the text and, in new mode, "</A>" (caret
// before it when the text is empty). Anchor: "<A Name=\"…\">". Jump: "<A Href=\"#…\">".
Insertion buildLinkTag(const LinkValues &values);

struct EmailValues
{
    QString address;
    QString subject;
    QString status;
    QString text;
    bool modify = false;
};
// Invalid when it has no ".", or when it is longer than one character and has no "@".
bool emailAddressValid(const QString &address);
// The address (after "mailto:" up to the first "?") and the subject (after "subject=") of an old href.
EmailValues splitMailto(const QString &href);
// "<A Href=\"mailto:…[?subject=…]\"" with the status attributes and ">"; in new mode the text and "</A>".
Insertion buildEmailTag(const EmailValues &values);

// "<A Href=\"path\">text</A>", the caret before "</A>" when the text is empty.
Insertion buildDownloadTag(const QString &path, const QString &text);
// "<A Name=\"name\">".
QString buildAnchorTag(const QString &name);
// "<A Href=\"#name\">text</A>", the caret before "</A>" when the text is empty.
Insertion buildJumpTag(const QString &name, const QString &text);

// The anchor names of one text in order of appearance, duplicates included: each "<a" or "<A" opens a tag
// text up to the next ">"; one that holds "Name=" and no "Href=" (that letter case) names an anchor.
QStringList anchorNames(const QString &text);
// The anchor list of a document: `leadingNames` (the table editor's cells, read with anchorNames()) first,
// then the names in the document's text.
QStringList horgonyraUgras(const QString &documentText, const QStringList &leadingNames = {});

// A path, made relative to the document's folder, that still names a drive: it lies on another drive than
// the document (never on systems without drive letters).
bool onOtherDrive(const QString &relativePath);

} // namespace pelvo
