#pragma once
// What every fuzz target shares: the failure report, and a reader that splits one input into the few
// values a target needs. A target is one LLVMFuzzerTestOneInput; libFuzzer drives it in the fuzzing
// build, replay.cpp drives it over the committed corpus and saved inputs in the normal build.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The input being replayed, named in a failure report (empty under libFuzzer, which saves the input).
inline QByteArray &currentInputName()
{
    static QByteArray name;
    return name;
}

[[noreturn]] inline void fail(const char *file, int line, const char *condition, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n  input: %s\n", file, line, condition,
                 detail.toUtf8().constData(), currentInputName().constData());
    std::abort();
}

// Splits the fuzzer's bytes: single choice bytes from the front, the rest as data.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size))
    {
    }
    // The next byte, 0 when none is left.
    quint8 takeByte()
    {
        if (m_pos >= m_bytes.size()) return 0;
        return quint8(m_bytes.at(m_pos++));
    }
    // The bytes up to the next `separator` (dropped), or all that is left.
    QByteArray takeUntil(char separator)
    {
        const qsizetype end = m_bytes.indexOf(separator, m_pos);
        const qsizetype stop = end < 0 ? m_bytes.size() : end;
        const QByteArray part = m_bytes.mid(m_pos, stop - m_pos);
        m_pos = end < 0 ? m_bytes.size() : end + 1;
        return part;
    }
    QByteArray rest()
    {
        const QByteArray part = m_bytes.mid(m_pos);
        m_pos = m_bytes.size();
        return part;
    }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// Printable form of bytes for a report.
inline QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(200).toHex(' '));
}

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition)) fuzz::fail(__FILE__, __LINE__, #condition, (detail));                              \
    } while (false)
