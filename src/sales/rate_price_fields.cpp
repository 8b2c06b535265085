/*
 * Links a rate field and a price field so that leaving one recomputes the other. An OnLeaving
 * filter on each field reads its text when focus goes and writes the partner; setText moves no
 * focus, so the two do not set each other off in a loop.
 */
#include "sales/rate_price_fields.h"

#include "sales/bill_lines.h"
#include "sales/pricing.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QEvent>
#include <QLineEdit>

namespace {

// Acts when its field loses the focus, after the field's own leaving rule.
class OnLeaving final : public QObject {
public:
    OnLeaving(QLineEdit* field, std::function<void()> action) : QObject(field), action_(std::move(action))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            action_();
        // The field must still get the event to finish losing its focus.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

QString PriceFieldText(Money price)
{
    return price.toGeneral();
}

QString RateFieldText(double rate)
{
    // Through the exact decimal type: a binary fraction never shows its noise.
    return Money::fromDouble(rate).toFixed2();
}

RateAndPrice LinkedRateAndPrice(std::function<Money()> listPrice)
{
    QLineEdit* rate = NamedField(BillField::rate);
    RateField(rate);
    QLineEdit* price = NamedField(BillField::price);
    DecimalField(price, {});
    // An empty rate counts as 1 and so restores the list price, which is asked for anew at each
    // leaving.
    new OnLeaving(rate, [rate, price, listPrice] {
        if (const std::optional<double> typed = TypedRate(rate->text()))
            price->setText(PriceFieldText(PriceForRate(listPrice(), *typed)));
    });
    new OnLeaving(price, [rate, price, listPrice] {
        const std::optional<Money> typed = Money::fromText(price->text().trimmed());
        if (!typed)
            return;
        // A price of 15 against a list price of 20 shows 0.75.
        if (const std::optional<double> derived = RateForPrice(*typed, listPrice()))
            rate->setText(RateFieldText(*derived));
    });
    return {rate, price};
}
