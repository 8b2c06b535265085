#pragma once

#include "store/database_error.h"
#include "store/row_set.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

struct sqlite3;
struct sqlite3_stmt;

// Named statement parameters, e.g. {{"hykh", cardNumber}}. Values are typed:
// null, bool, integers, double, Money, QString, QDate, QDateTime (an empty
// date or date-time is null).
using Params = QVariantMap;

inline const QString kRowGoneMessage = QStringLiteral("要修改的记录已不存在，没有保存。");

// Where a statement stands when a statement observer is told of it.
enum class StatementPhase { Before, After };
// Told before and after every statement a connection runs (tests stop a
// process at a chosen statement with it); no observer costs one test.
using StatementObserver = void (*)(StatementPhase phase, const QString& sql);

// The one encrypted database connection of the run. Every statement goes
// through it with named parameters; nothing outside this class knows the
// engine behind it.
class Database {
public:
    enum class OpenMode { Existing, Create };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file with its key; throws DatabaseError with the engine's
    // message when the file is missing, locked, foreign or keyed otherwise.
    void Open(const QString& path, const QString& key, OpenMode mode = OpenMode::Existing);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    QString Path() const { return path_; }

    // An insert, update or delete; returns the number of rows it changed.
    int ExecStatement(const QString& sql, const Params& params = {});
    // An update of a row that must be there: when it changes no row (the row
    // is gone) it throws DatabaseError with kRowGoneMessage, so the operation
    // stops and its transaction, if any, is rolled back.
    void ExecUpdateOne(const QString& sql, const Params& params);
    // A select; all rows are fetched.
    RowSet QueryRows(const QString& sql, const Params& params = {});
    // Statements without parameters, separated by ";" (schema creation).
    void ExecScript(const QString& sql);

    // Rewrites the whole database into a new file at path, keyed with key,
    // by the engine's own export: the copy is as encrypted as this file and
    // holds every row, without the free pages; path must not exist yet. The export holds the file
    // exclusively, so it fails (busy) while another connection reads or writes.
    void ExportCopy(const QString& path, const QString& key);

    qint64 LastInsertId() const;
    bool InTransaction() const;

    void SetStatementObserver(StatementObserver observer) { observer_ = observer; }

private:
    friend class Transaction;
    sqlite3_stmt* Prepare(const QString& sql);
    void Bind(sqlite3_stmt* statement, const QString& sql, const Params& params);
    [[noreturn]] void Fail(const QString& context = {}) const;
    void Observe(StatementPhase phase, const QString& sql) const
    {
        if (observer_)
            observer_(phase, sql);
    }

    sqlite3* db_ = nullptr;
    QString path_;
    QHash<QString, sqlite3_stmt*> statements_;
    StatementObserver observer_ = nullptr;
};

// All writes of one operation land together or not at all: BEGIN IMMEDIATE on
// construction, COMMIT by Commit(), ROLLBACK when left without it (an error).
// Inside an outer transaction it joins that one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    bool owner_ = false;
    bool done_ = false;
};
