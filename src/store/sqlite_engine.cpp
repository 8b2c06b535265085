#include "store/sqlite_engine.h"

#include "store/database_error.h"

#include "store/money.h"
#include "store/value_text.h"
#include "store/values.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <sys/stat.h>

namespace {

ColumnKind KindOfDeclaredType(const char* declared, int storage)
{
    if (declared) {
        const QByteArray type = QByteArray(declared).toUpper();
        if (type.startsWith("BOOLEAN"))
            return ColumnKind::Boolean;
        if (type.startsWith("DATETIME"))
            return ColumnKind::DateTime;
        if (type.startsWith("MONEY"))
            return ColumnKind::Money;
        if (type.startsWith("INTEGER"))
            return ColumnKind::Integer;
        if (type.startsWith("REAL"))
            return ColumnKind::Real;
        return ColumnKind::Text;
    }
    // An expression column: its first value's storage class tells.
    switch (storage) {
    case SQLITE_INTEGER:
        return ColumnKind::Integer;
    case SQLITE_FLOAT:
        return ColumnKind::Real;
    default:
        return ColumnKind::Text;
    }
}

QByteArrayView TextColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(statement, column));
}

// Copies one cell into the rows as the column's kind reads it; numbers that
// an older program stored as text stay text.
void AppendCell(RowSet& rows, sqlite3_stmt* statement, int column, ColumnKind kind)
{
    const int storage = sqlite3_column_type(statement, column);
    if (storage == SQLITE_NULL)
        return rows.appendNull();
    switch (kind) {
    case ColumnKind::Boolean:
        return rows.appendInteger(sqlite3_column_int64(statement, column) != 0);
    case ColumnKind::Integer:
        if (storage == SQLITE_TEXT)
            return rows.appendText(TextColumn(statement, column));
        // An expression column takes its kind from its first value: a sum of
        // amounts that starts with whole yuan (money columns store 80.0 as
        // 80) must keep the cents of the rows after it.
        if (storage == SQLITE_FLOAT)
            return rows.appendReal(sqlite3_column_double(statement, column));
        return rows.appendInteger(sqlite3_column_int64(statement, column));
    case ColumnKind::Real:
    case ColumnKind::Money:
        if (storage == SQLITE_TEXT)
            return rows.appendText(TextColumn(statement, column));
        return rows.appendReal(sqlite3_column_double(statement, column));
    case ColumnKind::DateTime:
    case ColumnKind::Text:
        return rows.appendText(TextColumn(statement, column));
    }
}

// What the operator reads for an engine error. Another program holding the
// file past the busy timeout, and a disk that fails, are told plainly with
// what to do; an operation's transaction is then rolled back whole.
QString EngineMessage(sqlite3* db, const char* engineText)
{
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED)
        return kFileReplacedMessage + QStringLiteral("\n本次操作没有保存，请再做一次：本程序会连接新的文件。");
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("数据库正忙，请稍后再试。\n另一个程序正在使用数据库，等它完成后再做一次本操作。");
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return QStringLiteral("数据库文件读写失败。\n请检查磁盘空间和数据文件所在的磁盘，然后再做一次本操作。\n（%1）")
            .arg(QString::fromUtf8(engineText));
    default:
        return QString::fromUtf8(engineText);
    }
}

DatabaseError::Kind ErrorKind(sqlite3* db)
{
    return (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY ? DatabaseError::Kind::Busy : DatabaseError::Kind::Other;
}

// The device and inode of the file under path; false when there is none.
bool FileIdentity(const QString& path, quint64& device, quint64& inode)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = quint64(status.st_dev);
    inode = quint64(status.st_ino);
    return true;
}

} // namespace

SqliteEngine::SqliteEngine(const QString& path, const QString& key, bool create)
    : path_(path)
    , key_(key)
{
    Connect(create);
}

void SqliteEngine::Connect(bool create)
{
    // Taken before the file is opened: a file replaced in between is followed at the next statement.
    FileIdentity(path_, device_, inode_);
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path_.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message
            = QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral("\n") + QDir::toNativeSeparators(path_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    try {
        const QByteArray keyBytes = key_.toUtf8();
        if (sqlite3_key(db_, keyBytes.constData(), int(keyBytes.size())) != SQLITE_OK)
            Fail();
        sqlite3_busy_timeout(db_, 3000);
        // Reading the schema proves the key: a foreign or differently keyed
        // file fails here with the engine's message.
        ExecScript(QStringLiteral("select count(*) from sqlite_master"));
        // The page cache holds the member table, the goods and a month of bills
        // (the engine's default of 2 MB holds a few percent of them); it grows
        // only as pages are read.
        ExecScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536"));
    } catch (const DatabaseError&) {
        // A file that cannot be opened is reported in the engine's own words, a locked one too.
        const QString engineText = QString::fromUtf8(sqlite3_errmsg(db_));
        Close();
        throw DatabaseError(engineText);
    }
}

void SqliteEngine::FollowReplacedFile()
{
    quint64 device = 0;
    quint64 inode = 0;
    if (db_ && (InTransaction() || !FileIdentity(path_, device, inode) || (device == device_ && inode == inode_)))
        return;
    Close();
    ++generation_;
    try {
        Connect(false);
    } catch (const DatabaseError& error) {
        throw DatabaseError(kFileReplacedMessage
            + QStringLiteral("\n连接新的文件失败（%1），请退出本程序后重新启动。").arg(error.message()));
    }
}

int SqliteEngine::LongestPath()
{
    // The engine makes the full path in a buffer of this many bytes, its end included.
    return sqlite3_vfs_find(nullptr)->mxPathname - 1;
}

SqliteEngine::~SqliteEngine()
{
    Close();
}

void SqliteEngine::Close()
{
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteEngine::Fail(const QString& context) const
{
    QString message = EngineMessage(db_, sqlite3_errmsg(db_));
    if (!context.isEmpty())
        message += QStringLiteral("\n") + context;
    throw DatabaseError(message, ErrorKind(db_));
}

sqlite3_stmt* SqliteEngine::Prepare(const QString& sql)
{
    if (sqlite3_stmt* cached = statements_.value(sql)) {
        sqlite3_reset(cached);
        sqlite3_clear_bindings(cached);
        return cached;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        Fail(sql);
    statements_.insert(sql, statement);
    return statement;
}

void SqliteEngine::Bind(sqlite3_stmt* statement, const QString& sql, const Params& params)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(statement, i)).mid(1);
        const QVariant& value = ParameterValue(params, name, sql);
        int rc = SQLITE_OK;
        if (IsNullValue(value)) {
            rc = sqlite3_bind_null(statement, i);
        } else if (value.metaType() == QMetaType::fromType<Money>()) {
            rc = sqlite3_bind_double(statement, i, value.value<Money>().toDouble());
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(statement, i, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(statement, i, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, i, value.toDouble());
                break;
            default: {
                const QByteArray bytes = ParameterText(value);
                rc = sqlite3_bind_text(statement, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            Fail(sql);
    }
}

int SqliteEngine::Exec(const QString& sql, const Params& params)
{
    FollowReplacedFile();
    sqlite3_stmt* statement = Prepare(sql);
    Bind(statement, sql, params);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        Fail(sql);
    return sqlite3_changes(db_);
}

RowSet SqliteEngine::Query(const QString& sql, const Params& params)
{
    FollowReplacedFile();
    sqlite3_stmt* statement = Prepare(sql);
    Bind(statement, sql, params);
    const int count = sqlite3_column_count(statement);
    int rc = sqlite3_step(statement);
    QList<Column> columns;
    for (int c = 0; c < count; ++c) {
        const int storage = rc == SQLITE_ROW ? sqlite3_column_type(statement, c) : SQLITE_NULL;
        columns.append({ QString::fromUtf8(sqlite3_column_name(statement, c)),
            KindOfDeclaredType(sqlite3_column_decltype(statement, c), storage) });
    }
    RowSet rows(columns);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
        for (int c = 0; c < count; ++c)
            AppendCell(rows, statement, c, columns[c].kind);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        Fail(sql);
    rows.squeeze();
    return rows;
}

void SqliteEngine::ExecScript(const QString& sql)
{
    FollowReplacedFile();
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = EngineMessage(db_, error);
        sqlite3_free(error);
        throw DatabaseError(message, ErrorKind(db_));
    }
}

void SqliteEngine::Begin()
{
    ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteEngine::Commit()
{
    ExecScript(QStringLiteral("COMMIT"));
}

void SqliteEngine::Rollback() noexcept
{
    if (InTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteEngine::InTransaction() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

qint64 SqliteEngine::LastInsertId()
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

qint64 SqliteEngine::LastNumber(const QString& table, const QString& column)
{
    // An autonumber's highest number is noted in sqlite_sequence and outlives
    // its row; a rowid follows the highest stored row.
    return Query(QStringLiteral("select max(ifnull((select [seq] from [sqlite_sequence] where [name]=:tbl),0),"
                                "ifnull((select max([%2]) from [%1]),0))")
                     .arg(table, column),
        { { QStringLiteral("tbl"), table } })
        .value(0, 0)
        .toLongLong();
}

void SqliteEngine::ContinueNumbering(const QString& table, const QString& column, qint64 last)
{
    // Only an autonumber keeps a number of its own; a rowid follows the
    // highest stored row, which the rows brought with them.
    if (column.compare(QLatin1StringView("rowid"), Qt::CaseInsensitive) == 0)
        return;
    const Params named { { QStringLiteral("tbl"), table }, { QStringLiteral("last"), last } };
    if (Exec(QStringLiteral("update [sqlite_sequence] set [seq]=max([seq],:last) where [name]=:tbl"), named) == 0)
        Exec(QStringLiteral("insert into [sqlite_sequence] ([name],[seq]) values(:tbl,:last)"), named);
}

QStringList SqliteEngine::TableNames()
{
    return Query(QStringLiteral("select [name] from [sqlite_master] where [type]='table' and [name] not like 'sqlite%' "
                                "order by [name]"),
        {})
        .texts(0);
}

QString SqliteEngine::IntegrityCheck()
{
    return Query(QStringLiteral("PRAGMA integrity_check"), {}).texts(0).join(QLatin1Char('\n'));
}

bool SqliteEngine::Compact(const QString& copyPath)
{
    ExportCopy(copyPath, key_);
    return true;
}

void SqliteEngine::ExportCopy(const QString& path, const QString& key)
{
    // This connection opens existing files only, its attachments too: the
    // copy starts as an empty file (an empty database), readable by the owner alone.
    QFile empty(path);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(
            QStringLiteral("无法建立文件“%1”：%2").arg(QDir::toNativeSeparators(path), empty.errorString()));
    empty.close();
    // The file and the key are bound values: neither is ever part of a statement's text.
    Exec(QStringLiteral("ATTACH :file AS [导出] KEY :key"),
        { { QStringLiteral("file"), path }, { QStringLiteral("key"), key } });
    try {
        ExecScript(QStringLiteral("BEGIN EXCLUSIVE"));
        Query(QStringLiteral("select sqlcipher_export('导出')"), {});
        ExecScript(QStringLiteral("COMMIT"));
    } catch (const DatabaseError&) {
        Rollback();
        sqlite3_exec(db_, "DETACH [导出]", nullptr, nullptr, nullptr);
        throw;
    }
    ExecScript(QStringLiteral("DETACH [导出]"));
}
