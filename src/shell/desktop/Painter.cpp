#include "shell/desktop/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/desktop/PictureCache.h"
#include "shell/desktop/TextRenderer.h"

namespace shell {
namespace {

constexpr float kCaretWidth = 3;
const engine::Color kCaret{0.1f, 0.1f, 0.1f, 1};

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

SDL_FRect Box(const engine::Rect& r, float fill = 1) {
  return {r.x, r.y, r.width * std::clamp(fill, 0.0f, 1.0f), r.height};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts) {}

void Painter::SetScale(float pixelsPerLogical) {
  // Fill divides by the scale, so zero or a negative value falls back to 1.
  scale_ = pixelsPerLogical > 0 ? pixelsPerLogical : 1;
  texts_.SetScale(scale_);
}

void Painter::Paint(const std::vector<DrawItem>& items, const Occlusion::Plan& plan,
                    std::size_t from, std::size_t to) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool clipping = false;
  for (std::size_t i = std::max(from, plan.first); i < std::min(to, items.size()); ++i) {
    if (i < plan.hidden.size() && plan.hidden[i]) continue;
    const DrawItem& d = items[i];
    if (d.clipped) {
      SDL_Rect c{static_cast<int>(std::floor(d.clip.x)), static_cast<int>(std::floor(d.clip.y)),
                 static_cast<int>(std::ceil(d.clip.width)),
                 static_cast<int>(std::ceil(d.clip.height))};
      SDL_RenderSetClipRect(renderer_, &c);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
    }
    switch (d.kind) {
      case DrawItem::Kind::Fill:
        Fill(d, i < plan.covered.size() ? plan.covered[i] : std::nullopt);
        break;
      case DrawItem::Kind::Picture:
        Picture(d);
        break;
      case DrawItem::Kind::Label:
        Label(d);
        break;
    }
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Builds the box as one triangle list: a full-height middle column, a band on each side between
// the corners, and four corner fans. Only the column and the bands leave out the covered
// rectangle.
void Painter::Fill(const DrawItem& d, const std::optional<engine::Rect>& covered) {
  // Every edge on a whole frame pixel, so that the pieces of a box meet without a seam on any
  // renderer.
  auto snap = [this](float v) { return std::round(v * scale_) / scale_; };
  const SDL_FRect r = Box(d.box, d.fill);
  const float x0 = snap(r.x), x1 = snap(r.x + r.w), y0 = snap(r.y), y1 = snap(r.y + r.h);
  // Limited to half the shorter side: a radius of 30 on a box 100 by 40 becomes 20.
  const float radius = std::max(0.0f, std::min({d.radius, (x1 - x0) / 2, (y1 - y0) / 2}));
  const float left = snap(x0 + radius), right = snap(x1 - radius), top = snap(y0 + radius),
              bottom = snap(y1 - radius);
  // Straight parts as rectangles less the covered one, and a small fan in each rounded corner:
  // short, compact triangles, which rasterise far faster than a fan of slivers from the centre.
  const SDL_Color c{Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)};
  std::vector<SDL_Vertex> v;
  std::vector<int> index;
  auto quad = [&](float qx0, float qy0, float qx1, float qy1) {
    // Empty pieces vanish here, so callers need not check for them.
    if (qx1 <= qx0 || qy1 <= qy0) return;
    const int at = static_cast<int>(v.size());
    for (SDL_FPoint p : {SDL_FPoint{qx0, qy0}, {qx1, qy0}, {qx1, qy1}, {qx0, qy1}})
      v.push_back({p, c, {0, 0}});
    index.insert(index.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
  };
  auto visible = [&](float qx0, float qy0, float qx1, float qy1) {
    if (!covered) return quad(qx0, qy0, qx1, qy1);
    // The covered part is cut down to this piece first, since the column and bands each hold only
    // some of it. For a piece from 0 to 100 both ways with 20 to 80 covered, two strips of 100 by
    // 20 and two of 20 by 60 remain.
    const float hx0 = std::clamp(snap(covered->x), qx0, qx1),
                hx1 = std::clamp(snap(covered->x + covered->width), qx0, qx1),
                hy0 = std::clamp(snap(covered->y), qy0, qy1),
                hy1 = std::clamp(snap(covered->y + covered->height), qy0, qy1);
    if (hx1 <= hx0 || hy1 <= hy0) return quad(qx0, qy0, qx1, qy1);
    quad(qx0, qy0, qx1, hy0);  // above the covered part
    quad(qx0, hy1, qx1, qy1);  // below it
    quad(qx0, hy0, hx0, hy1);  // beside it
    quad(hx1, hy0, qx1, hy1);
  };
  visible(left, y0, right, y1);
  visible(x0, top, left, bottom);
  visible(right, top, x1, bottom);
  // Each corner: a quarter ellipse from the band's end on one side to the band's end on the
  // other (a circle but for the snapping).
  struct Corner {
    SDL_FPoint centre;
    float rx, ry;
  };
  // The order matters: corner number times 90 degrees is where each arc starts, so the list runs
  // top right, top left, bottom left, bottom right.
  const Corner corners[4] = {{{right, top}, x1 - right, top - y0},
                             {{left, top}, left - x0, top - y0},
                             {{left, bottom}, left - x0, y1 - bottom},
                             {{right, bottom}, x1 - right, y1 - bottom}};
  // Larger corners get more segments: radius 30 gives 10, radius 6 the minimum of 4 and radius 90
  // the maximum of 16.
  const int steps = std::clamp(static_cast<int>(radius / 3), 4, 16);
  for (int corner = 0; corner < 4; ++corner) {
    const Corner& k = corners[corner];
    // Square corners need no fan.
    if (k.rx <= 0 || k.ry <= 0) continue;
    const int centre = static_cast<int>(v.size());
    v.push_back({k.centre, c, {0, 0}});
    for (int i = 0; i <= steps; ++i) {
      const float a = static_cast<float>(M_PI) / 2 *
                      (static_cast<float>(corner) + static_cast<float>(i) / steps);
      // Screen y grows downward, so the sine is subtracted to make the arc rise.
      v.push_back({{k.centre.x + k.rx * std::cos(a), k.centre.y - k.ry * std::sin(a)}, c, {0, 0}});
      // Turning the same way as the rectangles' triangles, which some renderers need for
      // shared edges to meet.
      if (i > 0) index.insert(index.end(), {centre, centre + i + 1, centre + i});
    }
  }
  // Nothing is left when the box is empty or its square shape is wholly covered.
  if (index.empty()) return;
  // Untextured: a texture's sampling would cost every pixel of the box far more than the
  // texture switches it saves.
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

void Painter::Picture(const DrawItem& d) {
  const AtlasPiece piece = pictures_.Get(d.picture);
  SDL_Texture* t = piece.texture;
  if (!t) return;
  const float fill = std::clamp(d.fill, 0.0f, 1.0f);
  SDL_Rect src{piece.x, piece.y,
               std::max(0, static_cast<int>(std::lround(static_cast<float>(piece.w) * fill))),
               piece.h};
  SDL_FRect dst = Box(d.box, fill);
  SDL_SetTextureColorMod(t, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
  SDL_SetTextureAlphaMod(t, Byte(d.color.a));
  if (d.angle == 0 && !d.flipX) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  SDL_FPoint centre{d.box.width / 2, d.box.height / 2};  // turn about the whole box's centre
  SDL_RenderCopyExF(renderer_, t, &src, &dst, d.angle, &centre,
                    d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::Label(const DrawItem& d) {
  CanvasRect at = texts_.Draw(d);
  if (!d.caret) return;
  DrawItem caret;
  caret.box = {d.rightToLeft ? at.x - kCaretWidth - 1 : at.x + at.w + 1, at.y, kCaretWidth, at.h};
  caret.color = kCaret;
  Fill(caret, std::nullopt);
}

}  // namespace shell
