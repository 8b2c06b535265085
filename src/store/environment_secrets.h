#pragma once

#include <QByteArray>

#include <optional>

// The secrets the environment can give the program in place of its files:
// the database key and the server password.
inline constexpr char kDatabaseKeyVariable[] = "WASHBAY_DB_KEY";
inline constexpr char kServerPasswordVariable[] = "WASHBAY_SERVER_PASSWORD";

// Moves those variables out of the process environment into the program's
// memory. Each program's main does this before anything else, so no process
// the program starts, by whatever means (the manual's opener and the browser
// it starts), inherits them.
void TakeSecretsFromEnvironment();

// The value the environment gave a secret variable, nothing when it gave
// none. A value put into the environment after the start (the benchmark, a
// test) is taken out of it here and replaces the one kept.
std::optional<QByteArray> EnvironmentSecret(const char* variable);

// Forgets the kept values, as if the environment had given none (a test that
// gave the program a secret ends with it).
void ForgetEnvironmentSecrets();
