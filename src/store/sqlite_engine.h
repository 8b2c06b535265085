#pragma once

#include "store/database_engine.h"

#include <QHash>
#include <QString>

// What an operation is told when another program replaced the database
// file under it (followed by what became of the operation).
inline const QString kFileReplacedMessage
    = QStringLiteral("另一个程序（数据恢复或数据压缩）已经把数据库文件换成了新的文件。");

struct sqlite3;
struct sqlite3_stmt;

// The encrypted database file, through SQLCipher. Another program may put a
// new file under the name (a restore or a compaction): before each statement
// outside a transaction the engine compares the file under the name with the
// one it opened, and connects to the new one when they differ. A statement
// inside a transaction that meets the replaced file fails with a message
// that says so; the operation's next attempt connects anew.
class SqliteEngine final : public DatabaseEngine {
public:
    // Opens the file with its key; throws DatabaseError with the engine's
    // message when the file is missing, locked, foreign or keyed otherwise.
    SqliteEngine(const QString& path, const QString& key, bool create);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    // The longest full path, in bytes, of a file the engine opens.
    static int LongestPath();
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    int Exec(const QString& sql, const Params& params) override;
    RowSet Query(const QString& sql, const Params& params) override;
    void ExecScript(const QString& sql) override;
    void Begin() override;
    void Commit() override;
    void Rollback() noexcept override;
    bool InTransaction() const override;
    quint64 ConnectionGeneration() const override { return generation_; }
    qint64 LastInsertId() override;
    qint64 LastNumber(const QString& table, const QString& column) override;
    void ContinueNumbering(const QString& table, const QString& column, qint64 last) override;
    QStringList TableNames() override;
    QString IntegrityCheck() override;
    void ExportCopy(const QString& path, const QString& key) override;
    bool Compact(const QString& copyPath) override;

private:
    sqlite3_stmt* Prepare(const QString& sql);
    void Bind(sqlite3_stmt* statement, const QString& sql, const Params& params);
    [[noreturn]] void Fail(const QString& context = {}) const;
    void Connect(bool create);
    void Close();
    // Connects to the file under the name when it is no longer the one
    // opened (or the last attempt to connect to it failed).
    void FollowReplacedFile();

    sqlite3* db_ = nullptr;
    QString path_;
    QString key_; // the compacted copy is keyed as the file
    // The file opened: device and inode of the name when it was opened.
    quint64 device_ = 0;
    quint64 inode_ = 0;
    quint64 generation_ = 0; // counts the connections after the first
    QHash<QString, sqlite3_stmt*> statements_;
};
