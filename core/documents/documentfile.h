#pragma once
// How a document's file is read and written: the load pipeline that turns its bytes into the editor's
// text in pieces, and the decisions about links, permissions and read-only files that every save of a
// document goes through before the atomic write.

#include "textcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

namespace pelvo {

// Read an opened document file in two passes through one piece-sized buffer, the format first and then
// the editor's text (UTF-8, every line end in the format's style), so that a large file is never held
// whole beside the editor's own copy. begin() comes once, before the text, with the length the text
// will have (-1 when unknown); append() takes the text piece by piece. False when the device fails (its
// errorString() says why): before begin() nothing was handed over, after it the text is incomplete.
// *lineEndsConverted: some line end was not in the format's style.
bool readDocumentText(QIODevice &file, const std::function<void(const TextFormat &, qsizetype)> &begin,
                      const std::function<void(QByteArrayView)> &append, bool *lineEndsConverted);

// Write bytes to a document's path atomically: a symbolic link stays a link and its final target is
// written, permission bits are kept, a read-only file is refused. False and *error (the platform's
// message) on failure; the old file is then intact and no temporary file is left.
bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace pelvo
