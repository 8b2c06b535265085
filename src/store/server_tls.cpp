/*
 * Converts between the written TLS setting and its enum value through one shared table, and picks
 * the operator's message for a refused connection by searching the client library's error text for
 * fixed phrases.
 */
#include "store/server_tls.h"

namespace {

// A mode without a row here can't be chosen by name, and ServerTlsName would report it as
// "prefer".
constexpr struct {
    ServerTls tls;
    const char* name;
} kNames[]
    = { { ServerTls::Prefer, "prefer" }, { ServerTls::Require, "require" }, { ServerTls::VerifyFull, "verify-full" } };

} // namespace

std::optional<ServerTls> ServerTlsNamed(const QString& name)
{
    if (name.isEmpty())
        return ServerTls::Prefer;
    // Blanks are not trimmed: "Require" matches the second row, but "require " matches none and
    // ends in nullopt.
    for (const auto& known : kNames)
        if (name.compare(QLatin1StringView(known.name), Qt::CaseInsensitive) == 0)
            return known.tls;
    return std::nullopt;
}

const char* ServerTlsName(ServerTls tls)
{
    for (const auto& known : kNames)
        if (known.tls == tls)
            return known.name;
    return kNames[0].name;
}

// The client library's messages are in English and have kept these words
// across its versions; whatever else it says is shown as it is.
QString TlsRefusal(ServerTls tls, const QString& host, const QString& engineText)
{
    // These searches are case-sensitive and the first phrase found decides, so their order matters
    // if a text holds two.
    if (engineText.contains(QLatin1StringView("does not support SSL")))
        return QStringLiteral(
            "服务器不提供加密连接（TLS），而设置 ServerTls=%1 要求加密（否则密码和数据以明文经过网络）。")
            .arg(QLatin1StringView(ServerTlsName(tls)));
    if (engineText.contains(QLatin1StringView("root certificate file")))
        return QStringLiteral("设置 ServerCa 所指的文件不是证书机构的证书（PEM 格式）。");
    if (engineText.contains(QLatin1StringView("certificate verify failed")))
        return QStringLiteral("服务器的证书没有通过检查（不是设置 ServerCa 所指的证书机构签发的，或已过期）："
                              "连上的可能不是本店的服务器，而是冒充它的。");
    if (engineText.contains(QLatin1StringView("does not match host name")))
        return QStringLiteral(
            "服务器的证书不是给主机“%1”（设置 ServerHost）的：连上的可能不是本店的服务器，而是冒充它的。")
            .arg(host);
    return {};
}
