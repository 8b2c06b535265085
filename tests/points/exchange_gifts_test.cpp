/*
 * Checks how exchange gifts are added, changed, refused and deleted, first by calling SaveGift and
 * DeleteGift directly and then by typing into TdhspForm. Every test makes its own ProgramFolder,
 * so it starts from its own database. Entries go in as raw text through Gift, and Gifts reads the
 * table back as one string, so one comparison covers content, order and number of rows.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "points/TdhspForm.h"
#include "points/exchange_gifts.h"
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

namespace {

GiftEntry Gift(const char* code, const char* name, const char* stock = "10", const char* points = "200")
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(stock), QString::fromUtf8(points)};
}

// Sorted by the row key 编号, not by the gift's code. An empty table gives an empty string.
QString Gifts(Database& db)
{
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [商品编号],[商品名称],[库存数量],[兑换积分] from [兑换商品] order by [编号]"));
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row)
        lines << QStringLiteral("%1 %2 %3 %4").arg(rows.value(row, 0).toString(), rows.value(row, 1).toString(),
                                                    rows.value(row, 2).toString(), rows.value(row, 3).toString());
    return lines.join(u';');
}

} // namespace

TEST(ExchangeGifts, AreAddedChangedAndDeleted)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Opened before the first save, so the row count below proves that SaveGift refreshes a
    // catalogue already on show.
    folder.dm().ADODS_dhsp.Open();
    ASSERT_TRUE(SaveGift(folder.dm(), std::nullopt, Gift(" L01 ", " 车用香水 ")).ok);
    // An empty or blank number is stored as 0, which is why L02 reads back as "0 0".
    ASSERT_TRUE(SaveGift(folder.dm(), std::nullopt, Gift("L02", "雨刷", "", " ")).ok);
    EXPECT_EQ(Gifts(db), QStringLiteral("L01 车用香水 10 200;L02 雨刷 0 0"));
    EXPECT_EQ(folder.dm().ADODS_dhsp.rowCount(), 2) << "the catalogue shows the new gifts";

    const qint64 key = folder.dm().ADODS_dhsp.value(0, QStringLiteral("编号")).toLongLong();
    // With a key SaveGift changes that row; with std::nullopt it adds one. Keeping L01 on its own
    // row does not count as a duplicate code.
    ASSERT_TRUE(SaveGift(folder.dm(), key, Gift("L01", "高级车用香水", "7", "150")).ok);
    EXPECT_EQ(Gifts(db), QStringLiteral("L01 高级车用香水 7 150;L02 雨刷 0 0"));
    // Exchanges may have taken a gift's stock below zero: it is shown so and stays editable.
    ASSERT_TRUE(SaveGift(folder.dm(), key, Gift("L01", "高级车用香水", "-3", "150")).ok);
    EXPECT_EQ(Gifts(db), QStringLiteral("L01 高级车用香水 -3 150;L02 雨刷 0 0"));
    ASSERT_TRUE(SaveGift(folder.dm(), key, Gift("L01", "高级车用香水", "7", "150")).ok);

    // The record names the gift by its code, not by its row key.
    db.ExecStatement(QStringLiteral("insert into [兑换商品记录] ([会员卡号],[商品编号],[兑换数量]) values('1001','L01',1)"));
    DeleteGift(folder.dm(), key);
    EXPECT_EQ(Gifts(db), QStringLiteral("L02 雨刷 0 0"));
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [兑换商品记录]")).value(0, 0).toInt(), 1)
        << "exchange records of a deleted gift stay";
}

TEST(ExchangeGifts, RefuseIncompleteDuplicateOrNonNumericEntries)
{
    ProgramFolder folder;
    ASSERT_TRUE(SaveGift(folder.dm(), std::nullopt, Gift("L01", "车用香水")).ok);
    struct Case { GiftEntry entry; QString message; QString focus; };
    // The first entry lacks both code and name and expects the code message, so the code is
    // checked first. A leading minus is valid for stock but not for points.
    const Case cases[] = {
        {Gift(" ", " "), QStringLiteral("商品编号不能为空！"), GiftField::code},
        {Gift("L02", " "), QStringLiteral("商品名称不能为空！"), GiftField::name},
        {Gift("L01", "雨刷"), QStringLiteral("重复的商品编号！"), GiftField::code},
        {Gift("L02", "雨刷", "1.5"), NotANumberMessage(QStringLiteral("1.5")), GiftField::stock},
        {Gift("L02", "雨刷", "3-"), NotANumberMessage(QStringLiteral("3-")), GiftField::stock},
        {Gift("L02", "雨刷", "3", "-2"), NotANumberMessage(QStringLiteral("-2")), GiftField::points},
        {Gift("L02", "雨刷", "3", "2O0"), NotANumberMessage(QStringLiteral("2O0")), GiftField::points},
        {Gift("L02", "雨刷", "99999999999"), NotANumberMessage(QStringLiteral("99999999999")), GiftField::stock},
    };
    for (const Case& c : cases) {
        const Outcome outcome = SaveGift(folder.dm(), std::nullopt, c.entry);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.icon, MessageIcon::Error);
        EXPECT_EQ(outcome.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_EQ(Gifts(folder.db()), QStringLiteral("L01 车用香水 10 200"));
}

TEST(ExchangeGifts, AKeyboardAloneAddsAGift)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    folder.dm().ADODS_dhsp.Open();
    // Set up before OpenToAdd, which returns only once the dialog has a result.
    WhenOpen<TdhspForm>([](TdhspForm& form) {
        // Return moves the focus on, so this also fixes the field order: code, name, stock,
        // points, then 确定.
        for (const char* typed : {"L03", "洗车券", "5", "100"}) {
            TypeInto(qobject_cast<QLineEdit*>(Focused()), QString::fromUtf8(typed));
            PressKey(Qt::Key_Return);
        }
        ASSERT_EQ(Focused(), ButtonNamed(&form, "确定"));
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(Window<TdhspForm>().OpenToAdd(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(Gifts(folder.db()), QStringLiteral("L03 洗车券 5 100"));
}
