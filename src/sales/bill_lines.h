#pragma once

#include "sales/pricing.h"
#include "store/money.h"
#include "store/outcome.h"
#include "store/work_connection.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;
struct CheckoutMember;

// The consumption bill the bill window has open, and the operations on its
// lines. The lines live in [临时消费商品], which holds the open bill's lines
// only: every opening empties it and [临时员工提成]. Nothing a line operation
// does books anything: stock, balance and points change only when the bill
// is settled, in one transaction, so a bill abandoned or cut short by a
// crash leaves the member and the goods as they were.

enum class BillMode { New, Change, Retrieval };

// The payment kinds of the bill window, in its order.
enum class PaymentKind { Card, Cash, Credit, Combined, OnAccount };

// Names of the bill window's fields that a refusal focuses.
namespace BillField {
inline const QString goods = QStringLiteral("goods");                       // "请输入商品编码或名称："
inline const QString quantity = QStringLiteral("quantity");                 // a quantity box of the list, picker or custom price
inline const QString rate = QStringLiteral("rate");                         // "折扣率："
inline const QString price = QStringLiteral("price");                       // "现单价：", "折后价："
inline const QString settlementAmount = QStringLiteral("settlementAmount"); // "此次消费金额共计："
inline const QString yuanPerPoint = QStringLiteral("yuanPerPoint");         // "消费" … "元积一分"
} // namespace BillField

struct OpenBill {
    BillMode mode = BillMode::New;
    // Provisional in a new bill (drawn again at settlement); the stored
    // consumption's number in the other modes.
    QString consumptionNumber;
    QString cardNumber;
    QString levelName;
    LevelRates rates;
    QString schemeName;
    QString memberName;
    double quantityTotal = 0;
    Money amountTotal;
    // The texts of the window's editable fields: the settlement amount
    // ("此次消费金额共计："), set to the amount total after every line change,
    // and the yuan per point. Settlement reads them strictly.
    QString settlementAmountText;
    QString yuanPerPointText;
    QString remark;
    QDate date;
    bool cardPaymentEnabled = false;
    bool onAccountEnabled = true;
    PaymentKind payment = PaymentKind::Cash;
    // "打印" and "份消费小票": set once for the run, kept from bill to bill
    // (the openings do not touch them).
    bool print = true;
    QString copiesText = QStringLiteral("1");
    // The connection whose work tables hold the lines: every line operation
    // and the settlement are refused once it was lost.
    WorkConnection work;

    bool linesEditable() const { return mode == BillMode::New; }
};

// A quantity as typed in a quantity box: a decimal with an optional leading
// "-" (the bill window's list takes negative quantities); nothing for any
// other text.
std::optional<double> TypedQuantity(const QString& text);

// The header's level text: "金卡(0.9折)", with the product rate.
QString BillLevelCaption(const OpenBill& bill);

// "商品金额合计：" + the amount total in the general form + "元"; "0.00元"
// while it is 0.
QString BillAmountTotalText(const OpenBill& bill);

// The member password window, supplied by the bill window: true when the
// operator typed the card's password (the stored text is checked with
// VerifyMemberPassword).
class MemberPasswordCheck {
public:
    virtual ~MemberPasswordCheck() = default;
    virtual bool confirmed(const CheckoutMember& member, const QString& storedPassword) = 0;
};

// Opens a new bill for the member. The right "增加消费" is checked by the
// opener. Refused: no member chosen, a card not "可用", the member password
// not confirmed (only asked when the card has one).
Outcome OpenNewBill(Database& db, const CheckoutMember& member, MemberPasswordCheck& password, OpenBill& bill);

// Opens a stored consumption to change its remark; an empty number (an
// empty list) is refused without a message.
Outcome OpenBillForChange(Database& db, const CheckoutMember& member, const QString& consumptionNumber,
                          OpenBill& bill);

// Opens an on-account bill (挂帐单号) to be paid; the right "挂帐取单" is
// checked by the opener. An empty number (no bill selected) is refused
// without a message; neither the status nor the password is asked.
Outcome OpenBillForRetrieval(Database& db, const CheckoutMember& member, const QString& onAccountBill,
                             OpenBill& bill);

// What the commission dialog needs when a line whose goods carries a
// commission has entered the bill.
struct CommissionRequest {
    QString goodsNumber;
    QString goodsName;
    int kind = 1;            // 提成类别: 1 percentage, 2 yuan per unit
    double totalShare = 0;   // 提成比例/金额
    Money basePrice;         // 预售单价, or the list price of a custom-price line
    QString quantityText;    // as the operator typed it ("1" for a bar code)
    qint64 lineKey = 0;      // the line's 编号
};

// The outcome of adding a line.
struct LineEntry {
    qint64 lineKey = 0;
    std::optional<CommissionRequest> commission; // open the commission dialog with it
    bool showGoodsList = false;                  // a bar code no goods has: open the goods list instead
};

// Enter in the goods box: one piece of the goods with that bar code. An
// empty text or an unknown code adds nothing and asks for the goods list.
Outcome AddLineByBarcode(Database& db, OpenBill& bill, const QString& barcode, LineEntry& entry);

// Goods chosen in the goods list, the picking window's grid or tree.
struct ChosenGoods {
    QString number;
    QString name;
    Money price;
};

// The rate a line of these goods gets in this bill (LineDiscountRate with
// the category and lowest rate on file; goods not on file count as a
// product without a floor): what the picking window and the custom-price
// window show for the chosen goods.
double GoodsLineRate(Database& db, const OpenBill& bill, const QString& goodsNumber);

// "确定" in the bill window's goods list: the goods with the list's
// quantity ("-" allowed; empty is 1).
Outcome AddLineFromList(Database& db, OpenBill& bill, const ChosenGoods& goods, const QString& quantityText,
                        LineEntry& entry);

// "增加" in the picking window: refused when the quantity is empty or 0.
// The totals follow the picking window's two-decimal rule.
Outcome AddLineFromPicker(Database& db, OpenBill& bill, const ChosenGoods& goods, const QString& quantityText,
                          LineEntry& entry);

// The fields of the custom-price window ("自定义单价") and of the
// price-change window ("修改单价").
struct PriceEntry {
    QString rate;
    QString price;
    QString quantity; // the custom-price window only
};

// "确定" of the custom-price window: a rate below the goods' lowest rate
// asks the operator first (through the prompter); the commission base is
// the list price.
Outcome AddLineCustomPrice(Database& db, OpenBill& bill, const ChosenGoods& goods, const PriceEntry& typed,
                           LineEntry& entry);

// "确定" of the price-change window for the line with that 编号.
Outcome ChangeLinePrice(Database& db, OpenBill& bill, qint64 lineKey, const PriceEntry& typed);

// The bill window's "删除" asks "是否要删除该商品？" first; the picking
// window's does not. Removes the line and its commission lines.
enum class LineDeletion { Ask, WithoutAsking };
Outcome DeleteBillLine(Database& db, OpenBill& bill, qint64 lineKey, LineDeletion deletion);
