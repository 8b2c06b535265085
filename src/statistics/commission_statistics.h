#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QString>

class TglossdeskDMForm;

// 员工提成统计: what each employee served and earned in commission over a
// day range, into the scratch table 员工提成汇总, and the commission lines of
// one employee, into 员工提成明细. The tables are emptied and filled in one
// transaction while their lists are closed, so no list shows them half filled.

// A commission row's figures: its service value (unit amount × quantity) and
// its commission, by ratio (kind 1: service × figure / 100) or by amount
// (quantity × figure), neither rounded.
struct CommissionFigures {
    Money service;
    Money commission;
};
CommissionFigures CommissionOfLine(double unitAmount, double quantity, double figure, int kind);

// Opening the window: both scratch tables emptied, both lists opened empty.
void ClearCommissionStatistics(TglossdeskDMForm& dm);

// "查询": the summary of the range, its list narrowed to the employees whose
// name holds the typed text, and the detail of the first employee shown,
// both tables in one transaction.
Outcome ComputeCommissionSummary(TglossdeskDMForm& dm, const QString& fromText, const QString& toText,
                                 const QString& employeeName);
// The detail of one employee (none: an empty detail) over the range.
Outcome ComputeCommissionDetail(TglossdeskDMForm& dm, const QString& employee, const QString& fromText,
                                const QString& toText);
