#pragma once
// The palette the slab and background colours are blended from (a data asset).

#include <vector>

#include "games/stack/ColorBP.h"

namespace stack {

struct ColorPalette {
  std::vector<ColorBP> colors;

  /// Sets the alpha of every colour of every entry to 255 (anything of 1 or more is opaque).
  void FixColorAlpha();
};

}  // namespace stack
