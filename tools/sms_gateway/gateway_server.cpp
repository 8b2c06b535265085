/*
 * Emulates an SMS gateway over http or https on the loopback address. useTls has to come before
 * listen, which picks the kind of server from tls_. accept gives each socket a buffer in
 * received_; read collects bytes there until head and body are complete and passes both to answer,
 * which decodes the form, records it and chooses the reply by path. Protocol replies come from
 * accounts_ and go out as GBK. The work is driven by Qt signals, so it needs a running event loop.
 */
#include "gateway_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

// A request larger than this (10,000 numbers are some 130 kB) is no client's.
constexpr qsizetype kLargestRequest = 8 << 20;

// How late "/slow" answers: a gateway far away, whose requests a test can stop between.
constexpr int kSlowAnswerMs = 100;

// GBK is not one of Qt's built-in encodings, so the Qt build has to bring support for it, for
// instance through ICU.
QByteArray Gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// The encoding named in the XML declaration has to agree with the bytes Gbk produces. The message
// is escaped, as a "<" or "&" in it would break the XML.
QByteArray XmlAnswer(const GatewayAccounts::Answer& answer)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<returnsms><message>")
        + answer.message.toHtmlEscaped() + QStringLiteral("</message>");
    if (!answer.overage.isEmpty())
        xml += QStringLiteral("<overage>") + answer.overage + QStringLiteral("</overage>");
    return Gbk(xml + QStringLiteral("</returnsms>\r\n"));
}

// The body must already be encoded, because Content-Length counts bytes: two Chinese characters in
// GBK are 4.
QByteArray Response(int status, const char* reason, const QByteArray& contentType, const QByteArray& body)
{
    return "HTTP/1.0 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

GatewayServer::GatewayServer(GatewayAccounts accounts, const QString& recordPath, bool quiet)
    : accounts_(std::move(accounts)), record_(recordPath), quiet_(quiet)
{
    // Append keeps the lines of earlier runs; Unbuffered passes each line on at once, so it can be
    // read while the server runs. Without an open file, record does nothing.
    if (!recordPath.isEmpty())
        record_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

// When either file cannot be opened, nothing is changed and listen would still serve plain http.
bool GatewayServer::useTls(const QString& certificatePath, const QString& keyPath)
{
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificateFile, QSsl::Pem));
    // The key file has to hold an RSA key in PEM form.
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    // The peer here is the client, which is not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    tlsConfiguration_ = configuration;
    tls_ = true;
    return true;
}

bool GatewayServer::listen(quint16 port)
{
    if (tls_) {
        auto* tlsServer = new QSslServer;
        tlsServer->setSslConfiguration(tlsConfiguration_);
        server_.reset(tlsServer);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // Unlike newConnection, this signal comes when the socket is ready to be taken, which for
    // QSslServer is after the TLS handshake.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &GatewayServer::accept);
    return server_->listen(QHostAddress::LocalHost, port);
}

void GatewayServer::accept()
{
    // Loops because several connections may be waiting by the time this runs.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        received_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            received_.remove(socket);
            socket->deleteLater();
        });
    }
}

void GatewayServer::read(QTcpSocket* socket)
{
    // A request may arrive in pieces, so this runs once per piece and returns until the whole is
    // there. abort() emits disconnected, whose handler removes this entry, so buffer must not be
    // used after it.
    QByteArray& buffer = received_[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > kLargestRequest)
            socket->abort();
        return;
    }
    const QByteArray head = buffer.left(headEnd);
    qsizetype length = 0;
    // 15 is the length of "content-length:"; trimmed() drops the blank and the CR left by the
    // split. Without the header the length stays 0 and the body is empty.
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (length < 0 || length > kLargestRequest) {
        socket->abort();
        return;
    }
    // The 4 bytes are the blank line's CR LF CR LF: with headEnd 120 and length 30 the request is
    // complete at 154 bytes and the body starts at 124.
    if (buffer.size() < headEnd + 4 + length)
        return;
    const QByteArray body = buffer.mid(headEnd + 4, length);
    buffer.clear();
    answer(socket, head, body);
}

void GatewayServer::answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // value(1) gives an empty path for a malformed line instead of failing. "/slow?x=1" becomes
    // "/slow".
    const QByteArray path = requestLine.value(1).split('?').first();
    const FormFields fields = ReadFormLine(body);
    // Recorded before the path is looked at, so requests to "/hang" are in the file too.
    record(head, body, fields);
    if (path == "/hang")
        return; // the client's timeout ends it
    QByteArray response;
    if (path == "/http-error") {
        response = Response(500, "Internal Server Error", "text/html", "<html>500</html>");
    } else if (path == "/not-xml") {
        response = Response(200, "OK", "text/html; charset=gbk", Gbk(QStringLiteral("<html>网关维护中")));
    } else {
        // "/slow" comes this way as well: its answer is worked out at once and only the sending
        // waits.
        const GatewayAccounts::Answer answer = accounts_.answer(fields);
        response = Response(200, "OK", "text/xml; charset=gbk", XmlAnswer(answer));
        if (!quiet_)
            tell(fields, answer.message);
    }
    // Holds its own copy of response, since the timer may run it after this function has returned.
    // disconnectFromHost() lets the written bytes go out before closing.
    const auto send = [socket, response] {
        socket->write(response);
        socket->disconnectFromHost();
    };
    // With socket as the timer's context, send is dropped if the socket is deleted during the
    // wait.
    if (path == "/slow")
        QTimer::singleShot(kSlowAnswerMs, socket, send);
    else
        send();
}

void GatewayServer::tell(const FormFields& fields, const QString& message)
{
    // What the shop owner trying the window sees: never the password.
    QString action, account;
    // Stays 0 without a "mobile" field, which selects the line without a count. Numbers are
    // separated by CR LF, so two separators mean 3 numbers.
    int numbers = 0;
    for (const auto& [name, value] : fields) {
        if (name == QStringLiteral("action"))
            action = value.left(20);
        else if (name == QStringLiteral("account"))
            account = value.left(40);
        else if (name == QStringLiteral("mobile"))
            numbers = int(value.count(QStringLiteral("\r\n"))) + 1;
    }
    const QString line = numbers ? QStringLiteral("%1 %2 (%3个号码): %4").arg(action, account).arg(numbers).arg(message.left(60))
                                 : QStringLiteral("%1 %2: %3").arg(action, account, message.left(60));
    std::printf("%s\n", qPrintable(line));
    // Output to a pipe is held back in blocks; flushing shows each line as it happens.
    std::fflush(stdout);
}

void GatewayServer::record(const QByteArray& head, const QByteArray& body, const FormFields& fields)
{
    if (!record_.isOpen())
        return;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QJsonObject headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(QString::fromLatin1(line.left(colon)), QString::fromLatin1(line.mid(colon + 1).trimmed()));
    }
    // An array of pairs keeps the order and repeated names, which a JSON object would not.
    QJsonArray params;
    for (const auto& [name, value] : fields)
        params.append(QJsonArray{name, value});
    const QJsonObject entry{
        {QStringLiteral("method"), QString::fromLatin1(requestLine.value(0))},
        {QStringLiteral("path"), QString::fromLatin1(requestLine.value(1))},
        {QStringLiteral("version"), QString::fromLatin1(requestLine.value(2))},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("body"), QString::fromLatin1(body.toBase64())},
        {QStringLiteral("params"), params},
    };
    // Compact JSON contains no line breaks, which keeps each request on one line.
    record_.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}
