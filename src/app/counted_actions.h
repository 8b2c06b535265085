#pragma once

class CheckoutPage;

// The checkout page's counted consumption and points exchange, each behind
// its right: "计次消费" (button and popup), and on the exchange tab
// "增加商品", "修改商品" (also a double click on a record) and "删除商品".
void ConnectCountedAndExchange(CheckoutPage* page);
