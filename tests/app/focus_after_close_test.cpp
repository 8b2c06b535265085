#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "app/statistics_windows.h"
#include "members/MemberPage.h"
#include "members/ThyjcczForm.h"
#include "members/ThykxxForm.h"
#include "members/ThyxfForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TzjhyxfForm.h"
#include "statistics/CardRangeStatisticsForm.h"
#include "statistics/TtjbbForm.h"
#include "store/data_module.h"
#include "store/view.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Closes the window of class T with Esc, as the operator does, once it has the keyboard.
template <class T> void EscapeWhenOpen()
{
    WhenOpen<T>([](T&) { PressKey(Qt::Key_Escape); });
}

// Presses the entry of that caption in the popup menu about to open.
void ChooseInMenuWhenOpen(const char* caption)
{
    QTimer::singleShot(0, [caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return;
        }
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(caption))
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// The main window at a counter screen's size with member 8001 on file; keys
// go to whatever has the focus.
class FocusAfterClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[当前状态]) "
                                                 "values('8001','王五','不优惠','可用')"));
        main.resize(1024, 768);
        main.show();
        main.showPage(0);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { main.hide(); }

    CheckoutPage& checkout() { return *static_cast<CheckoutPage*>(main.page(0)); }
    MemberPage& members() { return *static_cast<MemberPage*>(main.page(1)); }
    // From the member page with 8001 current, the list's button of that
    // caption pressed by key, with closing the window it opens; the control
    // expected afterwards is the list.
    QWidget* fromMemberButton(const char* caption, const std::function<void()>& closeWindow)
    {
        main.showPage(1);
        members().ReloadViews();
        View& list = DM().ADODS_hyxx;
        list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")));
        QPushButton* button = ButtonNamed(&members(), caption);
        button->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([button] { return Focused() == button; })) << caption;
        closeWindow();
        PressKey(Qt::Key_Space);
        return members().members()->grid();
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    TmainForm& main = Window<TmainForm>();
};

} // namespace

// Each counter window, closed, gives the focus to the control the operator
// uses next: the card number box after a bill, the member list after the
// windows of the list's member (whichever of its buttons opened them), the
// hub's button after a statistics window.
TEST_F(FocusAfterClose, EachWindowGivesTheFocusToTheControlUsedNext)
{
    struct Case {
        const char* window;
        std::function<QWidget*()> open; // opens the window, returns the control expected afterwards
    };
    const Case cases[] = {
        {"消费开单, cancelled",
         [this]() -> QWidget* {
             checkout().cardBox()->setFocus();
             QTest::keyClicks(Focused(), QStringLiteral("8001"));
             PressKey(Qt::Key_Return);
             EscapeWhenOpen<TzjhyxfForm>();
             PressKey(Qt::Key_F2);
             return checkout().cardBox();
         }},
        {"会员续费, cancelled", [this] { return fromMemberButton("会员续费", EscapeWhenOpen<ThyxfForm>); }},
        {"计次卡续费, cancelled", [this] { return fromMemberButton("计次卡续费", EscapeWhenOpen<ThyjcczForm>); }},
        {"其它操作 › 查看会员卡信息",
         [this] {
             return fromMemberButton("其它操作", [] {
                 ChooseInMenuWhenOpen("查看会员卡信息");
                 EscapeWhenOpen<ThykxxForm>();
             });
         }},
        {"统计报表 › 会员充值统计, then the hub",
         [this]() -> QWidget* {
             main.showPage(0);
             checkout().cardBox()->setFocus();
             EXPECT_TRUE(QTest::qWaitFor([this] { return Focused() == checkout().cardBox(); }));
             bool backOnHubButton = false;
             WhenOpen<TtjbbForm>([&backOnHubButton](TtjbbForm& hub) {
                 QPushButton* button = ButtonNamed(&hub, "会员充值统计");
                 button->setFocus();
                 EscapeWhenOpen<ThycztjForm>();
                 PressKey(Qt::Key_Space);
                 backOnHubButton = QTest::qWaitFor([button] { return Focused() == button; });
                 PressKey(Qt::Key_Escape);
             });
             OpenStatisticsHub();
             EXPECT_TRUE(backOnHubButton) << "the statistics window gives the focus back to the hub's button";
             return checkout().cardBox();
         }},
    };
    for (const Case& c : cases) {
        QWidget* expected = c.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main)) << c.window;
        EXPECT_EQ(Focused(), expected) << c.window << ": the focus is on "
                                       << (Focused() ? Focused()->accessibleName().toStdString() : "nothing");
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join(u'/').toStdString();
}
