/*
 * Runs the emulator as a child process and takes its address from the first line it prints, so url
 * is filled only once start() has returned true.
 */
#include "sms_gateway.h"

#include <QCoreApplication>
#include <QDir>

bool SmsGateway::start()
{
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("washbay-sms-gateway")),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet"), QStringLiteral("--account"),
                   QStringLiteral("bench:bench:1000000000")});
    if (!process.waitForReadyRead(5000))
        return false;
    const QByteArray first = process.readLine().trimmed();
    if (!first.startsWith("url="))
        return false;
    url = QString::fromUtf8(first.mid(4));
    return true;
}

SmsGateway::~SmsGateway()
{
    process.terminate();
    // A process that ignores the request for three seconds is ended by force.
    if (!process.waitForFinished(3000))
        process.kill();
}
