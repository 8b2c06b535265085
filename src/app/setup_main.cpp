// washbay-setup [FOLDER]: makes a new database for the program in FOLDER
// (default: the folder of the programs).
// washbay-setup --move-to-server [FOLDER]: moves FOLDER's database file onto
// the PostgreSQL server that FOLDER's settings file names.
#include "maintenance/move_to_server.h"
#include "store/environment_secrets.h"
#include "store/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    TakeSecretsFromEnvironment();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool move = !args.isEmpty() && args.first() == QLatin1StringView("--move-to-server");
    if (move)
        args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A mistyped option is no folder to make a database in: a folder whose
    // name starts with "-" is given as "./-name".
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1Char('-')))) {
        err << QStringLiteral("washbay-setup 不认识参数“%1”，什么也没有做。\n").arg(args.join(QLatin1Char(' ')))
            << QStringLiteral("用法：washbay-setup [--move-to-server] [文件夹]") << Qt::endl;
        return 2;
    }
    const QString folder = args.isEmpty() ? app.applicationDirPath() : QDir(args.first()).absolutePath();
    const Outcome outcome = move ? MoveInstallationToServer(folder) : InstallDatabase(folder);
    (outcome ? out : err) << outcome.message << Qt::endl;
    return outcome ? 0 : 1;
}
