#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

// One request as the emulated gateway received it.
struct GatewayRequest {
    QString path;
    QString version;
    QHash<QString, QString> headers;
    QByteArray body;
    QList<std::pair<QString, QString>> params; // decoded, in order
    // The value of the one parameter of that name; "<absent>" or "<twice>" otherwise.
    QString param(const QString& name) const;
    QStringList names() const;
};

// The gateway emulator (tools/sms_gateway) on a free loopback port for one
// test: started with its accounts ("name:password:count"), stopped with it.
class GatewayEmulator {
public:
    explicit GatewayEmulator(const QStringList& accounts = {QStringLiteral("shop:secret:10")},
                             const QStringList& arguments = {});
    ~GatewayEmulator();

    bool started() const { return !url_.isEmpty(); }
    // The request page, or another path of the emulator ("/hang", "/http-error", "/not-xml", "/slow").
    QString url(const QString& path = QStringLiteral("/smsgbk.aspx")) const;
    // Every request received so far, in order.
    QList<GatewayRequest> requests() const;
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString url_;
};

// An address on loopback where nothing listens.
QString ClosedGatewayUrl();
