/*
 * Runs inserts, updates and deletes against the database and checks what is reported about the
 * number of rows they changed. ExecStatement hands the count back and treats zero as an ordinary
 * answer, while ExecUpdateOne throws a DatabaseError when no row matched. The last test drives the
 * program's saves at rows that are absent and expects that same error to come through them. Each
 * test has its own ProgramFolder, and the employee counts rely on [员工信息] starting empty.
 */
#include "program_folder.h"

#include "app/company_info.h"
#include "app/permissions.h"
#include "goods/goods_categories.h"
#include "members/card_levels.h"
#include "members/discount_schemes.h"
#include "points/exchange_gifts.h"
#include "points/points_settings.h"
#include "staff/employees.h"

#include <gtest/gtest.h>

#include <functional>

TEST(RowChanges, AStatementTellsHowManyRowsItChanged)
{
    ProgramFolder folder;
    Database& db = folder.db();
    for (const char* name : {"甲", "乙", "丙"})
        EXPECT_EQ(db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                                   {{QStringLiteral("ygxm"), QString::fromUtf8(name)}}),
                  1);
    EXPECT_EQ(db.ExecStatement(QStringLiteral("update [员工信息] set [职务]='洗车'")), 3);
    EXPECT_EQ(db.ExecStatement(QStringLiteral("delete from [员工信息] where [员工姓名]='丁'")), 0);
}

// An update whose row is gone is a failure with its message and, inside a
// transaction, takes the operation's earlier writes back with it.
TEST(RowChanges, AnUpdateOfAMissingRowFailsAndWritesNothing)
{
    ProgramFolder folder;
    Database& db = folder.db();
    try {
        // The transaction lives inside the try block, so the exception destroys it uncommitted
        // before the handler and the final count run.
        Transaction transaction(db);
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('甲')"));
        db.ExecUpdateOne(QStringLiteral("update [员工信息] set [职务]='洗车' where [编号]=:bh"), {{QStringLiteral("bh"), 999}});
        transaction.Commit();
        FAIL() << "an update of no row must fail";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), kRowGoneMessage);
    }
    // Zero rows shows that the insert of 甲, which had succeeded, was undone along with the failed
    // update.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [员工信息]")).value(0, 0).toInt(), 0);
}

// Every save that changes a row that must be there says so when it is gone,
// instead of reporting success.
TEST(RowChanges, ASaveOfARowThatIsGoneIsNotReportedAsSaved)
{
    ProgramFolder folder;
    TglossdeskDMForm& dm = folder.dm();
    Database& db = folder.db();
    // No row has this id. Saves that take no id get their table emptied, or a number or name that
    // is in no row.
    const qint64 gone = 999;
    struct Case { const char* what; std::function<Outcome()> save; };
    const Case cases[] = {
        {"points settings", [&] {
             db.ExecStatement(QStringLiteral("delete from [积分设置]"));
             PointsSettingsEntry entry;
             entry.yuanPerPoint = QStringLiteral("10");
             return SavePointsSettings(db, entry);
         }},
        {"company info", [&] {
             db.ExecStatement(QStringLiteral("delete from [用户信息]"));
             return SaveCompanyInfo(db, {QStringLiteral("晴岚洗车"), {}, {}, {}, {}});
         }},
        {"employee", [&] { return SaveEmployee(db, {QStringLiteral("甲"), {}, {}, {}, {}}, gone); }},
        {"card level", [&] {
             return SaveCardLevel(db, {QStringLiteral("09"), QStringLiteral("金卡"), QStringLiteral("0.9"),
                                       QStringLiteral("0.9"), QStringLiteral("100"), QStringLiteral("200")},
                                  gone);
         }},
        {"discount scheme", [&] {
             return SaveDiscountScheme(db, {QStringLiteral("99"), QStringLiteral("多送"), SchemeKind::DepositBonus,
                                            QStringLiteral("1.1"), QStringLiteral("0"), QStringLiteral("0")},
                                       SchemeSave::Modify);
         }},
        {"goods category", [&] { return SaveCategory(dm, gone, {QStringLiteral("9"), QStringLiteral("美容类")}); }},
        {"operator right", [&] {
             // ToggleRight gives no outcome here, so it can tell of the missing operator only by
             // throwing; done() is reached when it did not.
             ToggleRight(db, QStringLiteral("无此人"), QStringLiteral("系统设置"), false);
             return Outcome::done();
         }},
        {"exchange gift", [&] {
             return SaveGift(dm, gone, {QStringLiteral("001"), QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10")});
         }},
    };
    for (const Case& c : cases) {
        try {
            const Outcome outcome = c.save();
            // Coming back without an exception fails the case whatever the outcome says. A refusal
            // of the typed values would land here too, so the entries above must be valid enough
            // to reach the update.
            ADD_FAILURE() << c.what << ": " << (outcome ? "reported as saved" : outcome.message.toStdString());
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), kRowGoneMessage) << c.what;
        }
    }
}
