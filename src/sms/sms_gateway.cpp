#include "sms/sms_gateway.h"

#include "store/secret_text.h"

#include <curl/curl.h>

#include <memory>

namespace {

// An answer larger than this is no gateway's: the transfer stops.
constexpr qsizetype kLargestAnswer = 1 << 20;

const char* const kHeaders[] = {
    "Content-Type: application/x-www-form-urlencoded",
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
    "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7",
    "Connection: keep-alive",
    "Expect:", // no "100-continue" wait
};
const char kUserAgent[] = "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1";

// libcurl may call this several times for one answer. Returning anything but length makes it stop,
// which FailureOf reports with its default text. The size is checked before the append, so the
// answer never grows past the limit, counted in unpacked bytes.
size_t CollectAnswer(char* data, size_t size, size_t count, void* answer)
{
    auto* bytes = static_cast<QByteArray*>(answer);
    const size_t length = size * count;
    if (bytes->size() + qsizetype(length) > kLargestAnswer)
        return 0; // ends the transfer with a write error
    bytes->append(data, qsizetype(length));
    return length;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Asked by the transfer several times a second, also while the gateway is silent.
int BreakOffWhenTold(void* breakOff, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic_bool*>(breakOff)->load() ? 1 : 0;
}

// The static runs curl_global_init once, on the first call; a failure is kept as well, so later
// calls do not try again.
bool CurlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

QString FailureOf(CURLcode code, long status, const GatewayTimeouts& timeouts)
{
    switch (code) {
    case CURLE_OK:
        return status >= 400 ? QStringLiteral("短信网关出错（HTTP %1）").arg(status) : QString();
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("短信网关在%1秒内没有应答").arg((timeouts.totalMs + 999) / 1000);
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("短信发送已中止");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("短信网关的证书无法验证");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("短信网关地址不正确");
    default:
        return QStringLiteral("无法连接短信网关");
    }
}

} // namespace

GatewayReply PostToSmsGateway(const QString& url, QByteArray& line, const GatewayTimeouts& timeouts,
                              const std::atomic_bool* breakOff)
{
    GatewayReply reply;
    const std::unique_ptr<CURL, CurlDeleter> curl(CurlReady() ? curl_easy_init() : nullptr);
    if (!curl) {
        WipeBytes(line);
        reply.answer = QByteArrayLiteral("error");
        reply.failure = QStringLiteral("无法连接短信网关");
        return reply;
    }
    curl_slist* list = nullptr;
    for (const char* header : kHeaders)
        list = curl_slist_append(list, header);
    const std::unique_ptr<curl_slist, CurlDeleter> headers(list);
    const QByteArray address = url.trimmed().toUtf8();
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, line.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(line.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip"); // sends the header, unpacks the answer
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connectMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(timeouts.totalMs));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.answer);
    if (breakOff) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, BreakOffWhenTold);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool*>(breakOff));
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    WipeBytes(line);
    reply.failure = FailureOf(code, status, timeouts);
    if (!reply.failure.isEmpty())
        reply.answer = QByteArrayLiteral("error");
    return reply;
}
