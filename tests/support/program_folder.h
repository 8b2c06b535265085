#pragma once

#include "qt_printers.h"
#include "store/data_module.h"
#include "store/server_connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Whether the tests run against the test server rather than the file; tests
// of the file itself (its bytes, its journal, a crash of the process that
// writes it) skip themselves there.
bool OnTestServer();
#define SKIP_ON_TEST_SERVER()                                                                                          \
    do {                                                                                                               \
        if (OnTestServer())                                                                                            \
            GTEST_SKIP() << "a test of the database file";                                                             \
    } while (false)
// Skips a test of the server's own ways (its maintenance) when it runs on the file.
#define SKIP_UNLESS_ON_TEST_SERVER()                                                                                   \
    do {                                                                                                               \
        if (!OnTestServer())                                                                                           \
            GTEST_SKIP() << "a test of the database on a server";                                                      \
    } while (false)

// The tests of what only the test server does (a database moved onto it)
// skip themselves on the file.
#define SKIP_WITHOUT_TEST_SERVER()                                                                                     \
    do {                                                                                                               \
        if (!OnTestServer())                                                                                           \
            GTEST_SKIP() << "a test of the database server";                                                           \
    } while (false)

// The database file every test starts from, and its key file, put into
// programFolder (which then works on its file, whatever the environment).
void PutTemplateDatabase(const QString& programFolder);

// A fresh, empty schema of the test server, dropped with everything in it
// at the end.
class TestServerSchema {
public:
    TestServerSchema();
    ~TestServerSchema();
    TestServerSchema(const TestServerSchema&) = delete;
    TestServerSchema& operator=(const TestServerSchema&) = delete;

    const ServerConnection& connection() const { return connection_; }

private:
    ServerConnection connection_;
};

// A fresh program folder for one test: a new database made by the
// installation code (copied from one made once per test run, to keep the
// key derivation and password hashing off every test), its key file, and the
// data module of the run connected to it. The session starts with the super
// user on 2026-12-20 10:30; windows made during the test are destroyed with it.
// When the environment names a test server (WASHBAY_TEST_SERVER=host:port, a
// private PostgreSQL server of the test run), the folder's settings name a
// fresh schema of that server instead, made by the same installation code
// and dropped at the end.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString databasePath() const;
    TglossdeskDMForm& dm() { return *dm_; }
    Database& db() { return dm_->mainADOC; }

private:
    QTemporaryDir dir_;
    std::optional<TestServerSchema> server_;
    std::unique_ptr<TglossdeskDMForm> dm_;
};
