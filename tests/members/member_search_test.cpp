/*
 * Checks the advanced member query at two levels: RunAdvancedQuery called directly with criteria,
 * and the TgjcxForm window driven by clicks and typing. Both narrow the same View, the member list
 * of the data module, and Shown turns its rows into a text of card numbers to compare. The
 * MemberSearch fixture adds two members and opens the list, and AdvancedQueryWindow builds on it
 * for the window tests. Criteria are kept by position, in the order of MemberCriterionKinds(), so
 * the helpers find a position by the name of its box.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "members/TgjcxForm.h"
#include "members/member_search.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Two members besides the walk-in card 0000 (0 points, 0 consumption and
// balance, "可用", no dates): 1001 matches most criteria plainly, 1002 holds
// quotes, "%" and "_" and a join date with a time of day.
void AddMembers(Database& db)
{
    db.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                    "[积分区间（上）],[积分区间（下）]) values('02','金卡会员',1,1,1000,9999)"));
    const QStringList columns = {"会员卡号", "会员姓名", "车牌号码", "会员卡等级", "优惠方式", "会员积分", "累计消费",
        "卡内余额", "加入日期", "出生日期", "联系电话", "当前状态", "联系地址", "其它信息", "品牌型号", "发动机号", "单位职业", "车架号"};
    // The values are matched to the columns by position alone, so both lists must be kept in the
    // same order and of the same length.
    const QList<QVariantList> members = {
        {"1001", "张三", "京A12345", "普通会员", "不优惠", 100, 250.5, 30, "2026-01-10 00:00:00", "1980-05-01 00:00:00",
            "13800001111", "可用", "北京路1号", "vip", "大众 Passat", "EN100", "教师", "VIN100"},
        {"1002", "李四", "沪B_%'x", "金卡会员", "不优惠", 0, 0, 100, "2026-12-20 15:30:00", QVariant(), "021-5555",
            "不可用", "O'Brien 路", "50%折扣", "Audi A6", "en200", "医生", "VIN_200"},
    };
    QStringList names;
    QStringList params;
    // The parameters are named by position (:p0, :p1, ...), and the loop over the members binds
    // the same names.
    for (int i = 0; i < columns.size(); ++i) {
        names << QStringLiteral("[%1]").arg(columns[i]);
        params << QStringLiteral(":p%1").arg(i);
    }
    for (const QVariantList& member : members) {
        Params bound;
        for (int i = 0; i < columns.size(); ++i)
            bound.insert(QStringLiteral("p%1").arg(i), member[i]);
        db.ExecStatement(QStringLiteral("insert into [会员信息] (%1) values(%2)").arg(names.join(','), params.join(',')), bound);
    }
}

int KindIndex(const QString& box)
{
    const QList<MemberCriterionKind>& kinds = MemberCriterionKinds();
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i].box == box)
            return i;
    // Marks the test as failed but still returns 0, a usable index, so a mistyped box name does
    // not lead to an access out of range.
    ADD_FAILURE() << "no criterion " << box.toStdString();
    return 0;
}

// Nothing ticked, then the given boxes ticked with their inputs.
MemberCriteria Ticked(const QList<std::pair<QString, MemberCriterion>>& ticked)
{
    MemberCriteria criteria(MemberCriterionKinds().size());
    // Each pair is copied, so setting ticked does not touch the caller's data. It is always set
    // here, whatever the criterion said before.
    for (auto [box, criterion] : ticked) {
        criterion.ticked = true;
        criteria[KindIndex(box)] = criterion;
    }
    return criteria;
}

// Reads only the rows the list has loaded, in their current order. No match gives an empty text.
QString Shown(View& list)
{
    QStringList cards;
    for (int row = 0; row < list.rowCount(); ++row)
        cards << list.value(row, QStringLiteral("会员卡号")).toString();
    return cards.join(QLatin1Char(' '));
}

class MemberSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members must be in the table before the list is opened, because the tests expect to
        // find them in it.
        AddMembers(folder.db());
        list.Open();
    }

    std::string run(const MemberCriteria& criteria)
    {
        // Reports a refusal but goes on, so the comparison in the caller then shows the list as it
        // was left.
        const Outcome outcome = RunAdvancedQuery(folder.db(), list, criteria);
        EXPECT_TRUE(outcome) << outcome.message.toStdString();
        return Shown(list).toStdString();
    }

    ProgramFolder folder;
    // Refers to an object reached through folder, so folder has to be declared first: members are
    // constructed in the order of declaration.
    View& list = folder.dm().ADODS_hyxx;
};

// Comparison is used by the number criteria only, and "to" by the date ranges, where value is the
// first day.
struct CriterionCase {
    const char* box;
    const char* value;
    const char* comparison;
    const char* to;
    const char* shown;
};

TEST_F(MemberSearch, EachCriterionTestsItsColumnAsTheTableSays)
{
    // "%" and "_" must be taken literally: "%" as plate number finds only 1002, while as a
    // wildcard it would match any plate. The number cases sit close to the stored values, such as
    // 250.49 below 250.5. The join date of 1002 is 15:30 on 2026-12-20, so a range ending that day
    // must include the whole day, and one ending on the 19th must not find it.
    const CriterionCase cases[] = {
        {"会员卡号", "100", "", "", "1001 1002"},
        {"会员姓名", " 李 ", "", "", "1002"},
        {"车牌号码", "_%'", "", "", "1002"},
        {"车牌号码", "%", "", "", "1002"},
        {"会员等级", "金卡会员", "", "", "1002"},
        {"会员等级", "金卡", "", "", ""}, // equals, not contains
        {"优惠方式", "不优惠", "", "", "0000 1001 1002"},
        {"会员积分", "", "=", "", "0000 1002"}, // empty counts as 0
        {"会员积分", "50", ">", "", "1001"},
        {"会员积分", "1", "<", "", "0000 1002"},
        {"累计消费", "250.5", "=", "", "1001"},
        {"累计消费", "250.49", ">", "", "1001"},
        {"卡内余额", "50", "<", "", "0000 1001"},
        {"加入日期", "2026-12-20", "", "2026-12-20", "1002"}, // the last day up to its end
        {"加入日期", "2026-01-01", "", "2026-01-10", "1001"},
        {"加入日期", "2026-01-11", "", "2026-12-19", ""},
        {"出生日期", "1980-01-01", "", "1980-12-31", "1001"},
        {"联系电话", "021", "", "", "1002"},
        {"会员状态", "不可用", "", "", "1002"},
        {"联系地址", "O'Brien", "", "", "1002"},
        {"其它信息", "50%", "", "", "1002"},
        {"品牌型号", "passat", "", "", "1001"}, // Latin letters without regard to case
        {"发动机号", "EN2", "", "", "1002"},
        {"单位职业", "教师", "", "", "1001"},
        {"车架号", "_", "", "", "1002"},
    };
    for (const CriterionCase& c : cases) {
        const MemberCriterion criterion{true, QString::fromUtf8(c.value), QString::fromUtf8(c.comparison), QString::fromUtf8(c.to)};
        EXPECT_EQ(run(Ticked({{QString::fromUtf8(c.box), criterion}})), c.shown) << c.box << " " << c.value;
    }
    // Collects the boxes used above, so a new kind of criterion without a case here makes the test
    // fail.
    std::set<QString> covered;
    for (const CriterionCase& c : cases)
        covered.insert(QString::fromUtf8(c.box));
    EXPECT_EQ(covered.size(), size_t(MemberCriterionKinds().size())) << "every criterion has a case";
}

TEST_F(MemberSearch, TickedCriteriaHoldTogetherAndNoneTickedShowsAll)
{
    // "100" alone finds 1001 and 1002; the status 可用 then leaves 1001. In the next line each
    // criterion finds a member, but not the same one, so nothing remains.
    EXPECT_EQ(run(Ticked({{"会员卡号", {true, "100"}}, {"会员状态", {true, "可用"}}})), "1001");
    EXPECT_EQ(run(Ticked({{"会员卡号", {true, "1001"}}, {"会员等级", {true, "金卡会员"}}})), "");
    // Unticked criteria are not read, however wrong their inputs are.
    MemberCriteria untouched = Ticked({});
    untouched[KindIndex("会员积分")] = {false, "abc", "="};
    untouched[KindIndex("加入日期")] = {false, "2026-02-30", "", "x"};
    EXPECT_EQ(run(untouched), "0000 1001 1002");
}

TEST_F(MemberSearch, RefusesNumbersAndDatesThatAreNoneAndLeavesTheListAsItWas)
{
    // Narrows the list to one member first. A refused query that cleared the filter or emptied the
    // list would then be noticed.
    ASSERT_EQ(run(Ticked({{"会员卡号", {true, "1001"}}})), "1001");
    const struct {
        const char* box;
        MemberCriterion criterion;
        QString message;
        const char* focus;
    } cases[] = {
        {"会员积分", {true, "12a", "="}, NotANumberMessage("12a"), "会员积分"},
        {"会员积分", {true, "99999999999", ">"}, NotANumberMessage("99999999999"), "会员积分"},
        {"累计消费", {true, "1e5", ">"}, NotANumberMessage("1e5"), "累计消费"},
        {"卡内余额", {true, "", "<"}, NotANumberMessage(""), "卡内余额"},
        {"加入日期", {true, "2026-02-30", "", "2026-12-20"}, NotADateMessage("2026-02-30"), "加入日期起"},
        {"出生日期", {true, "1980-02-01", "", "19800230"}, NotADateMessage("19800230"), "出生日期止"},
        {"出生日期", {true, "1980-02-30", "", "1980-03-01"}, NotADateMessage("1980-02-30"), "出生日期起"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunAdvancedQuery(folder.db(), list, Ticked({{QString::fromUtf8(c.box), c.criterion}}));
        EXPECT_FALSE(outcome) << c.box;
        EXPECT_EQ(outcome.message.toStdString(), c.message.toStdString());
        EXPECT_EQ(outcome.focus.toStdString(), c.focus);
        EXPECT_EQ(Shown(list).toStdString(), "1001") << c.box;
    }
}

TEST(MemberSearchLongList, LooksAtMembersNotFetchedYetAndKeepsTheCardOrder)
{
    ProgramFolder folder;
    Database& db = folder.db();
    {
        Transaction transaction(db);
        // Goes 500 members beyond one page, so that the matches lie among rows the list has not
        // loaded when the query runs.
        for (int i = 1; i <= kMemberKeyPage + 500; ++i)
            db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员积分]) values(:hykh,:hyxm,:hyjf)"),
                             {{QStringLiteral("hykh"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                              {QStringLiteral("hyxm"), i % 2 ? QStringLiteral("单") : QStringLiteral("双")},
                              {QStringLiteral("hyjf"), i}});
        transaction.Commit();
    }
    View& list = folder.dm().ADODS_hyxx;
    list.Open();
    ASSERT_TRUE(list.canFetchMore()) << "the list shows its first page only";
    // With a page of 2000 the cards end at 02500, so more than 2495 points and an even number
    // leave 02496, 02498 and 02500. Changing kMemberKeyPage means changing the limit and the
    // expected cards too.
    const MemberCriteria criteria = Ticked({{"会员积分", {true, "2495", ">"}}, {"会员姓名", {true, "双"}}});
    ASSERT_TRUE(RunAdvancedQuery(db, list, criteria));
    EXPECT_EQ(Shown(list).toStdString(), "02496 02498 02500");
}

TEST(TypedDate, ReadsOnlyDaysThatExist)
{
    // Blanks around the date are ignored, and February 29 is accepted for 2024 but refused for
    // 2023 below.
    EXPECT_EQ(TypedDate(" 2024-02-29 "), QDate(2024, 2, 29));
    EXPECT_EQ(TypedDate("2027-3-5"), QDate(2027, 3, 5)); // as the member window writes an expiry date
    for (const char* wrong : {"2023-02-29", "1980-02-30", "2026-13-01", "20261220", "2026/12/20", "", "2026-12-20x"})
        EXPECT_FALSE(TypedDate(QString::fromUtf8(wrong))) << wrong;
}

// The window as the operator uses it, found by accessible names.
class AdvancedQueryWindow : public MemberSearch {
protected:
    // The type is part of the search, because a check box and its input share one accessible name,
    // such as 会员姓名.
    template <class T> static T* control(TgjcxForm& form, const char* name) { return FindNamed<T>(&form, QString::fromUtf8(name)); }
    // A real click instead of setChecked, so the window reacts as it does for the operator and
    // enables the input.
    static void tick(TgjcxForm& form, const char* box) { QTest::mouseClick(control<QCheckBox>(form, box), Qt::LeftButton); }

    ScriptedPrompter prompter;
};

TEST_F(AdvancedQueryWindow, OpensResetAndNarrowsTheListItWasOpenedFor)
{
    // Set at the end of the callback. Without it the test could pass although the window never
    // opened.
    bool checked = false;
    // The callback has to be registered before OpenAdvancedQuery, which opens the window it waits
    // for.
    WhenOpen<TgjcxForm>([&](TgjcxForm& form) {
        for (const MemberCriterionKind& kind : MemberCriterionKinds())
            EXPECT_FALSE(FindNamed<QCheckBox>(&form, kind.box)->isChecked()) << kind.box.toStdString();
        // An input stays disabled until its box is ticked, so the test ticks before it types.
        EXPECT_FALSE(control<QLineEdit>(form, "会员姓名")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(form, "会员积分")->text(), "0");
        EXPECT_EQ(control<QLineEdit>(form, "加入日期起")->text(), "2026-12-20");
        EXPECT_EQ(control<QLineEdit>(form, "出生日期止")->text(), "2026-12-20");
        QComboBox* levels = control<QComboBox>(form, "会员等级");
        QStringList choices;
        for (int i = 0; i < levels->count(); ++i)
            choices << levels->itemText(i);
        // The walk-in level 无卡客户 is not offered as a choice.
        EXPECT_EQ(choices.join(' ').toStdString(), "普通会员 金卡会员");
        EXPECT_EQ(control<QComboBox>(form, "会员状态")->currentText(), "可用");

        tick(form, "会员姓名");
        EXPECT_TRUE(control<QLineEdit>(form, "会员姓名")->isEnabled());
        TypeInto(control<QLineEdit>(form, "会员姓名"), "三");
        tick(form, "会员积分");
        control<QComboBox>(form, "会员积分比较")->setCurrentText(">");
        // 张三 contains 三 and has 100 points, just above 99, so only 1001 fits both criteria.
        TypeInto(control<QLineEdit>(form, "会员积分"), "99");
        QTest::mouseClick(ButtonNamed(&form, "查询"), Qt::LeftButton);
        // A query that was accepted closes the window by itself.
        EXPECT_FALSE(form.isVisible());
        checked = true;
    });
    OpenAdvancedQuery(list);
    EXPECT_TRUE(checked);
    EXPECT_EQ(Shown(list).toStdString(), "1001");
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Opened again, it starts over: "查询" with nothing ticked shows all.
    WhenOpen<TgjcxForm>([](TgjcxForm& form) {
        EXPECT_FALSE(control<QCheckBox>(form, "会员姓名")->isChecked());
        QTest::mouseClick(ButtonNamed(&form, "查询"), Qt::LeftButton);
    });
    OpenAdvancedQuery(list);
    EXPECT_EQ(Shown(list).toStdString(), "0000 1001 1002");
}

TEST_F(AdvancedQueryWindow, AnInvalidDateIsRefusedWithTheFocusOnItsFieldAndCancelFiltersNothing)
{
    WhenOpen<TgjcxForm>([&](TgjcxForm& form) {
        tick(form, "会员卡号");
        // On its own this would narrow the list to 1002, so the full list at the end shows that
        // cancelling applied nothing.
        TypeInto(control<QLineEdit>(form, "会员卡号"), "1002");
        tick(form, "出生日期");
        TypeInto(control<QLineEdit>(form, "出生日期起"), "1980-02-30");
        QTest::mouseClick(ButtonNamed(&form, "查询"), Qt::LeftButton);
        // After a refusal the window stays open for a correction, so the callback has to close it
        // with 取消.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(prompter.lastText(), NotADateMessage("1980-02-30"));
        EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(form, "出生日期起"));
        QTest::mouseClick(ButtonNamed(&form, "取消"), Qt::LeftButton);
    });
    OpenAdvancedQuery(list);
    EXPECT_EQ(Shown(list).toStdString(), "0000 1001 1002");
}

} // namespace
