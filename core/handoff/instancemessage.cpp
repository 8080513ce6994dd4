/*
 * Turns a hand-off request into the bytes of one message and back, and works out the socket name
 * by which two copies of the program find each other. Encoding and decoding apply the same limits
 * and the same rules for tokens and names. HandoffReader gathers a message from pieces, judges its
 * header as soon as that is whole, and leaves the payload to decodeHandoff. The identity functions
 * reduce the program files to three numbers, which handoffSocketName joins with the user id and a
 * hash of the data folder.
 */
#include "instancemessage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <array>

namespace pelvo {

static constexpr QByteArrayView magic("HPLV", 4);

namespace {

// The byte order is fixed here, whatever the host uses: 258 is written as 02 01.
void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Strict UTF-8: nullopt for malformed, overlong or surrogate sequences, so a name reads back the same.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error rather than something kept for a next
    // call. ConvertInitialBom keeps a leading byte order mark as a character; if it were dropped,
    // the comparison below would refuse a name that begins with one.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.toUtf8() != bytes) return std::nullopt;
    return text;
}

// Walks the payload; every read is checked against what is left.
class Cursor
{
public:
    explicit Cursor(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype left() const { return m_bytes.size() - m_pos; }
    std::optional<quint32> u32()
    {
        if (left() < 4) return std::nullopt;
        const quint32 v = qFromLittleEndian<quint32>(m_bytes.data() + m_pos);
        m_pos += 4;
        return v;
    }
    std::optional<quint16> u16()
    {
        if (left() < 2) return std::nullopt;
        const quint16 v = qFromLittleEndian<quint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        return v;
    }
    std::optional<QByteArrayView> take(quint64 n)
    {
        // Compared as unsigned 64-bit before narrowing, so a length of 0xFFFFFFFF cannot become
        // negative. Taking exactly what is left is allowed, and so is taking nothing. The part
        // returned is a view into the caller's bytes, not a copy.
        if (n > quint64(left())) return std::nullopt;
        const QByteArrayView part = m_bytes.sliced(m_pos, qsizetype(n));
        m_pos += qsizetype(n);
        return part;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Refuses control characters; an empty token passes, since a request may come without one.
bool acceptableToken(const QString &token)
{
    for (QChar c : token)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

// Line breaks and other control characters pass here, because a file name may hold them.
bool acceptableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QChar(0));
}

} // namespace

std::optional<QByteArray> encodeHandoff(const HandoffRequest &request)
{
    const QByteArray token = request.activationToken.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 2000 characters of three bytes each make 6000
    // and are refused. Checking first also keeps the cast to 16 bits below from cutting the
    // length.
    if (token.size() > handoffMaxToken || !acceptableToken(request.activationToken)) return std::nullopt;
    QByteArray payload;
    putU16(payload, quint16(token.size()));
    payload.append(token);
    putU32(payload, quint32(request.files.size()));
    for (const QString &file : request.files) {
        if (!acceptableName(file)) return std::nullopt;
        const QByteArray name = file.toUtf8();
        putU32(payload, quint32(name.size()));
        payload.append(name);
        // Checked after each name, so a long list stops growing as soon as it is over the limit.
        // Without files no check is needed: 2 + 4096 + 4 bytes is the most such a payload can
        // take.
        if (payload.size() > handoffMaxPayload) return std::nullopt;
    }
    QByteArray message;
    message.reserve(handoffHeaderSize + payload.size());
    message.append(magic.data(), magic.size());
    message.append(char(handoffVersion));
    putU32(message, quint32(payload.size()));
    message.append(payload);
    return message;
}

// The header alone: the payload length it announces, or -1 with the reason.
static qsizetype payloadLength(QByteArrayView header, QString *error)
{
    // Both callers pass exactly handoffHeaderSize bytes, which the fixed offsets rely on: four of
    // magic, the version at 4, the length at 5 to 8.
    if (header.first(magic.size()) != magic) {
        *error = QStringLiteral("not a hand-off message");
        return -1;
    }
    if (quint8(header.at(4)) != handoffVersion) {
        *error = QStringLiteral("unknown version %1").arg(quint8(header.at(4)));
        return -1;
    }
    const quint32 length = qFromLittleEndian<quint32>(header.data() + 5);
    // Tested while still unsigned, so no announced length can come out as the negative value that
    // means refusal.
    if (length > quint32(handoffMaxPayload)) {
        *error = QStringLiteral("payload of %1 bytes is over the limit").arg(length);
        return -1;
    }
    return qsizetype(length);
}

std::optional<HandoffRequest> decodeHandoff(QByteArrayView bytes, QString *error)
{
    QString why;
    const auto refuse = [&](const QString &reason) -> std::optional<HandoffRequest> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (bytes.size() < handoffHeaderSize) return refuse(QStringLiteral("short header"));
    const qsizetype length = payloadLength(bytes.first(handoffHeaderSize), &why);
    if (length < 0) return refuse(why);
    // The size must match exactly: a header announcing 10 bytes needs a message of 19.
    if (bytes.size() != handoffHeaderSize + length)
        return refuse(bytes.size() < handoffHeaderSize + length ? QStringLiteral("truncated payload")
                                                                : QStringLiteral("bytes after the message"));
    Cursor in(bytes.sliced(handoffHeaderSize));
    HandoffRequest request;
    const std::optional<quint16> tokenLength = in.u16();
    if (!tokenLength || *tokenLength > handoffMaxToken) return refuse(QStringLiteral("bad token length"));
    const std::optional<QByteArrayView> tokenBytes = in.take(*tokenLength);
    if (!tokenBytes) return refuse(QStringLiteral("truncated token"));
    const std::optional<QString> token = strictUtf8(*tokenBytes);
    if (!token || !acceptableToken(*token)) return refuse(QStringLiteral("bad token"));
    request.activationToken = *token;
    const std::optional<quint32> count = in.u32();
    if (!count) return refuse(QStringLiteral("no file count"));
    // Each name takes at least five bytes: a count beyond that is a lie, refused before any allocation.
    if (*count > quint64(in.left()) / 5) return refuse(QStringLiteral("file count beyond the payload"));
    // The check above bounds this reservation: even a payload of 1 MiB cannot announce more than
    // 209715 names.
    request.files.reserve(qsizetype(*count));
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<quint32> nameLength = in.u32();
        // A missing length and a length beyond the remaining bytes both end as no name bytes, so
        // one test covers them.
        const std::optional<QByteArrayView> nameBytes = nameLength ? in.take(*nameLength) : std::nullopt;
        if (!nameBytes) return refuse(QStringLiteral("truncated file name"));
        const std::optional<QString> name = strictUtf8(*nameBytes);
        if (!name || !acceptableName(*name)) return refuse(QStringLiteral("bad file name"));
        request.files << *name;
    }
    if (in.left() != 0) return refuse(QStringLiteral("bytes after the file names"));
    return request;
}

// The request is left as it was, so after a refusal that follows completion it still holds the
// decoded names; it counts only while the state is Complete.
HandoffReader::State HandoffReader::fail(const QString &why)
{
    m_error = why;
    m_bytes.clear();
    return m_state = State::Invalid;
}

// Until the header is in, only the header is asked for: 9 at first, 6 after three bytes, then the
// whole payload length. A caller that reads no more than this never takes bytes from beyond the
// message.
qsizetype HandoffReader::wanted() const
{
    if (m_state != State::NeedMore) return 0;
    return (m_total < 0 ? handoffHeaderSize : m_total) - m_bytes.size();
}

HandoffReader::State HandoffReader::feed(QByteArrayView bytes)
{
    // Once complete, an empty feed changes nothing, but one further byte makes the message
    // invalid. Invalid is final.
    if (m_state != State::NeedMore) {
        if (m_state == State::Complete && !bytes.isEmpty())
            return fail(QStringLiteral("bytes after the message"));
        return m_state;
    }
    while (!bytes.isEmpty()) {
        // The step stops at the header's end, so the announced length is judged before any payload
        // byte is stored.
        const qsizetype step = qMin(bytes.size(), wanted());
        if (step == 0) return fail(QStringLiteral("bytes after the message"));
        m_bytes.append(bytes.first(step));
        bytes = bytes.sliced(step);
        if (m_total < 0 && m_bytes.size() == handoffHeaderSize) {
            QString why;
            const qsizetype length = payloadLength(m_bytes, &why);
            if (length < 0) return fail(why);
            m_total = handoffHeaderSize + length;
        }
        // Must follow the header step in the same pass: an announced length of 0 makes the total
        // 9, already reached, and decodeHandoff then refuses the message for its missing token
        // length.
        if (m_total >= 0 && m_bytes.size() == m_total) {
            QString why;
            std::optional<HandoffRequest> request = decodeHandoff(m_bytes, &why);
            if (!request) return fail(why);
            m_request = std::move(*request);
            m_bytes.clear();
            m_state = State::Complete;
            if (!bytes.isEmpty()) return fail(QStringLiteral("bytes after the message"));
            return m_state;
        }
    }
    return m_state;
}

static const std::array<quint32, 256> &crcTable()
{
    // Built on the first call and shared afterwards. Each entry is the register after eight shifts
    // of its index: 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Feeding two parts in turn gives the same register as feeding them joined, and empty bytes leave
// it unchanged; the head and tail spans, and the file after file reading, depend on that.
quint32 crc32Register(QByteArrayView bytes, quint32 crc)
{
    const std::array<quint32, 256> &table = crcTable();
    for (char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
    return crc;
}

ProgramIdentity programIdentity(quint64 fileSize, QByteArrayView head, QByteArrayView tail)
{
    ProgramIdentity id;
    // Only the low 32 bits of the size count, so it wraps at 4 GiB.
    id.size = quint32(fileSize);
    // The cast to unsigned matters where char is signed: a byte 0xFF has to add 255, not take away
    // 1.
    for (QByteArrayView part : {head, tail})
        for (char b : part)
            id.sum += quint8(b);
    id.crc = crc32Register(tail, crc32Register(head));
    return id;
}

// The bytes the identity covers: the first and the last identitySpan bytes (without overlap).
static bool readIdentitySpans(const QString &path, qint64 *size, QByteArray *head, QByteArray *tail)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *size = file.size();
    *head = file.read(qMin<qint64>(*size, identitySpan));
    // The tail is cut from what lies behind the head. A file of 100 KiB gives 64 and 36 KiB and is
    // covered whole; one of 200 KiB gives 64 and 64, leaving the middle 72 KiB unread.
    const qint64 tailLength = qMin<qint64>(*size - head->size(), identitySpan);
    tail->clear();
    if (tailLength > 0 && file.seek(*size - tailLength)) *tail = file.read(tailLength);
    // A failed seek or a short read shows up here as a wrong length. An empty file passes with
    // both parts empty.
    return head->size() == qMin<qint64>(*size, identitySpan) && tail->size() == qMax<qint64>(tailLength, 0);
}

std::optional<ProgramIdentity> readProgramIdentity(const QString &executable)
{
    return readProgramIdentity(QStringList{executable});
}

std::optional<ProgramIdentity> readProgramIdentity(const QStringList &files)
{
    ProgramIdentity id;
    quint32 crc = 0xFFFFFFFFu;
    // The order of the files matters to the CRC, though not to the size or the sum, so both copies
    // must list them alike. One unreadable file leaves no identity at all.
    for (const QString &path : files) {
        qint64 size = 0;
        QByteArray head, tail;
        if (!readIdentitySpans(path, &size, &head, &tail)) return std::nullopt;
        id.size += quint32(size);
        for (const QByteArray &part : {head, tail})
            for (char b : part)
                id.sum += quint8(b);
        crc = crc32Register(tail, crc32Register(head, crc));
    }
    id.crc = crc;
    return id;
}

QString handoffSocketName(const ProgramIdentity &identity, uint userId, const QString &canonicalDataFolder)
{
    // 64 bits of the hash keep the name well inside a socket path's 108 bytes.
    const QByteArray folder =
        QCryptographicHash::hash(QFile::encodeName(canonicalDataFolder), QCryptographicHash::Sha256)
            .first(8)
            .toHex();
    // Fixed widths keep the three numbers from running into each other: a size of 4096 is written
    // 00001000. The whole name is at most 63 characters, with a user id of ten digits.
    return QStringLiteral("html-pelvo-%1%2%3-%4-%5")
        .arg(identity.size, 8, 16, QLatin1Char('0'))
        .arg(identity.sum, 8, 16, QLatin1Char('0'))
        .arg(identity.crc, 8, 16, QLatin1Char('0'))
        .arg(userId)
        .arg(QLatin1String(folder));
}

QString argumentFromWorkingFolder(const QString &argument, const QString &workingFolder)
{
    if (argument.isEmpty() || QDir::isAbsolutePath(argument) || workingFolder.isEmpty()) return argument;
    // With the working folder /home/u, "../a.html" becomes /home/a.html, and is used only if
    // something exists there.
    const QString there = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
    return QFileInfo::exists(there) ? there : argument;
}

} // namespace pelvo
