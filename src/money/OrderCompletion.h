#pragma once
// Completing credited orders at the shop. Once its credit is on the server, an order's id is kept
// in the preferences until the shop has marked it completed, so a completion that failed (or an
// app that quit before it) is sent again at the next start. Any number of orders may wait.

#include <cstdint>

namespace money::OrderCompletion {

/// Remembers a credited order (beside any others waiting) until it is completed, and saves the
/// preferences.
void Remember(int32_t orderId);
/// Whether this order is remembered for its completion.
bool Remembers(int32_t orderId);
/// Sends the completion; logs "Order status updated successfully." or "Error updating order
/// status: " with the reason, and forgets the order once the shop has it completed.
void Complete(int32_t orderId);
/// Sends the completion of every remembered order.
void CompleteRemembered();

}  // namespace money::OrderCompletion
