// Relative references: a file's reference written into a page of a folder leads back to that file, and
// the helpers that read numbers and restore lines take any text.

#include "fuzzsupport.h"
#include "paths.h"

#include <QDir>

using namespace pelvo;

namespace {

// Characters a reference cannot carry as they are: the separator the routines turn, and what a browser
// reads as the start of a query, a fragment or an escape. A name holding one is written differently in
// pages, which the reader does not undo.
bool hasUnwritableCharacter(const QString &path)
{
    return path.contains(u'\\') || path.contains(u'?') || path.contains(u'#') || path.contains(u'%') ||
           path.contains(QChar(0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const QString file = QString::fromUtf8(input.takeUntil('\n'));
    const QString folderText = QString::fromUtf8(input.takeUntil('\n'));
    const QString line = QString::fromUtf8(input.rest());

    parseRestoreLine(line);
    szamertekSzovegbol(line);
    bin(line);

    if (hasUnwritableCharacter(file) || hasUnwritableCharacter(folderText)) return 0;
    // Absolute names, the folder ending in '/', as the dialogs give them.
    const QString path = QDir::cleanPath(u'/' + file);
    const QString folder = QDir::cleanPath(u'/' + folderText) + u'/';
    // "/.." stays as it is in a cleaned path; the dialogs never give a name above the root.
    if (path == u"/" || path.startsWith(QStringLiteral("/..")) || folder.startsWith(QStringLiteral("/..")))
        return 0;
    const QString reference = relativeReference(path, folder);
    FUZZ_CHECK(!reference.isEmpty(), path);
    const QString where = QDir::cleanPath(fajlFizikaihely(reference, folder));
    FUZZ_CHECK(where == path, reference + QStringLiteral(" from ") + folder + QStringLiteral(" leads to ") +
                                  where + QStringLiteral(", not ") + path);
    return 0;
}
