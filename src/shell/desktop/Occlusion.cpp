#include "shell/desktop/Occlusion.h"

#include <algorithm>
#include <cmath>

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

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The rectangle a box or picture may paint: a box's edges move to whole frame pixels, and a
// picture's edge pixels may be touched by filtering, so one frame pixel around it counts (around
// its turned corners, for a turned picture, which turns about its whole box's centre).
std::optional<engine::Rect> Reach(const DrawItem& d, float scale) {
  if (d.kind == DrawItem::Kind::Label) return {};
  const float w = d.box.width * std::clamp(d.fill, 0.0f, 1.0f);
  if (d.kind == DrawItem::Kind::Fill) {
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    const float x0 = snap(d.box.x), y0 = snap(d.box.y);
    return engine::Rect{x0, y0, snap(d.box.x + w) - x0, snap(d.box.y + d.box.height) - y0};
  }
  const float m = 1 / scale;
  const float cx = d.box.x + d.box.width / 2, cy = d.box.y + d.box.height / 2;
  const float a = d.angle * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
  float x0 = cx, y0 = cy, x1 = cx, y1 = cy;
  for (float x : {d.box.x - cx, d.box.x + w - cx})
    for (float y : {d.box.y - cy, d.box.y + d.box.height - cy}) {
      const float tx = cx + x * c - y * s, ty = cy + x * s + y * c;
      x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
    }
  return engine::Rect{x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
}

// The rectangle an opaque area surely paints over: for a box, its edges on whole frame pixels;
// for a picture, one frame pixel in from its edges.
engine::Rect Sure(const DrawItem& d, const engine::Rect& area, float scale) {
  if (d.kind == DrawItem::Kind::Fill) {
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    const float x0 = snap(area.x), y0 = snap(area.y);
    return {x0, y0, snap(area.x + area.width) - x0, snap(area.y + area.height) - y0};
  }
  const float m = 1 / scale;
  return {area.x + m, area.y + m, area.width - 2 * m, area.height - 2 * m};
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

Occlusion::Plan Occlusion::Of(const std::vector<DrawItem>& items, const OpaquePicture& opaque,
                              float pixelsPerLogical) {
  const float scale = pixelsPerLogical > 0 ? pixelsPerLogical : 1;
  Plan plan;
  plan.covered.resize(items.size());
  plan.hidden.resize(items.size());
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  std::vector<std::optional<engine::Rect>> areas(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    areas[i] = OpaqueArea(items[i], opaque);
    if (areas[i] && Area(Intersection(*areas[i], screen)) >= Area(screen)) plan.first = i;
  }
  std::vector<std::optional<engine::Rect>> sure(items.size());
  for (std::size_t i = plan.first; i < items.size(); ++i)
    if (areas[i]) sure[i] = Sure(items[i], *areas[i], scale);
  for (std::size_t i = plan.first; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    if (const std::optional<engine::Rect> reach = Reach(d, scale)) {
      for (std::size_t j = i + 1; j < items.size() && !plan.hidden[i]; ++j)
        plan.hidden[i] = sure[j] && Inside(*reach, *sure[j]);
      if (plan.hidden[i]) continue;
    }
    if (d.kind != DrawItem::Kind::Fill) continue;
    // The largest single rectangle of the box that one later item paints over.
    engine::Rect best{};
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (areas[j])
        if (engine::Rect part = Intersection(d.box, *areas[j]); Area(part) > Area(best))
          best = part;
    if (Area(best) > 0) plan.covered[i] = best;
  }
  return plan;
}

}  // namespace shell
