#include "program_folder.h"

#include "store/session.h"
#include "store/installation.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The database every test starts from, made once per test executable.
const QString& TemplateFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        const Outcome outcome = InstallDatabase(folder.path());
        if (!outcome)
            ADD_FAILURE() << outcome.message.toStdString();
        return outcome.ok;
    }();
    (void)made;
    static const QString path = folder.path();
    return path;
}

} // namespace

ProgramFolder::ProgramFolder()
{
    const QString from = TemplateFolder();
    QDir(path()).mkpath(QStringLiteral("data"));
    QFile::copy(DatabasePath(from), databasePath());
    QFile::copy(KeyFilePath(from), KeyFilePath(path()));
    dm_ = std::make_unique<TglossdeskDMForm>();
    dm_->OpenDatabase(path());
    Session& session = CurrentSession();
    session = Session();
    session.CurrentOperator = QStringLiteral("超级用户");
    session.now = [] { return QDateTime(QDate(2026, 12, 20), QTime(10, 30, 0)); };
}

ProgramFolder::~ProgramFolder()
{
    // Windows show the data module's views: they go first.
    WindowRegistry::instance().destroyAll();
}

QString ProgramFolder::databasePath() const
{
    return DatabasePath(path());
}
