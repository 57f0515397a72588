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

void Painter::Paint(const std::vector<DrawItem>& items, const Occlusion::Plan& plan,
                    std::size_t from, std::size_t to) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bool clipping = false;
  for (std::size_t i = std::max(from, plan.first); i < std::min(to, items.size()); ++i) {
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

void Painter::Fill(const DrawItem& d, const std::optional<engine::Rect>& covered) {
  SDL_FRect r = Box(d.box, d.fill);
  const float radius = std::max(0.0f, std::min({d.radius, r.w / 2, r.h / 2}));
  // Straight parts as rectangles less the covered one, and a small fan in each rounded corner:
  // short, compact triangles, which rasterise far faster than a fan of slivers from the centre.
  const SDL_Color c{Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a)};
  std::vector<SDL_Vertex> v;
  std::vector<int> index;
  auto quad = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const int at = static_cast<int>(v.size());
    for (SDL_FPoint p : {SDL_FPoint{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
      v.push_back({p, c, {0, 0}});
    index.insert(index.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
  };
  auto visible = [&](float x0, float y0, float x1, float y1) {
    if (!covered) return quad(x0, y0, x1, y1);
    const float hx0 = std::clamp(covered->x, x0, x1),
                hx1 = std::clamp(covered->x + covered->width, x0, x1),
                hy0 = std::clamp(covered->y, y0, y1),
                hy1 = std::clamp(covered->y + covered->height, y0, y1);
    if (hx1 <= hx0 || hy1 <= hy0) return quad(x0, y0, x1, y1);
    quad(x0, y0, x1, hy0);    // above the covered part
    quad(x0, hy1, x1, y1);    // below it
    quad(x0, hy0, hx0, hy1);  // beside it
    quad(hx1, hy0, x1, hy1);
  };
  const float left = r.x + radius, right = r.x + r.w - radius, top = r.y + radius,
              bottom = r.y + r.h - radius;
  visible(left, r.y, right, r.y + r.h);
  visible(r.x, top, left, bottom);
  visible(right, top, r.x + r.w, bottom);
  const int steps = std::clamp(static_cast<int>(radius / 3), 4, 16);
  const SDL_FPoint centres[4] = {{right, top}, {left, top}, {left, bottom}, {right, bottom}};
  for (int corner = 0; corner < 4 && radius >= 1; ++corner) {
    const int centre = static_cast<int>(v.size());
    v.push_back({centres[corner], c, {0, 0}});
    for (int i = 0; i <= steps; ++i) {
      const float a = static_cast<float>(M_PI) / 2 *
                      (static_cast<float>(corner) + static_cast<float>(i) / steps);
      v.push_back(
          {{centres[corner].x + radius * std::cos(a), centres[corner].y - radius * std::sin(a)},
           c,
           {0, 0}});
      if (i > 0) index.insert(index.end(), {centre, centre + i, centre + i + 1});
    }
  }
  if (index.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

void Painter::Picture(const DrawItem& d) {
  SDL_Texture* t = pictures_.Get(d.picture);
  if (!t) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  const float fill = std::clamp(d.fill, 0.0f, 1.0f);
  SDL_Rect src{0, 0, std::max(0, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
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
  SDL_SetRenderDrawColor(renderer_, Byte(kCaret.r), Byte(kCaret.g), Byte(kCaret.b), Byte(kCaret.a));
  SDL_FRect caret{d.rightToLeft ? at.x - kCaretWidth - 1 : at.x + at.w + 1, at.y, kCaretWidth,
                  at.h};
  SDL_RenderFillRectF(renderer_, &caret);
}

}  // namespace shell
