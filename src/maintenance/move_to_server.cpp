#include "maintenance/move_to_server.h"

#include "store/database.h"
#include "store/installation.h"
#include "store/schema.h"
#include "store/schema_upgrade.h"
#include "store/server_connection.h"
#include "store/server_engine.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace {

// Cells per insert statement: rows travel to the server a few hundred at a
// time, far below the server's limit of 65535 parameters per statement.
constexpr int kCellsPerStatement = 8000;

const QString kNothingMoved = QStringLiteral("\n没有搬动数据库，数据库服务器上的数据没有改动。");

// What an engine error during the move tells. The server's texts for a
// broken connection speak to an operator at a counter, of entries to type
// again; here the server rolled the move back, or, broken at the commit,
// nobody can tell whether it took the move: a second move finds out.
QString MoveFailure(const DatabaseError& error)
{
    if (error.message() == kServerLostMessage)
        return QStringLiteral("与数据库服务器的连接断开了。") + kNothingMoved
            + QStringLiteral("\n请检查网络和数据库服务器，然后再搬一次。");
    if (error.message() == kCommitInDoubtMessage)
        return QStringLiteral("与数据库服务器的连接在搬动完成的那一刻断开了，无法确认数据库是否已经搬到服务器上。\n"
                              "连接恢复后再搬一次：已经搬过去的，会说服务器上已经有本系统的数据。");
    return error.message() + kNothingMoved;
}

// A table as it moves: its columns, and the number that keeps its rows in
// their stored order, its autonumber or else the rowid, which the server's
// table has as a column of its own.
struct MovedTable {
    QString name;
    QStringList columns;
    QList<ColumnKind> kinds;
    QString key;
};

QList<MovedTable> MovedTables()
{
    QList<MovedTable> tables;
    for (const SchemaTable& table : DatabaseSchema()) {
        // The work tables hold operations in progress; on the server each
        // connection has its own.
        if (IsWorkTable(table.name))
            continue;
        MovedTable moved { table.name, {}, {}, QStringLiteral("rowid") };
        for (const SchemaColumn& column : table.columns) {
            moved.columns << column.name;
            moved.kinds << column.kind;
            if (column.autoNumber)
                moved.key = column.name;
        }
        if (!moved.columns.contains(moved.key)) {
            moved.columns << moved.key;
            moved.kinds << ColumnKind::Integer;
        }
        tables << moved;
    }
    return tables;
}

QString BracketedList(const QStringList& names)
{
    QStringList bracketed;
    for (const QString& name : names)
        bracketed << QLatin1Char('[') + name + QLatin1Char(']');
    return bracketed.join(QLatin1Char(','));
}

QString ParameterName(int cell)
{
    return QStringLiteral("p%1").arg(cell);
}

// One statement that inserts rows rows of the table, cell i bound to :p<i>.
QString InsertStatement(const MovedTable& table, int rows)
{
    const int width = int(table.columns.size());
    QStringList tuples;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < width; ++column)
            cells << QLatin1Char(':') + ParameterName(row * width + column);
        tuples << QLatin1Char('(') + cells.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QStringLiteral("insert into [%1] (%2) values %3")
        .arg(table.name, BracketedList(table.columns), tuples.join(QLatin1Char(',')));
}

// A cell as the server stores it: the value as read, except that an empty
// text in a date column, which an older program wrote for "no date", is no
// date (a date column of the server holds dates only).
QVariant MovedValue(const RowSet& rows, int row, int column, ColumnKind kind)
{
    if (kind == ColumnKind::DateTime && rows.storage(row, column) == RowSet::Storage::Text
        && rows.utf8(row, column).isEmpty())
        return {};
    return rows.value(row, column);
}

// The engine's message without the statement it names: the statement that
// moves rows is a few hundred rows long.
QString WithoutStatement(QString message, const QString& statement)
{
    const qsizetype at = message.indexOf(statement);
    if (at >= 0)
        message.truncate(at);
    return message.trimmed();
}

// Copies the table's rows page by page in the order of their key.
void CopyRows(Database& file, Database& server, const MovedTable& table)
{
    const int width = int(table.columns.size());
    const int pageRows = std::max(1, kCellsPerStatement / width);
    const int keyColumn = int(table.columns.indexOf(table.key));
    const QString select = QStringLiteral("select %1 from [%2] where [%3]>:after order by [%3] limit :n")
                               .arg(BracketedList(table.columns), table.name, table.key);
    const QString fullPage = InsertStatement(table, pageRows);
    QStringList names;
    for (int cell = 0; cell < pageRows * width; ++cell)
        names << ParameterName(cell);

    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        const RowSet rows
            = file.QueryRows(select, { { QStringLiteral("after"), after }, { QStringLiteral("n"), pageRows } });
        const int count = rows.rowCount();
        if (count == 0)
            break;
        Params params;
        for (int row = 0; row < count; ++row)
            for (int column = 0; column < width; ++column)
                params.insert(names.at(row * width + column), MovedValue(rows, row, column, table.kinds.at(column)));
        const QString insert = count == pageRows ? fullPage : InsertStatement(table, count);
        try {
            server.ExecStatement(insert, params);
        } catch (const DatabaseError& error) {
            throw DatabaseError(QStringLiteral("数据表“%1”的记录不能存入数据库服务器：\n%2")
                                    .arg(table.name, WithoutStatement(error.message(), insert)));
        }
        after = rows.value(count - 1, keyColumn).toLongLong();
        if (count < pageRows)
            break;
    }
}

qint64 CountRows(Database& db, const QString& table)
{
    return db.QueryRows(QStringLiteral("select count(*) as [n] from [%1]").arg(table))
        .first(QStringLiteral("n"))
        .toLongLong();
}

// What keeps the file from being moved: a schema this program does not
// know (a later version, or tables missing), in words for the operator.
QString FileRefusal(Database& file, const QString& databaseFile, const QList<MovedTable>& tables)
{
    const QString shown = QDir::toNativeSeparators(databaseFile);
    const int version = StoredSchemaVersion(file);
    if (version > kSchemaVersion)
        return QStringLiteral("数据库“%1”是较新的程序建立的（数据库版本 %2），本程序不能搬动它。")
            .arg(shown)
            .arg(version);
    const QStringList present = file.TableNames();
    for (const MovedTable& table : tables)
        if (!present.contains(table.name))
            return QStringLiteral("数据库“%1”中没有数据表“%2”，它不是本系统的数据库。").arg(shown, table.name);
    return {};
}

// The tables of this program that the server's database holds already, by
// whether they hold rows.
struct TablesPresent {
    QStringList empty;
    QStringList withRows;
};

TablesPresent ProgramTablesOn(Database& server)
{
    TablesPresent found;
    const QStringList present = server.TableNames();
    for (const SchemaTable& table : DatabaseSchema())
        if (present.contains(table.name))
            (CountRows(server, table.name) > 0 ? found.withRows : found.empty) << table.name;
    return found;
}

} // namespace

Outcome MoveDatabaseToServer(const QString& databaseFile, const QString& key, const ServerConnection& server)
{
    const QList<MovedTable> tables = MovedTables();
    QStringList counts;
    try {
        Database file;
        file.Open(databaseFile, key);
        // A file of an earlier version moves with this version's schema, as
        // the program brings it there when it opens it.
        UpgradeSchema(file);
        // Held to the end and never committed: no counter writes to the file
        // while it moves, and every table is read as of one moment.
        Transaction fileUnchanged(file);
        if (const QString refusal = FileRefusal(file, databaseFile, tables); !refusal.isEmpty())
            return Outcome::refused(refusal + kNothingMoved);

        Database target;
        target.OpenServer(server, Database::OpenMode::Create);
        Transaction moving(target);
        const TablesPresent present = ProgramTablesOn(target);
        if (!present.withRows.isEmpty())
            return Outcome::refused(
                QStringLiteral(
                    "数据库服务器上的数据库“%1”已经有本系统的数据（数据表%2），只能搬到没有本系统数据的数据库。")
                    .arg(server.Describe(), present.withRows.join(QStringLiteral("、")))
                + kNothingMoved);
        // Empty tables of the program (made by hand, or of another version)
        // give way to the ones the moved rows need.
        for (const QString& table : present.empty)
            target.ExecScript(QStringLiteral("drop table [%1]").arg(table));
        CreateTables(target);
        for (const MovedTable& table : tables) {
            CopyRows(file, target, table);
            target.ContinueNumbering(table.name, table.key, file.LastNumber(table.name, table.key));
        }
        // The lookup indexes are built once over all the rows, not row by row.
        CreateIndexes(target);

        QStringList mismatches;
        for (const MovedTable& table : tables) {
            const qint64 inFile = CountRows(file, table.name);
            const qint64 onServer = CountRows(target, table.name);
            counts << QStringLiteral("  %1：%2 行").arg(table.name).arg(onServer);
            if (inFile != onServer)
                mismatches << QStringLiteral("数据表“%1”在数据库文件中有 %2 行，在数据库服务器上有 %3 行。")
                                  .arg(table.name)
                                  .arg(inFile)
                                  .arg(onServer);
        }
        if (!mismatches.isEmpty())
            return Outcome::refused(mismatches.join(QLatin1Char('\n')) + kNothingMoved);
        moving.Commit();
    } catch (const DatabaseError& error) {
        return Outcome::refused(MoveFailure(error));
    }
    Outcome done = Outcome::done();
    done.message = QStringLiteral("已把数据库 %1 搬到数据库服务器 %2，两边每张数据表的行数相同：\n%3")
                       .arg(QDir::toNativeSeparators(databaseFile), server.Describe(), counts.join(QLatin1Char('\n')));
    return done;
}

Outcome MoveInstallationToServer(const QString& programFolder)
{
    try {
        const std::optional<ServerConnection> server = ReadServerConnection(programFolder);
        if (!server)
            return Outcome::refused(
                QStringLiteral("设置文件“%1”没有选数据库服务器（Engine=PostgreSQL），不知道搬到哪里。")
                    .arg(QDir::toNativeSeparators(InstallationSettingsPath(programFolder)))
                + kNothingMoved);
        return MoveDatabaseToServer(DatabasePath(programFolder), ReadDatabaseKey(programFolder), *server);
    } catch (const DatabaseError& error) {
        return Outcome::refused(error.message() + kNothingMoved);
    }
}
