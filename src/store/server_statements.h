#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A statement of the program as PostgreSQL reads it: bracketed names become
// quoted identifiers, ":name" parameters positional ones ($1, $2, … in the
// order of their first use; a name used twice is one parameter), and the
// few functions and types that the two engines spell differently are
// spelled PostgreSQL's way. Quoted texts are left as they are. A "create
// table" gets the server's column types, and, where it has no autonumber
// key, a last column rowid that numbers the rows in the order they come, as
// the file's engine does of itself. That column, like the file's own rowid,
// is one of a row's columns only where the statement's select list names it.
struct ServerStatement {
    QByteArray text;
    QStringList parameters;
    bool listsRowid = false;
};

ServerStatement TranslateForServer(const QString& sql);
