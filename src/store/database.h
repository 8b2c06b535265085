#pragma once

#include "store/database_engine.h"
#include "store/database_error.h"
#include "store/row_set.h"

#include <QString>
#include <QVariantMap>

#include <memory>

struct ServerConnection;

// Named statement parameters, e.g. {{"hykh", cardNumber}}. Values are typed:
// null, bool, integers, double, Money, QString, QDate, QDateTime (an empty
// date or date-time is null). (Params is declared with the engine interface.)

inline const QString kRowGoneMessage = QStringLiteral("要修改的记录已不存在，没有保存。");

// Where a statement stands when a statement observer is told of it.
enum class StatementPhase { Before, After };
// Told before and after every statement a connection runs (tests stop a
// process at a chosen statement with it); no observer costs one test.
using StatementObserver = void (*)(StatementPhase phase, const QString& sql);

// The one database connection of the run: the encrypted file, or a database
// on a PostgreSQL server that several counters share. Every statement goes
// through it in the bracketed form with named parameters; nothing outside
// the store knows the engine behind it.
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
    // Connects to the server's database; throws DatabaseError saying why
    // when the server cannot be reached or refuses the login. Create: the
    // database may still be empty (the schema is about to be made).
    void OpenServer(const ServerConnection& server, OpenMode mode = OpenMode::Existing);
    void Close();
    // The longest full path, in bytes, of a database file that Open opens.
    static int LongestFilePath();
    bool IsOpen() const { return engine_ != nullptr; }
    // The file, or the server's database as the operator reads it in messages.
    QString Path() const { return path_; }
    bool IsServer() const { return server_; }

    // An insert, update or delete; returns the number of rows it changed.
    int ExecStatement(const QString& sql, const Params& params = {});
    // An update of a row that must be there: when it changes no row (the row
    // is gone) it throws DatabaseError with kRowGoneMessage, so the operation
    // stops and its transaction, if any, is rolled back.
    void ExecUpdateOne(const QString& sql, const Params& params);
    // A select; all rows are fetched.
    RowSet QueryRows(const QString& sql, const Params& params = {});
    // Several selects that do not depend on each other's rows, each with its
    // rows; on a server they take one round trip instead of one each.
    QList<RowSet> QueryEach(const QList<Statement>& statements);
    // Statements without parameters, separated by ";" (schema creation).
    void ExecScript(const QString& sql);

    // Rewrites the whole database into a new file at path, keyed with key,
    // by the engine's own export: the copy is as encrypted as this file and
    // holds every row, without the free pages; path must not exist yet. The export holds the file
    // exclusively, so it fails (busy) while another connection reads or writes.
    void ExportCopy(const QString& path, const QString& key);
    // Gives back the room deleted rows take, each engine its own way. The
    // file is rewritten by the export into a new file at copyPath, keyed as
    // the live one: it returns true, and the caller checks the copy and puts
    // it in place of the live file. The server compacts in place (VACUUM
    // (ANALYZE) of the program's tables: other counters work on meanwhile)
    // and returns false; copyPath is left alone.
    bool Compact(const QString& copyPath);

    qint64 LastInsertId() const;
    // The number the next row of table follows in column (its autonumber,
    // or rowid), and the same number set after rows came in with numbers of
    // their own (a database moved here): see DatabaseEngine.
    qint64 LastNumber(const QString& table, const QString& column);
    void ContinueNumbering(const QString& table, const QString& column, qint64 last);
    bool InTransaction() const;
    // The connection the work tables are on (see WorkConnection): the same
    // number for as long as what they hold is still there.
    quint64 ConnectionGeneration() const;

    // The database's tables by name, and whether one is there.
    QStringList TableNames();
    bool HasTable(const QString& name);
    // "ok" when the engine finds the stored data whole, else what it found.
    QString IntegrityCheck();

    void SetStatementObserver(StatementObserver observer) { observer_ = observer; }

private:
    friend class Transaction;
    DatabaseEngine& Engine() const;
    void Observe(StatementPhase phase, const QString& sql) const
    {
        if (observer_)
            observer_(phase, sql);
    }

    std::unique_ptr<DatabaseEngine> engine_;
    QString path_;
    bool server_ = false;
    StatementObserver observer_ = nullptr;
};

// All writes of one operation land together or not at all: the engine's
// writing transaction begins on construction (no other connection writes
// until it ends), COMMIT by Commit(), ROLLBACK when left without it (an
// error). Inside an outer transaction it joins that one.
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
