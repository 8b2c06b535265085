/*
 * Builds the shop and the member that return tests start from, and reads back sums of what they
 * leave. The constructor writes settings, scheme, goods and card before it loads the member, since
 * the load needs the card row to exist. AddLines then fills the open bill through the goods list,
 * with names and prices taken from the stored goods.
 */
#include "return_fixtures.h"

#include "sales/checkout.h"
#include "store/session.h"
#include "store/values.h"

TakingBack::TakingBack()
{
    db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=1,[消费积分]=10,[累计积分]=0,[余额累计]=0"));
    db().ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],"
                                      "[优惠说明],[优惠编号]) values('3','消费返现','消费金额转现金',0,100,10,'',2)"));
    AddGoods(db(), {QStringLiteral("S01"), QStringLiteral("精洗"), QStringLiteral("服务类"), 50, 0, 0,
                    QStringLiteral("6900001"), 10, 1});
    AddGoods(db(), {QStringLiteral("P01"), QStringLiteral("洗车液"), QStringLiteral("洗护用品"), 30, 20, 0,
                    QStringLiteral("6900002")});
    AddGoods(db(), {QStringLiteral("P02"), QStringLiteral("香波"), QStringLiteral("洗护用品"), 20, 5, 0, {}});
    db().ExecStatement(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values('P02','香波',3)"));
    CardFixture card;
    card.card = kMemberCard;
    card.scheme = QStringLiteral("消费返现");
    card.balance = 100;
    // 250 lies 50 into the third step of 100, so a return of 60 completes one step and a return of
    // 40 completes none.
    card.accumulated = 250;
    card.points = 40;
    card.phone = QStringLiteral("13800000000");
    AddCard(db(), card);
    member = Loaded(kMemberCard);
    CurrentSession().CurrentOperator = QStringLiteral("收银员");
}

CheckoutMember TakingBack::Loaded(const QString& card)
{
    const std::optional<CheckoutMember> loaded = ReadCheckoutMember(db(), card);
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value; a
    // card not found continues as an empty member.
    EXPECT_TRUE(loaded);
    return loaded.value_or(CheckoutMember{});
}

void TakingBack::AddLines(const QList<std::pair<QString, QString>>& lines)
{
    for (const auto& [code, quantity] : lines) {
        const RowSet goods = db().QueryRows(QStringLiteral("select [商品名称],[预售单价] from [商品信息] where [商品编号]=:spbh"),
                                            {{QStringLiteral("spbh"), code}});
        // A failed ASSERT leaves this helper, not the test: the remaining lines are skipped and
        // the caller runs on.
        ASSERT_FALSE(goods.isEmpty()) << code.toStdString();
        LineEntry entry;
        const Outcome added = AddLineFromList(
            db(), bill,
            {code, TextOf(goods.first(QStringLiteral("商品名称"))),
             Money::fromDouble(goods.first(QStringLiteral("预售单价")).toDouble())},
            quantity, entry);
        ASSERT_TRUE(added.ok) << added.message.toStdString();
    }
}

QString TakingBack::Sums()
{
    return RowsText(db(),
        QStringLiteral(
            "select (select sum([卡内余额]) from [会员信息]),(select sum([会员积分]) from [会员信息]),"
            "(select sum([剩余次数]) from [会员信息]),(select coalesce(sum([可用次数]),0) from [会员计次充值]),"
            "(select sum([数量]) from [商品信息])"));
}
