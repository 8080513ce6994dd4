// The table file: a table read from any file is saved and read again as the same table, and whatever the
// boxes of its settings hold (here: the texts its cells were read with) comes back from a saved file.

#include "fuzzsupport.h"
#include "tablefile.h"

using namespace pelvo;

namespace {

QString describe(const TableProperties &p)
{
    return tableSettingsLine(p) + QStringLiteral(" image %1").arg(p.backgroundIsImage);
}

TableProperties savedAndRead(const TableProperties &properties)
{
    TableModel model;
    model.setProperties(properties);
    TableModel read;
    readTableBytes(tableFileBytes(model), QStringLiteral("/tmp/fuzz.tbl"), read);
    return read.properties();
}

// The boxes come back as they were; all but the picture's name may come back in other letter case, and
// an empty count box reads as 1.
void boxesComeBack(const TableModel &table)
{
    QStringList values;
    for (int column = 0; column < table.columnCount(); ++column)
        for (int row = 0; row < table.rowCount(); ++row)
            values << table.text(column, row) << table.format(column, row);
    if (values.isEmpty()) return;
    auto take = [&values, i = 0]() mutable { return values.at(i++ % values.size()); };
    TableProperties p;
    QString TableProperties::*const boxes[] = {&TableProperties::width,       &TableProperties::height,
                                               &TableProperties::cellPadding, &TableProperties::cellSpacing,
                                               &TableProperties::border,      &TableProperties::borderColor};
    for (QString TableProperties::*box : boxes)
        p.*box = take();
    p.rows = take();
    p.columns = take();
    if (p.rows.isEmpty()) p.rows = QStringLiteral("1");
    if (p.columns.isEmpty()) p.columns = QStringLiteral("1");
    p.widthPercent = p.width.size() % 2;
    p.heightPercent = p.height.size() % 2;
    p.backgroundImage = take();
    p.backgroundIsImage = !p.backgroundImage.isEmpty();
    const TableProperties back = savedAndRead(p);
    for (QString TableProperties::*box : boxes)
        FUZZ_CHECK((back.*box).compare(p.*box, Qt::CaseInsensitive) == 0,
                   back.*box + QStringLiteral(" for ") + p.*box);
    FUZZ_CHECK(back.rows.compare(p.rows, Qt::CaseInsensitive) == 0,
               back.rows + QStringLiteral(" for ") + p.rows);
    FUZZ_CHECK(back.columns.compare(p.columns, Qt::CaseInsensitive) == 0,
               back.columns + QStringLiteral(" for ") + p.columns);
    FUZZ_CHECK(back.widthPercent == p.widthPercent && back.heightPercent == p.heightPercent, describe(back));
    FUZZ_CHECK(back.backgroundImage == p.backgroundImage,
               back.backgroundImage + QStringLiteral(" for ") + p.backgroundImage);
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
    boxesComeBack(first);
    return 0;
}
