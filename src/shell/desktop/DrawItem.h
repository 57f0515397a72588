#pragma once
// One thing drawn on the logical screen. A frame is a list of these, painted in order.

#include <string>

#include "engine/Math.h"
#include "engine/Widgets.h"
#include "platform/text/TextLayout.h"

namespace shell {

/// Rectangles of draw items are in logical pixels with x, y at the TOP-left corner and y growing
/// downward (the window's convention), unlike the engine's screen rectangles.
struct DrawItem {
  enum class Kind { Fill, Picture, Label };
  Kind kind = Kind::Fill;
  engine::Rect box;
  engine::Color color = engine::Color::white();
  /// Drawing is limited to this rectangle when clipped (a scrolling view's area).
  bool clipped = false;
  engine::Rect clip;

  // Picture: resource path ("" for a plain box in the colour), share shown from the left,
  // rotation clockwise in degrees, mirror.
  std::string picture;
  float fill = 1;
  float angle = 0;
  bool flipX = false;
  /// Fill: radius of its rounded corners (0 for square ones).
  float radius = 0;

  // Label: text in logical order (or stored reversed, as `direction` says), its size and
  // placement in the box.
  std::string text;
  platform::TextDirection direction = platform::TextDirection::Auto;
  int fontSize = 40;
  bool bestFit = false;
  int minFontSize = 10;
  bool wordWrap = true;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  /// Draw a text caret after the label's last character (at its left end for right-to-left text).
  bool caret = false;
  bool rightToLeft = false;

  bool operator==(const DrawItem&) const = default;
};

}  // namespace shell
