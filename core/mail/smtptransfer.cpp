// The sending module: the one place that links libcurl, which with its own libraries would otherwise be
// loaded by every start of the program. smtpclient.cpp loads this module on the first mail.
#include "smtpclient.h"

#include <QtGlobal>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace pelvo {

namespace {

// The state of one transfer, which libcurl hands to readMessage() as its user pointer. It owns
// neither the message nor the flag, so both must outlive curl_easy_perform(); `cancelled` may be
// null.
struct Upload
{
    const QByteArray *data;
    qsizetype offset = 0;
    const std::atomic<bool> *cancelled;
};

// Gives libcurl the next part of the message and moves `offset` past it. With 100 bytes left and
// room for 64, the calls return 64, then 36, then 0, which means the end of the data.
size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<Upload *>(user);
    // Returning 0 here would look like a finished message; the abort code makes the transfer fail
    // instead.
    if (upload->cancelled && upload->cancelled->load()) return CURL_READFUNC_ABORT;
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = qMin(room, upload->data->size() - upload->offset);
    memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

// A result other than 0 makes libcurl stop. It is also called while connecting or waiting for a
// reply, when readMessage() is not, so cancelling works in those phases too.
int checkCancelled(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *cancelled = static_cast<const std::atomic<bool> *>(user);
    return cancelled && cancelled->load() ? 1 : 0;
}

// An address goes between angle brackets into an SMTP command: nothing in it may end the command.
bool fitsCommand(const QString &address)
{
    if (address.isEmpty()) return false;
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    return true;
}

// Refuses unusable input before any connection is made, then sets up one libcurl handle and blocks
// until the transfer ends. Each early return fills only `ok` and `error`, leaving `moduleMissing`
// false.
SmtpResult transfer(const SmtpRequest &request, const std::atomic<bool> *cancelled)
{
    static std::once_flag initialised;
    // Global set-up must happen once before any handle is made; call_once also holds back a second
    // thread until the first has finished it.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (!request.server.isValid()) return {false, QStringLiteral("no mail server")};
    if (!fitsCommand(request.from) || !fitsCommand(request.to))
        return {false, QStringLiteral("invalid address")};

    // The smart pointers free the handle and the recipient list on every way out.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {false, QStringLiteral("libcurl could not start")};
    CURL *c = curl.get();

    const QString host = request.server.host.contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + request.server.host + QLatin1Char(']')
                             : request.server.host;
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(request.server.port).toUtf8();
    const QByteArray from = '<' + request.from.toUtf8() + '>';
    const QByteArray to = '<' + request.to.toUtf8() + '>';
    // libcurl keeps only a pointer to this list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, to.constData()), curl_slist_free_all);
    Upload upload{&request.message, 0, cancelled};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // curl_easy_setopt() takes variable arguments and cannot convert them, hence the explicit long
    // and curl_off_t types here and below.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.message.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeoutSeconds));
    // This limit covers the whole operation, connecting included: with 10 and 30 seconds, a
    // connection that took 8 leaves 22 for the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(request.transferTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L); // runs on a worker thread
    // Progress calls are off by default; without this line checkCancelled() would not run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, checkCancelled);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, cancelled);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK) return {true, {}};
    // The buffer starts zeroed, so an empty text means libcurl wrote no details, and the general
    // description of the code is used. A cancelled transfer comes back this way too, as a failure.
    const QString detail = QString::fromUtf8(errorText);
    return {false, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail};
}

} // namespace

} // namespace pelvo

// The module's one entry, looked up by name: plain pointers, so no C++ type is part of the name.
extern "C" Q_DECL_EXPORT void pelvoSendSmtpMail(const pelvo::SmtpRequest *request,
                                                const std::atomic<bool> *cancelled, pelvo::SmtpResult *result)
{
    *result = pelvo::transfer(*request, cancelled);
}
