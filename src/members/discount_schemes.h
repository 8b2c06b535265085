#pragma once

#include "store/outcome.h"

#include <QString>

#include <functional>

class Database;

// The scheme of a new member, fixed: neither changed nor deleted.
inline const QString kNoDiscountScheme = QStringLiteral("不优惠");

// 优惠编号 of a scheme: what it gives the member.
enum class SchemeKind {
    DepositBonus = 1,      // a recharge credits the amount paid times 优惠量
    ConsumptionToCash = 2, // each full 累计消费 step of consumption credits 转换现金
};
// 优惠种类 as stored: "存款优惠", "消费金额转现金".
QString SchemeKindName(SchemeKind kind);

// The scheme window's fields as typed; only the fields of the kind count.
struct DiscountSchemeFields {
    QString code;
    QString name;
    SchemeKind kind = SchemeKind::DepositBonus;
    QString multiplier;
    QString step;
    QString cash;
};

// The fields a refusal puts the focus on.
inline const QString kSchemeCodeField = QStringLiteral("schemeCode");
inline const QString kSchemeNameField = QStringLiteral("schemeName");
inline const QString kMultiplierField = QStringLiteral("multiplier");
inline const QString kStepField = QStringLiteral("step");
inline const QString kCashField = QStringLiteral("cash");

// Whether the scheme of that name may be opened for a change.
Outcome DiscountSchemeModification(const QString& schemeName);

// 优惠说明 of a scheme, shown to the operator where a member's scheme is chosen.
QString SchemeDescription(const DiscountSchemeFields& fields);

// Adds a scheme with a new code and name, or changes the kind and amounts of
// the scheme with that code (its code and name stay). A multiplier must be
// above 0 and at most 100.
enum class SchemeSave { Add, Modify };
Outcome SaveDiscountScheme(Database& db, const DiscountSchemeFields& fields, SchemeSave mode);

// Deletes the scheme of that code once confirmDeletion agrees; "不优惠" is
// refused. Members keep the name they carry.
Outcome DeleteDiscountScheme(Database& db, const QString& code, const std::function<bool()>& confirmDeletion);
