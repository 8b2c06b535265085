#include "checkout_bench.h"

#include "floor.h"

#include "sales/CheckoutPage.h"
#include "sales/checkout.h"
#include "store/data_module.h"
#include "store/schema.h"

#include <QLineEdit>

namespace {

Params ByCard(const QString& card)
{
    return {{QStringLiteral("hykh"), card}};
}

// The statements of the member's lists as they open (the goods of its newest bill among them).
void StepMemberLists(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card)
{
    for (const Statement& statement : MemberListStatements(dm, card))
        floor.Step(statement.sql, statement.params);
}

// The statements of a member found and shown: its row, then its lists.
void StepMemberAndLists(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card)
{
    floor.Step(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"), ByCard(card));
    StepMemberLists(dm, floor, card);
}

void TypeIntoCardBox(CheckoutPage& page, const QString& text)
{
    page.cardBox()->setText(text);
    page.LoadFromCardBox();
}

} // namespace

QList<Figure> CheckoutFigures(TglossdeskDMForm& dm, FloorConnection& floor, CheckoutPage& page, const QString& card,
                              int repeat)
{
    QList<Figure> figures;
    const auto bills = [&dm](const QString& who) {
        return dm.mainADOC.QueryRows(QStringLiteral("select count(*) from [会员消费] where [会员卡号]=:hykh"), ByCard(who))
            .value(0, 0)
            .toInt();
    };
    const std::pair<QString, QString> whom[] = {{card, QStringLiteral("member with most bills")},
                                                   {kDefaultMemberCard, QStringLiteral("walk-in card 0000")}};
    for (const auto& [who, label] : whom) {
        Figure typed = Compare(QStringLiteral("checkout: %1 typed, Enter, panel and lists").arg(label),
                               [&] { TypeIntoCardBox(page, who); },
                               [&] { StepMemberAndLists(dm, floor, who); }, repeat);
        typed.note = QStringLiteral("%1 bills of the card, %2 fetched").arg(bills(who)).arg(dm.ADOQ_xfxx.rowCount());
        figures.append(typed);
    }
    // Where the time of a card typed goes: the member row, then the lists without the page.
    figures.append(Compare(QStringLiteral("  of which the member row (LoadCheckoutMember)"),
                           [&] { LoadCheckoutMember(dm.mainADOC, card); },
                           [&] { floor.Step(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"), ByCard(card)); },
                           repeat));
    figures.append(Compare(
        QStringLiteral("  of which the lists opened (RefreshMemberLists)"), [&] { RefreshMemberLists(dm, card); },
        [&] { StepMemberLists(dm, floor, card); }, repeat));

    // The plate of that member, typed without its province: no card has it, so the plate is searched.
    const QString plate = dm.mainADOC.QueryRows(QStringLiteral("select [车牌号码] from [会员信息] where [会员卡号]=:hykh"),
                                                ByCard(card))
                              .first(QStringLiteral("车牌号码"))
                              .toString();
    const QString typedPlate = PlateKey(plate).mid(1).toLower();
    const auto stepPlate = [&floor](const QString& typed) {
        floor.Step(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"), ByCard(typed));
        const std::optional<PlateQuery> query = PlateLookup(typed);
        floor.Step(query->statement, query->params);
    };
    Figure plateTyped = Compare(QStringLiteral("checkout: plate typed without province, panel and lists"),
        [&] { TypeIntoCardBox(page, typedPlate); },
        [&] {
            stepPlate(typedPlate);
            StepMemberAndLists(dm, floor, page.member().cardNumber);
        },
        repeat);
    plateTyped.note = QStringLiteral("\"%1\" found %2 member(s), %3 loaded")
                          .arg(typedPlate)
                          .arg(CardsOfPlate(dm.mainADOC, typedPlate).size())
                          .arg(page.member().cardNumber);
    figures.append(plateTyped);
    figures.append(Compare(QStringLiteral("checkout: plate lookup alone (CardsOfPlate)"),
        [&] { CardsOfPlate(dm.mainADOC, typedPlate); },
        [&] {
            const std::optional<PlateQuery> query = PlateLookup(typedPlate);
            floor.Step(query->statement, query->params);
        },
        repeat));

    // A plate tail that several members share (in two provinces): they are offered in the member query panel.
    const RowSet shared = dm.mainADOC.QueryRows(QStringLiteral("select %1 from [会员信息] where [车牌号码]<>'' group by %1 "
                                                               "having count(*)>1 order by %1 limit 1").arg(kPlateTailSql));
    if (!shared.isEmpty()) {
        const QString tail = shared.value(0, 0).toString();
        Figure several = Compare(QStringLiteral("checkout: plate of several members typed, offered to choose"),
            [&] { TypeIntoCardBox(page, tail); }, [&] { stepPlate(tail); }, repeat, [&] { page.CloseMemberQuery(); });
        TypeIntoCardBox(page, tail);
        several.note = QStringLiteral("\"%1\": %2 offered").arg(tail).arg(dm.ADOQ_cphy.rowCount());
        figures.append(several);
        page.CloseMemberQuery();
    }

    // 浏览会员: the first page of members at once, the rest from the event loop; the first
    // letter typed fetches what is missing and filters, each further letter filters.
    View& members = dm.ADODS_xfhy;
    figures.append(Compare(QStringLiteral("checkout: 浏览会员 opened"), [&] { page.BrowseMembers(); },
                           [&] { StepView(floor, members, {}); }, repeat));
    Figure first = Compare(QStringLiteral("checkout: member browser, first letter typed at once"),
        [&] { page.memberQueryFilter()->setText(QStringLiteral("王")); },
        [&] { floor.Step(members.statement()); }, repeat, [&] { page.BrowseMembers(); });
    first.note = QStringLiteral("the members not fetched yet fetched first");
    figures.append(first);
    // The operator types a moment later: meanwhile the list fetched its pages from the event loop.
    Figure later = Compare(QStringLiteral("checkout: member browser, first letter typed a moment later"),
        [&] { page.memberQueryFilter()->setText(QStringLiteral("王")); }, [] {}, repeat, [&] {
            page.BrowseMembers();
            members.FetchAll();
        });
    later.floorMs = -1;
    page.memberQueryFilter()->setText(QStringLiteral("王"));
    later.note = QStringLiteral("%1 shown; in memory, no statement").arg(members.rowCount());
    figures.append(later);
    Figure next = Compare(QStringLiteral("checkout: member browser, next letter typed"),
        [&] { page.memberQueryFilter()->setText(QStringLiteral("王芳")); }, [] {}, repeat,
        [&] { page.memberQueryFilter()->setText(QStringLiteral("王")); });
    next.floorMs = -1;
    page.memberQueryFilter()->setText(QStringLiteral("王芳"));
    next.note = QStringLiteral("%1 shown; in memory, no statement").arg(members.rowCount());
    figures.append(next);
    page.CloseMemberQuery();
    return figures;
}
