// washbay-sms-gateway: the SMS gateway's protocol on a loopback port, so that
// the SMS window and the notices can be tried without a gateway account.
//
//   washbay-sms-gateway [--port 8765] [--account name:password:count]...
//                       [--record requests.jsonl] [--tls cert.pem,key.pem] [--quiet]
//
// Without --account it knows one account, "demo" with password "demo" and
// 100 messages. It prints the address to put as "url" in the settings file,
// then one line per request (never the password).

#include "gateway_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The SMS gateway's protocol on a loopback port."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port, 0 for any free one."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    const QCommandLineOption account(QStringLiteral("account"), QStringLiteral("An account, name:password:count."),
                                     QStringLiteral("account"));
    const QCommandLineOption record(QStringLiteral("record"), QStringLiteral("File that records every request."),
                                    QStringLiteral("file"));
    const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Serve https with cert.pem,key.pem."),
                                 QStringLiteral("cert.pem,key.pem"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("No line per request."));
    parser.addOptions({port, account, record, tls, quiet});
    parser.process(app);

    GatewayAccounts accounts;
    for (const QString& entry : parser.values(account))
        if (!accounts.add(entry)) {
            std::fprintf(stderr, "washbay-sms-gateway: not name:password:count: %s\n", qPrintable(entry));
            return 2;
        }
    if (accounts.isEmpty())
        accounts.add(QStringLiteral("demo:demo:100"));
    GatewayServer server(std::move(accounts), parser.value(record), parser.isSet(quiet));
    if (parser.isSet(tls)) {
        const QStringList files = parser.value(tls).split(QLatin1Char(','));
        if (files.size() != 2 || !server.useTls(files[0], files[1])) {
            std::fprintf(stderr, "washbay-sms-gateway: cannot read the certificate and key\n");
            return 2;
        }
    }
    if (!server.listen(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "washbay-sms-gateway: cannot listen on port %s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("url=%s://127.0.0.1:%u/smsgbk.aspx\n", server.tls() ? "https" : "http", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
