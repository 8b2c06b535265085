/*
 * Passes the calls of the one connection to the engine that was opened last, the file's or the
 * server's, held in engine_. Open or OpenServer has to come first: statements reach the engine
 * through Engine(), which throws while there is none, whereas a few state queries answer 0 or
 * false. The observer hears of a statement before and after it runs. A Transaction groups
 * statements on the same engine and leaves the ending to the outermost one.
 */
#include "store/database.h"

#include "store/server_connection.h"
#include "store/server_engine.h"
#include "store/sqlite_engine.h"

Database::~Database()
{
    Close();
}

void Database::Open(const QString& path, const QString& key, OpenMode mode)
{
    // The old engine goes before the new one is made, so when its constructor throws the object is
    // left closed.
    Close();
    engine_ = std::make_unique<SqliteEngine>(path, key, mode == OpenMode::Create);
    path_ = path;
    server_ = false;
}

void Database::OpenServer(const ServerConnection& server, OpenMode mode)
{
    Close();
    engine_ = std::make_unique<ServerEngine>(server, mode == OpenMode::Create);
    path_ = server.Describe();
    server_ = true;
}

int Database::LongestFilePath()
{
    return SqliteEngine::LongestPath();
}

void Database::Close()
{
    // Path() and IsServer() still tell of the last database after this.
    engine_.reset();
}

DatabaseEngine& Database::Engine() const
{
    if (!engine_)
        throw DatabaseError(QStringLiteral("数据库没有连接。"));
    return *engine_;
}

int Database::ExecStatement(const QString& sql, const Params& params)
{
    // Fetched first, so without a connection the observer hears nothing. When Exec throws, Before
    // stays without its After.
    DatabaseEngine& engine = Engine();
    Observe(StatementPhase::Before, sql);
    const int changed = engine.Exec(sql, params);
    Observe(StatementPhase::After, sql);
    return changed;
}

void Database::ExecUpdateOne(const QString& sql, const Params& params)
{
    // Only a count of 0 throws; an update that matches several rows passes.
    if (ExecStatement(sql, params) == 0)
        throw DatabaseError(kRowGoneMessage);
}

RowSet Database::QueryRows(const QString& sql, const Params& params)
{
    DatabaseEngine& engine = Engine();
    Observe(StatementPhase::Before, sql);
    RowSet rows = engine.Query(sql, params);
    Observe(StatementPhase::After, sql);
    return rows;
}

QList<RowSet> Database::QueryEach(const QList<Statement>& statements)
{
    DatabaseEngine& engine = Engine();
    // The batch may run as one, so two statements A and B are told as Before A, Before B, After A,
    // After B.
    for (const Statement& statement : statements)
        Observe(StatementPhase::Before, statement.sql);
    QList<RowSet> results = engine.QueryEach(statements);
    for (const Statement& statement : statements)
        Observe(StatementPhase::After, statement.sql);
    return results;
}

void Database::ExecScript(const QString& sql)
{
    DatabaseEngine& engine = Engine();
    Observe(StatementPhase::Before, sql);
    engine.ExecScript(sql);
    Observe(StatementPhase::After, sql);
}

void Database::ExportCopy(const QString& path, const QString& key)
{
    Engine().ExportCopy(path, key);
}

bool Database::Compact(const QString& copyPath)
{
    return Engine().Compact(copyPath);
}

qint64 Database::LastInsertId() const
{
    return engine_ ? engine_->LastInsertId() : 0;
}

qint64 Database::LastNumber(const QString& table, const QString& column)
{
    return Engine().LastNumber(table, column);
}

void Database::ContinueNumbering(const QString& table, const QString& column, qint64 last)
{
    Engine().ContinueNumbering(table, column, last);
}

bool Database::InTransaction() const
{
    return engine_ && engine_->InTransaction();
}

quint64 Database::ConnectionGeneration() const
{
    return engine_ ? engine_->ConnectionGeneration() : 0;
}

QStringList Database::TableNames()
{
    return Engine().TableNames();
}

bool Database::HasTable(const QString& name)
{
    // The comparison is case-sensitive, and the list is fetched anew on each call.
    return TableNames().contains(name);
}

QString Database::IntegrityCheck()
{
    return Engine().IntegrityCheck();
}

Transaction::Transaction(Database& db)
    : db_(db)
{
    // Inside a running transaction owner_ stays false, so neither Commit() nor the destructor of
    // this object touches the engine.
    if (!db_.InTransaction()) {
        DatabaseEngine& engine = db_.Engine();
        // Told to the observer as the statement it is on the file.
        const QString begin = QStringLiteral("BEGIN IMMEDIATE");
        db_.Observe(StatementPhase::Before, begin);
        engine.Begin();
        db_.Observe(StatementPhase::After, begin);
        owner_ = true;
    }
}

Transaction::~Transaction()
{
    // Tests engine_ itself because Engine() would throw from a destructor once the database is
    // closed.
    if (owner_ && !done_ && db_.engine_)
        db_.engine_->Rollback();
}

void Transaction::Commit()
{
    if (owner_ && !done_) {
        const QString commit = QStringLiteral("COMMIT");
        db_.Observe(StatementPhase::Before, commit);
        db_.Engine().Commit();
        db_.Observe(StatementPhase::After, commit);
    }
    // Reached only when the engine's commit did not throw; otherwise done_ stays false and the
    // destructor rolls back.
    done_ = true;
}
