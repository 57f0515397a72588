#pragma once
// One kind of object the stack game's pool keeps ready.

#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace stack {

struct PoolItem {
  /// The name the game asks for ("Block", "leftoverBlock", "Perfectfx").
  std::string itemName;
  engine::Template objectToPool;
  int32_t amountToPool = 0;
  /// When every copy is in use, a request makes one more.
  bool shouldExpand = false;
};

}  // namespace stack
