/*
 * Drives the bill window through its own controls and checks the lines, totals, messages and
 * temporary database rows that result. A test hands its steps to InNewBill, which schedules them
 * for when the window is open. Windows opened from inside those steps are scripted the same way,
 * with another WhenOpen placed before the action that opens them. Questions take their replies
 * from prompter.answers, so a reply has to be set before the press that asks. The recurring goods
 * are 6901 (30, billed at 27) and 6903 (12.5, billed at 11.25).
 */
#include "counter_window_fixture.h"
#include "server_processes.h"
#include "typing.h"
#include "window_driver.h"

#include "sales/TtcszForm.h"
#include "sales/TxgdjForm.h"
#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/TzjhyxfForm.h"
#include "store/data_module.h"
#include "store/server_engine.h"
#include "store/work_connection.h"
#include "ui/data_grid.h"

#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace counter_windows;

namespace {

QString Shown(QWidget* window, const char* objectName)
{
    auto* label = window->findChild<QLabel*>(QString::fromUtf8(objectName));
    return label ? label->text() : QStringLiteral("<none>");
}

QLineEdit* GoodsBox(TzjhyxfForm& bill)
{
    return FieldNamed(&bill, "请输入商品编码或名称：");
}

// Types a code into the goods box and presses Enter, as at the keyboard.
void EnterCode(TzjhyxfForm& bill, const char* code)
{
    TypeInto(GoodsBox(bill), QString::fromUtf8(code));
    QTest::keyClick(GoodsBox(bill), Qt::Key_Return);
}

class BillWindow : public CounterWindowTest {
protected:
    // Opens a new bill for the member and runs the interaction in it.
    void InNewBill(std::function<void(TzjhyxfForm&)> interaction)
    {
        // The interaction is registered before OpenNew because it has to be waiting when the
        // window appears. It has run by the time InNewBill returns, so tests can capture locals by
        // reference and read them afterwards.
        WhenOpen<TzjhyxfForm>(std::move(interaction));
        Window<TzjhyxfForm>().OpenNew(member);
    }
};

} // namespace

TEST_F(BillWindow, ABarcodeAddsOnePieceAtTheMembersRateAndAnUnknownOneOpensTheFilteredList)
{
    InNewBill([this](TzjhyxfForm& bill) {
        EXPECT_EQ(Shown(&bill, "cardNumber"), QStringLiteral("1001"));
        EXPECT_EQ(Shown(&bill, "level"), QStringLiteral("金卡(0.9折)"));
        EXPECT_EQ(Shown(&bill, "balance"), QStringLiteral("500元"));
        EXPECT_EQ(Shown(&bill, "amountTotal"), QStringLiteral("0.00元"));
        EXPECT_TRUE(FindNamed<QRadioButton>(&bill, QStringLiteral("储值卡消费"))->isChecked());
        EXPECT_EQ(Focused(), GoodsBox(bill));

        EnterCode(bill, "6901"); // service 30 at 0.8, raised to its floor 0.9
        EnterCode(bill, " 6903 "); // product 12.5 at 0.9: 11.25
        // The spaces typed around 6903 do not stop the match. The sum 27 + 11.25 = 38.25 must show
        // in the total label with its unit and in the settlement box without it.
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27\n机油|1|11.25"));
        EXPECT_EQ(Shown(&bill, "amountTotal"), QStringLiteral("38.25元"));
        EXPECT_EQ(FieldNamed(&bill, "此次消费金额共计：")->text(), QStringLiteral("38.25"));
        EXPECT_TRUE(GoodsBox(bill)->text().isEmpty());
        EXPECT_EQ(Focused(), GoodsBox(bill));

        // This text is no complete code, so no line is added: the list opens narrowed to the one
        // matching product and the text stays in the box.
        EnterCode(bill, "机");
        QWidget* list = bill.findChild<QWidget*>(QStringLiteral("goodsListPanel"));
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(DM().ADODS_spxx1.rowCount(), 1);
        EXPECT_EQ(GoodsBox(bill)->text(), QStringLiteral("机"));
        // Esc closes the list first, then the window.
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(bill.isVisible());
    });
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(BillWindow, TheGoodsListAddsTheTypedQuantityANegativeOneTooAndRefusesAQuantityThatIsNoNumber)
{
    InNewBill([this](TzjhyxfForm& bill) {
        TypeInto(GoodsBox(bill), QStringLiteral("油"));
        Click(&bill, "查询");
        EXPECT_EQ(DM().ADODS_spxx1.rowCount(), 1);
        // "1-" gets into the quantity box but does not parse, so the refusal comes at "确定" and the
        // bill stays empty. The list stays usable, and the next quantity goes in without a new
        // search.
        Type(&bill, "消费数量：", "1-");
        Click(&bill, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("“1-”不是有效的数值！"));
        EXPECT_EQ(BillLines(), QString());
        Type(&bill, "消费数量：", "-2");
        Click(&bill, "确定");
        // Two pieces returned at the member's price: -2 × 11.25 = -22.5.
        EXPECT_EQ(BillLines(), QStringLiteral("机油|-2|-22.5"));
        EXPECT_EQ(FieldNamed(&bill, "此次消费金额共计：")->text(), QStringLiteral("-22.5"));
        EXPECT_FALSE(bill.findChild<QWidget*>(QStringLiteral("goodsListPanel"))->isVisible());
        EXPECT_TRUE(GoodsBox(bill)->text().isEmpty());
    });
}

TEST_F(BillWindow, OverwritingTheSettlementAmountLastsUntilTheNextLine)
{
    InNewBill([this](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        Type(&bill, "此次消费金额共计：", "25");
        EnterCode(bill, "6903");
        // The box is filled again from the lines, 27 + 11.25 = 38.25. Carrying the typed 25
        // forward would have given 36.25.
        EXPECT_EQ(FieldNamed(&bill, "此次消费金额共计：")->text(), QStringLiteral("38.25"));
    });
}

TEST_F(BillWindow, DeleteAsksFirstAndTakesTheLineWithItsCommission)
{
    InNewBill([this](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        // The commission window opens while 6902 is being added, so its script must be in place
        // before EnterCode. The share window is scripted inside it for the same reason, before
        // "添加" is clicked.
        WhenOpen<TygtcForm>([](TygtcForm& form) {
            WhenOpen<TtcszForm>([](TtcszForm& share) { Click(&share, "确定"); });
            Click(&form, "添加"); // the first employee takes the whole 10 %
            Click(&form, "确定");
        });
        EnterCode(bill, "6902");
        // The bill has to be the active window again after the commission window closes, or the
        // later focus change and Delete key would not reach the grid.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&bill));
        ASSERT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时员工提成]")), QStringLiteral("1"));
        // One refusal is scripted, so this press leaves both lines, 27 + 64 = 91. The Delete key
        // further down goes through: the commission count drops from 1 to 0 and the total to 27.
        prompter.answers = {false};
        Click(&bill, "删除");
        EXPECT_EQ(prompter.messages.last().text, QStringLiteral("是否要删除该商品？"));
        EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27\n打蜡 套餐|1|64"));
        // The current line is the one added last; Delete on the grid is "删除".
        bill.findChild<DataGrid*>(QStringLiteral("billLines"))->setFocus();
        PressKey(Qt::Key_Delete);
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27"));
        EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时员工提成]")), QStringLiteral("0"));
        EXPECT_EQ(Shown(&bill, "amountTotal"), QStringLiteral("27元"));
    });
}

TEST_F(BillWindow, APriceChangeBelowTheFloorAsksAndChangesOnlyOnOk)
{
    // Calling change only schedules the script; ChangeLinePrice then opens the window. The rate is
    // captured by value because the script runs after change has returned. The opening checks run
    // on both calls, so the second also proves that the refused attempt left 0.90 and 27
    // untouched. The new price is 30 × 0.5 = 15.
    auto change = [](const char* rate) {
        WhenOpen<TxgdjForm>([rate](TxgdjForm& form) {
            EXPECT_EQ(Shown(&form, "unitPrice"), QStringLiteral("30元"));
            EXPECT_EQ(FieldNamed(&form, "折扣率：")->text(), QStringLiteral("0.90"));
            EXPECT_EQ(FieldNamed(&form, "折后价：")->text(), QStringLiteral("27"));
            Type(&form, "折扣率：", rate);
            FieldNamed(&form, "折后价：")->setFocus(); // leaving the rate sets the price
            EXPECT_EQ(FieldNamed(&form, "折后价：")->text(), QStringLiteral("15"));
            Click(&form, "确定");
        });
    };
    InNewBill([&](TzjhyxfForm& bill) {
        EnterCode(bill, "6901");
        prompter.answers = {false};
        change("0.5");
        bill.ChangeLinePrice();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("您输入的折扣率小于商品的最低折扣【0.9】，是否继续？"));
        EXPECT_TRUE(Window<TxgdjForm>().isVisible() == false);
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27"));
        prompter.answers = {true};
        change("0.5");
        bill.ChangeLinePrice();
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [打折率],[折后单价],[合计金额] from [临时消费商品]")),
                  QStringLiteral("0.5|15|15"));
        EXPECT_EQ(Shown(&bill, "amountTotal"), QStringLiteral("15元"));
    });
}

TEST_F(BillWindow, TheMenuKeyOnALineOpensItsPopupToChangeThePrice)
{
    InNewBill([this](TzjhyxfForm& bill) {
        EnterCode(bill, "6903");
        bill.findChild<DataGrid*>(QStringLiteral("billLines"))->setFocus();
        // The timer is queued before the menu key because the popup is handled while PressKey is
        // still running; the result is checked right after it returns. A failed ASSERT in here
        // leaves only this lambda, not the test.
        QTimer::singleShot(0, [] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_TRUE(popup);
            WhenOpen<TxgdjForm>([](TxgdjForm& form) {
                Type(&form, "折扣率：", "0.8"); // the floor itself: no question
                FieldNamed(&form, "折后价：")->setFocus();
                Click(&form, "确定");
            });
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        PressKey(Qt::Key_Menu);
        // 12.5 × 0.8 = 10, for one piece, so unit price and line total agree.
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [打折率],[折后单价],[合计金额] from [临时消费商品]")),
                  QStringLiteral("0.8|10|10"));
    });
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(BillWindow, ABillWhoseConnectionBrokeClosesAtTheNextPressOrLineAndBooksNothing)
{
    if (!OnTestServer())
        GTEST_SKIP() << "only a server connection can break";
    // What the operator does after the lost message.
    const std::function<void(TzjhyxfForm&)> nextSteps[] = {
        [](TzjhyxfForm& bill) { Click(&bill, "收费确定"); },
        [](TzjhyxfForm& bill) { EnterCode(bill, "6903"); },
        // The picking window closes, and the bill under it.
        [](TzjhyxfForm& bill) {
            WhenOpen<TxzxfspForm>([](TxzxfspForm& picker) {
                auto* grid = picker.findChild<DataGrid*>(QStringLiteral("goodsList"));
                QTest::mouseClick(
                    grid->viewport(), Qt::LeftButton, {}, grid->visualRect(DM().ADODS_xzxfsp.index(0, 1)).center());
                Click(&picker, "增加");
                EXPECT_FALSE(picker.isVisible());
            });
            Click(&bill, "浏览");
        },
    };
    // The bill closes during its step, so each round opens a new one and breaks the connection
    // again.
    for (const auto& next : nextSteps) {
        bool closed = false;
        InNewBill([&](TzjhyxfForm& bill) {
            EnterCode(bill, "6901");
            DropConnection(db(), folder.path());
            try {
                // Settle is called directly, not through its button, so that the DatabaseError
                // reaches this catch. The button's own handling is covered by the first of the
                // next steps.
                bill.Settle();
                ADD_FAILURE() << "the bill was settled through a broken connection";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.message(), kServerLostMessage);
            }
            next(bill);
            closed = !bill.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(prompter.lastText(), kWorkLostMessage);
        // Counted after the bill has closed, so a consumption written by the failed settlement or
        // by the step after it would show up here.
        EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("0"));
    }
}
