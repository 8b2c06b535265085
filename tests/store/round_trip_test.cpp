/*
 * Writes values of many types into columns of a member row through bound parameters and reads them
 * back, to pin down how Database converts in both directions. The fixture adds one member, whose
 * card number the write-and-read helper uses as the key. Later tests cover empty values, numbers
 * the server refuses, the types of sums, and selects run as a group with QueryEach. Some checks
 * depend on the engine and run only against the test server.
 */
#include "program_folder.h"

#include "store/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString kCard = QStringLiteral("1001");

QVariant MoneyValue(const char* text)
{
    return QVariant::fromValue(*Money::fromText(QString::fromLatin1(text)));
}

// Writes value into the column of the one member and reads it back.
QVariant WrittenAndRead(Database& db, const QString& column, const QVariant& value)
{
    // A column name cannot be a bound parameter, so it goes into the statement text; the value is
    // bound.
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [%1]=:v where [会员卡号]=:hykh").arg(column),
        { { QStringLiteral("v"), value }, { QStringLiteral("hykh"), kCard } });
    return db
        .QueryRows(QStringLiteral("select [%1] from [会员信息] where [会员卡号]=:hykh").arg(column),
            { { QStringLiteral("hykh"), kCard } })
        .value(0, 0);
}

class RoundTrip : public ::testing::Test {
protected:
    RoundTrip()
    {
        folder.db().ExecStatement(
            QStringLiteral("insert into [会员信息] ([会员卡号]) values(:hykh)"), { { QStringLiteral("hykh"), kCard } });
    }
    ProgramFolder folder;
};

} // namespace

// What a window writes reads back the same, and a statement that looks for
// it by that value finds it.
TEST_F(RoundTrip, EveryKindOfValueReadsBackAsWrittenAndIsFoundByIt)
{
    // What is read can differ in type from what was written: an amount comes back as a double, a
    // date as text with a midnight time, a bool as 0 or 1.
    struct Case {
        const char* what;
        const char* column;
        QVariant written;
        QVariant read;
    };
    // 9007199254740993 is 2^53+1, the first whole number a double cannot hold; a detour through
    // one would end in 992. One third has to keep its full precision to compare equal. The text
    // with quotes also holds [x], :y and --, which could be taken for a name, a placeholder and a
    // comment if the value were spliced into the statement.
    const Case cases[] = {
        { "no money", "卡内余额", MoneyValue("0"), 0.0 },
        { "a cent", "卡内余额", MoneyValue("0.01"), 0.01 },
        { "a hundredth of a cent", "积分余额", MoneyValue("0.0001"), 0.0001 },
        { "a debt", "卡内余额", MoneyValue("-12.34"), -12.34 },
        { "the most money", "累计消费", QVariant::fromValue(Money::fromUnits(Money::kMaxUnits)), 99999999999.99 },
        { "the most debt", "累计消费", QVariant::fromValue(-Money::fromUnits(Money::kMaxUnits)), -99999999999.99 },
        { "a date", "加入日期", QDate(2024, 2, 29), QStringLiteral("2024-02-29 00:00:00") },
        { "a date-time", "有效日期", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
            QStringLiteral("2026-12-31 23:59:59") },
        { "a date as its text", "出生日期", QStringLiteral("1990-01-01 00:00:00"),
            QStringLiteral("1990-01-01 00:00:00") },
        { "yes", "是否永久", true, 1 },
        { "no", "自动升级", false, 0 },
        { "a whole number beyond a double's digits", "会员积分", Q_INT64_C(9007199254740993),
            Q_INT64_C(9007199254740993) },
        { "a negative whole number", "剩余次数", -7, -7 },
        { "a fraction without an end", "会员折扣", 1.0 / 3, 1.0 / 3 },
        { "empty text", "备注", QStringLiteral(""), QStringLiteral("") },
        { "Chinese text", "会员姓名", QStringLiteral("张三丰·洗车"), QStringLiteral("张三丰·洗车") },
        { "text with quotes and a backslash", "备注信息", QStringLiteral(R"(O'Brien "说" \n [x] :y --)"),
            QStringLiteral(R"(O'Brien "说" \n [x] :y --)") },
    };
    for (const Case& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        const QVariant read = WrittenAndRead(folder.db(), column, c.written);
        EXPECT_EQ(read, c.read) << c.what << ": " << read.toString().toStdString();
        // The same value is bound as a search condition, so writing and comparing have to convert
        // it alike. Other members may match as well, so the list need only contain the card.
        const QStringList found
            = folder.db()
                  .QueryRows(QStringLiteral("select [会员卡号] from [会员信息] where [%1]=:v").arg(column),
                      { { QStringLiteral("v"), c.written } })
                  .texts(0);
        EXPECT_TRUE(found.contains(kCard)) << c.what << " is found by its value";
    }
}

TEST_F(RoundTrip, AnEmptyDateAndNoValueReadBackAsNull)
{
    for (const QVariant& empty : { QVariant(), QVariant(QDate()), QVariant(QDateTime()) }) {
        // A real date goes in first, so a null afterwards comes from the second write and not from
        // a column that was empty anyway.
        WrittenAndRead(folder.db(), QStringLiteral("有效日期"), QDate(2026, 1, 1));
        EXPECT_TRUE(WrittenAndRead(folder.db(), QStringLiteral("有效日期"), empty).isNull()) << empty.typeName();
    }
}

// The server keeps money to numeric(19,4); a number beyond it, or one that
// is no number, is refused with a plain message and the stored amount stays.
TEST_F(RoundTrip, ANumberBeyondWhatTheServerKeepsIsRefusedWithAPlainMessage)
{
    if (!OnTestServer())
        GTEST_SKIP() << "the file keeps any number, and shows one beyond money as an error text";
    WrittenAndRead(folder.db(), QStringLiteral("卡内余额"), MoneyValue("5"));
    // numeric(19,4) leaves 15 digits before the point; 1e16 has 17.
    for (const double hostile :
        { 1e16, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        try {
            WrittenAndRead(folder.db(), QStringLiteral("卡内余额"), hostile);
            ADD_FAILURE() << hostile << " was written";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("数值超出了数据库能保存的范围")))
                << hostile << ": " << error.message().toStdString();
        }
        EXPECT_EQ(WrittenAndRead(folder.db(), QStringLiteral("备注"), QString()), QString()) << "the connection works";
        EXPECT_EQ(folder.db()
                      .QueryRows(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]=:hykh"),
                          { { QStringLiteral("hykh"), kCard } })
                      .value(0, 0),
            5.0);
    }
}

// A sum reads as the file's engine gives it: whole numbers for whole numbers,
// the cents of amounts kept.
TEST_F(RoundTrip, SumsOfWholeNumbersAreWholeAndSumsOfAmountsKeepTheirCents)
{
    WrittenAndRead(folder.db(), QStringLiteral("会员积分"), 7);
    WrittenAndRead(folder.db(), QStringLiteral("卡内余额"), MoneyValue("80.25"));
    const RowSet sums = folder.db().QueryRows(QStringLiteral(
        "select sum([会员积分]) as [积分], sum([卡内余额]) as [余额], count(*) as [人数] from [会员信息]"));
    // QVariant compares numbers across types, so 7 would equal 7.0; the type is checked separately
    // to tell a whole-number sum from a double.
    EXPECT_EQ(sums.value(0, 0).typeId(), QMetaType::LongLong) << sums.value(0, 0).typeName();
    EXPECT_EQ(sums.value(0, 0), 7);
    EXPECT_EQ(sums.value(0, 1), 80.25);
    // The member added by the fixture and one that the folder's database already has; that one
    // adds nothing to either sum.
    EXPECT_EQ(sums.value(0, 2), 2);
}

// Selects run together give each its own rows, as one by one; a failing one
// stops them with the engine's message and the next statement runs as usual.
TEST_F(RoundTrip, SelectsRunTogetherReadAsOneByOneAndAFailureLeavesTheConnectionUsable)
{
    Database& db = folder.db();
    const Params card { { QStringLiteral("hykh"), kCard } };
    const QString balance
        = QStringLiteral("select [会员卡号],[卡内余额],[加入日期] from [会员信息] where [会员卡号]=:hykh");
    const QString count = QStringLiteral("select count(*) as [人数] from [会员信息]");
    const QString none = QStringLiteral("select [会员卡号] from [会员信息] where [会员卡号]=:hykh");
    // The last select matches no row: its empty result has to keep its place in the list, so that
    // results line up with statements by index.
    const QList<RowSet> together = db.QueryEach(
        { { balance, card }, { count, {} }, { none, { { QStringLiteral("hykh"), QStringLiteral("no such card") } } } });
    ASSERT_EQ(together.size(), 3);
    const RowSet alone = db.QueryRows(balance, card);
    ASSERT_EQ(together[0].rowCount(), 1);
    for (int c = 0; c < alone.columnCount(); ++c) {
        EXPECT_EQ(together[0].columns()[c].name, alone.columns()[c].name);
        EXPECT_EQ(together[0].value(0, c), alone.value(0, c));
    }
    EXPECT_EQ(together[1].value(0, 0), db.QueryRows(count).value(0, 0));
    EXPECT_TRUE(together[2].isEmpty());

    try {
        // The bad select stands between two good ones, so the group breaks off with statements on
        // both sides of the failure.
        db.QueryEach({ { count, {} }, { QStringLiteral("select [没有的列] from [会员信息]"), {} }, { count, {} } });
        ADD_FAILURE() << "a select of a missing column ran";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("没有的列"))) << error.message().toStdString();
    }
    // SQLite gives null for a division by zero, so this case needs the server. It relies on [积分余额]
    // being zero in some row.
    if (OnTestServer()) {
        // The server fails a division by zero while it runs the statement, not when it prepares it.
        EXPECT_THROW(db.QueryEach({ { count, {} }, { QStringLiteral("select 1/[积分余额] from [会员信息]"), {} },
                         { count, {} } }),
            DatabaseError);
    }
    EXPECT_EQ(db.QueryEach({ { count, {} }, { count, {} } }).size(), 2);
    EXPECT_EQ(db.QueryRows(balance, card).rowCount(), 1);
}
