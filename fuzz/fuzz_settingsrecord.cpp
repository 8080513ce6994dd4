// The settings record: whatever a record file holds, the record read from it is written and read back
// unchanged.

#include "fuzzsupport.h"
#include "settingsrecord.h"

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<SettingsRecord> record = SettingsRecord::fromBytes(bytes);
    FUZZ_CHECK(record.has_value() == (bytes.size() >= SettingsRecord::Size), fuzz::hex(bytes.left(16)));
    if (!record) return 0;
    const QByteArray written = record->toBytes();
    FUZZ_CHECK(written.size() == SettingsRecord::Size, QString::number(written.size()));
    const std::optional<SettingsRecord> back = SettingsRecord::fromBytes(written);
    FUZZ_CHECK(back && *back == *record, fuzz::hex(written));
    FUZZ_CHECK(back->toBytes() == written, fuzz::hex(written));
    return 0;
}
