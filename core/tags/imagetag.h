#pragma once
// The image tag the image dialog writes, and the small decisions around it: web addresses, supported
// picture types, the type filter and the notice about a rewritten path.

#include <QList>
#include <QString>
#include <QStringList>

namespace pelvo {

// Begins, in any letter case, with "http://", "https://", "ftp://", "www." or "file://", is longer than
// that prefix and contains a ".".
bool webcim(const QString &text);

// The prefixes webcim() accepts, in the order of the image dialog's address box.
QStringList webAddressPrefixes();

// The lower-case extension of the source (from its last "."; empty without one) contains one of the
// picture extensions: .jpg .jpeg .gif .bmp .ico .emf .wmf .png.
bool supportedImageType(const QString &source);

// A path as a tag's source or link address: relativeReference() to the document's folder (ending in '/'),
// then every backslash turned into "/" (a path on another drive and a web address keep their text).
QString tagReference(const QString &path, const QString &folder);

// The image dialog's values as its fields hold them; an empty field writes no attribute.
struct ImageValues
{
    QString name;
    QString source; // already relative to the document's folder, with "/"
    QString width;
    QString height;
    QString border;
    QString alt;
};

// "<IMG Name=.. Src=.. Width=.. Height=.. Border=.. Alt=..>", each attribute only when its value is not
// empty. The caret offset is always 0.
QString buildImageTag(const ImageValues &values);

// Each of the three numeric fields is empty or an integer.
bool imageNumbersValid(const QString &width, const QString &height, const QString &border);

// The entries of the picture type filter: description and file name patterns.
struct ImageFilter
{
    QString description;
    QStringList patterns;
};
const QList<ImageFilter> &imageFilters();

// The filter entry an old tag's source picks: the last entry whose description contains the source's
// extension (without the dot, lower case), searched down to the third entry, which is the answer when
// nothing matches.
int filterIndexForSource(const QString &source);

// The information shown when a path read from an old tag was rewritten with "/" (`word` names the thing,
// "kép" for a picture).
QString atiras(const QString &word, const QString &before, const QString &after);

} // namespace pelvo
