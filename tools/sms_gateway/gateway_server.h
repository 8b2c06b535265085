#pragma once

#include "gateway_accounts.h"

#include <QFile>
#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

// The emulated gateway on a loopback port. Its request page answers by the
// path asked for:
//   /http-error   HTTP 500
//   /hang         reads the request and never answers
//   /not-xml      an HTML page instead of the XML answer
//   /slow         the protocol, each answer a tenth of a second late
//   any other     the protocol: overage and send against the accounts
// Every request is appended to the record file, when there is one, as one
// JSON line: method, path, version, headers, the body (base64) and its
// decoded parameters in order.
class GatewayServer : public QObject {
    Q_OBJECT
public:
    // quiet: no line per request on the standard output.
    GatewayServer(GatewayAccounts accounts, const QString& recordPath, bool quiet);

    // Serves https with this certificate and key instead of http.
    bool useTls(const QString& certificatePath, const QString& keyPath);
    bool listen(quint16 port);
    quint16 port() const { return server_ ? server_->serverPort() : 0; }
    bool tls() const { return tls_; }

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& head, const QByteArray& body);
    void tell(const FormFields& fields, const QString& message);
    void record(const QByteArray& head, const QByteArray& body, const FormFields& fields);

    GatewayAccounts accounts_;
    QFile record_;
    std::unique_ptr<QTcpServer> server_;
    QSslConfiguration tlsConfiguration_;
    bool tls_ = false;
    bool quiet_ = false;
    QHash<QTcpSocket*, QByteArray> received_;
};
