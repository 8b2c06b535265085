/*
 * Lays out six caption and value pairs once, in the constructor; show then only replaces the value
 * texts, so it can be called again whenever the member or the bill's level and rates change.
 */
#include "sales/bill_member_header.h"

#include "members/checkout_member.h"
#include "sales/bill_lines.h"
#include "sales/checkout.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QLabel>

BillMemberHeader::BillMemberHeader() : QGroupBox(QStringLiteral("会员信息"))
{
    card_ = ValueLabel(QStringLiteral("cardNumber"));
    name_ = ValueLabel(QStringLiteral("memberName"));
    level_ = ValueLabel(QStringLiteral("level"));
    points_ = ValueLabel(QStringLiteral("points"));
    accumulated_ = ValueLabel(QStringLiteral("accumulated"));
    balance_ = ValueLabel(QStringLiteral("balance"));
    // Being built on this box, the grid makes it the parent of the labels added below, so the box
    // deletes them.
    auto* grid = new QGridLayout(this);
    const std::pair<const char*, QLabel*> header[] = {{"会员卡号：", card_},   {"会员姓名：", name_},
                                                      {"会员级别：", level_},  {"会员积分：", points_},
                                                      {"累计消费：", accumulated_}, {"卡内余额：", balance_}};
    // Three pairs to a row, two columns each: index 4 puts its caption in row 1, column 2 and its
    // value in column 3. Only the value columns stretch.
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(header[i].first));
        caption->setBuddy(header[i].second);
        grid->addWidget(caption, i / 3, (i % 3) * 2, Qt::AlignRight);
        grid->addWidget(header[i].second, i / 3, (i % 3) * 2 + 1);
        grid->setColumnStretch((i % 3) * 2 + 1, 1);
    }
}

void BillMemberHeader::show(const CheckoutMember& member, const OpenBill& bill)
{
    card_->setText(member.cardNumber);
    name_->setText(member.name);
    level_->setText(BillLevelCaption(bill));
    points_->setText(PointsText(member.points));
    accumulated_->setText(AmountText(member.accumulated));
    balance_->setText(AmountText(member.balance));
}
