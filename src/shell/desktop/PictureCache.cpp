#include "shell/desktop/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "shell/desktop/AssetFiles.h"

namespace shell {
namespace {

SDL_Texture* FromPixels(SDL_Renderer* r, const std::vector<std::uint32_t>& argb, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), dir_(std::move(assetsDir)) {
  constexpr int kSide = 16, kSquare = 4;
  std::vector<std::uint32_t> checker(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      checker[y * kSide + x] = ((x / kSquare + y / kSquare) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  placeholder_ = FromPixels(renderer_, checker, kSide, kSide);
  SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  white_ = FromPixels(renderer_, {0xFFFFFFFFu}, 1, 1);
}

PictureCache::~PictureCache() {
  for (auto& [path, t] : loaded_)
    if (t != placeholder_) SDL_DestroyTexture(t);
  SDL_DestroyTexture(placeholder_);
  SDL_DestroyTexture(white_);
}

SDL_Texture* PictureCache::Get(const std::string& path) {
  if (path.empty()) return white_;
  auto it = loaded_.find(path);
  if (it != loaded_.end()) return it->second;
  SDL_Texture* t = Load(path);
  loaded_.emplace(path, t ? t : placeholder_);
  return t ? t : placeholder_;
}

SDL_Texture* PictureCache::Load(const std::string& path) {
  const std::string file = AssetFiles::File(dir_, path, ".png");
  SDL_Texture* t = file.empty() ? nullptr : IMG_LoadTexture(renderer_, file.c_str());
  if (!t) {
    engine::Debug::LogWarning(
        "Picture not found: " + path +
        (file.empty() ? " (outside the assets folder)" : " (no " + file + ")"));
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace shell
