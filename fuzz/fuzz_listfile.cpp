// The list files: the lines read from any bytes are written and read back as the same lines.

#include "fuzzsupport.h"
#include "listfile.h"

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = listFileLines(bytes);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), line);
    const QByteArray written = listFileBytes(lines);
    const QStringList back = listFileLines(written);
    FUZZ_CHECK(back == lines, fuzz::hex(written));
    // Writing is stable: the second file is the first.
    FUZZ_CHECK(listFileBytes(back) == written, fuzz::hex(written));
    return 0;
}
