/*
 * Finds the member for the checkout from typed text, which is tried as a card number first and as
 * a licence plate only when no card matches. A single plate hit is read like a card, while several
 * are handed back as card numbers to choose from. The member's lists are fetched in one batch, and
 * the order of its statements ties MemberListStatements to OpenMemberLists. Nulls in the counters
 * are carried as missing values up to the text functions, which show them as empty text.
 */
#include "sales/checkout.h"

#include "members/card_number.h"
#include "store/bill_number_order.h"
#include "store/data_module.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/values.h"

namespace {

const QString kMemberStatement = QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh");
const QString kWalkInName = QStringLiteral("无卡客户");

Params ByCard(const QString& card)
{
    return {{QStringLiteral("hykh"), card}};
}

Params ByConsumption(const QString& consumptionNumber)
{
    // An empty number, as for a member without consumptions, is replaced by kNoMatchKey so that
    // the goods list opens without rows.
    return { { QStringLiteral("xfbh"), consumptionNumber.isEmpty() ? kNoMatchKey : consumptionNumber } };
}

std::optional<Money> StoredAmount(const QVariant& value)
{
    // Null and values that Money::holds turns down become nothing, so the panel shows an empty
    // field instead of a wrong amount.
    if (value.isNull() || !Money::holds(value.toDouble()))
        return std::nullopt;
    return Money::fromDouble(value.toDouble());
}

std::optional<qint64> StoredCount(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// The counters and the remark, which the walk-in customer takes from its row too.
void ReadCounters(const RowSet& row, CheckoutMember& member)
{
    member.points = StoredCount(row.first(QStringLiteral("会员积分")));
    member.balance = StoredAmount(row.first(QStringLiteral("卡内余额")));
    member.usesLeft = StoredCount(row.first(QStringLiteral("剩余次数")));
    member.accumulated = StoredAmount(row.first(QStringLiteral("累计消费")));
    member.remark = TextOf(row.first(QStringLiteral("备注信息")));
}

CheckoutMember MemberOfRow(const RowSet& row)
{
    // Reads the first row only; callers check that there is one before they come here.
    const auto text = [&row](const char* column) { return TextOf(row.first(QString::fromUtf8(column))); };
    CheckoutMember member;
    member.cardNumber = text("会员卡号");
    member.name = text("会员姓名");
    member.schemeName = text("优惠方式");
    member.levelName = text("会员卡等级");
    member.status = text("当前状态");
    member.phone = text("联系电话");
    member.address = text("联系地址");
    member.otherInfo = text("其它信息");
    member.plate = text("车牌号码");
    member.carColour = text("车辆颜色");
    member.mileage = text("行驶里程");
    member.model = text("品牌型号");
    member.photoPath = text("会员照片");
    ReadCounters(row, member);
    return member;
}

bool IsBlankOrSeparator(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\u00B7';
}

// A plate's first character is its province when it lies beyond ASCII's
// "~" (no letter, digit or sign): the test the statement makes too.
bool StartsWithProvince(const QString& key)
{
    return !key.isEmpty() && key.front() > u'~';
}

} // namespace

// The form in which plates are compared: "京a·123 45" becomes "京A12345". It has to agree with what
// kPlateKeySql makes of the stored plates, or a typed plate finds nothing. Only ASCII letters are
// raised, 32 being the distance from small to capital letter.
QString PlateKey(const QString& plate)
{
    QString key;
    key.reserve(plate.size());
    for (QChar c : plate) {
        if (IsBlankOrSeparator(c))
            continue;
        key.append(c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c);
    }
    return key;
}

std::optional<PlateQuery> PlateLookup(const QString& typed)
{
    // Text made up of blanks and separators alone leaves an empty key, and no query is built for
    // it.
    const QString key = PlateKey(TrimmedCardNumber(typed));
    if (key.isEmpty())
        return std::nullopt;
    // Each comparison is an indexed expression of the member table. Not one
    // select with "or": the engine (3.15) takes two expressions compared
    // with one parameter for one column and searches one index only.
    const QString select = QStringLiteral("select [会员卡号],[会员姓名],[会员卡等级] as [会员等级],[车牌号码],[联系电话],"
                                          "[联系地址] from [会员信息] where %1=:cphm");
    // "京A12345" needs this select only. "A12345" gets the second one too and so also finds 京A12345
    // and 沪A12345.
    QString statement = select.arg(kPlateKeySql);
    // Typed without its province: also the plates whose rest it is, when
    // they begin with a province, not a letter.
    if (!StartsWithProvince(key))
        statement += QStringLiteral(" union ") + select.arg(kPlateTailSql)
            + QStringLiteral(" and substr(%1,1,1)>'~'").arg(kPlateKeySql);
    // The order clause comes last because it sorts the whole union, and both selects share the one
    // parameter.
    return PlateQuery{statement + QStringLiteral(" order by [会员卡号]"), {{QStringLiteral("cphm"), key}}};
}

QStringList CardsOfPlate(Database& db, const QString& typed)
{
    const std::optional<PlateQuery> query = PlateLookup(typed);
    // Column 0 is the card number, so it must stay first in PlateLookup's select.
    return query ? db.QueryRows(query->statement, query->params).texts(0) : QStringList();
}

void OpenPlateMembers(View& list, const QString& typed)
{
    const std::optional<PlateQuery> query = PlateLookup(typed);
    // Without a usable plate the list is closed, so the hits of an earlier search do not stay on
    // show.
    list.setStatement(query ? query->statement : QString());
    if (query)
        list.Open(query->params);
    else
        list.Close();
}

std::optional<CheckoutMember> ReadCheckoutMember(Database& db, const QString& cardNumber)
{
    const RowSet row = db.QueryRows(kMemberStatement, ByCard(cardNumber));
    if (row.isEmpty())
        return std::nullopt;
    return MemberOfRow(row);
}

namespace {

// The lookup once the row of the card as typed was read (member: its member, if any).
CheckoutLookup LookUp(Database& db, const QString& card, std::optional<CheckoutMember> member)
{
    CheckoutLookup lookup;
    if (!member) {
        // Reached only when no card matched, so a card number wins over a plate with the same
        // text.
        lookup.cards = CardsOfPlate(db, card);
        if (lookup.cards.size() > 1) {
            lookup.found = CheckoutLookup::Found::Several;
            return lookup;
        }
        // Taking the card out leaves the list of cards empty for a single hit; it is filled only
        // for Several. Should the member be gone by this second read, the lookup ends as Unknown.
        if (lookup.cards.size() == 1)
            member = ReadCheckoutMember(db, lookup.cards.takeFirst());
    }
    lookup.found = member ? CheckoutLookup::Found::Member : CheckoutLookup::Found::Unknown;
    if (member)
        lookup.member = std::move(*member);
    return lookup;
}

void OpenMemberLists(TglossdeskDMForm& dm, const QString& cardNumber, QList<RowSet> fetched)
{
    const Params card = ByCard(cardNumber.isEmpty() ? kNoMatchKey : cardNumber);
    // The indexes follow the order of MemberListStatements; change both together.
    dm.ADOQ_xfxx.OpenFetched(card, std::move(fetched[0]));
    dm.ADOQ_jfhsp.OpenFetched(card, std::move(fetched[1]));
    dm.ADOQ_gzd.OpenFetched(card, std::move(fetched[2]));
    // The goods rows were fetched through the card, before the bill's number was known. The number
    // is taken from the first row of the bills list just opened, so the goods list carries the
    // parameter that belongs to its rows.
    const QString newest
        = dm.ADOQ_xfxx.hasRows() ? TextOf(dm.ADOQ_xfxx.value(0, QStringLiteral("消费编号"))) : QString();
    dm.ADOQ_xfspxx.OpenFetched(ByConsumption(newest), std::move(fetched[3]));
}

} // namespace

CheckoutLookup LoadCheckoutMember(Database& db, const QString& typed)
{
    const QString card = TrimmedCardNumber(typed);
    return card.isEmpty() ? CheckoutLookup() : LookUp(db, card, ReadCheckoutMember(db, card));
}

CheckoutLookup LoadCheckoutMemberAndLists(TglossdeskDMForm& dm, const QString& typed)
{
    const QString card = TrimmedCardNumber(typed);
    if (card.isEmpty())
        return {};
    // The member's statement goes first and takeFirst removes its result, which leaves the four
    // lists at indexes 0 to 3.
    QList<RowSet> fetched = dm.mainADOC.QueryEach(
        QList<Statement> { { kMemberStatement, ByCard(card) } } + MemberListStatements(dm, card));
    const RowSet row = fetched.takeFirst();
    // The text is no card, so the fetched lists are dropped and the search goes straight to the
    // plates without asking for the card again. The lists are not opened on this path, not even
    // for a single plate hit.
    if (row.isEmpty())
        return LookUp(dm.mainADOC, card, std::nullopt);
    OpenMemberLists(dm, card, std::move(fetched));
    CheckoutLookup lookup = LookUp(dm.mainADOC, card, MemberOfRow(row));
    lookup.listsOpened = true;
    return lookup;
}

CheckoutMember SelectWalkInCustomer(Database& db)
{
    // The descriptive fields are fixed texts, whatever the row of the default card holds; only the
    // counters and the remark come from it. Without that row the customer is still returned.
    CheckoutMember member;
    member.cardNumber = kDefaultMemberCard;
    member.name = kWalkInName;
    member.schemeName = QStringLiteral("不优惠");
    member.levelName = kWalkInName;
    member.status = QStringLiteral("可用");
    member.otherInfo = QStringLiteral("所有的散客都用该卡号消费");
    member.plate = QStringLiteral("无");
    const RowSet row = db.QueryRows(kMemberStatement, ByCard(kDefaultMemberCard));
    if (!row.isEmpty())
        ReadCounters(row, member);
    return member;
}

Outcome SaveMemberRemark(Database& db, CheckoutMember& member, const QString& memo)
{
    if (!member.chosen())
        return Outcome::refused(kNoMemberForRemark, MessageIcon::Warning);
    const QString remark = memo.trimmed();
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [备注信息]=:bzxx where [会员卡号]=:hykh"),
                     {{QStringLiteral("bzxx"), remark}, {QStringLiteral("hykh"), member.cardNumber}});
    // The member in memory gets the same trimmed text as the table, so the panel needs no new
    // read.
    member.remark = remark;
    return {true, kRemarkSaved, MessageIcon::Warning, {}};
}

void ShowConsumptionGoods(TglossdeskDMForm& dm, const QString& consumptionNumber)
{
    dm.ADOQ_xfspxx.Open(ByConsumption(consumptionNumber));
}

QList<Statement> MemberListStatements(TglossdeskDMForm& dm, const QString& cardNumber)
{
    const Params card = ByCard(cardNumber.isEmpty() ? kNoMatchKey : cardNumber);
    // The bills list starts on the bill that sorts first (the newest): the
    // goods list shows that bill's goods, picked in the same order here.
    Statement newestGoods = dm.ADOQ_xfspxx.openingStatement(card);
    // Puts a subselect by card in place of the bill number, so the goods can be fetched in the
    // same batch as the bills. This relies on the goods statement naming its parameter :xfbh.
    newestGoods.sql.replace(QStringLiteral(":xfbh"),
        QStringLiteral("(select [消费编号] from [会员消费] where [会员卡号]=:hykh order by %1 limit 1)")
            .arg(BillNumberOrder(QStringLiteral("[消费编号]"), true)));
    return { dm.ADOQ_xfxx.openingStatement(card), dm.ADOQ_jfhsp.openingStatement(card),
        dm.ADOQ_gzd.openingStatement(card), newestGoods };
}

void RefreshMemberLists(TglossdeskDMForm& dm, const QString& cardNumber)
{
    // Reads the lists again but not the member; an empty card number opens them without rows.
    OpenMemberLists(dm, cardNumber, dm.mainADOC.QueryEach(MemberListStatements(dm, cardNumber)));
}

void FilterMemberQuery(View& members, const QString& text)
{
    // These are the column names of the list, not of the table: 会员等级 is the name PlateLookup's
    // select gives to [会员卡等级].
    members.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员等级"),
                       QStringLiteral("车牌号码"), QStringLiteral("联系电话"), QStringLiteral("联系地址")},
                      text.trimmed());
}

QString PointsText(std::optional<qint64> points)
{
    // Zero gives "0分", a missing value an empty text; UsesText and AmountText keep the same
    // difference.
    return points ? QString::number(*points) + QStringLiteral("分") : QString();
}

QString UsesText(std::optional<qint64> uses)
{
    return uses ? QString::number(*uses) + QStringLiteral("次") : QString();
}

QString AmountText(std::optional<Money> amount)
{
    return amount ? amount->toGeneral() + QStringLiteral("元") : QString();
}

QList<PanelField> CheckoutPanelFields(const CheckoutMember& m)
{
    // The fields in panel order, each with its caption, field name and text. The remark and the
    // photo path are not among them.
    return {
        {QStringLiteral("会员卡号："), QStringLiteral("cardNumber"), m.cardNumber},
        {QStringLiteral("车主姓名："), QStringLiteral("memberName"), m.name},
        {QStringLiteral("优惠方式："), QStringLiteral("schemeName"), m.schemeName},
        {QStringLiteral("会员级别："), QStringLiteral("levelName"), m.levelName},
        {QStringLiteral("会员积分："), QStringLiteral("points"), PointsText(m.points)},
        {QStringLiteral("卡内余额："), QStringLiteral("balance"), AmountText(m.balance)},
        {QStringLiteral("剩余次数："), QStringLiteral("usesLeft"), UsesText(m.usesLeft)},
        {QStringLiteral("会员状态："), QStringLiteral("status"), m.status},
        {QStringLiteral("联系电话："), QStringLiteral("phone"), m.phone},
        {QStringLiteral("其它信息："), QStringLiteral("otherInfo"), m.otherInfo},
        {QStringLiteral("累计消费："), QStringLiteral("accumulated"), AmountText(m.accumulated)},
        {QStringLiteral("车牌号码："), QStringLiteral("plate"), m.plate},
        {QStringLiteral("车辆颜色："), QStringLiteral("carColour"), m.carColour},
        {QStringLiteral("行驶里程："), QStringLiteral("mileage"), m.mileage},
        {QStringLiteral("品牌型号："), QStringLiteral("model"), m.model},
        {QStringLiteral("联系地址："), QStringLiteral("address"), m.address, true},
    };
}
