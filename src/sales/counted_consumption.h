#pragma once

#include "sales/bill_lines.h"
#include "store/outcome.h"

#include <QList>
#include <QString>

#include <functional>

class TglossdeskDMForm;
struct CheckoutMember;

// Uses of counted services spent by the member of the checkout page. The
// member's services wait in [临时消费次数] while the operator marks what is
// consumed now; nothing is booked until the consumption is confirmed, in one
// transaction that checks every count against the uses the database holds.

inline const QString kCountedUsesField = QStringLiteral("countedUses");

// One row of the services list.
struct CountedService {
    bool selected = false;
    QString code;
    QString name;
    int usesLeft = 0;
    int uses = 0;
    QString employees; // the employees credited, each followed by ";"
    qint64 lineKey = 0; // key of the row's commission lines; 0 when none
};

// Refused without a member, for a card that is not "可用", without the
// member's password (asked only when the card has one) or without uses
// left; then the list holds the member's services in payment order. The
// right "计次消费" is checked by the opener.
Outcome OpenCountedConsumption(Database& db, const CheckoutMember& member, MemberPasswordCheck& password);

QList<CountedService> ReadCountedServices(Database& db);

// The commission dialog for the service's line: the employees credited,
// each followed by ";", or empty when the dialog was closed without them.
using CollectCommission = std::function<QString(const CommissionRequest&)>;

// "确定" of the marking window for the row at that position: the count (digits;
// empty is 0) may not exceed the row's uses left. The row's previous commission
// lines go; a consumed service with a commission asks for its employees.
Outcome MarkCountedService(Database& db, int position, bool consume, const QString& countText,
                           const CollectCommission& collect);

// "确定": the zero-value consumption with one line per marked service, its
// commission rows, the uses lowered per service and in total, the stock of
// a service that is not of the service category lowered. The member's uses
// left are written back into member; number is the consumption's number.
Outcome SettleCountedConsumption(TglossdeskDMForm& dm, CheckoutMember& member, const QString& remark,
                                 QString& number);
