// The hand-off message a running copy reads from any local process: whatever the bytes and however they
// are split, the reader never accepts more than one whole message, agrees with the one-shot decoder, and
// an accepted message is the one its request encodes to (so nothing in it was dropped or bent).

#include "fuzzsupport.h"
#include "instancemessage.h"

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const int step = 1 + input.takeByte() % 64;
    const QByteArray bytes = input.rest();

    const std::optional<HandoffRequest> decoded = decodeHandoff(bytes);
    if (decoded) {
        const std::optional<QByteArray> again = encodeHandoff(*decoded);
        FUZZ_CHECK(again && *again == bytes, fuzz::hex(bytes));
        for (const QString &file : decoded->files)
            FUZZ_CHECK(!file.isEmpty() && !file.contains(QChar(0)), fuzz::hex(bytes));
    }

    // Every byte is offered, also after the reader has decided: bytes after a message refuse it.
    HandoffReader reader;
    for (qsizetype at = 0; at < bytes.size(); at += step) {
        if (reader.state() == HandoffReader::State::NeedMore) {
            const qsizetype wanted = reader.wanted();
            FUZZ_CHECK(wanted > 0 && wanted <= handoffHeaderSize + handoffMaxPayload, fuzz::hex(bytes));
        }
        reader.feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(step, bytes.size() - at)));
    }
    // Complete exactly when all the bytes were one message; refused bytes never complete later.
    FUZZ_CHECK((reader.state() == HandoffReader::State::Complete) == bool(decoded), fuzz::hex(bytes));
    if (decoded) FUZZ_CHECK(reader.request() == *decoded, fuzz::hex(bytes));
    if (reader.state() == HandoffReader::State::Invalid)
        FUZZ_CHECK(reader.feed("x") == HandoffReader::State::Invalid, fuzz::hex(bytes));
    return 0;
}
