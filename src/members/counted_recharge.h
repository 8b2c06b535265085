#pragma once

#include "reports/receipt_layouts.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Database;

// One purchase line of counted uses, as the working list [临时计次充值] holds it.
struct CountedLine {
    QString serviceCode;
    QString serviceName;
    Money amount;
    int uses = 0;
    QDateTime enteredAt;
};

// The line dialog's fields as typed.
struct CountedLineFields {
    QString serviceCode;
    QString serviceName;
    QString uses;
    QString amount;
};

inline const QString kServiceCodeField = QStringLiteral("serviceCode");
inline const QString kUsesField = QStringLiteral("uses");
inline const QString kLineAmountField = QStringLiteral("lineAmount");

// The working list in the order it shows.
QList<CountedLine> ReadCountedLines(Database& db);
// Empties the working list: a purchase starts.
void ClearCountedLines(Database& db);
// Appends a line entered now (no position) or changes amount and uses of
// the line at that position of the list. An empty service is refused; empty
// uses count as 0; neither 0 uses nor a 0 amount is refused.
Outcome SaveCountedLine(Database& db, const CountedLineFields& fields, std::optional<int> position);
// Deletes the line at that position of the list.
void DeleteCountedLine(Database& db, int position);

// The member a purchase is booked for.
struct CountedMember {
    QString cardNumber;
    QString name;
    QString level;
};

struct CountedTotals {
    Money amount;
    int uses = 0;
};

// Books the lines for the member inside the caller's transaction, in list
// order: a [会员充值] row per line, and its uses added to the member's
// [会员计次充值] row of that service (a first purchase makes the row). The
// member's [剩余次数] is left to the caller.
CountedTotals BookCountedLines(Database& db, const CountedMember& member, const QList<CountedLine>& lines);

// Whether the member of that card may buy counted uses: not the walk-in card,
// not a card that is not 可用. A card number that has no member is none.
Outcome CountedRechargeOpening(Database& db, const QString& cardNumber);

// What a committed counted recharge booked, for its receipt and notice.
struct CountedRecharge {
    CountedMember member;
    QString phone;
    QList<CountedLine> lines;
    CountedTotals totals;
    QDateTime at;
};

// Books the working list for the member of that card in one transaction,
// after the gateway check and once confirmSave agrees: the lines, then the
// member's [剩余次数] grown by the uses bought. Nothing is written when the
// member is gone. Done with no booking when confirmSave declines.
Outcome CommitCountedRecharge(Database& db, const QString& cardNumber, const std::function<bool()>& confirmSave,
                              std::optional<CountedRecharge>& booked);

// The receipt "会员计次充值单据" of a booked counted recharge.
ReportDocument CountedRechargeReceiptOf(Database& db, const CountedRecharge& booked, const QString& operatorName);
