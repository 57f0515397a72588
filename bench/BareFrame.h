#pragma once
// The reference for the window's frames: a plain SDL2 program, in a window and renderer of its
// own of the same size, that issues the draws of a frame's draw list the simplest way, with
// nothing of the app's painting: a clear, a filled rectangle per box (square corners), a copy of
// its picture's own texture per picture, a copy of a text texture made beforehand per label
// (laid out by the app's text path at the size it shows), then the same finish (one pixel read
// back). What the frame's last full-screen opaque item covers is left out, as the app leaves it.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/DrawItem.h"
#include "shell/desktop/Occlusion.h"

class BareFrame {
 public:
  /// Prepares the textures of `items`, a frame drawn at `scale` frame pixels per logical pixel
  /// in a window of w x h; ok() says whether a window and renderer opened.
  BareFrame(const std::vector<shell::DrawItem>& items, float scale, int w, int h,
            const std::string& assets)
      : scale_(scale) {
    window_ = SDL_CreateWindow("Bare", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window_)
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) return;
    std::map<std::string, bool> opaque;
    for (const shell::DrawItem& d : items)
      if (d.kind == shell::DrawItem::Kind::Picture && !pictures_.count(d.picture)) {
        SDL_Surface* s = nullptr;
        if (!d.picture.empty()) {
          const std::string file = shell::AssetFiles::File(assets, d.picture, ".png");
          if (SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
          }
        }
        if (!s) s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        bool solid = true;
        for (int y = 0; y < s->h; ++y)
          for (int x = 0; x < s->w; ++x)
            solid = solid &&
                    (static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] >> 24) == 0xFF;
        if (d.picture.empty()) SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        opaque[d.picture] = d.picture.empty() || solid;
        pictures_[d.picture] = Texture(s);
      }
    const std::size_t first =
        shell::Occlusion::Of(items, [&](const std::string& p) { return opaque[p]; }).first;
    platform::TextLayout layout(shell::AssetFiles::Fonts());
    for (std::size_t i = first; i < items.size(); ++i) {
      const shell::DrawItem& d = items[i];
      Draw out{d};
      if (d.kind == shell::DrawItem::Kind::Picture) {
        out.texture = pictures_[d.picture];
        int tw = 0, th = 0;
        SDL_QueryTexture(out.texture, nullptr, nullptr, &tw, &th);
        out.src = {0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * d.fill)), th};
        out.dst = {d.box.x, d.box.y, d.box.width * d.fill, d.box.height};
      } else if (d.kind == shell::DrawItem::Kind::Label && !d.text.empty()) {
        const int size = d.bestFit ? layout.FitSize(d.text, d.fontSize, d.minFontSize, d.box.width,
                                                    d.box.height, d.wordWrap, d.direction)
                                   : d.fontSize;
        const int column = static_cast<int>(d.alignment) % 3,
                  row = static_cast<int>(d.alignment) / 3;
        platform::TextBlock block = layout.Layout(
            d.text, std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))),
            d.wordWrap ? d.box.width * scale : 0, d.direction);
        platform::AlphaBitmap bm = layout.Render(block, column == 0   ? platform::LineAlign::Left
                                                        : column == 1 ? platform::LineAlign::Center
                                                                      : platform::LineAlign::Right);
        if (bm.pixels.empty()) continue;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, bm.width, bm.height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < bm.height; ++y)
          for (int x = 0; x < bm.width; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (Uint32{bm.pixels[static_cast<std::size_t>(y) * bm.width + x]} << 24) | 0xFFFFFF;
        out.texture = Texture(s);
        texts_.push_back(out.texture);
        const float w = static_cast<float>(bm.width) / scale,
                    h = static_cast<float>(bm.height) / scale;
        out.src = {0, 0, bm.width, bm.height};
        out.dst = {column == 0   ? d.box.x
                   : column == 1 ? d.box.x + (d.box.width - w) / 2
                                 : d.box.x + d.box.width - w,
                   row == 0   ? d.box.y
                   : row == 1 ? d.box.y + (d.box.height - h) / 2
                              : d.box.y + d.box.height - h,
                   w, h};
      } else if (d.kind == shell::DrawItem::Kind::Label) {
        continue;
      }
      draws_.push_back(out);
    }
  }
  ~BareFrame() {
    for (auto& [path, t] : pictures_) SDL_DestroyTexture(t);
    for (SDL_Texture* t : texts_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  std::size_t draws() const { return draws_.size(); }

  /// One frame, shown and finished.
  void Frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetScale(renderer_, scale_, scale_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool clipping = false;
    for (const Draw& d : draws_) {
      if (d.item.clipped) {
        const SDL_Rect c{static_cast<int>(d.item.clip.x), static_cast<int>(d.item.clip.y),
                         static_cast<int>(d.item.clip.width), static_cast<int>(d.item.clip.height)};
        SDL_RenderSetClipRect(renderer_, &c);
        clipping = true;
      } else if (clipping) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipping = false;
      }
      const engine::Color& c = d.item.color;
      auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
      if (!d.texture) {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        const SDL_FRect r{d.item.box.x, d.item.box.y, d.item.box.width * d.item.fill,
                          d.item.box.height};
        SDL_RenderFillRectF(renderer_, &r);
        continue;
      }
      SDL_SetTextureColorMod(d.texture, byte(c.r), byte(c.g), byte(c.b));
      SDL_SetTextureAlphaMod(d.texture, byte(c.a));
      SDL_RenderCopyExF(renderer_, d.texture, &d.src, &d.dst, d.item.angle, nullptr,
                        d.item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

 private:
  struct Draw {
    shell::DrawItem item;
    SDL_Texture* texture = nullptr;  // none for a filled rectangle
    SDL_Rect src{};
    SDL_FRect dst{};
  };
  SDL_Texture* Texture(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  float scale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, SDL_Texture*> pictures_;
  std::vector<SDL_Texture*> texts_;
  std::vector<Draw> draws_;
};
