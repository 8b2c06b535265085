#pragma once

#include "store/server_tls.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A database on a PostgreSQL server, as the installation's settings file
// names it (section washbayms of washbay.INI in the program folder):
//   Engine=PostgreSQL
//   ServerHost=192.168.1.10   (or the folder of a Unix socket)
//   ServerPort=5432
//   ServerDatabase=washbay
//   ServerUser=counter1
//   ServerSchema=shop1        (optional: the schema that holds the tables)
//   ServerTls=verify-full     (optional: prefer, require or verify-full; see server_tls.h)
//   ServerCa=shop-ca.pem      (with verify-full: the certificate authority's
//                             certificate, a file in the program folder or an
//                             absolute path)
// The password never stands in the settings file: it is taken from the
// environment variable WASHBAY_SERVER_PASSWORD as the program found it at
// its start (environment_secrets.h), else from the file
// washbay.server-password in the program folder, readable by its owner only,
// else the server's own means apply (a ~/.pgpass file, a trusted login).
// By default the connection is encrypted whenever the server offers TLS.
struct ServerConnection {
    QString host;
    QString port;
    QString database;
    QString user;
    QString schema;
    QByteArray password; // empty: the server's own means
    ServerTls tls = ServerTls::Prefer;
    QString certificateAuthority = {}; // with verify-full: the CA file's absolute path

    // How messages name the database: "counter1@192.168.1.10:5432/washbay".
    QString Describe() const;
};

// The server the settings file of the program folder names, nothing when
// it names none (the program then works on its encrypted file). Throws
// DatabaseError when the settings name the server incompletely or ask for
// a check they give no means for, or the password file can be read by others.
std::optional<ServerConnection> ReadServerConnection(const QString& programFolder);

// Makes the settings file of the program folder name the server (its
// password stays out of it); false when the file cannot be written.
bool WriteServerConnection(const QString& programFolder, const ServerConnection& server);

// The settings file of an installation.
QString InstallationSettingsPath(const QString& programFolder);
// Where the server password is kept beside the program.
QString ServerPasswordPath(const QString& programFolder);
