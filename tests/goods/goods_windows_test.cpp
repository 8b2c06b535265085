/*
 * Works the goods page as an operator would, with its categories, gifts, goods and stock dialogs,
 * and compares the result in the grids, the messages and the database. Nearly every test follows
 * one path: register a callback with WhenOpen, click the page button that opens the dialog, let
 * the callback fill in and confirm it, then query the tables. The callback must be registered
 * before the click. Rows written by SQL bypass the open views, so a test that changes goods this
 * way calls Reopen() before the page has to show or use them.
 */
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "goods/GoodsPage.h"
#include "goods/TspjthForm.h"
#include "goods/TsplbForm.h"
#include "goods/TspszForm.h"
#include "points/TdhspForm.h"
#include "store/typed_numbers.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lists the titles of the columns that are not hidden, in model order; a column moved on screen
// would keep its place here.
QStringList ShownColumns(DataGrid* grid)
{
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    return shown;
}

QString Cell(Database& db, const char* sql)
{
    const RowSet rows = db.QueryRows(QString::fromUtf8(sql));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.value(0, 0).toString();
}

class GoodsWindows : public ::testing::Test {
protected:
    // The main window shown on the goods page, as the operator sees it.
    void SetUp() override
    {
        CreateAllWindows();
        TmainForm& main = Window<TmainForm>();
        main.resize(1280, 800);
        main.showPage(5);
        // The window must be active, since the tests read QApplication::focusWidget(). A failed
        // ASSERT in SetUp makes the test body be skipped.
        ASSERT_TRUE(ShowActive(main));
    }

    // The cast is unchecked: page 5 has to be the goods page, the same number that SetUp shows.
    GoodsPage& page() { return *static_cast<GoodsPage*>(Window<TmainForm>().page(5)); }
    // Adds a goods item through the goods window.
    void AddGoods(const char* category, const char* name, const char* quantity)
    {
        WhenOpen<TspszForm>([=](TspszForm& form) {
            auto* categories = FindNamed<QComboBox>(&form, QStringLiteral("所属类别："));
            // An unknown category makes findText() return -1, which leaves nothing selected, so
            // the category must exist before AddGoods is called.
            categories->setCurrentIndex(categories->findText(QString::fromUtf8(category)));
            // Chinese text is set directly, because simulated key clicks type Latin keys only; the
            // quantity can go through Type.
            FieldNamed(&form, "商品名称：")->setText(QString::fromUtf8(name));
            Type(&form, "商品数量：", quantity);
            // The helper does not check whether the save was accepted; tests that depend on it
            // look at the messages or the tables afterwards.
            Click(&form, "确定");
        });
        Click(page().goods(), "添加商品");
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(GoodsWindows, EveryGridShowsItsColumns)
{
    EXPECT_EQ(ShownColumns(page().categories()->grid()), (QStringList{QStringLiteral("类别编号"), QStringLiteral("类别名称")}));
    DataGrid* gifts = page().findChild<DataGrid*>(QStringLiteral("DBGrid12"));
    ASSERT_TRUE(gifts);
    EXPECT_EQ(ShownColumns(gifts).join(u','), QStringLiteral("商品编号,商品名称,库存数量,兑换积分"));
    QList<int> widths;
    // Reads columns 1 to 4 and leaves out column 0, giving one width for each of the four titles
    // shown.
    for (int c = 1; c < 5; ++c)
        widths << gifts->columnWidth(c);
    EXPECT_EQ(widths, (QList<int>{100, 130, 100, 100}));
    EXPECT_EQ(ShownColumns(page().goods()->grid()).join(u','),
              QStringLiteral("商品编号,商品名称,商品条码,规格型号,预售单价,进货单价,单位,数量,提成比例/金额,所属类别"));
    auto* filter = FindNamed<QComboBox>(&page(), QStringLiteral("按类别过滤："));
    ASSERT_TRUE(filter);
    // A new database holds the service category alone, so the filter has two entries: all
    // categories, and that one.
    EXPECT_EQ(filter->count(), 2);
    EXPECT_EQ(filter->itemText(0), QStringLiteral("所有类别"));
    EXPECT_EQ(filter->itemText(1), QStringLiteral("服务类"));
}

TEST_F(GoodsWindows, TheServiceCategoryCannotBeModifiedDeletedOrBookedInStock)
{
    // The service category is the only row, hence the current one, and both buttons act on it
    // without a selection.
    Click(page().categories(), "修改类别");
    Click(page().categories(), "删除类别");
    // Adding a service item is allowed and gives no message, so the three messages expected below
    // come from modify, delete and stock booking, in that order.
    AddGoods("服务类", "精洗", "5");
    Click(page().goods(), "商品进退货");
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("[服务类]是系统保留类别，不能被修改！"),
                                             QStringLiteral("[服务类]是系统保留类别，不能被删除！"),
                                             QStringLiteral("服务类商品不能进退货！")}));
    for (const auto& message : prompter.messages)
        EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_FALSE(Window<TsplbForm>().isVisible());
    EXPECT_EQ(Cell(folder.db(), "select count(*) from [商品类别]"), QStringLiteral("1"));
    // The item was added with quantity 5, yet no stock entry exists: a service item gets no
    // opening entry, unlike the drink in the tests below.
    EXPECT_EQ(Cell(folder.db(), "select count(*) from [商品进退单]"), QStringLiteral("0"));
}

TEST_F(GoodsWindows, ACategoryIsAddedAndRenamed)
{
    WhenOpen<TsplbForm>([](TsplbForm& form) {
        // Confirms with the name still empty. The refusal leaves the form open, and the same
        // callback goes on to fill it in.
        Click(&form, "确定");
        EXPECT_TRUE(form.isVisible()) << "a refused save keeps the window open";
        Type(&form, "类别编号：", "02");
        FieldNamed(&form, "类别名称：")->setText(QStringLiteral("饮料类"));
        Click(&form, "确定");
    });
    Click(page().categories(), "添加类别");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("类别名称不能为空！")});
    EXPECT_EQ(Cell(folder.db(), "select [类别编号] from [商品类别] where [类别名称]='饮料类'"), QStringLiteral("02"));

    View& categories = DM().ADODS_splb;
    // Modifying acts on the current row, so the new category is made current before the double
    // click.
    categories.setCurrentRow(categories.findRow(QStringLiteral("类别名称"), QStringLiteral("饮料类")));
    WhenOpen<TsplbForm>([](TsplbForm& form) {
        EXPECT_EQ(FieldNamed(&form, "类别名称：")->text(), QStringLiteral("饮料类"));
        FieldNamed(&form, "类别名称：")->setText(QStringLiteral("饮品"));
        Click(&form, "确定");
    });
    // Reports a double click on that row straight to the grid, without mouse events; it opens the
    // same form as the modify button, filled with the stored name.
    page().categories()->grid()->cellDoubleClicked(categories.currentRow(), 1);
    // Looks the row up by its code, since the name is what has just changed.
    EXPECT_EQ(Cell(folder.db(), "select [类别名称] from [商品类别] where [类别编号]='02'"), QStringLiteral("饮品"));
}

TEST_F(GoodsWindows, GoodsAreAddedWithTheProposedCodeAndChanged)
{
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    WhenOpen<TspszForm>([](TspszForm& form) {
        // What a new item starts with when no goods exist: the first code, a quantity of one and
        // the service category.
        EXPECT_EQ(FieldNamed(&form, "商品编号：")->text(), QStringLiteral("0001"));
        EXPECT_EQ(FieldNamed(&form, "商品数量：")->text(), QStringLiteral("1.00"));
        EXPECT_EQ(FindNamed<QComboBox>(&form, QStringLiteral("所属类别："))->currentText(), QStringLiteral("服务类"));
        FieldNamed(&form, "商品名称：")->setText(QStringLiteral("精洗"));
        Type(&form, "预售单价：", "30");
        FindNamed<QRadioButton>(&form, QStringLiteral("提成按金额"))->click();
        // Choosing commission by amount renames the field, so it is found under the new caption
        // from here on; the old caption no longer fits.
        EXPECT_TRUE(FieldNamed(&form, "提成金额："));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("commissionUnit"))->text(), QStringLiteral("元"));
        Type(&form, "提成金额：", "5");
        Click(&form, "确定");
    });
    Click(page().goods(), "添加商品");
    AddGoods("饮料类", "矿泉水", "24");
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(
        RowsText(folder.db(),
            QStringLiteral("select [提成类别],[提成比例/金额],[预售单价] from [商品信息] where [商品编号]='0001'")),
        QStringLiteral("2|5|30"));
    EXPECT_EQ(
        RowsText(folder.db(), QStringLiteral("select [商品编号],[数量] from [商品进退单]")), QStringLiteral("0002|24"));

    // The current item is the new one; its code and stock cannot be changed.
    WhenOpen<TspszForm>([](TspszForm& form) {
        EXPECT_FALSE(FieldNamed(&form, "商品编号：")->isEnabled());
        EXPECT_FALSE(FieldNamed(&form, "商品数量：")->isEnabled());
        EXPECT_EQ(FieldNamed(&form, "商品数量：")->text(), QStringLiteral("24.00"));
        // The item added before this one used an amount, so the form must not carry that choice
        // over to the next item.
        EXPECT_TRUE(FindNamed<QRadioButton>(&form, QStringLiteral("提成按比例"))->isChecked());
        FieldNamed(&form, "商品名称：")->setText(QStringLiteral("农夫山泉"));
        Click(&form, "确定");
    });
    Click(page().goods(), "修改商品");
    // The new name is saved, and the quantity is still 24 although its disabled field showed
    // "24.00".
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [商品名称],[数量] from [商品信息] where [商品编号]='0002'")),
        QStringLiteral("农夫山泉|24"));
}

TEST_F(GoodsWindows, ANumberThatIsNoneOrBeyondMoneyIsRefusedAndNothingIsWritten)
{
    // The first text is no number at all; the second is well formed but larger than a price can
    // be.
    const std::pair<const char*, const char*> cases[] = {{"商品数量：", "1.2.3"}, {"预售单价：", "10000000000000000"}};
    for (auto [label, text] : cases) {
        WhenOpen<TspszForm>([this, label, text](TspszForm& form) {
            FieldNamed(&form, "商品名称：")->setText(QStringLiteral("车蜡"));
            Type(&form, label, text);
            Click(&form, "确定");
            // The message quotes the text as it was typed, and the focus returns to the field that
            // has to be corrected. Both are checked inside the callback, while the form is still
            // open.
            EXPECT_EQ(prompter.lastText(), NotANumberMessage(QString::fromUtf8(text)));
            EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, label));
        });
        Click(page().goods(), "添加商品");
    }
    // Counted after both cases, so neither refusal left a partial row behind.
    EXPECT_EQ(Cell(folder.db(), "select count(*) from [商品信息]"), QStringLiteral("0"));
}

TEST_F(GoodsWindows, StockIsBookedInAndReturned)
{
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    // The opening quantity of 3 is itself the first entry of the stock table.
    AddGoods("饮料类", "矿泉水", "3");
    WhenOpen<TspjthForm>([](TspjthForm& form) {
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("stock"))->text(), QStringLiteral("3"));
        Type(&form, "进货数量：", "10");
        Click(&form, "确定");
    });
    Click(page().goods(), "商品进退货");
    WhenOpen<TspjthForm>([](TspjthForm& form) {
        EXPECT_EQ(FieldNamed(&form, "进货数量：")->text(), QString()) << "the opener empties the quantity";
        FindNamed<QRadioButton>(&form, QStringLiteral("商品退货"))->click();
        // The choice above turns the caption from purchase to return quantity, so the field must
        // be looked up by its new name.
        Type(&form, "退货数量：", "15");
        Click(&form, "确定");
    });
    Click(page().goods(), "商品进退货");
    // One entry for each booking, in the order of insertion, with the return stored as a negative
    // quantity.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [数量] from [商品进退单] order by rowid")),
        QStringLiteral("3\n10\n-15"));
    // 3 + 10 - 15 = -2: a return larger than the stock is accepted, and the stock goes below zero.
    EXPECT_EQ(Cell(folder.db(), "select [数量] from [商品信息]"), QStringLiteral("-2"));
    // The view behind the page must show the new stock too, without a reload by the test.
    EXPECT_EQ(DM().ADODS_spxx.currentValue(QStringLiteral("数量")).toDouble(), -2.0);
}

TEST_F(GoodsWindows, AGiftIsAddedAndChanged)
{
    WhenOpen<TdhspForm>([this](TdhspForm& form) {
        Type(&form, "商品编号：", "L01");
        FieldNamed(&form, "商品名称：")->setText(QStringLiteral("车用香水"));
        Type(&form, "库存数量：", "5x");
        EXPECT_EQ(FieldNamed(&form, "库存数量：")->text(), QStringLiteral("5x")) << "kept as typed";
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("“5x”不是有效的数值！"));
        EXPECT_TRUE(form.isVisible());
        // Typing replaces the refused text instead of adding to it, as the stored 5 shows below.
        Type(&form, "库存数量：", "5");
        Click(&form, "确定");
    });
    Click(page().gifts(), "添加商品");
    // Points left untouched are stored as 0. Joining with || gives NULL if any part is NULL, so
    // this text also proves that all three values are present.
    EXPECT_EQ(Cell(folder.db(), "select [商品编号]||' '||[库存数量]||' '||[兑换积分] from [兑换商品]"), QStringLiteral("L01 5 0"));
    WhenOpen<TdhspForm>([](TdhspForm& form) {
        EXPECT_FALSE(FieldNamed(&form, "商品编号：")->isEnabled());
        Type(&form, "兑换积分：", "300");
        Click(&form, "确定");
    });
    page().findChild<QPushButton*>(QStringLiteral("BitBtn43"))->click();
    EXPECT_EQ(Cell(folder.db(), "select [商品编号]||' '||[库存数量]||' '||[兑换积分] from [兑换商品]"), QStringLiteral("L01 5 300"));
    // The refusal is scripted before the click, because the question is asked during it; the gift
    // must then still be there.
    prompter.answers = {false};
    page().findChild<QPushButton*>(QStringLiteral("BitBtn44"))->click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您确定删除本记录吗？"));
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(Cell(folder.db(), "select count(*) from [兑换商品]"), QStringLiteral("1"));
}

TEST_F(GoodsWindows, TypingIntoTheNameFilterNarrowsTheGoodsList)
{
    AddGoods("服务类", "精洗", "0");
    AddGoods("服务类", "普洗", "0");
    AddGoods("服务类", "打蜡", "0");
    QLineEdit* name = FieldNamed(&page(), "商品名称：");
    // "%" is the wildcard of SQL LIKE. Taken as one it would match all three items, so an empty
    // list shows that it is searched for literally.
    QTest::keyClicks(name, QStringLiteral("%"));
    EXPECT_EQ(page().goods()->grid()->model()->rowCount(), 0);
    name->setText(QStringLiteral("洗"));
    // setText() replaced the "%", and 洗 occurs in 精洗 and 普洗 but not in 打蜡.
    EXPECT_EQ(page().goods()->grid()->model()->rowCount(), 2);
    // Loading the startup settings also clears the filter, so all three items return.
    Window<TmainForm>().LoadStartupSettings();
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(page().goods()->grid()->model()->rowCount(), 3);
}

TEST_F(GoodsWindows, EnterMovesTheFocusAndTheHelpTextFolds)
{
    WhenOpen<TspszForm>([](TspszForm& form) {
        QLineEdit* name = FieldNamed(&form, "商品名称：");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, "商品条码：")) << QApplication::focusWidget()->objectName().toStdString();
        auto* help = form.findChild<QLabel*>(QStringLiteral("lowestDiscountHelp"));
        // Measured before the text unfolds; the form has to ask for more height once the text is
        // shown.
        const int height = form.sizeHint().height();
        Click(&form, "说明");
        EXPECT_TRUE(help->isVisibleTo(&form));
        EXPECT_GT(form.sizeHint().height(), height);
        // The same button now carries another caption, so it has to be found as 隐藏.
        Click(&form, "隐藏");
        EXPECT_FALSE(help->isVisibleTo(&form));
        Click(&form, "取消");
    });
    Click(page().goods(), "添加商品");
}

TEST_F(GoodsWindows, AnItemWhoseCategoryIsGoneNeedsANewCategory)
{
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    AddGoods("饮料类", "矿泉水", "1");
    // Removes the category by SQL, past the dialogs, so the item keeps a category name that no
    // longer exists.
    folder.db().ExecStatement(QStringLiteral("delete from [商品类别] where [类别名称]='饮料类'"));
    WhenOpen<TspszForm>([this](TspszForm& form) {
        auto* categories = FindNamed<QComboBox>(&form, QStringLiteral("所属类别："));
        // Nothing is selected, rather than the first category, so the operator cannot move the
        // item to another category without noticing.
        EXPECT_EQ(categories->currentIndex(), -1);
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("所属类别不能为空！"));
        EXPECT_EQ(QApplication::focusWidget(), categories);
        // The service category is the only one left, so index 0 selects it, and the second
        // confirmation succeeds in the same form.
        categories->setCurrentIndex(0);
        Click(&form, "确定");
    });
    Click(page().goods(), "修改商品");
    EXPECT_EQ(Cell(folder.db(), "select [所属类别] from [商品信息]"), QStringLiteral("服务类"));
}

TEST_F(GoodsWindows, EnterMovesTheFocusInEveryGoodsDialog)
{
    // Each dialog is opened by its button; Enter in the first field reaches the second.
    auto enterMoves = [](QWidget& form, const char* from, const char* to) {
        QLineEdit* field = FieldNamed(&form, from);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, to)) << form.objectName().toStdString();
    };
    // Capturing by reference works because the callback runs during the click below, while
    // enterMoves is still in scope.
    WhenOpen<TsplbForm>([&](TsplbForm& form) { enterMoves(form, "类别编号：", "类别名称："); });
    Click(page().categories(), "添加类别");
    WhenOpen<TdhspForm>([&](TdhspForm& form) { enterMoves(form, "库存数量：", "兑换积分："); });
    Click(page().gifts(), "添加商品");
    AddGoods("服务类", "精洗", "0");
    // The stock window refuses service items, so the item is moved to another category. That name
    // need not exist in the category table for the window to open.
    folder.db().ExecStatement(QStringLiteral("update [商品信息] set [所属类别]='养护类'"));
    // The page decides by the row its view holds; without reopening, it would still see the
    // service category.
    DM().ADODS_spxx.Reopen();
    WhenOpen<TspjthForm>([&](TspjthForm& form) { enterMoves(form, "进货数量：", "备注："); });
    Click(page().goods(), "商品进退货");
}

TEST_F(GoodsWindows, RenderThePageAndItsWindows)
{
    // Pictures go to the build folder if the variable names one, otherwise to the temporary
    // folder. They are not compared with a reference.
    const QString out = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/gallery");
    QDir().mkpath(out);
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    AddGoods("饮料类", "矿泉水", "24");
    EXPECT_TRUE(Window<TmainForm>().grab().save(out + QStringLiteral("/GoodsPage.png")));
    WhenOpen<TspszForm>([&out](TspszForm& form) {
        Click(&form, "说明");
        form.grab().save(out + QStringLiteral("/TspszForm_help.png"));
    });
    // The item just added is the current one, so both dialogs open on it.
    Click(page().goods(), "修改商品");
    WhenOpen<TspjthForm>([&out](TspjthForm& form) { form.grab().save(out + QStringLiteral("/TspjthForm_open.png")); });
    Click(page().goods(), "商品进退货");
}

TEST_F(GoodsWindows, AnUnchangedModifyShowsAndKeepsEveryStoredDecimal)
{
    folder.db().ExecStatement(QStringLiteral(
        "insert into [商品信息] ([商品编号],[商品名称],[预售单价],[进货单价],[数量],[最低折扣],[提成比例/金额],[所属类别],[提成类别]) "
        "values('0001','洗车液',12.345,8,3.125,0.875,2.5,'服务类',1)"));
    DM().ADODS_spxx.Reopen();
    const char* const sql = "select [预售单价]||' '||[进货单价]||' '||[数量]||' '||[最低折扣]||' '||[提成比例/金额] from [商品信息]";
    // Read back from the database before the dialog opens, so the comparison does not depend on
    // how the database writes numbers as text.
    const QString stored = Cell(folder.db(), sql);
    WhenOpen<TspszForm>([](TspszForm& form) {
        // Fields show at least two decimals and more if stored: 8 appears as "8.00" and 2.5 as
        // "2.50", while 12.345 keeps all three.
        const std::pair<const char*, const char*> shown[] = {
            {"预售单价：", "12.345"}, {"进货单价：", "8.00"}, {"商品数量：", "3.125"}, {"最低折扣：", "0.875"}, {"提成比例：", "2.50"},
        };
        for (auto [label, text] : shown)
            EXPECT_EQ(FieldNamed(&form, label)->text(), QString::fromUtf8(text)) << label;
        // Saving writes back what the fields show. If 12.345 were shown rounded to two decimals,
        // confirming without a change would alter the stored price.
        Click(&form, "确定");
    });
    Click(page().goods(), "修改商品");
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(Cell(folder.db(), sql), stored);
}

TEST_F(GoodsWindows, StoredNumbersBeyondWhatMoneyHoldsShowAsAnError)
{
    // A database changed by hand: the numbers show as an error, never as wrong numbers. The amounts are
    // beyond Money yet within what a money column of the server holds.
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    folder.db().ExecStatement(
        QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价],[进货单价],[数量],[所属类别]) "
                       "values('0001','洗车液',1e13,-1e13,1e20,'饮料类')"));
    DM().ADODS_spxx.Reopen();
    const QAbstractItemModel* grid = page().goods()->grid()->model();
    // Grid columns are addressed by the view's column number, looked up by name, so hidden columns
    // do not shift the index.
    for (const char* column : {"预售单价", "进货单价", "数量"})
        EXPECT_EQ(grid->index(0, DM().ADODS_spxx.column(QString::fromUtf8(column))).data().toString(), kOutOfRangeText) << column;
    WhenOpen<TspjthForm>([](TspjthForm& form) {
        for (const char* value : {"purchasePrice", "salePrice", "stock"})
            EXPECT_EQ(form.findChild<QLabel*>(QString::fromLatin1(value))->text(), kOutOfRangeText) << value;
    });
    Click(page().goods(), "商品进退货");
    WhenOpen<TspszForm>([this](TspszForm& form) {
        EXPECT_EQ(FieldNamed(&form, "预售单价：")->text(), kOutOfRangeText);
        // The error text stands in the price field and is no number, so confirming is refused and
        // the stored amount cannot be overwritten by accident.
        Click(&form, "确定");
        EXPECT_EQ(prompter.lastText(), NotANumberMessage(kOutOfRangeText)) << "the operator types a price first";
    });
    Click(page().goods(), "修改商品");
    // The stored price is still 1e13 after both windows have been opened.
    EXPECT_EQ(folder.db().QueryRows(QStringLiteral("select [预售单价] from [商品信息]")).value(0, 0).toDouble(), 1e13);
}

TEST_F(GoodsWindows, TheGoodsWindowOpensWithTheFocusInItsFirstTypingField)
{
    // A new item starts in the code field. When modifying, that field is disabled, so the focus
    // has to start in the name instead.
    WhenOpen<TspszForm>([](TspszForm& form) { EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, "商品编号：")); });
    Click(page().goods(), "添加商品");
    AddGoods("服务类", "精洗", "0");
    WhenOpen<TspszForm>([](TspszForm& form) { EXPECT_EQ(QApplication::focusWidget(), FieldNamed(&form, "商品名称：")); });
    Click(page().goods(), "修改商品");
}

// A screen reader switches a choice by its "toggle" action, without a click.
void ToggleAsAScreenReaderDoes(QRadioButton* choice)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(choice);
    // An ASSERT in a helper returns from the helper only; the calling test is marked as failed but
    // goes on.
    ASSERT_TRUE(accessible && accessible->actionInterface());
    // Toggling changes the checked state without a click, so a form that listened for clicks alone
    // would keep its old captions.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(choice->isChecked());
}

TEST_F(GoodsWindows, WhatFollowsAChoiceFollowsItHoweverItIsSwitched)
{
    WhenOpen<TspszForm>([](TspszForm& form) {
        auto* unit = form.findChild<QLabel*>(QStringLiteral("commissionUnit"));
        // Switches there and back, since caption and unit must follow in both directions: amount
        // with 元, ratio with %.
        ToggleAsAScreenReaderDoes(FindNamed<QRadioButton>(&form, QStringLiteral("提成按金额")));
        EXPECT_TRUE(FieldNamed(&form, "提成金额："));
        EXPECT_EQ(unit->text(), QStringLiteral("元"));
        ToggleAsAScreenReaderDoes(FindNamed<QRadioButton>(&form, QStringLiteral("提成按比例")));
        EXPECT_TRUE(FieldNamed(&form, "提成比例："));
        EXPECT_EQ(unit->text(), QStringLiteral("%"));
    });
    Click(page().goods(), "添加商品");

    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    // The stock window does not open for service items, hence the drink category above.
    AddGoods("饮料类", "矿泉水", "3");
    WhenOpen<TspjthForm>([](TspjthForm& form) {
        ToggleAsAScreenReaderDoes(FindNamed<QRadioButton>(&form, QStringLiteral("商品退货")));
        EXPECT_TRUE(FieldNamed(&form, "退货数量："));
        ToggleAsAScreenReaderDoes(FindNamed<QRadioButton>(&form, QStringLiteral("商品进货")));
        EXPECT_TRUE(FieldNamed(&form, "进货数量："));
    });
    Click(page().goods(), "商品进退货");
}

TEST_F(GoodsWindows, AScreenReaderHearsEachCaptionOnceAndEachValueOfTheStockWindow)
{
    folder.db().ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','饮料类')"));
    AddGoods("饮料类", "矿泉水", "3");
    WhenOpen<TspjthForm>([](TspjthForm& form) {
        // Object name of the value label, its caption, and the value expected to be read out.
        // AddGoods sets no prices, so both show 0 with the unit.
        const std::tuple<const char*, const char*, const char*> values[] = {
            {"goodsCode", "商品编号：", "0001"}, {"goodsName", "商品名称：", "矿泉水"}, {"purchasePrice", "进货单价：", "0元"},
            {"salePrice", "预售单价：", "0元"}, {"stock", "库存数量：", "3"},
        };
        // What a screen reader reads of the window: every label's accessible name.
        QStringList heard;
        // Collects the names of all labels, captions included, so that repeated captions can be
        // counted.
        for (QLabel* label : form.findChildren<QLabel*>())
            heard << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        for (auto [objectName, caption, value] : values) {
            auto* shown = form.findChild<QLabel*>(QString::fromLatin1(objectName));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
            // The value label must be announced by its value; its caption is reached through the
            // label relation checked below.
            EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(value)) << objectName;
            QStringList labelledBy; // the caption, and the group "商品信息"
            for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
                labelledBy << label->text(QAccessible::Name);
            EXPECT_TRUE(labelledBy.contains(QString::fromUtf8(caption))) << objectName;
            // The caption's own label accounts for the single occurrence. If the value label also
            // took the caption as its name, the count would be 2 and the value would go unheard.
            EXPECT_EQ(heard.count(QString::fromUtf8(caption)), 1) << caption;
        }
    });
    Click(page().goods(), "商品进退货");
}
