#pragma once

#include "store/outcome.h"

#include <QString>

class Database;

// What the operator is told when an entry in progress went with a lost
// connection to the server: the window still shows it, the database no
// longer holds it, so it closes and the entry starts over.
inline const QString kWorkLostMessage
    = QStringLiteral("与数据库服务器的连接断开过，本窗口录入的内容已随连接丢失，没有保存。\n"
                     "窗口将关闭，请重新打开并重新录入。");
// The same on the file, when another program put a new file under its name.
inline const QString kWorkFileReplacedMessage
    = QStringLiteral("另一个程序（数据恢复或数据压缩）已经把数据库文件换成了新的文件，本窗口录入的内容没有保存。\n"
                     "窗口将关闭，请重新打开并重新录入。");

// The connection on which an entry in progress (an open bill, a return, an
// exchange, a counted consumption or recharge) keeps its work tables. On the
// server they are temporary tables of the connection: after a loss the next
// connection starts them empty, and an operation on them would book what the
// operator never saw (an empty bill, only the lines added since, a total that
// is not its lines'). On the file the connection changes only when another
// program replaced the file (a restore, a compaction): the entry went with it.
class WorkConnection {
public:
    // At the opening, once the work tables were filled or emptied for it.
    void Start(const Database& db);
    // Refused with kWorkLostMessage (kWorkFileReplacedMessage on the file)
    // once the work tables are another connection's.
    Outcome Kept(const Database& db) const;

private:
    quint64 generation_ = 0;
};

// The refusal of WorkConnection::Kept: the window that shows the entry closes.
bool IsWorkLost(const Outcome& outcome);
