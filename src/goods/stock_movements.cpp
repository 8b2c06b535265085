/*
 * Books goods coming in or going back as signed movement rows and keeps the item's stored stock in
 * step. BookStockMovement parses the quantity, then within one transaction checks the item,
 * inserts the movement and changes the stock; after the commit it re-opens the goods page's list.
 * InsertStockMovement leaves the transaction to its caller, and the saving of a new goods item
 * uses it too.
 */
#include "goods/stock_movements.h"

#include "goods/goods_categories.h"
#include "goods/goods_lists.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/relative_change.h"
#include "store/session.h"
#include "store/typed_numbers.h"

Outcome StockBookingRefusal(const QString& category)
{
    if (category == kServiceCategory)
        return Outcome::refused(QStringLiteral("服务类商品不能进退货！"), MessageIcon::Warning);
    return Outcome::done();
}

QString StockQuantityLabel(StockKind kind)
{
    return kind == StockKind::In ? QStringLiteral("进货数量：") : QStringLiteral("退货数量：");
}

Outcome BookStockMovement(TglossdeskDMForm& dm, const QString& code, StockKind kind, const QString& quantityText,
                          const QString& note)
{
    // The default is put into the text itself, so parsing and the refusal message see the same
    // string.
    const QString text = quantityText.trimmed().isEmpty() ? QStringLiteral("0") : quantityText;
    const std::optional<Money> quantity = TypedAmount(text);
    if (!quantity)
        return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, kStockQuantityField);

    // The item is read and its stock changed in one transaction, the stock
    // relative to what is stored: another program writing meanwhile keeps its change.
    Transaction transaction(dm.mainADOC);
    const RowSet item = dm.mainADOC.QueryRows(QStringLiteral("select [所属类别] from [商品信息] where [商品编号]=:spbh"),
                                              {{QStringLiteral("spbh"), code}});
    if (item.isEmpty())
        return Outcome::refused(QStringLiteral("该商品已不存在！"), MessageIcon::Warning);
    if (const Outcome refusal = StockBookingRefusal(item.first(QStringLiteral("所属类别")).toString()); !refusal)
        return refusal;
    // The sign carries the direction: a typed 5 is booked as 5 for In and as -5 for Return, so a
    // stock of 12 becomes 17 or 7.
    const Money movement = kind == StockKind::In ? *quantity : -*quantity;
    InsertStockMovement(dm.mainADOC, code, movement, note.trimmed());
    try {
        AddToStoredAmount(dm.mainADOC, {QStringLiteral("商品信息"), QStringLiteral("数量"), QStringLiteral("商品编号"), code},
                          movement);
    } catch (const MoneyRangeError&) {
        // The movement is already inserted here; returning before Commit keeps it from being
        // committed without its stock change.
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, kStockQuantityField);
    }
    transaction.Commit();
    ReopenAfterCommit([&] { ReopenGoodsPageList(dm, code); });
    return Outcome::done();
}

void InsertStockMovement(Database& db, const QString& code, Money quantity, const QString& note)
{
    // Date and operator come from the current session, not from the caller, so this function can't
    // book a movement for a freely chosen day.
    const Session& session = CurrentSession();
    db.ExecStatement(QStringLiteral("insert into [商品进退单] ([日期],[商品编号],[数量],[操作员],[备注]) "
                                    "values(:rq,:spbh,:sl,:czy,:bz)"),
                     {{QStringLiteral("rq"), session.today()},
                      {QStringLiteral("spbh"), code},
                      {QStringLiteral("sl"), quantity.toDouble()},
                      {QStringLiteral("czy"), session.CurrentOperator},
                      {QStringLiteral("bz"), note}});
}
