/*
 * Checks how a consumption receipt is put together and how its lines set the paper size. One path
 * reads a stored consumption back by its number, the other takes lines handed over by the caller;
 * both add the shop's details from the database and feed the report document. Each test works in
 * its own program folder, so shop texts set in one do not reach the other.
 */
#include "checkout_fixtures.h"
#include "program_folder.h"

#include "sales/checkout.h"
#include "sales/consumption_receipt.h"

#include <gtest/gtest.h>

namespace {

// Joins the lines into one string, so a single comparison covers their order, count and values;
// two pieces for 90 become "打蜡 2 90".
QString LinesText(const QList<ConsumptionReceiptLine>& lines)
{
    QStringList texts;
    for (const ConsumptionReceiptLine& line : lines)
        texts << QStringLiteral("%1 %2 %3").arg(line.goodsName).arg(line.quantity).arg(line.amount.toGeneral());
    return texts.join(u'|');
}

// The update has no condition and so writes every row of the shop table. It changes existing rows
// only and would do nothing on an empty table.
void SetShop(Database& db, const QString& name, const QString& phone, const QString& address)
{
    db.ExecStatement(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[联系地址]=:lxdz"),
                     {{QStringLiteral("yhmc"), name}, {QStringLiteral("lxdh"), phone}, {QStringLiteral("lxdz"), address}});
}

} // namespace

TEST(ConsumptionReceiptMaker, AReprintListsTheStoredLinesAtTheConsumptionsTimeForTheCheckoutMember)
{
    ProgramFolder folder;
    Database& db = folder.db();
    SetShop(db, QStringLiteral("晴岚洗车"), QStringLiteral("0755-1234"), QStringLiteral("科技园1号"));
    AddPlateMember(db, QStringLiteral("1001"), QString(), QStringLiteral("王五"));
    // The amounts are totals of a line, not unit prices. The free wash with amount 0 must still be
    // printed as a line.
    AddConsumption(db, QStringLiteral("20261220002"), QStringLiteral("1001"), QStringLiteral("2026-12-20 14:05:09"),
                   {{QStringLiteral("打蜡"), 2, 90}, {QStringLiteral("内饰清洗"), 1, 50.5}, {QStringLiteral("洗车"), 1, 0}});
    // A return is stored with negative quantities and amounts.
    AddConsumption(db, QStringLiteral("20261220003"), QStringLiteral("1001"), QStringLiteral("2026-12-20 15:00:00"),
                   {{QStringLiteral("打蜡"), -1, -45}});
    // Dereferencing is valid because card 1001 was inserted above; an unknown card would leave
    // nothing to dereference.
    const CheckoutMember member = *ReadCheckoutMember(db, QStringLiteral("1001"));

    const std::optional<ConsumptionReceipt> receipt
        = StoredConsumptionReceipt(db, QStringLiteral("20261220002"), member);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(LinesText(receipt->lines), QStringLiteral("打蜡 2 90|内饰清洗 1 50.5|洗车 1 0"));
    EXPECT_EQ(receipt->memberName, QStringLiteral("王五"));
    EXPECT_EQ(receipt->cardNumber, QStringLiteral("1001"));
    // The time is that of the stored consumption, down to the second, not the moment of
    // reprinting.
    EXPECT_EQ(receipt->soldAt, QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)));
    EXPECT_EQ(receipt->copies, 1);
    EXPECT_EQ(receipt->shop.name, QStringLiteral("晴岚洗车"));
    EXPECT_EQ(receipt->shop.phone, QStringLiteral("0755-1234"));
    EXPECT_EQ(receipt->shop.address, QStringLiteral("科技园1号"));
    const ReportDocument doc = TxfdreportForm(*receipt);
    // Three lines give 64 + 3 × 6 = 82 mm, while the single returned line further down gives 70.
    // The width stays at 58.
    EXPECT_DOUBLE_EQ(doc.paper.sizeMm.height(), 82);
    EXPECT_DOUBLE_EQ(doc.paper.sizeMm.width(), 58);

    const std::optional<ConsumptionReceipt> returned
        = StoredConsumptionReceipt(db, QStringLiteral("20261220003"), member);
    ASSERT_TRUE(returned);
    // The minus signs pass through unchanged, so a reprinted return can be told from a sale.
    EXPECT_EQ(LinesText(returned->lines), QStringLiteral("打蜡 -1 -45"));
    EXPECT_DOUBLE_EQ(TxfdreportForm(*returned).paper.sizeMm.height(), 70);

    // Neither an empty number nor one that was never stored may yield a receipt; the caller gets
    // an empty optional instead of a receipt without lines.
    EXPECT_FALSE(StoredConsumptionReceipt(db, QString(), member));
    EXPECT_FALSE(StoredConsumptionReceipt(db, QStringLiteral("20261220009"), member));
}

TEST(ConsumptionReceiptMaker, AReceiptReadsTheShopAfreshAndPrintsAtLeastOneCopy)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QList<ConsumptionReceiptLine> lines = {{QStringLiteral("甲"), 1.5, Money::fromDouble(12.25)}};
    // A fixed time is handed in, so the comparison at the end does not depend on the clock.
    const QDateTime now(QDate(2026, 12, 20), QTime(10, 30));
    SetShop(db, QStringLiteral("旧店名"), {}, {});
    // Zero copies are asked for and raised to 1, whereas the 3 asked for below is kept.
    const ConsumptionReceipt first = MakeConsumptionReceipt(db, lines, QStringLiteral("无卡客户"), QStringLiteral("0000"), now, 0);
    // The shop is renamed between two receipts of the same database. Details remembered from the
    // first call would show the old name on the second receipt, while the first must keep what it
    // read.
    SetShop(db, QStringLiteral("新店名"), QStringLiteral("123"), QStringLiteral("新地址"));
    const ConsumptionReceipt second = MakeConsumptionReceipt(db, lines, QStringLiteral("张三"), QStringLiteral("1001"), now, 3);
    EXPECT_EQ(first.shop.name, QStringLiteral("旧店名"));
    EXPECT_EQ(first.copies, 1);
    EXPECT_EQ(second.shop.name, QStringLiteral("新店名"));
    EXPECT_EQ(second.shop.address, QStringLiteral("新地址"));
    EXPECT_EQ(second.copies, 3);
    // The number of copies has to reach the report document too.
    EXPECT_EQ(TxfdreportForm(second).copies, 3);
    EXPECT_EQ(second.soldAt, now);
}
