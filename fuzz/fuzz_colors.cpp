// Colour values and the numeric fields beside them: a colour code survives the trip through a system
// colour value, and stepping a field never overflows or gives a value that is not a number.

#include "colors.h"
#include "fuzzsupport.h"

#include <cstring>

using namespace pelvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    QByteArray stepBytes;
    for (int i = 0; i < 8; ++i)
        stepBytes.append(char(input.takeByte()));
    qint64 step = 0;
    std::memcpy(&step, stepBytes.constData(), sizeof step);
    const QString text = QString::fromUtf8(input.rest());

    const quint32 value = szintHexabol(text);
    FUZZ_CHECK(value <= 0xFFFFFF, text);
    if (isColorCode(text)) {
        FUZZ_CHECK(szinKod(value) == text.toUpper(), szinKod(value) + QStringLiteral(" from ") + text);
        FUZZ_CHECK(szintHexabol(szinKod(value)) == value, text);
    }
    const QString attribute = colorAttributeValue(text);
    FUZZ_CHECK(attribute == text || attribute == u'#' + text, attribute);
    FUZZ_CHECK((attribute == text) == angolSzin(text), attribute);

    const QString grouped = ezredel(text);
    FUZZ_CHECK(QString(grouped).remove(u'.') == QString(text).remove(u'.'), grouped);

    const qint64 stepped = szovegSzam(text, step);
    FUZZ_CHECK(isIntegerText(QString::number(stepped)), QString::number(stepped));
    if (!isIntegerText(text) && !text.isEmpty()) FUZZ_CHECK(stepped == 0, text);
    return 0;
}
