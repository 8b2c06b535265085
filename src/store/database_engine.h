#pragma once

#include "store/row_set.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

using Params = QVariantMap;

// A select with its parameters, one of several run together.
struct Statement {
    QString sql;
    Params params;
};

// What an engine behind the connection does: the statements of the program
// in their bracketed form with named parameters, the transaction of an
// operation, and the few things that cannot be said in one SQL for every
// engine. Every failure throws DatabaseError with a message for the operator.
class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;

    virtual int Exec(const QString& sql, const Params& params) = 0;
    virtual RowSet Query(const QString& sql, const Params& params) = 0;
    // Selects that do not wait for each other's rows, in their order; the
    // file's engine runs one after the other, the server's in one round trip.
    virtual QList<RowSet> QueryEach(const QList<Statement>& statements)
    {
        QList<RowSet> results;
        for (const Statement& statement : statements)
            results << Query(statement.sql, statement.params);
        return results;
    }
    virtual void ExecScript(const QString& sql) = 0;

    // The writing transaction of one operation: no other connection writes
    // between Begin and Commit.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    virtual bool InTransaction() const = 0;

    virtual qint64 LastInsertId() = 0;
    // The number the next row of table follows in column (its autonumber,
    // or rowid): the highest given so far, also to rows deleted since where
    // the engine never gives a number twice.
    virtual qint64 LastNumber(const QString& table, const QString& column) = 0;
    // The next row of table is numbered after last and after every stored
    // row, once rows came in with numbers of their own.
    virtual void ContinueNumbering(const QString& table, const QString& column, qint64 last) = 0;
    // The tables of the database, by name.
    virtual QStringList TableNames() = 0;
    // "ok" when the engine finds the stored data whole, else what it found.
    virtual QString IntegrityCheck() = 0;
    virtual void ExportCopy(const QString& path, const QString& key) = 0;
    // See Database::Compact.
    virtual bool Compact(const QString& copyPath) = 0;
    // Which connection the work tables live on: it changes whenever they
    // may have gone with a lost connection. The file's never changes.
    virtual quint64 ConnectionGeneration() const { return 0; }
};
