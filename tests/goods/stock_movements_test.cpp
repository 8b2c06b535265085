/*
 * Tests stock bookings directly through BookStockMovement, without windows. Each test starts with
 * item 0001, a drink with a stock of 3, item 0002, a service with none, and an empty movement
 * table. A booking that succeeds must change two places together, the stock of the item and a
 * signed row among the movements, and one that is refused must change neither, so the tests read
 * both from the database.
 */
#include "program_folder.h"
#include "second_writer.h"

#include "goods/goods_catalogue.h"
#include "goods/stock_movements.h"
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

namespace {

class StockMovements : public ::testing::Test {
protected:
    StockMovements()
    {
        AddItem("0001", "洗车液", "饮料类", "3");
        AddItem("0002", "精洗", "服务类", "0");
        // Adding a drink with a stock of 3 books an opening movement. It is removed so that the
        // tests see only their own bookings.
        folder.db().ExecStatement(QStringLiteral("delete from [商品进退单]"));
        folder.dm().ADODS_spxx.Open();
    }
    void AddItem(const char* code, const char* name, const char* category, const char* quantity)
    {
        GoodsEntry entry;
        entry.code = QString::fromUtf8(code);
        entry.name = QString::fromUtf8(name);
        entry.category = QString::fromUtf8(category);
        entry.quantity = QString::fromUtf8(quantity);
        ASSERT_TRUE(SaveGoods(folder.dm(), GoodsMode::Add, entry).ok);
    }
    double Stock(const char* code)
    {
        // Reads the table and not the open view, so it shows what was really written. The code
        // must exist.
        return folder.db()
            .QueryRows(QStringLiteral("select [数量] from [商品信息] where [商品编号]=:spbh"),
                       {{QStringLiteral("spbh"), QString::fromUtf8(code)}})
            .value(0, 0)
            .toDouble();
    }
    QList<double> Movements()
    {
        const RowSet rows = folder.db().QueryRows(QStringLiteral("select [数量] from [商品进退单]"));
        QList<double> quantities;
        for (int row = 0; row < rows.rowCount(); ++row)
            quantities << rows.value(row, 0).toDouble();
        return quantities;
    }
    ProgramFolder folder;
};

} // namespace

TEST_F(StockMovements, BookTheMovementAndChangeTheStock)
{
    struct Case { StockKind kind; const char* quantity; double movement; double stock; };
    // The cases build on each other, so their order matters: 3 + 10 = 13, then 8, then -1.5, where
    // an empty quantity books 0 and leaves the stock alone, then -1.25. The fractions are exact in
    // binary, so the doubles can be compared for equality.
    const Case cases[] = {
        {StockKind::In, "10", 10, 13},
        {StockKind::Return, "5", -5, 8},
        {StockKind::Return, "9.5", -9.5, -1.5},
        {StockKind::In, "", 0, -1.5},
        {StockKind::In, "0.25", 0.25, -1.25},
    };
    QList<double> expected;
    for (const Case& c : cases) {
        const Outcome outcome = BookStockMovement(folder.dm(), QStringLiteral("0001"), c.kind,
                                                  QString::fromUtf8(c.quantity), QStringLiteral(" 供应商A "));
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        expected << c.movement;
        EXPECT_EQ(Stock("0001"), c.stock) << c.quantity;
        EXPECT_EQ(Movements(), expected);
    }
    const RowSet last = folder.db().QueryRows(QStringLiteral("select [日期],[操作员],[备注] from [商品进退单]"));
    // The date is stored with midnight as its time, and the note without the blanks passed around
    // it.
    EXPECT_EQ(last.value(0, 0).toString(), QStringLiteral("2026-12-20 00:00:00"));
    EXPECT_EQ(last.value(0, 1).toString(), QStringLiteral("超级用户"));
    EXPECT_EQ(last.value(0, 2).toString(), QStringLiteral("供应商A"));
    EXPECT_EQ(folder.dm().ADODS_spxx.currentValue(QStringLiteral("数量")).toDouble(), -1.25)
        << "the goods list shows the new stock and stays on the item";
}

TEST_F(StockMovements, RefuseServicesAndTextThatIsNoNumber)
{
    EXPECT_EQ(StockBookingRefusal(QStringLiteral("服务类")).message, QStringLiteral("服务类商品不能进退货！"));
    EXPECT_EQ(StockBookingRefusal(QStringLiteral("服务类")).icon, MessageIcon::Warning);
    EXPECT_TRUE(StockBookingRefusal(QStringLiteral("饮料类")).ok);

    // The booking itself refuses a service as well, so the rule holds for a caller that did not
    // ask StockBookingRefusal first.
    const Outcome service = BookStockMovement(folder.dm(), QStringLiteral("0002"), StockKind::In, QStringLiteral("5"), {});
    EXPECT_EQ(service.message, QStringLiteral("服务类商品不能进退货！"));
    // A minus sign is refused too: the direction comes from the StockKind alone.
    for (const char* text : {"1.2.3", "abc", "-5", "5 5"}) {
        const Outcome outcome
            = BookStockMovement(folder.dm(), QStringLiteral("0001"), StockKind::In, QString::fromUtf8(text), {});
        EXPECT_EQ(outcome.message, NotANumberMessage(QString::fromUtf8(text)));
        EXPECT_EQ(outcome.focus, kStockQuantityField);
    }
    EXPECT_TRUE(Movements().isEmpty());
    EXPECT_EQ(Stock("0001"), 3);
    EXPECT_EQ(Stock("0002"), 0);
}

TEST_F(StockMovements, AnotherProgramsBookingMeanwhileIsKept)
{
    // The other program books 5 in and holds its transaction open for a moment.
    SecondWriter other(folder.path(),
                       QStringLiteral("update [商品信息] set [数量]=[数量]+5 where [商品编号]='0001'"), {});
    // The booking has to add to the stock as it stands after the other program's commit. Writing
    // back 13, worked out from the 3 read earlier, would lose the other 5.
    const Outcome outcome = BookStockMovement(folder.dm(), QStringLiteral("0001"), StockKind::In, QStringLiteral("10"), {});
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(Stock("0001"), 18) << "3 + 5 + 10: neither booking lost";
}

TEST_F(StockMovements, AStockBeyondWhatMoneyHoldsIsRefusedAndNothingIsBooked)
{
    folder.db().ExecStatement(QStringLiteral("update [商品信息] set [数量]=99999999999.99 where [商品编号]='0001'"));
    // 0.01 is a valid quantity, but the new stock of 100000000000.00 would exceed the range.
    const Outcome full = BookStockMovement(folder.dm(), QStringLiteral("0001"), StockKind::In, QStringLiteral("0.01"), {});
    EXPECT_EQ(full.message, MoneyRangeError::message());
    EXPECT_EQ(full.focus, kStockQuantityField);
    // Here the quantity itself does not fit, so the message is the one for text that is no number.
    const Outcome huge
        = BookStockMovement(folder.dm(), QStringLiteral("0001"), StockKind::Return, QStringLiteral("10000000000000000"), {});
    EXPECT_EQ(huge.message, NotANumberMessage(QStringLiteral("10000000000000000")));
    EXPECT_TRUE(Movements().isEmpty());
    EXPECT_EQ(Stock("0001"), 99999999999.99);
}
