#include "sms/gateway_protocol.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace {

const char kCodePage[] = "GBK";
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QByteArray Gbk(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    return encoder.encode(text);
}

} // namespace

std::optional<QString> FirstCharacterOutsideGbk(const QString& text)
{
    QStringEncoder whole(kCodePage);
    // The encoding runs when its result becomes bytes.
    [[maybe_unused]] const QByteArray encoded = whole.encode(text);
    if (!whole.hasError())
        return std::nullopt;
    // Only on the rare refusal: find the character, one code point at a time.
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        // An encoder given half a pair waits for the other half instead of failing.
        if (!pair && text.at(i).isSurrogate())
            return text.mid(i, 1);
        QStringEncoder one(kCodePage);
        [[maybe_unused]] const QByteArray bytes = one.encode(QStringView(text).mid(i, length));
        if (one.hasError())
            return text.mid(i, length);
        i += length;
    }
    return QString();
}

QString OutsideGbkMessage(const QString& field, const QString& character)
{
    // A lone surrogate has no form to show: its code is shown instead.
    const QString shown = character.size() == 1 && character.at(0).isSurrogate()
        ? QStringLiteral("U+%1").arg(character.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper()
        : character;
    return QStringLiteral("%1中有短信网关不能传送的字符[%2]，请修改后再发送短信！").arg(field, shown);
}

QByteArray GatewayValue(const QString& value)
{
    const QByteArray bytes = Gbk(value);
    QByteArray out;
    out.reserve(bytes.size());
    // GBK's second bytes are 0x40 and above, so these four bytes are always the characters themselves.
    for (const char c : bytes) {
        switch (c) {
        case '%': out += "%25"; break;
        case '&': out += "%26"; break;
        case '+': out += "%2B"; break;
        case '=': out += "%3D"; break;
        default: out += c; break;
        }
    }
    return out;
}

QByteArray BalanceLine(const QString& account, const QString& password)
{
    return "action=overage&userid=\"\"&account=" + GatewayValue(account) + "&password=" + GatewayValue(password)
        + "&" + kLineEnd;
}

QByteArray SendLine(const QString& account, const QString& password, const QStringList& mobiles,
                    const QString& content)
{
    return "action=send&userid=\"\"&account=" + GatewayValue(account) + "&password=" + GatewayValue(password)
        + "&mobile=" + GatewayValue(mobiles.join(QStringLiteral("\r\n"))) + "&content=" + GatewayValue(content)
        + "&" + kLineEnd;
}

GatewayAnswer ReadGatewayAnswer(const QByteArray& answer)
{
    GatewayAnswer read;
    QXmlStreamReader xml(answer);
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0)
                sawRoot = true;
            if (depth == 1 && (xml.name() == QLatin1String("message") || xml.name() == QLatin1String("overage"))) {
                const bool isMessage = xml.name() == QLatin1String("message");
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                (isMessage ? read.message : read.overage) = text.trimmed();
                continue; // readElementText stops on the end element
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    read.isXml = sawRoot && !xml.hasError();
    if (!read.isXml)
        read = GatewayAnswer();
    return read;
}
