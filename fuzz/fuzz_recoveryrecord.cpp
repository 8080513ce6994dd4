// The recovery record: whatever a record file holds, reading it never fails badly, and a record read from
// it is written and read back unchanged.

#include "fuzzsupport.h"
#include "recoveryfile.h"

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RecoveryRecord> record = parseRecoveryRecord(bytes);
    if (!record) return 0;
    FUZZ_CHECK(record->kind == RecoveryKind::Table || !record->name.isEmpty(), fuzz::hex(bytes));
    const QByteArray written = recoveryRecordBytes(*record);
    const std::optional<RecoveryRecord> back = parseRecoveryRecord(written);
    FUZZ_CHECK(back && *back == *record, fuzz::hex(written));
    FUZZ_CHECK(recoveryRecordBytes(*back) == written, fuzz::hex(written));
    return 0;
}
