/*
 * Tests saving and deleting employees directly on the database, comparing the whole table as one
 * text. SaveEmployee adds a row when it gets no row number and changes the row when it gets one;
 * DeleteEmployee asks the function passed to it and deletes only on true.
 */
#include "program_folder.h"
#include "rows_text.h"

#include "staff/employees.h"

#include <gtest/gtest.h>

namespace {

QString Employees(Database& db)
{
    return RowsText(
        db, QStringLiteral("select [员工姓名],[职务],[联系电话],[联系地址],[备注] from [员工信息] order by [编号]"));
}

// Looks up the number by which SaveEmployee and DeleteEmployee find their row; the name must be
// stored already.
qint64 RowOf(Database& db, const QString& name)
{
    return db.QueryRows(QStringLiteral("select [编号] from [员工信息] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), name}})
        .first(QStringLiteral("编号"))
        .toLongLong();
}

// Each field has a blank before it, after it or both, so one save shows that all five are trimmed.
const EmployeeFields kZhang{QStringLiteral(" 张三 "), QStringLiteral(" 洗车工 "), QStringLiteral("13800000000 "),
                            QStringLiteral(" 东街1号"), QStringLiteral("早班 ")};

} // namespace

TEST(SaveEmployee, AddsTrimmedFieldsAndRefusesMissingOrTakenNames)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveEmployee(db, kZhang, std::nullopt).ok);
    EXPECT_EQ(Employees(db), QStringLiteral("张三|洗车工|13800000000|东街1号|早班"));

    // Blanks alone count as a missing name, while blanks or a tab around 张三 still make it a taken
    // one.
    for (const char* name : {"   ", "张三", "  张三\t"}) {
        EmployeeFields fields = kZhang;
        fields.name = QString::fromUtf8(name);
        const Outcome outcome = SaveEmployee(db, fields, std::nullopt);
        EXPECT_EQ(outcome.message, fields.name.trimmed().isEmpty() ? QStringLiteral("员工姓名不能为空！")
                                                                   : QStringLiteral("该员工姓名已存在！"));
        EXPECT_EQ(outcome.icon, MessageIcon::Error);
        EXPECT_EQ(outcome.focus, kEmployeeNameField);
    }
    EXPECT_EQ(Employees(db), QStringLiteral("张三|洗车工|13800000000|东街1号|早班"));
}

TEST(SaveEmployee, AChangeKeepsTheNameAndDeletionKeepsTheCommission)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveEmployee(db, kZhang, std::nullopt).ok);
    // The new name is ignored for an existing row, but the empty phone and remark do overwrite the
    // stored ones.
    const EmployeeFields changed{QStringLiteral("李四"), QStringLiteral("店长"), QString(), QStringLiteral("西街"), QString()};
    ASSERT_TRUE(SaveEmployee(db, changed, RowOf(db, QStringLiteral("张三"))).ok);
    EXPECT_EQ(Employees(db), QStringLiteral("张三|店长||西街|"));

    db.ExecStatement(QStringLiteral("insert into [员工提成] ([员工姓名],[提成比例]) values('张三',10)"));
    DeleteEmployee(db, RowOf(db, QStringLiteral("张三")), [] { return false; });
    EXPECT_FALSE(Employees(db).isEmpty());
    DeleteEmployee(db, RowOf(db, QStringLiteral("张三")), [] { return true; });
    EXPECT_TRUE(Employees(db).isEmpty());
    // The commission row refers to the employee by name and must outlive the deletion.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [员工提成] where [员工姓名]='张三'")).value(0, 0).toInt(), 1);
}
