#pragma once

#include "store/outcome.h"

#include <QDate>
#include <QString>

class TglossdeskDMForm;
struct CheckoutMember;

// Points spent on exchange gifts for the member of the checkout page. The
// gifts picked wait in [临时兑换商品] until the exchange is confirmed; each
// booking (the exchange, a changed quantity, a deleted record) reads the
// member's points and the gift stock inside its own transaction, so that the
// points never go below zero whatever the page showed.

inline const QString kExchangeQuantityField = QStringLiteral("exchangeQuantity");
inline const QString kNotEnoughPoints = QStringLiteral("会员积分不够，无法兑换！");

// Refused without a member or for a card that is not "可用"; then the
// working list is emptied. The right "增加兑换商品" is checked by the opener.
Outcome OpenExchange(TglossdeskDMForm& dm, const CheckoutMember& member);

struct ExchangeGift {
    QString code;
    QString name;
    qint64 pointsPerPiece = 0;
};

// "增加": appends the gift with its pieces (a whole number above 0) and
// their points. A gift of the same name already picked is refused.
Outcome AddExchangeLine(TglossdeskDMForm& dm, const ExchangeGift& gift, const QString& quantityText);
// "删除": the line at that position of the working list.
void DeleteExchangeLine(TglossdeskDMForm& dm, int position);
// The points of every picked line.
qint64 SelectedExchangePoints(TglossdeskDMForm& dm);

// "确定": books every picked line for the member, after the operator's yes,
// in one transaction: a record per gift with the points left after it, the
// gift stock lowered (it may go below zero), the member's points lowered.
// Refused when the member's points do not cover the lines; stopped silently
// (a refusal without message) when the operator declines. The member's
// points are written back into member; the level does not follow them.
Outcome CommitExchange(TglossdeskDMForm& dm, CheckoutMember& member, const QDate& day);

// The key of one exchange record in the member's record list (the column
// [记录号] of ADOQ_jfhsp).
inline const QString kExchangeRecordKey = QStringLiteral("记录号");

// Whether the member's exchange records may be changed or deleted: refused
// for a card that is not "可用" (asked before the quantity window opens).
Outcome MayChangeExchangeRecord(const CheckoutMember& member);

// A record's pieces changed to quantityText: the points per piece are the
// record's points divided by its pieces; the member gets back or pays the
// difference, the gift stock takes back or gives the pieces.
Outcome ChangeExchangeQuantity(TglossdeskDMForm& dm, CheckoutMember& member, qint64 recordKey, const QString& quantityText);

// A record deleted, after "确定删除该商品吗？": its pieces back into the gift
// stock and its points back to the member.
Outcome DeleteExchangeRecord(TglossdeskDMForm& dm, CheckoutMember& member, qint64 recordKey);
