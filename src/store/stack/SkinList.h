#pragma once
// The catalogue of slab skins (a data asset: the shop works on a copy).

#include <vector>

#include "store/stack/SkinItemData.h"

namespace stack {

struct SkinList {
  std::vector<SkinItemData> skins;
};

}  // namespace stack
