/*
 * Drives the return window, the refund method window and the checkout page's return actions as an
 * operator would, mostly by keyboard. A handler is registered with WhenOpen first, then the window
 * is opened; the handler works the window while the opening call waits, and the call's result is
 * checked afterwards. Lines are followed through BillLines(), and what was booked is read back
 * from the tables, the member object and the page's panel. Refusals and questions are read from
 * the scripted prompter.
 */
#include "counter_window_fixture.h"
#include "rows_text.h"
#include "typing.h"
#include "window_driver.h"

#include "app/permissions.h"
#include "app/return_actions.h"
#include "sales/CheckoutPage.h"
#include "sales/ThythForm.h"
#include "sales/TxztkfsForm.h"
#include "sales/consumption_deletion.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/data_grid.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTest>

using namespace counter_windows;

namespace {

QString Shown(QWidget* window, const char* objectName)
{
    auto* label = window->findChild<QLabel*>(QString::fromUtf8(objectName));
    return label ? label->text() : QStringLiteral("<none>");
}

// Found by its caption, so changing the caption in the window breaks these tests.
QLineEdit* GoodsBox(ThythForm& form)
{
    return FieldNamed(&form, "请输入商品编码或名称：");
}

// Enter is what submits the code; text alone adds no line.
void EnterCode(ThythForm& form, const char* code)
{
    TypeInto(GoodsBox(form), QString::fromUtf8(code));
    QTest::keyClick(GoodsBox(form), Qt::Key_Return);
}

// Chooses the refund method in the window, by keyboard: Down moves from "现金" to "储值卡", Enter confirms.
void ChooseRefund(bool toCard)
{
    // This only registers the answer. It has to be called before the step that opens the refund
    // window, because that step does not return until the window is closed.
    WhenOpen<TxztkfsForm>([toCard](TxztkfsForm& form) {
        // Cash is the preselected method, which is why a single Down reaches the card.
        EXPECT_TRUE(FindNamed<QRadioButton>(&form, QStringLiteral("现金"))->isChecked());
        EXPECT_EQ(Focused(), FindNamed<QRadioButton>(&form, QStringLiteral("现金")));
        if (toCard)
            PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Return);
    });
}

// Works the return window for the fixture's member.
class ReturnWindow : public CounterWindowTest {
protected:
    // Registers the interaction before opening, since Open returns only when the window has
    // closed. The result is empty when the return was cancelled.
    std::optional<ReturnResult> InReturn(std::function<void(ThythForm&)> interaction)
    {
        WhenOpen<ThythForm>(std::move(interaction));
        return Window<ThythForm>().Open(member);
    }
    // Balance and accumulated consumption as stored, not as the member object holds them.
    QString Card()
    {
        return RowsText(db(), QStringLiteral("select [卡内余额],[累计消费] from [会员信息] where [会员卡号]='1001'"));
    }
};

} // namespace

// A return worked from the keyboard alone: a code scanned, goods found in
// the list with a quantity, F12, the card chosen in the refund window.
TEST_F(ReturnWindow, AReturnIsWorkedByKeyboardAndRefundedToTheCard)
{
    const std::optional<ReturnResult> returned = InReturn([this](ThythForm& form) {
        EXPECT_EQ(Shown(&form, "cardNumber"), QStringLiteral("1001"));
        EXPECT_EQ(Shown(&form, "level"), QStringLiteral("金卡(0.9折)"));
        EXPECT_EQ(Shown(&form, "amountTotal"), QStringLiteral("0.00元"));
        EXPECT_EQ(Focused(), GoodsBox(form));
        EnterCode(form, "6903"); // 12.5 at 0.9
        EXPECT_EQ(BillLines(), QStringLiteral("机油|1|11.25"));
        // Text that matches no code opens the goods list narrowed to that text, here to one row.
        EnterCode(form, "精"); // no such code: the list, filtered
        QWidget* list = form.findChild<QWidget*>(QStringLiteral("goodsListPanel"));
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(DM().ADODS_spxx1.rowCount(), 1);
        // Applies pending layout changes now, so the saved picture shows the final arrangement.
        form.layout()->activate();
        form.grab().save(GalleryFile("ThythForm_goods_list"));
        PressKey(Qt::Key_Tab);
        QLineEdit* quantity = FieldNamed(&form, "消费数目：");
        ASSERT_EQ(Focused(), quantity);
        TypeInto(quantity, QStringLiteral("2"));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        // The list closes after Enter and the line goes in at the member's price: 2 × 27 = 54.
        EXPECT_EQ(BillLines(), QStringLiteral("机油|1|11.25\n精洗|2|54"));
        EXPECT_EQ(Shown(&form, "amountTotal"), QStringLiteral("65.25元"));
        // The amount to refund follows the lines: 11.25 + 54 = 65.25.
        EXPECT_EQ(FieldNamed(&form, "此次退货金额共计：")->text(), QStringLiteral("65.25"));
        TypeInto(FieldNamed(&form, "消费备注："), QStringLiteral("不合适"));
        form.layout()->activate();
        form.grab().save(GalleryFile("ThythForm_filled"));
        const QSize size = form.size();
        form.resize(1024, 768);
        form.grab().save(GalleryFile("ThythForm_1024x768"));
        // Back to the window's own size, so the picture at 1024 × 768 does not affect the steps
        // that follow.
        form.resize(size);
        // Must come before F12, which opens the refund window and waits for it.
        ChooseRefund(true);
        PressKey(Qt::Key_F12);
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->method, RefundMethod::Card);
    // The refund of 65.25 raises the balance from 500, and accumulated consumption falls by the
    // same amount.
    EXPECT_EQ(Card(), QStringLiteral("565.25|-65.25"));
    // A return is stored as a consumption with a negative amount.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [消费金额],[收款方式],[消费备注] from [会员消费]")),
              QStringLiteral("-65.25|储值卡|不合适"));
    // The caller's member object is brought up to date too, so a page holding it shows the new
    // balance.
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("565.25"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

// "删除" asks first; Esc closes the goods list, then the window, storing nothing.
TEST_F(ReturnWindow, DeletingALineAsksAndCancellingStoresNothing)
{
    prompter.answers = {true};
    const std::optional<ReturnResult> returned = InReturn([this](ThythForm& form) {
        EnterCode(form, "6903");
        EnterCode(form, "6901");
        // Delete acts on the current line only with the focus in the grid; after scanning, the
        // focus is in the goods box.
        form.findChild<DataGrid*>(QStringLiteral("billLines"))->setFocus();
        PressKey(Qt::Key_Delete);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("是否要删除该商品？"));
        // The current line is the one added last.
        EXPECT_EQ(BillLines(), QStringLiteral("机油|1|11.25"));
        // The refund amount drops with the line, from 11.25 + 27 to 11.25.
        EXPECT_EQ(FieldNamed(&form, "此次退货金额共计：")->text(), QStringLiteral("11.25"));
        // Opens the goods list, so that the first Esc has something to close other than the
        // window.
        Click(&form, "查询");
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    // Leaving by Esc gives no result at all, which a caller can tell from a finished return.
    EXPECT_FALSE(returned);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("0"));
}

// A refusal shows its message and leaves the window open with its lines.
TEST_F(ReturnWindow, ARefusalKeepsTheWindowOpenWithItsLines)
{
    InReturn([this](ThythForm& form) {
        // F12 with no lines yet: refused before any refund method is asked for.
        PressKey(Qt::Key_F12);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("请选择退货商品！"));
        EnterCode(form, "6903");
        TypeInto(FieldNamed(&form, "元积一分"), QStringLiteral("0"));
        // Turns on points by consumption, for which the yuan per point is the divisor and so
        // cannot be zero.
        db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=1"));
        PressKey(Qt::Key_F12);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("积分基数不能是零！"));
        // The refusal also leads the operator to the field to correct.
        EXPECT_EQ(Focused(), FieldNamed(&form, "元积一分"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(BillLines(), QStringLiteral("机油|1|11.25"));
    });
}

// The checkout page's popup items go through the rights "会员退货" and "删除消费".
TEST_F(ReturnWindow, TheCheckoutPageOpensReturnsAndDeletionsBehindTheirRights)
{
    ASSERT_TRUE(AddOperator(db(), QStringLiteral("收银员"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // A newly added operator holds neither right, so both requests must end in a refusal.
    CurrentSession().CurrentOperator = QStringLiteral("收银员");
    CheckoutPage page;
    ConnectReturnActions(&page);
    // The signals are emitted directly, in place of clicks on the popup items;
    // ConnectReturnActions has tied them to the actions.
    emit page.returnRequested();
    emit page.deleteConsumptionRequested(QStringLiteral("20261220001"));
    EXPECT_EQ(prompter.texts(), QStringList({QStringLiteral("对不起，您无权进行会员退货操作！"),
                                             QStringLiteral("对不起，您无权进行删除消费操作！")}));
    EXPECT_FALSE(Window<ThythForm>().isVisible());
}

TEST_F(ReturnWindow, TheRefundWindowIsLookedAt)
{
    WhenOpen<TxztkfsForm>([](TxztkfsForm& form) {
        form.grab().save(GalleryFile("TxztkfsForm_shown"));
        PressKey(Qt::Key_Escape);
    });
    // Esc chooses no method, which is different from choosing cash.
    EXPECT_FALSE(Window<TxztkfsForm>().choose());
}

// "删除当前消费" from the checkout page: the question, the refund method by
// keyboard, the bill gone with its stock back, the panel showing the new balance.
TEST_F(ReturnWindow, TheCheckoutPageDeletesTheSelectedConsumptionAndShowsTheMember)
{
    // The card as the bill below left it: 500 - 27 = 473, with 27 accumulated and 2 points.
    // Undoing the bill must lead back to 500, 0 and 0.
    db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=473,[累计消费]=27,[会员积分]=2 where [会员卡号]='1001'"));
    db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[所得积分],[收款方式],"
                                      "[结帐状态],[储值卡]) values('20261220001','1001','2026-12-20 09:00:00',27,2,'储值卡',"
                                      "'已结帐',27)"));
    // The lines add up to the bill, 22.5 + 4.5 = 27. The two oils are a product, so they have
    // stock to give back.
    db().ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[商品名称],[数量],[折后金额],"
                                      "[所属类别]) values('20261220001','1001','03','机油',2,22.5,'产品类'),"
                                      "('20261220001','1001','01','精洗',1,4.5,'服务类')"));
    CheckoutPage page;
    ConnectReturnActions(&page);
    page.cardBox()->setText(QStringLiteral("1001"));
    page.LoadFromCardBox();
    // Loading the card also selects its consumption, so the deletion below has a number to work
    // on.
    ASSERT_EQ(page.selectedConsumptionNumber(), QStringLiteral("20261220001"));
    ChooseRefund(true);
    emit page.deleteConsumptionRequested(page.selectedConsumptionNumber());
    EXPECT_EQ(prompter.texts(), QStringList({kDeleteConsumptionQuestion}));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("0"));
    // The two pieces are put back: 10 + 2 = 12.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [数量] from [商品信息] where [商品编号]='03'")), QStringLiteral("12"));
    EXPECT_EQ(Card(), QStringLiteral("500|0"));
    // The page reloads the member by itself after the deletion; the test does not ask it to.
    EXPECT_EQ(page.panelText(QStringLiteral("卡内余额：")), QStringLiteral("500元"));
    EXPECT_EQ(page.panelText(QStringLiteral("会员积分：")), QStringLiteral("0分"));
    EXPECT_TRUE(page.selectedConsumptionNumber().isEmpty());
}
