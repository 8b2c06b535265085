#pragma once

#include "reports/report_document.h"
#include "store/money.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The till receipts on 58 mm paper. Each function takes what its caller has
// gathered and returns the document to hand to PreviewReport.

// The shop's own data (the single row of 用户信息), read afresh for every receipt.
struct ShopInfo {
    QString name;
    QString phone;
    QString address;
};

class Database;
// The shop's row as the receipts print it.
ShopInfo ReadShopInfo(Database& db);

struct ConsumptionReceiptLine {
    QString goodsName;
    double quantity = 0; // negative on a return
    Money amount;        // the line amount after discount
};

struct ConsumptionReceipt {
    ShopInfo shop;
    QString memberName;
    QString cardNumber;
    QDateTime soldAt;
    QList<ConsumptionReceiptLine> lines;
    int copies = 1;
};

// "顾客消费单", headed "销 售 单": 58 mm wide, 64 mm + 6 mm per line long.
ReportDocument TxfdreportForm(const ConsumptionReceipt& receipt);

struct RechargeReceipt {
    ShopInfo shop;
    QString cardNumber;
    QString memberName;
    QString level; // the member's level when the recharge window opened
    Money paid;
    Money credited;
    Money newBalance;
    QDateTime rechargedAt;
    QString operatorName;
};

// "会员交费单据": the stored-value recharge receipt.
ReportDocument ThyczdjreportForm(const RechargeReceipt& receipt);

struct CountedRechargeLine {
    QString serviceName;
    int uses = 0;
    Money amount;
};

struct CountedRechargeReceipt {
    ShopInfo shop;
    QString cardNumber;
    QString memberName;
    QString level;
    QDateTime rechargedAt;
    QString operatorName;
    QList<CountedRechargeLine> lines;
};

// "会员计次充值单据": the counted-card recharge receipt, 64 mm + 6 mm per line long.
ReportDocument ThyjcdjreportForm(const CountedRechargeReceipt& receipt);
