/*
 * Runs the checkout page inside the real main window and checks what the operator sees, where the
 * focus goes and which signals the page emits. SetUp fills the database, shows page 0 and waits
 * until the window is active; most tests then load a member through the card box and read the
 * panel, the data module's views and signal spies. The bill and member windows are closed by a
 * polling timer, other dialogs by single-shot timers queued before the action that opens them.
 * Focus carries over from step to step, so the order of key presses matters.
 */
#include "checkout_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "members/ThyxxForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TzjhyxfForm.h"
#include "ui/TVelaPreview.h"
#include "ui/data_grid.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The checkout page as the operator meets it: the main window at a counter
// screen's size, page 0 shown, keys going to whatever has the focus.
class CheckoutPageTest : public ::testing::Test {
protected:
    // The rows are written before the window is shown. Card 1001 has two consumptions, one with a
    // single goods line and a newer one with two, so a test can tell from the row count which one
    // is selected.
    void SetUp() override
    {
        Database& db = folder.db();
        InsertRow(db, QStringLiteral("会员信息"),
                  {{QStringLiteral("会员卡号"), QStringLiteral("1001")},
                   {QStringLiteral("会员姓名"), QStringLiteral("王五")},
                   {QStringLiteral("会员卡等级"), QStringLiteral("普通会员")},
                   {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
                   {QStringLiteral("卡内余额"), 85.5},
                   {QStringLiteral("会员积分"), 30},
                   {QStringLiteral("当前状态"), QStringLiteral("可用")},
                   {QStringLiteral("车牌号码"), QStringLiteral("粤B·12345")},
                   {QStringLiteral("联系地址"), QStringLiteral("深圳市南山区科技园南区高新南七道数字技术园一栋三楼")},
                   {QStringLiteral("备注信息"), QStringLiteral("常洗")}});
        // These two plates differ only in their first character, so a search for the rest of the
        // plate finds both and makes the page offer a choice.
        AddPlateMember(db, QStringLiteral("1002"), QStringLiteral("京A88888"), QStringLiteral("赵六"));
        AddPlateMember(db, QStringLiteral("1003"), QStringLiteral("沪A88888"), QStringLiteral("钱七"));
        AddConsumption(db, QStringLiteral("20261219001"), QStringLiteral("1001"), QStringLiteral("2026-12-19 09:00:00"),
                       {{QStringLiteral("洗车"), 1, 30}});
        AddConsumption(db, QStringLiteral("20261220001"), QStringLiteral("1001"), QStringLiteral("2026-12-20 10:00:00"),
                       {{QStringLiteral("打蜡"), 2, 90}, {QStringLiteral("内饰清洗"), 1, 50}});
        InsertRow(db, QStringLiteral("挂帐单"), {{QStringLiteral("挂帐单号"), QStringLiteral("20261218001")},
                                                  {QStringLiteral("会员卡号"), QStringLiteral("1001")}});

        // The sales the page asks for open the bill window, "添加会员" the member
        // window; these tests look at the asking only. Each is closed once it
        // has the keyboard, as the operator would close it.
        QObject::connect(&closeBills, &QTimer::timeout, [] {
            // Windows are rejected only once active, so one that exists but has not been opened is
            // left alone. Polling is used because the tests do not know which key or menu item
            // will open which window.
            if (Window<TzjhyxfForm>().isActiveWindow())
                Window<TzjhyxfForm>().reject();
            if (Window<ThyxxForm>().isActiveWindow())
                Window<ThyxxForm>().reject();
        });
        closeBills.start(5);

        main.resize(1024, 768);
        main.show();
        main.showPage(0);
        // Key presses and focus checks depend on an active window; without this wait the first
        // test steps could run before the card box has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        page = qobject_cast<CheckoutPage*>(main.page(0));
        ASSERT_NE(page, nullptr) << "page 0 is the checkout page";
    }

    void loadByKeyboard(const QString& typed)
    {
        // Typing goes to the card box, so a test that moved the focus elsewhere must bring it back
        // first. A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_EQ(Focused(), page->cardBox());
        TypeInto(page->cardBox(), typed);
        PressKey(Qt::Key_Return);
    }
    // Each item of the consumption list's popup; the window it opens (the
    // receipt's preview, the return window, the refund method) is closed at once.
    void triggerEveryMenuItem()
    {
        // The timer is queued before trigger because a modal dialog keeps trigger from returning
        // until it is closed. For an item that opens no dialog the cast gives null and nothing is
        // rejected.
        for (QAction* action : page->consumptionMenu()->actions()) {
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            action->trigger();
        }
        // The window system gives the main window back its activation when the preview closes.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    QString text(const char* caption) const { return page->panelText(QString::fromUtf8(caption)); }

    // Members are built in this order and destroyed in reverse: the database folder and the
    // prompter exist before the main window is fetched, and the closing timer stops before either
    // of them goes.
    ProgramFolder folder;
    ScriptedPrompter prompter;
    TmainForm& main = Window<TmainForm>();
    CheckoutPage* page = nullptr;
    QTimer closeBills;
};

QString CellText(const View& view, int row, const char* column)
{
    return view.value(row, QString::fromUtf8(column)).toString();
}

} // namespace

TEST_F(CheckoutPageTest, ACardTypedWithEnterFillsThePanelAndTheListsAndEmptiesTheBox)
{
    TglossdeskDMForm& dm = folder.dm();
    // The spy is created before the load so that the single refresh, carrying the card number, is
    // counted. The spaces around the typed number must not prevent the match.
    QSignalSpy refreshed(page, &CheckoutPage::memberListsRefreshed);
    loadByKeyboard(QStringLiteral(" 1001 "));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(text("会员卡号："), QStringLiteral("1001"));
    EXPECT_EQ(text("车主姓名："), QStringLiteral("王五"));
    EXPECT_EQ(text("卡内余额："), QStringLiteral("85.5元"));
    EXPECT_EQ(text("会员积分："), QStringLiteral("30分"));
    EXPECT_EQ(page->member().cardNumber, QStringLiteral("1001"));
    EXPECT_TRUE(page->cardBox()->text().isEmpty());
    EXPECT_EQ(page->findChild<QPlainTextEdit*>(QStringLiteral("remark"))->toPlainText(), QStringLiteral("常洗"));
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_EQ(refreshed.first().first().toString(), QStringLiteral("1001"));

    // Newest first, its goods below; the goods follow the current row, by keyboard too.
    EXPECT_EQ(page->selectedConsumptionNumber(), QStringLiteral("20261220001"));
    // The newer consumption has two goods lines and the older one a single line, so the change
    // from 2 to 1 after the Down key shows that the goods list was read again for the new row.
    EXPECT_EQ(dm.ADOQ_xfspxx.rowCount(), 2);
    page->consumptions()->setFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(page->selectedConsumptionNumber(), QStringLiteral("20261219001"));
    ASSERT_EQ(dm.ADOQ_xfspxx.rowCount(), 1);
    EXPECT_EQ(CellText(dm.ADOQ_xfspxx, 0, "商品名称"), QStringLiteral("洗车"));
    EXPECT_EQ(page->selectedOnAccountBill(), QStringLiteral("20261218001"));

    // An unknown card: the warning; the panel keeps its member and lists.
    page->cardBox()->setFocus();
    loadByKeyboard(QStringLiteral("9999"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("会员卡号不存在！"));
    EXPECT_EQ(prompter.messages.last().icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(text("车主姓名："), QStringLiteral("王五"));
    EXPECT_EQ(dm.ADOQ_xfxx.rowCount(), 2);
    // Still one refresh in total: the unknown card did not touch the lists, which agrees with the
    // two consumptions that remain.
    EXPECT_EQ(refreshed.size(), 1);
}

TEST_F(CheckoutPageTest, APlateLoadsItsMemberAndSeveralPlatesAreOfferedToChooseFrom)
{
    // The stored plate is 粤B·12345. It is found without its first character and its dot and in
    // lower case. The next search does the reverse, typing a dot that the stored plates do not
    // have.
    loadByKeyboard(QStringLiteral("b12345"));
    EXPECT_EQ(text("会员卡号："), QStringLiteral("1001"));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_FALSE(page->memberQueryShown());

    loadByKeyboard(QStringLiteral("A·88888"));
    ASSERT_TRUE(page->memberQueryShown());
    const View& offered = *page->memberQueryGrid()->view();
    ASSERT_EQ(offered.rowCount(), 2);
    EXPECT_EQ(CellText(offered, 0, "会员卡号"), QStringLiteral("1002"));
    EXPECT_EQ(CellText(offered, 1, "会员卡号"), QStringLiteral("1003"));
    EXPECT_EQ(Focused(), page->memberQueryGrid());
    EXPECT_TRUE(page->cardBox()->text().isEmpty());
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(text("车主姓名："), QStringLiteral("钱七"));
    EXPECT_FALSE(page->memberQueryShown());
    // Choosing a member closes the query's view as well as hiding the list, and the focus returns
    // to the card box, ready for the next card.
    EXPECT_FALSE(folder.dm().ADODS_xfhy.isOpen());
    EXPECT_EQ(Focused(), page->cardBox());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(CheckoutPageTest, TheMemberBrowserFiltersAsTypedChoosesWithEnterAndLeavesWithEsc)
{
    View& members = folder.dm().ADODS_xfhy;
    PressKey(Qt::Key_F5);
    ASSERT_TRUE(page->memberQueryShown());
    EXPECT_EQ(Focused(), page->memberQueryFilter());
    // Four rows: the three members from SetUp and one more that the database already holds. Typing
    // "a8" leaves 1002 and 1003, whose plates contain "A8", so case is ignored.
    EXPECT_EQ(members.rowCount(), 4);
    QTest::keyClicks(page->memberQueryFilter(), QStringLiteral("a8"));
    EXPECT_EQ(members.rowCount(), 2);
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(page->memberQueryShown());
    EXPECT_FALSE(members.isOpen());
    EXPECT_TRUE(page->member().cardNumber.isEmpty());

    PressKey(Qt::Key_F5);
    // A filter left over from the previous visit would hide members, so reopening has to start
    // with an empty box and the full list. The filter also matches names, as the next step shows.
    EXPECT_TRUE(page->memberQueryFilter()->text().isEmpty());
    EXPECT_EQ(members.rowCount(), 4);
    TypeInto(page->memberQueryFilter(), QStringLiteral("赵六"));
    PressKey(Qt::Key_Return); // to the list
    PressKey(Qt::Key_Return); // chooses
    EXPECT_EQ(page->member().cardNumber, QStringLiteral("1002"));
    EXPECT_FALSE(page->memberQueryShown());
    EXPECT_FALSE(members.isOpen());
    // The card number box is left as it was.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Tab and Shift+Tab leave the member list (the arrows move inside it), Tab
// walks on round the page back to the card box, where digits typed land, and
// Esc brings the focus back to the card box from anywhere on the page.
TEST_F(CheckoutPageTest, TabLeavesTheListsAndEscBringsTheFocusBackToTheCardBox)
{
    PressKey(Qt::Key_F5);
    PressKey(Qt::Key_Return); // from the filter to the list
    DataGrid* list = page->memberQueryGrid();
    ASSERT_EQ(Focused(), list);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1) << "the arrows move inside the list";
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends it in that
    // form.
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(Focused(), list);
    list->setFocus();
    // The limit of 60 keeps the loop from running forever if the focus gets stuck; the later check
    // is the real requirement, at most 20 presses from the list to the card box.
    int presses = 0;
    for (; presses < 60 && Focused() != page->cardBox(); ++presses)
        PressKey(Qt::Key_Tab);
    ASSERT_EQ(Focused(), page->cardBox()) << "after " << presses << " Tabs";
    EXPECT_LE(presses, 20);
    QTest::keyClicks(Focused(), QStringLiteral("1001"));
    EXPECT_EQ(page->cardBox()->text(), QStringLiteral("1001"));

    // The digits typed above are still in the box, so Enter loads card 1001 and the two lists
    // tested next have rows.
    PressKey(Qt::Key_Return);
    for (DataGrid* tabList : {page->consumptions(), page->consumptionGoods()}) {
        tabList->setFocus();
        PressKey(Qt::Key_Tab);
        EXPECT_NE(Focused(), tabList) << tabList->accessibleName().toStdString();
        tabList->setFocus();
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(Focused(), page->cardBox()) << tabList->accessibleName().toStdString();
    }
    PressKey(Qt::Key_F5);
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(page->memberQueryShown());
    EXPECT_EQ(Focused(), page->cardBox());
}

TEST_F(CheckoutPageTest, TheButtonsKeysAndPopupAskForTheirSales)
{
    loadByKeyboard(QStringLiteral("1001"));
    // The spies are created after the member is loaded. They count requests, whatever window the
    // request then opens, and the expected numbers below add up over the whole test.
    QSignalSpy newBill(page, &CheckoutPage::newBillRequested);
    QSignalSpy counted(page, &CheckoutPage::countedConsumptionRequested);
    QSignalSpy addMember(page, &CheckoutPage::addMemberRequested);
    QSignalSpy change(page, &CheckoutPage::changeBillRequested);
    QSignalSpy remove(page, &CheckoutPage::deleteConsumptionRequested);
    QSignalSpy reprint(page, &CheckoutPage::reprintRequested);
    QSignalSpy returns(page, &CheckoutPage::returnRequested);
    QSignalSpy exchange(page, &CheckoutPage::exchangeRequested);
    QSignalSpy retrieve(page, &CheckoutPage::retrieveOnAccountRequested);
    QSignalSpy deleteBill(page, &CheckoutPage::deleteOnAccountRequested);

    PressKey(Qt::Key_F2);
    PressKey(Qt::Key_F3);
    PressKey(Qt::Key_F6);
    Click(page, "增加消费");
    EXPECT_EQ(newBill.size(), 2);
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(addMember.size(), 1);
    // The keys belong to the page: on another page they do nothing.
    main.showPage(1);
    // The key is sent to the main window itself, with page 1 in front; the count staying at 2
    // shows that the shortcut does not act from a hidden page.
    QTest::keyClick(&main, Qt::Key_F2);
    EXPECT_EQ(newBill.size(), 2);
    main.showPage(0);
    EXPECT_EQ(Focused(), page->cardBox());

    // The popup of the consumption list, by the menu key, item by item.
    page->consumptions()->setFocus();
    QStringList items;
    for (QAction* action : page->consumptionMenu()->actions())
        if (!action->isSeparator())
            items << action->text();
    EXPECT_EQ(items.join(u',').toStdString(), "删除当前消费,增加消费,计次消费,修改消费,会员退货,打印小票,兑换商品");
    // The menu key as the window system delivers it, a context menu event for the focus; and Shift+F10.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint());
    QApplication::sendEvent(Focused(), &menuKey);
    EXPECT_TRUE(page->consumptionMenu()->isVisible());
    page->consumptionMenu()->hide();
    QTest::keyClick(Focused(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(page->consumptionMenu()->isVisible());
    page->consumptionMenu()->hide();
    triggerEveryMenuItem();
    // The popup adds one new bill to the two from F2 and the button, and one counted consumption
    // to the one from F3.
    EXPECT_EQ(newBill.size(), 3);
    EXPECT_EQ(counted.size(), 2);
    EXPECT_EQ(returns.size(), 1);
    EXPECT_EQ(exchange.size(), 1);
    // The delete item comes first in the popup, yet change and reprint still carry the same
    // number, so the consumption is still the current row when their turn comes.
    for (QSignalSpy* withNumber : {&change, &remove, &reprint}) {
        ASSERT_EQ(withNumber->size(), 1);
        EXPECT_EQ(withNumber->first().first().toString(), QStringLiteral("20261220001"));
    }
    // A double click on a consumption opens it for a change.
    emit page->consumptions()->cellDoubleClicked(0, 0);
    EXPECT_EQ(change.size(), 2);

    page->tabs()->setCurrentIndex(3);
    Click(page, "取单");
    Click(page, "删除");
    ASSERT_EQ(retrieve.size(), 1);
    EXPECT_EQ(retrieve.first().first().toString(), QStringLiteral("20261218001"));
    ASSERT_EQ(deleteBill.size(), 1);
    EXPECT_EQ(deleteBill.first().first().toString(), QStringLiteral("20261218001"));

    // Without a member the lists are empty: the items that need a row ask for nothing.
    PressKey(Qt::Key_F8);
    ASSERT_FALSE(page->member().chosen());
    triggerEveryMenuItem();
    Click(page, "取单");
    EXPECT_EQ(change.size(), 2);
    EXPECT_EQ(reprint.size(), 1);
    EXPECT_EQ(retrieve.size(), 1);
    // Adding a bill needs no row, so its count rises from 3 to 4 while change, reprint and
    // retrieve keep their earlier values.
    EXPECT_EQ(newBill.size(), 4);
}

// The page's keys are in view under its lists, as the bill window shows its own, and in the buttons' tips.
TEST_F(CheckoutPageTest, TheLegendShowsEveryKeyOfThePage)
{
    auto* legend = page->findChild<QLabel*>(QStringLiteral("keys"));
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->text().toStdString(), "F2 增加消费  F3 计次消费  F4 散客消费  F5 浏览会员  F6 添加会员  "
                                            "F8 清除信息  Ctrl+1–5 切换标签页  Ctrl+S 保存备注");
    EXPECT_GE(legend->width(), legend->sizeHint().width()) << "the legend is whole at 1024×768";
    EXPECT_EQ(ButtonNamed(page, "浏览会员")->toolTip(), QStringLiteral("浏览会员（F5）"));
    main.grab().save(GalleryFile("CheckoutPage_keys"));
}

TEST_F(CheckoutPageTest, ClearingEmptiesPanelAndListsAndTheRemarkThenNeedsAMember)
{
    loadByKeyboard(QStringLiteral("1001"));
    // Created after the load, so the one refresh expected below is the one from clearing, and its
    // card number is empty.
    QSignalSpy refreshed(page, &CheckoutPage::memberListsRefreshed);
    Click(page, "清除信息");
    EXPECT_TRUE(text("会员卡号：").isEmpty());
    EXPECT_TRUE(text("卡内余额：").isEmpty());
    EXPECT_FALSE(page->member().chosen());
    TglossdeskDMForm& dm = folder.dm();
    // The views must be open with no rows, not closed: clearing runs the lists for no member
    // instead of shutting them down.
    for (View* list : {&dm.ADOQ_xfxx, &dm.ADOQ_xfspxx, &dm.ADOQ_gzd, &dm.ADOQ_jfhsp}) {
        EXPECT_TRUE(list->isOpen());
        EXPECT_EQ(list->rowCount(), 0);
    }
    ASSERT_EQ(refreshed.size(), 1);
    EXPECT_TRUE(refreshed.first().first().toString().isEmpty());
    EXPECT_EQ(Focused(), page->cardBox());

    Click(page, "保存备注");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("不能保存，请首先选择会员！"));

    // 散客消费 and a remark saved for it, by keyboard.
    PressKey(Qt::Key_F4);
    EXPECT_EQ(text("车主姓名："), QStringLiteral("无卡客户"));
    EXPECT_EQ(text("会员级别："), QStringLiteral("无卡客户"));
    EXPECT_EQ(text("车牌号码："), QStringLiteral("无"));
    QPlainTextEdit* remark = page->findChild<QPlainTextEdit*>(QStringLiteral("remark"));
    // Ctrl+5 shows the remark tab and puts the focus in its text box, which the typing below
    // relies on.
    QTest::keyClick(page, Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(Focused(), remark);
    QTest::keyClicks(remark, QStringLiteral(" walk-in "));
    PressKey(Qt::Key_S); // plain S is typed, Ctrl+S saves
    QTest::keyClick(remark, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("备注信息保存成功！"));
    // The box held " walk-in s": the leading space is dropped on saving, the inner one is kept.
    // The walk-in customer is the member row with card 0000, so the remark is stored there.
    EXPECT_EQ(folder.db().QueryRows(QStringLiteral("select [备注信息] from [会员信息] where [会员卡号]='0000'")).value(0, 0).toString(),
              QStringLiteral("walk-in s"));
}

TEST_F(CheckoutPageTest, AfterABookingThePanelShowsTheWrittenStateAndTheNewConsumption)
{
    loadByKeyboard(QStringLiteral("1001"));
    AddConsumption(folder.db(), QStringLiteral("20261220002"), QStringLiteral("1001"),
                   QStringLiteral("2026-12-20 11:00:00"), {{QStringLiteral("抛光"), 1, 200}});
    folder.db().ExecStatement(QStringLiteral("delete from [挂帐单]"));
    // The test plays the part of the booking: 85.5 - 200 = -114.5. The member's database row is
    // left at 85.5, so the panel can show the new balance only by taking it from member(), while
    // the lists have to be read again from the database.
    page->member().balance = Money::fromText(QStringLiteral("-114.5"));
    page->member().points = 50;
    page->showMemberAfterBooking(QStringLiteral("20261220002"));
    EXPECT_EQ(text("卡内余额："), QStringLiteral("-114.5元"));
    EXPECT_EQ(text("会员积分："), QStringLiteral("50分"));
    EXPECT_EQ(page->selectedConsumptionNumber(), QStringLiteral("20261220002"));
    EXPECT_EQ(folder.dm().ADOQ_xfxx.rowCount(), 3);
    ASSERT_EQ(folder.dm().ADOQ_xfspxx.rowCount(), 1);
    EXPECT_EQ(CellText(folder.dm().ADOQ_xfspxx, 0, "商品名称"), QStringLiteral("抛光"));
    // The on-account bill was deleted directly in the database, so an empty selection proves that
    // this list was refreshed too.
    EXPECT_TRUE(page->selectedOnAccountBill().isEmpty());
}

TEST_F(CheckoutPageTest, ThePhotoShowsWhenItsFileExistsAndThePlaceholderOtherwise)
{
    const QString photo = folder.path() + QStringLiteral("/photo.png");
    QImage picture(40, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(photo));
    folder.db().ExecStatement(QStringLiteral("update [会员信息] set [会员照片]=:zp where [会员卡号]='1001'"),
                              {{QStringLiteral("zp"), photo}});
    // A path that is set but leads to no file must end in the placeholder, the same as no path at
    // all.
    folder.db().ExecStatement(QStringLiteral("update [会员信息] set [会员照片]='/no/such/file.png' where [会员卡号]='1002'"));
    QLabel* box = FindNamed<QLabel>(page, QStringLiteral("会员照片"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("（会员照片）"));
    loadByKeyboard(QStringLiteral("1001"));
    EXPECT_FALSE(box->pixmap().isNull());
    EXPECT_EQ(page->member().photoPath, photo);
    loadByKeyboard(QStringLiteral("9999")); // not found: the photo goes, the rest stays
    EXPECT_TRUE(box->pixmap().isNull());
    EXPECT_EQ(box->text(), QStringLiteral("（会员照片）"));
    loadByKeyboard(QStringLiteral("1002"));
    EXPECT_TRUE(box->pixmap().isNull());
    // The unknown card gives the only message; a photo file that cannot be found is passed over
    // silently.
    EXPECT_EQ(prompter.texts().join(u','), QStringLiteral("会员卡号不存在！"));
}

TEST_F(CheckoutPageTest, PrintingAReceiptFromThePopupPreviewsTheSelectedConsumption)
{
    loadByKeyboard(QStringLiteral("1001"));
    ReportDocument shown;
    // Queued before the trigger, because the preview has to be read and closed while the print
    // item is still being handled. The document is copied out first, so the checks below do not
    // depend on the preview after it is rejected.
    QTimer::singleShot(0, [&shown] {
        TVelaPreview& preview = Window<TVelaPreview>();
        shown = preview.document();
        preview.reject();
    });
    for (QAction* action : page->consumptionMenu()->actions())
        if (action->text() == QStringLiteral("打印小票"))
            action->trigger();
    EXPECT_EQ(shown.name, QStringLiteral("TxfdreportForm"));
    // Two rows for the two goods lines of the newest consumption, which is the current one after
    // loading.
    ASSERT_EQ(shown.rows.size(), 2);
    EXPECT_EQ(shown.rows.first().first(), QStringLiteral("打蜡"));
    EXPECT_DOUBLE_EQ(shown.paper.sizeMm.height(), 76);
}

// A usual address shows whole in the panel at a counter screen's size; a
// longer one shows what fits and the whole in its tip.
TEST_F(CheckoutPageTest, TheAddressShowsWholeAtACounterScreensSize)
{
    const QString usual = QStringLiteral("深圳市南山区科技园南区高新南七道18号");
    InsertRow(folder.db(), QStringLiteral("会员信息"),
              {{QStringLiteral("会员卡号"), QStringLiteral("1004")},
               {QStringLiteral("会员姓名"), QStringLiteral("孙八")},
               {QStringLiteral("当前状态"), QStringLiteral("可用")},
               {QStringLiteral("联系地址"), usual}});
    loadByKeyboard(QStringLiteral("1004"));
    auto* address = page->findChild<QLabel*>(QStringLiteral("address"));
    ASSERT_NE(address, nullptr);
    ASSERT_EQ(address->text(), usual);
    QTRY_VERIFY(address->isVisible());
    // The text's width in the label's own font is compared with the space inside its margins, so a
    // cut address is caught even though text() would still return it whole.
    EXPECT_LE(address->fontMetrics().horizontalAdvance(usual), address->contentsRect().width())
        << "the address is cut at " << address->contentsRect().width() << " px";
    loadByKeyboard(QStringLiteral("1001"));
    EXPECT_EQ(address->toolTip(), QStringLiteral("深圳市南山区科技园南区高新南七道数字技术园一栋三楼"));
}

// The page as the operator sees it, with a member loaded, at a counter
// screen's size and at full size, for the gallery.
TEST_F(CheckoutPageTest, RendersWithAMemberAtBothScreenSizes)
{
    loadByKeyboard(QStringLiteral("1001"));
    // The images are for looking at and are not compared with anything; the checks in this test
    // are the width comparisons, made at the smaller size where space is tightest.
    main.grab().save(GalleryFile("CheckoutPage_1024x768"));
    // Every caption of the panel is shown whole.
    for (QLabel* caption : page->findChildren<QLabel*>())
        if (caption->text().endsWith(u'：') && caption->isVisible())
            EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
    // A button narrower than its size hint would have its text cut. Hidden buttons are skipped
    // because their layout may not have been worked out yet.
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisible())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    page->tabs()->setCurrentIndex(3);
    main.grab().save(GalleryFile("CheckoutPage_onaccount_1024x768"));
    page->tabs()->setCurrentIndex(4);
    main.grab().save(GalleryFile("CheckoutPage_remark_1024x768"));
    page->tabs()->setCurrentIndex(0);
    main.resize(1920, 1040);
    // Pending events are processed so that the layout has adapted to the new size before the
    // picture is taken; the same holds for the resize below.
    QApplication::processEvents();
    main.grab().save(GalleryFile("CheckoutPage_1920x1040"));
    PressKey(Qt::Key_F5);
    main.resize(1024, 768);
    QApplication::processEvents();
    main.grab().save(GalleryFile("CheckoutPage_browse_1024x768"));
}
