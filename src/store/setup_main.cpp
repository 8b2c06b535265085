// washbay-setup [FOLDER]: makes a new database for the program in FOLDER
// (default: the folder of the programs).
#include "store/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? QDir(args.at(1)).absolutePath() : app.applicationDirPath();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Outcome outcome = InstallDatabase(folder);
    (outcome ? out : err) << outcome.message << Qt::endl;
    return outcome ? 0 : 1;
}
