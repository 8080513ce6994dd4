// Decoding and encoding back. A file read in the format detected for it saves back to the same bytes;
// a text the editor holds either saves in a character set and reads back as the same text, or is
// refused naming the first character the set cannot hold.

#include "fuzzsupport.h"
#include "textcodec.h"

#include <QList>
#include <QStringDecoder>

using namespace pelvo;

namespace {

constexpr const char *Sets[] = {"windows-1250", "iso-8859-1", "iso-8859-2", "windows-1252",
                                "koi8-r",       "shift_jis",  "euc-jp",     "iso-2022-jp",
                                "big5",         "gb18030",    "euc-kr",     "gbk"};

// UTF-8 as a text, keeping a U+FEFF at its start (QString::fromUtf8 drops it).
QString asText(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

void fileSavesBack(const QByteArray &bytes)
{
    const TextFormat format = detectFormat(bytes);
    const QByteArray utf8 = decodeToUtf8(bytes, format);
    FUZZ_CHECK(asText(utf8).toUtf8() == utf8, fuzz::hex(utf8)); // the editor takes only UTF-8
    QByteArray saved;
    char32_t bad = 0;
    qsizetype offset = -1;
    const bool ok = encodeFromUtf8(utf8, format, &saved, &bad, &offset);
    FUZZ_CHECK(ok, QStringLiteral("%1 refuses U+%2 at %3")
                       .arg(QString::fromLatin1(format.encoding))
                       .arg(uint(bad), 4, 16, QLatin1Char('0'))
                       .arg(offset));
    FUZZ_CHECK(saved == bytes, QString::fromLatin1(format.encoding) + u' ' + fuzz::hex(saved));
}

void textSavesOrIsRefused(const char *set, const QByteArray &typed)
{
    // The editor's text is valid UTF-8; a U+FEFF at its start is a character like any other.
    const QByteArray utf8 = asText(typed).toUtf8();
    TextFormat format;
    format.encoding = set;
    QByteArray saved = "untouched";
    char32_t bad = 0;
    qsizetype offset = -1;
    if (encodeFromUtf8(utf8, format, &saved, &bad, &offset)) {
        // Nothing was dropped or replaced on the way.
        const QByteArray back = decodeToUtf8(saved, format);
        FUZZ_CHECK(back == utf8, QString::fromLatin1(set) + QStringLiteral(" saved ") + fuzz::hex(saved) +
                                     QStringLiteral(" reads back ") + fuzz::hex(back) +
                                     QStringLiteral(" typed ") + fuzz::hex(utf8));
        return;
    }
    FUZZ_CHECK(saved == "untouched", fuzz::hex(saved));
    FUZZ_CHECK(offset >= 0 && offset < utf8.size(), QString::number(offset));
    // The character named is the one at the offset, it cannot be saved alone, and the text before it can.
    const QString from = asText(QByteArrayView(utf8).sliced(offset));
    const char32_t there = from.isEmpty() ? 0 : from.toUcs4().value(0);
    FUZZ_CHECK(there == bad,
               QStringLiteral("U+%1 named, U+%2 there").arg(uint(bad), 0, 16).arg(uint(there), 0, 16));
    QByteArray alone;
    FUZZ_CHECK(!encodeFromUtf8(QStringView(QChar::fromUcs4(bad)).toUtf8(), format, &alone),
               QString::fromLatin1(set) + QStringLiteral(" holds U+%1").arg(uint(bad), 0, 16));
    QByteArray before;
    FUZZ_CHECK(encodeFromUtf8(utf8.left(offset), format, &before),
               QString::fromLatin1(set) +
                   QStringLiteral(" refuses the text before U+%1").arg(uint(bad), 0, 16));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const quint8 mode = input.takeByte();
    if (mode < 0x80)
        fileSavesBack(input.rest());
    else
        textSavesOrIsRefused(Sets[(mode - 0x80) % std::size(Sets)], input.rest());
    return 0;
}
