#pragma once
// The shop's orders as the checkout reaches them: through corvex-server, which holds the shop's
// keys and answers only for the signed-in player's own orders (see RemoteData's shop calls).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "platform/net/RemoteData.h"

namespace money {

class WooCommerceAPI : public engine::Component {
 public:
  /// Where the orders are reached: the service's shop root (for the log and the reader).
  std::string baseUrl;

  void Awake() override;

  /// Reads (or, with claim, claims for crediting) one of the player's orders.
  void ReadOrder(
      int32_t orderId, bool claim,
      std::function<void(platform::RemoteData::ShopAnswer, const records::ShopOrder&)> done);
  /// Marks the order completed; logs "Order status updated successfully." or the error. There is
  /// no retry here: a claimed order left uncompleted is completed at the next start.
  void UpdateOrderStatus(int32_t orderId);
};

}  // namespace money
