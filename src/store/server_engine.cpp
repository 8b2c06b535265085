#include "store/server_engine.h"

#include "store/database_error.h"
#include "store/schema.h"
#include "store/server_statements.h"
#include "store/value_text.h"

#include <QFile>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Type numbers of the server's built-in types, as every server has them.
enum : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kTimestamp = 1114,
    kNumeric = 1700,
};

const QString kFailedEarlierMessage
    = QStringLiteral("本次操作没有保存：其中一步在数据库服务器上没有做成，整个操作已撤销。");

const QString kOutOfRangeMessage
    = QStringLiteral("数值超出了数据库能保存的范围，本次操作没有保存。\n请检查输入的数字是否过大。");
const QString kZeroCharacterMessage = QStringLiteral(
    "文字中含有数据库服务器不能保存的空字符，本次操作没有保存。\n请删去其中看不见的控制字符后再保存。");

bool IsBusyState(const QByteArray& state)
{
    // Lock not available, serialization failure, deadlock, statement cancelled.
    return state == "55P03" || state == "40001" || state == "40P01" || state == "57014";
}

void IgnoreNotice(void*, const char*) { }

bool IsNotANumber(const QVariant& value)
{
    return (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) && std::isnan(value.toDouble());
}

ColumnKind KindOfType(Oid type)
{
    switch (type) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
        return ColumnKind::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return ColumnKind::Real;
    case kTimestamp:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Text;
    }
}

// Copies one cell, read from the server's text form, as the column's kind
// reads it: an integer column's number, a real or money column's double, a
// sum that holds a whole number as an integer (as the file's engine gives it).
void AppendCell(RowSet& rows, const char* text, int size, ColumnKind kind, Oid type)
{
    const QByteArrayView value(text, size);
    if (type == kBool)
        return rows.appendInteger(value == "t" ? 1 : 0);
    bool whole = false;
    switch (kind) {
    case ColumnKind::Boolean:
        return rows.appendInteger(value.toLongLong() != 0);
    case ColumnKind::Integer:
    case ColumnKind::Real:
    case ColumnKind::Money: {
        if (type == kInt2 || type == kInt4 || type == kInt8)
            return rows.appendInteger(value.toLongLong());
        if (type == kNumeric) {
            // A sum of whole numbers; an amount has its four decimals even when whole.
            const qint64 number = value.toLongLong(&whole);
            if (whole)
                return rows.appendInteger(number);
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? rows.appendReal(number) : rows.appendText(value);
    }
    case ColumnKind::DateTime:
    case ColumnKind::Text:
        return rows.appendText(value);
    }
}

quint64 ColumnKey(unsigned table, int column)
{
    return quint64(table) << 16 | quint64(column);
}

} // namespace

// A result of the server, freed with it.
class ServerEngine::Result {
public:
    explicit Result(PGresult* result)
        : result_(result, PQclear)
    {
    }
    PGresult* get() const { return result_.get(); }

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

ServerEngine::ServerEngine(const ServerConnection& server, bool create)
    : server_(server)
    , create_(create)
{
    Connect();
}

ServerEngine::~ServerEngine()
{
    Disconnect();
}

void ServerEngine::Disconnect()
{
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    prepared_.clear();
    kinds_.clear();
    kindsLoaded_ = false;
}

// A new connection with its session made, or none.
void ServerEngine::Connect()
{
    Disconnect();
    const QByteArray host = server_.host.toUtf8(), port = server_.port.toUtf8(), database = server_.database.toUtf8(),
                     user = server_.user.toUtf8();
    std::vector<const char*> keys { "host", "port", "dbname", "user", "sslmode", "client_encoding", "application_name",
        "connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count" };
    std::vector<const char*> values { host.constData(), port.constData(), database.constData(), user.constData(),
        ServerTlsName(server_.tls), "UTF8", "washbay", "5", "10", "5", "3" };
    const QByteArray authority = QFile::encodeName(server_.certificateAuthority);
    if (!authority.isEmpty()) {
        keys.push_back("sslrootcert");
        values.push_back(authority.constData());
    }
    if (!server_.password.isEmpty()) {
        keys.push_back("password");
        values.push_back(server_.password.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString engineText = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        Disconnect();
        const QString refusal = TlsRefusal(server_.tls, server_.host, engineText);
        const QString reason = refusal.isEmpty() ? engineText : refusal + QStringLiteral("\n") + engineText;
        throw DatabaseError(QStringLiteral("无法连接数据库服务器“%1”。\n%2").arg(server_.Describe(), reason));
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    try {
        StartSession();
    } catch (...) {
        // A half-made session (no schema on the search path, no work
        // tables) is never used: the next statement connects afresh.
        Disconnect();
        throw;
    }
    ++connections_;
}

// What every connection of the program sets, and the work tables it keeps to itself.
void ServerEngine::StartSession()
{
    // The keepalives let the server see a counter that vanished from the
    // network within half a minute and roll its transaction back: until
    // then its lock holds up the writing operations of every other counter.
    QByteArray settings = "SET datestyle TO 'ISO, YMD'; SET lock_timeout TO '5s'; SET client_min_messages TO warning;"
                          " SET tcp_keepalives_idle TO 10; SET tcp_keepalives_interval TO 5;"
                          " SET tcp_keepalives_count TO 3;";
    if (!server_.schema.isEmpty()) {
        const QByteArray schema = server_.schema.toUtf8();
        char* quoted = PQescapeIdentifier(conn_, schema.constData(), size_t(schema.size()));
        settings += " SET search_path TO " + QByteArray(quoted) + ";";
        PQfreemem(quoted);
    }
    Simple(settings, {});
    if (create_)
        return;
    // Analysed while empty: the planner then takes them for the few rows they
    // hold, not for the hundreds it assumes of a table never analysed, and
    // joins an open bill's lines to the goods by their key instead of
    // reading all the goods.
    QString tables;
    for (const SchemaTable& table : DatabaseSchema())
        if (IsWorkTable(table.name))
            tables += CreateTableStatement(table, true) + QStringLiteral(";analyze [%1];").arg(table.name);
    for (const QString& statement : tables.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Simple(TranslateForServer(statement).text, statement);
}

bool ServerEngine::Connected() const
{
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

void ServerEngine::EnsureConnected()
{
    if (Connected())
        return;
    // Inside a transaction the connection is not made again: what the
    // transaction wrote went with the old one, and a statement on a new
    // connection would be saved on its own. The operation stops, its
    // Rollback ends the transaction, and the next operation connects.
    if (transactionOpen_)
        throw DatabaseError(kServerLostMessage);
    Connect();
}

void ServerEngine::Fail(const char* engineText, const char* state, const QString& context) const
{
    if (!Connected())
        throw DatabaseError(kServerLostMessage);
    if (state && IsBusyState(state))
        throw DatabaseError(kServerBusyMessage);
    if (state && QByteArrayView(state) == "22003")
        throw DatabaseError(
            kOutOfRangeMessage + QStringLiteral("\n（%1）").arg(QString::fromUtf8(engineText).trimmed()));
    QString message = QString::fromUtf8(engineText).trimmed();
    if (!context.isEmpty())
        message += QStringLiteral("\n") + context;
    throw DatabaseError(message);
}

ServerEngine::Result ServerEngine::Simple(const QByteArray& sql, const QString& context)
{
    Result result(PQexec(conn_, sql.constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        FailOn(result, context.isEmpty() ? QString::fromUtf8(sql) : context);
    return result;
}

const ServerEngine::Prepared& ServerEngine::Prepare(const QString& sql)
{
    if (const auto found = prepared_.constFind(sql); found != prepared_.cend())
        return *found;
    const ServerStatement statement = TranslateForServer(sql);
    Prepared prepared { "s" + QByteArray::number(prepared_.size() + 1), statement.parameters, statement.listsRowid };
    Result result(PQprepare(conn_, prepared.name.constData(), statement.text.constData(), 0, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        FailOn(result, sql);
    return *prepared_.insert(sql, prepared);
}

ServerEngine::Bound ServerEngine::Bind(const Prepared& prepared, const Params& params, const QString& sql) const
{
    Bound bound;
    bound.texts.reserve(size_t(prepared.parameters.size()));
    for (const QString& name : prepared.parameters) {
        const QVariant& value = ParameterValue(params, name, sql);
        if (IsNullValue(value)) {
            bound.values.push_back(nullptr);
        } else if (IsNotANumber(value)) {
            // The server's numeric keeps NaN as a number, and would give it to every sum after.
            throw DatabaseError(kOutOfRangeMessage + QStringLiteral("\n") + sql);
        } else {
            bound.texts.push_back(ParameterText(value));
            // The server's text ends at a zero character: what follows would be lost unsaid.
            if (bound.texts.back().contains('\0'))
                throw DatabaseError(kZeroCharacterMessage + QStringLiteral("\n") + sql);
            bound.values.push_back(bound.texts.back().constData());
        }
    }
    return bound;
}

void ServerEngine::FailOn(const Result& result, const QString& context) const
{
    Fail(PQresultErrorMessage(result.get()), PQresultErrorField(result.get(), PG_DIAG_SQLSTATE), context);
}

ServerEngine::Result ServerEngine::Run(const QString& sql, const Params& params)
{
    EnsureConnected();
    const Prepared& prepared = Prepare(sql);
    const Bound bound = Bind(prepared, params, sql);
    Result result(PQexecPrepared(
        conn_, prepared.name.constData(), int(bound.values.size()), bound.values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        FailOn(result, sql);
    return result;
}

int ServerEngine::Exec(const QString& sql, const Params& params)
{
    const Result result = Run(sql, params);
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

void ServerEngine::LoadColumnKinds()
{
    kinds_.clear();
    addedRowids_.clear();
    QHash<QString, ColumnKind> byName;
    const QString rowid = QStringLiteral(".rowid");
    QSet<QString> addedRowidNames;
    for (const SchemaTable& table : DatabaseSchema()) {
        for (const SchemaColumn& column : table.columns)
            byName.insert(table.name + QLatin1Char('.') + column.name, column.kind);
        if (!byName.contains(table.name + rowid))
            addedRowidNames.insert(table.name + rowid);
    }
    const Result result = Simple("select a.attrelid, a.attnum, c.relname, a.attname from pg_attribute a "
                                 "join pg_class c on c.oid = a.attrelid where a.attnum > 0 and not a.attisdropped "
                                 "and c.relkind = 'r' and (c.relnamespace = pg_my_temp_schema() "
                                 "or c.relnamespace = (select oid from pg_namespace where nspname = current_schema()))",
        {});
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        const QString name = QString::fromUtf8(PQgetvalue(result.get(), row, 2)) + QLatin1Char('.')
            + QString::fromUtf8(PQgetvalue(result.get(), row, 3));
        const quint64 key = ColumnKey(QByteArray(PQgetvalue(result.get(), row, 0)).toUInt(),
            QByteArray(PQgetvalue(result.get(), row, 1)).toInt());
        if (const auto found = byName.constFind(name); found != byName.cend())
            kinds_.insert(key, *found);
        else if (addedRowidNames.contains(name))
            addedRowids_.insert(key);
    }
    kindsLoaded_ = true;
}

ColumnKind ServerEngine::KindOf(unsigned table, int column, unsigned type)
{
    if (table != InvalidOid && column > 0) {
        if (!kindsLoaded_)
            LoadColumnKinds();
        auto found = kinds_.constFind(ColumnKey(table, column));
        if (found == kinds_.cend() && !addedRowids_.contains(ColumnKey(table, column))) {
            // A table made since the kinds were read.
            LoadColumnKinds();
            found = kinds_.constFind(ColumnKey(table, column));
        }
        if (found != kinds_.cend())
            return *found;
    }
    return KindOfType(type);
}

bool ServerEngine::IsAddedRowid(unsigned table, int column)
{
    if (table == InvalidOid || column <= 0)
        return false;
    // Read with the kinds, which a table made since brings up to date.
    KindOf(table, column, InvalidOid);
    return addedRowids_.contains(ColumnKey(table, column));
}

RowSet ServerEngine::Query(const QString& sql, const Params& params)
{
    const Result result = Run(sql, params);
    return ReadRows(result, Prepare(sql).listsRowid);
}

QList<RowSet> ServerEngine::QueryEach(const QList<Statement>& statements)
{
    if (statements.size() < 2 || transactionOpen_)
        return DatabaseEngine::QueryEach(statements);
    EnsureConnected();
    // Prepared one by one first: a statement new to the connection is
    // prepared once, the pipeline then only runs them.
    std::vector<Prepared> prepared;
    std::vector<Bound> bound;
    for (const Statement& statement : statements) {
        prepared.push_back(Prepare(statement.sql));
        bound.push_back(Bind(prepared.back(), statement.params, statement.sql));
    }
    bool sent = PQenterPipelineMode(conn_) == 1;
    for (size_t i = 0; sent && i < prepared.size(); ++i)
        sent = PQsendQueryPrepared(conn_, prepared[i].name.constData(), int(bound[i].values.size()),
                   bound[i].values.data(), nullptr, nullptr, 0)
            == 1;
    sent = sent && PQpipelineSync(conn_) == 1;
    // Everything up to the sync is read before the pipeline ends, also after
    // a failed statement (the rest come back aborted): one result per
    // statement, each followed by a null; two nulls in a row mean nothing
    // more comes (a lost connection).
    std::vector<Result> results;
    for (int nulls = 0; sent && nulls < 2;) {
        PGresult* next = PQgetResult(conn_);
        if (!next) {
            ++nulls;
            continue;
        }
        nulls = 0;
        if (PQresultStatus(next) == PGRES_PIPELINE_SYNC) {
            PQclear(next);
            break;
        }
        results.emplace_back(next);
    }
    PQexitPipelineMode(conn_);
    QList<RowSet> rows;
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (i >= results.size())
            Fail(PQerrorMessage(conn_), nullptr, statements[int(i)].sql);
        if (PQresultStatus(results[i].get()) != PGRES_TUPLES_OK)
            FailOn(results[i], statements[int(i)].sql);
        rows << ReadRows(results[i], prepared[i].listsRowid);
    }
    return rows;
}

RowSet ServerEngine::ReadRows(const Result& result, bool listsRowid)
{
    PGresult* r = result.get();
    QList<Column> columns;
    std::vector<int> fields;
    std::vector<Oid> types;
    for (int c = 0; c < PQnfields(r); ++c) {
        // A "select *" lists the server's rowid column; the file's rowid is listed only by name.
        if (!listsRowid && IsAddedRowid(PQftable(r, c), PQftablecol(r, c)))
            continue;
        fields.push_back(c);
        types.push_back(PQftype(r, c));
        columns.append({ QString::fromUtf8(PQfname(r, c)), KindOf(PQftable(r, c), PQftablecol(r, c), types.back()) });
    }
    RowSet rows(columns);
    const int rowCount = PQntuples(r);
    for (int row = 0; row < rowCount; ++row)
        for (size_t c = 0; c < fields.size(); ++c) {
            const int field = fields[c];
            if (PQgetisnull(r, row, field))
                rows.appendNull();
            else
                AppendCell(rows, PQgetvalue(r, row, field), PQgetlength(r, row, field), columns[int(c)].kind, types[c]);
        }
    rows.squeeze();
    return rows;
}

void ServerEngine::ExecScript(const QString& sql)
{
    EnsureConnected();
    Simple(TranslateForServer(sql).text, sql);
}

void ServerEngine::Begin()
{
    EnsureConnected();
    // One writing operation at a time per database (schema), as on the file:
    // what an operation reads inside its transaction no other counter changes
    // before it commits.
    transactionOpen_ = true;
    try {
        Simple("BEGIN; SELECT pg_advisory_xact_lock(hashtext(current_schema()))", QStringLiteral("BEGIN"));
    } catch (...) {
        // A lock not had in time leaves the transaction begun and failed.
        Rollback();
        throw;
    }
}

void ServerEngine::Commit()
{
    Result result(PQexec(conn_, "COMMIT"));
    if (!Connected())
        throw DatabaseError(kCommitInDoubtMessage);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        FailOn(result, QStringLiteral("COMMIT"));
    // A transaction that failed earlier ends in a rollback, reported as done.
    if (QByteArray(PQcmdStatus(result.get())) != "COMMIT")
        throw DatabaseError(kFailedEarlierMessage);
    transactionOpen_ = false;
}

void ServerEngine::Rollback() noexcept
{
    transactionOpen_ = false;
    if (Connected() && PQtransactionStatus(conn_) != PQTRANS_IDLE)
        PQclear(PQexec(conn_, "ROLLBACK"));
}

bool ServerEngine::InTransaction() const
{
    return transactionOpen_;
}

quint64 ServerEngine::ConnectionGeneration() const
{
    return Connected() ? connections_ : connections_ + 1;
}

qint64 ServerEngine::LastInsertId()
{
    const Result result(PQexec(conn_, "select lastval()"));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return 0;
    return QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong();
}

// The sequence that numbers column of table, by its name as the server
// spells it in a statement (quoted where it must be).
QByteArray ServerEngine::SequenceOf(const QString& table, const QString& column)
{
    QString quotedTable = table;
    quotedTable.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    const RowSet found = Query(QStringLiteral("select pg_get_serial_sequence(:tbl,:col)"),
        { { QStringLiteral("tbl"), QLatin1Char('"') + quotedTable + QLatin1Char('"') },
            { QStringLiteral("col"), column } });
    if (found.isEmpty() || found.value(0, 0).isNull())
        throw DatabaseError(QStringLiteral("数据表“%1”的列“%2”不是自动编号。").arg(table, column));
    return found.value(0, 0).toString().toUtf8();
}

qint64 ServerEngine::LastNumber(const QString& table, const QString& column)
{
    // A sequence never gives a number twice: its last one outlives its row.
    const Result result = Simple(
        "select case when is_called then last_value else last_value - 1 end from " + SequenceOf(table, column), {});
    const qint64 given = QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong();
    const qint64 stored = Query(QStringLiteral("select coalesce(max([%2]),0) from [%1]").arg(table, column), {})
                              .value(0, 0)
                              .toLongLong();
    return std::max(given, stored);
}

void ServerEngine::ContinueNumbering(const QString& table, const QString& column, qint64 last)
{
    // Rows inserted with their own numbers leave the sequence behind.
    const qint64 next = std::max(last, LastNumber(table, column)) + 1;
    Simple(
        "select setval('" + SequenceOf(table, column).replace('\'', "''") + "'," + QByteArray::number(next) + ",false)",
        {});
}

QStringList ServerEngine::TableNames()
{
    EnsureConnected();
    const Result result = Simple("select c.relname::text collate \"C\" from pg_class c where c.relkind = 'r' "
                                 "and c.relnamespace = (select oid from pg_namespace where nspname = current_schema()) "
                                 "order by 1",
        {});
    QStringList names;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        names << QString::fromUtf8(PQgetvalue(result.get(), row, 0));
    return names;
}

QString ServerEngine::IntegrityCheck()
{
    // The server keeps its own files whole; what can be asked is that every
    // table of the program is there and can be read.
    const QStringList present = TableNames();
    for (const SchemaTable& table : DatabaseSchema()) {
        if (!present.contains(table.name))
            return QStringLiteral("缺少数据表“%1”").arg(table.name);
        Query(QStringLiteral("select count(*) from [%1]").arg(table.name), {});
    }
    return QStringLiteral("ok");
}

void ServerEngine::ExportCopy(const QString&, const QString&)
{
    throw DatabaseError(QStringLiteral("数据库在服务器“%1”上，由服务器备份，不能在本机复制。").arg(server_.Describe()));
}

bool ServerEngine::Compact(const QString&)
{
    EnsureConnected();
    // The plain VACUUM frees the room of deleted rows for new ones without
    // locking anyone out, and ANALYZE refreshes the planner's figures; the
    // work tables are this connection's own and left alone.
    QStringList tables;
    for (const SchemaTable& table : DatabaseSchema())
        if (!IsWorkTable(table.name))
            tables << QStringLiteral("[%1]").arg(table.name);
    const QString vacuum = QStringLiteral("VACUUM (ANALYZE) ") + tables.join(QLatin1Char(','));
    Simple(TranslateForServer(vacuum).text, vacuum);
    return false;
}
