/*
 * Works the points settings page with mouse and keys and compares the result with the two tables
 * it writes, the settings and the goods that earn special points. The fixture fills the database
 * first and then loads the start-up settings, because the page takes its goods tree from that
 * moment. A goods item is picked from the list or from the tree, becomes the page's candidate, and
 * is stored with the points typed when it is added. Messages go to the ScriptedPrompter, which
 * also supplies the answers to the delete question.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"

#include "app/TmainForm.h"
#include "points/PointsSettingsPage.h"
#include "ui/data_grid.h"
#include "ui/window_registry.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The main window made as at start-up, on a shop with two categories of goods,
// showing its points settings page.
class PointsPage : public ::testing::Test {
protected:
    // The order matters: settings, category and goods must be stored before LoadStartupSettings
    // reads them. Goods put in later do not reach the tree, as a test below shows.
    void SetUp() override
    {
        Database& db = folder.db();
        db.ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[消费积分]=12.5,[推荐奖励]=1,[推荐分数]=20,"
                                        "[累计积分]=300,[积分规则]=0,[余额累计]=1"));
        // The second of the two categories. 服务类 is not put in here, as the folder's database
        // already has it.
        db.ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','配件')"));
        AddGoods(QStringLiteral("S1"), QStringLiteral("精洗"), 30.5, QStringLiteral("服务类"));
        AddGoods(QStringLiteral("S2"), QStringLiteral("打蜡 全车"), 80, QStringLiteral("服务类"));
        // This name and the next hold a percent sign, a quote and an underscore, which the search
        // test looks for as plain characters.
        AddGoods(QStringLiteral("P1"), QStringLiteral("雨刷100%"), 25, QStringLiteral("配件"));
        AddGoods(QStringLiteral("P2"), QStringLiteral("O'Neil_蜡"), 9.9, QStringLiteral("配件"));
        main = &Window<TmainForm>();
        main->LoadStartupSettings();
        main->resize(1280, 800);
        main->showPage(7);
        ASSERT_TRUE(ShowActive(*main));
        // Gives null if page 7 is of another type, which the check after it turns into a failure
        // before a test uses the page.
        page = qobject_cast<PointsSettingsPage*>(main->page(7));
        ASSERT_NE(page, nullptr);
    }

    void AddGoods(const QString& code, const QString& name, double price, const QString& category)
    {
        // Values are bound as parameters, so the quote in O'Neil_蜡 needs no escaping.
        folder.db().ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价],[所属类别]) "
                                                 "values(:spbh,:spmc,:ysdj,:sslb)"),
                                  {{QStringLiteral("spbh"), code},
                                   {QStringLiteral("spmc"), name},
                                   {QStringLiteral("ysdj"), price},
                                   {QStringLiteral("sslb"), category}});
    }

    // A control of the page by its accessible name.
    template <class T> T* control(const QString& name)
    {
        // Both the widget type and the accessible name have to match; the first match is taken.
        for (T* widget : page->findChildren<T*>())
            if (widget->accessibleName() == name)
                return widget;
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    void click(const QString& caption) { QTest::mouseClick(control<QPushButton>(caption), Qt::LeftButton); }
    void retype(const QString& field, const QString& text)
    {
        // Types key by key after emptying the field, so the text takes the way of real input,
        // through a validator or input handling if there is one.
        QLineEdit* edit = control<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // As the window system delivers it: press, release, double click, release.
    static void doubleClick(QWidget* viewport, QPoint at)
    {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        // sendEvent delivers at once and does not take ownership, so an event on the stack will
        // do.
        QApplication::sendEvent(viewport, &event);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    DataGrid* grid(const char* name) { return page->findChild<DataGrid*>(QString::fromLatin1(name)); }
    // Clicks the middle of the cell in column 1. A single click picks the goods, a double click
    // also adds them.
    void clickRow(DataGrid* grid, int row, bool twice = false)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        if (twice)
            doubleClick(grid->viewport(), at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Not a plain getter: it brings the tree's tab to the front, since item rectangles are only of
    // use for clicking once the tree is shown.
    QTreeWidget* tree()
    {
        page->findChild<QTabWidget*>(QStringLiteral("goodsPages"))->setCurrentIndex(1);
        return page->findChild<QTreeWidget*>(QStringLiteral("TreeView2"));
    }
    // Searches all levels for the exact text. If nothing matches, value(0) gives a null pointer,
    // which one test relies on.
    QTreeWidgetItem* node(const QString& text) { return tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0); }
    // One text for each stored row, as code|name|points, in the order of [编号]; tests take the last
    // one as the row added last.
    QStringList specialGoods()
    {
        const RowSet rows = folder.db().QueryRows(
            QStringLiteral("select [商品编号],[商品名称],[所得积分] from [积分商品] order by [编号]"));
        QStringList list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list << QStringLiteral("%1|%2|%3").arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(),
                                                    rows.value(r, 2).toString());
        return list;
    }
    // The order of the columns is fixed here, and tests compare whole rows. Flags read as true or
    // false, the points rule as its index in the combo box.
    QString settingsRow()
    {
        const RowSet row = folder.db().QueryRows(QStringLiteral(
            "select [启用积分],[消费积分],[推荐奖励],[推荐分数],[累计积分],[积分规则],[余额累计] from [积分设置]"));
        QStringList cells;
        for (int c = 0; c < row.columnCount(); ++c)
            cells << row.value(0, c).toString();
        return cells.join(QLatin1Char('|'));
    }
    // Header and width of the columns in view, such as "单价 60", so one comparison covers which are
    // shown, their order and their size.
    QStringList visibleColumns(DataGrid* grid)
    {
        QStringList columns;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                columns << QStringLiteral("%1 %2").arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                               .arg(grid->columnWidth(c));
        return columns;
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    TmainForm* main = nullptr;
    PointsSettingsPage* page = nullptr;
};

TEST_F(PointsPage, StartUpFillsTheSettingsTheListsAndTheTree)
{
    // Saves a picture of the page in the build directory named by the environment, or in the
    // temporary directory if that is not set.
    main->grab().save(qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) +
                      QStringLiteral("/PointsSettingsPage.png"));
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("启用消费商品积分"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("每推荐一名会员一次性奖励"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("积分剩余金额累计到下次积分"))->isChecked());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("每消费"))->text(), QStringLiteral("12.5"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("会员消费商品累计"))->text(), QStringLiteral("300"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("分"))->text(), QStringLiteral("20"));
    QComboBox* rule = control<QComboBox>(QStringLiteral("储值卡积分规则："));
    ASSERT_EQ(rule->count(), 2);
    EXPECT_EQ(rule->itemText(0), QStringLiteral("储值时积分"));
    EXPECT_EQ(rule->itemText(1), QStringLiteral("消费时积分"));
    EXPECT_EQ(rule->currentIndex(), 0);
    // The number of points starts at 1, so goods can be added without typing one.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("积分数："))->text(), QStringLiteral("1"));
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("商品名称或编号："))->text().isEmpty());
    EXPECT_EQ(page->findChild<QTabWidget*>(QStringLiteral("goodsPages"))->currentIndex(), 0);

    EXPECT_EQ(visibleColumns(grid("DBGrid15")),
              (QStringList{QStringLiteral("商品编号 140"), QStringLiteral("商品名称 180"), QStringLiteral("所得积分 140")}));
    EXPECT_EQ(visibleColumns(grid("DBGrid14")),
              (QStringList{QStringLiteral("商品编号 60"), QStringLiteral("商品名称 120"), QStringLiteral("单价 60")}));
    // The four goods from SetUp; the folder brings none of its own.
    EXPECT_EQ(grid("DBGrid14")->model()->rowCount(), 4);

    QTreeWidget* goods = tree();
    ASSERT_EQ(goods->topLevelItemCount(), 1);
    QTreeWidgetItem* root = goods->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("全部商品"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("服务类"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("配件"));
    QStringList service;
    for (int i = 0; i < root->child(0)->childCount(); ++i)
        service << root->child(0)->child(i)->text(0);
    // A goods node reads code, colon, name, blank and price with two decimals. The name may hold
    // blanks itself, as S2 shows.
    EXPECT_EQ(service, (QStringList{QStringLiteral("S1:精洗 ￥30.50"), QStringLiteral("S2:打蜡 全车 ￥80.00")}));
    EXPECT_FALSE(root->child(1)->child(0)->icon(0).isNull());

    // Nothing is picked yet.
    click(QStringLiteral("增加"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("请选择积分商品！"));
    EXPECT_EQ(prompter.messages.last().icon, MessageIcon::Warning);
    EXPECT_TRUE(specialGoods().isEmpty());

}

TEST_F(PointsPage, SaveWritesWhatWasTypedAndRefusesABaseOfZero)
{
    control<QCheckBox>(QStringLiteral("每推荐一名会员一次性奖励"))->setChecked(false);
    control<QComboBox>(QStringLiteral("储值卡积分规则："))->setCurrentIndex(1);
    // Keys that make no number stay as typed, and the save refuses them.
    const QString before = settingsRow();
    retype(QStringLiteral("每消费"), QStringLiteral("8x.5"));
    retype(QStringLiteral("会员消费商品累计"), QStringLiteral("0"));
    // This field takes whole numbers, so 5.0 is refused, while 8.5 is accepted for 每消费.
    retype(QStringLiteral("分"), QStringLiteral("5.0"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("每消费"))->text(), QStringLiteral("8x.5"));
    click(QStringLiteral("保存"));
    // Two fields are wrong at this point, but one is reported at a time: 每消费 first, and 分 once
    // that has been put right.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("“8x.5”不是有效的数值！"));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(QStringLiteral("每消费")));
    retype(QStringLiteral("每消费"), QStringLiteral("8.5"));
    click(QStringLiteral("保存"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("“5.0”不是有效的数值！"));
    EXPECT_EQ(settingsRow(), before);
    retype(QStringLiteral("分"), QStringLiteral("50"));
    click(QStringLiteral("保存"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("信息保存成功！"));
    // Now all of it is written together: base 8.5, reward off, 50 points, 0 in place of the 300
    // from SetUp, and rule 1.
    EXPECT_EQ(settingsRow(), QStringLiteral("true|8.5|false|50|0|1|true"));

    retype(QStringLiteral("每消费"), QStringLiteral("0"));
    click(QStringLiteral("保存"));
    // 0 is a proper number, so it passes the number check and is refused by a rule of its own,
    // which holds while points are switched on.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("消费积分设置错误，请重新设置！"));
    EXPECT_EQ(prompter.messages.last().icon, MessageIcon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(QStringLiteral("每消费")));
    EXPECT_EQ(settingsRow(), QStringLiteral("true|8.5|false|50|0|1|true"));

    // A pasted text that is no number.
    retype(QStringLiteral("每消费"), QStringLiteral("10"));
    // setText puts the text in without key events, as a paste would. The exponent form is refused
    // although it could be read as a number.
    control<QLineEdit>(QStringLiteral("分"))->setText(QStringLiteral("1e5"));
    click(QStringLiteral("保存"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("“1e5”不是有效的数值！"));
    EXPECT_EQ(settingsRow(), QStringLiteral("true|8.5|false|50|0|1|true"));

    // Points off: a base of 0 is allowed, an empty reward field shows and stores 0.
    control<QCheckBox>(QStringLiteral("启用消费商品积分"))->setChecked(false);
    retype(QStringLiteral("每消费"), QStringLiteral("0"));
    control<QLineEdit>(QStringLiteral("分"))->clear();
    click(QStringLiteral("保存"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("信息保存成功！"));
    // The flag and the base are now false and 0. Reward points are 0 from the empty field, while
    // rule and carry-over keep what was saved before.
    EXPECT_EQ(settingsRow(), QStringLiteral("false|0|false|0|0|1|true"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("分"))->text(), QStringLiteral("0"));
}

TEST_F(PointsPage, GoodsPickedFromTheListAreAddedAndStayPicked)
{
    // The rows follow the order of SetUp, so row 1 is S2.
    clickRow(grid("DBGrid14"), 1);
    retype(QStringLiteral("积分数："), QStringLiteral("3"));
    click(QStringLiteral("增加"));
    // No new click on the list in between: the goods stay picked after being added. Adding them
    // twice is allowed and gives two rows.
    click(QStringLiteral("增加"));
    EXPECT_EQ(specialGoods(), (QStringList{QStringLiteral("S2|打蜡 全车|3"), QStringLiteral("S2|打蜡 全车|3")}));
    EXPECT_EQ(grid("DBGrid15")->model()->rowCount(), 2);

    // Two zeros, to show that the value counts and not the text "0".
    retype(QStringLiteral("积分数："), QStringLiteral("00"));
    click(QStringLiteral("增加"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("积分数不能为空或零！"));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(QStringLiteral("积分数：")));

    retype(QStringLiteral("积分数："), QStringLiteral("2"));
    // Picks and adds in one go. The double click contains a single click, yet one row is added:
    // three in all with the two above.
    clickRow(grid("DBGrid14"), 0, true);
    EXPECT_EQ(specialGoods().size(), 3);
    EXPECT_EQ(specialGoods().last(), QStringLiteral("S1|精洗|2"));
}

TEST_F(PointsPage, ReopeningTheListPicksNothingButSelectingARowDoes)
{
    // Reopening the views may set a current row in the grid, but that must not count as a choice
    // made by the operator.
    main->ReloadAllViews();
    EXPECT_TRUE(page->candidate().name.isEmpty());

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid("DBGrid14"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // Selects through the accessibility interface, without mouse or keys. Row 2 is P1, the third
    // of the goods from SetUp.
    list->tableInterface()->selectRow(2);
    // Lets events still waiting in the queue run before the candidate is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->candidate().code, QStringLiteral("P1"));
    EXPECT_EQ(page->candidate().name, QStringLiteral("雨刷100%"));
}

TEST_F(PointsPage, TreeGoodsNodesArePickedWithTheirWholeName)
{
    QTreeWidget* goods = tree();
    goods->expandAll(); // as the operator opens the categories
    // Used again for the double click at the end. 配件 stands below 服务类, so folding it in between
    // does not move S2.
    const QPoint goodsNode = goods->visualItemRect(node(QStringLiteral("S2:打蜡 全车 ￥80.00"))).center();
    QTest::mouseClick(goods->viewport(), Qt::LeftButton, {}, goodsNode);
    EXPECT_EQ(page->candidate().code, QStringLiteral("S2"));
    // The blank inside the name must not end it: only the code in front and the price behind are
    // cut off.
    EXPECT_EQ(page->candidate().name, QStringLiteral("打蜡 全车"));

    // Categories and the root are no goods: a double click adds nothing.
    doubleClick(goods->viewport(), goods->visualItemRect(node(QStringLiteral("配件"))).center());
    QTest::mouseClick(goods->viewport(), Qt::LeftButton, {}, goods->visualItemRect(goods->topLevelItem(0)).center());
    // Still the goods picked before: clicks on a category or the root neither replace nor clear
    // the candidate.
    EXPECT_EQ(page->candidate().code, QStringLiteral("S2"));
    EXPECT_TRUE(specialGoods().isEmpty());

    doubleClick(goods->viewport(), goodsNode);
    // The points field was not touched, so its starting value 1 is stored.
    EXPECT_EQ(specialGoods(), QStringList{QStringLiteral("S2|打蜡 全车|1")});
}

TEST_F(PointsPage, SearchMatchesQuotesAndWildcardsLiterally)
{
    struct Case {
        const char* text;
        int rows;
    };
    // The percent sign finds only P1, the underscore and the quote only P2. A small p finds P1 and
    // P2 by code, so case does not matter. Blanks alone count as no search text and list all four,
    // and the bracket is in no name or code.
    const Case cases[] = {{"%", 1}, {"_", 1}, {"'", 1}, {"p", 2}, {"s2", 1}, {"  ", 4}, {"[", 0}};
    for (const Case& c : cases) {
        retype(QStringLiteral("商品名称或编号："), QString::fromUtf8(c.text));
        click(QStringLiteral("查找"));
        EXPECT_EQ(grid("DBGrid14")->model()->rowCount(), c.rows) << c.text;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(PointsPage, DeleteAsksFirstAndEmptyListDoesNothing)
{
    // Nothing has been added yet, so not even the question may appear.
    click(QStringLiteral("删除"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    clickRow(grid("DBGrid14"), 0);
    click(QStringLiteral("增加"));
    // Used up in order: the first delete is declined and leaves the row, the second is confirmed
    // and removes it.
    prompter.answers = {false, true};
    click(QStringLiteral("删除"));
    EXPECT_EQ(specialGoods().size(), 1);
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您确定删除本记录吗？"));
    click(QStringLiteral("删除"));
    EXPECT_TRUE(specialGoods().isEmpty());
    // The grid must follow the table without the test reloading the views.
    EXPECT_EQ(grid("DBGrid15")->model()->rowCount(), 0);
}

TEST_F(PointsPage, GoodsAddedAfterStartUpReachTheListButNotTheTree)
{
    AddGoods(QStringLiteral("N1"), QStringLiteral("新品"), 1, QStringLiteral("服务类"));
    main->ReloadAllViews();
    // The four goods from SetUp and the new one.
    EXPECT_EQ(grid("DBGrid14")->model()->rowCount(), 5);
    // The tree was built by LoadStartupSettings; reloading the views does not build it again, so
    // the lookup finds no node.
    EXPECT_EQ(node(QStringLiteral("N1:新品 ￥1.00")), nullptr);
}

} // namespace

TEST_F(PointsPage, EverythingFitsACounterScreenOf1024By768)
{
    main->resize(1024, 768 - 48); // maximised under a task bar
    // Gives the event loop a moment to lay the page out at its new size before it is measured.
    QTest::qWait(20);
    main->grab().save(GalleryFile("PointsSettingsPage_1024x768"));
    DataGrid* chosen = grid("DBGrid15");
    EXPECT_FALSE(chosen->horizontalScrollBar()->isVisible()) << "所得积分 hides behind a scroll bar";
    // Turns the last position on the screen into the model's column number, which differ if
    // columns have been moved.
    const int lastColumn = chosen->horizontalHeader()->logicalIndex(chosen->model()->columnCount() - 1);
    // The right edge of the last column, its position plus its width, must lie within the
    // viewport, so a column cut off without a scroll bar fails too.
    EXPECT_LE(chosen->columnViewportPosition(lastColumn) + chosen->columnWidth(lastColumn),
              chosen->viewport()->width());
    QLineEdit* search = control<QLineEdit>(QStringLiteral("商品名称或编号："));
    EXPECT_GE(search->width(), 160) << "the search field is too narrow to read what was typed";
}
