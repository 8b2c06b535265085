#include "store/server_connection.h"

#include "store/database_error.h"
#include "store/environment_secrets.h"
#include "store/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ReadPassword(const QString& programFolder)
{
    if (const std::optional<QByteArray> password = EnvironmentSecret(kServerPasswordVariable))
        return *password;
    QFile file(ServerPasswordPath(programFolder));
    if (!file.exists())
        return {};
    const QFileDevice::Permissions others
        = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & others)
        throw DatabaseError(QStringLiteral("数据库服务器的密码文件“%1”别的用户也能读写。\n"
                                           "请只让运行本系统的用户读写它（chmod 600），然后重新启动本系统。")
                                .arg(QDir::toNativeSeparators(file.fileName())));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("无法读取数据库服务器的密码文件“%1”：%2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    QByteArray password = file.readAll();
    while (password.endsWith('\n') || password.endsWith('\r'))
        password.chop(1);
    return password;
}

// How the connection is secured. The certificate authority's file is
// looked for in the program folder, and a relative name never leads out of
// it; an absolute path is taken as written (the system's bundle of
// authorities, say, for a server whose certificate a public one signed).
void ReadTlsSettings(const ProgramSettings& settings, const QString& programFolder, ServerConnection& server)
{
    const QString path = QDir::toNativeSeparators(settings.path());
    const QString tlsName = settings.ReadSetting(QStringLiteral("ServerTls"), QString()).trimmed();
    const std::optional<ServerTls> tls = ServerTlsNamed(tlsName);
    if (!tls)
        throw DatabaseError(
            QStringLiteral("设置文件“%1”中的 ServerTls=%2 本系统不认识（可用 prefer、require 或 verify-full）。")
                .arg(path, tlsName));
    server.tls = *tls;
    const QString authority = settings.ReadSetting(QStringLiteral("ServerCa"), QString()).trimmed();
    if (authority.isEmpty()) {
        if (server.tls == ServerTls::VerifyFull)
            throw DatabaseError(QStringLiteral("设置文件“%1”选了 ServerTls=verify-full，但没有写明 ServerCa"
                                               "（签发服务器证书的证书机构的证书文件）。")
                                    .arg(path));
        return;
    }
    if (server.tls != ServerTls::VerifyFull)
        throw DatabaseError(
            QStringLiteral("设置文件“%1”写了 ServerCa，但服务器的证书只在 ServerTls=verify-full 时检查："
                           "请写上 ServerTls=verify-full，或删去 ServerCa。")
                .arg(path));
    const QString cleaned = QDir::cleanPath(authority);
    if (QDir::isRelativePath(cleaned)
        && (cleaned == QLatin1StringView("..") || cleaned.startsWith(QLatin1StringView("../"))))
        throw DatabaseError(QStringLiteral("设置文件“%1”中的 ServerCa=%2 指到了程序文件夹以外："
                                           "请把证书文件放在程序旁边，或写出它的完整路径。")
                                .arg(path, authority));
    server.certificateAuthority = QDir(programFolder).absoluteFilePath(cleaned);
    const QFileInfo file(server.certificateAuthority);
    if (!file.isFile() || !file.isReadable())
        throw DatabaseError(QStringLiteral("设置文件“%1”中 ServerCa 所指的证书文件“%2”不存在或无法读取。")
                                .arg(path, QDir::toNativeSeparators(server.certificateAuthority)));
}

} // namespace

QString ServerConnection::Describe() const
{
    return QStringLiteral("%1@%2:%3/%4").arg(user, host, port, database);
}

QString InstallationSettingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("washbay.INI"));
}

QString ServerPasswordPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("washbay.server-password"));
}

std::optional<ServerConnection> ReadServerConnection(const QString& programFolder)
{
    const ProgramSettings settings(InstallationSettingsPath(programFolder));
    const QString engine = settings.ReadSetting(QStringLiteral("Engine"), QString()).trimmed();
    if (engine.isEmpty() || engine.compare(QStringLiteral("SQLCipher"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    if (engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) != 0)
        throw DatabaseError(
            QStringLiteral("设置文件“%1”中的数据库种类“%2”本系统不认识（可用 PostgreSQL 或 SQLCipher）。")
                .arg(QDir::toNativeSeparators(settings.path()), engine));
    const auto read
        = [&settings](const char* key) { return settings.ReadSetting(QString::fromLatin1(key), QString()).trimmed(); };
    ServerConnection server { read("ServerHost"), read("ServerPort"), read("ServerDatabase"), read("ServerUser"),
        read("ServerSchema"), ReadPassword(programFolder) };
    if (server.port.isEmpty())
        server.port = QStringLiteral("5432");
    for (const auto& [value, key] : { std::pair { server.host, "ServerHost" },
             std::pair { server.database, "ServerDatabase" }, std::pair { server.user, "ServerUser" } })
        if (value.isEmpty())
            throw DatabaseError(QStringLiteral("设置文件“%1”选了数据库服务器，但没有写明 %2。")
                                    .arg(QDir::toNativeSeparators(settings.path()), QString::fromLatin1(key)));
    ReadTlsSettings(settings, programFolder, server);
    return server;
}

bool WriteServerConnection(const QString& programFolder, const ServerConnection& server)
{
    const ProgramSettings settings(InstallationSettingsPath(programFolder));
    const std::pair<const char*, QString> keys[] = {
        { "Engine", QStringLiteral("PostgreSQL") },
        { "ServerHost", server.host },
        { "ServerPort", server.port },
        { "ServerDatabase", server.database },
        { "ServerUser", server.user },
        { "ServerSchema", server.schema },
        { "ServerTls", QString::fromLatin1(ServerTlsName(server.tls)) },
        { "ServerCa", server.certificateAuthority },
    };
    for (const auto& [key, value] : keys)
        if (!settings.WriteSetting(QString::fromLatin1(key), value))
            return false;
    return true;
}
