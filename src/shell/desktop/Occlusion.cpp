/*
 * Works out which drawing can be skipped because later opaque items hide it. Of first collects the
 * opaque area of each item and the last one that fills the screen, then looks for the best covered
 * rectangle of each remaining box. Areas are deliberately understated: a doubtful item counts as
 * hiding nothing, which costs time but never loses pixels.
 */
#include "shell/desktop/Occlusion.h"

#include <algorithm>

#include "engine/Screen.h"

namespace shell {
namespace {

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give a width or height of 0, hence an area of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Area(const engine::Rect& r) {
  return r.width * r.height;
}

}  // namespace

std::optional<engine::Rect> Occlusion::OpaqueArea(const DrawItem& d, const OpaquePicture& opaque) {
  if (d.kind == DrawItem::Kind::Label || d.clipped || d.angle != 0 || d.fill < 1) return {};
  if (d.color.a < 1) return {};
  if (d.kind == DrawItem::Kind::Picture && !d.picture.empty() && !opaque(d.picture)) return {};
  const float r = d.kind == DrawItem::Kind::Fill ? std::max(0.0f, d.radius) : 0;
  // The corners are avoided by shrinking the box by the radius on all sides: 100 by 60 with radius
  // 10 leaves 80 by 40. A radius that uses up either side leaves nothing.
  if (2 * r >= d.box.width || 2 * r >= d.box.height) return {};
  return engine::Rect{d.box.x + r, d.box.y + r, d.box.width - 2 * r, d.box.height - 2 * r};
}

Occlusion::Plan Occlusion::Of(const std::vector<DrawItem>& items, const OpaquePicture& opaque) {
  Plan plan;
  plan.covered.resize(items.size());
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  std::vector<std::optional<engine::Rect>> areas(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    areas[i] = OpaqueArea(items[i], opaque);
    // Later matches overwrite earlier ones, so the last full cover wins.
    if (areas[i] && Area(Intersection(*areas[i], screen)) >= Area(screen)) plan.first = i;
  }
  for (std::size_t i = plan.first; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    if (d.kind != DrawItem::Kind::Fill) continue;
    // The largest single rectangle of the box that one later item paints over.
    engine::Rect best{};
    // Covers are not joined: if two later items hide 4000 and 6000 square pixels, only the second
    // rectangle is kept.
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (areas[j])
        if (engine::Rect part = Intersection(d.box, *areas[j]); Area(part) > Area(best))
          best = part;
    if (Area(best) > 0) plan.covered[i] = best;
  }
  return plan;
}

}  // namespace shell
