#pragma once

#include <optional>

// How a return or a deleted consumption is paid back ("选择退款方式"): in
// cash, or onto the member's stored-value card.
enum class RefundMethod { Cash = 1, Card = 2 };

// The refund method window, supplied by the window that takes a sale back:
// the method chosen, nothing when the operator cancelled (the operation then
// stops with nothing written).
class RefundMethodChooser {
public:
    virtual ~RefundMethodChooser() = default;
    virtual std::optional<RefundMethod> choose() = 0;
};

// ChooseRefundMethod: the window is asked only when asks; otherwise the
// refund is in cash. False when the operator cancelled.
inline bool ChooseRefundMethod(RefundMethodChooser& chooser, bool asks, RefundMethod& method)
{
    method = RefundMethod::Cash;
    if (!asks)
        return true;
    const std::optional<RefundMethod> chosen = chooser.choose();
    if (chosen)
        method = *chosen;
    return chosen.has_value();
}
