// Format detection and decoding of a file read whole and read in pieces: the two paths agree on the
// format, on the editor's text and on its announced length.

#include "fuzzsupport.h"
#include "textcodec.h"

using namespace pelvo;

namespace {

QString describe(const TextFormat &f)
{
    return QStringLiteral("%1 bom %2 line end %3")
        .arg(QString::fromLatin1(f.encoding))
        .arg(f.bom)
        .arg(int(f.lineEnd));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    // The piece sizes cycle through the first bytes, so that pieces split characters, CR LF pairs and
    // the 4 KB head anywhere.
    QList<qsizetype> pieceSizes;
    const int sizeCount = 1 + input.takeByte() % 4;
    for (int i = 0; i < sizeCount; ++i) {
        const quint8 b = input.takeByte();
        pieceSizes.append(b < 0xF0 ? 1 + b % 16 : 1 + (b - 0xF0) * 1024);
    }
    const QByteArray bytes = input.rest();

    const TextFormat whole = detectFormat(bytes);
    const QByteArray wholeText = convertLineEnds(decodeToUtf8(bytes, whole), whole.lineEnd);

    FormatDetector detector;
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0, i = 0; at < bytes.size(); ++i) {
        const qsizetype n = qMin(pieceSizes.at(i % pieceSizes.size()), bytes.size() - at);
        pieces.append(QByteArrayView(bytes).sliced(at, n));
        at += n;
    }
    for (QByteArrayView piece : pieces)
        detector.feed(piece);
    const TextFormat inPieces = detector.finish();
    FUZZ_CHECK(inPieces == whole, describe(inPieces) + QStringLiteral(" whole: ") + describe(whole));

    Utf8Decoder decoder(inPieces);
    QByteArray pieceText;
    for (QByteArrayView piece : pieces)
        pieceText += decoder.feed(piece);
    pieceText += decoder.finish();
    FUZZ_CHECK(pieceText == wholeText,
               fuzz::hex(pieceText) + QStringLiteral(" whole: ") + fuzz::hex(wholeText));
    if (detector.utf8Size() >= 0)
        FUZZ_CHECK(detector.utf8Size() == wholeText.size(),
                   QStringLiteral("%1 announced, %2 decoded").arg(detector.utf8Size()).arg(wholeText.size()));
    return 0;
}
