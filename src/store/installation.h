#pragma once

#include "store/outcome.h"

#include <QString>

// Where an installation keeps its files, all relative to the program folder.
QString DatabasePath(const QString& programFolder);  // data/washbay.wbd
QString KeyFilePath(const QString& programFolder);   // washbay.key

// The database key: WASHBAY_DB_KEY when set, else the key file; throws
// DatabaseError when neither gives one.
QString ReadDatabaseKey(const QString& programFolder);

// The super user's initial password, an installation setting.
QString InitialSuperUserPassword();

// Makes data/washbay.wbd in programFolder with the whole schema and the rows
// of a new database. Writes a fresh random key to the key file unless
// WASHBAY_DB_KEY is set. Never touches an existing database.
Outcome InstallDatabase(const QString& programFolder);
