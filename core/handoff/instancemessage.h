#pragma once
// What a later start of the program hands to the running copy over the local socket, and how the two
// recognise each other.
//
// A request is one message per connection:
//   "HPLV", version byte (1), payload length (uint32 little-endian, at most handoffMaxPayload), payload.
//   payload: activation token (uint16 length + UTF-8), file count (uint32), then each file name as
//   uint32 length + UTF-8. Every byte of the payload is used; anything else is refused.
// The running copy answers a well-formed request with "HPOK" and the version byte; the later start then
// commits with "HPGO" and the version byte, and only a committed request is acted on. A later start that
// gave up before its commit (it was ended while the running copy was busy) leaves nothing behind.
// Both ends are always the same build (the socket's name holds the program identity), so a change here
// needs no version of its own.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelvo {

inline constexpr quint8 handoffVersion = 1;
inline constexpr qsizetype handoffHeaderSize = 9;
inline constexpr qsizetype handoffMaxPayload = 1 << 20;
inline constexpr qsizetype handoffMaxToken = 4096;
inline constexpr QByteArrayView handoffReply = QByteArrayView("HPOK\x01", 5);
inline constexpr QByteArrayView handoffCommit = QByteArrayView("HPGO\x01", 5);

struct HandoffRequest
{
    // What the desktop gave the later start to let the running copy take the focus (may be empty).
    QString activationToken;
    // The file arguments, in command-line order.
    QStringList files;

    bool operator==(const HandoffRequest &) const = default;
};

// The message bytes; nullopt when the request does not fit the size limits or holds a NUL or an empty name.
std::optional<QByteArray> encodeHandoff(const HandoffRequest &request);

// The request of one whole message; nullopt (with the reason) for anything that is not exactly one.
std::optional<HandoffRequest> decodeHandoff(QByteArrayView bytes, QString *error = nullptr);

// Takes a message as it trickles in, refusing an impossible header before its payload arrives.
class HandoffReader
{
public:
    enum class State
    {
        NeedMore,
        Complete,
        Invalid
    };

    State feed(QByteArrayView bytes);
    State state() const { return m_state; }
    // How many more bytes the message can take; 0 once it is complete or refused.
    qsizetype wanted() const;
    const HandoffRequest &request() const { return m_request; }
    const QString &error() const { return m_error; }

private:
    State fail(const QString &why);

    QByteArray m_bytes;
    qsizetype m_total = -1; // header + payload, known once the header is in
    State m_state = State::NeedMore;
    HandoffRequest m_request;
    QString m_error;
};

// The executable's identity: its size, and the wrap-around byte sum and CRC-32 (reflected, register
// started at all ones, no final inversion) of its first and last 64 KiB (the whole file when smaller).
// The head holds the ELF headers and the linker's build id, which differs between any two builds, so
// two copies agree only when they run the same program; the tail catches bytes appended to a copy.
struct ProgramIdentity
{
    quint32 size = 0;
    quint32 sum = 0;
    quint32 crc = 0;

    bool operator==(const ProgramIdentity &) const = default;
};

inline constexpr qsizetype identitySpan = 64 * 1024;

// `head` and `tail` are the file's first and last identitySpan bytes (or the whole file in `head`).
ProgramIdentity programIdentity(quint64 fileSize, QByteArrayView head, QByteArrayView tail);
// Reads the file; nullopt when it cannot be read. Needs no QCoreApplication.
std::optional<ProgramIdentity> readProgramIdentity(const QString &executable);
// The identity of a program made of several files: sizes added, sum and CRC carried on from file to file.
std::optional<ProgramIdentity> readProgramIdentity(const QStringList &files);

// CRC-32 as above: `crc` carries the register between calls, starting at 0xFFFFFFFF.
quint32 crc32Register(QByteArrayView bytes, quint32 crc = 0xFFFFFFFFu);

// The socket's file name inside the runtime folder: the identity, the user id and a hash of the data
// folder's canonical path, so each data folder has a running copy of its own.
QString handoffSocketName(const ProgramIdentity &identity, uint userId, const QString &canonicalDataFolder);

// A command-line file name as the user meant it: a relative name that names something in the working
// folder becomes that absolute path; anything else stays as it is, for the program folder's rule.
QString argumentFromWorkingFolder(const QString &argument, const QString &workingFolder);

} // namespace pelvo
