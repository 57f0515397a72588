#pragma once
// The web shop's orders and accounts for signed-in players. The app never holds the shop's keys:
// it asks here, and every answer is limited to what the caller owns. An order belongs to the
// player whose checkout name it carries (the user name followed by "-A"). An order is claimed
// for crediting once, ever, under a unique key, and the claim itself books the order's own pack
// (its gold and diamonds) into the player's row, so a replayed link, a second device or a failed
// completion credits nothing more; the claiming player's claim is answered again, so a lost
// answer loses no purchase.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ShopClient.h"
#include "server/storage/Storage.h"

namespace server {

class Shop {
 public:
  Shop(const ShopSettings& settings, Storage& storage);

  /// The caller's order: {"id","status","date_paid","line_items":[{"product_id","quantity"}]}.
  /// HttpError(404) when the shop has no such order or it is another player's.
  nlohmann::json Order(int64_t userId, int64_t orderId);
  /// Claims the caller's order for crediting: 404 as for Order; the order must also be paid and
  /// not completed (else 409). It is recorded as claimed by this player, its pack is booked and
  /// the answer is Order's with "player", the stored money fields. A claim of an order claimed
  /// before is refused with 409, unless it is this player's: that one is answered again, and
  /// nothing is booked again.
  nlohmann::json Claim(int64_t userId, int64_t orderId);
  /// Marks the caller's claimed order completed at the shop. 404 as for Order; 409 when this
  /// player has not claimed it.
  void Complete(int64_t userId, int64_t orderId);
  /// Makes sure the shop has an account for the caller.
  void EnsureAccount(int64_t userId);

 private:
  std::string UserName(int64_t userId);
  /// The shop's order when it is the caller's, else HttpError(404).
  nlohmann::json OwnedOrder(int64_t userId, int64_t orderId);

  ShopClient client_;
  Storage& storage_;
};

}  // namespace server
