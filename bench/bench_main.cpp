// washbay-bench: times the operations an operator waits for on databases of
// 1,000 and 100,000 members against their floor (the same statements stepped
// directly through the engine) and prints time, floor and ratio.
//
//   washbay-bench [--members 1000,100000] [--repeat 5] [--data <folder>] [--server]
//
// Databases are made on first use under <build>/bench-data and kept. With
// --server, each database is moved onto a PostgreSQL server instead (see
// BenchServer) and the counter's steps are timed there against the file.

#include "bench_data.h"
#include "engine_comparison.h"
#include "operations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <stdexcept>

// Takes the sizes one after another and prints each table as soon as it is measured. An exception
// ends the run with exit code 1; tables already printed and databases already made remain.
int main(int argc, char** argv)
{
    // QApplication loads its platform plugin on construction, so this has to come first. A
    // platform set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed here as well as in BenchProgramFolder, which returns before setting the key when the
    // database already exists.
    qputenv("WASHBAY_DB_KEY", kBenchKey.toUtf8());
    QApplication app(argc, argv);
    // Otherwise closing the last window during a measurement would ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the program's operations against their floor."));
    parser.addHelpOption();
    const QCommandLineOption members(QStringLiteral("members"), QStringLiteral("Database sizes, comma-separated."),
                                     QStringLiteral("counts"), QStringLiteral("1000,100000"));
    const QCommandLineOption repeat(QStringLiteral("repeat"), QStringLiteral("Runs per operation (median)."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    // The default is relative to the executable, not to the working directory, and needs the
    // QApplication to exist; the .. is resolved by cleanPath below.
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the generated databases."),
                                  QStringLiteral("folder"), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data")));
    const QCommandLineOption server(QStringLiteral("server"),
        QStringLiteral("Time the counter on the PostgreSQL server of WASHBAY_TEST_SERVER "
                       "(host:port) or of washbay.INI in the data folder, against the file."));
    parser.addOptions({ members, repeat, data, server });
    // Ends the process itself on --help or on an unknown option.
    parser.process(app);

    // Member count and figures of each size, in command-line order. Runs with --server are not
    // added, so they get no growth table.
    QList<std::pair<int, QList<Figure>>> runs;
    try {
        // The server is looked up once, before any database is made, so a missing setting fails at
        // once and not after minutes of filling.
        const std::optional<ServerConnection> onServer
            = parser.isSet(server) ? BenchServer(QDir::cleanPath(parser.value(data))) : std::nullopt;
        if (parser.isSet(server) && !onServer)
            throw std::runtime_error(
                "--server: neither WASHBAY_TEST_SERVER nor the data folder's washbay.INI names a server");
        for (const QString& count : parser.value(members).split(QLatin1Char(','))) {
            const BenchScale scale{count.toInt()};
            double seconds = 0;
            const QString folder = BenchProgramFolder(QDir::cleanPath(parser.value(data)), scale, &seconds);
            // Stays 0 for a database that was already there.
            if (seconds > 0)
                std::printf("made %s in %.1f s\n", folder.toUtf8().constData(), seconds);
            if (onServer) {
                PrintFigures(QStringLiteral("%1 members on the server: the time on the server, in the floor column the "
                                            "time on the file, the ratio server/file")
                                 .arg(scale.members),
                    CompareEngines(folder, scale, *onServer, parser.value(repeat).toInt()));
                continue;
            }
            const QList<Figure> figures = RunOperations(folder, scale, parser.value(repeat).toInt());
            PrintFigures(QStringLiteral("%1 members, %2 goods, %3 bill lines, %4 recharges")
                             .arg(scale.members).arg(scale.goods()).arg(scale.lines()).arg(scale.recharges()),
                         figures);
            runs.append({scale.members, figures});
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "washbay-bench: %s\n", error.what());
        return 1;
    }
    // How each operation grows from the smallest database to the largest.
    if (runs.size() > 1) {
        // Compares the first and the last size as given, without sorting, so --members has to list
        // them in ascending order for the table to show growth.
        QList<Figure> growth;
        // References into runs, which is not changed any more from here on.
        const QList<Figure>& small = runs.first().second;
        const QList<Figure>& large = runs.last().second;
        // Pairs figures by operation name; one measured at only one of the two sizes is left out.
        // The small database's time goes into the floor slot, so 12 ms against 3 ms shows as a
        // ratio of 4.
        for (const Figure& figure : large)
            for (const Figure& before : small)
                if (before.operation == figure.operation)
                    growth.append({figure.operation, figure.ms, before.ms, {}});
        PrintFigures(QStringLiteral("growth: the time at %1 members, in the floor column the time at %2")
                         .arg(runs.last().first).arg(runs.first().first),
                     growth);
    }
    return 0;
}
