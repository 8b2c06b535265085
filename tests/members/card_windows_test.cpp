/*
 * Works through the member card windows as an operator would: recharge, loss report, transfer,
 * card change and card details. Every test starts with card 1001, which has a password and a
 * scheme with a bonus, and card 1002, which has neither. Results are checked both in the table and
 * in the open member list ADODS_hyxx, which has to follow each change. Where one window opens
 * another, the callback for the inner one is registered inside the outer callback, before the
 * click that needs it.
 */
#include "member_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/all_windows.h"
#include "app/member_card_actions.h"
#include "app/operators.h"
#include "members/ThyhkForm.h"
#include "members/ThykxxForm.h"
#include "members/ThykzzForm.h"
#include "members/ThymmForm.h"
#include "members/ThyxfForm.h"
#include "members/card_menu.h"
#include "app/permissions.h"
#include "store/password_hash.h"
#include "store/session.h"
#include "ui/TVelaPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

QString Shown(QWidget* window, const char* objectName)
{
    auto* label = window->findChild<QLabel*>(QString::fromUtf8(objectName));
    return label ? label->text() : QStringLiteral("<none>");
}

// The password window as the operator answers it.
void AnswerPassword(const char* password)
{
    // This only registers the answer and has to be called before the click that asks for the
    // password. The pointer itself is captured, so the text must live until then, as a string
    // literal does.
    WhenOpen<ThymmForm>([password](ThymmForm& form) {
        Type(&form, "会员密码：", password);
        Click(&form, "确定");
    });
}

class CardWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAllWindows();
        // A scheme that credits 1.2 times the payment: 100 paid becomes 120.
        db().ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],"
                                          "[转换现金],[优惠说明],[优惠编号]) values('02','充值送两成','存款优惠',1.2,0,0,"
                                          "'充100送20',1)"));
        // Points are switched on at one for each 10 credited; the expected points below follow
        // from this, 120 giving 12.
        db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=0,[消费积分]=10"));
        MemberFixture source(QStringLiteral("1001"));
        source.scheme = QStringLiteral("充值送两成");
        source.balance = 50;
        // The row takes the password as it stands, so the fixture has to hash it first; the tests
        // type "123".
        source.password = PasswordHash(QStringLiteral("123"));
        AddMember(db(), source);
        MemberFixture target(QStringLiteral("1002"), QStringLiteral("李四"));
        target.balance = 5;
        AddMember(db(), target);
        // Opened after the rows are inserted, so both members are in the list the tests search.
        folder.dm().ADODS_hyxx.Open();
    }

    Database& db() { return folder.db(); }
    // Gives balance, points and status in one text, such as "50|0|可用" for card 1001 at the start.
    QString Member(const char* card)
    {
        return RowsText(db(), QStringLiteral("select [卡内余额],[会员积分],[当前状态] from [会员信息] where [会员卡号]='%1'")
                                  .arg(QString::fromUtf8(card)));
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(CardWindows, ARechargeTypedAsTheOperatorDoesShowsItsReceiptInThePreview)
{
    // Declared outside both callbacks, which fill it by reference while the windows are open, and
    // checked once they are done.
    QStringList receipt;
    WhenOpen<ThyxfForm>([&receipt](ThyxfForm& form) {
        EXPECT_EQ(Shown(&form, "cardNumber"), QStringLiteral("1001"));
        EXPECT_EQ(Shown(&form, "scheme"), QStringLiteral("充100送20"));
        EXPECT_EQ(Shown(&form, "balance"), QStringLiteral("50元"));
        Type(&form, "续费金额：", "100");
        // The credited amount follows the typed payment at once: 100 × 1.2 = 120.
        EXPECT_EQ(FieldNamed(&form, "实际续费：")->text(), QStringLiteral("120"));
        Type(&form, "备注信息：", "春节");
        form.grab().save(GalleryFile("ThyxfForm_filled"));
        // Registered before "确定" is clicked, because that click books the recharge and brings up
        // the preview.
        WhenOpen<TVelaPreview>([&receipt](TVelaPreview& preview) {
            for (const ReportBandItem& line : preview.document().title)
                receipt << line.text;
            preview.close();
        });
        Click(&form, "确定");
        EXPECT_FALSE(form.isVisible());
    });
    // The spaces around the number are deliberate: the window must show and book plain 1001.
    OpenRechargeWindow(QStringLiteral(" 1001 "), RechargeCaller::MemberPage);
    // 50 + 120 = 170 in balance, and 120 / 10 = 12 points.
    EXPECT_EQ(Member("1001"), QStringLiteral("170|12|可用"));
    // The bonus printed is the credited amount less the payment, 120 - 100.
    EXPECT_TRUE(receipt.contains(QStringLiteral("优惠金额：￥20.00"))) << receipt.join(u'/').toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("卡内余额：￥170.00"))) << receipt.join(u'/').toStdString();
    // The member list shows the new balance at once.
    View& members = folder.dm().ADODS_hyxx;
    EXPECT_EQ(members.value(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("1001")), QStringLiteral("卡内余额")).toDouble(), 170);
}

TEST_F(CardWindows, ARefusedRechargeKeepsTheWindowOpenWithTheFocusOnTheField)
{
    WhenOpen<ThyxfForm>([this](ThyxfForm& form) {
        FieldNamed(&form, "续费金额：")->setText(QStringLiteral("-5")); // pasted
        // Set after the payment, since a change there can rewrite this field. With 10 here the
        // credited amount is valid, so the refusal is due to the payment alone.
        FieldNamed(&form, "实际续费：")->setText(QStringLiteral("10"));
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("“-5”不是有效的数值！"));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, "续费金额："));
        FieldNamed(&form, "实际续费：")->clear();
        FieldNamed(&form, "续费金额：")->clear();
        // With both fields empty the message speaks of the payment, but the focus goes to the
        // credited amount.
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("续费金额不能是零！"));
        EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, "实际续费："));
    });
    OpenRechargeWindow(QStringLiteral("1001"), RechargeCaller::MemberPage);
    // Neither attempt may have booked anything, so balance and points are as at the start.
    EXPECT_EQ(Member("1001"), QStringLiteral("50|0|可用"));
}

TEST_F(CardWindows, RechargeAndTheCardMenuNeedTheirRights)
{
    ASSERT_TRUE(AddOperator(db(), QStringLiteral("收银员"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // The rights are looked up for the operator of the session. The new one was given neither of
    // the two rights needed here.
    CurrentSession().CurrentOperator = QStringLiteral("收银员");
    OpenRechargeWindow(QStringLiteral("1001"), RechargeCaller::MemberPage);
    OpenCardMenu(nullptr, QPoint(), QStringLiteral("1001"));
    // One refusal per call, in order; the menu call returns as well, without a menu waiting for a
    // choice.
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("对不起，您无权进行会员续费操作！"),
                                             QStringLiteral("对不起，您无权进行会员其它操作！")}));
    EXPECT_FALSE(Window<ThyxfForm>().isVisible());
}

TEST_F(CardWindows, TheCardMenuReportsALossThroughThePasswordWindow)
{
    // Builds the menu without popping it up, so its actions can be triggered directly. With a null
    // parent nobody else owns it, hence the delete below.
    QMenu* menu = CardMenu(nullptr, QStringLiteral("1001"));
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("会员卡挂失"), QStringLiteral("取消挂失"), QStringLiteral("会员换卡"),
                                  QStringLiteral("会员卡转帐"), QStringLiteral("查看会员卡信息")}));
    WhenOpen<ThymmForm>([this](ThymmForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("会员卡挂失"));
        Type(&form, "会员密码：", "12");
        Click(&form, "确定");
        // A wrong password leaves the window open, so the second try goes into the same form.
        EXPECT_EQ(prompter.lastText(), QStringLiteral("会员密码不正确！"));
        form.grab().save(GalleryFile("ThymmForm_loss"));
        Type(&form, "会员密码：", "123");
        Click(&form, "确定");
    });
    menu->actions().at(0)->trigger();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("会员卡挂失成功！"));
    // Reporting a loss changes the status alone; balance and points stay.
    EXPECT_EQ(Member("1001"), QStringLiteral("50|0|不可用"));
    View& members = folder.dm().ADODS_hyxx;
    EXPECT_EQ(members.value(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("1001")), QStringLiteral("当前状态")),
              QStringLiteral("不可用"));
    // No password answer is registered this time: a card already reported lost is refused without
    // asking.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("该会员卡已挂失！"));
    delete menu;

    // A closed or empty list hands an empty card number: nothing happens.
    QMenu* none = CardMenu(nullptr, QString());
    for (QAction* action : none->actions())
        action->trigger();
    delete none;
    // The three are the wrong password, the success and the repeated report. The five actions on
    // the empty card number added none.
    EXPECT_EQ(prompter.messages.size(), 3);
}

TEST_F(CardWindows, ATransferAsksTheSourcePasswordAndMovesTheGivenAmount)
{
    WhenOpen<ThykzzForm>([this](ThykzzForm& form) {
        EXPECT_EQ(Shown(&form, "balance"), QStringLiteral("50.00元"));
        EXPECT_FALSE(FieldNamed(&form, "转帐金额：")->isEnabled());
        // The amount field is disabled until this choice is made, so the click has to precede the
        // typing.
        FindNamed<QRadioButton>(&form, QStringLiteral("指定金额"))->click();
        Type(&form, "转帐金额：", "20");
        // A target that is gone is refused before the password is asked.
        Type(&form, "转入会员卡号：", "1009");
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("转入的会员卡号1009已不存在，不能转帐！"));
        // "查询" lists the card numbers holding the typed text; the operator takes 1002.
        Type(&form, "转入会员卡号：", "100");
        // The list is reached as the active modal widget. The timer is queued before the click on
        // "查询" and fires once the list runs its own event loop; set up after the click, it would
        // come too late.
        QTimer::singleShot(0, [this] {
            QWidget* list = QApplication::activeModalWidget();
            ASSERT_TRUE(list);
            EXPECT_EQ(list->objectName(), QStringLiteral("TransferTargetList"));
            View& members = folder.dm().ADODS_zrhy;
            // "100" is contained in 1001 and 1002, so the source card is listed too and the row
            // has to be chosen by its number.
            EXPECT_EQ(members.rowCount(), 2);
            members.setCurrentRow(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("1002")));
            Click(list, "确定");
        });
        Click(&form, "查询");
        EXPECT_EQ(FieldNamed(&form, "转入会员卡号：")->text(), QStringLiteral("1002"));
        EXPECT_EQ(Shown(&form, "targetMemberName"), QStringLiteral("李四"));
        EXPECT_EQ(Shown(&form, "targetBalance"), QStringLiteral("5.00元"));
        form.grab().save(GalleryFile("ThykzzForm_filled"));
        // Only now is a password answer prepared, since the refusal for card 1009 had to come
        // without one.
        AnswerPassword("123");
        Click(&form, "确定");
    });
    Window<ThykzzForm>().Open(QStringLiteral("1001"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("会员转帐成功！"));
    // The 20 leave one card and reach the other: 50 - 20 = 30 and 5 + 20 = 25.
    EXPECT_EQ(Member("1001"), QStringLiteral("30|0|可用"));
    EXPECT_EQ(Member("1002"), QStringLiteral("25|0|可用"));
}

TEST_F(CardWindows, ACardChangeTakesTheNewNumberAndPassword)
{
    WhenOpen<ThyhkForm>([](ThyhkForm& form) {
        EXPECT_EQ(Shown(&form, "level"), QStringLiteral("普通会员"));
        Type(&form, "新的卡号：", "2001");
        Type(&form, "旧卡密码：", "123");
        Type(&form, "新卡密码：", "9");
        Type(&form, "确认密码：", "9");
        form.grab().save(GalleryFile("ThyhkForm_filled"));
        Click(&form, "确定");
    });
    Window<ThyhkForm>().Open(QStringLiteral("1001"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("会员换卡成功！"));
    // The member's balance, points and status are found under the new number.
    EXPECT_EQ(Member("2001"), QStringLiteral("50|0|可用"));
    View& members = folder.dm().ADODS_hyxx;
    // findRow gives -1 when no row matches: the old number has left the open list, and the new one
    // is in it.
    EXPECT_EQ(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("1001")), -1);
    EXPECT_GE(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("2001")), 0);

    WhenOpen<ThykxxForm>([](ThykxxForm& form) {
        EXPECT_EQ(Shown(&form, "balance"), QStringLiteral("50元"));
        form.grab().save(GalleryFile("ThykxxForm_shown"));
        Click(&form, "退出");
    });
    Window<ThykxxForm>().Open(QStringLiteral("2001"));
}

TEST_F(CardWindows, ARechargeFromTheConsumptionWindowHandsItTheNewBalanceAndPoints)
{
    // The status is set directly in the table, to have a card that can't be recharged; the call
    // below must end in the message.
    db().ExecStatement(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1002'"));
    OpenRechargeWindow(QStringLiteral("1002"), RechargeCaller::ConsumptionWindow);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("该会员卡的状态是不可用，不能充值！"));

    QString card;
    RechargeResult handed;
    // Takes the signal in place of the consumption window and keeps its values for the checks
    // after the recharge.
    QObject::connect(&Window<ThyxfForm>(), &ThyxfForm::recharged,
                     [&](const QString& number, const RechargeResult& result) {
                         card = number;
                         handed = result;
                     });
    WhenOpen<ThyxfForm>([](ThyxfForm& form) {
        // With printing off no receipt preview is due, so no callback for it is registered.
        FindNamed<QCheckBox>(&form, QStringLiteral("打印续费小票"))->setChecked(false);
        Type(&form, "续费金额：", "10");
        Click(&form, "确定");
    });
    OpenRechargeWindow(QStringLiteral("1001"), RechargeCaller::ConsumptionWindow);
    EXPECT_EQ(card, QStringLiteral("1001"));
    // 10 × 1.2 = 12 are credited to 50, giving 62. For 12 the points are 12 / 10, of which only
    // the whole 1 counts.
    EXPECT_EQ(handed.newBalance.toGeneral(), QStringLiteral("62"));
    EXPECT_EQ(handed.newPoints, 1);
    EXPECT_FALSE(handed.receipt);
    // The box keeps the operator's choice for the next recharge.
    EXPECT_FALSE(FindNamed<QCheckBox>(&Window<ThyxfForm>(), QStringLiteral("打印续费小票"))->isChecked());
}

// The password window serves three purposes under three captions: a screen
// reader reads the caption shown, also after a window opened under another.
TEST_F(CardWindows, ThePasswordWindowIsNamedAfterTheCaptionItShows)
{
    // "Verify" comes after each of the other two purposes, so a caption or accessible name left
    // over from the previous opening would show up.
    const struct {
        PasswordMode mode;
        const char* caption;
    } cases[] = {{PasswordMode::ReportLoss, "会员卡挂失"}, {PasswordMode::Verify, "验证密码"},
                 {PasswordMode::CancelLoss, "会员卡取消挂失"}, {PasswordMode::Verify, "验证密码"}};
    for (const auto& c : cases) {
        // Capturing the loop variable by reference is enough, because Ask opens the window within
        // the same pass.
        WhenOpen<ThymmForm>([&c](ThymmForm& form) {
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(form.accessibleName(), QString::fromUtf8(c.caption));
        });
        Window<ThymmForm>().Ask(QStringLiteral("1001"), c.mode);
    }
}
