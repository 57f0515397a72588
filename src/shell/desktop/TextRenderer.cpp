#include "shell/desktop/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"

namespace shell {
namespace {

constexpr std::uint64_t kKeepFrames = 300;  // a text not drawn for this many frames is dropped

int Column(engine::TextAnchor a) {
  return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(engine::TextAnchor a) {
  return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

int WrappedAlign(int column) {
  return column == 0   ? TTF_WRAPPED_ALIGN_LEFT
         : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                       : TTF_WRAPPED_ALIGN_RIGHT;
}

std::string Key(const std::string& text, int size, int wrapWidth, int align) {
  return std::to_string(size) + ":" + std::to_string(wrapWidth) + ":" + std::to_string(align) +
         ":" + text;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::vector<std::string>& fonts)
    : renderer_(renderer) {
  if (TTF_Init() != 0) {  // counted: every renderer pairs its own TTF_Init and TTF_Quit
    engine::Debug::LogError(std::string("Text drawing unavailable: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  for (const std::string& path : fonts) {
    if (path.empty()) continue;
    if (TTF_Font* f = TTF_OpenFont(path.c_str(), 40)) {
      fonts_[40] = f;
      fontPath_ = path;
      return;
    }
    engine::Debug::LogWarning("Font " + path + " cannot be opened: " + TTF_GetError());
  }
  engine::Debug::LogError(
      "No font could be opened, so no text is drawn; set ui_font to a TrueType font file");
}

TextRenderer::~TextRenderer() {
  for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int size) {
  if (fontPath_.empty()) return nullptr;
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  fonts_[size] = f;
  return f;
}

const TextRenderer::Rendered& TextRenderer::Render(const std::string& text, int size, int wrapWidth,
                                                   int align) {
  Rendered& r = rendered_[Key(text, size, wrapWidth, align)];
  r.lastUsed = frame_;
  if (r.texture || text.empty()) return r;
  TTF_Font* font = Font(size);
  if (!font) return r;
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!s) return r;
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.w = s->w;
  r.h = s->h;
  SDL_FreeSurface(s);
  if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  return r;
}

// The largest size from minFontSize to fontSize at which the text fits its box.
int TextRenderer::FitSize(const DrawItem& d) {
  const int lo0 = std::max(1, std::min(d.minFontSize, d.fontSize)), hi0 = std::max(1, d.fontSize);
  const int wrap = d.wordWrap ? static_cast<int>(d.box.width) : 0;
  std::string key = Key(d.text, hi0, wrap, lo0) + "|" + std::to_string(d.box.height);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  auto fits = [&](int size) {
    const Rendered& r = Render(d.text, size, wrap, Column(d.alignment));
    return r.w <= d.box.width && r.h <= d.box.height;
  };
  int lo = lo0, hi = hi0;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  fitted_[key] = lo;
  return lo;
}

CanvasRect TextRenderer::Draw(const DrawItem& d) {
  const int size = std::clamp(d.bestFit ? FitSize(d) : d.fontSize, 1, 400);
  const int column = Column(d.alignment), row = Row(d.alignment);
  const Rendered& r = Render(d.text, size, d.wordWrap ? static_cast<int>(d.box.width) : 0, column);
  float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
  if (!r.texture) {
    TTF_Font* f = Font(size);
    w = 0;
    h = static_cast<float>(f ? TTF_FontLineSkip(f) : size);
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
  if (r.texture) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_SetTextureColorMod(r.texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
    SDL_SetTextureAlphaMod(r.texture, byte(d.color.a));
    SDL_FRect dst{out.x, out.y, w, h};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
  }
  return out;
}

void TextRenderer::EndFrame() {
  ++frame_;
  for (auto it = rendered_.begin(); it != rendered_.end();) {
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
