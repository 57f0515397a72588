#pragma once
// A web-shop order as corvex-server shows it to the player who owns it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/GoldPacks.h"

namespace records {

struct ShopOrder {
  struct Item {
    int32_t product_id = 0;
    int32_t quantity = 0;
  };
  int32_t id = 0;
  std::string status;     // the shop's state: "pending", "processing" (paid), "completed", ...
  std::string date_paid;  // empty while unpaid
  std::vector<Item> line_items;
};

/// The pack a paid order that is not completed buys, when it is one known pack, quantity 1;
/// nothing for any other order.
inline std::optional<GoldPack> PaidPack(const ShopOrder& order) {
  if (order.status != "processing" || order.date_paid.empty() || order.line_items.size() != 1 ||
      order.line_items[0].quantity != 1)
    return std::nullopt;
  return PackByProduct(order.line_items[0].product_id);
}

}  // namespace records
