/*
 * Tests adding, changing, deleting, numbering and filtering goods against a real program database.
 * Entries are built as typed text by Goods, passed to SaveGoods with a mode, and judged by the
 * returned Outcome: its message, its icon and the field to focus. SQL counts then confirm what
 * reached the item table 商品信息 and the stock movement table 商品进退单. Filtering is checked on the
 * shared ADODS_spxx view, which must be open before FilterGoods is applied.
 */
#include "program_folder.h"

#include "goods/goods_catalogue.h"
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry that passes all checks when given a fresh code, so a test needs to spoil only
// the field it is about. Numbers are text because SaveGoods parses them as typed. Barcode, unit,
// model and commission kind keep the defaults of GoodsEntry.
GoodsEntry Goods(const char* code, const char* name, const char* category = "饮料类", const char* quantity = "1.00")
{
    GoodsEntry entry;
    entry.category = QString::fromUtf8(category);
    entry.code = QString::fromUtf8(code);
    entry.name = QString::fromUtf8(name);
    entry.quantity = QString::fromUtf8(quantity);
    entry.salePrice = QStringLiteral("12.50");
    entry.purchasePrice = QStringLiteral("8");
    entry.lowestDiscount = QStringLiteral("0.8");
    entry.commission = QStringLiteral("5");
    return entry;
}

int Count(Database& db, const char* sql)
{
    return db.QueryRows(QString::fromUtf8(sql)).value(0, 0).toInt();
}

class GoodsCatalogue : public ::testing::Test {
protected:
    // A failed ASSERT returns from this helper alone; the calling test carries on, with the
    // failure recorded.
    void Add(const GoodsEntry& entry)
    {
        const Outcome outcome = SaveGoods(folder.dm(), GoodsMode::Add, entry);
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    }
    ProgramFolder folder;
};

} // namespace

TEST(GoodsCodes, FollowTheCodeBefore)
{
    // The number is raised by one and padded to at least four digits, so "12" gives "0013", while
    // longer codes keep their width and "99999" grows to "100000". The 30-digit case exceeds any
    // built-in integer and needs its carry done on the text. Signs, spaces, letters, full-width
    // digits and an empty code give an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"0099", "0100"}, {"12", "0013"}, {"99999", "100000"}, {"0001", "0002"}, {"9", "0010"},
        {"000000", "000001"}, {"123456789012345678901234567899", "123456789012345678901234567900"},
        {"A12", ""}, {"12a", ""}, {"1 2", ""}, {"-12", ""}, {"１２", ""}, {"", ""},
    };
    for (auto [code, next] : cases)
        EXPECT_EQ(NextGoodsCode(QString::fromUtf8(code)), QString::fromUtf8(next)) << code;
}

TEST_F(GoodsCatalogue, ProposesTheCodeAfterTheMostRecentlyAddedItem)
{
    Database& db = folder.db();
    // An empty catalogue starts the numbering at 0001.
    EXPECT_EQ(ProposeGoodsCode(db), QStringLiteral("0001"));
    Add(Goods("0500", "洗车液"));
    Add(Goods("0099", "玻璃水"));
    EXPECT_EQ(ProposeGoodsCode(db), QStringLiteral("0100")) << "the newest item counts, not the highest code";
    Add(Goods("X-1", "车蜡"));
    // The newest code has no successor, and the proposal stays empty instead of going back to the
    // older 0099.
    EXPECT_EQ(ProposeGoodsCode(db), QString());
}

TEST_F(GoodsCatalogue, RefusesIncompleteOrDuplicateItemsWithoutWriting)
{
    Add(Goods("0001", "洗车液"));
    struct Case {
        GoodsEntry entry;
        const char* message;
        QString focus;
    };
    // Each entry has a single fault, so message and focus must match exactly that one. Text of
    // spaces counts as empty, and " 0001 " collides with the stored 0001 because codes are trimmed
    // before the duplicate check.
    const Case cases[] = {
        {Goods("0002", "玻璃水", " "), "所属类别不能为空！", GoodsField::category},
        {Goods(" ", "玻璃水"), "商品编号不能为空！", GoodsField::code},
        {Goods("0002", "  "), "商品名称不能为空！", GoodsField::name},
        {Goods(" 0001 ", "玻璃水"), "该商品编号已存在！", GoodsField::code},
    };
    for (const Case& c : cases) {
        const Outcome outcome = SaveGoods(folder.dm(), GoodsMode::Add, c.entry);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.icon, MessageIcon::Error);
        EXPECT_EQ(outcome.focus, c.focus) << c.message;
    }
    // The one row is the item added at the start; none of the refused entries was written.
    EXPECT_EQ(Count(folder.db(), "select count(*) from [商品信息]"), 1);
}

TEST_F(GoodsCatalogue, RefusesNumbersThatAreNoNumbersBeforeWritingAnything)
{
    struct Case {
        // A pointer to member lets each case overwrite one field of an otherwise valid entry, so
        // the expected focus follows from the field chosen.
        QString GoodsEntry::*field;
        const char* text;
        QString focus;
    };
    // A minus sign is refused with the same message as malformed text, so no field here needs a
    // separate check for negative values.
    const Case cases[] = {
        {&GoodsEntry::quantity, "1.2.3", GoodsField::quantity},
        {&GoodsEntry::quantity, "-5", GoodsField::quantity},
        {&GoodsEntry::salePrice, "12元", GoodsField::salePrice},
        {&GoodsEntry::purchasePrice, "..", GoodsField::purchasePrice},
        {&GoodsEntry::lowestDiscount, "0.8.", GoodsField::lowestDiscount},
        {&GoodsEntry::commission, "5%", GoodsField::commission},
        // Beyond what Money and the columns hold.
        {&GoodsEntry::salePrice, "10000000000000000", GoodsField::salePrice},
        {&GoodsEntry::purchasePrice, "100000000000", GoodsField::purchasePrice},
        {&GoodsEntry::quantity, "99999999999.995", GoodsField::quantity},
        {&GoodsEntry::commission, "100000000000000000000", GoodsField::commission},
    };
    for (const Case& c : cases) {
        // Goods outside the service category with a quantity of 5 would also create a stock
        // movement, which gives the second count at the end its meaning.
        GoodsEntry entry = Goods("0001", "洗车液", "饮料类", "5");
        entry.*c.field = QString::fromUtf8(c.text);
        const Outcome outcome = SaveGoods(folder.dm(), GoodsMode::Add, entry);
        EXPECT_FALSE(outcome.ok) << c.text;
        EXPECT_EQ(outcome.message, NotANumberMessage(QString::fromUtf8(c.text)));
        EXPECT_EQ(outcome.focus, c.focus) << c.text;
    }
    EXPECT_EQ(Count(folder.db(), "select count(*) from [商品信息]"), 0);
    // Both tables must be empty: all numbers are checked before the first insert, so no item is
    // left without its movement or the reverse.
    EXPECT_EQ(Count(folder.db(), "select count(*) from [商品进退单]"), 0);
}

TEST_F(GoodsCatalogue, RefusesRatesBeyondTheirMeaning)
{
    struct Case {
        const char* lowestDiscount;
        const char* commission;
        CommissionKind kind;
        const char* message; // nullptr: stored
        QString focus;
    };
    // Both limits are inclusive: a discount of 1 and a commission of 100 percent are stored, 1.01
    // and 100.01 are not. The commission limit holds for percentages alone, so an amount of 150
    // passes, while the discount limit applies to both kinds.
    const Case cases[] = {
        {"1.01", "0", CommissionKind::Percentage, "最低折扣不能大于1！", GoodsField::lowestDiscount},
        {"2", "0", CommissionKind::Amount, "最低折扣不能大于1！", GoodsField::lowestDiscount},
        {"0", "100.01", CommissionKind::Percentage, "提成比例不能大于100%！", GoodsField::commission},
        {"1", "100", CommissionKind::Percentage, nullptr, {}},
        {"0", "150", CommissionKind::Amount, nullptr, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Counting up gives each case its own code, so a duplicate refusal cannot mask the
        // expected message. The temporary byte array lives until the end of the full expression,
        // long enough for Goods to copy the text.
        GoodsEntry entry = Goods(QString::number(++n).toLatin1().constData(), "洗车液");
        entry.lowestDiscount = QString::fromLatin1(c.lowestDiscount);
        entry.commission = QString::fromLatin1(c.commission);
        entry.commissionKind = c.kind;
        const Outcome outcome = SaveGoods(folder.dm(), GoodsMode::Add, entry);
        EXPECT_EQ(outcome.message, c.message ? QString::fromUtf8(c.message) : QString()) << n;
        EXPECT_EQ(outcome.focus, c.focus) << n;
    }
    // Two rows for the two cases without a message.
    EXPECT_EQ(Count(folder.db(), "select count(*) from [商品信息]"), 2);
}

TEST_F(GoodsCatalogue, AddStoresEveryColumnAndTheOpeningStockOfGoodsOnly)
{
    // The spaces around code and name must be gone in the database; the query below finds the item
    // by the bare 0001.
    GoodsEntry entry = Goods(" 0001 ", " 洗车液 ", "饮料类", "5");
    entry.barcode = QStringLiteral("6901234");
    entry.unit = QStringLiteral("瓶");
    entry.modelType = QStringLiteral("500ml");
    entry.commissionKind = CommissionKind::Amount;
    Add(entry);
    // These three cover the other stock cases: a service with a quantity, goods with zero, and
    // goods with the quantity left empty.
    Add(Goods("0002", "精洗", "服务类", "5"));
    Add(Goods("0003", "玻璃水", "饮料类", "0"));
    Add(Goods("0004", "车蜡", "饮料类", ""));

    const RowSet item = folder.db().QueryRows(QStringLiteral("select * from [商品信息] where [商品编号]='0001'"));
    ASSERT_EQ(item.rowCount(), 1);
    const std::pair<const char*, QVariant> expected[] = {
        {"商品名称", QStringLiteral("洗车液")}, {"商品条码", QStringLiteral("6901234")}, {"规格型号", QStringLiteral("500ml")},
        {"预售单价", 12.5}, {"进货单价", 8.0}, {"单位", QStringLiteral("瓶")}, {"数量", 5.0}, {"最低折扣", 0.8},
        {"提成比例/金额", 5.0}, {"所属类别", QStringLiteral("饮料类")}, {"提成类别", 2},
    };
    // Comparing as text avoids depending on the numeric type the database returns: 5.0 and an
    // integer 5 both become "5". The commission kind Amount is stored as 2.
    for (const auto& [column, value] : expected)
        EXPECT_EQ(item.first(QString::fromUtf8(column)).toString(), value.toString()) << column;

    // Only the goods item with stock gets a movement; empty quantity means 1.
    const RowSet moves = folder.db().QueryRows(
        QStringLiteral("select [商品编号],[数量],[日期],[操作员],[备注] from [商品进退单] order by [商品编号]"));
    ASSERT_EQ(moves.rowCount(), 2);
    EXPECT_EQ(moves.value(0, 0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(moves.value(0, 1).toDouble(), 5.0);
    EXPECT_EQ(moves.value(0, 2).toString(), QStringLiteral("2026-12-20 00:00:00"));
    EXPECT_EQ(moves.value(0, 3).toString(), QStringLiteral("超级用户"));
    EXPECT_EQ(moves.value(0, 4).toString(), QString());
    EXPECT_EQ(moves.value(1, 0).toString(), QStringLiteral("0004"));
    EXPECT_EQ(moves.value(1, 1).toDouble(), 1.0);
}

TEST_F(GoodsCatalogue, ModifyChangesTheItemButNeverItsCodeOrStock)
{
    Add(Goods("0001", "洗车液", "饮料类", "3.125"));
    folder.dm().ADODS_spxx.Open();
    // The quantity of 99 must be ignored on Modify; the item keeps its 3.125.
    GoodsEntry changed = Goods("0001", "高级洗车液", "养护类", "99");
    changed.commissionKind = CommissionKind::Amount;
    ASSERT_TRUE(SaveGoods(folder.dm(), GoodsMode::Modify, changed).ok);

    const RowSet item = folder.db().QueryRows(QStringLiteral("select * from [商品信息]"));
    ASSERT_EQ(item.rowCount(), 1);
    EXPECT_EQ(item.first(QStringLiteral("商品名称")).toString(), QStringLiteral("高级洗车液"));
    EXPECT_EQ(item.first(QStringLiteral("所属类别")).toString(), QStringLiteral("养护类"));
    EXPECT_EQ(item.first(QStringLiteral("提成类别")).toInt(), 2);
    EXPECT_EQ(item.first(QStringLiteral("数量")).toDouble(), 3.125);
    // The single movement is the opening stock written by Add; modifying must not write another.
    EXPECT_EQ(Count(folder.db(), "select count(*) from [商品进退单]"), 1);
    // The view was opened before the change, so the new name appears here only if saving refreshed
    // it.
    EXPECT_EQ(folder.dm().ADODS_spxx.currentValue(QStringLiteral("商品名称")).toString(), QStringLiteral("高级洗车液"));
}

TEST_F(GoodsCatalogue, DeleteTakesTheMovementsAndKeepsWhatRefersToTheCode)
{
    Add(Goods("0001", "洗车液", "饮料类", "5"));
    Add(Goods("0002", "玻璃水", "饮料类", "5"));
    Database& db = folder.db();
    // These rows refer to the code from consumption and points records. Deleting the item must
    // leave them in place, so past consumption keeps its lines.
    db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[商品编号]) values('20261220001','0001')"));
    db.ExecStatement(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values('0001','洗车液',2)"));
    DeleteGoods(folder.dm(), QStringLiteral("0001"));
    EXPECT_EQ(Count(db, "select count(*) from [商品信息] where [商品编号]='0001'"), 0);
    EXPECT_EQ(Count(db, "select count(*) from [商品进退单] where [商品编号]='0001'"), 0);
    // The remaining movement belongs to 0002, which shows that the deletion was limited to the
    // given code.
    EXPECT_EQ(Count(db, "select count(*) from [商品进退单]"), 1);
    EXPECT_EQ(Count(db, "select count(*) from [消费商品] where [商品编号]='0001'"), 1);
    EXPECT_EQ(Count(db, "select count(*) from [积分商品] where [商品编号]='0001'"), 1);
}

TEST_F(GoodsCatalogue, FilterMatchesCategoryAndNameLiterally)
{
    const char* items[][3] = {
        {"0001", "洗车液", "饮料类"}, {"0002", "精洗", "服务类"}, {"0003", "100%纯蜡", "车蜡"},
        {"0004", "O'Neil_玻璃水", "饮料类"}, {"0005", "Wax 洗车液", "车蜡"},
    };
    for (auto& [code, name, category] : items)
        Add(Goods(code, name, category));
    View& goods = folder.dm().ADODS_spxx;
    goods.Open();
    // Joins the codes in view order, so one string comparison checks content, order and number of
    // rows.
    auto shown = [&goods] {
        QStringList codes;
        for (int row = 0; row < goods.rowCount(); ++row)
            codes << goods.value(row, QStringLiteral("商品编号")).toString();
        return codes.join(u',');
    };
    struct Case { const char* category; const char* name; const char* codes; };
    // 所有类别 or an empty category means no category limit, and a name of spaces means no name limit.
    // The category matches as a part, so 类 finds 饮料类 and 服务类 but not 车蜡; names ignore case, as wAX
    // shows. The characters %, _, ' and [ have special meaning in SQL text or patterns, yet must
    // match just themselves: % finds 100%纯蜡 alone, and [ finds nothing.
    const Case cases[] = {
        {"所有类别", "", "0001,0002,0003,0004,0005"},
        {"", "  ", "0001,0002,0003,0004,0005"},
        {"类", "", "0001,0002,0004"},
        {"饮料类", "洗车", "0001"},
        {"所有类别", "洗车液", "0001,0005"},
        {"所有类别", "wAX", "0005"},
        {"所有类别", "%", "0003"},
        {"所有类别", "_", "0004"},
        {"所有类别", "'", "0004"},
        {"所有类别", "[", ""},
        {"车蜡", "玻璃", ""},
    };
    for (const Case& c : cases) {
        // The view keeps its filter from the previous case, so each call must replace that filter
        // instead of narrowing it further.
        FilterGoods(goods, QString::fromUtf8(c.category), QString::fromUtf8(c.name));
        EXPECT_EQ(shown(), QString::fromUtf8(c.codes)) << c.category << " / " << c.name;
    }
    FilterGoods(goods, QStringLiteral("饮料类"), {});
    goods.Reopen();
    EXPECT_EQ(shown(), QStringLiteral("0001,0004")) << "the filter stays in force when the list is re-opened";
}
