#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// How long a request may take: a gateway that does not answer holds the
// counter no longer than this.
struct GatewayTimeouts {
    int connectMs = 3000;
    int totalMs = 5000;
};

// What came back from one request: the answer, or "error" with the reason
// the operator is told (no connection, no answer in time, an HTTP error).
struct GatewayReply {
    QByteArray answer;
    QString failure; // empty when the gateway answered
};

// Posts one parameter line to the gateway's request page over HTTP/1.0 with
// the gateway's headers; an https address is reached over TLS with the
// certificate and host name checked. Only http and https are spoken, no
// redirect is followed, nothing is logged. The line (it holds the password)
// is wiped here once sent. When breakOff is given and becomes true, the
// request is broken off at once (the program is ending) and fails.
GatewayReply PostToSmsGateway(const QString& url, QByteArray& line, const GatewayTimeouts& timeouts = {},
                              const std::atomic_bool* breakOff = nullptr);
