/*
 * Drives the member windows through their own controls and checks the rows stored, the messages
 * given and the lists shown. The fixture creates the windows and opens the main window on page 1;
 * tests then put in members, call ReloadViews so that the page's list knows them, make one current
 * and click a page button. A window opened by such a click is served by a handler given to
 * WhenOpen beforehand, and a window opened from within it needs its own handler registered inside
 * the first. ScriptedPrompter gathers the messages, and tests compare the whole list, so an extra
 * message fails them too.
 */
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "members/MemberPage.h"
#include "members/TgjcxForm.h"
#include "members/ThyjcczForm.h"
#include "members/ThyxfForm.h"
#include "members/ThyxxForm.h"
#include "members/TjcxfForm.h"
#include "members/counted_recharge.h"
#include "ui/TVelaPreview.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"
#include "ui/pick_list.h"
#include "store/values.h"

#include <QAccessible>
#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString Cell(Database& db, const char* sql)
{
    const RowSet rows = db.QueryRows(QString::fromUtf8(sql));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.value(0, 0).toString();
}

// The shown button of that caption: a screen reader finds only what is on the screen.
QPushButton* Shown(QWidget* window, const char* caption)
{
    // isVisible is also false for a button whose parent is hidden, such as one on a tab page at
    // the back, so equal captions elsewhere in the window are passed over.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->accessibleName() == QString::fromUtf8(caption) && button->isVisible())
            return button;
    ADD_FAILURE() << "no shown button " << caption;
    return nullptr;
}

// The folder is declared before the prompter, so it is constructed first and destroyed last. gtest
// makes a new fixture for each test, so neither rows nor messages carry over.
class MemberWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's members exist before SetUp runs, so the windows are made with the folder
        // and the prompter already in place.
        CreateAllWindows();
        TmainForm& main = Window<TmainForm>();
        main.resize(1280, 800);
        main.showPage(1);
        // Tests look at the focus and at what is visible, which needs a shown, active window. A
        // fatal failure here makes gtest skip the test body.
        ASSERT_TRUE(ShowActive(main));
        // The service that AddServiceLine takes from the service list.
        folder.db().ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价]) values('S1','洗车',20)"));
    }

    // The cast is unchecked: it relies on page 1 of the main window being the MemberPage.
    MemberPage& page() { return *static_cast<MemberPage*>(Window<TmainForm>().page(1)); }
    QPushButton* PageButton(const char* caption) { return ButtonNamed(&page(), caption); }

    ProgramFolder folder;
    ScriptedPrompter prompter;
};

// Adds one counted line through the line dialog, choosing the service in its list.
void AddServiceLine(ListGroup* group, const char* uses)
{
    // Registered before the click at the end of this function, because that click opens the window
    // and the handler runs while it is open.
    WhenOpen<TjcxfForm>([uses](TjcxfForm& line) {
        ButtonNamed(&line, "查询服务项目")->click();
        auto* services = line.findChild<PickList*>(QStringLiteral("serviceList"));
        // A failed ASSERT leaves this handler only, not the test that called AddServiceLine.
        ASSERT_TRUE(services && services->isVisible());
        // No row is selected first: the list's own current row is accepted, which is S1 from
        // SetUp.
        ButtonNamed(services, "确定")->click();
        TypeInto(FieldNamed(&line, "可用次数："), QString::fromUtf8(uses));
        TypeInto(FieldNamed(&line, "此次交费："), QStringLiteral("60"));
        // The service list has a 确定 of its own inside this dialog, so the dialog's button is
        // looked up as the one being shown.
        Shown(&line, "确定")->click();
    });
    // Callers read the group or go on to save straight after this, so the line must be complete
    // when the click returns.
    ButtonNamed(group, "添加")->click();
}

} // namespace

TEST_F(MemberWindows, AnOperatorAddsAMemberWithDepositRecommenderAndCountedServices)
{
    // The future recommender. The name begins with 老, which is what the recommender search is
    // given below.
    folder.db().ExecStatement(QStringLiteral(
        "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员积分]) values('7001','老会员','普通会员',0)"));
    WhenOpen<ThyxxForm>([](ThyxxForm& form) {
        EXPECT_EQ(FieldNamed(&form, "有效日期")->text(), QStringLiteral("2027-12-20"));
        EXPECT_FALSE(FieldNamed(&form, "有效日期")->isEnabled());
        EXPECT_EQ(FieldNamed(&form, "会员积分：")->text(), QStringLiteral("0"));
        // A save with the card number empty is refused and the focus goes there.
        Shown(&form, "确定")->click();
        EXPECT_EQ(Focused(), FieldNamed(&form, "会员卡号："));
        // The blanks around the number test trimming: the queries at the end look for exactly
        // '8001'.
        QTest::keyClicks(Focused(), QStringLiteral(" 8001 "));
        // Return moves on to the next field here; it does not save the form.
        PressKey(Qt::Key_Return);
        EXPECT_EQ(Focused(), FieldNamed(&form, "会员姓名："));
        TypeInto(FieldNamed(&form, "会员姓名："), QStringLiteral("张三"));
        TypeInto(FieldNamed(&form, "储值金额："), QStringLiteral("200"));
        // February has no 30th, so the save must be refused although the text has the form of a
        // date.
        TypeInto(FieldNamed(&form, "出生日期："), QStringLiteral("1980-02-30"));
        Shown(&form, "确定")->click();
        EXPECT_EQ(Focused(), FieldNamed(&form, "出生日期："));
        // Month and day without leading zeros are accepted; the row checked below holds the
        // birthday as 03-05.
        TypeInto(FieldNamed(&form, "出生日期："), QStringLiteral("1980-3-5"));

        ButtonNamed(&form, "查找")->click();
        // The recommender list is a child of the form and not a window of its own, so it is found
        // with findChild and needs no handler.
        auto* recommenders = form.findChild<PickList*>(QStringLiteral("recommenderList"));
        ASSERT_TRUE(recommenders->isVisible());
        TypeInto(FieldNamed(recommenders, "查找介绍人："), QStringLiteral("老"));
        ButtonNamed(recommenders, "确定")->click();
        EXPECT_EQ(FieldNamed(&form, "介 绍 人：")->text(), QStringLiteral("7001"));

        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("pages"));
        // The counted services are on the tab with index 3. The tab must be current before
        // currentWidget can return its list group.
        pages->setCurrentIndex(3);
        auto* counted = static_cast<ListGroup*>(pages->currentWidget());
        AddServiceLine(counted, "5");
        EXPECT_EQ(counted->grid()->model()->rowCount(), 1);
        Shown(&form, "确定")->click();
        // The form stays open after a refused save, as the two refusals above show, so being
        // hidden means that this save went through.
        EXPECT_FALSE(form.isVisible());
    });
    PageButton("添加会员")->click();

    Database& db = folder.db();
    // Exactly the two refusals, in order: the save that succeeds gives no message.
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("会员卡号不能为空！"), QStringLiteral("“1980-02-30”不是有效的日期！")}));
    // 200 is the deposit typed, 5 the uses of the one counted line, 03-05 comes from 1980-3-5, and
    // 7001 is the recommender picked.
    EXPECT_EQ(
        RowsText(db,
            QStringLiteral("select [卡内余额],[剩余次数],[生日格式],[介绍人] from [会员信息] where [会员卡号]='8001'")),
        QStringLiteral("200|5|03-05|7001"));
    // One save leaves two recharge rows here: the member was given both a deposit and a counted
    // line.
    EXPECT_EQ(Cell(db, "select count(*) from [会员充值] where [会员卡号]='8001'"), QStringLiteral("2"));
    EXPECT_EQ(Cell(db, "select [可用次数] from [会员计次充值] where [会员卡号]='8001'"), QStringLiteral("5"));
    // The test never calls ReloadViews, so finding the card shows that saving refreshed the page's
    // list.
    EXPECT_GE(DM().ADODS_hyxx.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")), 0);
}

TEST_F(MemberWindows, TheWalkInCardIsNeitherEditedNorDeletedAndTheQuickSearchNarrowsTheList)
{
    // The name holds 8002 while the card is 8001, so that one search text can match one member by
    // name and another by card.
    folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('8001','王8002')"));
    folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('8002','李四')"));
    folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('8003','赵六')"));
    page().ReloadViews();
    View& list = DM().ADODS_hyxx;
    // The page buttons act on the current row of this view. Card 0000 is not put in by the test;
    // it comes with the folder.
    list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("0000")));
    // No handler is registered for either click: the refusal has to come before a window opens.
    PageButton("修改信息")->click();
    PageButton("删除会员")->click();
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("0000会员为默认会员，不能修改！"),
                                             QStringLiteral("0000会员为默认会员，不能删除！")}));

    // With the blank dropped, 8002 matches the name of card 8001 and the card of 李四, hence two
    // rows.
    TypeInto(page().searchField(), QStringLiteral(" 8002"));
    EXPECT_EQ(list.rowCount(), 2);
    // As an SQL wildcard this would match all four members. Taken literally it matches none, as no
    // card or name holds a percent sign.
    TypeInto(page().searchField(), QStringLiteral("%"));
    EXPECT_EQ(list.rowCount(), 0);
    page().searchField()->clear();
    // The three members added above and the walk-in card.
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_TRUE(page().members()->grid()->isColumnHidden(list.column(QStringLiteral("会员密码"))));
    EXPECT_EQ(page().members()->grid()->columnWidth(list.column(QStringLiteral("联系地址"))), 120);
}

TEST_F(MemberWindows, ACountedRechargeIsEnteredSavedAndItsReceiptPreviewed)
{
    // Starts with two uses left, so the sum after the recharge differs from the number recharged.
    folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[当前状态],[剩余次数]) "
                                             "values('8001','张三','普通会员','可用',2)"));
    page().ReloadViews();
    View& list = DM().ADODS_hyxx;
    list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")));
    bool previewed = false;
    WhenOpen<ThyjcczForm>([&previewed](ThyjcczForm& form) {
        ButtonNamed(&form, "添加新的计次项目")->click();
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("pages"));
        AddServiceLine(static_cast<ListGroup*>(pages->currentWidget()), "3");
        // Has to be registered before the save is clicked, since saving opens the preview.
        WhenOpen<TVelaPreview>([&previewed](TVelaPreview&) { previewed = true; });
        ButtonNamed(&form, "保存")->click();
    });
    PageButton("计次卡续费")->click();
    EXPECT_TRUE(previewed);
    // No answers were scripted, yet the recharge is saved, so the prompter's default answer to
    // this question is yes.
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("确定保存新添加的计次项目？")});
    // The 2 uses left plus the 3 recharged. The next check reads the same sum from the page's
    // view, which must have been refreshed.
    EXPECT_EQ(Cell(folder.db(), "select [剩余次数] from [会员信息] where [会员卡号]='8001'"), QStringLiteral("5"));
    EXPECT_EQ(list.value(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")), QStringLiteral("剩余次数")).toInt(), 5);
}

TEST_F(MemberWindows, AMemberIsChangedWithoutTouchingCardSchemeBalanceOrPasswordAndABadPhotoIsTold)
{
    MemberFields f;
    f.cardNumber = QStringLiteral("8001");
    f.name = QStringLiteral("张三");
    f.level = QStringLiteral("普通会员");
    f.scheme = QStringLiteral("不优惠");
    f.deposit = QStringLiteral("50");
    f.password = f.confirmation = QStringLiteral("4321");
    // An occupation left empty is shown as an empty field but stored as 未填; both sides are checked
    // below.
    f.occupation.clear();
    // The file exists but holds plain text, so saving the member works and only enlarging the
    // photo can fail.
    const QString notAPicture = folder.path() + QStringLiteral("/photo.jpg");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    f.photoPath = notAPicture;
    ASSERT_TRUE(SaveMember(folder.db(), f, MemberMode::Add));
    // Kept to compare after the change: the stored password must come out the same, character for
    // character.
    const QString hash = Cell(folder.db(), "select [会员密码] from [会员信息] where [会员卡号]='8001'");
    page().ReloadViews();
    View& list = DM().ADODS_hyxx;
    list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")));

    WhenOpen<ThyxxForm>([](ThyxxForm& form) {
        EXPECT_FALSE(FieldNamed(&form, "会员卡号：")->isEnabled());
        EXPECT_FALSE(FieldNamed(&form, "储值金额：")->isEnabled());
        EXPECT_FALSE(FindNamed<QComboBox>(&form, QStringLiteral("优惠方式："))->isEnabled());
        EXPECT_EQ(FieldNamed(&form, "单位职业：")->text(), QString());
        EXPECT_EQ(FieldNamed(&form, "储值金额：")->text(), QStringLiteral("50.00"));
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("pages"));
        // The counted services tab, used when adding a member, is hidden when one is modified.
        EXPECT_FALSE(pages->isTabVisible(3));
        // Called directly, this gives the single message expected below, and the form can still be
        // saved afterwards.
        form.EnlargePhoto();
        TypeInto(FieldNamed(&form, "会员姓名："), QStringLiteral("张三丰"));
        Shown(&form, "确定")->click();
        EXPECT_FALSE(form.isVisible());
    });
    PageButton("修改信息")->click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("会员照片不存在！")});
    // The name has changed, the balance is still 50, and the empty occupation was written back as
    // 未填 and not as an empty text.
    EXPECT_EQ(RowsText(folder.db(),
                  QStringLiteral("select [会员姓名],[卡内余额],[单位职业] from [会员信息] where [会员卡号]='8001'")),
        QStringLiteral("张三丰|50|未填"));
    EXPECT_EQ(Cell(folder.db(), "select [会员密码] from [会员信息] where [会员卡号]='8001'"), hash);
    EXPECT_EQ(TextOf(list.value(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")), QStringLiteral("会员姓名"))),
              QStringLiteral("张三丰"));
}

// The card field is disabled while a member is modified, yet a screen reader's
// interface can still set its text: the save keys on the member opened.
TEST_F(MemberWindows, AModificationSavesTheMemberOpenedWhateverTheFixedCardFieldWasGiven)
{
    // Both members get the same name, so the final rows tell which of the two was renamed.
    for (const char* card : {"8001", "8002"}) {
        MemberFields f;
        f.cardNumber = QString::fromUtf8(card);
        f.name = QStringLiteral("张三");
        f.level = QStringLiteral("普通会员");
        f.scheme = QStringLiteral("不优惠");
        ASSERT_TRUE(SaveMember(folder.db(), f, MemberMode::Add));
    }
    page().ReloadViews();
    View& list = DM().ADODS_hyxx;
    list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")));

    WhenOpen<ThyxxForm>([](ThyxxForm& form) {
        QLineEdit* card = FieldNamed(&form, "会员卡号：");
        ASSERT_FALSE(card->isEnabled());
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(card);
        ASSERT_NE(reader, nullptr);
        // 8002 is an existing member on purpose: a save that went by the field's text would rename
        // that row instead of 8001.
        reader->setText(QAccessible::Value, QStringLiteral("8002"));
        ASSERT_EQ(card->text(), QStringLiteral("8002"));
        TypeInto(FieldNamed(&form, "会员姓名："), QStringLiteral("张三丰"));
        Shown(&form, "确定")->click();
        EXPECT_FALSE(form.isVisible());
    });
    PageButton("修改信息")->click();
    EXPECT_EQ(prompter.texts(), QStringList());
    // Leaves out the walk-in card that the folder brings along. The new name must be on 8001, with
    // 8002 as it was.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [会员卡号],[会员姓名] from [会员信息] where [会员卡号]<>'0000' "
                                                   "order by [会员卡号]")),
              QStringLiteral("8001|张三丰\n8002|张三"));
}

TEST_F(MemberWindows, ChoosingALevelReplacesDiscountAndTypedPoints)
{
    folder.db().ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                             "[积分区间（上）],[积分区间（下）]) values('02','银卡',0.85,0.9,1000,5000)"));
    WhenOpen<ThyxxForm>([](ThyxxForm& form) {
        auto* levels = FindNamed<QComboBox>(&form, QStringLiteral("会员等级："));
        EXPECT_EQ(levels->findText(QStringLiteral("无卡客户")), -1);
        // Typed before the level is chosen, to show that the choice overwrites it: 77 becomes
        // 1000, the value of the level's 积分区间（上）.
        TypeInto(FieldNamed(&form, "会员积分："), QStringLiteral("77"));
        levels->setFocus();
        // A key press goes the operator's way, so the combo box emits activated, which
        // setCurrentIndex from code would not.
        QTest::keyClick(levels, Qt::Key_Down);
        EXPECT_EQ(levels->currentText(), QStringLiteral("银卡"));
        EXPECT_EQ(FieldNamed(&form, "会员折扣：")->text(), QStringLiteral("0.85"));
        EXPECT_EQ(FieldNamed(&form, "会员积分：")->text(), QStringLiteral("1000"));
    });
    PageButton("添加会员")->click();
}

// The page's card buttons reach their windows for the current member: the
// recharge, the card menu (button and the list's context menu) and the advanced query.
TEST_F(MemberWindows, ThePageButtonsOpenTheRechargeTheCardMenuAndTheAdvancedQuery)
{
    folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[当前状态]) "
                                             "values('8001','王五','不优惠','可用')"));
    page().ReloadViews();
    View& list = DM().ADODS_hyxx;
    list.setCurrentRow(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("8001")));

    QString rechargedCard;
    // Notes the card the window was opened for, then rejects the window so that nothing is
    // recharged.
    WhenOpen<ThyxfForm>([&rechargedCard](ThyxfForm& recharge) {
        rechargedCard = recharge.findChild<QLabel*>(QStringLiteral("cardNumber"))->text();
        recharge.reject();
    });
    PageButton("会员续费")->click();
    EXPECT_EQ(rechargedCard, QStringLiteral("8001"));

    QStringList entries;
    const auto readMenu = [&entries] {
        // An open menu holds up the click that opened it. The timer is therefore queued first and
        // fires from the event loop that runs while the menu is up.
        QTimer::singleShot(0, [&entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    entries << action->text();
                // Without this the menu would stay open and the click or signal that opened it
                // would not return.
                menu->close();
            }
        });
    };
    readMenu();
    PageButton("其它操作")->click();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("会员卡挂失"), QStringLiteral("取消挂失"), QStringLiteral("会员换卡"),
                                    QStringLiteral("会员卡转帐"), QStringLiteral("查看会员卡信息")}));
    entries.clear();
    readMenu();
    // Emitting the grid's signal stands in for a right click; the same number of entries as under
    // the button is expected.
    emit page().members()->grid()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(entries.size(), 5);

    bool queried = false;
    WhenOpen<TgjcxForm>([&queried](TgjcxForm& query) {
        queried = true;
        query.reject();
    });
    PageButton("高级查询")->click();
    EXPECT_TRUE(queried);
}
