/*
 * Takes one employee through adding, a refused duplicate, a change and the deletion, using the
 * page and its dialog as an operator would. The steps for a dialog are registered with WhenOpen
 * before the click that opens it, and the outcome is read from the database rather than from the
 * page. The stages build on each other, so their order matters.
 */
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "staff/EmployeePage.h"
#include "staff/TygszForm.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(EmployeePage, AnEmployeeIsAddedChangedAndDeleted)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    EmployeePage page;
    page.ReloadViews();
    page.resize(900, 500);
    ASSERT_TRUE(ShowActive(page));
    const auto click = [&page](const char* caption) { QTest::mouseClick(ButtonNamed(&page, caption), Qt::LeftButton); };
    // Empty cells still get their separator: the first result ends in two bars because address and
    // remark are blank.
    const auto employees = [&folder] {
        return RowsText(folder.db(),
            QStringLiteral("select [员工姓名],[职务],[联系电话],[联系地址],[备注] from [员工信息] order by [编号]"));
    };

    WhenOpen<TygszForm>([](TygszForm& dialog) {
        // The blanks around the name must not be stored, as the row read back shows.
        TypeInto(FieldNamed(&dialog, "员工姓名："), QStringLiteral(" 张三 "));
        TypeInto(FieldNamed(&dialog, "所任职务："), QStringLiteral("洗车工"));
        TypeInto(FieldNamed(&dialog, "联系电话："), QStringLiteral("13800000000"));
        // Return moves on to the next field and does not confirm the dialog.
        QTest::keyClick(FieldNamed(&dialog, "联系电话："), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "联系地址："));
        QTest::mouseClick(ButtonNamed(&dialog, "确定"), Qt::LeftButton);
    });
    click("添加");
    WhenOpen<TygszForm>([&prompter](TygszForm& dialog) {
        // Trailing blanks do not make a new name: the entry is refused and the dialog stays open.
        TypeInto(FieldNamed(&dialog, "员工姓名："), QStringLiteral("张三  "));
        QTest::mouseClick(ButtonNamed(&dialog, "确定"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompter.lastText(), QStringLiteral("该员工姓名已存在！"));
    });
    click("添加");
    EXPECT_EQ(employees(), QStringLiteral("张三|洗车工|13800000000||"));

    WhenOpen<TygszForm>([](TygszForm& dialog) {
        EXPECT_TRUE(FieldNamed(&dialog, "员工姓名：")->isReadOnly());
        EXPECT_EQ(FieldNamed(&dialog, "联系电话：")->text(), QStringLiteral("13800000000"));
        TypeInto(FieldNamed(&dialog, "所任职务："), QStringLiteral("店长"));
        TypeInto(FieldNamed(&dialog, "备    注："), QStringLiteral("早班"));
        EXPECT_TRUE(dialog.grab().save(GalleryFile("TygszForm")));
        QTest::mouseClick(ButtonNamed(&dialog, "确定"), Qt::LeftButton);
    });
    click("修改");
    EXPECT_EQ(employees(), QStringLiteral("张三|店长|13800000000||早班"));

    DataGrid* grid = page.findChild<DataGrid*>(QStringLiteral("employeeGrid"));
    QStringList columns;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columns << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(columns, QStringList({"员工姓名", "职务", "联系电话", "联系地址", "备注"}));
    EXPECT_TRUE(page.grab().save(GalleryFile("EmployeePage")));

    // One refusal is prepared, for the first deletion; the second finds it used up and is
    // accepted.
    prompter.answers = {false};
    click("删除");
    EXPECT_FALSE(employees().isEmpty());
    click("删除");
    EXPECT_TRUE(employees().isEmpty());
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(prompter.texts().count(QStringLiteral("您确定删除本记录吗？")), 2);
    click("删除"); // an empty list: nothing happens
    click("修改");
    // One duplicate warning and two deletion questions make three, so the clicks on the empty list
    // asked nothing.
    EXPECT_EQ(prompter.messages.size(), 3);
    EXPECT_FALSE(Window<TygszForm>().isVisible());
}
