#pragma once

class Database;

// Brings a database made by an earlier version of the program to this
// version's schema, step by step, in one transaction: every row and every
// column in its order stays; only what a step adds is new. A database of
// this version or a later one, or one without a version row, is left as it is.
void UpgradeSchema(Database& db);

// The schema version stored in the database; 0 when it has none.
int StoredSchemaVersion(Database& db);
