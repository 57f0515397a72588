#pragma once
// A slab skin for sale: an item with the texture it puts on the slabs.

#include "store/stack/ShopItemData.h"

namespace stack {

struct SkinItemData : ShopItemData {
  /// Resource path of the texture.
  std::string texture;
};

}  // namespace stack
