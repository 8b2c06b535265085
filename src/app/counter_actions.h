#pragma once

class CheckoutPage;

// Connects the checkout page's requests to the counter's windows, each
// behind the operator's right: a new bill ("增加消费"), a consumption opened
// to change its remark, an on-account bill retrieved ("挂帐取单") or deleted
// ("挂帐删除"), the recharge from the bill ("会员续费") and a new member
// ("添加会员"). After each booking the receipt is shown when "打印" was
// ticked, and the page shows the member's new state and the lists the
// booking changed.
void ConnectCounterActions(CheckoutPage* page);
