/*
 * Follows dates into one nullable column and back, checking that empty values are stored as null
 * and not as some text or default date. Each test inserts a single reminder row, which SaveDue
 * then overwrites and StoredDue or ReadDue reads back, so the helpers rely on there being exactly
 * one row.
 */
#include "program_folder.h"

#include "store/values.h"

#include <gtest/gtest.h>

namespace {

// The stored form of [到期提醒].[到期时间] of the one row, "null" for null.
QString StoredDue(Database& db)
{
    const QVariant stored = db.QueryRows(QStringLiteral("select [到期时间] from [到期提醒]")).value(0, 0);
    return stored.isNull() ? QStringLiteral("null") : stored.toString();
}

void SaveDue(Database& db, const QVariant& due)
{
    // There is no where clause, so this changes whatever rows the table holds.
    db.ExecStatement(QStringLiteral("update [到期提醒] set [到期时间]=:dqsj"), { { QStringLiteral("dqsj"), due } });
}

QVariant ReadDue(Database& db)
{
    return db.QueryRows(QStringLiteral("select [到期时间] from [到期提醒]")).first(QStringLiteral("到期时间"));
}

} // namespace

TEST(Dates, AnEmptyDateIsStoredAsNull)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称]) values('0001','年检')"));
    struct Case {
        const char* what;
        QVariant value;
        const char* stored;
    };
    const Case cases[] = {
        { "a date", QDate(2026, 12, 20), "2026-12-20 00:00:00" },
        { "an empty date", QDate(), "null" },
        { "a date-time", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), "2026-01-02 03:04:05" },
        { "an empty date-time", QDateTime(), "null" },
        { "no value", QVariant(), "null" },
    };
    for (const Case& c : cases) {
        // A real date goes in first, so a null left by the case before cannot make this one pass
        // when its own save did nothing.
        SaveDue(db, QDate(2000, 1, 1));
        SaveDue(db, c.value);
        EXPECT_EQ(StoredDue(db), QString::fromUtf8(c.stored)) << c.what;
    }
    EXPECT_TRUE(DateText(QDate()).isEmpty());
    EXPECT_TRUE(DateTimeText(QDateTime()).isEmpty());
}

// A null date reads back empty and an unchanged save, whether it carries the
// stored value, the date of it or the date-time of it, keeps it null.
TEST(Dates, ANullDateSurvivesAnUnchangedSave)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称]) values('0001','年检')"));
    const QVariant stored = ReadDue(db);
    EXPECT_TRUE(stored.isNull());
    EXPECT_FALSE(DateOf(stored).isValid());
    EXPECT_TRUE(TextOf(stored).isEmpty());

    // The last three are variants that hold an invalid date or date-time, and these must be bound
    // as null too. The fourth also passes through the empty text that TextOf gives for null.
    for (const QVariant& carried :
        { stored, QVariant(DateOf(stored)), QVariant(DateTimeOf(stored)), QVariant(DateOf(TextOf(stored))) }) {
        SaveDue(db, carried);
        EXPECT_EQ(StoredDue(db), QStringLiteral("null")) << carried.typeName();
    }
}
