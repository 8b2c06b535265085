#pragma once

#include "booking_operations.h"

#include <QString>

#include <memory>

class ProgramFolder;

// The seeded database every case of a test starts from, made once.
class BaseDatabase {
public:
    BaseDatabase();
    ~BaseDatabase();
    // A new program folder at path holding a byte copy of the database and its key.
    void CopyTo(const QString& path) const;
    // A new folder for a case, named after it, inside this one's temporary folder.
    QString CaseFolder(const QString& name) const;
    // The key that opens every copy without deriving it again.
    const QString& RawKey() const { return rawKey_; }

private:
    std::unique_ptr<ProgramFolder> folder_;
    QString rawKey_;
};

// A run of one operation on a case's copy: the data module opened on it.
class CaseRun {
public:
    CaseRun(const BaseDatabase& base, const QString& folder);
    ~CaseRun();
    TglossdeskDMForm& dm() { return *dm_; }
    Database& db();

private:
    std::unique_ptr<TglossdeskDMForm> dm_;
};

// "none", "all", or the half state's rows, as the operation's effects read
// now against their rows before the operation and after a clean run.
QString EffectState(Database& db, const BookingOperation& operation, const QString& none, const QString& all);
