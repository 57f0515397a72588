/*
 * Packs pictures into large square textures, shelf by shelf. Add widens a picture by its frame,
 * asks Place for a spot on each page in turn, and makes another page only when none has room and
 * maxPages_ allows it. Place fills shelves from left to right and opens new ones downwards; single
 * pictures cannot be removed, so space comes back only through Clear.
 */
#include "shell/desktop/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>

namespace shell {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSide, int maxPages, bool filtered)
    : renderer_(renderer), side_(pageSide), maxPages_(std::max(1, maxPages)), filtered_(filtered) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) side_ = std::min(side_, info.max_texture_width);
    if (info.max_texture_height > 0) side_ = std::min(side_, info.max_texture_height);
  }
}

TextureAtlas::~TextureAtlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

// The textures stay alive, so pieces handed out earlier still point to valid pages but may show
// other pictures; the caller has to track that.
void TextureAtlas::Clear() {
  for (Page& p : pages_) {
    p.shelves.clear();
    p.top = 0;
  }
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
  // The lowest shelf it fits on without wasting more than a third of the shelf's height.
  Shelf* best = nullptr;
  // A height of 20 may use a shelf of 30 (60 >= 60) but not one of 31 (60 < 62).
  for (Shelf& s : page.shelves)
    if (h <= s.height && 3 * h >= 2 * s.height && side_ - s.used >= w &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    // Nothing on the page has changed when this fails, so Add can try the next one.
    if (side_ - page.top < h || w > side_) return false;
    page.shelves.push_back({page.top, h, 0});
    page.top += h;
    best = &page.shelves.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

std::optional<AtlasPiece> TextureAtlas::Add(const std::uint32_t* argb, int w, int h, int pitch) {
  if (w <= 0 || h <= 0 || w > largestSide() || h > largestSide()) return std::nullopt;
  const int fw = w + 2 * kFrame, fh = h + 2 * kFrame;
  int x = 0, y = 0;
  Page* page = nullptr;
  for (std::size_t i = 0; i < pages_.size() && !page; ++i) {
    if (Place(pages_[i], fw, fh, x, y)) page = &pages_[i];
  }
  if (!page) {
    if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, side_, side_);
    if (!t) return std::nullopt;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, filtered_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    pages_.push_back({t, {}, 0});
    page = &pages_.back();
    if (!Place(*page, fw, fh, x, y)) return std::nullopt;
  }
  // The picture with its frame: each edge pixel repeated once outwards.
  std::vector<std::uint32_t> framed(static_cast<std::size_t>(fw) * fh);
  for (int fy = 0; fy < fh; ++fy) {
    // With h = 4, the rows fy = 0 to 5 read source rows 0, 0, 1, 2, 3, 3.
    const int sy = std::clamp(fy - kFrame, 0, h - 1);
    // The pitch counts bytes, so the row offset is applied to a byte pointer.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const std::uint8_t*>(argb) + static_cast<std::ptrdiff_t>(sy) * pitch);
    for (int fx = 0; fx < fw; ++fx)
      framed[static_cast<std::size_t>(fy) * fw + fx] = row[std::clamp(fx - kFrame, 0, w - 1)];
  }
  const SDL_Rect at{x, y, fw, fh};
  SDL_UpdateTexture(page->texture, &at, framed.data(), fw * 4);
  return AtlasPiece{page->texture, x + kFrame, y + kFrame, w, h};
}

}  // namespace shell
