#pragma once

#include "store/outcome.h"

#include <QDate>
#include <QString>

class Database;
class TglossdeskDMForm;

inline const QString kClearAllDone = QStringLiteral("数据清理完毕！");
inline const QString kClearSelectedDone = QStringLiteral("清除数据完成！");
inline const QString kClearSelectedQuestion = QStringLiteral("清除后数据将不能恢复，是否确定要清除？");
inline const QString kClearSelectedCaption = QStringLiteral("清除数据");
inline const QString kOnlySuperUser = QStringLiteral("只有超级用户可执行此功能！");

// Empties the business history (reminders due, gift exchanges, bills, stock
// movements, event reminders, bill lines, commissions) in one transaction:
// members, cards, recharges, counted-card balances, goods, employees,
// operators and settings stay. A statement error leaves every table as it was.
void ClearAllHistory(Database& db);

// What the "清除数据：" group asks to clear.
struct ClearSelection {
    bool consumptionLines = false;
    QDate linesFrom, linesTo;
    bool exchanges = false;
    QDate exchangesFrom, exchangesTo;
    bool pointsAndTotals = false;
};

// The super user's selective clearing, after the question: bill lines and
// gift exchanges of whole days from..to (the last day until 23:59:59), and
// every member's points and accumulated consumption set to 0, in one
// transaction; the member list is re-opened when the points were reset.
// Refused for any other operator; a cancelled question refuses without a
// message. Done, the outcome carries the closing message.
Outcome ClearSelected(TglossdeskDMForm& dm, const ClearSelection& selection);
