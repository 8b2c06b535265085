#pragma once

#include "sales/bill_lines.h"
#include "store/outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The staff commission of a bill line: which employees share the goods'
// commission and how much each takes. The split is kept with the open bill
// in [临时员工提成] and becomes [员工提成] rows when the bill is settled.

// The share box of the share window ("多员工提成设置"), for focusing.
inline const QString kCommissionShareField = QStringLiteral("share");

// Allowed above the remaining total, so that a share typed as the remainder
// is accepted whatever its last digit.
constexpr double kCommissionShareTolerance = 0.0001;

struct CommissionShare {
    QString employee;
    double share = 0; // percent (kind 1) or yuan per unit (kind 2)
};

// The data side of the commission dialog ("员工提成") for one bill line. Its
// two grids show [所有员工] (employees still available) and [临时提成] (the
// shares given), which Begin rebuilds and the share operations keep.
class LineCommission {
public:
    // Starts the split of the line: every employee available, no share given,
    // the whole commission remaining.
    void Begin(Database& db, const CommissionRequest& request);

    const CommissionRequest& request() const { return request_; }
    QStringList availableEmployees(Database& db) const;
    const QList<CommissionShare>& shares() const { return shares_; }
    double remaining() const { return remaining_; }
    bool canAdd() const { return remaining_ > 0; }

    // The dialog's texts: "商品售价：" as "0.00" + "元", the title of the
    // share column, and the share window's message line, label, unit and the
    // share box's first text (the remaining total as "0.00").
    QString priceText() const;
    QString shareColumnTitle() const;
    QString shareWindowMessage() const;
    QString shareLabel() const;
    QString shareUnit() const;
    QString proposedShareText() const;

    // "确定" of the share window: empty is 0; a text that is no number (for
    // a share in yuan, no whole cents), or a share above the remaining total
    // + 0.0001 ("员工的提成金额或比例不能超过该商品的剩余提成！"), is refused
    // with nothing changed.
    Outcome AddShare(Database& db, const QString& employee, const QString& shareText);
    // "删除": gives the employee's share back and the employee back to the
    // available list; nothing when the employee has no share.
    void RemoveShare(Database& db, const QString& employee);

    // "确定" of the dialog: one [临时员工提成] row per share, keyed by the
    // line's 编号; returns the employee names, each followed by ";" (what a
    // counted consumption shows). Closing the dialog otherwise stores nothing.
    QString Confirm(Database& db) const;

private:
    CommissionRequest request_;
    QList<CommissionShare> shares_;
    double remaining_ = 0;
};

// At settlement, inside its transaction: one [员工提成] row per row of
// [临时员工提成] (the whole table), dated day, for the consumption, card
// and member name.
void StoreBillCommission(Database& db, const QString& consumptionNumber, const QString& cardNumber,
                         const QString& memberName, const QDate& day);
