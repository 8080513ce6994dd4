// The page check over any text: it ends, prints nothing, and every message lies on a line of the text,
// in the order of the text.

#include "fuzzsupport.h"
#include "pagecheck.h"

#include <QDir>

using namespace pelvo;

namespace {

const char *const Encodings[] = {"UTF-8", "windows-1250", "iso-8859-2", "windows-1252"};

int lineCount(const QString &text)
{
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const QByteArray encoding = Encodings[input.takeByte() % std::size(Encodings)];
    const QString text = QString::fromUtf8(input.rest());

    const QList<CheckMessage> messages = checkPage({text, QDir::tempPath(), encoding});
    const int lines = lineCount(text);
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const CheckMessage &m = messages[i];
        FUZZ_CHECK(m.line >= 1 && m.line <= lines && m.column >= 1,
                   QStringLiteral("%1:%2 of %3 lines: %4").arg(m.line).arg(m.column).arg(lines).arg(m.text));
        FUZZ_CHECK(!m.text.isEmpty(), text);
        if (i > 0) {
            const CheckMessage &p = messages[i - 1];
            FUZZ_CHECK(p.line < m.line || (p.line == m.line && p.column <= m.column), m.text);
        }
    }
    return 0;
}
