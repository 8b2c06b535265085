/*
 * Checks that goods chosen in the picking window reach the open bill with the right quantity, rate
 * and amount, and that a refused entry leaves the bill as it was. InPicker opens a bill, opens the
 * picking window from it and runs the test's steps inside, so the lines are checked while both
 * windows are open. Once the picking window closes, the bill's own totals are copied out for the
 * test to compare after the bill is gone.
 */
#include "counter_window_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/TzjhyxfForm.h"
#include "store/data_module.h"
#include "ui/data_grid.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace counter_windows;

// "浏览" in the bill: the picking window's list, tree and custom price.

namespace {

// Searches every level for the exact text, so a category would be found as well as goods. Returns
// null when nothing matches, which the caller must check before using the item.
QTreeWidgetItem* Leaf(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class PickingWindow : public CounterWindowTest {
protected:
    // Opens a new bill, then the picking window, and runs the interaction in it.
    void InPicker(std::function<void(TxzxfspForm&)> interaction)
    {
        WhenOpen<TzjhyxfForm>([interaction](TzjhyxfForm& bill) {
            WhenOpen<TxzxfspForm>(interaction);
            // Returns only after the picking window has closed, so the totals read next are the
            // final ones.
            Click(&bill, "浏览");
            // The bill follows the picking window's totals.
            amountTotal = bill.findChild<QLabel*>(QStringLiteral("amountTotal"))->text();
            settlement = FieldNamed(&bill, "此次消费金额共计：")->text();
            bill.reject();
        });
        Window<TzjhyxfForm>().OpenNew(member);
    }
    // Static so that the handler can set them without capturing the fixture. They outlive a test,
    // so read them only after InPicker has returned.
    static inline QString amountTotal;
    static inline QString settlement;
};

} // namespace

TEST_F(PickingWindow, TheListFiltersAsTypedAndAddsTheClickedGoodsWithItsQuantity)
{
    InPicker([this](TxzxfspForm& picker) {
        EXPECT_EQ(FieldNamed(&picker, "消费数目：")->text(), QStringLiteral("1.00"));
        Type(&picker, "商品编号或名称：", "机");
        View& goods = DM().ADODS_xzxfsp;
        ASSERT_EQ(goods.rowCount(), 1);
        Click(&picker, "增加"); // nothing chosen yet: the filter chose nothing
        EXPECT_EQ(BillLines(), QString());
        auto* grid = picker.findChild<DataGrid*>(QStringLiteral("goodsList"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(goods.index(0, 1)).center());
        // A zero quantity is refused with a message, and the focus goes back to the quantity so
        // that it can be retyped.
        Type(&picker, "消费数目：", "0.00");
        Click(&picker, "增加");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("消费数目不能为空或零！"));
        EXPECT_EQ(prompter.messages.last().icon, MessageIcon::Error);
        EXPECT_EQ(Focused(), FieldNamed(&picker, "消费数目："));
        Type(&picker, "消费数目：", "3");
        Click(&picker, "增加");
        // 3 × 12.5 × 0.9 = 33.75
        EXPECT_EQ(BillLines(), QStringLiteral("机油|3|33.75"));
        EXPECT_EQ(FieldNamed(&picker, "数量合计：")->text(), QStringLiteral("3.00"));
        EXPECT_EQ(FieldNamed(&picker, "金额合计：")->text(), QStringLiteral("33.75"));
        // Enter on a row of the list adds it too.
        Type(&picker, "商品编号或名称：", "");
        grid->setFocus();
        goods.setCurrentRow(0);
        PressKey(Qt::Key_Return);
        // The quantity of 3 still stands from the line before. The member's service rate of 0.8 is
        // below the floor of 0.9 for these goods, so the floor applies: 3 × 30 × 0.9 = 81.
        EXPECT_EQ(BillLines(), QStringLiteral("机油|3|33.75\n精洗|3|81"));
        // "删除" takes the current line without asking.
        Click(&picker, "删除");
        // The current line is the one just added, so the oil stays.
        EXPECT_EQ(BillLines(), QStringLiteral("机油|3|33.75"));
        EXPECT_EQ(FieldNamed(&picker, "金额合计：")->text(), QStringLiteral("33.75"));
        Click(&picker, "返回");
    });
    // The bill has been closed by now; these are the texts copied while it was still open.
    EXPECT_EQ(amountTotal, QStringLiteral("33.75元"));
    EXPECT_EQ(settlement, QStringLiteral("33.75"));
}

// The goods are on file as "打蜡 套餐", and the bill line gets only "打蜡". The leaf itself shows the
// number, the full name and the price.
TEST_F(PickingWindow, TheTreeShowsEachCategorysGoodsAndALeafIsAddedWithItsNameUpToTheFirstBlank)
{
    InPicker([this](TxzxfspForm& picker) {
        picker.findChild<QTabWidget*>()->setCurrentIndex(1);
        auto* tree = picker.findChild<QTreeWidget*>(QStringLiteral("goodsTree"));
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("全部商品"));
        EXPECT_TRUE(root->isExpanded());
        QStringList categories;
        for (int i = 0; i < root->childCount(); ++i)
            categories << root->child(i)->text(0);
        EXPECT_EQ(categories, (QStringList{QStringLiteral("服务类"), QStringLiteral("产品类")}));
        QTreeWidgetItem* wax = Leaf(tree, QStringLiteral("02:打蜡 套餐 ￥80.00"));
        ASSERT_TRUE(wax);
        // A category is no goods.
        tree->setCurrentItem(root->child(0));
        tree->setFocus();
        PressKey(Qt::Key_Return);
        EXPECT_EQ(BillLines(), QString());
        Type(&picker, "消费数目：", "2");
        // These goods carry a commission, so adding them opens the commission window. Rejecting it
        // drops only the commission: the line is still added, and the count below finds no share
        // stored.
        WhenOpen<TygtcForm>([](TygtcForm& form) { form.reject(); }); // no commission for this line
        tree->setCurrentItem(wax);
        tree->setFocus();
        PressKey(Qt::Key_Return);
        // 2 × 80 × 0.8
        EXPECT_EQ(BillLines(), QStringLiteral("打蜡|2|128"));
        EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时员工提成]")), QStringLiteral("0"));
    });
}

TEST_F(PickingWindow, TheRightButtonOrMenuKeyPricesGoodsByHandAndABelowFloorRateAsksFirst)
{
    InPicker([this](TxzxfspForm& picker) {
        auto* grid = picker.findChild<DataGrid*>(QStringLiteral("goodsList"));
        View& goods = DM().ADODS_xzxfsp;
        // Looked up by number, so the test does not depend on the order of the list.
        const int oil = goods.findRow(QStringLiteral("编号"), QStringLiteral("03"));
        WhenOpen<TzdydjForm>([this](TzdydjForm& custom) {
            EXPECT_EQ(custom.findChild<QLabel*>(QStringLiteral("listPrice"))->text(), QStringLiteral("12.50元"));
            // The dialog proposes the member's product rate: 12.5 × 0.9 = 11.25.
            EXPECT_EQ(FieldNamed(&custom, "折扣率：")->text(), QStringLiteral("0.90"));
            EXPECT_EQ(FieldNamed(&custom, "消费数量：")->text(), QStringLiteral("1"));
            EXPECT_EQ(FieldNamed(&custom, "现单价：")->text(), QStringLiteral("11.25"));
            Type(&custom, "消费数量：", "");
            Click(&custom, "确定");
            EXPECT_EQ(prompter.lastText(), QStringLiteral("消费数量不能为空或零！"));
            Type(&custom, "消费数量：", "2");
            // The price typed sets the rate on leaving it: 5 ÷ 12.5.
            FieldNamed(&custom, "现单价：")->setFocus();
            Type(&custom, "现单价：", "5");
            // Moving the focus away is what makes the price field recalculate the rate.
            FieldNamed(&custom, "折扣率：")->setFocus();
            EXPECT_EQ(FieldNamed(&custom, "折扣率：")->text(), QStringLiteral("0.40"));
            // Only one answer is scripted. The first "确定" uses it up and is turned down, because
            // 0.4 is below the floor of 0.8, so the dialog stays open and nothing is added. The
            // second "确定" is accepted.
            prompter.answers = {false};
            Click(&custom, "确定");
            EXPECT_EQ(prompter.lastText(), QStringLiteral("您输入的折扣率小于商品的最低折扣【0.8】，是否继续？"));
            EXPECT_TRUE(custom.isVisible());
            EXPECT_EQ(BillLines(), QString());
            Click(&custom, "确定"); // OK this time
        });
        // The right mouse button on the row, as the window system reports it.
        const QPoint at = grid->visualRect(goods.index(oil, 1)).center();
        QContextMenuEvent rightButton(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        // Delivered at once, so the custom price dialog has opened and closed by the time this
        // returns.
        QApplication::sendEvent(grid->viewport(), &rightButton);
        EXPECT_EQ(BillLines(), QStringLiteral("机油|2|10"));
        // The line keeps the list price, the rate and the resulting price separately; the amount
        // is 2 × 5 = 10.
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [单价],[打折率],[折后单价] from [临时消费商品]")),
                  QStringLiteral("12.5|0.4|5"));
        EXPECT_EQ(FieldNamed(&picker, "金额合计：")->text(), QStringLiteral("10.00"));
        // From the keyboard: the menu key on the current row.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
        // Confirmed as proposed: one piece at 30 × 0.9 = 27.
        WhenOpen<TzdydjForm>([](TzdydjForm& custom) { Click(&custom, "确定"); });
        // The menu key goes to the widget with the focus and acts on its current row, so both are
        // set before it is pressed.
        grid->setFocus();
        goods.setCurrentRow(goods.findRow(QStringLiteral("编号"), QStringLiteral("01")));
        PressKey(Qt::Key_Menu);
        EXPECT_EQ(BillLines(), QStringLiteral("机油|2|10\n精洗|1|27"));
    });
}
