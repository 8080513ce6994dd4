// The tag reader over any text: what it reports as recognised stands in the tag, every value read stands
// in its recognised text, and the spans and words it finds lie inside the text.

#include "fuzzsupport.h"
#include "tagreader.h"

using namespace pelvo;

namespace {

// The first input byte picks an entry by its remainder modulo the table's length: byte 8 gives 8 %
// 6 = 2, the A tag. Reordering or extending the table changes which tag a saved input exercises.
constexpr EditableTag Tags[] = {EditableTag::Font, EditableTag::Img,     EditableTag::A,
                                EditableTag::Hr,   EditableTag::Marquee, EditableTag::Body};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The order of the takes is the input format: tag byte, caret byte, then the text. An empty
    // input still runs, with Font, caret 0 and an empty text.
    fuzz::Input input(data, size);
    const EditableTag tag = Tags[input.takeByte() % std::size(Tags)];
    const quint8 caretByte = input.takeByte();
    const QString text = QString::fromUtf8(input.rest());

    const TagValues values = readTagValues(tag, text);
    // An attribute missing from the tag must still have its place in the list, so the sizes agree
    // for any text.
    FUZZ_CHECK(values.values.size() == attributeNames(tag).size(), text);
    for (const QString &recognised : values.recognised) {
        if (recognised == u"NOSHADE") continue; // listed whatever the tag holds
        FUZZ_CHECK(text.contains(recognised, Qt::CaseInsensitive),
                   recognised + QStringLiteral(" in ") + text);
    }
    for (const QString &value : values.values) {
        // An empty value has nothing to look up, and noshade is skipped like its name above.
        if (value.isEmpty() || value == u"noshade") continue;
        bool inRecognised = false;
        for (const QString &recognised : values.recognised)
            inRecognised = inRecognised || recognised.contains(value);
        FUZZ_CHECK(inRecognised, value + QStringLiteral(" in ") + text);
    }
    FUZZ_CHECK(tagMaradek(text, values.recognised, true).isEmpty(), text);
    const QString remainder = tagMaradek(text, values.recognised, false);
    FUZZ_CHECK(remainder.size() <= text.size(), remainder);

    // A caret may also stand after the last character, hence the + 1: with 3 characters and byte
    // 10 it is 10 % 4 = 2.
    const qsizetype caret = text.isEmpty() ? 0 : caretByte % (text.size() + 1);
    const auto [start, end] = wordAround(text, caret);
    FUZZ_CHECK(0 <= start && start <= caret && caret <= end && end <= text.size(),
               QStringLiteral("%1..%2 around %3").arg(start).arg(end).arg(caret));
    if (const std::optional<TagSpan> span = tagAt(text, start)) {
        FUZZ_CHECK(0 <= span->start && span->start < span->end && span->end <= text.size(),
                   QStringLiteral("%1..%2").arg(span->start).arg(span->end));
        FUZZ_CHECK(text.mid(span->start).startsWith(span->tagText), span->tagText);
        // The tag is read again as the kind its own word names, not the one the first byte chose.
        // The result is dropped: only a crash or a failed assertion inside would show.
        if (const std::optional<EditableTag> named = editableTag(text.mid(start, end - start)))
            readTagValues(*named, span->tagText);
    }
    const QString name = text.mid(start, end - start);
    if (!name.isEmpty() && isWholeTag(text, name))
        FUZZ_CHECK(text.startsWith(u'<') && text.endsWith(u'>'), text);
    return 0;
}
