/*
 * Moves a program folder's database onto a PostgreSQL schema and times the same counter steps on
 * both copies. CompareEngines empties the schema, moves the data, then opens one data module for
 * each engine and drives it through its own CounterSteps, both for the same card. In the figures
 * the server stands where the program usually does and the file stands in the floor's place. A
 * failed move or settings that cannot be written end the run with an exception before a step is
 * timed.
 */
#include "engine_comparison.h"

#include "counter_steps.h"
#include "quiet_prompter.h"

#include "maintenance/move_to_server.h"
#include "store/data_module.h"
#include "store/installation.h"
#include "store/session.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <stdexcept>

namespace {

// The schema the benchmark owns on the server, emptied for each move.
void MakeEmptySchema(const ServerConnection& server)
{
    // Connects without naming the schema, since that schema is about to be dropped with all it
    // holds and created again.
    ServerConnection outside = server;
    outside.schema.clear();
    Database db;
    db.OpenServer(outside, Database::OpenMode::Create);
    db.ExecScript(QStringLiteral("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(server.schema));
}

// The program folder that works on the server's schema, beside the file's.
QString MovedProgramFolder(const QString& programFolder, const ServerConnection& server)
{
    // cleanPath takes off a closing slash first, so shop/ gives shop-on-server beside the folder
    // and not a folder inside it.
    const QString folder = QDir::cleanPath(programFolder) + QStringLiteral("-on-server");
    if (!QDir().mkpath(folder) || !WriteServerConnection(folder, server))
        throw std::runtime_error("cannot write the settings in " + folder.toStdString());
    return folder;
}

QString MemberWithMostBills(Database& db)
{
    // Card 0000 is left out, and equal counts go to the card number that sorts first, so the
    // choice does not vary between runs.
    return db
        .QueryRows(QStringLiteral("select [会员卡号] from [会员消费] where [会员卡号]<>'0000' group by [会员卡号] "
                                  "order by count(*) desc,[会员卡号] limit 1"))
        .first(QStringLiteral("会员卡号"))
        .toString();
}

} // namespace

std::optional<ServerConnection> BenchServer(const QString& dataFolder)
{
    const QString test = qEnvironmentVariable("WASHBAY_TEST_SERVER");
    // Split at the colon: localhost:5433 gives the host localhost and the port 5433.
    if (!test.isEmpty())
        return ServerConnection { test.section(QLatin1Char(':'), 0, 0), test.section(QLatin1Char(':'), 1, 1),
            QStringLiteral("washbay_tests"), QStringLiteral("washbay"), {}, {} };
    return ReadServerConnection(dataFolder);
}

QList<Figure> CompareEngines(
    const QString& programFolder, const BenchScale& scale, const ServerConnection& server, int repeat)
{
    ServerConnection target = server;
    target.schema = QStringLiteral("washbay_bench_%1").arg(scale.members);
    MakeEmptySchema(target);
    QElapsedTimer moving;
    moving.start();
    const Outcome moved = MoveDatabaseToServer(DatabasePath(programFolder), kBenchKey, target);
    if (!moved)
        throw std::runtime_error(moved.message.toStdString());
    std::printf("\nmoved %s onto %s in %.1f s\n", programFolder.toUtf8().constData(),
        target.Describe().toUtf8().constData(), moving.elapsed() / 1000.0);

    QuietPrompter quiet;
    Prompter* previous = Prompter::install(&quiet);
    CurrentSession().CurrentOperator = QStringLiteral("超级用户");
    TglossdeskDMForm onFile;
    onFile.OpenDatabase(programFolder);
    TglossdeskDMForm onServer;
    onServer.OpenDatabase(MovedProgramFolder(programFolder, target));
    const QString card = MemberWithMostBills(onFile.mainADOC);
    CounterSteps fileSteps(onFile, card);
    CounterSteps serverSteps(onServer, card);
    // AddLine needs an open bill, so each engine gets one before the scans are timed.
    fileSteps.StartBill();
    serverSteps.StartBill();

    QList<Figure> figures;
    figures << Compare(
        QStringLiteral("counter: member of the card with its lists loaded"), [&] { serverSteps.LoadMember(); },
        [&] { fileSteps.LoadMember(); }, repeat);
    figures << Compare(
        QStringLiteral("counter: add a line by bar code, shown in the bill"), [&] { serverSteps.AddLine(3); },
        [&] { fileSteps.AddLine(3); }, repeat);
    int refused = 0;
    // One counter serves both engines, so the note gives the refusals of the two together.
    figures << Compare(
        QStringLiteral("counter: settle a bill of 10 lines, member and goods rows refreshed"),
        [&] { refused += serverSteps.Settle() ? 0 : 1; }, [&] { refused += fileSteps.Settle() ? 0 : 1; }, repeat,
        [&] {
            serverSteps.StartTenLineBill();
            fileSteps.StartTenLineBill();
        });
    if (refused)
        figures.last().note = QStringLiteral("%1 runs refused").arg(refused);
    figures << Compare(
        QStringLiteral("recharge committed, member row refreshed"), [&] { serverSteps.Recharge(); },
        [&] { fileSteps.Recharge(); }, repeat);
    // quiet ends with this function, so the earlier prompter takes its place again before the
    // return.
    Prompter::install(previous);
    return figures;
}
