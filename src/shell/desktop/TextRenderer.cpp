/*
 * Turns label items into cached bitmaps and copies them to the screen. Draw picks the size
 * (through FitSize for best fit), Render looks the text up or lays it out, and Place puts new
 * pixels in the atlas or, for large texts, in a texture of their own. The pixels are white with
 * the glyph shapes in alpha, so one rendering serves every colour. When the atlas fills up it is
 * cleared and generation_ rises, which marks older pieces as stale until Render places them again.
 * EndFrame advances the frame count by which unused texts age out.
 */
#include "shell/desktop/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace shell {
namespace {

constexpr std::uint64_t kKeepFrames = 300;  // a text not drawn for this many frames is dropped
constexpr int kAtlasSide = 2048;

// Anchors count row by row, three to a row: 5 gives column 2 and row 1.
int Column(engine::TextAnchor a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(engine::TextAnchor a) {
  return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

platform::LineAlign Align(int column) {
  return column == 0   ? platform::LineAlign::Left
         : column == 1 ? platform::LineAlign::Center
                       : platform::LineAlign::Right;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::vector<std::string>& fonts)
    // Texts are copied pixel for pixel, which needs no filtering (and costs less without).
    : renderer_(renderer), atlas_(renderer, kAtlasSide, 1, false), layout_(fonts) {
  for (const std::string& path : fonts)
    if (std::find(layout_.fonts().begin(), layout_.fonts().end(), path) == layout_.fonts().end())
      engine::Debug::LogWarning("Font " + path + " cannot be opened");
  if (layout_.fonts().empty())
    engine::Debug::LogError(
        "No font could be opened, so no text is drawn; set ui_font to a TrueType font file");
}

// Only textures owned by a single text are freed here; the atlas destroys its own pages.
TextRenderer::~TextRenderer() {
  for (auto& [key, r] : rendered_)
    if (r.own) SDL_DestroyTexture(r.piece.texture);
}

std::string TextRenderer::fontPath() const {
  return layout_.fonts().empty() ? "" : layout_.fonts().front();
}

// Render and Draw divide by the scale, so zero, a negative number or NaN becomes 1.
void TextRenderer::SetScale(float pixelsPerLogical) {
  scale_ = pixelsPerLogical > 0 ? pixelsPerLogical : 1;
}

const TextRenderer::Rendered& TextRenderer::Render(const DrawItem& d, int size) {
  const int pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
  const int wrap = d.wordWrap ? static_cast<int>(d.box.width * scale_) : 0;
  const int column = Column(d.alignment);
  // The colour is left out because Draw applies it. The text comes last, so colons in it cannot be
  // mistaken for separators.
  std::string key = std::to_string(pixelSize) + ":" + std::to_string(wrap) + ":" +
                    std::to_string(column) + ":" + std::to_string(static_cast<int>(d.direction)) +
                    ":" + d.text;
  // A new key makes an empty entry, whose line height of 0 means not laid out yet.
  Rendered& r = rendered_[key];
  r.lastUsed = frame_;
  if (r.lineHeight > 0) {
    if (!r.own && r.piece.texture && r.generation != generation_) Place(r);
    return r;
  }
  platform::TextBlock block =
      layout_.Layout(d.text, pixelSize, static_cast<float>(wrap), d.direction);
  // At least one pixel, so that a finished entry is above 0 and even empty text is laid out only
  // once.
  r.lineHeight = std::max(1.0f, block.lineHeight) / scale_;
  platform::AlphaBitmap bm = layout_.Render(block, Align(column));
  r.w = static_cast<float>(bm.width) / scale_;
  r.h = static_cast<float>(bm.height) / scale_;
  if (bm.pixels.empty()) return r;
  r.argb.resize(bm.pixels.size());
  // Coverage becomes the alpha byte over white: 0x80 gives 0x80FFFFFF.
  for (std::size_t i = 0; i < bm.pixels.size(); ++i)
    r.argb[i] = (std::uint32_t{bm.pixels[i]} << 24) | 0xFFFFFF;
  r.piece.w = bm.width;
  r.piece.h = bm.height;
  Place(r);
  return r;
}

void TextRenderer::Place(Rendered& r) {
  const int w = r.piece.w, h = r.piece.h;
  std::optional<AtlasPiece> piece = atlas_.Add(r.argb.data(), w, h, w * 4);
  // The size test keeps a text too large for any page from clearing the atlas for nothing.
  if (!piece && w <= atlas_.largestSide() && h <= atlas_.largestSide()) {
    // Full: start the atlas again; texts still drawn are placed anew as they are drawn.
    atlas_.Clear();
    ++generation_;
    piece = atlas_.Add(r.argb.data(), w, h, w * 4);
  }
  if (piece) {
    r.piece = *piece;
    r.generation = generation_;
    return;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    r.piece = {};
    return;
  }
  SDL_UpdateTexture(t, nullptr, r.argb.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  r.piece = {t, 0, 0, w, h};
  r.own = true;
  // The pixels are kept only for placing again, and a texture of its own survives the atlas's
  // clearing.
  r.argb.clear();
}

int TextRenderer::FitSize(const DrawItem& d) {
  const int wrap = d.wordWrap ? static_cast<int>(d.box.width) : 0;
  std::string key = std::to_string(d.fontSize) + ":" + std::to_string(d.minFontSize) + ":" +
                    std::to_string(wrap) + ":" + std::to_string(d.box.height) + ":" +
                    std::to_string(static_cast<int>(d.direction)) + ":" + d.text;
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  return fitted_[key] = layout_.FitSize(d.text, d.fontSize, d.minFontSize, d.box.width,
                                        d.box.height, d.wordWrap, d.direction);
}

CanvasRect TextRenderer::Draw(const DrawItem& d) {
  const int size = std::clamp(d.bestFit ? FitSize(d) : d.fontSize, 1, 400);
  const int column = Column(d.alignment), row = Row(d.alignment);
  const Rendered& r = Render(d, size);
  SDL_Texture* texture = r.piece.texture;
  float w = r.w, h = r.h;
  // Without a texture the line height stands in, so the answer still marks one line at the aligned
  // spot.
  if (!texture) {
    w = 0;
    h = r.lineHeight;
  }
  CanvasRect out;
  out.w = w;
  out.h = h;
  out.x = column == 0   ? d.box.x
          : column == 1 ? d.box.x + (d.box.width - w) / 2
                        : d.box.x + d.box.width - w;
  out.y = row == 0   ? d.box.y
          : row == 1 ? d.box.y + (d.box.height - h) / 2
                     : d.box.y + d.box.height - h;
  if (texture) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    // Texts in the atlas share one texture, so its tint is set anew for each draw.
    SDL_SetTextureColorMod(texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
    SDL_SetTextureAlphaMod(texture, byte(d.color.a));
    // On whole frame pixels, so that the text's pixels are copied, not blurred between two.
    auto snap = [this](float v) { return std::round(v * scale_) / scale_; };
    // At scale 1.5, x = 10.3 is 15.45 frame pixels, which rounds to 15 and goes back to 10.
    SDL_FRect dst{snap(out.x), snap(out.y), w, h};
    const SDL_Rect src{r.piece.x, r.piece.y, r.piece.w, r.piece.h};
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  }
  return out;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = rendered_.begin(); it != rendered_.end();) {
    // A text last drawn in frame 10 goes when the count reaches 311.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.own) SDL_DestroyTexture(it->second.piece.texture);
      it = rendered_.erase(it);
    } else {
      ++it;
    }
  }
  if (fitted_.size() > 4096) fitted_.clear();  // fits are cheap to find again
}

}  // namespace shell
