#pragma once

#include "rows_text.h"
#include "store/database.h"

#include <QString>

// A member row with what the card operations read; the other columns stay null.
struct MemberFixture {
    explicit MemberFixture(QString cardNumber, QString memberName = QStringLiteral("张三"))
        : card(std::move(cardNumber)), name(std::move(memberName))
    {
    }
    QString card;
    QString name;
    QString scheme = QStringLiteral("不优惠");
    QString level = QStringLiteral("普通会员");
    double balance = 0;
    qint64 points = 0;
    QString status = QStringLiteral("可用");
    QString password; // stored as it stands (a hash or a legacy plain value)
    bool autoUpgrade = false;
    QString phone;
};
void AddMember(Database& db, const MemberFixture& member);

