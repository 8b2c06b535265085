#pragma once

#include <QProcess>
#include <QString>

// The gateway emulator beside the benchmark, on a free loopback port, with
// one account "bench"/"bench" that never runs out.
struct SmsGateway {
    QProcess process;
    QString url;

    bool start();
    ~SmsGateway();
};
