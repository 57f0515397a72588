#pragma once
// Completing claimed orders at the shop. A claimed order's id is kept in the preferences until
// the shop has marked it completed, so a completion that failed (or an app that quit before it)
// is sent again at the next start.

#include <cstdint>

namespace money::OrderCompletion {

/// Remembers a claimed order until it is completed.
void Remember(int32_t orderId);
/// Sends the completion; logs "Order status updated successfully." or "Error updating order
/// status: " with the reason, and forgets the order once the shop has it completed.
void Complete(int32_t orderId);
/// Sends the completion of a remembered order, if there is one.
void CompleteRemembered();

}  // namespace money::OrderCompletion
