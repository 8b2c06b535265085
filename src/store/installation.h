#pragma once

#include "store/outcome.h"

#include <QString>

// Where an installation keeps its files, all relative to the program folder.
QString DatabasePath(const QString& programFolder); // data/washbay.wbd
QString KeyFilePath(const QString& programFolder); // washbay.key

// The database key: WASHBAY_DB_KEY when the environment gave it (kept since
// the start, environment_secrets.h), else the key file; throws
// DatabaseError when neither gives one.
QString ReadDatabaseKey(const QString& programFolder);

// The super user's initial password, an installation setting.
QString InitialSuperUserPassword();

// Makes data/washbay.wbd in programFolder with the whole schema and the rows
// of a new database, keyed with WASHBAY_DB_KEY when set, else with the key
// of an existing key file, else with a fresh random key written to the key
// file first. Never touches an existing database or key file; interrupted,
// it leaves no database, and the next run starts afresh. Done, the outcome's
// message says what was made and which key file was kept. When the
// installation's settings name a PostgreSQL server, the schema and the rows
// are made in that server's database instead, which must not hold them yet.
Outcome InstallDatabase(const QString& programFolder);
