/*
 * Sells small bills through the counter windows and compares the messages, fields and database
 * rows they leave behind. A test first registers with WhenOpen what to do in a window, then makes
 * the call that opens it, because OpenNew, a page signal or a click on a button such as 续费 comes
 * back only after the window it opened has closed. Windows opened from other windows therefore
 * have their registrations nested in the same way. Some tests open the bill directly with the
 * fixture's member, others go through a CheckoutPage wired by ConnectCounterActions, which adds
 * rights, receipt and page refresh. Database, member and prompter are shared by all steps of a
 * test.
 */
#include "counter_window_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "app/counter_actions.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "members/ThyxfForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TgzdForm.h"
#include "sales/TlhjzForm.h"
#include "sales/TtcszForm.h"
#include "sales/TxjjzForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzjhyxfForm.h"
#include "sales/checkout.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/TVelaPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace counter_windows;

// "收费确定" in each payment kind and mode, driven as the operator does,
// with the database read back.

namespace {

// The box is found by its label, so rewording that label in the window breaks each test that
// enters goods.
QLineEdit* GoodsBox(TzjhyxfForm& bill)
{
    return FieldNamed(&bill, "请输入商品编码或名称：");
}

// Return is what turns the typed code into a bill line. It is sent to the box itself, so the step
// does not depend on where the focus is.
void EnterCode(TzjhyxfForm& bill, const char* code)
{
    TypeInto(GoodsBox(bill), QString::fromUtf8(code));
    QTest::keyClick(GoodsBox(bill), Qt::Key_Return);
}

// Returns void because ASSERT_TRUE needs that. A missing button ends only this helper: the failure
// is recorded, but the calling test runs on with the payment kind unchanged.
void ChoosePayment(TzjhyxfForm& bill, const char* kind)
{
    QRadioButton* button = FindNamed<QRadioButton>(&bill, QString::fromUtf8(kind));
    ASSERT_TRUE(button);
    button->click();
}

class SettlementWindow : public CounterWindowTest {
protected:
    // A bill of 精洗 (27) and 机油 (11.25), settled in the kind given; the
    // interaction answers the payment window, if any.
    std::optional<SettlementResult> SellWash(const char* kind, std::function<void()> payment = {})
    {
        // The payment interaction is called after the kind is chosen but before the click, since
        // the click is what opens the payment window. It does not answer that window itself; it
        // only registers the WhenOpen that will.
        WhenOpen<TzjhyxfForm>([kind, payment](TzjhyxfForm& bill) {
            EnterCode(bill, "6901");
            EnterCode(bill, "6903");
            ChoosePayment(bill, kind);
            if (payment)
                payment();
            Click(&bill, "收费确定");
        });
        // An empty result means the bill closed without being settled. The member is the fixture's
        // own object and its balance changes with a card payment, so a second sale in the same
        // test starts from what the first one left.
        return Window<TzjhyxfForm>().OpenNew(member);
    }
    // Reads the whole table without a filter, so an unexpected extra row fails the comparison too,
    // and an empty string proves that nothing was booked. The last three columns are the parts
    // paid by stored-value card, cash and credit card: they add up to the amount on a settled bill
    // and are all 0 while it is on account.
    QString Consumption()
    {
        return RowsText(db(), QStringLiteral("select [会员卡号],[会员姓名],[消费金额],[收款方式],[结帐状态],[储值卡],[现金],"
                                             "[信用卡] from [会员消费]"));
    }
    // Read from the database rather than from the member object, so that a test can tell a stored
    // balance from one changed only in memory.
    QString Balance() { return RowsText(db(), QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")); }
};

} // namespace

TEST_F(SettlementWindow, ByCardLowersTheBalanceAndTheMemberShowsIt)
{
    const std::optional<SettlementResult> settled = SellWash("储值卡消费");
    // On failure the last message shown is printed, which usually names the reason the window
    // refused.
    ASSERT_TRUE(settled) << prompter.lastText().toStdString();
    EXPECT_EQ(Consumption(), QStringLiteral("1001|张三|38.25|储值卡|已结帐|38.25|0|0"));
    // 500 on the card less 27 + 11.25 = 38.25 leaves 461.75. The next check wants the same figure
    // in the member object that was passed in, not only in the table.
    EXPECT_EQ(Balance(), QStringLiteral("461.75"));
    EXPECT_EQ(member.balance, Money::fromDouble(461.75));
    EXPECT_FALSE(Window<TzjhyxfForm>().isVisible());
}

TEST_F(SettlementWindow, ByCardIsRefusedWhenTheBalanceIsShortAndTheBillStaysOpenWithNothingWritten)
{
    // No payment kind is chosen here: for a member with money on the card the bill starts on
    // 储值卡消费. The amount typed is 0.01 above the balance of 500, the smallest shortfall there can
    // be.
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        Type(&bill, "此次消费金额共计：", "500.01");
        Click(&bill, "收费确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("会员卡内余额不足，请选择其它消费方式！"));
        EXPECT_TRUE(bill.isVisible());
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27"));
        // The refusal leaves the bill open, so the interaction has to close it; OpenNew then
        // returns an empty result.
        bill.reject();
    });
    EXPECT_FALSE(Window<TzjhyxfForm>().OpenNew(member));
    EXPECT_EQ(Consumption(), QString());
    EXPECT_EQ(Balance(), QStringLiteral("500"));
}

// The settlement amount keeps what was typed: "1e16" is refused, never read as 116;
// below zero is refused, above the bill's total is charged only once confirmed.
TEST_F(SettlementWindow, TheTypedAmountIsRefusedAtItsFieldOrChargedAboveTheTotalOnlyWhenConfirmed)
{
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        QLineEdit* amount = FieldNamed(&bill, "此次消费金额共计：");
        const std::pair<const char*, const char*> refusals[] = {
            {"1e16", "“1e16”不是有效的数值！"}, {"-500", "消费金额不能小于零！"}, {"0.005", "“0.005”不是有效的数值！"}};
        for (auto [typed, message] : refusals) {
            Type(&bill, "此次消费金额共计：", typed);
            // Checks that the field holds the text unaltered before it is judged. A field that
            // silently dropped characters would pass a different number on to the settlement.
            EXPECT_EQ(amount->text(), QString::fromUtf8(typed));
            Click(&bill, "收费确定");
            EXPECT_EQ(prompter.lastText(), QString::fromUtf8(message));
            // The focus may come back only after pending events have run, so the comparison is
            // retried for a while instead of being made once.
            QTRY_COMPARE(Focused(), amount);
        }
        EXPECT_EQ(Consumption(), QString());

        // The refusals above are still in the list. Without clearing it, the exact comparison of
        // all texts below would find more than the one question.
        prompter.messages.clear();
        // Only the first question is answered no. Once this list is used up, questions are
        // answered yes, which is why the same click settles the bill the second time.
        prompter.answers = {false};
        Type(&bill, "此次消费金额共计：", "30");
        Click(&bill, "收费确定");
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("此次消费金额30元大于商品金额合计27元，是否确定收费？")});
        EXPECT_TRUE(bill.isVisible());
        EXPECT_EQ(Consumption(), QString());
        Click(&bill, "收费确定");
    });
    ASSERT_TRUE(Window<TzjhyxfForm>().OpenNew(member)) << prompter.lastText().toStdString();
    // The confirmed 30 is charged, not the 27 of the goods, and the card falls from 500 to 470.
    EXPECT_EQ(Consumption(), QStringLiteral("1001|张三|30|储值卡|已结帐|30|0|0"));
    EXPECT_EQ(Balance(), QStringLiteral("470"));
}

TEST_F(SettlementWindow, InCashShowsTheChangeRefusesTooLittleAndWritesNothingWhenCancelled)
{
    const std::optional<SettlementResult> cancelled = SellWash("现金消费", [this] {
        WhenOpen<TxjjzForm>([this](TxjjzForm& cash) {
            EXPECT_EQ(FieldNamed(&cash, "应付金额：")->text(), QStringLiteral("38.25"));
            // The keys below are pressed without naming a widget, so the window must open with the
            // focus in the paid amount.
            EXPECT_EQ(Focused(), FieldNamed(&cash, "付款金额："));
            Type(&cash, "付款金额：", "30");
            PressKey(Qt::Key_Return);
            EXPECT_EQ(prompter.lastText(), QStringLiteral("付款金额小于应付金额，请重新输入！"));
            EXPECT_TRUE(cash.isVisible());
            // Escape leaves the payment window only; the bill beneath it is still open and
            // unsettled at that point.
            PressKey(Qt::Key_Escape);
        });
    });
    // The bill stayed open after the cancel; the test's bill interaction closed it.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Consumption(), QString());

    const std::optional<SettlementResult> paid = SellWash("现金消费", [] {
        WhenOpen<TxjjzForm>([](TxjjzForm& cash) {
            Type(&cash, "付款金额：", "50");
            // The change follows the typing, before anything is confirmed: 50 - 38.25 = 11.75.
            EXPECT_EQ(FieldNamed(&cash, "找零金额：")->text(), QStringLiteral("11.75"));
            PressKey(Qt::Key_Return);
        });
    });
    ASSERT_TRUE(paid) << prompter.lastText().toStdString();
    EXPECT_EQ(Consumption(), QStringLiteral("1001|张三|38.25|现金|已结帐|0|38.25|0"));
    // Cash leaves the card alone, both in the cancelled attempt and in the paid one.
    EXPECT_EQ(Balance(), QStringLiteral("500"));
}

// SellWash gets no payment interaction here, so the click on 收费确定 has to settle the bill by
// itself.
TEST_F(SettlementWindow, ByCreditCardNeedsNoDialog)
{
    ASSERT_TRUE(SellWash("信用卡消费"));
    EXPECT_EQ(Consumption(), QStringLiteral("1001|张三|38.25|信用卡|已结帐|0|0|38.25"));
}

TEST_F(SettlementWindow, CombinedProposesTheRestForEachPartTickedAndAsksBeforeBooking)
{
    const std::optional<SettlementResult> settled = SellWash("联合结帐", [this] {
        WhenOpen<TlhjzForm>([this](TlhjzForm& combined) {
            EXPECT_EQ(FieldNamed(&combined, "结算金额：")->text(), QStringLiteral("38.25"));
            FindNamed<QCheckBox>(&combined, QStringLiteral("储值卡支付"))->click();
            // The first part ticked is offered the whole 38.25. Once it is lowered to 20, the next
            // part ticked is offered what is left, 38.25 - 20 = 18.25.
            EXPECT_EQ(FieldNamed(&combined, "储值卡支付金额")->text(), QStringLiteral("38.25"));
            Type(&combined, "储值卡支付金额", "20");
            FindNamed<QCheckBox>(&combined, QStringLiteral("用现金支付"))->click();
            EXPECT_EQ(FieldNamed(&combined, "用现金支付金额")->text(), QStringLiteral("18.25"));
            // Answering no to the question keeps the window and its amounts, so the second click,
            // answered yes, books the same split.
            prompter.answers = {false};
            Click(&combined, "确定");
            EXPECT_EQ(prompter.lastText(), QStringLiteral("确定要结帐吗？"));
            EXPECT_TRUE(combined.isVisible());
            Click(&combined, "确定");
        });
    });
    ASSERT_TRUE(settled) << prompter.lastText().toStdString();
    EXPECT_EQ(Consumption(), QStringLiteral("1001|张三|38.25|联合|已结帐|20|18.25|0"));
    // Only the card's part is taken from the balance: 500 - 20 = 480.
    EXPECT_EQ(Balance(), QStringLiteral("480"));
}

TEST_F(SettlementWindow, OnAccountThenRetrievedByCardOrDeletedFromThePage)
{
    CheckoutPage page;
    // The page gets a copy of the member. The sale below works on the fixture's member, while the
    // retrieval through the page must update the page's copy.
    page.member() = member;
    ConnectCounterActions(&page);
    const std::optional<SettlementResult> put = SellWash("挂单", [this] {
        WhenOpen<TgzdForm>([this](TgzdForm& onAccount) {
            EXPECT_EQ(FieldNamed(&onAccount, "会员姓名：")->text(), QStringLiteral("张三"));
            Type(&onAccount, "会员姓名：", "李四");
            Type(&onAccount, "联系电话：", "13800000000");
            Click(&onAccount, "挂单");
            EXPECT_EQ(prompter.lastText(), QStringLiteral("此单的挂账金额为38.25元，是否确定？"));
        });
    });
    ASSERT_TRUE(put) << prompter.lastText().toStdString();
    const QString number = put->consumptionNumber;
    // The name typed for the account is stored in place of the member's, though the card number
    // stays 1001. The row says 现金 as its kind, but the state 挂单 and the three zero parts show that
    // nothing has been paid.
    EXPECT_EQ(Consumption(), QStringLiteral("1001|李四|38.25|现金|挂单|0|0|0"));
    // The entry on account carries the number of the consumption; that shared number is what
    // retrieval and deletion are given.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [挂帐单号],[挂帐金额],[会员姓名],[联系电话] from [挂帐单]")),
              number + QStringLiteral("|38.25|李四|13800000000"));

    // Retrieval: the lines as stored, no new lines, no "挂单"; paid by card.
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27\n机油|1|11.25"));
        EXPECT_FALSE(GoodsBox(bill)->isEnabled());
        EXPECT_FALSE(FindNamed<QRadioButton>(&bill, QStringLiteral("挂单"))->isEnabled());
        EXPECT_TRUE(FieldNamed(&bill, "此次消费金额共计：")->isReadOnly());
        ChoosePayment(bill, "储值卡消费");
        Click(&bill, "收费确定");
    });
    // The bill opens and closes inside this emit, so its interaction must be registered before and
    // the results can be read straight after.
    emit page.retrieveOnAccountRequested(number);
    // Retrieval settles the existing row instead of adding one: the kind, the state and the card's
    // part change, while the name typed for the account stays.
    EXPECT_EQ(Consumption(), QStringLiteral("1001|李四|38.25|储值卡|已结帐|38.25|0|0"));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [挂帐单]")), QStringLiteral("0"));
    // The card is charged only now, at retrieval, and once: 500 - 38.25 = 461.75.
    EXPECT_EQ(Balance(), QStringLiteral("461.75"));
    EXPECT_EQ(page.member().balance, Money::fromDouble(461.75));

    // A second bill on account, deleted after the question; stock stays as booked.
    ASSERT_TRUE(SellWash("挂单", [] { WhenOpen<TgzdForm>([](TgzdForm& onAccount) { Click(&onAccount, "挂单"); }); }));
    // The retrieved entry is gone from the table, so this reads exactly one number, that of the
    // second bill.
    const QString second = RowsText(db(), QStringLiteral("select [挂帐单号] from [挂帐单]"));
    prompter.answers = {false};
    emit page.deleteOnAccountRequested(second);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("删除该单据将无法恢复，确定删除吗？"));
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [挂帐单]")), QStringLiteral("1"));
    // The single no has been used up by the first request, so this one is confirmed. It must
    // remove both the entry on account and the consumption with the same number.
    emit page.deleteOnAccountRequested(second);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [挂帐单]")), QStringLiteral("0"));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费] where [消费编号]='") + second + "'"),
              QStringLiteral("0"));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [数量] from [商品信息] where [商品编号]='03'")), QStringLiteral("8"));
}

TEST_F(SettlementWindow, TheCommissionSplitBetweenTwoEmployeesIsStoredWithTheConsumption)
{
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        // Registered before the code is entered, because entering 6902 is what opens the
        // commission window.
        WhenOpen<TygtcForm>([](TygtcForm& form) {
            EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("price"))->text(), QStringLiteral("80.00元"));
            WhenOpen<TtcszForm>([](TtcszForm& share) {
                EXPECT_EQ(share.findChild<QLabel*>(QStringLiteral("message"))->text(),
                          QStringLiteral("该商品已有0个员工参与提成，提成比例还剩10.00%。"));
                Type(&share, "本员工提成比例：", "6");
                Click(&share, "确定");
            });
            Click(&form, "添加"); // 王五
            // Registered again for the second opening of the share window. Of the 10% the first
            // employee took 6, so 4.00 is proposed; 4.5 is refused and leaves the window open, and
            // 4 uses up the rest.
            WhenOpen<TtcszForm>([](TtcszForm& share) {
                EXPECT_EQ(FieldNamed(&share, "本员工提成比例：")->text(), QStringLiteral("4.00"));
                Type(&share, "本员工提成比例：", "4.5");
                Click(&share, "确定");
                EXPECT_TRUE(share.isVisible()); // above the rest
                Type(&share, "本员工提成比例：", "4");
                Click(&share, "确定");
            });
            Click(&form, "添加"); // 赵六
            // With 6 + 4 = 10 nothing is left to share out, so no further employee can be added.
            EXPECT_FALSE(ButtonNamed(&form, "添加")->isEnabled());
            Click(&form, "确定");
        });
        EnterCode(bill, "6902");
        ChoosePayment(bill, "信用卡消费");
        Click(&bill, "收费确定");
    });
    const std::optional<SettlementResult> settled = Window<TzjhyxfForm>().OpenNew(member);
    ASSERT_TRUE(settled) << prompter.lastText().toStdString();
    // Looks through all the texts, since the refusal need not be the last message by the time the
    // bill is settled.
    EXPECT_TRUE(prompter.texts().contains(QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！")));
    // Ordered by rowid, so the rows must come in the order the employees were added. Both carry
    // the number of the settled consumption, which ties the shares to the bill.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [员工姓名],[提成比例],[消费编号],[会员卡号],[数量],[消费金额],[提成类别] "
                                            "from [员工提成] order by rowid")),
              QStringLiteral("王五|6|%1|1001|1|80|1\n赵六|4|%1|1001|1|80|1").arg(settled->consumptionNumber));
}

TEST_F(SettlementWindow, AWalkInSaleIsStoredForCard0000WithoutPointsAndRefusesARecharge)
{
    CheckoutPage page;
    ConnectCounterActions(&page);
    page.SelectWalkIn();
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        EXPECT_EQ(bill.findChild<QLabel*>(QStringLiteral("cardNumber"))->text(), QStringLiteral("0000"));
        EXPECT_EQ(bill.findChild<QLabel*>(QStringLiteral("memberName"))->text(), QStringLiteral("无卡客户"));
        // Card 0000 cannot pay from a balance, so the bill starts on cash instead of the card.
        EXPECT_FALSE(FindNamed<QRadioButton>(&bill, QStringLiteral("储值卡消费"))->isEnabled());
        EXPECT_TRUE(FindNamed<QRadioButton>(&bill, QStringLiteral("现金消费"))->isChecked());
        Click(&bill, "续费");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("0000为系统默认的会员，不能续费！"));
        EnterCode(bill, "6901");
        ChoosePayment(bill, "信用卡消费");
        // A bill opened through the page goes on to a receipt preview after settling; unticking
        // the box keeps that window out of this test.
        FindNamed<QCheckBox>(&bill, QStringLiteral("打印"))->setChecked(false);
        Click(&bill, "收费确定");
    });
    emit page.newBillRequested();
    // The walk-in customer pays 30 for the wash that costs the member 27, and earns 0 points. The
    // amount is still added to the total spent of card 0000.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员卡号],[会员姓名],[消费金额],[所得积分] from [会员消费]")),
              QStringLiteral("0000|无卡客户|30|0"));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [累计消费] from [会员信息] where [会员卡号]='0000'")), QStringLiteral("30"));
}

TEST_F(SettlementWindow, ChangeModeStoresOnlyTheRemark)
{
    const std::optional<SettlementResult> sold = SellWash("信用卡消费");
    ASSERT_TRUE(sold);
    WhenOpen<TzjhyxfForm>([](TzjhyxfForm& bill) {
        EXPECT_FALSE(GoodsBox(bill)->isEnabled());
        EXPECT_FALSE(ButtonNamed(&bill, "删除")->isEnabled());
        EXPECT_EQ(FieldNamed(&bill, "此次消费金额共计：")->text(), QStringLiteral("38.25"));
        bill.ChangeLinePrice(); // does nothing in a change
        Type(&bill, "消费备注：", "下次送蜡");
        ChoosePayment(bill, "现金消费");
        Click(&bill, "收费确定");
    });
    // The change is accepted although cash was picked in it. The query below must still find 信用卡,
    // the kind of the original sale, beside the new remark.
    ASSERT_TRUE(Window<TzjhyxfForm>().OpenForChange(member, sold->consumptionNumber));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [消费备注],[收款方式] from [会员消费]")), QStringLiteral("下次送蜡|信用卡"));
}

TEST_F(SettlementWindow, ThePrintChoiceAndCopiesOfOneBillStayForTheNext)
{
    WhenOpen<TzjhyxfForm>([](TzjhyxfForm& bill) {
        // Starts from the defaults, ticked and one copy, although other tests here untick the box;
        // the choice must therefore last from bill to bill within a test but not from one test to
        // the next.
        EXPECT_TRUE(FindNamed<QCheckBox>(&bill, QStringLiteral("打印"))->isChecked());
        EXPECT_EQ(FieldNamed(&bill, "份消费小票")->text(), QStringLiteral("1"));
        FindNamed<QCheckBox>(&bill, QStringLiteral("打印"))->setChecked(false);
        Type(&bill, "份消费小票", "2");
        bill.reject();
    });
    // The first bill is abandoned, not settled, so the choices have to be kept even without a
    // sale.
    Window<TzjhyxfForm>().OpenNew(member);
    WhenOpen<TzjhyxfForm>([](TzjhyxfForm& bill) {
        EXPECT_FALSE(FindNamed<QCheckBox>(&bill, QStringLiteral("打印"))->isChecked());
        EXPECT_EQ(FieldNamed(&bill, "份消费小票")->text(), QStringLiteral("2"));
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
}

TEST_F(SettlementWindow, TheReceiptAfterASettlementShowsTheLinesAndTotalsInThePreview)
{
    CheckoutPage page;
    page.member() = member;
    ConnectCounterActions(&page);
    // Kept outside the interactions so that the document can be checked after the preview has been
    // closed.
    ReportDocument shown;
    WhenOpen<TzjhyxfForm>([&](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        EnterCode(bill, "6903");
        Type(&bill, "份消费小票", "2");
        // The zero timer waits for an event loop to run, so the preview's interaction is not
        // registered right here, in the middle of the bill's own.
        QTimer::singleShot(0, [&] {
            // The preview opens once the bill has closed.
            WhenOpen<TVelaPreview>([&](TVelaPreview& preview) {
                shown = preview.document();
                preview.reject();
            });
        });
        Click(&bill, "收费确定");
    });
    emit page.newBillRequested();
    EXPECT_EQ(shown.name, QStringLiteral("TxfdreportForm"));
    EXPECT_EQ(shown.copies, 2);
    ASSERT_EQ(shown.rows.size(), 2);
    EXPECT_EQ(shown.rows[0], (QStringList{kWash, QStringLiteral("1"), QStringLiteral("27.00")}));
    EXPECT_EQ(shown.rows[1], (QStringList{kOil, QStringLiteral("1"), QStringLiteral("11.25")}));
    QStringList summary;
    // Joins the cells of an item with | and adds its free text, so that the total line can be
    // looked for as one string: quantity 1 + 1 = 2 and amount 38.25.
    for (const ReportBandItem& item : shown.summary)
        summary << item.cells.join(u'|') + item.text;
    EXPECT_TRUE(summary.contains(QStringLiteral("合计：|2|38.25"))) << summary.join(u'/').toStdString();
    // The page shows the member's new balance and the new consumption.
    EXPECT_EQ(page.panelText(QStringLiteral("卡内余额：")), QStringLiteral("461.75元"));
}

TEST_F(SettlementWindow, EachCounterActionNeedsItsRight)
{
    ASSERT_TRUE(AddOperator(db(), QStringLiteral("小王"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // The new operator has been granted no rights, and the actions judge whoever the session
    // names, so the switch must come before the signals.
    CurrentSession().CurrentOperator = QStringLiteral("小王");
    CheckoutPage page;
    page.member() = member;
    ConnectCounterActions(&page);
    emit page.newBillRequested();
    // The number x belongs to no bill. The refusal for the missing right is the only message
    // expected, so the right has to be checked before the number is looked up.
    emit page.retrieveOnAccountRequested(QStringLiteral("x"));
    emit page.deleteOnAccountRequested(QStringLiteral("x"));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("对不起，您无权进行增加消费操作！"),
                                             QStringLiteral("对不起，您无权进行挂帐取单操作！"),
                                             QStringLiteral("对不起，您无权进行挂帐删除操作！")}));
    for (const auto& message : prompter.messages)
        EXPECT_EQ(message.icon, MessageIcon::Error);
    EXPECT_FALSE(Window<TzjhyxfForm>().isVisible());
}

TEST_F(SettlementWindow, ARechargeFromTheBillShowsTheNewBalanceAndLetsTheCardPay)
{
    db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=0 where [会员卡号]='1001'"));
    CheckoutPage page;
    // Read after the update, so that the page starts with the balance of 0; the fixture's member
    // was loaded earlier.
    page.member() = *ReadCheckoutMember(db(), QStringLiteral("1001"));
    ConnectCounterActions(&page);
    WhenOpen<TzjhyxfForm>([](TzjhyxfForm& bill) {
        QRadioButton* card = FindNamed<QRadioButton>(&bill, QStringLiteral("储值卡消费"));
        EXPECT_FALSE(card->isEnabled());
        EXPECT_TRUE(FindNamed<QRadioButton>(&bill, QStringLiteral("现金消费"))->isChecked());
        WhenOpen<ThyxfForm>([](ThyxfForm& recharge) {
            Type(&recharge, "续费金额：", "100");
            FindNamed<QCheckBox>(&recharge, QStringLiteral("打印续费小票"))->setChecked(false);
            Click(&recharge, "确定");
        });
        Click(&bill, "续费");
        EXPECT_EQ(bill.findChild<QLabel*>(QStringLiteral("balance"))->text(), QStringLiteral("100元"));
        // The same button that was disabled above must come alive within the open bill, without
        // reopening it.
        EXPECT_TRUE(card->isEnabled());
        EnterCode(bill, "6901");
        ChoosePayment(bill, "储值卡消费");
        FindNamed<QCheckBox>(&bill, QStringLiteral("打印"))->setChecked(false);
        Click(&bill, "收费确定");
    });
    emit page.newBillRequested();
    // 0 + 100 recharged - 27 for the wash = 73, in the table and on the page's panel.
    EXPECT_EQ(Balance(), QStringLiteral("73"));
    EXPECT_EQ(page.panelText(QStringLiteral("卡内余额：")), QStringLiteral("73元"));
}
