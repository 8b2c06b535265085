#pragma once

#include "members/checkout_member.h"
#include "store/database.h"
#include "store/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

class TglossdeskDMForm;
class View;

// The checkout page's operations: finding the member a sale serves, by card
// number or by the car's plate, the walk-in customer, the member's lists
// and the remark memo.

inline const QString kUnknownCardMessage = QStringLiteral("会员卡号不存在！");
inline const QString kNoMemberForRemark = QStringLiteral("不能保存，请首先选择会员！");
inline const QString kRemarkSaved = QStringLiteral("备注信息保存成功！");

// What the card number box found for the text typed into it.
struct CheckoutLookup {
    enum class Found {
        Nothing,   // an empty box: nothing happens
        Member,    // one member, by card number or by the one plate that matches
        Several,   // several members whose plate matches: the operator chooses
        Unknown,   // neither a card number nor a plate: kUnknownCardMessage
    };
    Found found = Found::Nothing;
    CheckoutMember member;   // when Member
    QStringList cards;       // when Several: their card numbers, in card order
    bool listsOpened = false; // the member's lists are open (LoadCheckoutMemberAndLists)
};

// The card number box's Enter: the trimmed text as a card number; a card
// that exists always wins. Otherwise the text is taken as a licence plate
// (see PlateKey): one member with that plate is found as by its card, several
// are handed back to choose from.
CheckoutLookup LoadCheckoutMember(Database& db, const QString& typed);
// The same, with the member's lists (RefreshMemberLists) read together with
// the row of the card as typed, one round trip to a server; they are opened
// only when that card is found, so an unknown card leaves them as they were.
CheckoutLookup LoadCheckoutMemberAndLists(TglossdeskDMForm& dm, const QString& typed);

// The member of one card number exactly (the member query panel's choice);
// nothing when there is none.
std::optional<CheckoutMember> ReadCheckoutMember(Database& db, const QString& cardNumber);

// A licence plate as the lookup compares it: without blanks and the "·"
// separator, Latin letters in upper case ("粤b·12 345" → "粤B12345").
QString PlateKey(const QString& plate);
// The members whose plate matches the typed text, in card order, selected
// in the member query panel's columns: the whole plate, or (for a text
// that does not begin with a province character) the plate after its
// province character. The statement searches the plate indexes; nothing
// for a text with no plate key.
struct PlateQuery {
    QString statement;
    Params params;
};
std::optional<PlateQuery> PlateLookup(const QString& typed);
// Their card numbers.
QStringList CardsOfPlate(Database& db, const QString& typed);
// The member query panel's list of the members of a plate (ADOQ_cphy).
void OpenPlateMembers(View& list, const QString& typed);

// "散客消费": the walk-in customer with the fixed texts of its card, and the
// points, balance, uses, accumulated consumption and remark of the "0000" row
// (empty when that row is missing).
CheckoutMember SelectWalkInCustomer(Database& db);

// "保存备注": the trimmed memo becomes the member's 备注信息, and the member's
// remark. Refused without a member; done carries kRemarkSaved to tell.
Outcome SaveMemberRemark(Database& db, CheckoutMember& member, const QString& memo);

// Re-opens the member's lists: the consumptions newest first, the goods of
// the newest (or none), the exchanges and the open on-account bills. An empty
// card number opens them empty. The reminders follow on their own tab.
// Their statements (MemberListStatements) are run together: one round trip
// to a server.
void RefreshMemberLists(TglossdeskDMForm& dm, const QString& cardNumber);
QList<Statement> MemberListStatements(TglossdeskDMForm& dm, const QString& cardNumber);
// Re-opens the goods list for one consumption number; empty opens it empty.
void ShowConsumptionGoods(TglossdeskDMForm& dm, const QString& consumptionNumber);
// The member query panel's filter: the members in whose card number, name,
// level, plate, phone or address the trimmed text occurs literally; every
// member for an empty text.
void FilterMemberQuery(View& members, const QString& text);

// The panel's display forms, which other windows read back: whole numbers
// with "分" or "次", amounts in the general decimal form with "元"; empty
// when the value is missing.
QString PointsText(std::optional<qint64> points);
QString UsesText(std::optional<qint64> uses);
QString AmountText(std::optional<Money> amount);

// One caption of the member panel and the text it shows for a member.
struct PanelField {
    QString caption;
    QString objectName;
    QString text;
    // A long value (the address) takes a row of the panel to itself.
    bool wholeRow = false;
};
// The sixteen panel fields in the order of the panel, for the member: the
// address last, on its own row.
QList<PanelField> CheckoutPanelFields(const CheckoutMember& member);
