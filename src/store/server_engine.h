#pragma once

#include "store/database_engine.h"
#include "store/server_connection.h"

#include <QHash>
#include <QSet>

struct pg_conn;

// What the operator is told when another counter's save held this one up
// for longer than it waits.
inline const QString kServerBusyMessage
    = QStringLiteral("数据库正忙，请稍后再试。\n另一台收银电脑正在保存，等它完成后再做一次本操作。");
// What the operator is told when the connection to the server breaks: the
// operation under way was not saved (the server rolls its transaction back),
// and what was entered and not yet booked went with the connection, whose
// work tables hold it.
inline const QString kServerLostMessage
    = QStringLiteral("与数据库服务器的连接断开了，本次操作没有保存。\n"
                     "正在录入、还没有保存的单据（消费商品、提成、兑换商品等）也随连接丢失，需要重新录入。\n"
                     "请检查网络和数据库服务器，然后再做一次本操作；连接恢复后本系统自动重新连接。");
// ... unless it broke while the server was saving: then nobody can tell
// whether it saved, and doing the operation again might book it twice.
inline const QString kCommitInDoubtMessage
    = QStringLiteral("与数据库服务器的连接在保存的那一刻断开了，无法确认本次操作是否已经保存。\n"
                     "请在连接恢复后查看记录：没有保存的，再做一次本操作。");

// A database on a PostgreSQL server that several counters share. The
// statements are translated once and kept prepared on the connection. An
// operation's writing transaction waits for any other counter's to end
// first, so operations follow one another as on the file; the work tables
// of an operation in progress (an open bill, a counted consumption) are
// temporary tables of this connection, which no other counter sees. A lost
// connection fails the statement under way with a plain message (its
// transaction is then rolled back by the server) and is made again at the
// next statement outside the transaction, once the operation has ended it:
// never inside it, where a statement on a new connection would be saved on
// its own.
class ServerEngine final : public DatabaseEngine {
public:
    ServerEngine(const ServerConnection& server, bool create);
    ~ServerEngine() override;
    ServerEngine(const ServerEngine&) = delete;
    ServerEngine& operator=(const ServerEngine&) = delete;

    int Exec(const QString& sql, const Params& params) override;
    RowSet Query(const QString& sql, const Params& params) override;
    // Sent together in the server's pipeline mode and read back in order.
    QList<RowSet> QueryEach(const QList<Statement>& statements) override;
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
    bool Compact(const QString& copyPath) override;
    // Counts the connections made; a broken one already counts as the next,
    // since its temporary tables are gone before it is made again.
    quint64 ConnectionGeneration() const override;

private:
    struct Prepared {
        QByteArray name;
        QStringList parameters;
        bool listsRowid;
    };
    class Result;
    // A statement's values as the server takes them: text or null.
    struct Bound {
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
    };

    void Connect();
    void Disconnect();
    void StartSession();
    bool Connected() const;
    void EnsureConnected();
    const Prepared& Prepare(const QString& sql);
    Bound Bind(const Prepared& prepared, const Params& params, const QString& sql) const;
    Result Run(const QString& sql, const Params& params);
    RowSet ReadRows(const Result& result, bool listsRowid);
    [[noreturn]] void FailOn(const Result& result, const QString& context) const;
    Result Simple(const QByteArray& sql, const QString& context);
    [[noreturn]] void Fail(const char* engineText, const char* state, const QString& context) const;
    ColumnKind KindOf(unsigned table, int column, unsigned type);
    bool IsAddedRowid(unsigned table, int column);
    void LoadColumnKinds();
    QByteArray SequenceOf(const QString& table, const QString& column);

    ServerConnection server_;
    bool create_;
    pg_conn* conn_ = nullptr;
    quint64 connections_ = 0;
    // Between Begin and Commit or Rollback, whatever became of the connection.
    bool transactionOpen_ = false;
    QHash<QString, Prepared> prepared_;
    QHash<quint64, ColumnKind> kinds_;
    // The rowid columns that the server's tables have and the schema does not.
    QSet<quint64> addedRowids_;
    bool kindsLoaded_ = false;
};
