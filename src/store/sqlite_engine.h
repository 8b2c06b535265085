#pragma once

#include "store/database_engine.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

// The encrypted database file, through SQLCipher.
class SqliteEngine final : public DatabaseEngine {
public:
    // Opens the file with its key; throws DatabaseError with the engine's
    // message when the file is missing, locked, foreign or keyed otherwise.
    SqliteEngine(const QString& path, const QString& key, bool create);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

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
    bool Compact(const QString& copyPath) override;

private:
    sqlite3_stmt* Prepare(const QString& sql);
    void Bind(sqlite3_stmt* statement, const QString& sql, const Params& params);
    [[noreturn]] void Fail(const QString& context = {}) const;
    void Close();

    sqlite3* db_ = nullptr;
    QString key_; // the compacted copy is keyed as the file
    QHash<QString, sqlite3_stmt*> statements_;
};
