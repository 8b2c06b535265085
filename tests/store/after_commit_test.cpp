/*
 * Replaces a list's statement with one that must fail, lets a write succeed, and checks that the
 * row count changed while exactly one warning was shown. The first test calls the save functions
 * directly, the second clicks through a dialog, and the third goes through DeleteCurrentRow. Rows
 * are counted straight from the database, because the broken list can no longer show them. The
 * ScriptedPrompter has to exist before the action, since the messages it collects are what
 * ExpectSavedButNotRefreshed reads afterwards.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "goods/goods_categories.h"
#include "points/exchange_gifts.h"
#include "staff/EmployeePage.h"
#include "staff/TygszForm.h"
#include "store/after_commit.h"
#include "ui/list_deletion.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The table name has to stay the same as the text ExpectSavedButNotRefreshed looks for in the
// engine's message.
const QString kBrokenList = QStringLiteral("select * from [已删除的表]");

int Count(Database& db, const QString& table)
{
    return db.QueryRows(QStringLiteral("select count(*) from [%1]").arg(table)).value(0, 0).toInt();
}

// The one message of a refresh that failed after the data was saved.
void ExpectSavedButNotRefreshed(const ScriptedPrompter& prompter)
{
    // An ASSERT, because messages[0] is read below and does not exist in an empty list. It leaves
    // only this helper, so the calling test goes on.
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.messages[0].text.startsWith(kSavedButNotRefreshed)) << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("已删除的表")))
        << "the engine's own words name the missing table: " << prompter.messages[0].text.toStdString();
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

} // namespace

// An operation whose list cannot be re-opened after its write still reports
// success, and the operator is told that the data was saved.
TEST(AfterCommit, AnOperationsRefreshFailureSaysTheDataWasSaved)
{
    struct Case {
        const char* what;
        // Functions rather than references, because the form they pick a list from is only made
        // inside the loop, anew for each case.
        View& (*list)(TglossdeskDMForm&);
        std::function<Outcome(TglossdeskDMForm&)> save;
        const char* table;
    };
    const Case cases[] = {
        { "category", [](TglossdeskDMForm& dm) -> View& { return dm.ADODS_splb; },
            [](TglossdeskDMForm& dm) {
                return SaveCategory(dm, std::nullopt, { QStringLiteral("9"), QStringLiteral("美容类") });
            },
            "商品类别" },
        { "gift", [](TglossdeskDMForm& dm) -> View& { return dm.ADODS_dhsp; },
            [](TglossdeskDMForm& dm) {
                return SaveGift(dm, std::nullopt,
                    { QStringLiteral("001"), QStringLiteral("毛巾"), QStringLiteral("1"), QStringLiteral("10") });
            },
            "兑换商品" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        ScriptedPrompter prompter;
        // A new database already holds rows in some tables, such as one category, so the check is
        // for one more row than before: there 1 becomes 2.
        const int before = Count(folder.db(), QString::fromUtf8(c.table));
        c.list(folder.dm()).setStatement(kBrokenList);
        EXPECT_TRUE(c.save(folder.dm()).ok);
        EXPECT_EQ(Count(folder.db(), QString::fromUtf8(c.table)), before + 1);
        ExpectSavedButNotRefreshed(prompter);
    }
}

// A dialog whose list fails to re-open after the save closes as after any
// save, so that "确定" is not pressed a second time on saved data.
TEST(AfterCommit, ADialogClosesAfterItsSaveWhenTheListCannotBeRefreshed)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    EmployeePage page;
    page.ReloadViews();
    page.show();
    // Broken only after the page has loaded its views, so the refresh after the save is the first
    // to fail.
    folder.dm().ADODS_ygxx.setStatement(kBrokenList);
    WhenOpen<TygszForm>([](TygszForm& dialog) {
        TypeInto(FieldNamed(&dialog, "员工姓名："), QStringLiteral("张三"));
        QTest::mouseClick(ButtonNamed(&dialog, "确定"), Qt::LeftButton);
    });
    QTest::mouseClick(ButtonNamed(&page, "添加"), Qt::LeftButton);
    EXPECT_FALSE(Window<TygszForm>().isVisible());
    EXPECT_EQ(Count(folder.db(), QStringLiteral("员工信息")), 1);
    ExpectSavedButNotRefreshed(prompter);
}

TEST(AfterCommit, ADeletionWhoseListCannotBeRefreshedSaysItWasDone)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    View& list = folder.dm().ADODS_splb;
    list.Open();
    ASSERT_TRUE(list.hasRows());
    // The list must still work when DeleteCurrentRow starts on its current row, so the callback
    // breaks it only after deleting.
    DeleteCurrentRow(list, [&] {
        folder.db().ExecStatement(QStringLiteral("delete from [商品类别]"));
        list.setStatement(kBrokenList);
        return Outcome::done();
    });
    EXPECT_EQ(Count(folder.db(), QStringLiteral("商品类别")), 0);
    ExpectSavedButNotRefreshed(prompter);
}
