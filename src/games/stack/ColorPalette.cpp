/*
 * Overwrites the alphas in place and leaves the other channels untouched.
 */
#include "games/stack/ColorPalette.h"

namespace stack {

void ColorPalette::FixColorAlpha() {
  for (ColorBP& c : colors) {
    c.blockColor.a = 255;
    c.TopColor.a = 255;
    c.BottomColor.a = 255;
  }
}

}  // namespace stack
