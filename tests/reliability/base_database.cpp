/*
 * Seeds one program folder, closes its database and reads the key once. Each case then gets a copy
 * of the two files, which CaseRun opens with that raw key. EffectState sorts what an operation
 * left there into none, all or half.
 */
#include "base_database.h"

#include "program_folder.h"
#include "raw_key.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>

BaseDatabase::BaseDatabase()
    : folder_(std::make_unique<ProgramFolder>())
{
    SeedBaseRows(folder_->dm());
    // CopyTo takes only the database and key files, so nothing may still be pending in an open
    // connection.
    folder_->db().Close();
    rawKey_ = RawDatabaseKey(folder_->databasePath(), ReadDatabaseKey(folder_->path()));
}

BaseDatabase::~BaseDatabase() = default;

void BaseDatabase::CopyTo(const QString& path) const
{
    const QString from = folder_->path();
    QDir().mkpath(path + QStringLiteral("/data"));
    // QFile::copy does not overwrite, so path must not hold a database yet.
    QFile::copy(DatabasePath(from), DatabasePath(path));
    QFile::copy(KeyFilePath(from), KeyFilePath(path));
}

QString BaseDatabase::CaseFolder(const QString& name) const
{
    return folder_->path() + QStringLiteral("/cases/") + name;
}

CaseRun::CaseRun(const BaseDatabase& base, const QString& folder)
    : dm_(std::make_unique<TglossdeskDMForm>())
{
    dm_->mainADOC.Open(DatabasePath(folder), base.RawKey());
}

CaseRun::~CaseRun() = default;

Database& CaseRun::db()
{
    return dm_->mainADOC;
}

QString EffectState(Database& db, const BookingOperation& operation, const QString& none, const QString& all)
{
    const QString now = operation.effects(db);
    // If both texts are equal, "none" wins.
    if (now == none)
        return QStringLiteral("none");
    if (now == all)
        return QStringLiteral("all");
    return QStringLiteral("half:\n") + now;
}
