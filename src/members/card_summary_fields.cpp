/*
 * Builds the read-only caption and value rows of a member for the card windows and fills them from
 * a CardSummary. The constructor makes one label for each requested field and remembers the pairs,
 * show writes a member into those labels, and clear blanks them. The layout and label pointers are
 * kept but never deleted here, so show and clear must not be called once the window that took the
 * layout is gone.
 */
#include "members/card_summary_fields.h"

#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLabel>

namespace {

struct FieldLook {
    const char* caption;
    const char* name;
};

// A new CardField needs a case here and in show; otherwise it gets the caption 其它信息 and its label
// stays blank.
FieldLook Look(CardField field)
{
    switch (field) {
    case CardField::Number:
        return {"会员卡号：", "CardNumber"};
    case CardField::Name:
        return {"会员姓名：", "MemberName"};
    case CardField::Scheme:
        return {"优惠方式：", "Scheme"};
    case CardField::Level:
        return {"会员等级：", "Level"};
    case CardField::Balance:
        return {"卡内余额：", "Balance"};
    case CardField::Accumulated:
        return {"累计消费：", "Accumulated"};
    case CardField::OtherInfo:
        break;
    }
    return {"其它信息：", "OtherInfo"};
}

} // namespace

CardSummaryFields::CardSummaryFields(const QList<CardField>& fields, AmountForm form, const QString& prefix)
    : layout_(new QFormLayout), form_(form)
{
    for (CardField field : fields) {
        const FieldLook look = Look(field);
        QString name = QString::fromUtf8(look.name);
        // Without a prefix the name starts with a small letter, so Balance becomes "balance"; with
        // the prefix "target" it stays capitalised inside "targetBalance".
        if (prefix.isEmpty())
            name[0] = name[0].toLower();
        QLabel* value = ValueLabel(prefix + name);
        if (field == CardField::OtherInfo)
            value->setWordWrap(true);
        AddLabeledValue(layout_, QString::fromUtf8(look.caption), value);
        values_.append({field, value});
    }
}

void CardSummaryFields::show(const CardSummary& member)
{
    // The form is chosen once per window, in the constructor, and applies to the balance and the
    // accumulated amount alike.
    const auto amount = [this](Money m) {
        return (form_ == AmountForm::Fixed2 ? m.toFixed2() : m.toGeneral()) + QStringLiteral("元");
    };
    for (const auto& [field, label] : values_) {
        switch (field) {
        case CardField::Number:
            label->setText(member.cardNumber);
            break;
        case CardField::Name:
            label->setText(member.name);
            break;
        case CardField::Scheme:
            label->setText(member.scheme);
            break;
        case CardField::Level:
            label->setText(member.level);
            break;
        case CardField::Balance:
            label->setText(amount(member.balance));
            break;
        case CardField::Accumulated:
            label->setText(amount(member.accumulated));
            break;
        case CardField::OtherInfo:
            label->setText(member.otherInfo);
            break;
        }
    }
}

void CardSummaryFields::clear()
{
    for (const auto& value : values_)
        value.second->clear();
}
