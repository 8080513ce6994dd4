// The table file: a table read from any file is saved and read again as the same table.

#include "fuzzsupport.h"
#include "tablefile.h"

using namespace pelvo;

namespace {

QString describe(const TableProperties &p)
{
    return tableSettingsLine(p) + QStringLiteral(" image %1").arg(p.backgroundIsImage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QStringLiteral("/tmp/fuzz.tbl");
    TableModel first;
    const TableReadResult read = readTableBytes(bytes, path, first);
    FUZZ_CHECK(read.status != TableReadResult::Status::ReadError, read.message);
    if (read.status == TableReadResult::Status::NoMarker) return 0;

    const QByteArray saved = tableFileBytes(first);
    TableModel second;
    const TableReadResult again = readTableBytes(saved, path, second);
    FUZZ_CHECK(again.status == read.status, QString::number(int(again.status)));
    FUZZ_CHECK(second.properties() == first.properties(),
               describe(second.properties()) + QStringLiteral("\n  first: ") + describe(first.properties()));
    FUZZ_CHECK(second.columnCount() == first.columnCount() && second.rowCount() == first.rowCount(),
               QStringLiteral("%1 x %2").arg(second.columnCount()).arg(second.rowCount()));
    for (int column = 0; column < first.columnCount(); ++column) {
        for (int row = 0; row < first.rowCount(); ++row) {
            FUZZ_CHECK(second.text(column, row) == first.text(column, row), first.text(column, row));
            FUZZ_CHECK(second.format(column, row) == first.format(column, row), first.format(column, row));
        }
    }
    // Saving is stable: the second file is the first.
    FUZZ_CHECK(tableFileBytes(second) == saved, fuzz::hex(saved));
    return 0;
}
