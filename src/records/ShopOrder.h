#pragma once
// A web-shop order as corvex-server shows it to the player who owns it.

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace records
