/*
 * Runs SQL straight through SQLite's C interface on a keyed connection of its own, giving the
 * times against which the program is measured. Step prepares a statement on first use and keeps it
 * under its text, then binds by name and reads every row, so a later run with the same text pays
 * only for binding and stepping. StepView and StepRefresh take their SQL from the View itself,
 * which keeps both sides on the same statements.
 */
#include "floor.h"

#include "store/view.h"

#include <QHash>

#include <sqlcipher/sqlite3.h>

#include <stdexcept>

namespace {

sqlite3* OpenKeyed(const QString& path, const QString& key)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    const QByteArray bytes = key.toUtf8();
    // The key has to be set before the first read, which is the count on sqlite_master below.
    sqlite3_key(db, bytes.constData(), int(bytes.size()));
    // The count makes SQLite read the schema. A negative cache size is in KiB, so -65536 means 64
    // MiB.
    sqlite3_exec(db, "select count(*) from sqlite_master; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    return db;
}

void BindByName(sqlite3_stmt* statement, const Params& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const int index = sqlite3_bind_parameter_index(statement, (QStringLiteral(":") + it.key()).toUtf8().constData());
        // A name the statement does not use is passed over, so StepView can hand its paging values
        // to a view without pages.
        if (index == 0)
            continue;
        const QVariant& value = it.value();
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_bind_int64(statement, index, value.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(statement, index, value.toDouble()); break;
        default: {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because text ends with this block.
            // Dates come this way too, bound in their string form.
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

} // namespace

FloorConnection::FloorConnection(const QString& path, const QString& key) : db_(OpenKeyed(path, key))
{
}

FloorConnection::~FloorConnection()
{
    // Statements are finalized first, since sqlite3_close_v2 keeps a connection alive while any
    // remain.
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

int FloorConnection::Step(const QString& sql, const Params& params)
{
    // Prepared once and kept, as the program's connection keeps its statements.
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_) + (" in " + sql.toStdString()));
    }
    BindByName(statement, params);
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    // volatile keeps the compiler from dropping the column reads, whose sum is never used.
    volatile qint64 seen = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: seen = seen + sqlite3_column_int64(statement, c); break;
            case SQLITE_FLOAT: seen = seen + qint64(sqlite3_column_double(statement, c)); break;
            case SQLITE_TEXT: seen = seen + sqlite3_column_bytes(statement, c) + *sqlite3_column_text(statement, c); break;
            default: break;
            }
        }
    }
    // Ends the run and its hold on the database, and leaves the statement ready to be bound and
    // stepped again.
    sqlite3_reset(statement);
    return rows;
}

void OpenAndClose(const QString& path, const QString& key)
{
    sqlite3_close_v2(OpenKeyed(path, key));
}

void StepView(FloorConnection& floor, const View& view, const Params& params)
{
    Params page = params;
    page.insert(QStringLiteral("pagerows"), view.pageSize());
    page.insert(QStringLiteral("pagestart"), 0);
    page.insert(QStringLiteral("pagefrom"), QString());
    floor.Step(view.openStatement(), page);
}

void StepRefresh(FloorConnection& floor, const View& view, const QString& keyColumn, const QVariantList& keys)
{
    const Statement statement = view.refreshStatement(keyColumn, keys);
    floor.Step(statement.sql, statement.params);
}
