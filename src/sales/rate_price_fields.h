#pragma once

#include "store/money.h"

#include <functional>

class QLineEdit;

// The linked "折扣率：" and price fields of the custom-price and the
// price-change window, named for the refusals that focus them: leaving the
// rate sets the price to rate × list price, leaving the price sets the rate
// derived from it (when the list price is not 0). A field that holds no
// number leaves the other as it is: the confirmation refuses it.
struct RateAndPrice {
    QLineEdit* rate;
    QLineEdit* price;
};
RateAndPrice LinkedRateAndPrice(std::function<Money()> listPrice);

// The fields' texts: a price in the general decimal form, a rate as "0.00".
QString PriceFieldText(Money price);
QString RateFieldText(double rate);
