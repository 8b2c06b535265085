/*
 * Works the windows for counted consumptions and for points exchanges as an operator would, by
 * keys, typing and clicks, and then checks the member passed in and the rows booked. The actions
 * for a window are handed to WhenOpen before Open is called, since Open gives its result only once
 * the window is done. Messages go to a scripted prompter that keeps them for the checks. The last
 * test breaks the server connection in the middle of an exchange.
 */
#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "server_processes.h"
#include "window_driver.h"

#include "members/checkout_member.h"
#include "points/TxzdhspForm.h"
#include "sales/TxfcsForm.h"
#include "store/server_engine.h"
#include "store/work_connection.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// The SQL texts in SetUp spell this number out, so both have to change together.
const QString kCard = QStringLiteral("1001");

class CountedAndExchangeWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CardFixture card{kCard};
        card.points = 300;
        AddCard(folder.db(), card);
        // Has no condition and so sets the count for the walk-in card as well, which these tests
        // do not use.
        folder.db().ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=5"));
        AddGoods(folder.db(), GoodsFixture{QStringLiteral("S01"), QStringLiteral("精洗"), QStringLiteral("服务类"), 30, 0});
        folder.db().ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数]) "
                                                 "values('1001','S01','精洗',5)"));
        folder.db().ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                                 "values('L01','车用香水',9,100)"));
        // The windows get the member as an object and not by its card, so these values have to
        // agree with the rows above.
        member.cardNumber = kCard;
        member.name = QStringLiteral("张三");
        member.status = QStringLiteral("可用");
        member.points = 300;
        member.usesLeft = 5;
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    CheckoutMember member;
};

} // namespace

TEST_F(CountedAndExchangeWindows, ACountedConsumptionIsMadeByKeyboard)
{
    TxfcsForm& window = Window<TxfcsForm>();
    // The inner callback is registered before Return is pressed, because that key press opens the
    // marking window and the callback has to be waiting for it.
    WhenOpen<TxfcsForm>([](TxfcsForm& w) {
        // Enter on the focused service row opens the marking window.
        WhenOpen<TxfcssForm>([](TxfcssForm& mark) {
            QLineEdit* uses = FieldNamed(&mark, "消费次数：");
            // Leaves only this callback when the field is missing, before the pointer is used.
            ASSERT_TRUE(uses);
            EXPECT_EQ(uses->text(), QStringLiteral("1"));
            TypeInto(uses, QStringLiteral("2"));
            Click(&mark, "确定");
        });
        PressKey(Qt::Key_Return);
        w.grab().save(GalleryFile("TxfcsForm_marked"));
        Type(&w, "备注：", "周卡");
        Click(&w, "确定");
    });
    ASSERT_TRUE(window.Open(member, [](const CommissionRequest&) { return QString(); }));
    // 5 uses less the 2 marked. The window updates the member passed in, so the checkout need not
    // read it again.
    EXPECT_EQ(member.usesLeft, 3);
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [消费次数],[消费备注] from [会员消费]")), QStringLiteral("2|周卡"));
}

TEST_F(CountedAndExchangeWindows, AnExchangeIsMadeByKeyboard)
{
    TxzdhspForm& window = Window<TxzdhspForm>();
    WhenOpen<TxzdhspForm>([this](TxzdhspForm& w) {
        // 4 pieces at 100 points cost 400, more than the 300 the member has.
        Type(&w, "兑换数量：", "4");
        Click(&w, "增加");
        EXPECT_TRUE(prompter.messages.isEmpty()) << "the points are checked at 确定";
        Click(&w, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("会员积分不够，无法兑换！"));
        // The quantity is typed first, then the refused line is removed and the goods are added
        // again: 3 pieces cost exactly 300, which is allowed and leaves 0.
        Type(&w, "兑换数量：", "3");
        Click(&w, "删除");
        Click(&w, "增加");
        w.grab().save(GalleryFile("TxzdhspForm_selected"));
        Click(&w, "确定");
    });
    ASSERT_TRUE(window.Open(member)) << prompter.texts().join(u'/').toStdString();
    EXPECT_EQ(member.points, 0);
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [兑换数量],[兑换分数],[剩余积分] from [兑换商品记录]")),
              QStringLiteral("3|300|0"));
}

TEST_F(CountedAndExchangeWindows, AnExchangeWhoseConnectionBrokeClosesAtTheNextPressAndBooksNothing)
{
    if (!OnTestServer())
        GTEST_SKIP() << "only a server connection can break";
    // What the operator does after the lost message.
    const char* nextPresses[] = { "确定", "增加", "删除" };
    // Every button gets a new window and a new broken connection, as one press is enough to close
    // the window.
    for (const char* next : nextPresses) {
        SCOPED_TRACE(next);
        WhenOpen<TxzdhspForm>([this, next](TxzdhspForm& w) {
            // Puts goods into the exchange first, so that Save has something to book when the
            // connection is gone.
            Click(&w, "增加");
            DropConnection(folder.db(), folder.path());
            try {
                // Called directly and not through the button, so that the error arrives here and
                // can be compared.
                w.Save();
                ADD_FAILURE() << "the exchange was booked through a broken connection";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.message(), kServerLostMessage);
            }
            // Whichever button is pressed, the window has to close and not carry out its usual
            // action, since the work behind it is lost.
            Click(&w, next);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_FALSE(Window<TxzdhspForm>().Open(member));
        EXPECT_EQ(prompter.lastText(), kWorkLostMessage);
        // Asks through the same folder.db(), so the database has to be usable again once the
        // window is closed, also for the next round.
        EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select count(*) from [兑换商品记录]")), QStringLiteral("0"));
    }
}
