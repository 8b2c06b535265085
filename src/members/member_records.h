#pragma once

#include "members/card_number.h"
#include "members/member_password.h"
#include "store/outcome.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <optional>

class Database;

inline const QString kMemberActive = QStringLiteral("可用");
inline const QString kMemberInactive = QStringLiteral("不可用");
inline const QString kOccupationNotGiven = QStringLiteral("未填");
inline const QString kMemberGoneMessage = QStringLiteral("该会员已不存在！");

// What both password fields hold when an existing member is opened: no
// character an operator can type, so that it is never taken for a password.
inline const QString kUnchangedPassword = QStringLiteral("\u0001\u0001\u0001\u0001\u0001\u0001");

enum class MemberMode { Add, Modify };

// The member window's fields as typed.
struct MemberFields {
    QString cardNumber; // modifying: the card of the member being modified, which keys the save
    QString name;
    QString level;
    QString scheme;
    QString password;
    QString confirmation;
    QString discount;
    QString points;
    QString deposit;
    bool active = true;
    bool hasExpiry = false;
    QString expiryDate;
    bool autoUpgrade = true;
    QString remark;
    QString plate;
    QString phone;
    QString brand;
    QString colour;
    QString engineNumber;
    QString frameNumber;
    QString mileage;
    QString address;
    QString otherInfo;
    QString occupation;
    QString birthDate;
    QString photoPath;
    QString recommender;
};

// The fields a refusal puts the focus on.
inline const QString kMemberCardField = QStringLiteral("cardNumber");
inline const QString kMemberNameField = QStringLiteral("memberName");
inline const QString kMemberPasswordField = QStringLiteral("password");
inline const QString kMemberLevelField = QStringLiteral("level");
inline const QString kMemberSchemeField = QStringLiteral("scheme");
inline const QString kMemberDiscountField = QStringLiteral("discount");
inline const QString kMemberPointsField = QStringLiteral("points");
inline const QString kMemberDepositField = QStringLiteral("deposit");
inline const QString kMemberExpiryField = QStringLiteral("expiryDate");
inline const QString kMemberBirthField = QStringLiteral("birthDate");

// The level list of the member window: every level but "无卡客户", in 编号 order.
QStringList MemberLevelNames(Database& db);
// Every scheme name, for the scheme list.
QStringList SchemeNames(Database& db);
// What choosing a level fills in: its 服务折扣 in the shortest decimal form
// and its 积分区间（上）; both empty for a level that is gone.
struct LevelDefaults {
    QString discount;
    QString points;
};
LevelDefaults LevelDefaultsOf(Database& db, const QString& level);
// The 优惠说明 of a scheme; empty for a scheme that is gone.
QString SchemeDescriptionOf(Database& db, const QString& scheme);

// The fields of the member of that card as the window opens them for a
// change: dates as "yyyy-MM-dd", "未填" shown empty, both password fields
// holding kUnchangedPassword, and the join date beside them. Nothing when
// there is no such member.
struct StoredMember {
    MemberFields fields;
    QString joinDate;
};
std::optional<StoredMember> StoredMemberOf(Database& db, const QString& cardNumber);
// The opening of a member for a change: the walk-in card is refused.
Outcome MemberModification(const QString& cardNumber);

// The checks of the member window in their order, then, adding, the member
// row, its deposit, the counted services of the working list [临时计次充值],
// its birthday reminder and the recommender's reward in one transaction,
// and after the commit the recharge notice; modifying, the member's own
// columns (never its card number, join date, balance, consumption or counts)
// and the format of its birthday reminder. The password is stored hashed.
Outcome SaveMember(Database& db, const MemberFields& fields, MemberMode mode);

// Deletes the member with every row of it in the eight tables that belong to
// it, in one transaction, once confirmDeletion agrees. The walk-in card is
// refused. On-account bills and members naming it as recommender stay.
Outcome DeleteMember(Database& db, const QString& cardNumber, const std::function<bool()>& confirmDeletion);

// The member page's quick search: the members whose card number or name
// holds the trimmed text literally; all members for an empty text.
class View;
void QuickMemberSearch(View& members, const QString& text);
// The member list's layout: the first 21 columns of [会员信息] at their
// widths, the other 11 hidden.
void SetMemberListLayout(View& members);

// Deletes one of a member's expiry reminders, by its 编号.
void DeleteExpiryReminder(Database& db, qint64 reminder);

// The deletion question of a member, caption "删除".
inline const QString kDeleteMemberQuestion
    = QStringLiteral("该会员的充值记录、消费记录等所有信息会被删除，是否要删除当前会员？");
