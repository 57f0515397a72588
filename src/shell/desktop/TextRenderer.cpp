/*
 * Draws label text by turning each text into a white texture once and tinting it at every draw.
 * Draw picks the size, has Render find or build the texture, then places it in the label's box and
 * copies it to the frame. Sizes and positions are in logical pixels, and scale_ converts them to
 * frame pixels where text is rasterised or snapped. EndFrame advances the frame counter that
 * Render stamps on each entry it hands out, which is how unused textures are found and freed.
 */
#include "shell/desktop/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace shell {
namespace {

constexpr std::uint64_t kKeepFrames = 300;  // a text not drawn for this many frames is dropped

// The anchors are numbered row by row: value 5 gives column 2 and row 1, the middle right.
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
    : renderer_(renderer), layout_(fonts) {
  // The layout lists just the fonts that opened, so a requested path absent from that list is one
  // that failed.
  for (const std::string& path : fonts)
    if (std::find(layout_.fonts().begin(), layout_.fonts().end(), path) == layout_.fonts().end())
      engine::Debug::LogWarning("Font " + path + " cannot be opened");
  if (layout_.fonts().empty())
    engine::Debug::LogError(
        "No font could be opened, so no text is drawn; set ui_font to a TrueType font file");
}

TextRenderer::~TextRenderer() {
  for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
}

std::string TextRenderer::fontPath() const {
  return layout_.fonts().empty() ? "" : layout_.fonts().front();
}

void TextRenderer::SetScale(float pixelsPerLogical) {
  scale_ = pixelsPerLogical > 0 ? pixelsPerLogical : 1;
}

const TextRenderer::Rendered& TextRenderer::Render(const DrawItem& d, int size) {
  // Size 15 at scale 1.5 is 22.5 and rounds to 23; a tiny scale still gives at least one pixel.
  const int pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
  const int wrap = d.wordWrap ? static_cast<int>(d.box.width * scale_) : 0;
  const int column = Column(d.alignment);
  // Whatever changes the pixels is in the key. Colour and row are left out since they are applied
  // when drawing, and the text comes last so that colons in it cannot be mistaken for separators.
  std::string key = std::to_string(pixelSize) + ":" + std::to_string(wrap) + ":" +
                    std::to_string(column) + ":" + std::to_string(static_cast<int>(d.direction)) +
                    ":" + d.text;
  Rendered& r = rendered_[key];
  r.lastUsed = frame_;
  // Empty text never gets a texture, so a line height above 0 marks its entry as done and spares a
  // new layout every frame.
  if (r.texture || r.lineHeight > 0) return r;
  platform::TextBlock block =
      layout_.Layout(d.text, pixelSize, static_cast<float>(wrap), d.direction);
  r.lineHeight = std::max(1.0f, block.lineHeight) / scale_;
  platform::AlphaBitmap bm = layout_.Render(block, Align(column));
  r.w = static_cast<float>(bm.width) / scale_;
  r.h = static_cast<float>(bm.height) / scale_;
  if (bm.pixels.empty()) return r;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, bm.width, bm.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return r;
  for (int y = 0; y < bm.height; ++y) {
    // Rows are stepped by the pitch because SDL may pad them. Coverage becomes the alpha of a
    // white pixel: 128 gives 0x80FFFFFF.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < bm.width; ++x)
      row[x] = (Uint32{bm.pixels[static_cast<std::size_t>(y) * bm.width + x]} << 24) | 0xFFFFFF;
  }
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  return r;
}

// Fits are measured in logical pixels, so they stay valid when the scale changes.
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
  float w = r.w, h = r.h;
  if (!r.texture) {
    w = 0;
    h = r.lineHeight;
  }
  CanvasRect out;
  out.w = w;
  out.h = h;
  // With a box at x 10, 100 wide, and a text 40 wide, x is 10, 40 or 70 for left, centre and
  // right.
  out.x = column == 0   ? d.box.x
          : column == 1 ? d.box.x + (d.box.width - w) / 2
                        : d.box.x + d.box.width - w;
  out.y = row == 0   ? d.box.y
          : row == 1 ? d.box.y + (d.box.height - h) / 2
                     : d.box.y + d.box.height - h;
  if (r.texture) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    // The tint is state of the texture, which equal texts in different colours share, so it is set
    // before every copy.
    SDL_SetTextureColorMod(r.texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
    SDL_SetTextureAlphaMod(r.texture, byte(d.color.a));
    // On whole frame pixels, so that the text's pixels are copied, not blurred between two.
    auto snap = [this](float v) { return std::round(v * scale_) / scale_; };
    SDL_FRect dst{snap(out.x), snap(out.y), w, h};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
  }
  return out;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = rendered_.begin(); it != rendered_.end();) {
    // A text last drawn in frame 10 is dropped once frame_ reaches 311.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = rendered_.erase(it);
    } else {
      ++it;
    }
  }
  if (fitted_.size() > 4096) fitted_.clear();  // fits are cheap to find again
}

}  // namespace shell
