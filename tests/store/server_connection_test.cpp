#include "server_processes.h"
#include "write_file.h"

#include "store/database.h"
#include "store/environment_secrets.h"
#include "store/server_connection.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder whose settings file names a server with these lines
// after Engine=PostgreSQL.
class ServerSettings {
public:
    explicit ServerSettings(const QString& lines)
    {
        WriteFile(InstallationSettingsPath(folder_.path()), ("[washbayms]\nEngine=PostgreSQL\n" + lines).toUtf8());
    }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return QDir(folder_.path()).filePath(name); }

private:
    QTemporaryDir folder_;
};

// What reading the settings gives: how the connection is secured and
// against which authority's file, or the refusal.
QString TlsSettingsRead(const ServerSettings& settings)
{
    try {
        const std::optional<ServerConnection> server = ReadServerConnection(settings.path());
        return QString::fromLatin1(ServerTlsName(server->tls)) + QLatin1Char(' ') + server->certificateAuthority;
    } catch (const DatabaseError& error) {
        return error.message();
    }
}

} // namespace

// The certificate authority's file lies beside the program (or in a folder
// there); a relative name never leads out of the program folder, an
// absolute path is taken as written. A setting that asks for a check it
// gives no means for, or one that looks like a check and is none, is refused.
TEST(ServerTlsSettings, AreReadAsWrittenOrRefusedWithTheReason)
{
    QTemporaryDir elsewhere;
    const QString systemBundle = QDir(elsewhere.path()).filePath(QStringLiteral("bundle.pem"));
    WriteFile(systemBundle, "authorities");
    const bool refused = true;
    const struct {
        QString lines;
        QString read; // "<folder>" stands for the program folder
        bool refused = false; // read holds a part of the refusal
    } cases[] = {
        { {}, QStringLiteral("prefer ") },
        { QStringLiteral("ServerTls=\n"), QStringLiteral("prefer ") },
        { QStringLiteral("ServerTls=Require\n"), QStringLiteral("require ") },
        { QStringLiteral("ServerTls=verify-full\nServerCa=shop-ca.pem\n"),
            QStringLiteral("verify-full <folder>/shop-ca.pem") },
        { QStringLiteral("ServerTls=VERIFY-FULL\nServerCa=certificates/../shop-ca.pem\n"),
            QStringLiteral("verify-full <folder>/shop-ca.pem") },
        { QStringLiteral("ServerTls=verify-full\nServerCa=%1\n").arg(systemBundle),
            QStringLiteral("verify-full ") + systemBundle },
        { QStringLiteral("ServerTls=verify-ca\n"), QStringLiteral("ServerTls=verify-ca 本系统不认识"), refused },
        { QStringLiteral("ServerTls=verify-full\n"), QStringLiteral("没有写明 ServerCa"), refused },
        { QStringLiteral("ServerTls=require\nServerCa=shop-ca.pem\n"),
            QStringLiteral("服务器的证书只在 ServerTls=verify-full 时检查"), refused },
        { QStringLiteral("ServerCa=shop-ca.pem\n"), QStringLiteral("服务器的证书只在 ServerTls=verify-full 时检查"),
            refused },
        { QStringLiteral("ServerTls=verify-full\nServerCa=../shop-ca.pem\n"),
            QStringLiteral("ServerCa=../shop-ca.pem 指到了程序文件夹以外"), refused },
        { QStringLiteral("ServerTls=verify-full\nServerCa=certificates/../../shop-ca.pem\n"),
            QStringLiteral("指到了程序文件夹以外"), refused },
        { QStringLiteral("ServerTls=verify-full\nServerCa=missing.pem\n"),
            QStringLiteral("ServerCa 所指的证书文件“<folder>/missing.pem”不存在或无法读取"), refused },
        { QStringLiteral("ServerTls=verify-full\nServerCa=certificates\n"),
            QStringLiteral("ServerCa 所指的证书文件“<folder>/certificates”不存在或无法读取"), refused },
    };
    for (const auto& c : cases) {
        const ServerSettings settings(
            QStringLiteral("ServerHost=db.shop\nServerDatabase=washbay\nServerUser=counter1\n") + c.lines);
        WriteFile(settings.file(QStringLiteral("shop-ca.pem")), "authority");
        QDir(settings.path()).mkpath(QStringLiteral("certificates"));
        const QString expected = QString(c.read).replace(QStringLiteral("<folder>"), settings.path());
        const QString read = TlsSettingsRead(settings);
        if (c.refused)
            EXPECT_TRUE(read.contains(expected)) << c.lines.toStdString() << " gives " << read.toStdString();
        else
            EXPECT_EQ(read, expected) << c.lines.toStdString();
    }
}

// The settings written for a server read back as they were.
TEST(ServerTlsSettings, WrittenSettingsReadBack)
{
    const ServerSettings settings(QStringLiteral("ServerHost=db.shop\nServerDatabase=washbay\nServerUser=counter1\n"));
    const QString authority = settings.file(QStringLiteral("shop-ca.pem"));
    WriteFile(authority, "authority");
    ServerConnection server { QStringLiteral("db.shop"), QStringLiteral("5433"), QStringLiteral("washbay"),
        QStringLiteral("counter1"), QStringLiteral("shop1"), {} };
    server.tls = ServerTls::VerifyFull;
    server.certificateAuthority = authority;
    ASSERT_TRUE(WriteServerConnection(settings.path(), server));
    const std::optional<ServerConnection> read = ReadServerConnection(settings.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tls, ServerTls::VerifyFull);
    EXPECT_EQ(read->certificateAuthority, authority);
}

// The password the environment gave is read from where the program kept it
// when it took it out of the environment at the start.
TEST(ServerTlsSettings, ThePasswordOfTheEnvironmentIsReadAfterItLeftTheEnvironment)
{
    const ServerSettings settings(QStringLiteral("ServerHost=db.shop\nServerDatabase=washbay\nServerUser=counter1\n"));
    qputenv(kServerPasswordVariable, "password-of-the-counter");
    TakeSecretsFromEnvironment();
    EXPECT_FALSE(qEnvironmentVariableIsSet(kServerPasswordVariable));
    EXPECT_EQ(ReadServerConnection(settings.path())->password, QByteArray("password-of-the-counter"));
    ForgetEnvironmentSecrets();
    EXPECT_EQ(ReadServerConnection(settings.path())->password, QByteArray());
}

// Each setting against a server that offers no TLS (the first test server),
// and against one with TLS (the second) whose certificate is checked against
// its own authority, against another (a false certificate, as an impostor's
// would be to a counter that trusts its own shop's authority) and under an
// address it does not name. A server that does not meet the setting is
// refused with the reason; one accepted serves the connection as the setting
// says.
TEST(ServerTlsConnection, AServerThatDoesNotMeetTheSettingIsRefused)
{
    const std::optional<TlsTestServer> tlsServer = TestRunTlsServer();
    if (!tlsServer)
        GTEST_SKIP() << "a test of the database server";
    const QString plainServer = qEnvironmentVariable("WASHBAY_TEST_SERVER");
    const QString noTls
        = QStringLiteral("ServerHost=%1\nServerPort=%2\nServerDatabase=washbay_tests\n")
              .arg(plainServer.section(QLatin1Char(':'), 0, 0), plainServer.section(QLatin1Char(':'), 1, 1));
    const QString tls = QStringLiteral("ServerHost=%1\nServerPort=%2\nServerDatabase=postgres\n")
                            .arg(tlsServer->host, tlsServer->port);
    const QString tlsUnderAnotherName = QStringLiteral("ServerHost=%1\nServerPort=%2\nServerDatabase=postgres\n")
                                            .arg(tlsServer->otherHost, tlsServer->port);
    const QString ownAuthority = QStringLiteral("ServerCa=ca.pem\n");
    const QString otherAuthority = QStringLiteral("ServerCa=other-ca.pem\n");
    const QString notOffered = QStringLiteral("服务器不提供加密连接（TLS），而设置 ServerTls=%1 要求加密");
    const QString falseCertificate = QStringLiteral("服务器的证书没有通过检查（不是设置 ServerCa 所指的证书机构签发的");
    const struct {
        QString server;
        QString setting;
        QString outcome;
    } cases[] = {
        { noTls, QStringLiteral("ServerTls=prefer\n"), QStringLiteral("in clear") },
        { noTls, QStringLiteral("ServerTls=require\n"), notOffered.arg(QStringLiteral("require")) },
        { noTls, QStringLiteral("ServerTls=verify-full\n") + ownAuthority,
            notOffered.arg(QStringLiteral("verify-full")) },
        { tls, QStringLiteral("ServerTls=prefer\n"), QStringLiteral("encrypted") },
        { tls, QStringLiteral("ServerTls=require\n"), QStringLiteral("encrypted") },
        { tls, QStringLiteral("ServerTls=verify-full\n") + otherAuthority, falseCertificate },
        { tls, QStringLiteral("ServerTls=verify-full\n") + ownAuthority, QStringLiteral("encrypted") },
        { tls, QStringLiteral("ServerTls=verify-full\nServerCa=no-certificate.pem\n"),
            QStringLiteral("设置 ServerCa 所指的文件不是证书机构的证书") },
        { tlsUnderAnotherName, QStringLiteral("ServerTls=verify-full\n") + ownAuthority,
            QStringLiteral("服务器的证书不是给主机“%1”（设置 ServerHost）的").arg(tlsServer->otherHost) },
    };
    for (const auto& c : cases) {
        ServerSettings settings(QStringLiteral("ServerUser=washbay\n") + c.server + c.setting);
        QFile::copy(tlsServer->authority, settings.file(QStringLiteral("ca.pem")));
        QFile::copy(tlsServer->otherAuthority, settings.file(QStringLiteral("other-ca.pem")));
        WriteFile(settings.file(QStringLiteral("no-certificate.pem")), "not a certificate");
        QString outcome;
        try {
            Database db;
            db.OpenServer(*ReadServerConnection(settings.path()), Database::OpenMode::Create);
            const bool encrypted
                = db.QueryRows(QStringLiteral("select ssl as [ssl] from pg_stat_ssl where pid = pg_backend_pid()"))
                      .first(QStringLiteral("ssl"))
                      .toBool();
            outcome = encrypted ? QStringLiteral("encrypted") : QStringLiteral("in clear");
        } catch (const DatabaseError& error) {
            outcome = error.message();
        }
        const bool refusedAsExpected
            = outcome.startsWith(QStringLiteral("无法连接数据库服务器“washbay@")) && outcome.contains(c.outcome);
        EXPECT_TRUE(outcome == c.outcome || refusedAsExpected)
            << (c.server + c.setting).toStdString() << " gives " << outcome.toStdString();
    }
}
