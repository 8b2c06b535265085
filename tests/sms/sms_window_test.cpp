/*
 * Drives the SMS window through its real widgets against an emulated gateway, a prompter whose
 * last message can be read back, and a database with two members. A test usually hands its steps
 * to WhenOpen first and opens the window afterwards, because the steps run while the window is up;
 * what follows the opening call checks what is left after closing. Gateway requests run in the
 * background, so a step waits for GatewayAnswered before it reads the outcome from the result
 * line, the prompter or the status bar. The values in sms() and the settings file outlive a
 * window, so the fixture prepares both before a test.
 */
#include "sms_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "../members/member_fixtures.h"
#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "sms/TfsdxForm.h"
#include "store/data_module.h"
#include "store/program_settings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

// Gives a test fresh windows, the signature 晴岚 and two members with mobile numbers. The helpers
// look controls up by name at the moment of use, so a test keeps working when the layout of a page
// changes.
class SmsWindow : public SmsTest {
protected:
    void SetUp() override
    {
        SmsTest::SetUp();
        // The file must go before the windows are created, since start-up reads it: a switch saved
        // by an earlier test, such as the recharge notice, would otherwise be on again here.
        QFile::remove(settingsPath());
        CreateAllWindows();
        sms().gatewayAddress = gateway.url(); // start-up read the settings file
        sms().signature = QStringLiteral("晴岚");
        for (const char* card : { "1001", "1002" }) {
            MemberFixture member(QString::fromUtf8(card), QStringLiteral("会员") + QString::fromUtf8(card));
            // Seven digits and the four of the card make a full eleven-digit mobile number: card
            // 1002 gets 13800001002, which the member page test expects to find in the list.
            member.phone = QStringLiteral("1380000") + QString::fromUtf8(card);
            AddMember(db(), member);
        }
    }
    void TearDown() override
    {
        SmsTest::TearDown();
        // Closing the window writes the signature to this file, so it is removed again and later
        // tests do not inherit it.
        QFile::remove(settingsPath());
    }
    static QString settingsPath() { return ProgramSettings::forProgram().path(); }

    static QString Shown(TfsdxForm& form, const char* objectName)
    {
        auto* label = form.findChild<QLabel*>(QString::fromUtf8(objectName));
        // A missing label gives a text that no expectation uses, so the comparison fails with a
        // readable message instead of a null pointer ending the run.
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QString StatusBar(TfsdxForm& form)
    {
        // The three labels are joined without a separator; the spaces in the expected strings
        // belong to the labels' own texts.
        return Shown(form, "loginStatus") + Shown(form, "loginAccount") + Shown(form, "remaining");
    }
    static QPlainTextEdit* Text(TfsdxForm& form, const char* objectName)
    {
        return form.findChild<QPlainTextEdit*>(QString::fromUtf8(objectName));
    }
    // A control by its accessible name, else by its object name.
    static QWidget* Control(TfsdxForm& form, const char* name)
    {
        const QString wanted = QString::fromUtf8(name);
        // The first match in child order wins, so a name used twice would hide the second control.
        // A name not found is recorded as a failure and gives null, but the test goes on.
        for (QWidget* child : form.findChildren<QWidget*>())
            if (child->accessibleName() == wanted || child->objectName() == wanted)
                return child;
        ADD_FAILURE() << "no control " << name;
        return nullptr;
    }
    static void TypeKeys(const QString& text)
    {
        // The character travels as the text of the event with no real key code, which lets Chinese
        // be typed too. The focus is asked for again at each character, so text follows the focus
        // if a keystroke moves it.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
};

} // namespace

// The toolbar's "短信群发" opens the window on "用户管理" with the state of the run.
TEST_F(SmsWindow, TheToolbarOpensItWithTheStateOfTheRun)
{
    bool opened = false;
    for (QAction* action : Window<TmainForm>().findChild<QToolBar*>(QStringLiteral("toolBar"))->actions())
        if (action->iconText() == QStringLiteral("短信群发"))
            action->trigger();
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        opened = true;
        EXPECT_EQ(form.pages()->tabText(form.pages()->currentIndex()), QStringLiteral("用户管理"));
        EXPECT_EQ(Focused(), FieldNamed(&form, "用户帐号："));
        EXPECT_EQ(StatusBar(form), QStringLiteral("  登录状态：未登录  用户帐号：  剩余条数：0条"));
        // The message starts out as the signature in its brackets, before the operator has typed
        // anything.
        EXPECT_EQ(Text(form, "text")->toPlainText(), QStringLiteral("【晴岚】"));
        EXPECT_EQ(FieldNamed(&form, "设置签名：")->text(), QStringLiteral("晴岚"));
        EXPECT_EQ(FieldNamed(&form, "用户密码：")->echoMode(), QLineEdit::Password);
    });
    // Waiting runs the event loop until the steps above have started. Without this check a button
    // that opened nothing would pass, as none of the expectations would have run.
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, kWindowWaitMs));
}

// Tab walks the page shown as the operator reads it, a field's buttons
// beside it and the page's buttons last, and round again; Ctrl+Tab enters
// the next page at its first field, a page visited before too.
TEST_F(SmsWindow, TabWalksEachPageInReadingOrder)
{
    // One list per page, in tab order. The first name must be where the page is entered and the
    // last where Shift+Tab from the first leads, so a new control has to be put at its exact
    // place.
    const std::vector<std::vector<const char*>> pages {
        { "用户帐号：", "用户密码：", "登录", "注销" },
        { "输入会员卡号或姓名：", "查询", "高级查询", "DBGrid1", "copyNumbers" },
        { "numbers", "检查手机号", "text", "sendFreeText" },
        { "会员消费后给会员发送短信通知", "会员充值后给会员发送短信通知", "保存", "设置签名：" },
    };
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        // The second round enters pages already visited, and getting there needs Ctrl+Tab on page
        // 3 to wrap round to page 0.
        for (int round = 0; round < 2; ++round) {
            for (size_t page = 0; page < pages.size(); ++page) {
                SCOPED_TRACE(testing::Message() << "round " << round << ", page " << page);
                EXPECT_EQ(form.pages()->currentIndex(), int(page));
                for (const char* name : pages[page]) {
                    EXPECT_EQ(Focused(), Control(form, name)) << name;
                    // The page with the numbers holds two multi-line fields, so this also shows
                    // that Tab leaves them rather than typing a tab character.
                    QTest::keyClick(Focused(), Qt::Key_Tab);
                }
                EXPECT_EQ(Focused(), Control(form, pages[page].front()));
                // Stepping back to the last control makes Ctrl+Tab leave from there, so the next
                // page cannot begin at its first field merely because this one was left at its
                // first.
                QTest::keyClick(Focused(), Qt::Key_Backtab);
                EXPECT_EQ(Focused(), Control(form, pages[page].back()));
                QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ControlModifier);
            }
        }
    });
    OpenSmsWindow();
}

// Keys alone: log in, move to the numbers page, type, check, send, close.
TEST_F(SmsWindow, AKeyboardAloneLogsInAndSendsAText)
{
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        TypeKeys(QStringLiteral("shop"));
        PressKey(Qt::Key_Tab);
        TypeKeys(QStringLiteral("wrong"));
        EXPECT_TRUE(EnterUntilFocusOn(ButtonNamed(&form, "登录")));
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_EQ(Shown(form, "loginResult"), QStringLiteral("用户密码错误！"));
        EXPECT_EQ(StatusBar(form), QStringLiteral("  登录状态：未登录  用户帐号：  剩余条数：0条"));

        QTest::keyClick(Focused(), Qt::Key_Backtab);
        EXPECT_EQ(Focused(), FieldNamed(&form, "用户密码："));
        // Selecting all first makes the typed password replace whatever the field still holds
        // after the refused login; otherwise it could be added to the wrong one.
        QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
        TypeKeys(QStringLiteral("secret"));
        PressKey(Qt::Key_Return); // to the login button
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_EQ(Shown(form, "loginResult"), QStringLiteral("用户登录成功"));
        EXPECT_EQ(StatusBar(form), QStringLiteral("  登录状态：已登录  用户帐号：shop  剩余条数：10条"));

        QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form.pages()->tabText(form.pages()->currentIndex()), QStringLiteral("自定义号码发送短信"));
        QPlainTextEdit* numbers = Text(form, "numbers");
        EXPECT_EQ(Focused(), numbers); // the page's first field
        TypeKeys(QStringLiteral("13800000001"));
        PressKey(Qt::Key_Return); // a new line in the list
        // Ten digits, one short of a mobile number, so that the check has something to refuse.
        TypeKeys(QStringLiteral("1380000002"));
        PressKey(Qt::Key_Tab); // over the check link
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(Focused(), Text(form, "text"));
        // The field already holds 【晴岚】. Moving to its start puts the typed text before the
        // signature, giving the content expected at the end: 洗车&打蜡八折【晴岚】.
        QTest::keyClick(Focused(), Qt::Key_Home, Qt::ControlModifier);
        TypeKeys(QStringLiteral("洗车&打蜡八折"));
        QTest::keyClick(Focused(), Qt::Key_Backtab);
        EXPECT_EQ(Focused(), ButtonNamed(&form, "检查手机号"));
        PressKey(Qt::Key_Return);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("有不正确的手机号[1380000002]，请修改后再发送短信！"));
        // The refused number is left selected with the focus in the list, so the eleven digits
        // typed next replace it without any deleting.
        EXPECT_EQ(numbers->textCursor().selectedText(), QStringLiteral("1380000002"));
        EXPECT_EQ(Focused(), numbers);
        TypeKeys(QStringLiteral("13800000002"));
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Return);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("检查完成，手机号码全部正确！"));
        EXPECT_EQ(Focused(), numbers);
        // Three steps from the list: the check link, the message text, the send button.
        for (int i = 0; i < 3; ++i)
            PressKey(Qt::Key_Tab);
        EXPECT_EQ(Focused(), form.findChild<QPushButton*>(QStringLiteral("sendFreeText")));
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_EQ(prompter.lastText(), QStringLiteral("短信发送成功！"));
        // Two numbers were sent, so the balance goes from 10 to 8.
        EXPECT_EQ(StatusBar(form), QStringLiteral("  登录状态：已登录  用户帐号：shop  剩余条数：8条"));
        PressKey(Qt::Key_Escape);
    });
    OpenSmsWindow();
    const QList<GatewayRequest> requests = gateway.requests();
    // The send is looked up as the last request but one, because another request follows it. The
    // assertion keeps that index within the list.
    ASSERT_GE(requests.size(), 3);
    // The numbers go out in a single request, separated by CR LF, although the field holds them as
    // lines. The ampersand in the content must arrive as text and not split the parameters.
    EXPECT_EQ(
        requests[requests.size() - 2].param(QStringLiteral("mobile")), QStringLiteral("13800000001\r\n13800000002"));
    EXPECT_EQ(requests[requests.size() - 2].param(QStringLiteral("content")), QStringLiteral("洗车&打蜡八折【晴岚】"));
    // The secret is gone from the field while the window is hidden.
    EXPECT_EQ(FieldNamed(&Window<TfsdxForm>(), "用户密码：")->text(), QString());
}

// A login to a gateway that does not answer leaves the window usable: a
// timer fires while it waits, and the result line then tells the timeout.
TEST_F(SmsWindow, ALoginToAHangingGatewayLeavesTheWindowUsable)
{
    sms().gatewayAddress = gateway.url(QStringLiteral("/hang"));
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        Type(&form, "用户帐号：", "shop");
        Type(&form, "用户密码：", "secret");
        bool timerFired = false;
        // The timer can fire only if the event loop runs, so a login that blocked the window would
        // hold it back.
        QTimer::singleShot(50, [&] { timerFired = true; });
        Click(&form, "登录");
        EXPECT_EQ(Shown(form, "loginResult"), QStringLiteral("正在登录…"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 2000));
        // The request is still open here, which proves that the timer fired during the wait and
        // not after it.
        EXPECT_TRUE(GatewayRequestsPending());
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_EQ(Shown(form, "loginResult"), QStringLiteral("短信网关在5秒内没有应答！"));
        EXPECT_EQ(StatusBar(form), QStringLiteral("  登录状态：未登录  用户帐号：  剩余条数：0条"));
        form.reject();
    });
    OpenSmsWindow();
}

// A long list shows how far it got and can be stopped: the numbers in the
// requests that went are the ones the operator is told of.
TEST_F(SmsWindow, AGroupSendingShowsItsProgressAndCanBeStopped)
{
    // Two thousand numbers need a larger balance than the 10 of the fixture's gateway. The address
    // is changed before LogIn, so the login and the sending both go to this emulator.
    GatewayEmulator far({QStringLiteral("shop:secret:5000")});
    sms().gatewayAddress = far.url(QStringLiteral("/slow"));
    LogIn();
    QStringList numbers;
    // The index is padded to eight digits after 139: 7 becomes 13900000007. That gives 2000
    // different numbers of the right length.
    for (int i = 0; i < 2000; ++i)
        numbers << QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        form.pages()->setCurrentIndex(2);
        Text(form, "numbers")->setPlainText(numbers.join(u'\n'));
        auto* progress = form.findChild<QProgressBar*>(QStringLiteral("sendingProgress"));
        auto* send = form.findChild<QPushButton*>(QStringLiteral("sendFreeText"));
        EXPECT_FALSE(progress->isVisible());
        send->click();
        EXPECT_TRUE(progress->isVisible());
        EXPECT_FALSE(send->isEnabled());
        EXPECT_EQ(progress->maximum(), 2000);
        // Waiting for the first hundred makes the stop fall in the middle of the sending, with
        // some numbers gone and some left.
        EXPECT_TRUE(QTest::qWaitFor([&] { return progress->value() >= 100; }, 5000));
        form.grab().save(GalleryFile("TfsdxForm_sending"));
        Click(&form, "停止发送");
        // The request under way when the operator stops is waited for, so that its numbers are in
        // both the emulator's list and the final message.
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(send->isEnabled());
        // Counts what the gateway really received: a request with two CR LF separators carries
        // three numbers. The message and the balance must agree with it; 300 sent would mean 1700
        // left and a balance of 4700.
        int went = 0;
        for (const GatewayRequest& request : far.requests())
            if (request.param(QStringLiteral("action")) == QStringLiteral("send"))
                went += int(request.param(QStringLiteral("mobile")).count(QStringLiteral("\r\n"))) + 1;
        EXPECT_GE(went, 100);
        EXPECT_LT(went, 2000);
        EXPECT_EQ(prompter.lastText(),
                  QStringLiteral("短信发送已停止：已发送%1个号码，其余%2个号码没有发送。").arg(went).arg(2000 - went));
        EXPECT_EQ(StatusBar(form),
                  QStringLiteral("  登录状态：已登录  用户帐号：shop  剩余条数：%1条").arg(5000 - went));
        form.reject();
    });
    OpenSmsWindow();
}

// Sending while logged out sends the operator to the account field.
TEST_F(SmsWindow, SendingLoggedOutGoesToTheAccount)
{
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        form.pages()->setCurrentIndex(2);
        Text(form, "numbers")->setPlainText(QStringLiteral("13800000001"));
        form.findChild<QPushButton*>(QStringLiteral("sendFreeText"))->click();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("请先登录，然后再发送短信！"));
        EXPECT_EQ(form.pages()->currentIndex(), 0);
        EXPECT_EQ(Focused(), FieldNamed(&form, "用户帐号："));
    });
    OpenSmsWindow();
    // The refusal comes before any traffic: the gateway has seen no request at all.
    EXPECT_TRUE(gateway.requests().isEmpty());
}

// The daily reminders hand their members' numbers over: the window opens on
// the send page with them, the text field ready.
TEST_F(SmsWindow, OpensOnTheSendPageWithTheNumbersHandedOver)
{
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        EXPECT_EQ(form.pages()->currentIndex(), 2);
        EXPECT_EQ(Text(form, "numbers")->toPlainText(), QStringLiteral("13800000001\n13800000002"));
    });
    // Calls the window's own method, which takes the numbers; they appear in the field one to a
    // line.
    Window<TfsdxForm>().OpenSmsWindow({ QStringLiteral("13800000001"), QStringLiteral("13800000002") });
}

// The member page's filters pick the members; their numbers join the list.
TEST_F(SmsWindow, MembersPickedFromTheListJoinTheNumbers)
{
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        form.pages()->setCurrentIndex(1);
        Type(&form, "输入会员卡号或姓名：", "1002");
        Click(&form, "查询");
        EXPECT_EQ(DM().ADODS_dxhy.rowCount(), 1);
        // A number already in the list shows that copying adds the member's number on a new line
        // and does not replace what was typed.
        Text(form, "numbers")->setPlainText(QStringLiteral("13900000000"));
        form.findChild<QPushButton*>(QStringLiteral("copyNumbers"))->click();
        EXPECT_EQ(form.pages()->currentIndex(), 2);
        EXPECT_EQ(Text(form, "numbers")->toPlainText(), QStringLiteral("13900000000\n13800001002"));
        form.pages()->setCurrentIndex(1);
        QMenu* menu = ButtonNamed(&form, "高级查询")->menu();
        // A failed assertion inside the steps leaves only this lambda; the test body after it
        // still runs.
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("显示所有有手机号的会员"))
                action->trigger();
        // Both members of the fixture are back, so the menu's choice replaced the search for 1002
        // rather than narrowing it.
        EXPECT_EQ(DM().ADODS_dxhy.rowCount(), 2);
    });
    OpenSmsWindow();
    // Closing removes the filter and closes the list.
    EXPECT_FALSE(DM().ADODS_dxhy.isOpen());
}

// Closing keeps the typed signature for the notices and the next start; the
// switches are saved with "保存".
TEST_F(SmsWindow, ClosingKeepsTheSignatureAndSaveKeepsTheSwitches)
{
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        form.pages()->setCurrentIndex(3);
        FindNamed<QCheckBox>(&form, QStringLiteral("会员充值后给会员发送短信通知"))->setChecked(true);
        Click(&form, "保存");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("短信设置保存成功！"));
        // Typed after 保存, so only closing can have stored it. The blanks around it must be gone in
        // memory and in the file.
        Type(&form, "设置签名：", "  新签名 ");
        form.reject();
    });
    OpenSmsWindow();
    EXPECT_TRUE(sms().rechargeNotice);
    EXPECT_EQ(sms().signature, QStringLiteral("新签名"));
    EXPECT_EQ(ProgramSettings::forProgram().ReadSetting(QStringLiteral("sign"), {}), QStringLiteral("新签名"));
}

// Each page as the operator sees it, at the window's size and on a 1024 by 768 screen.
TEST_F(SmsWindow, GalleryOfItsPages)
{
    LogIn();
    WhenOpen<TfsdxForm>([&](TfsdxForm& form) {
        Text(form, "numbers")->setPlainText(QStringLiteral("13800001001\n13800001002"));
        for (int page = 0; page < form.pages()->count(); ++page) {
            form.pages()->setCurrentIndex(page);
            form.resize(760, 520);
            // A short run of the event loop lets the new size take effect before the picture is
            // taken.
            QTest::qWait(10);
            EXPECT_TRUE(
                form.grab().save(GalleryFile(QStringLiteral("TfsdxForm_page%1").arg(page).toUtf8().constData())));
            form.resize(1024, 768 - 48);
            QTest::qWait(10);
            form.grab().save(GalleryFile(QStringLiteral("TfsdxForm_page%1_1024x768").arg(page).toUtf8().constData()));
        }
        form.reject();
    });
    OpenSmsWindow();
}
