#pragma once

#include "base_database.h"

#include <QList>

class Database;

// Stops the process at a chosen statement: counts the points before and after
// each statement of the connection, and SIGKILLs at point killAt (1-based;
// 0 only counts).
namespace StatementKills {
void Watch(Database& db, int killAt = 0);
int Count();
} // namespace StatementKills

// One uninterrupted run of an operation on a copy of the base database.
struct CleanRun {
    int statementPoints = 0; // before and after each statement
    int fileChanges = 0; // writes, syncs, truncations and deletions
    QString none; // its effect rows before it
    QString all; // and after it
    QString failure; // why the run did not go through; empty when it did
};

// The clean run of every operation, each in a child process.
QList<CleanRun> MeasureCleanRuns(const BaseDatabase& base);

// Runs the operation: its refusal or the engine's error as text, empty when it went through.
QString RunOperation(const BookingOperation& operation, TglossdeskDMForm& dm);
