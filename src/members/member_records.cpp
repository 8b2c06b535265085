/*
 * Stores, loads, lists and deletes the members in [会员信息]. SaveMember is the entry for writing: it
 * checks the typed fields, converts them into MemberValues and passes both to AddMember or
 * ModifyMember, each of which works in one transaction. Adding also books the deposit and the
 * counted lines of the working list, creates the birthday reminder and rewards the recommender.
 * StoredMemberOf goes the other way and turns a row into window fields, with placeholders that
 * saving recognises. The remaining functions supply the choices, defaults and layout of the member
 * windows.
 */
#include "members/member_records.h"

#include "members/card_levels.h"
#include "members/counted_recharge.h"
#include "members/level_by_points.h"
#include "members/recharge_notice.h"
#include "store/database.h"
#include "store/key_text.h"
#include "store/password_hash.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"
#include "store/view.h"

#include <algorithm>

namespace {

// Written when the reminder is added and matched when a member is modified. Both must use the same
// text, or the update would miss the stored reminders.
const QString kBirthdayReminder = QStringLiteral("5:生日提醒");

// The fields as they are written, after every check.
struct MemberValues {
    // The rate for a blank field, meaning the full price; it is also the highest rate ReadValues
    // lets through.
    double discount = 1;
    int points = 0;
    Money deposit;
    QDate expiry;
    QDate birth;
};

// Blank text is accepted and leaves the date untouched. The callers pass a fresh QDate, so a date
// not given stays invalid, which later code tests with isValid.
Outcome ReadOptionalDate(const QString& text, const QString& field, QDate& date)
{
    if (text.trimmed().isEmpty())
        return Outcome::done();
    const std::optional<QDate> typed = TypedDate(text);
    if (!typed)
        return Outcome::refused(NotADateMessage(text), MessageIcon::Error, field);
    date = *typed;
    return Outcome::done();
}

// The numbers and dates as typed; a pasted text that is none is refused.
Outcome ReadValues(const MemberFields& fields, MemberMode mode, MemberValues& values)
{
    // A blank number keeps the default of MemberValues: discount 1, points 0.
    if (!fields.discount.trimmed().isEmpty()) {
        const std::optional<double> rate = TypedDecimal(fields.discount);
        if (!rate)
            return Outcome::refused(NotANumberMessage(fields.discount), MessageIcon::Error, kMemberDiscountField);
        // A rate above 1 would raise the price, so 1.2 becomes 1 without a message, while 0.85
        // stays.
        values.discount = std::min(*rate, 1.0);
    }
    if (!fields.points.trimmed().isEmpty()) {
        const std::optional<int> points = TypedWholeNumber(fields.points);
        if (!points)
            return Outcome::refused(NotANumberMessage(fields.points), MessageIcon::Error, kMemberPointsField);
        values.points = *points;
    }
    // The deposit counts only for a new member. When modifying, the field shows the current
    // balance, which is not read back, and the update does not write that column.
    if (mode == MemberMode::Add) {
        if (Outcome o = ReadCents(fields.deposit, kMemberDepositField, values.deposit,
                                  QStringLiteral("储值金额不能小于零！"));
            !o)
            return o;
    }
    if (Outcome o = ReadOptionalDate(fields.expiryDate, kMemberExpiryField, values.expiry); !o)
        return o;
    return ReadOptionalDate(fields.birthDate, kMemberBirthField, values.birth);
}

bool MemberExists(Database& db, const QString& cardNumber)
{
    return !db.QueryRows(QStringLiteral("select [会员卡号] from [会员信息] where [会员卡号]=:hykh"),
                         {{QStringLiteral("hykh"), cardNumber}})
                .isEmpty();
}

// The stored value of the password fields: kept (a legacy plain value then
// hashed), removed when both are empty, or the hash of the new one.
QString StoredPassword(Database& db, const MemberFields& fields, MemberMode mode)
{
    // Trimmed here just as in SaveMember's comparison with the confirmation, so outer spaces never
    // become part of a password.
    const QString typed = fields.password.trimmed();
    // The placeholder stands for "leave it" only in a modification, where StoredMemberOf put it
    // into the field. The stored value is then read again, because the window does not hold it.
    if (mode == MemberMode::Modify && typed == kUnchangedPassword) {
        const QString stored = TextOf(db.QueryRows(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]=:hykh"),
                                                   {{QStringLiteral("hykh"), TrimmedCardNumber(fields.cardNumber)}})
                                          .first(QStringLiteral("会员密码")));
        // An empty value stays empty and a hash is kept as it is, since hashing it again would
        // make the member's password stop matching. What is left is plain text from an older row,
        // which this save converts.
        return stored.isEmpty() || IsPasswordHash(stored) ? stored : PasswordHash(stored);
    }
    return typed.isEmpty() ? QString() : PasswordHash(typed);
}

// The columns both modes write, bound by their parameter names.
Params MemberColumns(Database& db, const MemberFields& fields, MemberMode mode, const MemberValues& values)
{
    // A blank occupation is stored as kOccupationNotGiven, and StoredMemberOf turns that back into
    // a blank field. The two places have to change together.
    const QString occupation = fields.occupation.trimmed();
    // Both statements take their values from this set, so a column added here must also be named
    // in the insert and the update. The birthday is stored twice: 3 May 1990 goes into [出生日期] as a
    // date and into [生日格式] as "05-03", with "00-00" when there is none.
    const Params params{
        {QStringLiteral("hykh"), TrimmedCardNumber(fields.cardNumber)},
        {QStringLiteral("hyxm"), fields.name.trimmed()},
        {QStringLiteral("hykjb"), fields.level},
        {QStringLiteral("yhfs"), fields.scheme},
        {QStringLiteral("hymm"), StoredPassword(db, fields, mode)},
        {QStringLiteral("hyzk"), values.discount},
        {QStringLiteral("hyjf"), values.points},
        {QStringLiteral("dqzt"), fields.active ? kMemberActive : kMemberInactive},
        {QStringLiteral("sfyj"), fields.hasExpiry},
        {QStringLiteral("yxrq"), values.expiry},
        {QStringLiteral("zdsj"), fields.autoUpgrade},
        {QStringLiteral("bz"), fields.remark.trimmed()},
        {QStringLiteral("cphm"), fields.plate.trimmed()},
        {QStringLiteral("lxdh"), fields.phone.trimmed()},
        {QStringLiteral("ppxh"), fields.brand.trimmed()},
        {QStringLiteral("clys"), fields.colour.trimmed()},
        {QStringLiteral("fdjh"), fields.engineNumber.trimmed()},
        {QStringLiteral("cjh"), fields.frameNumber.trimmed()},
        {QStringLiteral("xslc"), fields.mileage.trimmed()},
        {QStringLiteral("lxdz"), fields.address.trimmed()},
        {QStringLiteral("qtxx"), fields.otherInfo.trimmed()},
        {QStringLiteral("dwzy"), occupation.isEmpty() ? kOccupationNotGiven : occupation},
        {QStringLiteral("csrq"), values.birth},
        {QStringLiteral("srgs"),
         values.birth.isValid() ? values.birth.toString(QStringLiteral("MM-dd")) : QStringLiteral("00-00")},
        {QStringLiteral("hyzp"), fields.photoPath},
        {QStringLiteral("jsr"), fields.recommender.trimmed()},
    };
    return params;
}

// The reminder's form of a birthday has no dash: 3 May gives "0503", unlike the "05-03" of the
// member row. Without a birthday it is empty.
QString BirthdayFormat(const MemberValues& values)
{
    return values.birth.isValid() ? values.birth.toString(QStringLiteral("MMdd")) : QString();
}

// Takes its own copy of the parameters to add the joining date. The caller must already have put
// in :knye, which MemberColumns leaves out. Accumulated consumption, remaining uses and the points
// balance start at 0 as literals in the statement.
void InsertMember(Database& db, Params params)
{
    params.insert(QStringLiteral("jrrq"), CurrentSession().today());
    db.ExecStatement(
        QStringLiteral("insert into [会员信息] ([会员卡号],[加入日期],[会员姓名],[会员卡等级],[优惠方式],[会员密码],"
                       "[会员折扣],[会员积分],[卡内余额],[累计消费],[剩余次数],[积分余额],[备注信息],[当前状态],[是否永久],"
                       "[有效日期],[自动升级],[备注],[车牌号码],[联系电话],[品牌型号],[车辆颜色],[发动机号],[车架号],"
                       "[行驶里程],[联系地址],[其它信息],[单位职业],[出生日期],[生日格式],[会员照片],[介绍人]) "
                       "values(:hykh,:jrrq,:hyxm,:hykjb,:yhfs,:hymm,:hyzk,:hyjf,:knye,0,0,0,'',:dqzt,:sfyj,:yxrq,:zdsj,"
                       ":bz,:cphm,:lxdh,:ppxh,:clys,:fdjh,:cjh,:xslc,:lxdz,:qtxx,:dwzy,:csrq,:srgs,:hyzp,:jsr)"),
        params);
}

// Writes only the recharge history row; the balance itself was set by InsertMember. The bonus
// column is 0, so an opening deposit is booked without a scheme's bonus.
void BookDeposit(Database& db, const MemberFields& fields, Money deposit)
{
    db.ExecStatement(QStringLiteral("insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[交费金额],"
                                    "[优惠金额],[操作员],[备注]) values(:hykh,:hyxm,:hykjb,:jfrq,:jfje,0,:czy,'')"),
                     {{QStringLiteral("hykh"), TrimmedCardNumber(fields.cardNumber)},
                      {QStringLiteral("hyxm"), fields.name.trimmed()},
                      {QStringLiteral("hykjb"), fields.level},
                      {QStringLiteral("jfrq"), CurrentSession().now()},
                      {QStringLiteral("jfje"), QVariant::fromValue(deposit)},
                      {QStringLiteral("czy"), CurrentSession().CurrentOperator}});
}

// The row is made even when no birthday was given, with an empty [提醒格式]. ModifyMember can then
// fill it in later by a plain update.
void AddBirthdayReminder(Database& db, const MemberFields& fields, const MemberValues& values)
{
    const RowSet settings = db.QueryRows(QStringLiteral("select [生日提醒天数] from [提醒项目]"));
    // The number of days is copied into the text at this moment: a setting of 3 gives "生日前3天". A
    // later change of the setting does not reach this row from here.
    const qint64 days = settings.first(QStringLiteral("生日提醒天数")).toLongLong();
    db.ExecStatement(QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],"
                                    "[提醒时间],[提醒内容],[联系结果]) values(:hykh,:hyxm,'1:未联系',:txfs,:txgs,:txsj,"
                                    "'生日提醒','')"),
                     {{QStringLiteral("hykh"), TrimmedCardNumber(fields.cardNumber)},
                      {QStringLiteral("hyxm"), fields.name.trimmed()},
                      {QStringLiteral("txfs"), kBirthdayReminder},
                      {QStringLiteral("txgs"), BirthdayFormat(values)},
                      {QStringLiteral("txsj"), QStringLiteral("生日前%1天").arg(days)}});
}

// The recommender's points grow by the reward when rewards are on; a
// recommender whose level follows the points may move up.
void RewardRecommender(Database& db, const QString& recommender)
{
    if (recommender.isEmpty())
        return;
    const RowSet settings = db.QueryRows(QStringLiteral("select [推荐奖励],[推荐分数] from [积分设置]"));
    // Rewards switched off and a missing settings row are treated alike: no points and no error.
    if (settings.isEmpty() || !settings.first(QStringLiteral("推荐奖励")).toBool())
        return;
    const Params key{{QStringLiteral("hykh"), recommender}};
    const RowSet member
        = db.QueryRows(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:hykh"), key);
    // The recommender is free text, so a name or number without a member row is accepted, and
    // simply earns nothing.
    if (member.isEmpty())
        return;
    // With 120 points and a reward of 50 the recommender gets 170. The sum is passed on to the
    // level scan below, so the level follows the new points and not the old ones.
    const qint64 points
        = member.first(QStringLiteral("会员积分")).toLongLong() + settings.first(QStringLiteral("推荐分数")).toLongLong();
    Params update = key;
    update.insert(QStringLiteral("hyjf"), points);
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"), update);
    ReassignLevelByPoints(db, recommender, points, LevelScan::FirstInRange);
}

// The member row goes in first, because the later update of its remaining uses needs it.
// Everything up to the commit stands or falls together, the recommender's points included.
Outcome AddMember(Database& db, const MemberFields& fields, const MemberValues& values)
{
    Transaction transaction(db);
    Params columns = MemberColumns(db, fields, MemberMode::Add, values);
    columns.insert(QStringLiteral("knye"), QVariant::fromValue(values.deposit));
    InsertMember(db, columns);
    if (values.deposit != Money())
        BookDeposit(db, fields, values.deposit);
    // The booked rows must carry the same trimmed number as the member row, since they are tied to
    // the member by it.
    const CountedMember member{TrimmedCardNumber(fields.cardNumber), fields.name.trimmed(), fields.level};
    // Lines collected in the working list while the member window was open are booked for the new
    // member in the same way as a later counted recharge.
    const CountedTotals counted = BookCountedLines(db, member, ReadCountedLines(db));
    // Set, not added: the row was inserted with 0 uses a moment ago, so the total of the lines is
    // the whole count.
    db.ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=:sycs where [会员卡号]=:hykh"),
                     {{QStringLiteral("sycs"), counted.uses}, {QStringLiteral("hykh"), member.cardNumber}});
    AddBirthdayReminder(db, fields, values);
    RewardRecommender(db, fields.recommender.trimmed());
    transaction.Commit();
    // Sent after the commit, so no notice goes out for a member whose saving failed. Deposit and
    // counted lines are reported as one sum: 200 and 150 give 350.
    NotifyRechargeBooked(fields.phone, member.name, member.cardNumber, values.deposit + counted.amount);
    return Outcome::done();
}

Outcome ModifyMember(Database& db, const MemberFields& fields, const MemberValues& values)
{
    Transaction transaction(db);
    // The set list leaves out the balance, accumulated consumption, remaining uses and joining
    // date. Editing a member thus cannot overwrite sums that sales and recharges changed while the
    // window was open.
    db.ExecUpdateOne(
        QStringLiteral("update [会员信息] set [会员姓名]=:hyxm,[会员卡等级]=:hykjb,[优惠方式]=:yhfs,[会员密码]=:hymm,"
                       "[会员折扣]=:hyzk,[会员积分]=:hyjf,[当前状态]=:dqzt,[是否永久]=:sfyj,[有效日期]=:yxrq,"
                       "[自动升级]=:zdsj,[备注]=:bz,[车牌号码]=:cphm,[联系电话]=:lxdh,[品牌型号]=:ppxh,[车辆颜色]=:clys,"
                       "[发动机号]=:fdjh,[车架号]=:cjh,[行驶里程]=:xslc,[联系地址]=:lxdz,[其它信息]=:qtxx,[单位职业]=:dwzy,"
                       "[出生日期]=:csrq,[生日格式]=:srgs,[会员照片]=:hyzp,[介绍人]=:jsr where [会员卡号]=:hykh"),
        MemberColumns(db, fields, MemberMode::Modify, values));
    // Keeps the birthday reminder in step with the member row. Limited to the birthday kind, so
    // the member's other reminders keep their own format; removing the birthday empties it.
    db.ExecStatement(
        QStringLiteral("update [事件提醒] set [提醒格式]=:txgs where [会员卡号]=:hykh and [提醒方式]=:txfs"),
        {{QStringLiteral("txgs"), BirthdayFormat(values)},
         {QStringLiteral("hykh"), TrimmedCardNumber(fields.cardNumber)},
         {QStringLiteral("txfs"), kBirthdayReminder}});
    transaction.Commit();
    return Outcome::done();
}

} // namespace

// The walk-in level is left out, so it cannot be chosen for a member; the others follow their
// [编号].
QStringList MemberLevelNames(Database& db)
{
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [会员卡等级] from [储值卡等级] where [会员卡等级]<>:wkkh order by [编号]"),
        {{QStringLiteral("wkkh"), kWalkInLevel}});
    return rows.texts(0);
}

QStringList SchemeNames(Database& db)
{
    return db.QueryRows(QStringLiteral("select [优惠名称] from [优惠方式] order by [优惠名称]")).texts(0);
}

// The points offered are the start of the level's range, so a level reaching from 100 to 499
// proposes "100". An unknown level gives default-built values instead of an error.
LevelDefaults LevelDefaultsOf(Database& db, const QString& level)
{
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [服务折扣],[积分区间（上）] from [储值卡等级] where [会员卡等级]=:hykjb"),
        {{QStringLiteral("hykjb"), level}});
    if (rows.isEmpty())
        return {};
    return {StoredGeneral(rows.first(QStringLiteral("服务折扣")).toDouble()),
            QString::number(rows.first(QStringLiteral("积分区间（上）")).toLongLong())};
}

QString SchemeDescriptionOf(Database& db, const QString& scheme)
{
    // A member's scheme may have been deleted since: it then has no description.
    const RowSet rows = db.QueryRows(QStringLiteral("select [优惠说明] from [优惠方式] where [优惠名称]=:yhmc"),
                                     {{QStringLiteral("yhmc"), scheme}});
    return rows.isEmpty() ? QString() : TextOf(rows.first(QStringLiteral("优惠说明")));
}

// Fills the fields in the form in which SaveMember accepts them again, so an unchanged member can
// be saved straight back. Nothing is returned for an unknown card.
std::optional<StoredMember> StoredMemberOf(Database& db, const QString& cardNumber)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                                     {{QStringLiteral("hykh"), cardNumber}});
    if (rows.isEmpty())
        return std::nullopt;
    const auto text = [&rows](const char* column) { return TextOf(rows.first(QString::fromUtf8(column))); };
    // An invalid QDate formats to empty text, so a missing date comes back as a blank field and
    // ReadOptionalDate takes it as not given.
    const auto date = [&rows](const char* column) {
        return DateOf(rows.first(QString::fromUtf8(column))).toString(QStringLiteral("yyyy-MM-dd"));
    };
    StoredMember m;
    MemberFields& f = m.fields;
    f.cardNumber = text("会员卡号");
    f.name = text("会员姓名");
    f.level = text("会员卡等级");
    f.scheme = text("优惠方式");
    // The stored password or its hash does not reach the window. Both fields get the same
    // placeholder, so the comparison in SaveMember passes and StoredPassword keeps what is there.
    f.password = f.confirmation = kUnchangedPassword;
    f.discount = StoredGeneral(rows.first(QStringLiteral("会员折扣")).toDouble());
    f.points = QString::number(rows.first(QStringLiteral("会员积分")).toLongLong());
    // Here the field carries the current balance for display, not a deposit to be booked.
    f.deposit = StoredFixed2(rows.first(QStringLiteral("卡内余额")).toDouble());
    f.active = text("当前状态") == kMemberActive;
    f.hasExpiry = rows.first(QStringLiteral("是否永久")).toBool();
    f.expiryDate = date("有效日期");
    f.autoUpgrade = rows.first(QStringLiteral("自动升级")).toBool();
    f.remark = text("备注");
    f.plate = text("车牌号码");
    f.phone = text("联系电话");
    f.brand = text("品牌型号");
    f.colour = text("车辆颜色");
    f.engineNumber = text("发动机号");
    f.frameNumber = text("车架号");
    f.mileage = text("行驶里程");
    f.address = text("联系地址");
    f.otherInfo = text("其它信息");
    f.occupation = text("单位职业") == kOccupationNotGiven ? QString() : text("单位职业");
    f.birthDate = date("出生日期");
    f.photoPath = text("会员照片");
    f.recommender = text("介绍人");
    // Kept beside the fields because saving does not take it from the window: a new member gets
    // today's date, and a modification leaves the column alone.
    m.joinDate = date("加入日期");
    return m;
}

Outcome MemberModification(const QString& cardNumber)
{
    if (cardNumber == kDefaultMemberCard)
        return Outcome::refused(QStringLiteral("0000会员为默认会员，不能修改！"), MessageIcon::Warning);
    return Outcome::done();
}

// Checks run from the plain field tests to those that need the database, and the first failure
// ends the save with the field to focus. Nothing is written before the last of them has passed.
Outcome SaveMember(Database& db, const MemberFields& fields, MemberMode mode)
{
    const QString cardNumber = TrimmedCardNumber(fields.cardNumber);
    if (cardNumber.isEmpty())
        return Outcome::refused(QStringLiteral("会员卡号不能为空！"), MessageIcon::Error, kMemberCardField);
    // A member being modified keeps the number it has, whatever it is.
    if (mode == MemberMode::Add)
        if (Outcome o = KeyTextRefusal(cardNumber, QStringLiteral("会员卡号"), kMemberCardField); !o)
            return o;
    if (fields.name.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("会员姓名不能为空！"), MessageIcon::Error, kMemberNameField);
    if (Outcome o = KeyTextRefusal(fields.name, QStringLiteral("会员姓名"), kMemberNameField); !o)
        return o;
    // Compared after trimming, so "abc" and "abc " count as equal. Two blank fields pass as well
    // and mean no password.
    if (fields.password.trimmed() != fields.confirmation.trimmed())
        return Outcome::refused(QStringLiteral("两次输入的会员密码不同，请重新输入！"), MessageIcon::Warning,
                                kMemberPasswordField);
    if (fields.level.isEmpty())
        return Outcome::refused(QStringLiteral("会员卡等级不能为空！"), MessageIcon::Error, kMemberLevelField);
    if (fields.scheme.isEmpty())
        return Outcome::refused(QStringLiteral("优惠方式不能为空！"), MessageIcon::Error, kMemberSchemeField);
    // Starts from the defaults; ReadValues replaces only what was typed.
    MemberValues values;
    if (Outcome o = ReadValues(fields, mode, values); !o)
        return o;
    if (mode == MemberMode::Add) {
        // Only a new number can collide; in a modification the row is expected to exist.
        if (MemberExists(db, cardNumber))
            return Outcome::refused(QStringLiteral("重复的会员卡号！"), MessageIcon::Error, kMemberCardField);
        // On-account bills may still stand under a number that has no member. A new member with
        // that number would take them over, so the number is refused.
        if (Outcome o = LeftOnAccountBillsRefusal(db, cardNumber, kMemberCardField); !o)
            return o;
        // The recharge check matters here because the deposit is booked as a recharge. Its refusal
        // comes before AddMember opens the transaction and points at the deposit field.
        if (values.deposit != Money())
            if (Outcome o = RechargeNoticeRefusal(kMemberDepositField); !o)
                return o;
        return AddMember(db, fields, values);
    }
    return ModifyMember(db, fields, values);
}

// Removes the member together with the rows that carry the card number in the tables below.
// Declining the question also returns done, so the outcome does not tell whether anything was
// deleted.
Outcome DeleteMember(Database& db, const QString& cardNumber, const std::function<bool()>& confirmDeletion)
{
    if (cardNumber == kDefaultMemberCard)
        return Outcome::refused(QStringLiteral("0000会员为默认会员，不能删除！"), MessageIcon::Warning);
    // Asked outside the transaction, so none is held open while the operator decides.
    if (!confirmDeletion())
        return Outcome::done();
    Transaction transaction(db);
    // The rebates its consumptions booked go with them.
    db.ExecStatement(QStringLiteral("delete from [消费返利] where [消费编号] in (select [消费编号] from [会员消费] where "
                                    "[会员卡号]=:hykh)"),
                     {{QStringLiteral("hykh"), cardNumber}});
    // Must follow the deletion of the rebates, which are found through the card's rows in [会员消费];
    // once this loop has removed those, the subquery would find nothing. Table names cannot be
    // bound as parameters, so they are put into the text from this fixed list, while the card
    // number stays bound.
    for (const char* table : {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费", "事件提醒", "消费商品",
                              "员工提成", "会员信息"})
        db.ExecStatement(QStringLiteral("delete from [%1] where [会员卡号]=:hykh").arg(QString::fromUtf8(table)),
                         {{QStringLiteral("hykh"), cardNumber}});
    transaction.Commit();
    return Outcome::done();
}

void DeleteExpiryReminder(Database& db, qint64 reminder)
{
    db.ExecStatement(QStringLiteral("delete from [到期提醒] where [编号]=:bh"), {{QStringLiteral("bh"), reminder}});
}

void QuickMemberSearch(View& members, const QString& text)
{
    // The old filter goes first, so blank text ends with the full list showing and a new search
    // does not build on the last one.
    members.clearFilter();
    const QString wanted = text.trimmed();
    if (!wanted.isEmpty())
        members.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, wanted);
}

void SetMemberListLayout(View& members)
{
    // Together with the hidden columns below, this list covers every column InsertMember writes,
    // so a column added to the table belongs in one of the two.
    const std::pair<const char*, int> shown[] = {
        {"会员卡号", 70}, {"加入日期", 70}, {"会员姓名", 70}, {"车牌号码", 80}, {"优惠方式", 70}, {"会员卡等级", 80},
        {"联系地址", 120}, {"其它信息", 150}, {"会员积分", 70}, {"累计消费", 70}, {"卡内余额", 70}, {"剩余次数", 70},
        {"联系电话", 90}, {"行驶里程", 70}, {"品牌型号", 70}, {"车辆颜色", 70}, {"发动机号", 90}, {"车架号", 90},
        {"出生日期", 70}, {"单位职业", 70}, {"备注", 120}};
    for (auto [column, width] : shown)
        members.setColumnWidth(QString::fromUtf8(column), width);
    members.setHiddenColumns({QStringLiteral("会员密码"), QStringLiteral("会员折扣"), QStringLiteral("当前状态"),
                              QStringLiteral("是否永久"), QStringLiteral("有效日期"), QStringLiteral("自动升级"),
                              QStringLiteral("生日格式"), QStringLiteral("会员照片"), QStringLiteral("介绍人"),
                              QStringLiteral("备注信息"), QStringLiteral("积分余额")});
}
