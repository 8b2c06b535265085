#pragma once

#include "store/database_engine.h"
#include "store/server_connection.h"

#include <QHash>

struct pg_conn;

// A database on a PostgreSQL server that several counters share. The
// statements are translated once and kept prepared on the connection. An
// operation's writing transaction waits for any other counter's to end
// first, so operations follow one another as on the file; the work tables
// of an operation in progress (an open bill, a counted consumption) are
// temporary tables of this connection, which no other counter sees. A lost
// connection fails the statement under way with a plain message (its
// transaction is then rolled back by the server) and is made again at the
// next statement.
class ServerEngine final : public DatabaseEngine {
public:
    ServerEngine(const ServerConnection& server, bool create);
    ~ServerEngine() override;
    ServerEngine(const ServerEngine&) = delete;
    ServerEngine& operator=(const ServerEngine&) = delete;

    int Exec(const QString& sql, const Params& params) override;
    RowSet Query(const QString& sql, const Params& params) override;
    void ExecScript(const QString& sql) override;
    void Begin() override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;
    qint64 LastInsertId() override;
    qint64 LastNumber(const QString& table, const QString& column) override;
    void ContinueNumbering(const QString& table, const QString& column, qint64 last) override;
    QStringList TableNames() override;
    QString IntegrityCheck() override;
    void ExportCopy(const QString& path, const QString& key) override;

private:
    struct Prepared {
        QByteArray name;
        QStringList parameters;
    };
    class Result;

    void Connect();
    void StartSession();
    void EnsureConnected();
    const Prepared& Prepare(const QString& sql);
    Result Run(const QString& sql, const Params& params);
    Result Simple(const QByteArray& sql, const QString& context);
    [[noreturn]] void Fail(const char* engineText, const char* state, const QString& context) const;
    ColumnKind KindOf(unsigned table, int column, unsigned type);
    void LoadColumnKinds();
    QByteArray SequenceOf(const QString& table, const QString& column);

    ServerConnection server_;
    bool create_;
    pg_conn* conn_ = nullptr;
    QHash<QString, Prepared> prepared_;
    QHash<quint64, ColumnKind> kinds_;
    bool kindsLoaded_ = false;
};
