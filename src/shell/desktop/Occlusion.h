#pragma once
// What of a frame's draw list can show at all: an opaque item that covers the whole logical
// screen hides everything drawn before it, a box or picture that one later opaque item covers
// entirely is not drawn, and a plain box need not fill the part of itself that a later opaque
// item covers (a card over its own shadow, say).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/desktop/DrawItem.h"

namespace shell {

class Occlusion {
 public:
  /// Answers whether the picture at a resource path has no transparent pixel.
  using OpaquePicture = std::function<bool(const std::string& picture)>;

  struct Plan {
    /// The items before this one need not be drawn: it is the last one that covers the whole
    /// screen with opaque pixels (0 when none does).
    std::size_t first = 0;
    /// Per item: a rectangle of a plain box (draw-item coordinates) that later items paint over
    /// with opaque pixels, so the box may leave it out.
    std::vector<std::optional<engine::Rect>> covered;
    /// Per item: true when a later opaque item paints over every pixel it would paint.
    std::vector<bool> hidden;
  };
  /// The plan for a frame drawn at `pixelsPerLogical` frame pixels per logical pixel (boxes'
  /// edges fall on whole frame pixels, pictures' edges where they are).
  static Plan Of(const std::vector<DrawItem>& items, const OpaquePicture& opaque,
                 float pixelsPerLogical = 1);

  /// The rectangle an item surely paints with opaque pixels (none for labels, turned, clipped,
  /// partly shown or see-through items; the inside of a rounded box's corners).
  static std::optional<engine::Rect> OpaqueArea(const DrawItem& item, const OpaquePicture& opaque);
};

}  // namespace shell
