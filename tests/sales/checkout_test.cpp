/*
 * Runs the member side of the checkout against a database: finding a member by card number or
 * plate, showing it in the panel, saving its remark, opening its lists and filtering the member
 * query. A test makes its own ProgramFolder, inserts rows through its database, calls the checkout
 * functions and reads the outcome from the returned values, the tables or the views of the data
 * module. One order runs through the lookups: the text is tried as a card number first and as a
 * plate second, and the lists are opened with the member only in the first case. The checks of
 * query plans are skipped on the test server.
 */
#include "checkout_fixtures.h"
#include "program_folder.h"

#include "sales/checkout.h"
#include "store/schema.h"
#include "store/schema_upgrade.h"
#include "store/values.h"

#include <gtest/gtest.h>

namespace {

// Takes the text of the first panel field with exactly this caption, full-width colon included. A
// caption that is not in the panel is recorded as a failure, so a check that expects an empty text
// cannot pass on a misspelt caption.
QString PanelText(const CheckoutMember& member, const QString& caption)
{
    for (const PanelField& field : CheckoutPanelFields(member))
        if (field.caption == caption)
            return field.text;
    ADD_FAILURE() << "no panel field " << caption.toStdString();
    return {};
}

// Turns a lookup into one line of text, so that a table of cases can state every kind of result as
// a plain string. Two cards found give "several:1003,1004", which makes the order of the cards
// part of the comparison.
QString Cards(const CheckoutLookup& lookup)
{
    if (lookup.found == CheckoutLookup::Found::Member)
        return lookup.member.cardNumber;
    if (lookup.found == CheckoutLookup::Found::Several)
        return QStringLiteral("several:") + lookup.cards.join(u',');
    return lookup.found == CheckoutLookup::Found::Unknown ? QStringLiteral("unknown") : QStringLiteral("nothing");
}

} // namespace

// The stored status is 不可用 and the member is found all the same: the status is a text for the
// panel here and does not decide the lookup.
TEST(Checkout, ACardNumberWithBlanksLoadsTheMemberInTheDisplayFormsWhateverItsStatus)
{
    ProgramFolder folder;
    Database& db = folder.db();
    InsertRow(db, QStringLiteral("会员信息"),
              {{QStringLiteral("会员卡号"), QStringLiteral("1001")},
               {QStringLiteral("会员姓名"), QStringLiteral("王五")},
               {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
               {QStringLiteral("会员卡等级"), QStringLiteral("普通会员")},
               {QStringLiteral("会员积分"), 30},
               {QStringLiteral("卡内余额"), 85.50},
               {QStringLiteral("剩余次数"), 2},
               {QStringLiteral("累计消费"), 120.0},
               {QStringLiteral("当前状态"), QStringLiteral("不可用")},
               {QStringLiteral("车牌号码"), QStringLiteral("粤B·12345")},
               {QStringLiteral("备注信息"), QStringLiteral("常洗")}});

    // The blanks before the number and the blank and tab after it have to go before the
    // comparison, as the stored card number is plain "1001".
    const CheckoutLookup lookup = LoadCheckoutMember(db, QStringLiteral("  1001 \t"));
    // Stops the test on any other result, since everything below reads lookup.member, which is
    // meant for a found member.
    ASSERT_EQ(lookup.found, CheckoutLookup::Found::Member);
    const CheckoutMember& m = lookup.member;
    EXPECT_EQ(PanelText(m, QStringLiteral("会员卡号：")), QStringLiteral("1001"));
    EXPECT_EQ(PanelText(m, QStringLiteral("车主姓名：")), QStringLiteral("王五"));
    EXPECT_EQ(PanelText(m, QStringLiteral("会员积分：")), QStringLiteral("30分"));
    // The amounts drop their trailing zeros: 85.50 is shown as 85.5元, and 120.0 further down as
    // 120元.
    EXPECT_EQ(PanelText(m, QStringLiteral("卡内余额：")), QStringLiteral("85.5元"));
    EXPECT_EQ(PanelText(m, QStringLiteral("剩余次数：")), QStringLiteral("2次"));
    EXPECT_EQ(PanelText(m, QStringLiteral("累计消费：")), QStringLiteral("120元"));
    EXPECT_EQ(PanelText(m, QStringLiteral("会员状态：")), QStringLiteral("不可用"));
    EXPECT_EQ(PanelText(m, QStringLiteral("车牌号码：")), QStringLiteral("粤B·12345"));
    EXPECT_EQ(m.remark, QStringLiteral("常洗"));
    // The balance is also kept as an amount beside its text, so 85.50 from the row and "85.5" are
    // equal here whatever their spelling.
    EXPECT_EQ(m.balance, Money::fromText(QStringLiteral("85.5")));
    // Pins the number of fields, empty ones included. The walk-in customer's panel below has the
    // same 16.
    EXPECT_EQ(CheckoutPanelFields(m).size(), 16);

    // An empty text and one of blanks only mean that nothing was asked, which is a different
    // result from a number that no member has.
    EXPECT_EQ(LoadCheckoutMember(db, QString()).found, CheckoutLookup::Found::Nothing);
    EXPECT_EQ(LoadCheckoutMember(db, QStringLiteral(" \t ")).found, CheckoutLookup::Found::Nothing);
    EXPECT_EQ(LoadCheckoutMember(db, QStringLiteral("1002")).found, CheckoutLookup::Found::Unknown);
}

// The car finds its member: a plate typed in any spelling of blanks, "·" and
// case, with or without its province, when no card has that number.
TEST(Checkout, ATextThatIsNoCardIsLookedUpAsAPlate)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // The plates are stored in different spellings on purpose. "粤B·12345" and a typed "粤b·12345"
    // both come down to the key 粤B12345 once the dot is dropped and the letter is in upper case.
    AddPlateMember(db, QStringLiteral("1001"), QStringLiteral("粤B·12345"));
    AddPlateMember(db, QStringLiteral("1002"), QStringLiteral("粤b 67890"));
    // This plate and the next differ in their province only. Typed in full, either is unique;
    // typed as A88888, they match together and the lookup has to offer both cards.
    AddPlateMember(db, QStringLiteral("1003"), QStringLiteral("京A88888"));
    AddPlateMember(db, QStringLiteral("1004"), QStringLiteral("沪A·88888"));
    AddPlateMember(db, QStringLiteral("1005"), QStringLiteral("A77777")); // stored without its province
    AddPlateMember(db, QStringLiteral("粤C11111"), QStringLiteral(""));  // a card number spelt like a plate
    AddPlateMember(db, QStringLiteral("1006"), QStringLiteral("粤C11111"));
    // A member with an empty plate. The typed "·" also leaves an empty key, and comparing the two
    // would wrongly find this member.
    AddPlateMember(db, QStringLiteral("1007"), QStringLiteral(""));

    const struct {
        const char* typed;
        // The expected result in the form that Cards returns: a card number, "several:" with the
        // cards, or "unknown".
        const char* found;
    } cases[] = {
        {"粤B12345", "1001"},
        {"粤b·12345", "1001"},
        {"粤B\u300012345", "1001"}, // a full-width blank
        {"b12345", "1001"},
        {" B 123·45 ", "1001"},
        {"粤B67890", "1002"},
        {"B67890", "1002"},
        {"京a88888", "1003"},
        {"A88888", "several:1003,1004"},
        {"a·88888", "several:1003,1004"},
        {"A77777", "1005"},
        {"77777", "unknown"},   // after a Latin letter the rest is no plate
        {"12345", "unknown"},   // a plate's tail without its letter
        {"粤B1234", "unknown"}, // no prefix matching
        {"沪B12345", "unknown"}, // another province
        {"粤C11111", "粤C11111"}, // a card number that exists always wins
        {"C11111", "1006"},
        {"·", "unknown"}, // nothing left to look up: not every plate-less member
        {"1007", "1007"},
    };
    // The trace adds the typed text to a failure message, which otherwise would not tell which of
    // the cases went wrong.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Cards(LoadCheckoutMember(db, QString::fromUtf8(c.typed))).toStdString(), c.found);
    }
}

// The plate key exists twice, as the C++ function PlateKey and as the SQL expression kPlateKeySql.
// Both have to agree on every character: if one folded a letter that the other leaves alone, a
// lookup would search for a key that the database computes differently.
TEST(Checkout, ThePlateKeyIsTheIndexedExpressionOfTheDatabase)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // The samples pick the places where the two could part: letters with case outside ASCII, the
    // full-width blank, a hyphen, a character of two UTF-16 units, and texts that leave an empty
    // key.
    const char* plates[] = {"粤B·12345", "粤b 67890", "  a\u3000b·c  ", "ÄÖ粤x", "🚗粤z1", "·", "", "京A-12345", "Zz"};
    for (const char* plate : plates) {
        const QString text = QString::fromUtf8(plate);
        SCOPED_TRACE(plate);
        // The inner select gives the bound text the column name 车牌号码, so the expressions, which
        // refer to that column, can be run on a text without storing a member.
        const RowSet keys = db.QueryRows(QStringLiteral("select %1, %2 from (select :cphm as [车牌号码]) as [输入]")
                                             .arg(kPlateKeySql, kPlateTailSql),
            { { QStringLiteral("cphm"), text } });
        EXPECT_EQ(keys.value(0, 0).toString(), PlateKey(text));
        // The tail is the key without its first character, counted in whole code points. For
        // "🚗粤z1" a cut by QString units would leave half of the car sign in front, so both sides
        // are compared as UCS-4.
        EXPECT_EQ(keys.value(0, 1).toString().toUcs4(), PlateKey(text).toUcs4().mid(1));
    }
}

// Looks at how the plate query is carried out, not at what it finds: it has to go through the
// indexes, or a lookup would read through the members.
TEST(Checkout, ThePlateLookupSearchesThePlateIndexes)
{
    SKIP_ON_TEST_SERVER(); // the file engine's query plans
    ProgramFolder folder;
    Database& db = folder.db();
    // A text without any key gives no query at all, so the caller has to test the optional before
    // using its statement.
    EXPECT_FALSE(PlateLookup(QStringLiteral(" · ")));
    for (const char* typed : {"粤B12345", "B12345"}) {
        const std::optional<PlateQuery> query = PlateLookup(QString::fromUtf8(typed));
        ASSERT_TRUE(query);
        const RowSet plan = db.QueryRows(QStringLiteral("explain query plan ") + query->statement, query->params);
        // The description of a step stands in the last column of the plan. The steps are joined
        // into one text so that the checks below look through them together.
        const QString steps = plan.texts(int(plan.columns().size()) - 1).join(u' ');
        SCOPED_TRACE(steps.toStdString());
        // The blank after the name matters: without it "INDEX ix_plate" would also be found inside
        // "INDEX ix_plate_tail".
        EXPECT_TRUE(steps.contains(QStringLiteral("INDEX ix_plate ")));
        // Only a text that starts with a Latin letter can be a plate without its province, so
        // B12345 also searches the tails and 粤B12345 does not. Both still search the full keys,
        // since a plate may be stored without its province too.
        EXPECT_EQ(steps.contains(QStringLiteral("INDEX ix_plate_tail ")), QString::fromUtf8(typed) == QStringLiteral("B12345"));
        EXPECT_FALSE(steps.contains(QStringLiteral("SCAN TABLE")));
    }
}

// Several members of one plate are offered in the member query panel, in its columns.
TEST(Checkout, ThePlateListHoldsTheMembersOfThePlateInThePanelsColumns)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // 1004 is inserted before 1003, yet the list below has to show 1003 first, so its order cannot
    // be that of insertion.
    AddPlateMember(db, QStringLiteral("1004"), QStringLiteral("沪A·88888"), QStringLiteral("钱七"));
    AddPlateMember(db, QStringLiteral("1003"), QStringLiteral("京A88888"), QStringLiteral("赵六"));
    // Without its first character this plate is A88888 as well. But X is a Latin letter and no
    // province, so the member must stay out of the list; the next one differs in its last digit.
    AddPlateMember(db, QStringLiteral("1005"), QStringLiteral("XA88888"));
    AddPlateMember(db, QStringLiteral("1006"), QStringLiteral("京A88889"));
    View& list = folder.dm().ADOQ_cphy;
    // Blanks and lower case are dealt with here as in the lookup: " a 88888 " stands for A88888.
    OpenPlateMembers(list, QStringLiteral(" a 88888 "));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.value(0, QStringLiteral("会员卡号")).toString(), QStringLiteral("1003"));
    EXPECT_EQ(list.value(1, QStringLiteral("会员姓名")).toString(), QStringLiteral("钱七"));
    QStringList columns;
    for (int c = 0; c < list.columnCount(); ++c)
        columns << list.headerData(c, Qt::Horizontal).toString();
    folder.dm().ADODS_xfhy.Open();
    QStringList browserColumns;
    for (int c = 0; c < folder.dm().ADODS_xfhy.columnCount(); ++c)
        browserColumns << folder.dm().ADODS_xfhy.headerData(c, Qt::Horizontal).toString();
    // The list of a plate takes the place of the member browser in the same panel, so the headings
    // have to agree in number, text and order.
    EXPECT_EQ(columns, browserColumns);
    // The filter narrows the list already open and does not go back to all members: of the two
    // rows only 1004 has 沪 in its plate.
    FilterMemberQuery(list, QStringLiteral("沪"));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.value(0, QStringLiteral("会员卡号")).toString(), QStringLiteral("1004"));
}

TEST(Checkout, ADatabaseOfVersionThreeGetsThePlateIndexesAtOpening)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // The plate indexes by name, from the catalogue of the engine the database is on.
    const QString catalogue = OnTestServer()
        ? QStringLiteral("select [indexname] from [pg_indexes] where [schemaname]=current_schema() and [indexname] "
                         "like 'ix_plate%' order by [indexname]")
        : QStringLiteral("select [name] from [sqlite_master] where [type]='index' and [name] like 'ix_plate%' "
                         "order by [name]");
    // Reads the catalogue anew at each call, so the same check serves before the indexes are
    // dropped and after the database is opened again.
    const auto plateIndexes = [&db, &catalogue] { return db.QueryRows(catalogue).texts(0); };
    // A new database has both indexes from the start. This also shows that the catalogue query
    // finds them, so the check at the end means something.
    ASSERT_EQ(plateIndexes().join(u' '), QStringLiteral("ix_plate ix_plate_tail"));
    // Brings the database back to the state of version 3: first the two indexes go, then the
    // stored version number is set back.
    db.ExecScript(QStringLiteral("drop index [ix_plate]; drop index [ix_plate_tail]"));
    db.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=3"));
    // The member is added while there are no indexes, so the upgrade has to build them over rows
    // that already exist.
    AddPlateMember(db, QStringLiteral("1001"), QStringLiteral("粤B·12345"));

    // Opens the same folder a second time, which is when the upgrade runs. The reference db is
    // used afterwards as well, so the data module has to keep its Database object over the
    // reopening.
    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(plateIndexes().join(u' '), QStringLiteral("ix_plate ix_plate_tail"));
    // The plate typed without its province finds the member that was stored before the indexes
    // came back.
    EXPECT_EQ(CardsOfPlate(db, QStringLiteral("b12345")), QStringList{QStringLiteral("1001")});
}

TEST(Checkout, TheWalkInCustomerShowsTheFixedTextsAndTheCountersOfItsRow)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Gives the row of card 0000 a value of its own in every column that could leak into the
    // panel. What then shows the fixed text is not read from the row, and what shows 7, 12.5, 3 or
    // 99.9 is.
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员姓名]='改过',[会员卡等级]='金卡会员',[优惠方式]='打折',"
                                    "[车牌号码]='粤B1',[联系电话]='123',[联系地址]='某地',[当前状态]='不可用',"
                                    "[会员积分]=7,[卡内余额]=12.5,[剩余次数]=3,[累计消费]=99.9,[备注信息]='散客',"
                                    "[会员照片]='/tmp/x.png' where [会员卡号]='0000'"));
    const CheckoutMember walkIn = SelectWalkInCustomer(db);
    EXPECT_TRUE(walkIn.isWalkIn());
    QStringList shown;
    for (const PanelField& field : CheckoutPanelFields(walkIn))
        shown << field.text;
    // Joining the texts with a bar checks their order and the empty fields in one comparison. The
    // changed name, level, scheme, plate and status must not appear in it.
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "0000|无卡客户|不优惠|无卡客户|7分|12.5元|3次|可用||所有的散客都用该卡号消费|99.9元|无||||");
    EXPECT_EQ(walkIn.remark, QStringLiteral("散客"));
    // The row now has a photo path, but the walk-in customer is not one person and gets no
    // picture.
    EXPECT_TRUE(walkIn.photoPath.isEmpty());

    // Without its row the counters stay empty, and no sale can start on them.
    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='0000'"));
    const CheckoutMember bare = SelectWalkInCustomer(db);
    EXPECT_EQ(PanelText(bare, QStringLiteral("车主姓名：")), QStringLiteral("无卡客户"));
    // A missing balance is empty and not zero, so code that reads it has to test it first.
    EXPECT_FALSE(bare.balance);
    // An empty text here means that the field is present and blank, since PanelText fails on a
    // missing caption.
    EXPECT_EQ(PanelText(bare, QStringLiteral("卡内余额：")), QString());
    EXPECT_EQ(PanelText(bare, QStringLiteral("会员积分：")), QString());
}

TEST(Checkout, TheRemarkIsSavedTrimmedForTheChosenMemberOnly)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddPlateMember(db, QStringLiteral("1001"), QString());
    // Ordered by card number, the rows are the walk-in card 0000 and then 1001, so column 1 of the
    // result holds both remarks in a known order.
    const QString remarks = QStringLiteral("select [会员卡号],[备注信息] from [会员信息] order by [会员卡号]");
    const RowSet before = db.QueryRows(remarks);

    // A member as constructed, with no card number, stands for a checkout where nobody has been
    // chosen yet.
    CheckoutMember none;
    const Outcome refused = SaveMemberRemark(db, none, QStringLiteral("备注"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, QStringLiteral("不能保存，请首先选择会员！"));
    EXPECT_EQ(refused.icon, MessageIcon::Warning);
    // Compares the remarks of all members with those from before, since a refused save must not
    // write to any row, that of the walk-in customer included.
    EXPECT_EQ(db.QueryRows(remarks).texts(1), before.texts(1));

    CheckoutMember member = *ReadCheckoutMember(db, QStringLiteral("1001"));
    // Only the blanks at the two ends may go. The line break, the quote and the signs that would
    // end an SQL statement have to come back as they were typed, which needs the text to reach the
    // database as a value.
    const Outcome saved = SaveMemberRemark(db, member, QStringLiteral("  第一行\n第二行 '); --  "));
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved.message, QStringLiteral("备注信息保存成功！"));
    // Success carries the Warning icon too, so the icon does not tell a saved remark from a
    // refused one.
    EXPECT_EQ(saved.icon, MessageIcon::Warning);
    // Saving also updates the member passed in, to the trimmed text, so the checkout can go on
    // showing it without reading the row again.
    EXPECT_EQ(member.remark, QStringLiteral("第一行\n第二行 '); --"));
    EXPECT_EQ(db.QueryRows(remarks).texts(1), (QStringList{QString(), QStringLiteral("第一行\n第二行 '); --")}));

    // A member deleted meanwhile: the update changes no row and says so.
    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='1001'"));
    EXPECT_THROW(SaveMemberRemark(db, member, QStringLiteral("x")), DatabaseError);
}

TEST(Checkout, TheMemberListsShowTheCardsRowsNewestFirstAndTheGoodsOfTheNewest)
{
    ProgramFolder folder;
    Database& db = folder.db();
    TglossdeskDMForm& dm = folder.dm();
    AddPlateMember(db, QStringLiteral("1001"), QString());
    AddPlateMember(db, QStringLiteral("1002"), QString());
    // The bills are added out of the expected order and for two cards, so the list has to select
    // by card and sort by itself.
    AddConsumption(db, QStringLiteral("20261218001"), QStringLiteral("1001"), QStringLiteral("2026-12-18 09:00:00"),
                   {{QStringLiteral("洗车"), 1, 30}});
    AddConsumption(db, QStringLiteral("20261220002"), QStringLiteral("1001"), QStringLiteral("2026-12-20 10:00:00"),
                   {{QStringLiteral("打蜡"), 2, 90}, {QStringLiteral("内饰清洗"), 1, 50}});
    AddConsumption(db, QStringLiteral("20261220001"), QStringLiteral("1002"), QStringLiteral("2026-12-20 09:00:00"),
                   {{QStringLiteral("洗车"), 1, 30}});
    InsertRow(db, QStringLiteral("挂帐单"), {{QStringLiteral("挂帐单号"), QStringLiteral("20261220002")},
                                              {QStringLiteral("会员卡号"), QStringLiteral("1001")}});
    // The exchange belongs to the other card, so the exchange list of 1001 has to stay empty.
    InsertRow(db, QStringLiteral("兑换商品记录"), {{QStringLiteral("会员卡号"), QStringLiteral("1002")},
                                                    {QStringLiteral("商品名称"), QStringLiteral("毛巾")}});

    RefreshMemberLists(dm, QStringLiteral("1001"));
    EXPECT_EQ(dm.ADOQ_xfxx.rowCount(), 2);
    EXPECT_EQ(dm.ADOQ_xfxx.value(0, QStringLiteral("消费编号")).toString(), QStringLiteral("20261220002"));
    // Refreshing also opens the goods of the first bill in the list, here 20261220002 with its two
    // goods, without a call to ShowConsumptionGoods.
    EXPECT_EQ(dm.ADOQ_xfspxx.rowCount(), 2);
    EXPECT_EQ(dm.ADOQ_xfspxx.value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("打蜡"));
    // The price is worked out from the amount and the quantity: 90 for 2 gives 45.
    EXPECT_DOUBLE_EQ(dm.ADOQ_xfspxx.value(0, QStringLiteral("单价")).toDouble(), 45);
    // The price after the rate, computed by the list, shows as the amount beside it does.
    const int price = dm.ADOQ_xfspxx.column(QStringLiteral("单价"));
    const int amount = dm.ADOQ_xfspxx.column(QStringLiteral("合计金额"));
    // Reads the display text through the model, as a table view does, and not the raw value. A
    // computed column has to get the same two decimals as the stored amount.
    EXPECT_EQ(dm.ADOQ_xfspxx.index(0, price).data().toString(), QStringLiteral("45.00"));
    EXPECT_EQ(dm.ADOQ_xfspxx.index(0, amount).data().toString(), QStringLiteral("90.00"));
    EXPECT_EQ(dm.ADOQ_gzd.rowCount(), 1);
    EXPECT_EQ(dm.ADOQ_jfhsp.rowCount(), 0);

    // Moves the goods list to an older bill by its number, as picking another row of the bills
    // would need.
    ShowConsumptionGoods(dm, QStringLiteral("20261218001"));
    EXPECT_EQ(dm.ADOQ_xfspxx.value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("洗车"));

    // A member without consumptions, and no member: every list open and empty.
    AddPlateMember(db, QStringLiteral("1003"), QString());
    // 1003 is a member without any rows, and the null text stands for no member at all. The lists
    // still hold rows of 1001 before the first round, so the refresh has to replace them.
    for (const QString& card : {QStringLiteral("1003"), QString()}) {
        RefreshMemberLists(dm, card);
        for (View* list : {&dm.ADOQ_xfxx, &dm.ADOQ_xfspxx, &dm.ADOQ_gzd, &dm.ADOQ_jfhsp}) {
            // Checked apart from the row count, because a list that is closed could also look
            // empty.
            EXPECT_TRUE(list->isOpen()) << list->name().toStdString();
            EXPECT_EQ(list->rowCount(), 0) << list->name().toStdString();
        }
    }
}

// The 1,000th bill of a day has a number one digit longer than the 999th:
// the lists still show the bills in the order they were drawn, the newest
// first and the goods of the newest, and the on-account bills the oldest first.
TEST(Checkout, TheMemberListsKeepTheOrderOfTheNumbersPastTheThousandthBillOfADay)
{
    ProgramFolder folder;
    Database& db = folder.db();
    TglossdeskDMForm& dm = folder.dm();
    AddPlateMember(db, QStringLiteral("1001"), QString());
    {
        // Puts the thousand and more inserts into one transaction, since a commit for every bill
        // would make the test slow. It is committed before the lists are read.
        Transaction transaction(db);
        // The one bill of the day before. It has the lowest number, so it must come last among the
        // bills and first among those on account.
        AddConsumption(db, QStringLiteral("20261219005"), QStringLiteral("1001"), QStringLiteral("2026-12-19 09:00:00"), {});
        for (int n = 1; n <= 1001; ++n) {
            // Pads the sequence to at least three digits: 5 becomes 005, while 1000 keeps its four
            // digits and makes the number one character longer.
            const QString number = QStringLiteral("20261220") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
            // Only bill 1001 contains 打蜡, so the goods list tells which bill was taken for the
            // newest.
            AddConsumption(db, number, QStringLiteral("1001"), QStringLiteral("2026-12-20 10:00:00"),
                           {{n == 1001 ? QStringLiteral("打蜡") : QStringLiteral("洗车"), 1, 30}});
        }
        for (const char* bill : {"202612201000", "20261220999", "20261219005"})
            InsertRow(db, QStringLiteral("挂帐单"), {{QStringLiteral("挂帐单号"), QString::fromUtf8(bill)},
                                                      {QStringLiteral("会员卡号"), QStringLiteral("1001")}});
        transaction.Commit();
    }

    RefreshMemberLists(dm, QStringLiteral("1001"));
    QStringList newest;
    // Four rows are enough to cross from four digits to three. Sorted as plain text, 20261220999
    // would stand above 202612201001.
    for (int row = 0; row < 4; ++row)
        newest << dm.ADOQ_xfxx.value(row, QStringLiteral("消费编号")).toString();
    EXPECT_EQ(newest.join(u' ').toStdString(), "202612201001 202612201000 20261220999 20261220998");
    EXPECT_EQ(dm.ADOQ_xfspxx.value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("打蜡"));
    QStringList onAccount;
    for (int row = 0; row < dm.ADOQ_gzd.rowCount(); ++row)
        onAccount << dm.ADOQ_gzd.value(row, QStringLiteral("挂帐单号")).toString();
    EXPECT_EQ(onAccount.join(u' ').toStdString(), "20261219005 20261220999 202612201000");
    // The bills are read page by page, so the last row loaded need not be the last bill until the
    // rest has been fetched.
    dm.ADOQ_xfxx.FetchAll();
    EXPECT_EQ(dm.ADOQ_xfxx.value(dm.ADOQ_xfxx.rowCount() - 1, QStringLiteral("消费编号")).toString(),
              QStringLiteral("20261219005"));
}

// A card's bills are read newest first from their index, page by page,
// without sorting all of them (the walk-in card has tens of thousands).
TEST(Checkout, TheBillsOfACardAreReadInTheirOrderFromTheirIndex)
{
    SKIP_ON_TEST_SERVER(); // the file engine's query plans
    ProgramFolder folder;
    // Asks the list itself for the statement and parameters it opens with, so the plan belongs to
    // the query really used and a change to the list is checked along with it.
    const Statement opening = folder.dm().ADOQ_xfxx.openingStatement({{QStringLiteral("hykh"), QStringLiteral("0000")}});
    const RowSet plan = folder.db().QueryRows(QStringLiteral("explain query plan ") + opening.sql, opening.params);
    const QString steps = plan.texts(int(plan.columns().size()) - 1).join(u' ');
    EXPECT_TRUE(steps.contains(QStringLiteral("INDEX ix_bill_order"))) << steps.toStdString();
    // SQLite names a temporary B-tree when it has to sort the rows itself. Its absence means that
    // the order comes straight from the index and the first page needs no reading of the rest.
    EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
}

// The card box reads the member and its lists together: the lists open as
// RefreshMemberLists opens them, and only for a card found as typed.
TEST(Checkout, ACardTypedOpensItsListsWithItsRowAndAnUnknownCardLeavesThem)
{
    ProgramFolder folder;
    Database& db = folder.db();
    TglossdeskDMForm& dm = folder.dm();
    AddPlateMember(db, QStringLiteral("1001"), QStringLiteral("粤B12345"));
    AddConsumption(db, QStringLiteral("20261218001"), QStringLiteral("1001"), QStringLiteral("2026-12-18 09:00:00"),
        { { QStringLiteral("洗车"), 1, 30 } });
    AddConsumption(db, QStringLiteral("20261220002"), QStringLiteral("1001"), QStringLiteral("2026-12-20 10:00:00"),
        { { QStringLiteral("打蜡"), 2, 90 }, { QStringLiteral("内饰清洗"), 1, 50 } });
    InsertRow(db, QStringLiteral("挂帐单"),
        { { QStringLiteral("挂帐单号"), QStringLiteral("20261220002") },
            { QStringLiteral("会员卡号"), QStringLiteral("1001") } });

    const CheckoutLookup found = LoadCheckoutMemberAndLists(dm, QStringLiteral(" 1001 "));
    EXPECT_EQ(Cards(found), QStringLiteral("1001"));
    EXPECT_TRUE(found.listsOpened);
    EXPECT_EQ(dm.ADOQ_xfxx.rowCount(), 2);
    EXPECT_EQ(dm.ADOQ_gzd.rowCount(), 1);
    EXPECT_TRUE(dm.ADOQ_jfhsp.isOpen());
    ASSERT_EQ(dm.ADOQ_xfspxx.rowCount(), 2);
    // Opening the lists together has to leave the goods list with the number of its bill as its
    // own parameter, or reading it again would show other goods or none.
    dm.ADOQ_xfspxx.Reopen();
    EXPECT_EQ(dm.ADOQ_xfspxx.value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("打蜡"))
        << "the goods list re-reads the bill it shows";

    const CheckoutLookup unknown = LoadCheckoutMemberAndLists(dm, QStringLiteral("9999"));
    EXPECT_EQ(Cards(unknown), QStringLiteral("unknown"));
    EXPECT_FALSE(unknown.listsOpened);
    EXPECT_EQ(dm.ADOQ_xfxx.rowCount(), 2) << "the member shown keeps its lists";

    // The member is found, but listsOpened stays false because the typed text was not its card
    // number. The caller has to look at the flag and open the lists by the card.
    const CheckoutLookup plate = LoadCheckoutMemberAndLists(dm, QStringLiteral("粤B12345"));
    EXPECT_EQ(Cards(plate), QStringLiteral("1001"));
    EXPECT_FALSE(plate.listsOpened) << "found by its plate, the member's lists are opened by its card";
}

// The six columns are the five named in the table below and the card number. Signs that mean
// something in a pattern or a quoted text have to match themselves only.
TEST(Checkout, TheMemberQueryFilterMatchesItsSixColumnsLiterally)
{
    ProgramFolder folder;
    Database& db = folder.db();
    View& members = folder.dm().ADODS_xfhy;
    // One row gives a card, the single column to fill and its value. M8 and M9 are near misses:
    // 星星号 and 百分之1000 would fit 星*号 and 百分之100% if those were read as patterns.
    const struct {
        const char* card;
        const char* column;
        const char* value;
    } rows[] = {
        {"M1", "会员姓名", "星*号"},   {"M2", "车牌号码", "问?号"},     {"M3", "联系地址", "百分之100%"},
        {"M4", "联系电话", "a_b"},     {"M5", "联系地址", "[括号]"},    {"M6", "会员姓名", "O'Brien"},
        {"M7", "会员卡等级", "Gold卡"}, {"M8", "会员姓名", "星星号"},   {"M9", "联系地址", "百分之1000"},
    };
    for (const auto& r : rows)
        InsertRow(db, QStringLiteral("会员信息"), {{QStringLiteral("会员卡号"), QString::fromUtf8(r.card)},
                                                    {QString::fromUtf8(r.column), QString::fromUtf8(r.value)}});
    members.Open();
    // Filters the open view and returns the cards it shows, in their order. A call has to replace
    // the filter of the one before: after "*" left M1 alone, "?" must find M2.
    const auto shown = [&members](const char* filter) {
        FilterMemberQuery(members, QString::fromUtf8(filter));
        QStringList cards;
        for (int row = 0; row < members.rowCount(); ++row)
            cards << members.value(row, QStringLiteral("会员卡号")).toString();
        return cards.join(u',').toStdString();
    };
    // Taken as a wildcard, the star would let every row through, so a single card shows that it is
    // matched as a character.
    EXPECT_EQ(shown("*"), "M1");
    EXPECT_EQ(shown("?"), "M2");
    EXPECT_EQ(shown("%"), "M3");
    EXPECT_EQ(shown("_"), "M4");
    EXPECT_EQ(shown("["), "M5");
    // A quote has to be escaped on its way into the filter, or it would end the quoted text early.
    EXPECT_EQ(shown("'"), "M6");
    EXPECT_EQ(shown(" gold "), "M7"); // trimmed, Latin letters in any case, in the level column
    EXPECT_EQ(shown("m8"), "M8");
    // A filter of blanks is trimmed to nothing and shows every member again, the walk-in card 0000
    // included.
    EXPECT_EQ(shown("   "), "0000,M1,M2,M3,M4,M5,M6,M7,M8,M9");

}
