#pragma once
// What the stack game's shops sell: items with an ID, a price and a lock, and skins with their
// texture; the skin list is the shop's catalogue.

#include <cstdint>
#include <string>
#include <vector>

namespace stack {

struct ShopItemData {
  int32_t ID = 0;
  bool isLocked = true;
  float cost = 0;
  /// Resource path of the item's picture.
  std::string thumbnail;
};

}  // namespace stack
