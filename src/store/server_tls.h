#pragma once

#include <QString>

#include <optional>

// How a counter's connection to the database server is secured: the setting
// ServerTls= of the installation's settings file.
//   prefer       encrypted when the server offers TLS, else in clear, the
//                server's certificate unchecked (the default)
//   require      always encrypted: a server that offers no TLS (or someone
//                between the counter and it who strips it) is refused; the
//                certificate is still unchecked
//   verify-full  always encrypted, and the server's certificate must be
//                signed by the certificate authority of ServerCa= and made
//                out to the host of ServerHost=, so nobody can pose as it
enum class ServerTls { Prefer, Require, VerifyFull };

// The setting of a written value, matched without regard to case; an empty
// value is the default. Nothing for a value the program does not know.
std::optional<ServerTls> ServerTlsNamed(const QString& name);
// The setting's written name, which is also the client library's sslmode of
// the same meaning.
const char* ServerTlsName(ServerTls tls);

// Why the client library refused the server under the setting, in the
// operator's words; empty when its message is about something else.
QString TlsRefusal(ServerTls tls, const QString& host, const QString& engineText);
