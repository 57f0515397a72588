/*
 * Loads pictures as textures on first use and keeps them until the cache is destroyed. Get and
 * Opaque both go through Find, so asking either one loads the file and the other then reuses the
 * entry. An empty path stands for a white pixel, which a tint can turn into any colour, and a
 * picture that fails to load becomes a checkered placeholder.
 */
#include "shell/desktop/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "shell/desktop/AssetFiles.h"

namespace shell {
namespace {

// The caller owns the result. The pitch is w * 4 because each pixel takes four bytes.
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
  // Nearest sampling keeps the squares sharp when stretched.
  SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  white_ = FromPixels(renderer_, {0xFFFFFFFFu}, 1, 1);
}

PictureCache::~PictureCache() {
  // Many paths may share the placeholder, so it is skipped here and destroyed once below.
  for (auto& [path, p] : loaded_)
    if (p.texture != placeholder_) SDL_DestroyTexture(p.texture);
  SDL_DestroyTexture(placeholder_);
  SDL_DestroyTexture(white_);
}

SDL_Texture* PictureCache::Get(const std::string& path) {
  return path.empty() ? white_ : Find(path).texture;
}

bool PictureCache::Opaque(const std::string& path) {
  return path.empty() || Find(path).opaque;
}

const PictureCache::Loaded& PictureCache::Find(const std::string& path) {
  auto it = loaded_.find(path);
  // Failures are stored too, so a bad path is tried and warned about only once.
  if (it == loaded_.end()) it = loaded_.emplace(path, Load(path)).first;
  return it->second;
}

PictureCache::Loaded PictureCache::Load(const std::string& path) {
  const std::string file = AssetFiles::File(dir_, path, ".png");
  SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
  // A fixed format puts alpha in the top byte, which the opacity scan relies on.
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (!t) {
    SDL_FreeSurface(s);
    engine::Debug::LogWarning(
        "Picture not found: " + path +
        (file.empty() ? " (outside the assets folder)" : " (no " + file + ")"));
    // Each placeholder pixel has full alpha, so it counts as opaque.
    return {placeholder_, true};
  }
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    // Rows are found by pitch, as a surface may pad them beyond its width.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
  }
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return {t, opaque};
}

}  // namespace shell
