#pragma once

#include "store/outcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;
class TglossdeskDMForm;

// What an operation's effects look like in a database, as text that reads
// the same whenever the same effects are there.
using EffectReader = std::function<QString(Database&)>;
// The rows of these selects, one line per row: the usual reader.
EffectReader Rows(const QStringList& selects);

// An operation that writes to the database, as the crash and disk-fault
// checks run it: how to run it once on the base database, and how to read
// its effects. After any interruption they must read exactly as before it or
// exactly as after a clean run: none or all of its effects.
struct BookingOperation {
    QString name;
    std::function<Outcome(TglossdeskDMForm&)> run;
    EffectReader effects;
};

// Every writing operation of the program. A new operation joins here.
const QList<BookingOperation>& BookingOperations();

// Fills a new database with the rows the operations work on: a category, a
// goods item with stock movements, an operator with his rights, an employee,
// a level, a scheme, a gift, a special points goods item, a member with an
// expiry reminder and a working list of counted services, and two members,
// one with a history in every table that carries a card number and an
// on-account bill.
void SeedBaseRows(TglossdeskDMForm& dm);

// "ok", or what the engine's integrity check found.
QString IntegrityCheck(Database& db);
