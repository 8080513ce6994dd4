// The menu and tool bar layout file: whatever bytes are read, a layout accepted from them is one the
// program can use, and writing it gives a file read back as the same layout.

#include "barlayout.h"
#include "fuzzsupport.h"

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const BarLayoutVocabulary vocabulary{{QStringLiteral("aUjHtml"), QStringLiteral("aMegnyit"),
                                                 QStringLiteral("aMentes"), QStringLiteral("aKilep")},
                                                {reopenMenuTitle(), QStringLiteral("Dá&tumformák")}};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const BarLayoutReading reading = parseBarLayout(bytes, vocabulary);
    FUZZ_CHECK(reading.layout.has_value() == reading.problem.isEmpty(), reading.problem);
    if (!reading.layout) return 0;
    const BarLayout &layout = *reading.layout;
    FUZZ_CHECK(barLayoutProblem(layout, vocabulary).isEmpty(), barLayoutProblem(layout, vocabulary));
    const QByteArray written = serializeBarLayout(layout);
    const BarLayoutReading back = parseBarLayout(written, vocabulary);
    FUZZ_CHECK(back.layout && *back.layout == layout, back.problem + fuzz::hex(written));
    FUZZ_CHECK(serializeBarLayout(*back.layout) == written, fuzz::hex(written));
    return 0;
}
