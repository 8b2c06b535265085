/*
 * Runs the gateway emulator as a child process and reads back what it received. The constructor
 * learns the address from the first line the emulator prints; the emulator records requests in a
 * file in folder_, one JSON object per line, which requests() parses afresh at each call.
 */
#include "sms_gateway_emulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

QString GatewayRequest::param(const QString& name) const
{
    QString found = QStringLiteral("<absent>");
    int seen = 0;
    // seen goes up only where the name matches. With a=1, b=2, a=3, asking for b gives 2 and
    // asking for a gives "<twice>".
    for (const auto& [key, value] : params)
        if (key == name && ++seen)
            found = value;
    return seen > 1 ? QStringLiteral("<twice>") : found;
}

QStringList GatewayRequest::names() const
{
    QStringList names;
    for (const auto& pair : params)
        names << pair.first;
    return names;
}

GatewayEmulator::GatewayEmulator(const QStringList& accounts, const QStringList& arguments)
{
    // Port 0 leaves the choice of a free port to the start, so tests running side by side do not
    // collide; the url= line tells which it was.
    QStringList all{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--record"),
                    folder_.filePath(QStringLiteral("requests.jsonl")), QStringLiteral("--quiet")};
    for (const QString& account : accounts)
        all << QStringLiteral("--account") << account;
    all << arguments;
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(WASHBAY_SMS_GATEWAY), all);
    QByteArray first;
    // Output can arrive in pieces, so they are joined up to the first newline. The 5000 ms apply
    // to each wait, and an emulator that exits ends the loop as well.
    while (!first.contains('\n') && process_.waitForReadyRead(5000))
        first += process_.readLine();
    if (!first.startsWith("url=")) {
        ADD_FAILURE() << "the gateway emulator did not start: " << first.toStdString();
        // url_ stays empty, which is how started() reports the failure.
        return;
    }
    const QUrl page(QString::fromUtf8(first.mid(4).trimmed()));
    // Drops "url=" and the path, keeping scheme, host and port, so that url() can append any path.
    url_ = page.adjusted(QUrl::RemovePath).toString();
}

GatewayEmulator::~GatewayEmulator()
{
    process_.terminate();
    if (!process_.waitForFinished(3000))
        process_.kill();
    // Waits again after a kill, so the process has ended before folder_ is removed.
    process_.waitForFinished(3000);
}

QString GatewayEmulator::url(const QString& path) const
{
    return url_ + path;
}

QList<GatewayRequest> GatewayEmulator::requests() const
{
    QFile file(folder_.filePath(QStringLiteral("requests.jsonl")));
    QList<GatewayRequest> requests;
    // A file that cannot be opened counts as no requests, not as a failure.
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Splitting after the last newline leaves an empty piece, which is no request.
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        GatewayRequest request;
        request.path = entry.value(QStringLiteral("path")).toString();
        request.version = entry.value(QStringLiteral("version")).toString();
        const QJsonObject headers = entry.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.headers.insert(it.key(), it.value().toString());
        // The body travels as base64, so bytes that are not valid text come through JSON
        // unchanged.
        request.body = QByteArray::fromBase64(entry.value(QStringLiteral("body")).toString().toLatin1());
        // Parameters come as an array of pairs, which keeps their order and repeated names for
        // param() and names().
        for (const QJsonValue& pair : entry.value(QStringLiteral("params")).toArray())
            request.params.append({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
        requests.append(request);
    }
    return requests;
}

QString ClosedGatewayUrl()
{
    // A port that was free a moment ago, closed again: connecting is refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before the close, since a server that is not listening reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(port);
}
