#pragma once
// One entry of the stack game's palette: a slab colour and the background's two colours.

#include "engine/Math.h"

namespace stack {

struct ColorBP {
  engine::Color blockColor;
  engine::Color TopColor;
  engine::Color BottomColor;
};

}  // namespace stack
