/*
 * Works the checkout page through the main window, as clicks and keys, and reads the results from
 * the page's panel and the data module's lists. SetUp stores one member, one gift and one counted
 * service, then loads the member by card, so both tests start from 300 points and 4 uses. Each
 * dialog's handler is registered before the click or key that opens the dialog, because the test
 * only goes on once that dialog has been dealt with.
 */
#include "checkout_fixtures.h"
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "points/TxzdhspForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TxfcsForm.h"

#include <gtest/gtest.h>

namespace {

// The checkout page's exchange tab and counted consumption as the operator
// works them: the member loaded by card number, each action behind its
// right, the panel and the lists showing what was booked.
class CheckoutExchangeAndCounted : public ::testing::Test {
protected:
    // A failed ASSERT here keeps gtest from running the test body, so the tests can use page
    // without checking it.
    void SetUp() override
    {
        Database& db = folder.db();
        InsertRow(db, QStringLiteral("会员信息"),
                  {{QStringLiteral("会员卡号"), QStringLiteral("1001")},
                   {QStringLiteral("会员姓名"), QStringLiteral("王五")},
                   {QStringLiteral("会员卡等级"), QStringLiteral("普通会员")},
                   {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
                   {QStringLiteral("会员积分"), 300},
                   {QStringLiteral("剩余次数"), 4},
                   {QStringLiteral("当前状态"), QStringLiteral("可用")}});
        InsertRow(db, QStringLiteral("兑换商品"), {{QStringLiteral("商品编号"), QStringLiteral("L01")},
                                                  {QStringLiteral("商品名称"), QStringLiteral("车用香水")},
                                                  {QStringLiteral("库存数量"), 9},
                                                  {QStringLiteral("兑换积分"), 100}});
        // The 4 uses of S01 equal the member's total of 4 stored above, so the per-service count
        // and the total agree from the start.
        InsertRow(db, QStringLiteral("会员计次充值"), {{QStringLiteral("会员卡号"), QStringLiteral("1001")},
                                                      {QStringLiteral("服务编号"), QStringLiteral("S01")},
                                                      {QStringLiteral("服务名称"), QStringLiteral("精洗")},
                                                      {QStringLiteral("可用次数"), 4}});
        main.resize(1024, 768);
        main.show();
        main.showPage(0);
        // PressKey names no target widget, so the window must be active before the card number's
        // Enter is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        page = static_cast<CheckoutPage*>(main.page(0));
        page->cardBox()->setFocus();
        TypeInto(page->cardBox(), QStringLiteral("1001"));
        PressKey(Qt::Key_Return);
        ASSERT_EQ(page->panelText(QStringLiteral("会员积分：")), QStringLiteral("300分"));
    }

    int records() { return DM().ADOQ_jfhsp.rowCount(); }

    // Members are built in this order, so the folder exists before Window<TmainForm>() is called
    // for the reference below.
    ProgramFolder folder;
    ScriptedPrompter prompter;
    TmainForm& main = Window<TmainForm>();
    CheckoutPage* page = nullptr;
};

} // namespace

TEST_F(CheckoutExchangeAndCounted, GiftsAreExchangedCorrectedAndGivenBack)
{
    WhenOpen<TxzdhspForm>([](TxzdhspForm& w) {
        Type(&w, "兑换数量：", "2");
        Click(&w, "增加");
        Click(&w, "确定");
    });
    Click(page, "增加商品");
    EXPECT_EQ(page->panelText(QStringLiteral("会员积分：")), QStringLiteral("100分"));
    ASSERT_EQ(records(), 1);

    // The new quantity replaces the old one: 1 instead of 2 gives 100 points back, from 100 to
    // 200.
    WhenOpen<TdhslForm>([](TdhslForm& w) {
        Type(&w, "兑换数量：", "1");
        Click(&w, "确定");
    });
    Click(page, "修改商品");
    EXPECT_EQ(page->panelText(QStringLiteral("会员积分：")), QStringLiteral("200分"));

    Click(page, "删除商品");
    EXPECT_EQ(page->panelText(QStringLiteral("会员积分：")), QStringLiteral("300分"));
    EXPECT_EQ(records(), 0);
    // Read from the table, not the page: 9 − 2 + 1 + 1 is 9 again.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [库存数量] from [兑换商品]")), QStringLiteral("9"));
}

TEST_F(CheckoutExchangeAndCounted, ACountedConsumptionShowsOnThePage)
{
    WhenOpen<TxfcsForm>([](TxfcsForm& w) {
        // The inner handler has to be in place before Enter, which brings up the marking dialog.
        // Confirming that dialog unchanged marks one use, so 4 becomes 3.
        WhenOpen<TxfcssForm>([](TxfcssForm& mark) { Click(&mark, "确定"); });
        PressKey(Qt::Key_Return);
        Click(&w, "确定");
    });
    Click(page, "计次消费");
    EXPECT_EQ(page->panelText(QStringLiteral("剩余次数：")), QStringLiteral("3次"));
    EXPECT_EQ(DM().ADOQ_xfxx.rowCount(), 1) << "the consumption list shows the counted consumption";
}
