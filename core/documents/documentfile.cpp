/*
 * Streams a document from a device to callbacks as converted text, and saves bytes to the file a
 * path finally leads to. The device must be seekable, as the first pass reads it to its end to
 * settle the format and the second starts again from zero.
 */
#include "documentfile.h"

#include "atomicfile.h"

#include <QFileInfo>
#include <QIODevice>

#include <cerrno>

namespace pelvo {

bool readDocumentText(QIODevice &file, const std::function<void(const TextFormat &, qsizetype)> &begin,
                      const std::function<void(QByteArrayView)> &append, bool *lineEndsConverted)
{
    constexpr qint64 PieceSize = 1 << 20;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    // True at the end of the device, false on a read error. The view points into the shared
    // buffer, which the next read overwrites, so `take` must be done with the bytes when it
    // returns.
    const auto readPieces = [&](const auto &take) {
        for (;;) {
            const qint64 n = file.read(piece.data(), PieceSize);
            if (n < 0) return false;
            if (n == 0) return true;
            take(QByteArrayView(piece.constData(), n));
        }
    };
    FormatDetector detector;
    if (!readPieces([&](QByteArrayView bytes) { detector.feed(bytes); })) return false;
    const TextFormat format = detector.finish();
    if (!file.seek(0)) return false;

    Utf8Decoder decoder(format);
    begin(format, detector.utf8Size());
    const bool read = readPieces([&](QByteArrayView bytes) { append(decoder.feed(bytes)); });
    // Runs after a failed read too, so append() may still be called then; the return value alone
    // tells that the text is incomplete.
    append(decoder.finish());
    if (lineEndsConverted) *lineEndsConverted = decoder.lineEndsConverted();
    return read;
}

bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // A symbolic link stays a link: its final target is written.
    QString target = path;
    // The limit ends the loop when links point in a circle.
    for (int hops = 0; hops < 32; ++hops) {
        const QFileInfo link(target);
        if (!link.isSymLink()) break;
        target = link.symLinkTarget();
    }
    const QFileInfo existing(target);
    const bool exists = existing.exists();
    if (exists && !existing.isWritable()) {
        // A read-only file stays as it is (writing it in place would fail the same way).
        if (error) *error = qt_error_string(EACCES);
        return false;
    }
    return writeFileAtomically(target, bytes, error, nullptr,
                               exists ? std::optional(storedPermissions(target)) : std::nullopt);
}

} // namespace pelvo
