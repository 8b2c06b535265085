#pragma once

class CheckoutPage;

// The checkout page's "会员退货" and "删除当前消费", each behind its right:
// the return window for the page's member, and the deletion of the selected
// consumption; afterwards the page shows the member's new state and lists.
void ConnectReturnActions(CheckoutPage* page);
