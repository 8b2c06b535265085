/*
 * Measures two operations against a floor of plain SQL steps that do matching work: settling a
 * return to the member's card, and deleting a settled cash bill. Each goes to Compare as a pair of
 * lambdas, application call first and floor second, with a preparation lambda that sets up the
 * next run. The lambdas share the member, the bill, the consumption number and the rebate by
 * reference, so preparation has to fill these before either side runs. Refused runs are counted
 * and reported in the figure's note, since a refusal would otherwise pass for a fast run.
 */
#include "return_operations.h"

#include "counter_operations.h"
#include "floor.h"
#include "sales/consumption_deletion.h"
#include "sales/consumption_number.h"
#include "sales/returns.h"
#include "sales/settlement.h"
#include "store/data_module.h"
#include "store/session.h"

namespace {

// Picks the card without asking, so both operations refund to the balance. The floor's member
// updates rely on this choice.
class ToTheCard final : public RefundMethodChooser {
public:
    std::optional<RefundMethod> choose() override { return RefundMethod::Card; }
};

// Products of the generated catalogue, and one service with a commission (every eighth goods).
const QList<int> kReturnGoods = {1, 2, 3};
const QList<int> kBillGoods = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

const QString kCard = QStringLiteral("select [卡内余额],[积分余额],[累计消费],[会员积分],[剩余次数],[优惠方式] from "
                                     "[会员信息] where [会员卡号]=:hykh");
const QString kConsumption = QStringLiteral("select [会员卡号],[消费金额],[所得积分],[消费次数],[收款方式],[结帐状态] "
                                            "from [会员消费] where [消费编号]=:xfbh");

} // namespace

QList<Figure> RunReturnOperations(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat)
{
    Database& db = dm.mainADOC;
    QList<Figure> figures;
    CheckoutMember member = BenchMember(db, card);
    BenchNoPassword password;
    ToTheCard toCard;
    OpenBill bill;
    View& members = dm.ADODS_hyxx;
    View& goods = dm.ADODS_spxx;
    // Both operations include refreshing rows of these views, so they are opened here, outside the
    // measured lambdas.
    if (!members.isOpen())
        members.Open();
    if (!goods.isOpen())
        goods.Open();
    const Params byCard{{QStringLiteral("hykh"), card}};
    // Wrapping the view's own statement as a subquery gives the floor the same columns as the
    // view, narrowed to one card.
    const QString memberRefresh
        = QStringLiteral("select * from (%1) where [会员卡号]=:refreshkey").arg(members.statement());
    auto stepRefresh = [&](const QList<int>& goodsNumbers) {
        floor.Step(memberRefresh, {{QStringLiteral("refreshkey"), card}});
        StepRefresh(floor, goods, QStringLiteral("商品编号"), BenchGoodsCodes(goodsNumbers));
    };

    // A return of three goods, freshly opened before each run.
    QString number;
    Money rebate;
    // The member is read again each time because an earlier run may have changed the balance and
    // points. The number and rebate drawn here are for the floor, which books under them; the
    // rebate is worked out from the negative total of the three lines.
    auto openReturn = [&] {
        member = BenchMember(db, card);
        OpenReturn(db, member, password, bill);
        for (int g : kReturnGoods) {
            bool showList = false;
            AddReturnLineByBarcode(db, bill, BenchBarcode(g), showList);
        }
        number = NextConsumptionNumber(db, CurrentSession().today());
        rebate = BenchRebate(db, card, Money::fromDouble(-61.5));
    };
    int refusedReturns = 0;
    Figure returned = Compare(QStringLiteral("returns: a return of 3 lines to the card, member and goods rows refreshed"),
        [&] {
            ReturnResult result;
            refusedReturns += SettleReturn(dm, bill, member, toCard, result) ? 0 : 1;
        },
        [&] {
            const QString day = CurrentSession().today().toString(QStringLiteral("yyyyMMdd"));
            const QDateTime now = CurrentSession().now();
            floor.Step(QStringLiteral("select count(*) from [临时消费商品]"));
            floor.Step(QStringLiteral("select * from [积分设置]"));
            // In SQLite this takes the write lock at once, so no other writer can change the card
            // or the highest number between the reads below and the writes.
            floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
            floor.Step(kCard, byCard);
            StepBookingReads(floor, member.schemeName);
            // Numbers start with the eight-digit day, so substr from 9 leaves the sequence, and
            // the cast compares it as a number: 0012 counts as 12. The colon follows 9 in ASCII,
            // which makes the upper bound take in every number of that day. The result is not
            // used; the insert takes the number prepared beforehand.
            floor.Step(QStringLiteral("select max(cast(substr([消费编号],9) as integer)) as [序号] from [会员消费] where "
                                      "[消费编号]>=:bh1 and [消费编号]<:bh2"),
                       {{QStringLiteral("bh1"), day}, {QStringLiteral("bh2"), day + QLatin1Char(':')}});
            StepBookedLines(floor, number, card, now, kReturnGoods, -1);
            // A return is booked as a consumption with negative amount and points, here wholly in
            // the stored-value column with cash and credit card at zero.
            floor.Step(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],"
                                      "[消费金额],[所得积分],[操作员],[消费备注],[收款方式],[结帐状态],[储值卡],[现金],"
                                      "[信用卡],[消费次数]) values(:xfbh,:hykh,'张三','普通会员',:xfrq,-61.5,-6,'超级用户','',"
                                      "'储值卡','已结帐',-61.5,0,0,0)"),
                       {{QStringLiteral("xfbh"), number}, {QStringLiteral("hykh"), card}, {QStringLiteral("xfrq"), now}});
            StepBookedRebate(floor, number, rebate);
            // Balance and total spending move in opposite directions: a card holding 100 ends at
            // 161.5, while its spending drops by 61.5.
            floor.Step(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+61.5,[累计消费]=[累计消费]-61.5,"
                                      "[会员积分]=[会员积分]-6 where [会员卡号]=:hykh"),
                       byCard);
            floor.Step(QStringLiteral("COMMIT"));
            stepRefresh(kReturnGoods);
        },
        repeat, openReturn);
    // Counted after the comparison has finished, so lines booked by its runs can be included.
    returned.note = QStringLiteral("%1 consumption lines, %2 runs refused")
                        .arg(db.QueryRows(QStringLiteral("select count(*) from [消费商品]")).value(0, 0).toInt())
                        .arg(refusedReturns);
    figures << returned;

    // A bill of ten lines (one service with its commission) sold in cash before each run, then deleted.
    BenchCashPaid cash;
    // Each deletion uses up its bill, so a new one is sold before every run. The number comes from
    // the settlement result, replacing the one left by the returns, and both sides delete by it.
    auto sell = [&] {
        member = BenchMember(db, card);
        OpenNewBill(db, member, password, bill);
        for (int g : kBillGoods) {
            LineEntry entry;
            AddLineByBarcode(db, bill, BenchBarcode(g), entry);
        }
        // Has to be in place before SettleBill, so that the bill is settled with a commission for
        // the deletion to remove.
        db.ExecStatement(QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],"
                                        "[标记编号]) values('张三',10,1,20.5,1,1)"));
        bill.payment = PaymentKind::Cash;
        SettlementResult result;
        SettleBill(dm, bill, member, cash, result);
        number = result.consumptionNumber;
    };
    int refusedDeletions = 0;
    Figure deleted = Compare(QStringLiteral("returns: delete a bill of 10 lines with commission, card refund, rows refreshed"),
        [&] {
            DeletionResult result;
            refusedDeletions += DeleteConsumption(dm, number, member, toCard, result) ? 0 : 1;
        },
        [&] {
            const Params byNumber{{QStringLiteral("xfbh"), number}};
            floor.Step(kConsumption, byNumber);
            floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
            // Repeats the read made before the transaction, because the record could have changed
            // until the write lock was held.
            floor.Step(kConsumption, byNumber);
            floor.Step(kCard, byCard);
            floor.Step(QStringLiteral("select [返利金额] from [消费返利] where [消费编号]=:xfbh"), byNumber);
            // The bill was paid in cash, yet the balance rises by 205 because the refund goes to
            // the card. The remaining visits are assigned to themselves and stay as they are.
            floor.Step(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+205,[累计消费]=[累计消费]-205,"
                                      "[会员积分]=[会员积分]-20,[剩余次数]=[剩余次数] where [会员卡号]=:hykh"),
                       byCard);
            // The left join keeps lines whose goods have left the catalogue; their catalogue
            // columns come back null. This read must come before the lines are deleted.
            floor.Step(QStringLiteral("select c.[商品编号],c.[数量],g.[商品编号] as [在册],g.[所属类别] from [消费商品] c left "
                                      "join [商品信息] g on g.[商品编号]=c.[商品编号] where c.[消费编号]=:xfbh order by c.rowid"),
                       byNumber);
            for (int g : kBillGoods)
                floor.Step(QStringLiteral("update [商品信息] set [数量]=[数量]+:sl where [商品编号]=:spbh"),
                           {{QStringLiteral("sl"), 1.0}, {QStringLiteral("spbh"), BenchGoodsCode(g)}});
            // The four deletes share the transaction with the refund and stock updates, so the
            // bill disappears and its effects are reversed together or not at all.
            floor.Step(QStringLiteral("delete from [消费商品] where [消费编号]=:xfbh"), byNumber);
            floor.Step(QStringLiteral("delete from [员工提成] where [消费编号]=:xfbh"), byNumber);
            floor.Step(QStringLiteral("delete from [会员消费] where [消费编号]=:xfbh"), byNumber);
            floor.Step(QStringLiteral("delete from [消费返利] where [消费编号]=:xfbh"), byNumber);
            floor.Step(QStringLiteral("COMMIT"));
            stepRefresh(kBillGoods);
        },
        repeat, sell);
    deleted.note = QStringLiteral("the sale is booked untimed before each run, %1 runs refused").arg(refusedDeletions);
    figures << deleted;
    return figures;
}
