#pragma once

#include "sales/bill_lines.h"
#include "sales/refund_method.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;
struct CheckoutMember;

// Goods handed back ("会员退货"): a new consumption with negative quantities
// and amounts. The return window collects its lines like the bill window, in
// [临时消费商品], priced with today's prices and the member's level rates,
// and without commission. The open return is an OpenBill in new mode: its
// settlement amount is the refund amount ("此次退货金额共计："), its yuan per
// point the field between "退货" and "元积一分".

inline const QString kNoReturnLines = QStringLiteral("请选择退货商品！");

// Opens a return for the member; the right "会员退货" is checked by the
// opener. Refused: no member chosen, a card not "可用", a card without its
// row, the member password not confirmed (only asked when the card has one).
// The return number shown is provisional: the booking draws it again.
Outcome OpenReturn(Database& db, const CheckoutMember& member, MemberPasswordCheck& password, OpenBill& bill);

// Enter in the goods box: one piece of the goods with that bar code; an
// empty text or an unknown code adds nothing and asks for the goods list.
Outcome AddReturnLineByBarcode(Database& db, OpenBill& bill, const QString& barcode, bool& showGoodsList);
// "确定" in the goods list: the goods with the list's quantity ("-" allowed;
// empty is 1; anything but a plain decimal is refused).
Outcome AddReturnLineFromList(Database& db, OpenBill& bill, const ChosenGoods& goods, const QString& quantityText);

// What the window and the checkout page show after a return.
struct ReturnResult {
    QString consumptionNumber;
    RefundMethod method = RefundMethod::Cash;
    Money refund;
    Money rebate;        // taken off a card refund by a kind-2 scheme
    qint64 pointsTakenBack = 0;
    Money newBalance;
    Money newAccumulated;
    qint64 newPoints = 0;
};

// "确定": stores the return in one transaction (the consumption row and its
// lines, the stock back, the member's balance, accumulated consumption and
// points, all computed from the rows as stored when it books), writes the
// member's new state into member, refreshes the member's and the goods'
// rows and sends the return notice after the commit. The walk-in card is
// refunded in cash without asking; other cards ask the refund method.
Outcome SettleReturn(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, RefundMethodChooser& chooser,
                     ReturnResult& result);
