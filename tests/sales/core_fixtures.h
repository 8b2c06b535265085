#pragma once

#include "rows_text.h"
#include "sales/settlement.h"
#include "store/database.h"

#include <QString>

// The rows the sales operations read: goods, members, levels, schemes.
// Columns not named stay at their defaults.

struct GoodsFixture {
    QString code;
    QString name;
    QString category = QStringLiteral("洗护用品");
    double price = 0;
    double stock = 0;
    double lowestDiscount = 0;
    QString barcode;
    double commission = 0; // 提成比例/金额
    int commissionKind = 1;
};
void AddGoods(Database& db, const GoodsFixture& goods);

struct CardFixture {
    QString card;
    QString name = QStringLiteral("张三");
    QString level = QStringLiteral("普通会员");
    QString scheme = QStringLiteral("不优惠");
    double balance = 0;
    double accumulated = 0;
    qint64 points = 0;
    double carried = 0; // 积分余额
    bool autoUpgrade = false;
    QString password{};
    QString phone{};
};
void AddCard(Database& db, const CardFixture& card);

void AddLevel(Database& db, const QString& name, double service, double product, qint64 low, qint64 high);

// The payment sub-dialogs of a bill paid by card or on credit, which open none.
class NoPaymentDialogs final : public PaymentChooser {
public:
    bool payCash(Money) override { return false; }
    std::optional<PaymentRecord> payCombined(Money, Money, bool) override { return std::nullopt; }
    std::optional<OnAccountEntry> putOnAccount(const QString&, const OnAccountEntry&, Money) override
    {
        return std::nullopt;
    }
};
